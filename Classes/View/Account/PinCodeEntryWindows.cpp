/*
 * Runs two windows that take a four-digit PIN through a shared PinCodeField, one during login and
 * one over the main scene. Each text change passes through the field's filter, then relights the
 * markers, then checks the entry, which acts once four digits are in. The login window stores the
 * PIN and restarts the login through notifications. The foreground window compares it with the
 * user's own PIN and either closes or raises an alert. That second window also hosts the
 * forgotten-PIN, mail, logout and alert windows as children and hands touches on to them itself.
 */
#include "Classes/View/Account/PinCodeEntryWindows.h"

#include <algorithm>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/PinNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Account/LoginRequest.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Account/ForgetPinCodeWindow.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Popup/CommonPopupWindows.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

void registerPinEntryScreens(ScreenRegistry& screens) {
    // markShown is handed over as the show step, and init() of this window leaves isShown alone,
    // so a window that has been made but not yet shown does not count as up.
    screens.add<EnterForegroundPinCodeWindow>(ScreenId::EnterForegroundPinCodeWindow,
                                              &EnterForegroundPinCodeWindow::markShown);
}
// Nothing reads this constant: its initialiser runs with the static initialisation of the program
// and hands the function above to the registry.
[[maybe_unused]] const bool kPinEntryScreensRegistered = ScreenRegistry::family(&registerPinEntryScreens);

/// What both PIN windows show on their panel.
void fillPinEntryPanel(engine::Widget* panel) {
    game::ui::fill(panel,
                   {Fill::key("Label_table", "202690"), Fill::lines("Label_text", "202691"), Fill::text("Label_f", ""),
                    Fill::key("Button_ok", "B100246"), Fill::key("Button_ok_0", "B100239")});
}

}  // namespace

// The PIN at login

LoginPinCodeWindow::~LoginPinCodeWindow() { isShown = false; }

bool LoginPinCodeWindow::init() {
    if (!engine::Widget::init()) return false;
    // Set before the layout loads; the destructor is what clears it, also for a window whose
    // init() fails further down.
    isShown = true;
    addWidget(this, pinPanel, kLayout);
    if (!pinPanel) return false;
    ui_ = pinPanel;
    pinPanel->setEnabled(true);
    pinPanel->setTouchEnabled(true);
    setAnchorPoint({0, 0});
    setContentSize(pinPanel->getContentSize());
    fillPinEntryPanel(pinPanel);
    okButton = child("Button_ok");
    // The result is not tested: without the layout's text field the box stays null, filter()
    // answers false and the window opens without taking an entry.
    field.build(pinPanel, this, PinCodeField::Ink::Placeholder);
    resetPinUI();
    scheduleUpdate();
    return true;
}

void LoginPinCodeWindow::resetPinUI() {
    field.resetPinUI();
    field.openKeyboard();
}

void LoginPinCodeWindow::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    // The calls below read the field, not `text`. Typing "12a4" leaves "124" in the field, so
    // three markers light and the check finds no complete entry.
    if (!field.filter(text)) return;
    updatePinUI();
    updateCheckUI();
}

void LoginPinCodeWindow::updateCheckUI() {
    // The PIN is handled as a number from here on: "0420" becomes 420 and "0000" becomes 0. Zero
    // is therefore a real entry, and only a negative value means that the PIN is not complete.
    const int32_t entry = field.completeEntry();
    if (entry < 0) return;
    enteredPin = entry;
    LocalDataManager::getInstance()->setUserTempPincode(entry);
    field.hideField();
    // The login starts again after this event: the window goes with the others.
    engine::Scheduler::getInstance()->runOnMainThread([entry] {
        // The task captures the number and not the window, so it still works if the window is gone
        // by the time it runs.
        SFSClient::getInstance()->disconnect();
        LocalDataManager::getInstance()->setUserTempPincode(entry);
        // Closing goes out before the login starts again, so that it cannot take away a window
        // which the new login opens.
        notify(note::kUiNotifyCloseAll);
        notify(note::kUiPincodeDoLogin);
    });
}

// Neither button submits the PIN, whatever their names suggest: the fourth digit does that in
// updateCheckUI(). Button_ok leads to the forgotten-PIN window and Button_ok_0 to the logout.
bool LoginPinCodeWindow::onClicked(engine::Touch* touch) {
    return onClicks(touch, {{"Button_ok", "",
                             [this] {
                                 notify(note::kUiShowForgetPincodeWindow, {{"email", email}});
                             }},
                            {"Button_ok_0", "", [] {
                                 notify(note::kUiShowLoginError, {{"error", kLogoutError}});
                             }}});
}

