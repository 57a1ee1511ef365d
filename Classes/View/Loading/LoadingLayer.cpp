/*
 * Runs the loading scene from the first frame until the city takes over. init() creates the
 * managers, starts LoadingController and observes the notifications through which the loading and
 * login report back. Those handlers bring up alerts and login windows, while update() moves the
 * progress bar and keeps the mask behind the front windows in step. Taps go to the alerts first,
 * then to the front windows, then to the login windows. A finished login adds MainScene to the
 * running scene and removes this layer a tick later; reload() starts over with a fresh scene.
 */
#include "Classes/View/Loading/LoadingLayer.h"

#include <typeinfo>
#include <utility>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/PinNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ControllerLoader.h"
#include "Classes/Controller/GameController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/Config/ConfigLogicManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/Rank/RankManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/AsyncTaskManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/ThreadNotificationCenter.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Account/ForgetPasswordWindow.h"
#include "Classes/View/Account/ForgetPinCodeWindow.h"
#include "Classes/View/Account/LoginWindows.h"
#include "Classes/View/Account/PinCodeEntryWindows.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Popup/CommonPopupWindows.h"
#include "Classes/View/Setting/MaintainceBlogLayer.h"
#include "Classes/View/TapGesture.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/PictureSweep.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

using engine::Widget;

namespace {

// One below the largest int32_t. MainScene is added beside the layer with no z-order of its own,
// so it stays covered until the layer goes.
constexpr int32_t kLayerZOrder = 2147483646;
// The login background lies one step below this and the front windows one step above. The mask
// shares this value, which is why raiseFrontMask() exists.
constexpr int32_t kLoginWindowZOrder = 9999;
constexpr int32_t kFrontWindowZOrder = 10000;
/// How high the login PIN window stands in the room above it.
constexpr float kPinWindowRise = 0.9f;
// The replies of the forgotten-password request that the feedback window tells apart.
constexpr int32_t kUnknownEmail = 105;
constexpr int32_t kUnconfirmedEmail = 108;
constexpr int32_t kLoginBackgroundZOrder = 9998;
// The two tags also serve as z-order and touch priority, so the web page at 20000 stands over the
// blog at 10000.
constexpr int32_t kBlogTag = 10000;
constexpr int32_t kBlogWebTag = 20000;
// For a bar 640 points wide this gives x = -540.16, a hair under the floor of -540, so the bar
// starts at about its minimum length.
constexpr float kStartPercent = 15.6f;
/// Over the progress bar, under the alerts.
constexpr float kWaitingAboveBottom = 90;
constexpr int32_t kWaitingZOrder = 300;
// While the real percent is below this, each frame covers 0.2 percent of the distance that is
// left, so the bar keeps moving ever more slowly and does not pass 30.
constexpr float kCreepTarget = 30;
constexpr double kCreepShare = 0.2 * 0.01;
constexpr float kMaintenanceHeight = 0.6f;

// Called ahead of building windows, since a notification can ask for one at any moment of the
// loading.
void forceSheets() { LoadingController::getInstance()->forceLoadUIResources(); }

// The first getInstance() creates a manager, so they exist before initLoading() runs. Every new
// loading layer comes through here, also after reload(), so the start() methods must bear being
// called again.
void createManagers() {
    GameUser::getInstance();
    AccountManager::getInstance()->start();
    AllianceManager::getInstance();
    BattleManager::getInstance();
    BuildingManager::getInstance();
    ConfigLogicManager::getInstance();
    EventManager::getInstance();
    EquipmentManager::getInstance();
    MailManager::getInstance();
    RankManager::getInstance();
    UserManager::getInstance();
    VipManager::getInstance();
    WorldManager::getInstance()->start();
    SFSClient::getInstance();
    AsyncTaskManager::getInstance();
    MTNotificationQueue::getInstance();
    ThreadNotificationCenter::getInstance();
    ControllerLoader::getInstance()->start();
}

// Accepts null, and looks at the window's own flag, not at its parents'.
bool isShown(const engine::Node* window) { return window && window->isVisible(); }

/// Offers the touch to a login window, which stays alive meanwhile: what it posts may take it away.
template <class Window>
bool offerTouch(Window* window, engine::Touch* touch) {
    if (!window) return false;
    const engine::Ref<Window> kept(window);
    return window->onClicked(touch);
}

void supportConversation(const char* topic) { HelpshiftSDK::getInstance()->showConversation({"login", topic}); }

void leaveApp() { DeviceUtil::getInstance()->exitGame(); }

}  // namespace

// Lifts the layer above whatever joins the scene later; sceneAndLayer() by itself leaves the
// z-order alone.
engine::Scene* LoadingLayer::scene() {
    auto [scene, layer] = sceneAndLayer();
    if (layer) layer->setLocalZOrder(kLayerZOrder);
    return scene;
}

