/*
 * Shows the panel of a player's account bindings and turns its buttons into popups or account
 * requests. updateUI() reads the bindings from the AccountController and fillView() writes them to
 * the panel. A request first marks the layer or a button busy, naming the reply it waits for and
 * the notification to relay it as; an observer of that relay then finishes the step. Callbacks of
 * alerts and confirmations go through the main scene's queue and look the screen up again instead
 * of keeping a pointer to it.
 */
#include "Classes/View/Account/PUXAccountLayer.h"

#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/PinNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Account/AccountSwitch.h"
#include "Classes/View/Account/PUXAccountPinCodeLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr auto kDeviceLogin = AccountManager::LoginType::kDevice;
constexpr auto kAccountFacebookLogin = AccountManager::LoginType::kFacebook;

AccountController* accounts() { return AccountController::getInstance(); }

void alert(const char* title, const char* text, std::function<void()> then = {}) {
    // Without a step the window gets a null callback, not one wrapping an empty function, whose
    // call would throw.
    WindowController::getInstance()->showAlertWindow(title, text, then ? engine::call(std::move(then)) : nullptr);
}

/// A confirmation whose button runs the step, through the main thread's queue, on the account screen if it is still
/// open.
void confirm(const char* title, const char* text, void (PUXAccountLayer::*step)()) {
    // Just the member pointer is captured, not the layer: the player may leave the screen while
    // the window is open, and the lookup then finds nothing and drops the step.
    WindowController::getInstance()->showConfirmWindow(
        title, text, engine::call([step] {
            queueMainSceneAction([step](MainScene& scene) {
                if (auto* layer = dynamic_cast<PUXAccountLayer*>(scene.find(ScreenId::PUXAccountLayer)))
                    (layer->*step)();
            });
        }));
}

/// Shows the account screen again, refreshed.
void refreshAccountScreen() {
    queueMainSceneAction([](MainScene& scene) {
        if (PUXAccountLayer* layer = scene.getPUXAccountLayer()) layer->updateUI();
        scene.showPUXAccountLayer();
    });
}

void registerAccountScreens(ScreenRegistry& screens) { screens.add<PUXAccountLayer>(ScreenId::PUXAccountLayer); }
[[maybe_unused]] const bool kAccountScreensRegistered = ScreenRegistry::family(&registerAccountScreens);

}  // namespace

bool PUXAccountLayer::init() {
    initSettingFrame("202411");
    createWidget(panel, kPanelLayout);
    if (!panel) return false;
    stackRow(panel, kPanelHeight, 0);
    fill(panel, {Fill::image("Image_logo", "register_003"), Fill::image("Image_f", "account_icon"),
                 Fill::key("Button_quit", "B100239")});
    resize();
    // Both binding notifications refill the panel; the other three are relays named by the
    // requests below. The one for turning the lock on is not among them, because
    // turnDeviceLockOn() observes it per attempt.
    observe(this, note::kUiBindingAccountOk, &PUXAccountLayer::onBindingAccountChanged);
    observe(this, note::kUiPushRegisterConfirmEmail, &PUXAccountLayer::onBindingAccountChanged);
    observe(this, note::kPUXAccountLayerDeviceLockTurnOffOK, &PUXAccountLayer::onDeviceLockTurnOffOK);
    observe(this, note::kPUXAccountLayerUnbindAccountOK, &PUXAccountLayer::onUnbindAccountOK);
    observe(this, note::kPUXAccountLayerDeviceLogoutOK, &PUXAccountLayer::onDeviceLogoutOK);
    return true;
}

void PUXAccountLayer::updateUI() {
    const bool email = accounts()->isBindPuxAccount();
    const bool facebook = accounts()->isBindFacebook();
    // Both bindings give kBoth, one alone its own state. With neither, the last state is kept, so
    // kNone means that updateUI() has not seen a binding yet, and the panel's texts are then left
    // alone.
    if (email || facebook) bindingState = email && facebook ? kBoth : email ? kEmailOnly : kFacebookOnly;
    if (bindingState == kNone) return;
    fillView(bindingState == kFacebookOnly);
}

void PUXAccountLayer::fillView(bool facebookView) {
    fill(panel,
         {Fill::key("Label_1", "202652"), Fill::text("Label_11", GameUser::getInstance()->getUserName()),
          Fill::key("Label_2", "202653"), Fill::key("Button_3", accounts()->hasSettedPincode() ? "B100240" : "B100235"),
          Fill::key("Button_4", accounts()->isDeviceLockOpen() ? "B100237" : "B100236"),
          Fill::key("Button_5", "B100238")});
    // `Button_2` offers the unbinding in this view and the e-mail change in the other, and
    // onClick() makes the same choice from `bindingState`; the two must agree. A player with both
    // bindings gets the e-mail view.
    if (facebookView) {
        fill(panel, {Fill::key("Label_22", "202655"), Fill::key("Button_2", "B100234")});
    } else {
        fill(panel, {Fill::text("Label_22", accounts()->getBindingEmail()), Fill::key("Button_2", "B100232")});
    }
}

bool PUXAccountLayer::onClick(engine::Touch* touch) {
    return onClicks(
        panel, touch,
        {{"Button_2", "email_click", [this] { bindingState == kFacebookOnly ? doUnbindFacebook() : doChangeEmail(); }},
         {"Button_3", "pinCode_click", [this] { doPinCode(); }},
         {"Button_4", "deviceLock_click", [this] { doDeviceLock(); }},
         {"Button_5", "instructions_click", [] { CommonPopupLayer::showOperateInstructions(); }},
         {"Button_quit", "logout_click", [this] { doDeviceLogout(); }}});
}

