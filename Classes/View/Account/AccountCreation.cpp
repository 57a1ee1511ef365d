/*
 * Leads the player through making an account by e-mail: terms, form, then a notice to verify the
 * address. Accepting the terms in either of their two windows asks CommonPopupLayer for the next
 * step. The form keeps the typed texts in its own strings, judges them in updatePasswordCheck()
 * and sends them with sendBinding(). The answer returns as a notification: success opens the
 * notice with the address, while an error keeps the form open and shows an alert.
 */
#include "Classes/View/Account/AccountCreation.h"

#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"

namespace {

using game::ui::Fill;

/// Shorter passwords are refused while they are typed.
constexpr size_t kShortestPassword = 8;
// These two are values of "status" in a failed binding that have a text of their own; other values
// share a general one.
constexpr int32_t kAddressTaken = 5;
constexpr int32_t kAlreadyBound = 55;

// Only the terms view is entered in the registry here; the other windows of this flow are not.
void registerAccountCreationScreens(ScreenRegistry& screens) {
    screens.add<CreateAccountClausePopupView>(ScreenId::CreateAccountClausePopupView);
}
// Nothing needs to read this constant: its initializer is what registers the screens, while the
// program's statics are set up.
[[maybe_unused]] const bool kAccountCreationRegistered = ScreenRegistry::family(&registerAccountCreationScreens);

}  // namespace

// The terms

bool CreateAccountClausePopupView::init() {
    if (!TouchChainNodeLayer::init()) return false;
    const engine::Size screen = game::ui::visibleSize();
    layout = loadLayout(this, "new/register_new_25");
    if (!layout) return false;
    // Anchored at the middle of its left edge and placed at half the screen's height, the layout
    // is centred vertically and flush left: on a screen 1000 high its middle lies at 500.
    layout->setAnchorPoint({0, 0.5f});
    layout->setPosition({0, screen.height / 2});
    setContentSize(layout->getContentSize());
    fill({Fill::key("Button_17", "B100033"), Fill::key("Label_13", "202614"), Fill::lines("Label_13_0", "202615"),
          Fill::lines("Label_14_0", "202616")});
    // The mask is sized by the visible screen, not by the layout, and the view still opens if none
    // could be made.
    dimming = game::ui::addMask(this, screen, 1);
    if (dimming) dimming->setVisible(true);
    return true;
}

// Works on the view that the main scene provides, and does nothing while there is no scene or the
// scene gives no view. The view is made visible and touchable before onShow() runs.
void CreateAccountClausePopupView::showWindow() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    CreateAccountClausePopupView* view = scene ? scene->getCreateAccountClausePopupView() : nullptr;
    if (!view) return;
    view->setVisible(true);
    view->setTouchChainEnabled(true);
    view->onShow();
}

bool CreateAccountClausePopupView::onClick(engine::Touch* touch) {
    onClicks(touch, {{"Button_17", "accept_click",
                      [this] {
                          CommonPopupLayer::showAccountChoose(1);
                          VAZIZO::getInstance()->logKochavaEvent(attribution::kAccountTermsAccepted, "");
                          // Closing comes last, so that the handler does nothing more once the
                          // scene has been told to close this view.
                          closeLayer();
                      }},
                     {"Label_13", "faq_click", [] { HelpshiftSDK::getInstance()->showFAQSection("41"); }}});
    return true;
}

// The scene does the closing, so without a main scene this has no effect.
void CreateAccountClausePopupView::closeLayer() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeCreateAccountClausePopupView();
}

bool LawsInfoConfirmWindow::init() {
    if (!loadWindow("new/register_new_3_1")) return false;
    fill({Fill::key("Label_table", "202614"), Fill::lines("Label_text", "202615"), Fill::lines("Label_tip", "202616"),
          Fill::key("Button_yes", "B100033")});
    return true;
}

bool LawsInfoConfirmWindow::onClicked(engine::Touch* touch) {
    // Asks for the account form first and hides this window afterwards.
    return onClicks(touch, {{"Button_yes", "accept_click", [this] {
                                 CommonPopupLayer::showCreatePUXAccount();
                                 hideSelf();
                             }}});
}

// The form