// The layer may be null when its init() fails, and the scene is returned all the same. The tag is
// how delayShowAni() finds the layer again.
std::pair<engine::Scene*, LoadingLayer*> LoadingLayer::sceneAndLayer() {
    engine::Scene* scene = engine::Scene::create();
    scene->setPosition({0, 0});
    LoadingLayer* layer = create();
    if (layer) {
        layer->setTag(kLayerTag);
        scene->addChild(layer);
    }
    return {scene, layer};
}

LoadingLayer::~LoadingLayer() = default;

// The order matters: managers before initLoading(), the visible size before any window that is
// placed by it, and loadResources() before initBackground(), which needs its frames.
bool LoadingLayer::init() {
    if (!TouchChainNode::init()) return false;
    LoadingCompelteController::doWhenLoadingStart();
    // After a reload the scene before may have left an edit field or the keyboard open.
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    createManagers();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    visibleWidth = visible.width;
    visibleHeight = visible.height;
    setContentSize(visible);

    LoadingController::getInstance()->initLoading();
    loadResources();
    initBackground();
    initLoadingWidget();
    // Built hidden; update() decides in each frame whether it shows.
    addWidget(this, waitingWidget_, "new/loading_waiting_1", {0, kWaitingAboveBottom});
    if (waitingWidget_) {
        waitingWidget_->setLocalZOrder(kWaitingZOrder);
        waitingWidget_->setVisible(false);
        fill(waitingWidget_, {Fill::key("Label_1", "L20016")});
    }

    engine::EventDispatcher::getInstance()->setPriority(listenToTouches(), 1);

    // One row joins a notification to its handler, and the loop below registers them all, so a new
    // notification needs no more than a row here.
    const std::pair<const char*, void (LoadingLayer::*)(engine::Payload)> kObservers[] = {
        {note::kLoadingLoginFinishedEvent, &LoadingLayer::onLoadingFinished},
        {note::kLoadingLoginVersionError, &LoadingLayer::onVersionError},
        {"network_update_check_failed", &LoadingLayer::onCheckUpdateError},
        {note::kLoadingServerUnderMaintaince, &LoadingLayer::onCheckServerMaintainceError},
        {note::kLoadingNetworkNotReachable, &LoadingLayer::onNetworkNotReachable},
        {note::kLoadingNetworkError, &LoadingLayer::onNetworkError},
        {note::kLoadingStorageTrouble, &LoadingLayer::onStorageTrouble},
        {note::kLoadingServerTrouble, &LoadingLayer::onServerTrouble},
        {note::kUiShowBlogWebView, &LoadingLayer::showBlogWebView},
        {note::kLoadingShowLoginWindow, &LoadingLayer::onNotifiedShowLoginMainWindow},
        {note::kUiShowPuxLoginWindow, &LoadingLayer::onNotifiedShowLoginPuxMainWindow},
        {note::kUiShowForgetPasswordWindow, &LoadingLayer::onNotifiedShowForgetPasswordWindow},
        {note::kUiShowForgetPasswordHandleFeedback, &LoadingLayer::onNotifiedForgetPasswordFeedback},
        {note::kLoadingShowPincodeWindow, &LoadingLayer::onNotifiedShowPinCodeWindow},
        {note::kLoadingShowAuthorizeWindow, &LoadingLayer::onNotifiedShowAuthorizeWindow},
        {note::kUiShowForgetPincodeWindow, &LoadingLayer::onNotifiedForgetPinCodeWindow},
        {note::kUiCloseForgetPasswordWindow, &LoadingLayer::onNotifiedCloseForgetPasswordWindow},
        {note::kUiShowLoginError, &LoadingLayer::onNotifiedLoginError},
        {note::kUiNotifyCloseAll, &LoadingLayer::onNotifiedCloseAll},
        {note::kLoginUserBanned, &LoadingLayer::onUserBanned},
    };
    for (const auto& [name, handler] : kObservers) observe(this, name, handler);

    // Both start alike, so the bar cannot begin below the starting percent.
    displayedPercent = floorPercent = kStartPercent;
    scheduleUpdate();
    return true;
}

