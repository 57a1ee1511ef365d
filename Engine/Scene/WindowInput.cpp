#include "Engine/Scene/WindowInput.h"

#include <SDL.h>

#include "Engine/Render/Surface.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Widgets/Widget.h"

namespace engine {
namespace {

/// Half the distance between the fingers of a pinch when it begins, in points.
constexpr float kPinchReach = 100;
constexpr float kPinchGrowthPerNotch = 1.1f;
constexpr float kMostNotchesAtOnce = 10;
/// The fingers stay down between notches, so that a turn of the wheel is one gesture.
constexpr int32_t kPinchHoldFrames = 6;
/// Ids 0 and 1 belong to the mouse and the wheel.
constexpr int32_t kFirstScreenFinger = 2;

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},        {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},        {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},           {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
};

Vec2 mouseToWorld(int x, int y) {
    const Director* director = Director::getInstance();
    const float density = director->getSurface() ? director->getSurface()->getPixelDensity() : 1;
    return director->convertPixelToWorld(Vec2(x, y) * density);
}

bool isOnScreen(Vec2 point) { return Rect({}, Director::getInstance()->getVisibleSize()).contains(point); }

void dispatchPinch(TouchPhase phase, Vec2 center, float reach) {
    const TouchPoint fingers[] = {{0, center - Vec2(reach, 0)}, {1, center + Vec2(reach, 0)}};
    EventDispatcher::getInstance()->dispatchTouches(phase, fingers);
}

}  // namespace

void WindowInput::poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
    if (pinch_ && ++pinch_->idleFrames > kPinchHoldFrames) endPinch();
}

void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return handleMouseButton(event);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer_ = mouseToWorld(event.motion.x, event.motion.y);
            if (pressed_) EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Moved, pointer_);
            return;
        case SDL_MOUSEWHEEL: return turnWheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return handleFinger(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return handleKey(event);
        case SDL_TEXTINPUT: return EventDispatcher::getInstance()->dispatchText(event.text.text);
        case SDL_WINDOWEVENT: return handleWindow(event);
        case SDL_APP_WILLENTERBACKGROUND: return Director::getInstance()->enterBackground();
        case SDL_APP_DIDENTERFOREGROUND: return Director::getInstance()->enterForeground();
        case SDL_RENDER_DEVICE_RESET: return Director::getInstance()->recreateRenderer();
        case SDL_QUIT: return Director::getInstance()->end();
    }
}

void WindowInput::handleMouseButton(const SDL_Event& event) {
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    // The mouse's back button is the phone's back key.
    if (event.button.button == SDL_BUTTON_X1) {
        return EventDispatcher::getInstance()->dispatchKey(Key::Back, event.type == SDL_MOUSEBUTTONDOWN);
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    endPinch();
    pointer_ = mouseToWorld(event.button.x, event.button.y);
    const bool presses = event.type == SDL_MOUSEBUTTONDOWN && isOnScreen(pointer_);
    if (std::exchange(pressed_, presses) == presses) return;
    EventDispatcher::getInstance()->dispatchTouch(presses ? TouchPhase::Began : TouchPhase::Ended, pointer_);
}

void WindowInput::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Director* director = Director::getInstance();
    if (!director->getSurface() || SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const Size pixels = director->getSurface()->getSize();
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    const Vec2 location = director->convertPixelToWorld({finger.x * pixels.width, finger.y * pixels.height});
    EventDispatcher::getInstance()->dispatchTouch(phase, location, kFirstScreenFinger + uint16_t(finger.fingerId));
}

void WindowInput::handleKey(const SDL_Event& event) {
    const bool pressed = event.type == SDL_KEYDOWN;
    for (const auto& [code, key] : kKeys) {
        if (code != event.key.keysym.sym || (key == Key::Back && event.key.repeat)) continue;
        EventDispatcher::getInstance()->dispatchKey(key, pressed);
    }
}

void WindowInput::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            pressed_ = false;
            pinch_.reset();
            return Director::getInstance()->enterBackground();
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return Director::getInstance()->enterForeground();
        // The close button and Alt+F4 quit. SDL adds a quit event only when the last of the program's windows closes,
        // and the hidden one of the context that the loaders upload pictures with outlives the window that is shown.
        case SDL_WINDOWEVENT_CLOSE: return Director::getInstance()->end();
    }
}

void WindowInput::turnWheel(float notches) {
    if (pressed_ || notches == 0) return;
    // Over a page the wheel scrolls it; a pinch that has begun goes on to its end.
    if (!pinch_) {
        if (Widget* view = Widget::wheelTargetAt(pointer_)) return view->scrollByWheel(notches);
        pinch_ = Pinch{pointer_, kPinchReach};
        dispatchPinch(TouchPhase::Began, pinch_->center, pinch_->reach);
    }
    pinch_->reach *= std::pow(kPinchGrowthPerNotch, std::clamp(notches, -kMostNotchesAtOnce, kMostNotchesAtOnce));
    pinch_->idleFrames = 0;
    dispatchPinch(TouchPhase::Moved, pinch_->center, pinch_->reach);
}

void WindowInput::endPinch() {
    // Cancelled, because a pair of fingers that has hardly moved must not count as a tap on what lies under them.
    if (const auto pinch = std::exchange(pinch_, std::nullopt)) {
        dispatchPinch(TouchPhase::Cancelled, pinch->center, pinch->reach);
    }
}

}  // namespace engine
