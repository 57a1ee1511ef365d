#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"

namespace engine {

/// One finger, from its landing to its lifting. Locations are world points.
class Touch : public Object {
public:
    explicit Touch(Vec2 location = {}, int32_t id = 0)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int32_t getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) { previous_ = std::exchange(location_, location); }
    /// These measure from the screen's top-left corner.
    Vec2 getLocationInView() const;
    void setLocationInView(Vec2 location);

private:
    int32_t id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

using Touches = std::vector<Touch*>;

/// One delivery of input, which a listener may keep from the listeners after it.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };
enum class Key { Back, Enter, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End };

/// Base of what is registered with the EventDispatcher. Any handler of a listener may be left empty.
class EventListener : public Object {
public:
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = true;
};

/// Hears of touches one by one, and follows those for which onBegan returns true.
class TouchListener : public EventListener {
public:
    static TouchListener* create() { return make<TouchListener>(); }

    std::function<bool(Touch*, Event*)> onBegan;
    std::function<void(Touch*, Event*)> onMoved;
    std::function<void(Touch*, Event*)> onEnded;
    std::function<void(Touch*, Event*)> onCancelled;
    /// Keeps a touch that it follows from the TouchListeners after it, though not from MultiTouchListeners.
    bool swallowsTouches = false;
};

/// Hears of all touches at once, after the TouchListeners.
class MultiTouchListener : public EventListener {
public:
    using Handler = std::function<void(const Touches&, Event*)>;
    static MultiTouchListener* create() { return make<MultiTouchListener>(); }

    Handler onBegan;
    Handler onMoved;
    Handler onEnded;
    Handler onCancelled;
};

/// Hears of keys, the back key among them, and of typed text.
class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create() { return make<KeyboardListener>(); }

    /// Repeats while the key is held.
    std::function<void(Key, Event*)> onKeyPressed;
    std::function<void(Key, Event*)> onKeyReleased;
    /// UTF-8.
    std::function<void(const std::string& text, Event*)> onText;
};

/// Hears of the engine's events of one name.
class CustomListener : public EventListener {
public:
    CustomListener(std::string name, std::function<void()> handler)
        : name(std::move(name)), handler(std::move(handler)) {}
    static CustomListener* create(std::string name, std::function<void()> handler) {
        return make<CustomListener>(std::move(name), std::move(handler));
    }

    std::string name;
    std::function<void()> handler;
};

namespace events {
inline constexpr const char* kRendererRecreated = "event_renderer_recreated";
/// Sent before the application's own hook, in both directions.
inline constexpr const char* kToBackground = "event_to_background";
inline constexpr const char* kToForeground = "event_to_foreground";
}  // namespace events

}  // namespace engine
