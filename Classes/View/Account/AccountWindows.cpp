/*
 * Runs the choice between a new account and an existing one, and fills the window that confirms a
 * binding. The mode selects the texts, the visible buttons and the effect of a click, so the
 * update methods and onClicked must agree on it. A choice hides the window before it starts the
 * next step: the terms, the PUX login or the Facebook login.
 */
#include "Classes/View/Account/AccountWindows.h"

#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/View/Account/AccountCreation.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"

namespace {

using game::ui::Fill;

// Shared by both paths of puxAccountLogin, the direct one and the confirmed one, so that the login
// opens the same way from either.
void openMiniLogin() {
    queueMainSceneAction([](MainScene&) { CommonPopupLayer::showMiniLogin(); });
}

}  // namespace

// The choice

bool AccountChooseWindow::init() {
    if (!loadWindow("new/register_new_2_1")) return false;
    fill({Fill::image("Image_phone", "register_001"), Fill::image("Image_g", "account_icon"),
          Fill::image("Image_voderu", "account_icon"), Fill::image("Image_f", "facebook_icon"),
          Fill::key("Label_table", "202612")});
    mode = kBegin;
    updateUI();
    return true;
}

void AccountChooseWindow::setMode(int32_t newMode) {
    mode = newMode;
    updateUI();
}

void AccountChooseWindow::updateUI() {
    if (mode == kBegin) updateForBegin();
    if (mode == kExistAccount) updateForExistAccount();
    // This mode changes no widget here but opens another popup, so each updateUI call made in it
    // asks for that popup again.
    if (mode == kCreatePUXAccount) createPUXAccount();
}

void AccountChooseWindow::updateForBegin() {
    fill({Fill::key("Label_text", "202613"), Fill::shown("Panel_tow"), Fill::hidden("Panel_one")});
    fill(child("Panel_tow"), {Fill::key("Button_new", "B100227"), Fill::key("Button_have", "B100228"),
                              Fill::hidden("Button_blue"), Fill::hidden("Image_g"), Fill::hidden("Image_f")});
}

void AccountChooseWindow::updateForExistAccount() {
    fill({Fill::key("Label_text", "202639"), Fill::shown("Panel_tow"), Fill::hidden("Panel_one")});
    fill(child("Panel_tow"), {Fill::hidden("Button_new"), Fill::key("Button_have", "B100225"),
                              Fill::key("Button_blue", "B100231"), Fill::shown("Image_g"), Fill::shown("Image_f")});
}

void AccountChooseWindow::createPUXAccount() { CommonPopupLayer::showCreatePUXAccount(); }

bool AccountChooseWindow::onClicked(engine::Touch* touch) {
    // Turns a member function into a click handler. The inner lambda copies both this and step, so
    // it does not depend on this call's locals once it is returned.
    const auto then = [this](void (AccountChooseWindow::*step)()) {
        return [this, step] {
            hideSelf();
            (this->*step)();
        };
    };
    const auto openTerms = [this] {
        hideSelf();
        CreateAccountClausePopupView::showWindow();
    };
    // Button_have serves two modes: in kBegin it leads to the PUX login, in kExistAccount to
    // Facebook. Hiding leaves the mode alone, so the tests still see the one that was clicked.
    const auto have = [this] {
        hideSelf();
        if (mode == kBegin) puxAccountLogin();
        if (mode == kExistAccount) facebookAccountLogin();
    };
    if (mode == kExistAccount) {
        onClicks(child("Panel_tow"), touch,
                 {{"Button_have", "facebook_click", have},
                  {"Button_blue", "puxLogin_click", then(&AccountChooseWindow::puxAccountLogin)}});
    } else {
        onClicks(child("Panel_tow"), touch,
                 {{"Button_new", "newAccount_click", openTerms}, {"Button_have", "haveAccount_click", have}});
    }
    return false;
}

void AccountChooseWindow::puxAccountLogin() {
    // A guest has to confirm first, and the login then opens from the confirmation's callback; any
    // other account goes straight to it.
    if (!AccountController::getInstance()->isGuestAccount()) return openMiniLogin();
    WindowController::getInstance()->showConfirmWindow("A10000", "A60012", engine::call([] { openMiniLogin(); }));
}

void AccountChooseWindow::facebookAccountLogin() { AccountController::getInstance()->doLoginByFacebook(); }

// The bindings' confirmations

bool BindSuccessWindow::initWith(const Texts& texts) {
    // The layout has to be loaded before fill can reach its labels. Subclasses pass string
    // literals, so the bare pointers in Texts stay valid.
    if (!loadWindow("new/register_new_6_1")) return false;
    fill({Fill::image("Image_line", "register_002"), Fill::image("Image_01", "register_001"),
          Fill::key("Button_yes", "B100033"), Fill::key("Label_table", texts.title),
          Fill::lines("Label_text1", texts.text1), Fill::lines("Label_text2", texts.text2),
          Fill::lines("Label_text3", texts.text3), Fill::key("Label_pux", texts.pux)});
    return true;
}