// The PIN on return to the foreground

EnterForegroundPinCodeWindow::~EnterForegroundPinCodeWindow() { isShown = false; }

bool EnterForegroundPinCodeWindow::init() {
    const engine::Size size = game::ui::visibleSize();
    addWidget(this, pinPanel, kLayout);
    if (!pinPanel) return false;
    ui_ = pinPanel;
    pinPanel->setEnabled(true);
    pinPanel->setTouchEnabled(true);
    setContentSize(size);
    setPosition({0, 0});
    setVisible(true);
    // The panel stands in the middle of the screen's width and above its middle, all of it on a short screen too.
    const engine::Size panel = pinPanel->getContentSize();
    // With a panel 500 high, a screen 1136 high gives min(568, 636) = 568, its middle. A screen
    // 800 high gives min(400, 300) = 300, which puts the panel's top edge exactly at 800.
    pinPanel->setPosition(
        {(size.width - panel.width) * 0.5f, std::min(size.height * 0.5f, size.height - panel.height)});
    // logOutDevice() names this notification as its okRelay, which is how a successful logout gets
    // back to onDeviceLogoutOK().
    observe(this, note::kDeviceLogoutWhenEnterForeground, &EnterForegroundPinCodeWindow::onDeviceLogoutOK);
    fillPinEntryPanel(pinPanel);
    okButton = child("Button_ok");
    field.build(pinPanel, this, PinCodeField::Ink::Black);
    resetPinUI();
    game::ui::addPanelFrame(this, background, size);
    scheduleUpdate();
    observe(this, note::kUiShowForgetPasswordHandleFeedback, &EnterForegroundPinCodeWindow::showForgetCallBack);
    return true;
}

void EnterForegroundPinCodeWindow::showEnterForegroundPinCodeWindow() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showEnterForegroundPinCodeWindow();
}

// Null while there is no main scene, so callers have to test the result.
EnterForegroundPinCodeWindow* EnterForegroundPinCodeWindow::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? scene->getEnterForegroundPinCodeWindow() : nullptr;
}

void EnterForegroundPinCodeWindow::resetPinUI() {
    field.resetPinUI();
    field.openKeyboard();
}

void EnterForegroundPinCodeWindow::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    if (!field.filter(text)) return;
    updatePinUI();
    updateCheckUI();
}

// Runs after every accepted change of the text. A wrong PIN leaves its digits in the field, so
// deleting one and typing another checks again.
void EnterForegroundPinCodeWindow::updateCheckUI() {
    const int32_t entry = field.completeEntry();
    if (entry < 0) return;
    enteredPin = entry;
    if (enteredPin == GameUser::getInstance()->getPinCode()) return closeLayer();
    // The alert's text never changes, so one alert is made and then shown again for each wrong
    // PIN. onClick() hides it without removing it.
    if (!wrongPinAlert) {
        wrongPinAlert = CommonAlertWindowWidget::create("W10011", "202666", nullptr, AlertOptions{.hideClose = true});
        if (!wrongPinAlert) return;
        addChild(wrongPinAlert);
    }
    // On a window 1136 high the alert stands at 200 + 568 = 768. Its z-order of 10000 keeps it
    // over the inner windows at 9999.
    placeInner(wrongPinAlert, kAlertZOrder, kAlertRaise + getContentSize().height * 0.5f);
}

// Expects a widget that is already a child of this window. The x position stays as it was, and a
// hidden window that is being reused becomes visible again.
void EnterForegroundPinCodeWindow::placeInner(engine::Widget* inner, int32_t zOrder, float height) {
    inner->setLocalZOrder(zOrder);
    inner->setPositionY(height);
    inner->setVisible(true);
}

void EnterForegroundPinCodeWindow::showAlert(const std::string& title, const std::string& message) {
    // Title and message differ from call to call, so the previous alert is replaced, not reused.
    // The pointer is overwritten at once, and becomes null if the new alert cannot be made.
    if (failureAlert) failureAlert->removeFromParent();
    failureAlert = CommonAlertWindowWidget::create(title, message, nullptr, AlertOptions{.hideClose = true});
    if (!failureAlert) return;
    addChild(failureAlert);
    placeInner(failureAlert, kAlertZOrder, kAlertRaise + getContentSize().height * 0.5f);
}