// The mask and the waiting line are handled before the early return, so an unreachable network
// still hides the waiting line while the bar stands still.
void LoadingLayer::update(float) {
    updateFrontMask();
    if (waitingWidget_)
        waitingWidget_->setVisible(!networkUnreachable && LoadingController::getInstance()->isWaitingForServer());
    if (networkUnreachable) return;
    float percent = LoadingController::getInstance()->getLoadingPercent();
    // From 15.6 the first step is (30 - 15.6) * 0.002 = 0.0288, giving 15.6288. The floor follows
    // the crept value, so a real percent that takes over later cannot pull the bar below it.
    if (percent < kCreepTarget && displayedPercent < kCreepTarget) {
        displayedPercent = float(double(displayedPercent) + double(kCreepTarget - displayedPercent) * kCreepShare);
        floorPercent = displayedPercent;
        percent = displayedPercent;
    }
    const float shown = std::max(floorPercent, percent);
    // Keeps the highest percent shown. Once that is 30 or more the creep does not start again,
    // even if the controller reports less.
    displayedPercent = std::max(displayedPercent, shown);
    showPercent(shown);
    // Repeated in each frame so that the remaining time counts down; without an end time just the
    // fixed texts are refreshed.
    if (isShown(maintenanceWindow_))
        refreshMaintainceTexts(LoadingController::getInstance()->getMaintainEndTime() >= 1);
}

// Hand-over

void LoadingLayer::onLoadingFinished(engine::Payload) {
    LoadingCompelteController::doWhenLoadingCompelte();
    // The notification may arrive more than once, and a second pass would add a second MainScene.
    if (std::exchange(finished, true)) return;
    VAZIZO::getInstance()->logLoadingEvent("login_finish");
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "loading_finish"}});
    MainScene* main = MainScene::create();
    if (!VERIFY(main)) return;
    main->setTag(kMainSceneTag);
    engine::Director::getInstance()->getRunningScene()->addChild(main);
    // Puts the removal off to a later tick, because removing the layer here could destroy it while
    // its own handler is still running.
    scheduleOnce(&LoadingLayer::delayShowAni, 0);
}

// Hides the layer, asks for the picture sweep and then takes the layer out of the scene.
void LoadingLayer::delayShowAni(float) {
    setVisible(false);
    // The loading scene's pictures go with it, once the city has drawn what it shows.
    engine::PictureSweep::getInstance()->sweepAfterFrame();
    // This may free the layer, so nothing that touches a member can follow.
    engine::Director::getInstance()->getRunningScene()->removeChildByTag(kLayerTag);
}

// Alert windows

Widget* LoadingLayer::initAlertWindow(const char* title, const char* text, const char* left, const char* right,
                                      bool hidden) {
    // Shared by the alerts that have two buttons. The result is null when the layout cannot be
    // built, and callers test for that.
    Widget* window = nullptr;
    addWidget(this, window, "new/loading_network_error_1");
    if (!window) return nullptr;
    window->setAnchorPoint({0.5f, 0.5f});
    window->setPosition({visibleWidth * 0.5f, visibleHeight * 0.5f});
    window->setLocalZOrder(game::ui::kWindowZOrder);
    // The layout holds a one-button and a two-button panel, and the first is hidden. Button_1 is
    // the left and Button_2 the right one; routeAlertTouch() and leavesTheGame() go by these
    // names.
    fill(window, {Fill::shown("Panel_2button"), Fill::hidden("Panel_1button"), Fill::key("text_name", title),
                  Fill::key("text_des", text), Fill::key("Button_1", left), Fill::key("Button_2", right)});
    window->setVisible(!hidden);
    return window;
}

// Keeps a window that is already there, even a hidden one, so the caller still has to show it.
void LoadingLayer::initNetworkWindow() {
    if (!networkWindow_) networkWindow_ = initAlertWindow("L20000", "L20001", "L10016", "L10015", false);
}

void LoadingLayer::initUpdateWindow() {
    if (!updateWindow_) updateWindow_ = initAlertWindow("L20004", "L20005", "L10022", "L10019", false);
}

// Built hidden; the handler makes it visible.
void LoadingLayer::initNetworkNotReachableWindow() {
    if (!notReachableWindow_) notReachableWindow_ = initAlertWindow("L20006", "L20007", "L10019", "L10015", true);
}

// L30004 is the text until onUserBanned() puts in one that fits the end time.
void LoadingLayer::initUserBannedWindow() {
    if (!bannedWindow_) bannedWindow_ = initAlertWindow("L30000", "L30004", "L30002", "L30003", true);
}

// Has a layout of its own with three buttons, and sits at 0.6 of the height instead of the middle.
void LoadingLayer::initServerMaintainceWindow() {
    if (maintenanceWindow_) return;
    addWidget(this, maintenanceWindow_, "new/window_weihu_1");
    if (!maintenanceWindow_) return;
    maintenanceWindow_->setAnchorPoint({0.5f, 0.5f});
    maintenanceWindow_->setPosition({visibleWidth * 0.5f, visibleHeight * kMaintenanceHeight});
    maintenanceWindow_->setLocalZOrder(game::ui::kWindowZOrder);
    // Asks for the countdown even without an end time: update() would then skip text_des, and the
    // layout's own text would stay.
    refreshMaintainceTexts(true);
    maintenanceWindow_->setVisible(false);
}

