#include "Classes/View/Popup/CommonPopupWindows.h"

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Toolkit/Text.h"
#include "Engine/Scene/Director.h"

namespace {}  // namespace

void AccountChooseWindow::setMode(int32_t mode) {
    mode_ = mode;
    fill("A10042", game::ui::getText(mode == 0 ? "A10043" : "A10044"));
}

bool AccountMessageWindow::init(const std::string& title, const std::string& text, const std::string& button) {
    if (!PopupWindowWidget::init()) return false;
    fill(title, text.empty() ? "" : game::ui::getText(text), button);
    return true;
}

void VerifyEmailWindow::updateEmail(const std::string& email) {
    fill("A10061", ui_get_string_with_arg_1("A10062", email));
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
