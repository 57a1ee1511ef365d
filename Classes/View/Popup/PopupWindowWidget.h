#pragma once

#include <string>

#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}

/// A small shared window: a title, a text, an icon, a button and a close cross ("new/common_popup_window_1").
class PopupWindowWidget : public UIWidget {
public:
    bool init();

    /// Whether the touch is on the close cross.
    virtual bool canBeClosed(engine::Touch* touch) { return clicked("Button_close", touch); }

protected:
    using ScreenHelpers::fill;
    /// A title key, a finished text, the button's caption key (none hides the button) and an icon.
    void fill(const std::string& titleKey, const std::string& text, const std::string& buttonKey = "B100033",
              const std::string& icon = "");
    bool buttonClicked(engine::Touch* touch) const { return clicked("Button_ok", touch); }
    /// Takes the whole screen, with the window in its middle.
    void fillScreen();
};
