#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}

/// A popup window of the window stack. The stack dims what lies under it, asks it what each tap means, and removes it
/// when it asks to be closed.
class AbstractWindowWidget : public UIWidget {
public:
    /// The dimming mask's opacity under a window that sets no other.
    static constexpr float kDefaultMaskOpacity = 180;

    virtual float getMaskOpacity() { return maskOpacity_; }
    virtual void setMaskOpacity(float opacity) { maskOpacity_ = opacity; }
    /// Whether the tap closes the window, after the window has done what it meant.
    virtual bool onClickAndClose(engine::Touch* /*touch*/) { return false; }
    /// Whether the window took the tap and stays open.
    virtual bool onClickAndStay(engine::Touch* /*touch*/) { return false; }
    /// The back key while this window is the front one: it does what a tap on its cross ("Button_close") does and
    /// answers whether the stack removes it then. A window without a cross closes.
    virtual bool closeOnBackKey();
    virtual bool isInGuide() { return false; }
    virtual bool onGuideClick(engine::Touch* /*touch*/) { return false; }
    /// The button that the tutorial's step points at in this window; `type` becomes 1 when there is one.
    virtual engine::Widget* getUIButton(int32_t* /*type*/) { return nullptr; }
    /// Whether a tap of the window's button leaves the game, for the loading scene or altogether.
    virtual bool leavesTheGame(const engine::Widget& /*button*/) const { return false; }

    /// Asks the stack to close this window: posts "ui_close_window" with {"id": its tag}.
    void doCloseWindow();
    bool isPlayAnimation() const { return playingAnimation_; }
    /// The camera mask of panels and window bodies: 16 while the main scene draws its panels with its UI camera,
    /// else 1.
    static uint16_t panelCameraMask();

    /// Whether the stack may hide it while a newer window covers it.
    bool isHideable() const { return hideable_; }

protected:
    float maskOpacity_ = kDefaultMaskOpacity;
    bool hideable_ = true;
    bool playingAnimation_ = false;
};