void LoadingLayer::refreshMaintainceTexts(bool withCountdown) {
    fill(maintenanceWindow_, {Fill::key("text_name", "206903"), Fill::key("Button_left", "B100138"),
                              Fill::key("Button_right", "B100336"), Fill::key("Button_shaohou", "B100337")});
    if (!withCountdown) return;
    // The controller counts in seconds, while getTimestampDeviationString() is given milliseconds.
    const int64_t end = LoadingController::getInstance()->getMaintainEndTime() * kMsPerSecond;
    std::string remaining = tr("206905");
    // The time replaces the first "%s" of the translated line. "Left: %s" becomes "Left: " when
    // there is no end time, and a translation without the mark stays as it is.
    if (const size_t at = remaining.find("%s"); at != std::string::npos) {
        remaining.replace(at, 2, end >= 1 ? getTimestampDeviationString(end, true) : "");
    }
    fill(maintenanceWindow_, {Fill::text("text_des", tr("206904") + "\n" + remaining)});
}

// The other order is covered too: the storage and server handlers hide a network window that is
// already up.
void LoadingLayer::onNetworkError(engine::Payload) {
    // What could not be written ends the run too, but the network is not to blame: the player hears of the storage.
    if (isShown(networkWindow_) || isShown(storageWindow_) || isShown(serverTroubleWindow_)) return;
    forceSheets();
    initNetworkWindow();
    if (networkWindow_) networkWindow_->setVisible(true);
}

// The window is built anew instead of reused, because its title and text depend on no_room. One
// that is already visible stays, whatever the new payload says.
void LoadingLayer::onStorageTrouble(engine::Payload payload) {
    if (isShown(storageWindow_)) return;
    forceSheets();
    const bool noRoom = try_get_bool_value(paramsOf(payload), "no_room");
    if (networkWindow_) networkWindow_->setVisible(false);
    if (storageWindow_) storageWindow_->removeFromParent();
    storageWindow_ =
        initAlertWindow(noRoom ? "L20010" : "L20012", noRoom ? "L20011" : "L20013", "L10019", "L10015", false);
}

void LoadingLayer::onServerTrouble(engine::Payload payload) {
    // The player's connection is not to blame, nor can it mend what is wrong: the words say whose trouble it is.
    if (isShown(serverTroubleWindow_)) return;
    forceSheets();
    // Picks the text: "cannot_store" gives L20019, and any other value L20018.
    const bool cannotStore = try_get_string_value(paramsOf(payload), "trouble") == "cannot_store";
    if (networkWindow_) networkWindow_->setVisible(false);
    removeWindow(serverTroubleWindow_);
    serverTroubleWindow_ = initAlertWindow("L20017", cannotStore ? "L20019" : "L20018", "L10016", "L10015", false);
}

void LoadingLayer::onNetworkNotReachable(engine::Payload) {
    if (isShown(notReachableWindow_)) return;
    // Stops the progress bar and hides the waiting line from the next update() on. The way forward
    // is the window's Button_2, whose reload() brings a new layer.
    networkUnreachable = true;
    forceSheets();
    initNetworkNotReachableWindow();
    if (notReachableWindow_) notReachableWindow_->setVisible(true);
}

// While this window shows, routeAlertTouch() takes every single tap, so nothing behind it can be
// pressed.
void LoadingLayer::onCheckServerMaintainceError(engine::Payload) {
    forceSheets();
    initServerMaintainceWindow();
    if (maintenanceWindow_) maintenanceWindow_->setVisible(true);
}

// Without a url the notification is ignored, since the window's Button_1 exists to open it. While
// the window is up, a later notification does not replace the url.
void LoadingLayer::onVersionError(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!payload || !params.contains("url")) return;
    if (isShown(updateWindow_)) return;
    forceSheets();
    initUpdateWindow();
    if (updateWindow_) updateWindow_->setVisible(true);
    updateUrl = try_get_string_value(params, "url");
}

void LoadingLayer::onUserBanned(engine::Payload payload) {
    initUserBannedWindow();
    if (!bannedWindow_) return;
    bannedWindow_->setVisible(true);
    // Without a payload the window shows with the text it already has.
    if (!payload) return;
    // Goes to getTimestampDeviationString() unscaled, so it has to arrive in milliseconds, unlike
    // the controller's maintenance time.
    const int64_t end = try_get_longlong_value(paramsOf(payload), "endtime");
    // An end time of 0 or less keeps L30004; a positive one gives L30001 with the time that
    // remains.
    const std::string text = end < 1 ? tr("L30004") : tr("L30001", getTimestampDeviationString(end, true));
    game::ui::setMultiLineText(bannedWindow_, "text_des", text, {.raw = true});
}

