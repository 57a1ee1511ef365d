/*
 * Collects an address, sends the request for the reset mail and closes on either answer; a second
 * window shows the outcome of such a request. Typing goes through the form base into email and
 * updateCheckUI, a click goes into sendRequest, and the answer comes back as one of the two
 * notifications observed in init.
 */
#include "Classes/View/Account/ForgetPasswordWindow.h"

#include <array>

#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Logic/Account/ForgottenMail.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Toolkit/Text.h"

namespace {

using game::ui::Fill;

/// The notice's texts by mode: the address refused, the password's reset mail sent, the PIN's reset mail sent.
struct NoticeTexts {
    const char* title;
    const char* first;
    const char* second;
};
// Indexed by the mode, so the order of the rows is part of the contract: mode 2 shows 202677 as
// title with 202678 and 202679 below it. The PIN window passes that 2 from a constant of its own,
// which has to move with the row.
constexpr std::array<NoticeTexts, 3> kNotices = {{
    {"202606", "202608", "202607"},
    {"202609", "202610", "202611"},
    {"202677", "202678", "202679"},
}};

}  // namespace

// The request

bool ForgetPasswordWindow::init() {
    if (!loadWindow("new/register_new_8_1", true)) return false;
    fill({Fill::key("Label_3", "202604"), Fill::lines("Label_3_0", "202605"), Fill::key("Button_6", "B100226")});
    addEditBox("", "TextField_10", kEmailTag, "202622", true);
    // No address has been typed yet, so the send button starts out not bright.
    updateCheckUI();
    observe(this, note::kUiForgetEmailCallbackOk, &ForgetPasswordWindow::doOnEmailValidateCompleteOK);
    observe(this, note::kUiForgetEmailCallbackError, &ForgetPasswordWindow::doOnEmailValidateCompleteError);
    return true;
}

void ForgetPasswordWindow::updateCheckUI() { fill({Fill::bright("Button_6", !email.empty())}); }

bool ForgetPasswordWindow::onClicked(engine::Touch* touch) {
    // Closing and sending are tried in separate calls because their results differ: a close
    // returns true, a send returns false.
    if (onClicks(touch, {{"Button_6_0", "close_click", [this] {
                              notify(note::kUiCloseForgetPasswordWindow);
                              hideSelf();
                          }}}))
        return true;
    onClicks(touch, {{"Button_6", "send_click", [this] { sendRequest(); }}});
    return false;
}

void ForgetPasswordWindow::sendRequest() {
    engine::Widget* button = child("Button_6");
    // The busy mark on the button is this window's only record of a running request; a second
    // click meanwhile is dropped.
    if (isBusy(button)) return;
    AccountController::getInstance()->setEmail(email);
    // The answer always comes, within the HTTP time-outs: as the JSON body or as the error.
    showBusy(button, note::kUiForgetEmailCallbackOk, note::kUiForgetEmailCallbackError);
    // Sent last, so that the mark already waits for both notifications when the answer comes.
    game::account::sendForgottenMail(game::account::kForgetEmailPasswordPath, email, &onEmailValidateComplete);
}

void ForgetPasswordWindow::hideSelf() {
    InputHelper::closeKeyboard();
    setVisible(false);
}

// Success and error end alike here, and neither handler reads its payload.
void ForgetPasswordWindow::onAnswered() {
    updateCheckUI();
    notify(note::kUiCloseForgetPasswordWindow);
    hideSelf();
}

void ForgetPasswordWindow::doOnEmailValidateCompleteOK(engine::Payload) { onAnswered(); }

void ForgetPasswordWindow::doOnEmailValidateCompleteError(engine::Payload) { onAnswered(); }

void ForgetPasswordWindow::onExit() {
    // Afterwards the window has no widgets left, so showing it again takes a new one.
    dropLayout();
    AccountFormWindow::onExit();
}

// The notice

bool EmailNotValidWindow::init() {
    if (!loadWindow("new/register_new_17_1")) return false;
    fill({Fill::text("Label_table", ""), Fill::text("Label_text1", ""), Fill::text("Label_text2", ""),
          Fill::text("Label_email", ""), Fill::key("Button_ok", "B100033")});
    return true;
}

void EmailNotValidWindow::updateEmail(const std::string& email, int32_t newMode) {
    mode = newMode;
    fill({Fill::text("Label_email", email)});
    // Modes 0 to 2 have texts. With -1 or 3 the address is still shown, but the other labels keep
    // what they had: blank after init, or the previous notice.
    if (mode < 0 || mode >= std::ssize(kNotices)) return;
    const NoticeTexts& texts = kNotices[static_cast<size_t>(mode)];
    fill({Fill::key("Label_table", texts.title), Fill::lines("Label_text1", texts.first),
          Fill::lines("Label_text2", texts.second)});
}

bool EmailNotValidWindow::onClicked(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close", "close_click", [this] { hideSelf(); }},
                            {"Button_ok", "ok_click", [this] { hideSelf(); }}});
}
