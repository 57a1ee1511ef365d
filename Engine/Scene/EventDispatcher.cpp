/*
 * Keeps listeners in shared entries and delivers touches, keys, text and named events to them in
 * order. A delivery walks its own list of entries and checks each again just before the call, so
 * handlers may add, remove or destroy listeners meanwhile. A finger that lands is offered to the
 * TouchListeners; those that accept become its followers, the only TouchListeners to hear its
 * later phases. MultiTouchListeners then get the whole batch with the same Event, so stopping it
 * cuts them off too.
 */
#include "Engine/Scene/EventDispatcher.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Node.h"

namespace engine {
namespace {

/// Entries of dead owners are swept whenever the list has doubled, and not before it has this many.
constexpr size_t kFirstSweep = 64;

// Not for Began, which would end up at onCancelled: callers pick onBegan themselves, as in a
// TouchListener it has a different type from the others.
template <class Listener>
auto& handlerFor(TouchPhase phase, Listener& listener) {
    if (phase == TouchPhase::Moved) return listener.onMoved;
    return phase == TouchPhase::Ended ? listener.onEnded : listener.onCancelled;
}

/// Takes a copy, as a handler may replace itself. What it throws does not end the game.
template <class Handler, class... Arguments>
auto call(Handler handler, Arguments&&... arguments) {
    using Result = typename Handler::result_type;
    try {
        if (handler) return handler(arguments...);
    } catch (const std::exception& error) {
        fault("an event handler threw: %s", error.what());
    }
    // An empty handler gets here too. For onBegan the result is false, so the finger is not
    // followed.
    return Result();
}

}  // namespace

// Shared by the list, by deliveries under way and by the followers of fingers, so all of them see
// `removed` once it is set.
struct EventDispatcher::Entry {
    Ref<EventListener> listener;
    const Tracked* owner = nullptr;
    Lifeline lifeline;
    Node* node = nullptr;
    int32_t priority = 0;
    bool removed = false;

    bool exists() const { return !removed && lifeline.isAlive(); }
    bool listens() const { return exists() && listener->isEnabled(); }
    // The order of the tests matters: `node` may point to a destroyed object once the lifeline has
    // ended. Entries without a node take input whatever the scene does.
    bool takesInput() const { return listens() && (!node || (node->isRunning() && !node->isPaused())); }
    template <class Listener>
    Listener& as() const {
        return static_cast<Listener&>(*listener.get());
    }
};

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListener(EventListener* listener, Node* node) {
    add({listener, node, node->lifeline(), node});
}

void EventDispatcher::addListenerWithPriority(EventListener* listener, int32_t priority, const Tracked* owner) {
    add({listener, owner, owner ? owner->lifeline() : Lifeline(), nullptr, priority});
}

void EventDispatcher::add(Entry entry) {
    if (!entry.listener) return;
    // The match is always false, so only dead entries go. If 50 survive, the next sweep waits for
    // 100 entries; if 20 survive, for 64.
    if (entries_.size() >= std::max(sweepAt_, kFirstSweep)) {
        removeIf([](const Entry&) { return false; });
        sweepAt_ = 2 * entries_.size();
    }
    entries_.push_back(std::make_shared<Entry>(std::move(entry)));
}

void EventDispatcher::removeIf(const std::function<bool(const Entry&)>& matches) {
    // The old list dies last: releasing a listener may destroy an object that removes another.
    for (const auto& entry : std::exchange(entries_, {})) {
        entry->removed = !entry->exists() || matches(*entry);
        if (!entry->removed) entries_.push_back(entry);
    }
}

void EventDispatcher::setPriority(const EventListener* listener, int32_t priority) {
    for (const auto& entry : entries_) {
        if (entry->listener.get() == listener) entry->priority = priority;
    }
}

void EventDispatcher::removeListener(const EventListener* listener) {
    removeIf([&](const Entry& entry) { return entry.listener.get() == listener; });
}

void EventDispatcher::removeListenersOf(const Tracked* owner) {
    // Entries without an owner hold null, so a null argument would match them all.
    if (owner) removeIf([&](const Entry& entry) { return entry.owner == owner; });
}

size_t EventDispatcher::getListenerCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->exists(); });
}

namespace {

/// Puts listeners in the order that they hear an event: by priority, and the nodes drawn in front first.
template <class Entries>
Entries putInOrder(Entries found) {
    // Only running nodes share a tree, and so have an order.
    const auto placed = [](const auto& entry) { return entry.priority == 0 && entry.node && entry.node->isRunning(); };
    // At priority 0, listeners of running nodes come first, front to back. All other ties keep the
    // order of registration, which is why the sort must be stable.
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return placed(*a) && (!placed(*b) || a->node->isDrawnAfter(b->node));
    });
    return found;
}

}  // namespace

template <class Listener>
EventDispatcher::Entries EventDispatcher::inOrder() {
    Entries found;
    for (const auto& entry : entries_) {
        // Paused nodes still pass here. Input deliveries ask takesInput() only when an entry's
        // turn comes, as an earlier handler may have paused or resumed its node.
        if (entry->listens() && dynamic_cast<Listener*>(entry->listener.get())) found.push_back(entry);
    }
    return putInOrder(std::move(found));
}

