/*
 * Fills the account popups with their texts. The e-mail window starts with a blank text and keeps
 * its keys, so init() must come before updateEmail(), which puts the address into the text.
 */
#include "Classes/View/Popup/CommonPopupWindows.h"

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Toolkit/Text.h"
#include "Engine/Scene/Director.h"

namespace {}  // namespace

bool AccountMessageWindow::init(const std::string& title, const std::string& text, const std::string& button) {
    if (!PopupWindowWidget::init()) return false;
    // An empty key means no text and is not looked up.
    fill(title, text.empty() ? "" : game::ui::getText(text), button);
    return true;
}

bool AccountEmailWindow::init(const std::string& title, const std::string& text) {
    titleKey_ = title;
    textKey_ = text;
    return AccountMessageWindow::init(title, "");
}

void AccountEmailWindow::updateEmail(const std::string& email, int32_t mode) {
    mode_ = mode;
    fill(titleKey_, ui_get_string_with_arg_1(textKey_, email));
}