bool EnterForegroundPinCodeWindow::onClick(engine::Touch* touch) {
    // The order of these tests follows the stacking: alerts first, then the inner windows, then
    // the panel's own buttons. A new inner window needs its branch before the buttons, or they
    // would answer touches meant for it.
    if (failureAlert && failureAlert->isVisible() && failureAlert->onClickAndClose(touch)) {
        failureAlert->setVisible(false);
    } else if (wrongPinAlert && wrongPinAlert->isVisible() && wrongPinAlert->onClickAndClose(touch)) {
        wrongPinAlert->setVisible(false);
    } else if (logoutConfirm && logoutConfirm->isVisible() && logoutConfirm->onClickAndClose(touch)) {
        logoutConfirm->setVisible(false);
    } else if (mailSentNotice && mailSentNotice->isVisible()) {
        mailSentNotice->onClicked(touch);
    } else if (forgetPinWindow && forgetPinWindow->isVisible()) {
        if (forgetPinWindow->canBeClosed(touch)) {
            forgetPinWindow->setVisible(false);
        } else {
            forgetPinWindow->onClicked(touch);
        }
    } else if (clicked("Button_ok", touch)) {
        if (!forgetPinWindow) {
            forgetPinWindow = ForgetPinCodeWindow::create();
            if (!forgetPinWindow) return true;
            // The window takes no touches of its own; onClick() passes them on while it is
            // visible. The same holds for the logout confirmation and the mail notice.
            forgetPinWindow->setTouchEnabled(false);
            // Set when the window is made; later openings reuse the window with this address.
            forgetPinWindow->setEmail(AccountController::getInstance()->getBindingEmail());
            forgetPinWindow->setShowFeedbackPopup(false);
            addChild(forgetPinWindow);
        }
        placeInner(forgetPinWindow, kInnerWindowZOrder, getContentSize().height * 0.5f);
    } else if (clicked("Button_ok_0", touch)) {
        onClickLogout();
    }
    return true;
}

// Nothing is logged out yet: logOutDevice() runs as the callback of the confirmation.
void EnterForegroundPinCodeWindow::onClickLogout() {
    if (!logoutConfirm) {
        logoutConfirm = CommonConfirmWindowWidget::create("A10005", "A60009", engine::call([this] { logOutDevice(); }));
        if (!logoutConfirm) return;
        logoutConfirm->setTouchEnabled(false);
        addChild(logoutConfirm);
    }
    placeInner(logoutConfirm, kInnerWindowZOrder, getContentSize().height * 0.5f);
}

void EnterForegroundPinCodeWindow::logOutDevice() {
    VAZIZO::getInstance()->logLoadingEvent("device_logout");
    // A second confirmation while the reply is awaited still logs the event above, but sends no
    // second logout.
    if (isBusy(this)) return;
    // The wait is set up before the request goes out, so that the reply finds it in place.
    showBusy(this,
             BusyNotifications{.reply = note::kUiDeviceLogout, .okRelay = note::kDeviceLogoutWhenEnterForeground});
    AccountManager::getInstance()->doLogout();
}

void EnterForegroundPinCodeWindow::closeLayer() {
    // Done first, while the field certainly still exists: closing through the main scene may take
    // the window away.
    field.hideField();
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeEnterForegroundPinCodeWindow();
}

void EnterForegroundPinCodeWindow::onDeviceLogoutOK(engine::Payload) {
    // The old account's data and binding go before the loading scene is built and the device login
    // is chosen, so neither starts from them.
    GameUser::getInstance()->resetAllData();
    LocalDataManager::getInstance()->clearUserAllBindInfo();
    engine::Scene* loading = LoadingLayer::sceneAndLayer().first;
    SFSClient::getInstance()->logoutAndDisconnect();
    LoadingController::getInstance()->changeAccount(LoginRequest::kDevice);
    // Kept last because it takes the main scene away, and this window with it.
    engine::Director::getInstance()->replaceScene(loading);
}

void EnterForegroundPinCodeWindow::showForgetCallBack(engine::Payload) {
    if (!mailSentNotice) {
        mailSentNotice = EmailNotValidWindow::create();
        if (!mailSentNotice) return;
        mailSentNotice->setTouchEnabled(false);
        mailSentNotice->updateEmail(AccountController::getInstance()->getBindingEmail(), kPinResetNotice);
        addChild(mailSentNotice);
    }
    // The notice shares its z-order with the forgotten-PIN window. onClick() tests the notice
    // first, so it gets the touches while both are visible.
    placeInner(mailSentNotice, kInnerWindowZOrder, getContentSize().height * 0.5f);
}