void PUXAccountLayer::onExit() {
    MenuBottomLayer::unhighlightBottomTabs();
    SettingScrollLayer::onExit();
}

// E-mail and Facebook

void PUXAccountLayer::doChangeEmail() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showModifyEmailLayer();
}

void PUXAccountLayer::doUnbindFacebook() {
    // A second tap during the wait is ignored. The wait is set up before the request goes out, so
    // that the reply finds it in place.
    if (isBusy(this)) return;
    showBusy(this,
             BusyNotifications{.reply = note::kUiUnbindAccountOk, .okRelay = note::kPUXAccountLayerUnbindAccountOK});
    AccountManager::getInstance()->doUnbind(kAccountFacebookLogin);
}

// The bindings are looked at when the alert's callback runs, not when the reply arrives. Either
// way the change of screen is queued and not made inside that callback.
void PUXAccountLayer::onUnbindAccountOK(engine::Payload) {
    alert("W10012", "W60058", [] {
        // Without any binding left the player is a guest again, whose entry is the choice of accounts.
        if (accounts()->isGuestAccount()) {
            queueMainSceneAction([](MainScene& scene) {
                scene.closePUXAccountLayer();
                CommonPopupLayer::showAccountChoose(0);
            });
            return;
        }
        queueMainSceneAction([](MainScene& scene) {
            if (PUXAccountLayer* layer = scene.getPUXAccountLayer()) layer->updateUI();
        });
    });
}

// The PIN code

void PUXAccountLayer::doPinCode() {
    // The PIN code needs a bound PUX account; Facebook alone is refused with an alert. A player
    // who has a PIN gets the settings window, one without goes straight to the PIN page.
    if (!accounts()->isBindPuxAccount()) return alert("W10000", "W60061");
    if (accounts()->hasSettedPincode()) return CommonPopupLayer::showPinCodeSetting();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // A page that exists already may hold a half-finished entry, so it goes back to step 0 before
    // it is shown.
    if (PUXAccountPinCodeLayer* page = scene->getPUXAccountPinCodeLayer()) page->refreshPinCodeLayer(0);
    scene->showPUXAccountPinCodeLayer();
}

// The device lock

void PUXAccountLayer::doDeviceLock() {
    if (!accounts()->isBindPuxAccount()) return alert("W10000", "W60060");
    // The lock's present state picks the question; the request is sent from the step that the
    // player confirms.
    if (accounts()->isDeviceLockOpen()) return confirm("A10000", "A60011", &PUXAccountLayer::turnDeviceLockOff);
    confirm("A10000", "A60010", &PUXAccountLayer::turnDeviceLockOn);
}

void PUXAccountLayer::turnDeviceLockOff() {
    if (isBusy(this)) return;
    // A refusal ends the wait and leaves the screen as it is.
    showBusy(this, BusyNotifications{.reply = note::kUiDeviceLockTurnOffOk,
                                     .okRelay = note::kPUXAccountLayerDeviceLockTurnOffOK,
                                     .error = note::kUiDeviceLockTurnOffError});
    AccountManager::getInstance()->doDeviceLockOff();
}

void PUXAccountLayer::onDeviceLockTurnOffOK(engine::Payload) {
    // The player's data is updated before the alert is queued, so that it is current when the
    // alert's button refreshes the screen.
    GameUser::getInstance()->setDeviceLock("");
    queueMainSceneAction([](MainScene&) { alert("W10012", "W60057", refreshAccountScreen); });
}

// With a lock already stored, the password popup takes over and no request is sent from here;
// without one, the request goes out directly for the bound e-mail address.
void PUXAccountLayer::turnDeviceLockOn() {
    const std::string email = accounts()->getBindingEmail();
    // A lock of another device is taken over only with the password.
    if (!GameUser::getInstance()->getDeviceLock().empty()) return CommonPopupLayer::showConfirmPassword(email, 1);
    if (isBusy(this)) return;
    showBusy(this, BusyNotifications{.reply = note::kUiDeviceLockTurnOnOk,
                                     .okRelay = note::kUiDeviceLockConfirmOk,
                                     .error = note::kUiDeviceLockTurnOnError});
    AccountManager::getInstance()->doDeviceLockOn(email, "");
    // onDeviceLockConfirmOK() removes this observer, but a refused attempt does not get there.
    // Dropping a leftover first keeps the next attempt from adding a second one.
    stopObserving(this, note::kUiDeviceLockConfirmOk);
    observe(this, note::kUiDeviceLockConfirmOk, &PUXAccountLayer::onDeviceLockConfirmOK);
}

void PUXAccountLayer::onDeviceLockConfirmOK(engine::Payload) {
    stopObserving(this, note::kUiDeviceLockConfirmOk);
    queueMainSceneAction([](MainScene&) { alert("W10012", "W60056", refreshAccountScreen); });
}

// The logout

void PUXAccountLayer::doDeviceLogout() { confirm("A10005", "A60009", &PUXAccountLayer::sendDeviceLogout); }

// The wait is on the button, not on the layer as for the other requests. The event is logged after
// the busy check, so taps during the wait are not logged.
void PUXAccountLayer::sendDeviceLogout() {
    engine::Widget* button = ui_get_child_widget(panel, "Button_quit");
    if (isBusy(button)) return;
    VAZIZO::getInstance()->logLoadingEvent("device_logout");
    showBusy(button,
             BusyNotifications{.reply = note::kUiDeviceLogout, .okRelay = note::kPUXAccountLayerDeviceLogoutOK});
    AccountManager::getInstance()->doLogout();
}

void PUXAccountLayer::onDeviceLogoutOK(engine::Payload) {
    game::account::restartWithAccount(kDeviceLogin, [](LocalDataManager&) {});
}