void LoadingLayer::showBlogWebView(engine::Payload payload) {
    // A payload that holds no string gives null here, and no screen opens.
    const std::string* address = payload.as<std::string>();
    if (!address) return;
    // The lambda may hold the address by reference because addMaintenanceScreen() calls it before
    // returning.
    addMaintenanceScreen(kBlogWebTag, [&] { return MaintainceBlogWebLayer::create(*address); });
}

// Allows one screen per tag: while one is attached, a repeated tap returns before make() is
// called. The tag also sets the drawing order and the touch priority, so the screen in front is
// also ranked by the same number for touches.
void LoadingLayer::addMaintenanceScreen(int32_t tag, const std::function<TouchChainMiddleLayer*()>& make) {
    if (getChildByTag(tag)) return;
    TouchChainMiddleLayer* screen = make();
    if (!screen) return;
    screen->setAnchorPoint({0, 0});
    screen->setPosition({0, 0});
    screen->setLocalZOrder(tag);
    screen->setTouchChainPriority(tag);
    screen->setTag(tag);
    screen->setVisible(true);
    screen->setTouchChainEnabled(true);
    addChild(screen);
}

// Login windows

void LoadingLayer::initLoginBackground() {
    // Kept until closeAll() removes it and clears the pointer, after which the next login window
    // builds it again.
    if (loginBackground_) return;
    loginBackground_ = engine::Sprite::createWithSpriteFrameName("general_4_640960.png");
    if (!VERIFY(loginBackground_)) return;
    loginBackground_->setAnchorPoint({0, 0});
    const engine::Size size = loginBackground_->getContentSize();
    // Width and height are stretched separately to fill the screen: a picture of 640 by 960 on 768
    // by 1024 gets 1.2 across and about 1.07 up.
    loginBackground_->setScaleX(visibleWidth / size.width);
    loginBackground_->setScaleY(visibleHeight / size.height);
    addChild(loginBackground_, kLoginBackgroundZOrder);
}

// The handlers from here on turn a notification into a call of the matching show or close method,
// which does the work on the windows.
void LoadingLayer::onNotifiedShowLoginMainWindow(engine::Payload) {
    forceSheets();
    showLoginMainWindow();
}

void LoadingLayer::onNotifiedShowLoginPuxMainWindow(engine::Payload) {
    forceSheets();
    showLoginPUXAccountWindow();
}

void LoadingLayer::onNotifiedShowForgetPasswordWindow(engine::Payload) {
    forceSheets();
    showForgetPasswordWindow();
}

void LoadingLayer::onNotifiedCloseForgetPasswordWindow(engine::Payload) {
    forceSheets();
    closeForgetPasswordWindow();
}

void LoadingLayer::onNotifiedForgetPasswordFeedback(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // The feedback needs both values: the address for the text and the status for the choice of
    // message. With one missing the notification is dropped.
    if (!params.contains("status") || !params.contains("email")) return;
    forceSheets();
    showForgetPasswordFeedback(try_get_string_value(params, "email"), try_get_int_value(params, "status"));
}

void LoadingLayer::onNotifiedShowPinCodeWindow(engine::Payload payload) {
    // The address is handed to the window through setEmail(), so a notification without it opens
    // nothing.
    if (!paramsOf(payload).contains("email")) return;
    showLoginPinCodeWindow(try_get_string_value(paramsOf(payload), "email"));
}

void LoadingLayer::onNotifiedShowAuthorizeWindow(engine::Payload payload) {
    if (!paramsOf(payload).contains("email")) return;
    forceSheets();
    showLoginAuthorizeWindow(try_get_string_value(paramsOf(payload), "email"));
}

void LoadingLayer::onNotifiedForgetPinCodeWindow(engine::Payload payload) {
    if (!paramsOf(payload).contains("email")) return;
    forceSheets();
    showForgetPinCodeWindow(try_get_string_value(paramsOf(payload), "email"));
}

void LoadingLayer::onNotifiedLoginError(engine::Payload payload) {
    // The code decides what LoginErrorWindow is filled with, so without it no window opens.
    if (!paramsOf(payload).contains("error")) return;
    forceSheets();
    showLoginErrorWindow(try_get_int_value(paramsOf(payload), "error"));
}

// The login windows

void LoadingLayer::updateFrontMask() {
    // Polled from update() instead of set by the show methods, because a front window can be
    // hidden without this layer replacing it, as closeForgetPasswordWindow() does through
    // hideSelf().
    const bool shown = isShown(loginErrorWindow_) || isShown(forgetPasswordWindow_) || isShown(emailNotValidWindow_) ||
                       isShown(forgetPinCodeWindow_);
    // Acts on a change alone, so the mask is not taken out and added again in every frame.
    if (shown == isShown(frontMask_)) return;
    // At the login windows' z-order the mask covers them, while the front windows, one step
    // higher, stay clear of it. It is created on first need and hidden afterwards, not removed.
    if (shown && !frontMask_) frontMask_ = game::ui::addMask(this, {visibleWidth, visibleHeight}, kLoginWindowZOrder);
    if (!frontMask_) return;
    frontMask_->setVisible(shown);
    if (shown) raiseFrontMask();
}

