#include "Classes/View/Account/ModifyEmailLayer.h"

#include "Classes/Constants/Names/PinNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/View/Account/PUXAccountLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kSendButton[] = "Button_tijiao";
constexpr char kConfirmButton[] = "Button_6";

void registerModifyEmailScreens(ScreenRegistry& screens) { screens.add<ModifyEmailLayer>(ScreenId::ModifyEmailLayer); }
[[maybe_unused]] const bool kModifyEmailScreensRegistered = ScreenRegistry::family(&registerModifyEmailScreens);

/// An alert after the current event, with the caption "B100033".
void alertLater(const std::string& title, const std::string& text, std::function<void()> ok = {}) {
    queueMainSceneAction([title, text, ok](MainScene&) {
        WindowController::getInstance()->showAlertWindow(title, text, ok ? engine::call(ok) : nullptr);
    });
}

}  // namespace

// The e-mail change

bool ModifyEmailLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    addUIMenu(kTitleKey);
    game::ui::addPanelFrame(this, background, size);
    addPoolWidget(this, &poolWidgets_, formPanel, kPanelLayout,
                  {0, size.height - getUIResourceMenuHeight() - kPanelDrop});
    if (formPanel) {
        formPanel->setEnabled(true);
        formPanel->setTouchEnabled(true);
        fill(formPanel, {Fill::lines("Label_text", "202658"), Fill::key(kSendButton, "B100226")});
        sendButton = game::ui::getWidget(formPanel, kSendButton);
        emailBox = game::account::addAccountEditBox(formPanel, "TextField_email", AccountFormWindow::kEmailTag,
                                                    "202622", true, true, this);
    }
    updateCheckUI();
    observe(this, note::kModifyEmailLayerCheckBindAccountOK, &ModifyEmailLayer::onCheckBindAccountOK);
    observe(this, note::kModifyEmailLayerCheckBindAccountError, &ModifyEmailLayer::onCheckBindAccountError);
    return true;
}

void ModifyEmailLayer::updateCheckUI() {
    if (formPanel) game::ui::fill(formPanel, {Fill::bright(kSendButton, !email.empty())});
}

void ModifyEmailLayer::editBoxTextChanged(engine::EditBox* box, const std::string&) {
    email = box->getText();
    updateCheckUI();
}

void ModifyEmailLayer::editBoxReturn(engine::EditBox* box) {
    email = box->getText();
    updateCheckUI();
}

bool ModifyEmailLayer::onClick(engine::Touch* touch) {
    return formPanel && onClicks(formPanel, touch, {{kSendButton, "", [this] { sendCheck(); }}});
}

void ModifyEmailLayer::sendCheck() {
    if (!sendButton || isBusy(sendButton)) return;
    showBusy(sendButton, BusyNotifications{.reply = note::kUiCheckBindingAccountOk,
                                           .okRelay = note::kModifyEmailLayerCheckBindAccountOK,
                                           .error = note::kUiCheckBindingAccountError,
                                           .errorRelay = note::kModifyEmailLayerCheckBindAccountError});
    AccountManager::getInstance()->doCheckBindingAccount(LoginRequest::kEmail, email);
}

void ModifyEmailLayer::onCheckBindAccountOK(engine::Payload) {
    CommonPopupLayer::showConfirmPassword(email, ConfirmPasswordWindow::kChangeEmail);
}

void ModifyEmailLayer::onCheckBindAccountError(engine::Payload payload) {
    const bool invalid = try_get_int_value(paramsOf(payload), "status") == kInvalidAddressStatus;
    WindowController::getInstance()->showAlertWindow("W10000", invalid ? "W60044" : "W60043");
}

void ModifyEmailLayer::onExit() {
    if (emailBox) {
        emailBox->closeKeyboard();
        emailBox->setEnabled(false);
        emailBox->setTouchEnabled(false);
    }
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}

// The password confirmation

bool ConfirmPasswordWindow::init() {
    if (!loadWindow(kLayout, true)) return false;
    fill({Fill::text("Label_3", ""), Fill::text("Label_3_0", ""), Fill::key(kConfirmButton, "B100226")});
    confirmButton = child(kConfirmButton);
    passwordBox = addEditBox("", "TextField_10", kPasswordTag, "202661", true);
    updateCheckUI();
    observe(this, note::kUiChangeEmailConfirmOk, &ConfirmPasswordWindow::onChangeEmailConfirmOK);
    observe(this, note::kUiChangeEmailConfirmError, &ConfirmPasswordWindow::onChangeEmailConfirmError);
    observe(this, note::kConfirmPasswordWindowDeviceLockOK, &ConfirmPasswordWindow::onDeviceLockConfirmOK);
    observe(this, note::kUiDeviceLockConfirmError, &ConfirmPasswordWindow::onDeviceLockConfirmError);
    observe(this, note::kConfirmPasswordWindowWaitEnded, [this](engine::Payload) { updateCheckUI(); });
    return true;
}

