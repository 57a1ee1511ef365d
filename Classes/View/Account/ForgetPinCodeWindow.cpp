/*
 * Requests the reset of a forgotten PIN and reports the result. Each window puts its own serial
 * number into the names of its two answer notifications, so its observers, its busy mark and its
 * response callback share names that differ from those of other windows. A success is judged by
 * the status in its payload; an error raises an alert and closes the window.
 */
#include "Classes/View/Account/ForgetPinCodeWindow.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/PinNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Logic/Account/ForgottenMail.h"
#include "Classes/View/Account/PinCodeEntryWindows.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

/// A mail sent, by the answer's "status".
constexpr int32_t kMailSent = 0;
/// The mode of the mail notice that says a PIN reset is on its way.
constexpr int32_t kPinResetNotice = 2;

// Counts from 1 for the whole run of the program. The increment is not locked, so the windows have
// to be made on one thread.
int32_t nextWindowSerial() {
    static int32_t serial = 0;
    return ++serial;
}

}  // namespace

bool ForgetPinCodeWindow::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, forgetPanel, kLayout);
    if (!forgetPanel) return false;
    // Set by hand because this window does not go through loadWindow; fill and child below look in
    // this layout.
    ui_ = forgetPanel;
    setAnchorPoint({0, 0});
    setContentSize(forgetPanel->getContentSize());
    // Has to come before the observe calls, whose names contain it; otherwise they would differ
    // from the names that sendRequest builds later.
    serial = nextWindowSerial();
    fill({Fill::key("Label_table", "202674"), Fill::key("Label_1", "202675"), Fill::key("Label_2", "202676"),
          Fill::key("Button_no", "B100034"), Fill::key("Button_yes", "B100033")});
    okButton = child("Button_yes");
    setEmail(AccountController::getInstance()->getBindingEmail());
    observe(this, answerName(note::kUiForgetPinCodeCallbackOk), &ForgetPinCodeWindow::doOnResetPinCodeConfirmSuccess);
    observe(this, answerName(note::kUiForgetPinCodeCallbackError), &ForgetPinCodeWindow::doOnResetPinCodeConfirmError);
    updateCheckUI();
    return true;
}

std::string ForgetPinCodeWindow::answerName(const char* base) const {
    // With serial 3 and a base of "x" the name is "x#3".
    return std::string(base) + "#" + std::to_string(serial);
}

void ForgetPinCodeWindow::setEmail(const std::string& address) {
    email = address;
    fill({Fill::text("Label_email", email)});
}

// There is no separate flag: the busy mark on the button is the state, and without a button
// nothing counts as running.
bool ForgetPinCodeWindow::isRequesting() const { return okButton && isBusy(okButton); }

void ForgetPinCodeWindow::updateCheckUI() { fill({Fill::bright("Button_yes", !isRequesting())}); }

bool ForgetPinCodeWindow::canBeClosed(engine::Touch* touch) const {
    return clicked("Button_close", touch) || clicked("Button_no", touch);
}

bool ForgetPinCodeWindow::onClicked(engine::Touch* touch) {
    // Both dismissing buttons only hide the window here; canBeClosed recognises the same two for a
    // host that asks.
    return onClicks(touch, {{"Button_yes", "", [this] { sendRequest(); }},
                            {"Button_close", "", [this] { setVisible(false); }},
                            {"Button_no", "", [this] { setVisible(false); }}});
}

void ForgetPinCodeWindow::sendRequest() {
    if (isRequesting()) return;
    const std::string ok = answerName(note::kUiForgetPinCodeCallbackOk);
    const std::string error = answerName(note::kUiForgetPinCodeCallbackError);
    // The mark ends on either answer; the window acts on them itself, as they come.
    showBusy(okButton, ok, error);
    game::account::sendForgottenMail(
        game::account::kForgetPinCodePath, email,
        [ok, error](const engine::HttpResponse& response) { onResetPinCodeConfirmed(response, ok, error); });
}

void ForgetPinCodeWindow::doOnResetPinCodeConfirmSuccess(engine::Payload payload) {
    updateCheckUI();
    const ValueMap& answer = paramsOf(payload);
    // An answer without a status leaves the window open for another try. With a status it is
    // hidden in any case, but only 0 brings the notice.
    if (!containsKey(answer, "status")) return;
    if (try_get_int_value(answer, "status") == kMailSent) {
        // The popup depends on showFeedbackPopup, whereas the notification below goes out either
        // way.
        if (showFeedbackPopup) CommonPopupLayer::showEmailNotValid(email, kPinResetNotice);
        notify(note::kUiShowForgetPasswordHandleFeedback, {{"status", kMailSentFeedback}, {"email", email}});
    }
    hideSelf();
}

void ForgetPinCodeWindow::doOnResetPinCodeConfirmError(engine::Payload) {
    updateCheckUI();
    // Over the PIN that locks the game, the alert is the PIN's own: the popup layer lies under it.
    if (auto* lock = dynamic_cast<EnterForegroundPinCodeWindow*>(getParent())) {
        lock->showAlert("W10000", "W60047");
    } else {
        WindowController::getInstance()->showAlertWindow("W10000", "W60047");
    }
    notify(note::kUiShowPuxLoginWindow);
    notify(note::kUiShowLoginError, {{"error", kMailFailedError}});
    hideSelf();
}

void ForgetPinCodeWindow::hideSelf() {
    setVisible(false);
    // A popup host that shows nothing but this window would only dim the screen: it goes with it.
    auto* host = dynamic_cast<CommonPopupLayer*>(getParent());
    // Only a host of this window's own kind is closed; one of another kind, or a parent that is no
    // popup host, stays as it is.
    if (host && host->getKind() == CommonPopupLayer::kForgetPinCode) host->closeLayer();
}
