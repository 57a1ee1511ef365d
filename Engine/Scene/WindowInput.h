#pragma once

#include <optional>

#include "Engine/Core/Geometry.h"

union SDL_Event;

namespace engine {

/// Turns a window's events into a phone's: the mouse is a finger, the wheel a pinch (over a view that takes the wheel,
/// such as a web page, a scroll), Escape and the mouse's back button the back key, minimising the background, and
/// closing the window the end.
class WindowInput {
public:
    /// Handles the events that are waiting. Call it once a frame.
    void poll();
    void handle(const SDL_Event& event);

private:
    /// Two fingers that the wheel holds down on either side of the pointer.
    struct Pinch {
        Vec2 center;
        float reach = 0;
        int32_t idleFrames = 0;
    };

    void handleMouseButton(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void turnWheel(float notches);
    void endPinch();

    Vec2 pointer_;
    bool pressed_ = false;
    std::optional<Pinch> pinch_;
};

}  // namespace engine