void ConfirmPasswordWindow::updateEmail(const std::string& address, int32_t newMode) {
    email = address;
    mode = newMode;
    updateUI();
}

void ConfirmPasswordWindow::updateUI() {
    if (mode == kChangeEmail) return fill({Fill::key("Label_3", "202659"), Fill::lines("Label_3_0", "202660")});
    if (mode == kDeviceLock) fill({Fill::key("Label_3", "202693"), Fill::lines("Label_3_0", "202694")});
}

bool ConfirmPasswordWindow::isRequestPending() const { return confirmButton && isBusy(confirmButton); }

void ConfirmPasswordWindow::updateCheckUI() {
    fill({Fill::bright(kConfirmButton, !password.empty() && !isRequestPending())});
}

bool ConfirmPasswordWindow::canBeClosed(engine::Touch* touch) {
    if (!clicked("Button_6_0", touch)) return false;
    forgetPassword();
    return true;
}

bool ConfirmPasswordWindow::onClicked(engine::Touch* touch) {
    if (!clicked(kConfirmButton, touch) || password.empty() || isRequestPending()) return false;
    if (mode == kChangeEmail) doChangeEmail();
    if (mode == kDeviceLock) doTurnOnDeviceLock();
    return false;
}

void ConfirmPasswordWindow::doChangeEmail() {
    showBusy(confirmButton, BusyNotifications{.reply = note::kUiModifyEmailOk,
                                              .okRelay = note::kUiChangeEmailConfirmOk,
                                              .error = note::kUiModifyEmailError,
                                              .errorRelay = note::kUiChangeEmailConfirmError,
                                              .timeoutRelay = note::kConfirmPasswordWindowWaitEnded});
    AccountManager::getInstance()->doModifyPlatformEmail(email, game::account::md5hex(password));
}

void ConfirmPasswordWindow::doTurnOnDeviceLock() {
    // The account screen tells the generic success of its own lock-on: this window's success has a name of its own,
    // so that one answer gives one alert.
    showBusy(confirmButton, BusyNotifications{.reply = note::kUiDeviceLockTurnOnOk,
                                              .okRelay = note::kConfirmPasswordWindowDeviceLockOK,
                                              .error = note::kUiDeviceLockTurnOnError,
                                              .errorRelay = note::kUiDeviceLockConfirmError,
                                              .timeoutRelay = note::kConfirmPasswordWindowWaitEnded});
    AccountManager::getInstance()->doDeviceLockOn(email, game::account::md5hex(password));
}

void ConfirmPasswordWindow::onChangeEmailConfirmOK(engine::Payload) {
    forgetPassword();
    // The new address is the bound one once the server's list of accounts, which follows the answer, has come.
    queueMainSceneAction([](MainScene&) {
        const std::string text =
            game::ui::getText("W60059") + "\n\n" + AccountController::getInstance()->getBindingEmail();
        WindowController::getInstance()->showAlertWindow("W10000", text, engine::call([] {
                                                             queueMainSceneAction([](MainScene& scene) {
                                                                 scene.closeModifyEmailLayer();
                                                                 scene.closeCommonPopupLayer();
                                                             });
                                                         }));
    });
}

void ConfirmPasswordWindow::onChangeEmailConfirmError(engine::Payload payload) {
    updateCheckUI();
    if (try_get_int_value(paramsOf(payload), "status") >= 1) alertLater("W10000", "W60045");
}

void ConfirmPasswordWindow::onDeviceLockConfirmOK(engine::Payload) {
    forgetPassword();
    alertLater("W10012", "W60056", [] {
        queueMainSceneAction([](MainScene& scene) {
            if (PUXAccountLayer* layer = scene.getPUXAccountLayer()) layer->updateUI();
            scene.showPUXAccountLayer();
        });
    });
}

void ConfirmPasswordWindow::onDeviceLockConfirmError(engine::Payload payload) {
    updateCheckUI();
    if (try_get_int_value(paramsOf(payload), "status") >= 1) alertLater("W10000", "W60050");
}

void ConfirmPasswordWindow::forgetPassword() {
    password.clear();
    if (passwordBox) passwordBox->setText("");
    updateCheckUI();
}

void ConfirmPasswordWindow::hideSelf() {
    forgetPassword();
    setVisible(false);
}