bool CreatePUXAccountWindow::init() {
    if (!loadWindow("new/register_new_4_1", true)) return false;
    fill({Fill::key("Label_table", "202617"), Fill::lines("Label_text", "202618"), Fill::text("Label_w", ""),
          Fill::key("Button_left", "B100034"), Fill::key("Button_right", "B100226")});
    fill(child("Panel_email"), {Fill::key("Label_mail", "202619")});
    // Both password panels name their label "Label_password", so each is filled through its own
    // panel.
    fill(child("Panel_password1"), {Fill::key("Label_password", "202620")});
    fill(child("Panel_password2"), {Fill::key("Label_password", "202621")});
    // All three boxes are called "TextField_email"; the panel picks the box, and the tag picks the
    // string that belongs to it in fieldOfTag().
    addEditBox("Panel_email", "TextField_email", kEmailTag, "202622", true);
    addEditBox("Panel_password1", "TextField_email", kPasswordTag, "202623", true);
    addEditBox("Panel_password2", "TextField_email", kRepeatedPasswordTag, "202623", true);
    // With nothing typed yet, this clears the warning and marks the button as not ready.
    updatePasswordCheck();
    // These are the relayed names that sendBinding() gives to showBusy(), not the account
    // manager's own notifications; the two places must agree.
    observe(this, note::kAccountWindowBindAccountConfirmOk, &CreatePUXAccountWindow::onBindAccountConfirmOK);
    observe(this, note::kAccountWindowBindAccountConfirmError, &CreatePUXAccountWindow::onBindAccountConfirmError);
    return true;
}

// Gives a pointer to the window's own string, so a write through it changes what the check and the
// request read. An unknown tag gives null, which the caller has to expect.
std::string* CreatePUXAccountWindow::fieldOfTag(int32_t tag) {
    switch (tag) {
        case kEmailTag: return &email;
        case kPasswordTag: return &password;
        case kRepeatedPasswordTag: return &confirmPassword;
        default: return nullptr;
    }
}

// Shows at most one warning and brightens the button only when the form is complete. With an
// address given, "abc" warns that it is too short; "abcdefgh" with an empty repetition gives no
// warning but is not ready; repeated as "abcdefgx" it warns of the difference; repeated exactly it
// is ready. The length is counted in bytes.
void CreatePUXAccountWindow::updatePasswordCheck() {
    const char* warning = "";
    bool ready = false;
    if (email.empty() || password.empty()) {
    } else if (password.size() < kShortestPassword) {
        warning = "202625";
    } else if (password == confirmPassword) {
        // An empty repetition cannot get here, as the password has at least eight bytes by now.
        ready = true;
    } else if (!confirmPassword.empty()) {
        warning = "202624";
    }
    fill({Fill::text("Label_w", *warning ? game::ui::getText(warning) : "")});
    fill({Fill::bright("Button_right", ready)});
}

// The left button counts as closing too, just like the cross.
bool CreatePUXAccountWindow::canBeClosed(engine::Touch* touch) const {
    return clicked("Button_close", touch) || clicked("Button_left", touch);
}

bool CreatePUXAccountWindow::onClicked(engine::Touch* touch) {
    onClicks(touch, {{"Button_right", "create_click", [this] { sendBinding(); }}});
    return false;
}

void CreatePUXAccountWindow::sendBinding() {
    engine::Widget* button = child("Button_right");
    // A second tap while the first request is still under way must not send another.
    if (isBusy(button)) return;
    // The waiting is set up before doBind(), so that even an immediate answer finds it in place.
    showBusy(button, BusyNotifications{.reply = note::kUiBindingAccountOk,
                                       .okRelay = note::kAccountWindowBindAccountConfirmOk,
                                       .error = note::kUiBindingAccountError,
                                       .errorRelay = note::kAccountWindowBindAccountConfirmError});
    AccountManager::getInstance()->doBind(AccountManager::LoginType::kEmail, email, game::account::md5hex(password));
    VAZIZO::getInstance()->logKochavaEvent(attribution::kAccountCreated, "");
}

void CreatePUXAccountWindow::onBindAccountConfirmOK(engine::Payload) {
    updatePasswordCheck();
    CommonPopupLayer::showVerifyEmail(email);
    // Hidden last, since the notice is still given this window's own copy of the address.
    hideSelf();
}

void CreatePUXAccountWindow::onBindAccountConfirmError(engine::Payload reply) {
    const ValueMap& answer = paramsOf(reply);
    // An answer without a status raises no alert and leaves the form as it is.
    if (!containsKey(answer, "status")) return;
    // The typed texts are kept, so the button is judged anew from them for another try.
    updatePasswordCheck();
    const int32_t status = try_get_int_value(answer, "status");
    // For example, 5 gives W60043, 55 gives W60049 and 7 falls through to W60044.
    const char* text = status == kAddressTaken ? "W60043" : status == kAlreadyBound ? "W60049" : "W60044";
    WindowController::getInstance()->showAlertWindow("W10000", text);
}

// The notice

bool VerifyEmailWindow::init() {
    if (!loadWindow("new/register_new_5_1")) return false;
    // The address stays blank here until updateEmail() fills it in.
    fill({Fill::key("Label_table", "202626"), Fill::lines("Label_text", "202627"), Fill::text("Label_mail", ""),
          Fill::key("Button_yes", "B100033")});
    return true;
}

void VerifyEmailWindow::updateEmail(const std::string& email) { fill({Fill::text("Label_mail", email)}); }
