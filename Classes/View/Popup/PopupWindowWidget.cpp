/*
 * Loads the shared popup layout, takes its size and writes its contents. init() must succeed
 * first, since the other methods work on the loaded layout.
 */
#include "Classes/View/Popup/PopupWindowWidget.h"

#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Text.h"

bool PopupWindowWidget::init() {
    if (!loadLayout(this, "new/common_popup_window_1")) return false;
    setContentSize(root()->getContentSize());
    return true;
}

void PopupWindowWidget::fill(const std::string& titleKey, const std::string& text, const std::string& buttonKey,
                             const std::string& icon) {
    ScreenHelpers::fill({Fill::key("Label_title", titleKey), Fill::text("Label_text", text),
                         Fill::shown("Button_ok", !buttonKey.empty()),
                         Fill::image("Image_icon", icon.empty() ? "sign_info" : icon)});
    // A hidden button keeps whatever caption it had.
    if (!buttonKey.empty()) ScreenHelpers::fill({Fill::key("Button_ok", buttonKey)});
}

void PopupWindowWidget::fillScreen() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    // Read from the root, because this widget now has the screen's size; a window 400 wide on a
    // screen 960 wide starts at 280.
    const engine::Size own = root()->getContentSize();
    root()->setPosition({(size.width - own.width) / 2, (size.height - own.height) / 2});
}
