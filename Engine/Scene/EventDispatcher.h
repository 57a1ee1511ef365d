#pragma once

#include <map>
#include <memory>
#include <span>

#include "Engine/Core/Singleton.h"
#include "Engine/Scene/Events.h"

namespace engine {

class Node;

/// Where one finger is, in world points.
struct TouchPoint {
    int32_t id = 0;
    Vec2 location;
};

/// Delivers input and the engine's events: to listeners of negative priority, then to those of nodes from the front to
/// the back, then to those of positive priority. Handlers may add and remove any listener or node.
class EventDispatcher : public Singleton<EventDispatcher> {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// Listens until `node` dies; to input only while it is running and not paused, visible or not.
    void addListener(EventListener* listener, Node* node);
    /// Listens until it is removed or `owner` dies.
    void addListenerWithPriority(EventListener* listener, int32_t priority, const Tracked* owner = nullptr);
    /// Takes a listener out of the nodes' order; 0 puts it back.
    void setPriority(const EventListener* listener, int32_t priority);
    void removeListener(const EventListener* listener);
    void removeListenersOf(const Tracked* owner);
    size_t getListenerCount() const;
    /// While off, no touch begins and no key arrives.
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Input, from the platform or from a test.

    void dispatchTouches(TouchPhase phase, std::span<const TouchPoint> points);
    void dispatchTouch(TouchPhase phase, Vec2 location, int32_t id = 0);
    void cancelTouches();
    void dispatchKey(Key key, bool pressed);
    /// Presses and releases.
    void dispatchKeyStroke(Key key);
    void dispatchText(const std::string& text);
    void dispatchCustomEvent(const std::string& name);

private:
    struct Entry;
    using Entries = std::vector<std::shared_ptr<Entry>>;
    struct Finger {
        Ref<Touch> touch;
        Entries followers;
    };

    void add(Entry entry);
    void removeIf(const std::function<bool(const Entry&)>& matches);
    template <class Listener>
    Entries inOrder();
    template <class Listener, class Deliver>
    void deliverInput(Event& event, Deliver deliver);
    void beginTouch(Finger& finger, Event& event);
    void continueTouch(TouchPhase phase, Finger& finger, Event& event);

    Entries entries_;
    size_t sweepAt_ = 0;
    std::map<int32_t, std::shared_ptr<Finger>> fingers_;
    bool enabled_ = true;
};

}  // namespace engine