template <class Listener, class Deliver>
void EventDispatcher::deliverInput(Event& event, Deliver deliver) {
    for (const auto& entry : inOrder<Listener>()) {
        if (event.isStopped()) return;
        if (entry->takesInput()) deliver(entry->template as<Listener>());
    }
}

void EventDispatcher::dispatchTouches(TouchPhase phase, std::span<const TouchPoint> points) {
    const bool lifts = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    std::vector<std::shared_ptr<Finger>> fingers;
    for (const TouchPoint& point : points) {
        // A finger that is already down cannot begin again. Only Began depends on `enabled_`: a
        // touch under way can still move and end while the dispatcher is off.
        if (phase == TouchPhase::Began && enabled_ && !fingers_.contains(point.id)) {
            fingers.push_back(std::make_shared<Finger>(Finger{makeRef<Touch>(point.location, point.id)}));
            fingers_[point.id] = fingers.back();
        } else if (const auto found = fingers_.find(point.id); phase != TouchPhase::Began && found != fingers_.end()) {
            fingers.push_back(found->second);
            found->second->touch->moveTo(point.location);
            // Forgotten before any handler runs, so a nested cancelTouches() does not reach it
            // again; `fingers` keeps it alive until the batch is delivered.
            if (lifts) fingers_.erase(found);
        }
    }
    if (fingers.empty()) return;

    // One Event serves all fingers of the batch: a handler that stops it for the first finger also
    // stops it for the second.
    Event event;
    Touches touches;
    for (const auto& finger : fingers) {
        touches.push_back(finger->touch);
        phase == TouchPhase::Began ? beginTouch(*finger, event) : continueTouch(phase, *finger, event);
    }
    deliverInput<MultiTouchListener>(event, [&](MultiTouchListener& listener) {
        call(phase == TouchPhase::Began ? listener.onBegan : handlerFor(phase, listener), touches, &event);
    });
}

void EventDispatcher::beginTouch(Finger& finger, Event& event) {
    for (const auto& entry : inOrder<TouchListener>()) {
        if (event.isStopped()) return;
        const TouchListener& listener = entry->as<TouchListener>();
        if (!entry->takesInput() || !call(listener.onBegan, finger.touch.get(), &event)) continue;
        // Recorded only once onBegan has returned true, and in the order of delivery, which the
        // later phases then keep even if nodes are rearranged.
        finger.followers.push_back(entry);
        if (listener.swallowsTouches) return;
    }
}

void EventDispatcher::continueTouch(TouchPhase phase, Finger& finger, Event& event) {
    for (const auto& entry : Entries(finger.followers)) {
        if (!entry->exists()) continue;
        TouchListener& listener = entry->as<TouchListener>();
        // A follower that is disabled or paused, or comes after the event was stopped, misses
        // moves but gets onCancelled in place of onEnded. A removed one hears nothing.
        if (entry->takesInput() && !event.isStopped()) {
            call(handlerFor(phase, listener), finger.touch.get(), &event);
        } else if (phase != TouchPhase::Moved) {
            // It would otherwise believe for ever that the finger is down.
            call(listener.onCancelled, finger.touch.get(), &event);
        }
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location, int32_t id) {
    const TouchPoint point{id, location};
    dispatchTouches(phase, {&point, 1});
}

void EventDispatcher::cancelTouches() {
    std::vector<TouchPoint> points;
    // The points are collected first because dispatchTouches() erases from `fingers_` as it goes.
    for (const auto& [id, finger] : fingers_) points.push_back({id, finger->touch->getLocation()});
    dispatchTouches(TouchPhase::Cancelled, points);
}

void EventDispatcher::dispatchKey(Key key, bool pressed) {
    if (!enabled_) return;
    Event event;
    deliverInput<KeyboardListener>(event, [&](KeyboardListener& listener) {
        call(pressed ? listener.onKeyPressed : listener.onKeyReleased, key, &event);
    });
}

void EventDispatcher::dispatchKeyStroke(Key key) {
    // Press and release each get an Event of their own, so stopping the first does not hold back
    // the second.
    dispatchKey(key, true);
    dispatchKey(key, false);
}

void EventDispatcher::dispatchText(const std::string& text) {
    if (!enabled_) return;
    Event event;
    deliverInput<KeyboardListener>(event, [&](KeyboardListener& listener) { call(listener.onText, text, &event); });
}

void EventDispatcher::dispatchCustomEvent(const std::string& name) {
    // An event goes out every frame: only the listeners of its name are put in order.
    Entries named;
    for (const auto& entry : entries_) {
        const auto* listener = entry->listens() ? dynamic_cast<CustomListener*>(entry->listener.get()) : nullptr;
        if (listener && listener->name == name) named.push_back(entry);
    }
    for (const auto& entry : putInOrder(std::move(named))) {
        // Asks listens() and not takesInput(), so paused nodes hear custom events too. No Event is
        // passed, so no handler can stop the rest.
        if (entry->listens()) call(entry->as<CustomListener>().handler);
    }
}

}  // namespace engine