void LoadingLayer::raiseFrontMask() {
    // Over every login window, which stands at the same z-order, however late it came.
    const engine::Ref<engine::Node> kept(frontMask_);
    // Among children of one z-order the last one added draws on top, so adding the mask again
    // lifts it. The reference above keeps it alive while it has no parent.
    frontMask_->removeFromParent();
    addChild(frontMask_, kLoginWindowZOrder);
}

// Takes the member by reference and clears it, so a later show method sees null and creates a new
// window instead of using one that may be gone.
template <class Window>
void LoadingLayer::removeWindow(Window*& window) {
    if (window) window->removeFromParent();
    window = nullptr;
}

// The main, account, authorize and PIN windows share the middle of the screen, so the other three
// are removed first. A main window that already exists is used again.
void LoadingLayer::showLoginMainWindow() {
    initLoginBackground();
    removeWindow(puxAccountWindow_);
    removeWindow(authorizeWindow_);
    removeWindow(loginPinCodeWindow_);
    if (!loginMainWindow_) loginMainWindow_ = LoginMainWindow::create();
    if (VERIFY(loginMainWindow_)) showWindow(loginMainWindow_, kLoginWindowZOrder);
}

// The counterpart of showLoginMainWindow() for the account form; each removes the other's window.
void LoadingLayer::showLoginPUXAccountWindow() {
    initLoginBackground();
    removeWindow(loginMainWindow_);
    removeWindow(authorizeWindow_);
    removeWindow(loginPinCodeWindow_);
    if (!puxAccountWindow_) puxAccountWindow_ = LoginPUXAccountWindow::create();
    if (VERIFY(puxAccountWindow_)) showWindow(puxAccountWindow_, kLoginWindowZOrder);
}

void LoadingLayer::showLoginPinCodeWindow(const std::string& email) {
    initLoginBackground();
    // The form and the choice go: they would take the taps meant for the PIN pad in front of them.
    removeWindow(puxAccountWindow_);
    removeWindow(loginMainWindow_);
    // A PIN window from before goes as well, so the new one starts empty for this address.
    removeWindow(loginPinCodeWindow_);
    loginPinCodeWindow_ = LoginPinCodeWindow::create();
    if (!VERIFY(loginPinCodeWindow_)) return;
    showWindow(loginPinCodeWindow_, kLoginWindowZOrder);
    // Has to follow showWindow(), which centres the window and would undo it. With a screen 1136
    // high and a window 736 high, the room is 400 and y becomes 360 instead of the centred 200.
    loginPinCodeWindow_->setPositionY((visibleHeight - loginPinCodeWindow_->getContentSize().height) * kPinWindowRise);
    loginPinCodeWindow_->setEmail(email);
}

void LoadingLayer::showLoginAuthorizeWindow(const std::string& email) {
    removeWindow(puxAccountWindow_);
    removeWindow(loginMainWindow_);
    // Made anew for each request, so nothing entered for an earlier address carries over.
    removeWindow(authorizeWindow_);
    authorizeWindow_ = LoginAuthorizeWindow::create();
    if (!VERIFY(authorizeWindow_)) return;
    showWindow(authorizeWindow_, kLoginWindowZOrder);
    authorizeWindow_->setEmail(email);
}

// Each error gets a new window, so a second error replaces the first one even while it is showing.
void LoadingLayer::showLoginErrorWindow(int32_t code) {
    removeWindow(loginErrorWindow_);
    loginErrorWindow_ = LoginErrorWindow::create();
    if (!VERIFY(loginErrorWindow_)) return;
    showWindow(loginErrorWindow_, kFrontWindowZOrder);
    loginErrorWindow_->updateContent(code);
}

// The window is kept between uses, and onShow() is called each time it comes up.
void LoadingLayer::showForgetPasswordWindow() {
    if (!forgetPasswordWindow_) forgetPasswordWindow_ = ForgetPasswordWindow::create();
    if (!VERIFY(forgetPasswordWindow_)) return;
    showWindow(forgetPasswordWindow_, kFrontWindowZOrder);
    forgetPasswordWindow_->onShow();
    if (puxAccountWindow_) {
        // The account form behind must not react meanwhile; closeForgetPasswordWindow() switches
        // it on again, so the two methods belong together.
        puxAccountWindow_->setEnabled(false);
        puxAccountWindow_->setTouchEnabled(false);
    }
}

// Hides the window but keeps the pointer for the next showForgetPasswordWindow(). The account form
// is enabled whether or not a password window exists.
void LoadingLayer::closeForgetPasswordWindow() {
    if (forgetPasswordWindow_) forgetPasswordWindow_->hideSelf();
    if (puxAccountWindow_) {
        puxAccountWindow_->setEnabled(true);
        puxAccountWindow_->setTouchEnabled(true);
    }
}

void LoadingLayer::showForgetPasswordFeedback(const std::string& email, int32_t status) {
    if (!emailNotValidWindow_) emailNotValidWindow_ = EmailNotValidWindow::create();
    if (!VERIFY(emailNotValidWindow_)) return;
    showWindow(emailNotValidWindow_, kFrontWindowZOrder);
    // The window tells three cases apart: status 105 becomes 1, 108 becomes 2, and any other
    // status 0.
    emailNotValidWindow_->updateEmail(email, status == kUnknownEmail ? 1 : status == kUnconfirmedEmail ? 2 : 0);
}

// Adds the window on first use and afterwards just places and shows it. The anchor is the lower
// left corner, so centring takes half of the spare room: a window 540 wide on a screen 640 wide
// gets x = 50. Callers that want another position set it afterwards.
void LoadingLayer::showWindow(engine::Node* window, int32_t zOrder) {
    if (!window->getParent()) addChild(window, zOrder);
    const engine::Size size = window->getContentSize();
    window->setAnchorPoint({0, 0});
    window->setPosition({(visibleWidth - size.width) * 0.5f, (visibleHeight - size.height) * 0.5f});
    window->setLocalZOrder(zOrder);
    window->setVisible(true);
    if (roleSprite_) roleSprite_->setVisible(true);
    // A login window that arrives while the mask is up shares its z-order and would otherwise be
    // drawn over it.
    if (zOrder == kLoginWindowZOrder && isShown(frontMask_)) raiseFrontMask();
}

void LoadingLayer::showForgetPinCodeWindow(const std::string& email) {
    // Replaced on each call, so the form starts fresh with the new address.
    removeWindow(forgetPinCodeWindow_);
    forgetPinCodeWindow_ = ForgetPinCodeWindow::create();
    if (!VERIFY(forgetPinCodeWindow_)) return;
    showWindow(forgetPinCodeWindow_, kFrontWindowZOrder);
    forgetPinCodeWindow_->setEmail(email);
}

void LoadingLayer::onNotifiedCloseAll(engine::Payload) { closeAll(); }

// Clears the login background, the network alert and the four login windows. The other alerts, the
// mask and the front windows stay. Pointers are reset along with the nodes, so each can be built
// again.
void LoadingLayer::closeAll() {
    if (loginBackground_) loginBackground_->removeFromParent();
    loginBackground_ = nullptr;
    if (networkWindow_) networkWindow_->removeFromParent();
    networkWindow_ = nullptr;
    removeWindow(loginMainWindow_);
    removeWindow(puxAccountWindow_);
    removeWindow(authorizeWindow_);
    removeWindow(loginPinCodeWindow_);
}

// Touches

void LoadingLayer::reload() {
    // Sent first, so that observers hear of it while the old connection and scene are still in
    // place.
    notify(note::kAppWillReconnect);
    SFSClient::getInstance()->reset();
    // The argument is evaluated first, so the new layer has gone through init() before the old
    // scene is replaced, and for a moment both layers exist.
    engine::Director::getInstance()->replaceScene(LoadingLayer::scene());
}

// Returns true when an alert has taken the tap, and onTouchesEnded() then offers it to no login
// window. The windows are asked in the same order as windowInFront() lists them.
bool LoadingLayer::routeAlertTouch(const engine::Touch* touch) {
    if (onClicks(
            networkWindow_, touch,
            {{"Button_1", "", [] { supportConversation("login error"); }}, {"Button_2", "", [this] { reload(); }}})) {
        return true;
    }
    // This alert swallows the tap even when it hits no button; for the others the result of
    // onClicks() decides.
    if (isShown(maintenanceWindow_)) {
        onClicks(maintenanceWindow_, touch,
                 {{"Button_right", "",
                   [this] { addMaintenanceScreen(kBlogTag, [] { return MaintainceBlogLayer::create(); }); }},
                  {"Button_left", "", [] { supportConversation("server maintaince"); }},
                  {"Button_shaohou", "", [] { leaveApp(); }}});
        return true;
    }
    // Button_1 is offered only once there is a url to open; Button_2 below works without one.
    if (!updateUrl.empty() &&
        onClicks(updateWindow_, touch, {{"Button_1", "", [this] { VAZIZO::getInstance()->openUrl(updateUrl); }}})) {
        return true;
    }
    // The chain stops at the first window that takes the tap, so one tap cannot set off two
    // actions.
    return onClicks(updateWindow_, touch, {{"Button_2", "", [] { leaveApp(); }}}) ||
           onClicks(notReachableWindow_, touch,
                    {{"Button_1", "", [] { leaveApp(); }}, {"Button_2", "", [this] { reload(); }}}) ||
           onClicks(storageWindow_, touch,
                    {{"Button_1", "", [] { leaveApp(); }}, {"Button_2", "", [this] { reload(); }}}) ||
           onClicks(serverTroubleWindow_, touch,
                    {{"Button_1", "", [] { supportConversation("server trouble"); }},
                     {"Button_2", "", [this] { reload(); }}}) ||
           onClicks(bannedWindow_, touch,
                    {{"Button_1", "", [] { supportConversation("banned"); }},
                     {"Button_2", "", [] { GameController::getInstance()->doRestartGame(); }}});
}

// Tells whether a button is one of those that end the run, with the banned window's restart
// counted among them. The table repeats the choices of routeAlertTouch(), so a button whose action
// changes there must be changed here too.
bool LoadingLayer::leavesTheGame(const engine::Widget& button) const {
    const std::pair<const engine::Widget*, const char*> leaving[] = {
        {maintenanceWindow_, "Button_shaohou"}, {updateWindow_, "Button_2"}, {notReachableWindow_, "Button_1"},
        {storageWindow_, "Button_1"},           {bannedWindow_, "Button_2"},
    };
    for (const auto& [window, name] : leaving) {
        // The name alone is not enough: Button_1 leaves the game in the storage window but opens
        // support in the network window. The walk up the parents settles which window the button
        // belongs to.
        if (!window || button.getName() != name) continue;
        for (const engine::Node* node = &button; node; node = node->getParent()) {
            if (node == window) return true;
        }
    }
    return false;
}

// Gives the first visible window in the order in which onTouchesEnded() offers taps, or null when
// there is none. A window added to one list needs the same place in the other, or the check for
// following taps would compare against the wrong window.
engine::Node* LoadingLayer::windowInFront() const {
    engine::Node* const windows[] = {
        networkWindow_,       maintenanceWindow_, updateWindow_,     notReachableWindow_,   storageWindow_,
        serverTroubleWindow_, bannedWindow_,      loginErrorWindow_, forgetPasswordWindow_, emailNotValidWindow_,
        forgetPinCodeWindow_, loginMainWindow_,   puxAccountWindow_, loginPinCodeWindow_,   authorizeWindow_,
    };
    for (engine::Node* window : windows) {
        if (isShown(window)) return window;
    }
    return nullptr;
}

// Recognises the second tap of a quick pair whose first tap changed the window in front, so that
// it does not press something the player has not yet seen. Both taps must be close in time and
// place; a negative time means there was no tap before.
bool LoadingLayer::followsOtherWindow(engine::Vec2 point, const engine::Node* front) const {
    if (lastTap_.at < 0 || engine::Clock::nowMs() - lastTap_.at > TapGesture::kFollowingTapMs ||
        point.distance(lastTap_.point) > TapGesture::kFollowingTapReach) {
        return false;
    }
    // If the first tap closed the last window and it is gone, both sides are null and look equal.
    // hadWindow still tells that a window was there, and the tap is held back.
    return lastTap_.window.get() != front || (!front && lastTap_.hadWindow);
}

void LoadingLayer::onTouchesEnded(const engine::Touches& touches, engine::Event*) {
    // Touches with several fingers are ignored.
    if (touches.size() != 1) return;
    engine::Touch* touch = touches.front();
    engine::Node* front = windowInFront();
    if (followsOtherWindow(touch->getLocation(), front)) {
        // Renews the time but keeps the old window and point, so a fast series of taps stays held
        // back until the player pauses for longer than kFollowingTapMs.
        lastTap_.at = engine::Clock::nowMs();
        return;
    }
    // Recorded before the tap is handed on, because a handler may close the window or replace the
    // whole scene.
    lastTap_ = {engine::Clock::nowMs(), touch->getLocation(), front, front != nullptr};
    if (routeAlertTouch(touch)) return;
    // A visible front window gets the tap to itself: the method returns whether or not the window
    // used it, so nothing under the mask reacts.
    if (isShown(loginErrorWindow_)) return void(offerTouch(loginErrorWindow_, touch));
    if (isShown(forgetPasswordWindow_)) return void(offerTouch(forgetPasswordWindow_, touch));
    if (isShown(emailNotValidWindow_)) return void(offerTouch(emailNotValidWindow_, touch));
    if (isShown(forgetPinCodeWindow_)) return void(offerTouch(forgetPinCodeWindow_, touch));
    // The login windows are asked in turn until one takes the tap; those that do not exist answer
    // false.
    if (offerTouch(loginMainWindow_, touch) || offerTouch(puxAccountWindow_, touch)) return;
    if (offerTouch(loginPinCodeWindow_, touch)) return;
    offerTouch(authorizeWindow_, touch);
}
