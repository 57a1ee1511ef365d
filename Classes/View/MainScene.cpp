/*
 * Builds the main scene out of layers and decides which of them are shown, drawn and touched. A
 * layer's number serves as its draw order, its touch priority and usually its child tag. init sets
 * the city mode and the touch listeners, and two delayed stages add the map, the menus, the popup
 * layer, the cameras and the lights. Touches run through a gesture record as well as the chain of
 * layers. Opening a screen hides the others, and closing the screens or switching the mode brings
 * back the layers that belong to the current mode.
 */
#include "Classes/View/MainScene.h"
#include "Classes/View/Dialog/PolicyConfirmWindow.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/PictureSweep.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Camera.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Light.h"

using engine::Vec3;
using engine::anchors::kBottomLeft;

namespace {

constexpr const char* kClouds = "clouds_ani_01";
constexpr float kCloudsScale = 1.2f;
constexpr float kSecondStageDelay = 1.0f;
constexpr int32_t kTouchListenerPriority = 1;
// Below the scene's own priority of 1, so the guard is asked about a finger before the scene is.
constexpr int32_t kGestureGuardPriority = -1;

// The scene's cameras and lights.
constexpr float kFieldOfView = 60;
constexpr float kPerspectiveNear = 1;
constexpr float kPerspectiveFar = 1500;
constexpr Vec3 kPerspectiveEye{0, 100, 380};
constexpr Vec3 kPerspectiveTarget{0, 100, 0};
// The range reaches equally far to both sides of zero, so nodes with a negative and with a
// positive z are both in view.
constexpr float kOrthographicNear = -9000;
constexpr float kOrthographicFar = 9000;
constexpr engine::Color kAmbientLight{230, 230, 230};
constexpr engine::Color kDirectionalLight{255, 255, 255};
constexpr Vec3 kLightDirection{-1, -1, 0};

/// What a mode's end is called in analytics and in notifications.
struct ModeEnd {
    const char* event;
    const char* notification;
};
// endSwitch uses the scene mode as the index, so the rows must stay in the order of the SceneMode
// values, and a new mode needs its row here.
constexpr ModeEnd kModeEnds[] = {
    {"goto_village", note::kUiSwitchToVillageEndEvent},
    {"goto_world", note::kUiSwitchToWorldEndEvent},
    {"goto_kingdom_map", note::kUiSwitchToKingdomMapEndEvent},
    {"goto_server_map", note::kUiSwitchToServerMapEndEvent},
};

void logClickEvent(const char* event) { VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", event}}); }

bool isUILayerNumber(int32_t number) {
    return number >= MainScene::kFirstUILayerNumber && number <= MainScene::kLastUILayerNumber;
}

void purgeUnusedTextures() { engine::TextureCache::getInstance()->removeUnusedTextures(); }

// The classes of the persistent layers register themselves for their roles, as the popup layer, the HUD, the bars,
// the city's particles and the world's windows do.

/// The layer of a role that the scene makes: from its registered class, with a failed check when that fails.
template <class Role>
SceneLayer<Role> makeLayer() {
    // A role without a registered class gives an empty result and no failed check, so callers have
    // to test what they get. A registered class that fails to make its layer does trip the check.
    if (!SceneLayerFactory<Role>::isRegistered()) return {};
    SceneLayer<Role> made = SceneLayerFactory<Role>::make();
    VERIFY(made.layer && made.node);
    return made.node ? made : SceneLayer<Role>{};
}

/// The role of the child with that number, when the child has it.
template <class Role>
SceneLayer<Role> childAs(engine::Node* parent, int32_t number) {
    // The second cast goes sideways, from the node to a role interface that the same object also
    // implements. A missing child needs no test of its own: dynamic_cast turns null into null, and
    // the result is empty.
    auto* node = dynamic_cast<TouchChainNode*>(parent->getChildByTag(number));
    auto* role = dynamic_cast<Role*>(node);
    return role ? SceneLayer<Role>{role, node} : SceneLayer<Role>{};
}

}  // namespace

void publishIdleGuideUserTouch(int32_t mode) { notify(note::kUiIdleGuideUserTouchEvent, {{"mode", mode}}); }

void queueMainSceneAction(std::function<void(MainScene&)> action) {
    // The scene is looked up when the action runs, not when it is queued. If the scene has been
    // replaced by then, the action gets the new one; if there is none, the action is dropped.
    engine::Scheduler::getInstance()->runOnMainThread([action = std::move(action)] {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) action(*scene);
    });
}

MainScene::MainScene() = default;

// The singletons may already be gone when the scene is destroyed, so they are fetched with
// findInstance and tested before use.
MainScene::~MainScene() {
    // A scene that goes after its successor came leaves the successor registered.
    if (UIManager* manager = UIManager::findInstance(); manager && manager->getMainScene() == this) {
        manager->setMainScene(nullptr);
    }
    if (auto* audio = engine::AudioEngine::findInstance()) {
        if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
        audio->stopAllEffects();
    }
    if (engine::NotificationCenter::findInstance()) notify(note::kAppDidExitMainScene);
}

void MainScene::showLayer(TouchChainNode* node) {
    // Callers pass the nodes of members that may be empty, such as a map that was never made, so
    // null has to be accepted here and in hideLayer.
    if (node) node->showInChain();
}

void MainScene::hideLayer(TouchChainNode* node) {
    if (node) node->hideInChain();
}

bool MainScene::init() {
    if (!Layer::init()) return false;
    initTime_ = 0;
    ready_ = false;
    // Registered before any layer is made, so that getMainScene already answers with this scene
    // during the rest of init.
    UIManager::getInstance()->setMainScene(this);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!clouds_) {
        clouds_ = ArmatureWidget::create(kClouds);
        // Without its clouds the scene still starts; the failed check is the only consequence
        // here.
        if (VERIFY(clouds_)) {
            clouds_->setVisible(false);
            clouds_->setPosition(visible.width / 2, visible.height / 2);
            addChild(clouds_, kCloudsZOrder);
            placeInDrawOrder(clouds_, kCloudsZOrder);
            clouds_->setScale(kCloudsScale);
        }
    }

    touchEnabled_ = true;
    setAnchorPoint(kBottomLeft);
    setPosition(0, 0);
    engine::EventDispatcher::getInstance()->setPriority(listenToTouches(), kTouchListenerPriority);
    // Heard before every widget: a later tap of a gesture whose button has gone reaches none of them either.
    auto* gestureGuard = engine::TouchListener::create();
    // When onBegan returns true the guard claims the touch, and swallowing keeps it from the
    // listeners after it. That happens only while the scene takes touches, no transition runs and
    // the gesture record refuses the finger's position.
    gestureGuard->swallowsTouches = true;
    gestureGuard->onBegan = [this](engine::Touch* touch, engine::Event*) {
        return touchEnabled_ && !transition_ && gesture_.refusesDown(*this, touch->getLocation());
    };
    engine::EventDispatcher::getInstance()->addListener(gestureGuard, this);
    engine::EventDispatcher::getInstance()->setPriority(gestureGuard, kGestureGuardPriority);

    LoadingController::getInstance()->forceLoadUIResources();
    setSceneMode(kCityMode);
    showConsentWindowIfDue();

    getGuideLayer();
    showLayer(guideLayer_.node);
    TutorialUIManager::getInstance()->initNewUserTutorial();

    // The first stage comes with the next scheduler pass and the second a second later, so the
    // city map and the menus are in place before the popup layer, the cameras and the lights are
    // added.
    scheduleOnce(&MainScene::delayShowAni, 0);
    scheduleOnce(&MainScene::delayShowAni2, kSecondStageDelay);
    return true;
}

void MainScene::showConsentWindowIfDue() {
    constexpr const char* kConsentSwitch = "tos_pup";
    // A switch that is not open makes the window due at once. An open one is compared by its first
    // number alone: with {5, 8} the window comes at stronghold level 5 and the 8 is ignored.
    bool due = !FunctionDesc::isOpen(kConsentSwitch);
    if (!due) {
        // The switch names the stronghold level at which to ask; a switch that names none never asks.
        const auto consent = FunctionDesc::getFunctionDesc(kConsentSwitch);
        const auto& levels = consent ? consent->getServerIds() : std::vector<int32_t>{};
        due = !levels.empty() && Building::getStrongholdLevel() == levels.front();
    }
    if (due) PolicyConfirmWindow::showWindow();
}

void MainScene::delayShowAni(float) {
    createVillageLayer();
    createMenuLayer();
    if ((menuBottomLayer_ = makeLayer<SceneBottomMenu>())) {
        addHosted(menuBottomLayer_.node, kMenuBottomLayerNumber);
        showLayer(menuBottomLayer_.node);
    }
    // The bar starts hidden because it goes with opened screens: openLayer updates it, and
    // showMenuLayer hides it again.
    if ((topBar_ = makeLayer<SceneTopBar>())) {
        addHosted(topBar_.node, kTopBarNumber);
        hideLayer(topBar_.node);
    }
}

void MainScene::createMenuLayer() {
    // Runs at the first stage and again from showMenuLayer when delayDeleteVillage has dropped the
    // menu. On failure the member stays empty, and the next showMenuLayer tries once more.
    if (!(menuLayer_ = makeLayer<SceneMainMenu>())) return;
    addHosted(menuLayer_.node, kMenuLayerNumber);
    showLayer(menuLayer_.node);
    menuLayer_->showAnimation();
}

PopupLayer* MainScene::createPopupLayer() {
    // The popup layer is made once and kept. If making it failed, this returns null and a later
    // call tries again.
    if (popupLayer_.node) return popupLayer_.layer;
    if ((popupLayer_ = makeLayer<PopupLayer>())) {
        addHosted(popupLayer_.node, kPopupLayerNumber);
        showLayer(popupLayer_.node);
    }
    return popupLayer_.layer;
}

void MainScene::delayShowAni2(float) {
    getVillageParticleLayer();
    createPopupLayer();
    // The scene that this one replaced may have registered itself again in its last frames.
    UIManager::getInstance()->setMainScene(this);
    ready_ = true;
    initTime_ = client_timestamp();
    // The lambda captures nothing from the scene, so it can run even if the scene has gone by
    // then.
    engine::Scheduler::getInstance()->runOnMainThread([] {
        VAZIZO::getInstance()->logLoadingEvent("main_ui");
        notify(note::kAppDidEnterMainScene);
    });

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(createPerspectiveCamera());
    auto* orthographic =
        engine::Camera::createOrthographic(visible.width, visible.height, kOrthographicNear, kOrthographicFar);
    // Depth 2 ranks this camera after the perspective one, which has depth 1.
    orthographic->setCameraFlag(kUICameraFlag);
    orthographic->setDepth(2);
    addChild(orthographic);

    ambientLight_ = engine::Light::createAmbient(kAmbientLight);
    directionalLight_ = engine::Light::createDirectional(kLightDirection, kDirectionalLight);
    for (engine::Light* light : {ambientLight_.get(), directionalLight_.get()}) {
        light->setLightFlag(1);
        addChild(light);
    }
    // Started last, so update does not run until this stage has finished.
    scheduleUpdate();
}

engine::Camera* MainScene::createPerspectiveCamera() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* perspective = engine::Camera::createPerspective(kFieldOfView, visible.width / visible.height,
                                                          kPerspectiveNear, kPerspectiveFar);
    perspective->setCameraFlag(kPerspectiveCameraFlag);
    perspective->setDepth(1);
    // Eye and target differ only in z, so the camera looks straight along that axis. The target is
    // 380 units away, well within the near and far limits of 1 and 1500.
    perspective->setPosition3D(kPerspectiveEye);
    perspective->lookAt(kPerspectiveTarget, {0, 1, 0});
    return perspective;
}

// From the second stage on, each frame claims the registration again, so a scene that is on its
// way out cannot hold it for long.
void MainScene::update(float) { UIManager::getInstance()->setMainScene(this); }

// One number sets the touch priority, the draw order and, when tagged, the tag by which childAs
// finds the node later. An untagged node can be reached only through the member that holds it. The
// priority is set before the node joins the chain, so the chain never sees it without one.
void MainScene::addHosted(TouchChainNode* node, int32_t number, bool tagged) {
    node->setTouchChainPriority(number);
    if (tagged) {
        addChild(node, number, number);
    } else {
        addChild(node, number);
    }
    addTouchChainNode(node);
    placeInDrawOrder(node, number);
}

void MainScene::placeInDrawOrder(engine::Node* node, int32_t number) {
    // The guide's shade lies over all the screens, and under the windows that the game shows over everything, as a
    // notice that ends the game or the connection's, and the small shared windows, as a question before a spending:
    // those, and what lies above them, are drawn as a piece at their number, after the guide's shade; the guide's
    // arrow, where it points into one of them, rises with it.
    if (number < screenTag(ScreenId::CommonPopupLayer) || number == kGuideLayerNumber) return;
    node->setGlobalZOrder(static_cast<float>(number));
    node->setHoldsTreeZOrder(true);
}

void MainScene::removeHosted(TouchChainNode* node) {
    // The pictures that only the screen showed go at the end of the frame.
    engine::PictureSweep::getInstance()->sweepAfterFrame();
    // This node alone: two screens may share a number.
    removeTouchChainNode(node);
    // Comes last because the parent may hold the final reference; the node must not be used after
    // this line, neither here nor by the caller.
    node->removeFromParent(true);
}

// Called after other layers have been shown or hidden, so that the guide and the popups are
// brought back each time.
void MainScene::reshowGuideAndPopup() {
    showLayer(guideLayer_.node);
    showLayer(popupLayer_.node);
}

// The persistent layers

SceneCityMap* MainScene::getVillageLayer() {
    // Reads the child from the tree and refreshes the member, which becomes empty if the map has
    // gone. Unlike createVillageLayer, it never makes a map.
    villageLayer_ = childAs<SceneCityMap>(this, kVillageLayerNumber);
    return villageLayer_.layer;
}

SceneTutorial* MainScene::getGuideLayer() {
    // The tree is asked first, so a second call returns the same guide and a second one is never
    // stacked on it.
    if (auto existing = childAs<SceneTutorial>(this, kGuideLayerNumber)) {
        guideLayer_ = existing;
        return existing.layer;
    }
    auto made = makeLayer<SceneTutorial>();
    if (!made) return nullptr;
    guideLayer_ = made;
    made.node->setAnchorPoint(kBottomLeft);
    made.node->setPosition(0, 0);
    made.node->setTouchChainPriority(kGuideLayerNumber);
    showLayer(made.node);
    addHosted(made.node, kGuideLayerNumber);
    showLayer(made.node);
    return made.layer;
}

template <class Role>
SceneLayer<Role>& MainScene::getMap(SceneLayer<Role>& member, int32_t number, bool beforeMenu) {
    // The tagged child decides, not the member, so a stale member is corrected on the way. An
    // existing map is returned as it is, without being shown; during a mode switch showMenuLayer
    // does that afterwards.
    if (auto existing = childAs<Role>(this, number)) {
        member = existing;
        return member;
    }
    member = makeLayer<Role>();
    if (!member) return member;
    addHosted(member.node, number);
    // Works on the node that was opened last, so it has to follow addHosted before anything else
    // is opened.
    if (beforeMenu) moveLastOpenedBefore(menuLayer_.node);
    showLayer(member.node);
    reshowGuideAndPopup();
    return member;
}

SceneCityMap* MainScene::createVillageLayer() { return getMap(villageLayer_, kVillageLayerNumber, false).layer; }

SceneCityParticles* MainScene::getVillageParticleLayer() {
    return getMap(villageParticleLayer_, kVillageParticleLayerNumber, false).layer;
}

SceneWorldMap* MainScene::getWorldMapLayer() {
    getMap(worldMapLayer_, kWorldMapLayerNumber, false);
    // The window layer is made along with the map and starts hidden. It has no tag, so the member
    // alone tells whether it exists. The map is handed a pointer to it, which is why leaveWorldMap
    // lets both go together.
    if (worldMapLayer_ && !worldWindowLayer_) {
        if ((worldWindowLayer_ = makeLayer<SceneWorldWindows>())) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            worldWindowLayer_.node->setAnchorPoint(kBottomLeft);
            worldWindowLayer_.node->setPosition(0, 0);
            worldWindowLayer_.node->setContentSize(visible);
            addHosted(worldWindowLayer_.node, kWorldWindowLayerNumber, false);
            hideLayer(worldWindowLayer_.node);
            worldMapLayer_->setWindowLayer(worldWindowLayer_.layer);
        }
    }
    return worldMapLayer_.layer;
}

SceneKingdomMap* MainScene::getKingdomMapLayer() {
    return getMap(kingdomMapLayer_, kKingdomMapLayerNumber, true).layer;
}

SceneServerMap* MainScene::getServerMapLayer() { return getMap(serverMapLayer_, kServerMapLayerNumber, true).layer; }

void MainScene::setUIMenuTopLayerPos(float offset) {
    // The bar exists from the first delayed stage on. An earlier call trips the check and moves
    // nothing.
    if (VERIFY(topBar_)) topBar_->changePos(offset);
}

// Touches

void MainScene::onTouchesBegan(const engine::Touches& touches, engine::Event* event) {
    if (!touchEnabled_) return;
    // One finger on the menu's scroll area would otherwise drag the map too. The flag set here
    // stays off until onTouchesEnded turns it on again.
    if (menuLayer_ && touches.size() == 1 && menuLayer_->checkIsTouchInScrollView(touches)) {
        // The menu scrolls; the map behind it stays where it is.
        const auto holdStill = [](const auto& map) {
            if (map && map.node->isVisible()) map->setBGMoveFalg(false);
        };
        holdStill(childAs<SceneCityMap>(this, kVillageLayerNumber));
        holdStill(childAs<SceneWorldMap>(this, kWorldMapLayerNumber));
    }
    if (transition_) return;
    chainTouchesBegan(touches, event);
    // Only a single finger can become a tap. A second finger going down with the first, as in a
    // pinch, clears the record.
    if (touches.size() == 1) {
        gesture_.touchDown(*this, touches[0]->getLocation());
    } else {
        gesture_.forget();
    }
    publishIdleGuideUserTouch(sceneMode_);
}

void MainScene::onTouchesMoved(const engine::Touches& touches, engine::Event* event) {
    if (!touchEnabled_) return;
    chainTouchesMoved(touches, event);
    publishIdleGuideUserTouch(sceneMode_);
}

void MainScene::onTouchesEnded(const engine::Touches& touches, engine::Event* event) {
    if (!touchEnabled_) return;
    // The maps are released before the transition test. In the other order, a transition that
    // began while the finger was down would leave the map held still after the lift.
    if (villageLayer_) villageLayer_->setBGMoveFalg(true);
    if (worldMapLayer_) worldMapLayer_->setBGMoveFalg(true);
    if (transition_) return;
    const engine::Touch* touch = touches.size() == 1 ? touches[0] : nullptr;
    // A tap is one finger lifted close to where it went down. From (100, 100) to (103, 104) the
    // distance is 5, which counts if kClickDistance is more than 5; a distance equal to the limit
    // is already a drag.
    const bool tap = touch && touch->getLocation().distance(touch->getStartLocation()) < TouchChainNode::kClickDistance;
    // A tap whose button or screen went from under the finger meanwhile clicks nothing that it uncovered.
    if (tap && !gesture_.tapLifts(touch->getLocation())) {
        // The layers saw this touch begin, so they are told that it was cancelled and can drop
        // what they started, without taking it for a click.
        chainTouchesCancelled(touches, event);
        publishIdleGuideUserTouch(sceneMode_);
        return;
    }
    // A screen that has shown since the finger went down, as a menu that the tutorial's step or a show brings back,
    // gets nothing of the lift: the touch belongs to what lay under the finger then, as it was drawn.
    chainTouchesEnded(touches, event, [this](const TouchChainNode& screen) { return gesture_.cameSince(screen); });
    // After a tap the record is kept, because the guard in init asks it about the next finger that
    // goes down. After a drag there is nothing to compare with.
    if (!tap) gesture_.forget();
    publishIdleGuideUserTouch(sceneMode_);
}

void MainScene::onTouchesCancelled(const engine::Touches& touches, engine::Event* event) {
    if (!touchEnabled_) return;
    gesture_.forget();
    chainTouchesCancelled(touches, event);
}

// Full-screen layers

bool MainScene::hasUILayers() {
    // A full-screen layer is recognized by the number that addHosted gave it, not by its class, so
    // a layer with a number in that range counts as one whatever it shows.
    return std::ranges::any_of(getTouchChainNodes(),
                               [](TouchChainNode* node) { return isUILayerNumber(node->getTouchChainPriority()); });
}

void MainScene::closeUILayers() {
    if (!hasUILayers()) return;
    for (TouchChainNode* node : getOpenedTouchChainNodes()) {
        const int32_t number = node->getTouchChainPriority();
        if (!isUILayerNumber(number)) continue;
        removeHosted(node);
        // The bar goes back one step for each screen removed, so it has left them all by the time
        // the menu returns.
        if (topBar_) topBar_->goBack();
    }
    showMenuLayer();
}

void MainScene::openLayer(TouchChainNode* node) {
    if (!node) return;
    // Numbers run upward in steps of two, as first, first + 2, first + 4, so a newer screen lies
    // over the older ones. Once the last number is reached or passed, or when the tag is outside
    // the range to begin with, counting starts again at the first.
    rollingLayerTag_ = rollingLayerTag_ < kFirstOpenedLayerNumber || rollingLayerTag_ >= kLastOpenedLayerNumber
                           ? kFirstOpenedLayerNumber
                           : rollingLayerTag_ + 2;
    node->setAnchorPoint(kBottomLeft);
    node->setPosition(0, 0);
    node->setVisible(true);
    node->setTouchChainEnabled(true);
    addHosted(node, rollingLayerTag_);
    showLayer(node);
    notify(note::kUiOpenLayer);
    // hideAll also affects layers that belong with an open screen, so the bottom menu, the guide
    // and the popups are shown again after it, and the new screen last of all.
    hideAll(node);
    if (topBar_) topBar_->showOrHide();
    showLayer(menuBottomLayer_.node);
    reshowGuideAndPopup();
    showLayer(node);
}

void MainScene::showMenuLayer() {
    // The mode alone decides which maps are visible; in city mode the map and its particles go
    // together. Maps that were never made are null here, which showLayer and hideLayer ignore.
    const std::pair<TouchChainNode*, bool> maps[] = {
        {villageLayer_.node, sceneMode_ == kCityMode},        {villageParticleLayer_.node, sceneMode_ == kCityMode},
        {worldMapLayer_.node, sceneMode_ == kWorldMapMode},   {kingdomMapLayer_.node, sceneMode_ == kKingdomMapMode},
        {serverMapLayer_.node, sceneMode_ == kServerMapMode},
    };
    for (auto [map, shown] : maps) shown ? showLayer(map) : hideLayer(map);

    if (menuLayer_) {
        showLayer(menuLayer_.node);
    } else {
        createMenuLayer();
    }
    // The bottom menu follows the state of the main menu, so this test has to come after the main
    // menu has been made or shown.
    if (menuLayer_ && menuLayer_->isShowWorldMapAllMenu()) {
        showLayer(menuBottomLayer_.node);
    } else {
        hideLayer(menuBottomLayer_.node);
    }
    hideLayer(topBar_.node);
    reshowGuideAndPopup();
}

void MainScene::showWorldMapAllMenu() {
    if (menuLayer_) menuLayer_->showWorldMapAllMenu();
    if (menuBottomLayer_) {
        showLayer(menuBottomLayer_.node);
        menuBottomLayer_->showWorldMapAllMenu();
    }
    if (worldMapLayer_) worldMapLayer_->showNormalScreen();
}

void MainScene::closeWorldSearchWindow() {
    doCloseLayerLater(kWorldSearchWindowNumber);
    searchShowAllMenu();
}

void MainScene::menuTopTouchClick(engine::Touch* touch) {
    if (menuLayer_) menuLayer_->onWorldMenuClicked(touch);
}

void MainScene::delayDeleteVillage(float) {
    if (!menuLayer_) return;
    removeHosted(menuLayer_.node);
    // Emptying the member matters as much as removing the node: it keeps later calls off the
    // removed menu and makes showMenuLayer build a new one.
    menuLayer_ = {};
}

bool MainScene::isUseUICamera() const {
    return FunctionDesc::isOpen("hero_image") && LocalDataManager::getInstance()->isHeroUse3d() && useUICamera_;
}

// Scene modes

void MainScene::switchToCityMode() { doSwitchToMode(kCityMode, {}); }

// x and y are the place on the map and z is the server. A position of zeros stands for the
// player's own city.
void MainScene::switchToWorldMode(Vec3 position) { doSwitchToMode(kWorldMapMode, position); }

void MainScene::switchToKingdomMapMode() { doSwitchToMode(kKingdomMapMode, {}); }

void MainScene::switchToServerMapMode() { doSwitchToMode(kServerMapMode, {}); }

void MainScene::switchToNextMode() {
    // The world leads to the city, and every other mode, the kingdom and server maps included,
    // leads to the world.
    if (sceneMode_ == kWorldMapMode) {
        switchToCityMode();
    } else {
        switchToWorldMode({});
    }
}

void MainScene::endSwitch() {
    // Reports the mode the scene is in now, which need not be the one requested. The notification
    // for the mode goes out before the general one.
    const ModeEnd& end = kModeEnds[sceneMode_];
    logClickEvent(end.event);
    notify(end.notification);
    notify(note::kUiMainSceneSwitchEndEvent);
}

void MainScene::doSwitchToMode(SceneMode mode, Vec3 position) {
    // With screens open, the request is spent on closing them and the mode stays. Asking for the
    // world from the city with a screen open closes the screen, announces the end for the city and
    // leaves the player there; a second request then switches.
    if (hasUILayers()) {
        closeUILayers();
        if (menuBottomLayer_) menuBottomLayer_->switchSceneMode(sceneMode_);
        endSwitch();
        return;
    }
    if (mode == sceneMode_) {
        endSwitch();
        return;
    }
    // Without the player's city there is nothing to switch between; the scene stays in its mode.
    const auto village = GameUser::getInstance()->getVillage();
    if (!village) return;
    const SceneMode previous = sceneMode_;
    // Set before the layers are changed, because showMenuLayer and endSwitch read it. The old mode
    // is kept for the steps that depend on where the player came from.
    sceneMode_ = mode;

    if (previous == kWorldMapMode) {
        showWorldMapAllMenu();
        WorldController::getInstance()->hideWindows();
        logClickEvent("goto_world");
    }
    auto* world = WorldDataManager::getInstance();
    switch (mode) {
        case kCityMode:
            createVillageLayer();
            world->clearPmmqMarchQueues();
            // Only the way into the city tears the world map down. For the kingdom and server maps
            // it is just hidden, and getMap finds it again on the way back.
            if (worldMapLayer_) leaveWorldMap();
            break;
        case kWorldMapMode:
            if (SceneWorldMap* map = getWorldMapLayer()) {
                // For example, {120, 340, 5} leads to 120, 340 on server 5, and {0, 0, 0} to the
                // village's own coordinates on the user's world server. {0, 0, 5} is not the own
                // city, because one value differs from zero.
                const bool ownCity = position.x == 0 && position.y == 0 && position.z == 0;
                const int32_t serverId = GameUser::getInstance()->getWorldServerId();
                const Vec3 target = ownCity ? Vec3(static_cast<float>(village->getX()),
                                                   static_cast<float>(village->getY()), static_cast<float>(serverId))
                                            : position;
                world->currentMapServerId = ownCity ? serverId : static_cast<int32_t>(position.z);
                // leaveWorldMap clears the world's data on the way into the city, so coming from
                // there it is asked for again. From the other maps the data was not reset.
                if (previous == kCityMode) WorldManager::getInstance()->doGetMapData(target);
                map->goTo(target, false, false);
                purgeUnusedTextures();
            }
            break;
        case kKingdomMapMode:
            if (SceneKingdomMap* map = getKingdomMapLayer()) {
                map->updateKingdomMap();
                world->clearPmmqMarchQueues();
            }
            break;
        case kServerMapMode:
            if (SceneServerMap* map = getServerMapLayer()) {
                map->updateServerMap();
                world->clearPmmqMarchQueues();
            }
            break;
    }
    showMenuLayer();
    // Both menus are told the mode after showMenuLayer, which may just have made a new main menu.
    if (menuLayer_) menuLayer_->switchSceneMode(sceneMode_);
    if (menuBottomLayer_) menuBottomLayer_->switchSceneMode(sceneMode_);
    endSwitch();
}

void MainScene::leaveWorldMap() {
    // Expects a world map, which the caller has tested for. Both layers leave the touch chain
    // while their nodes still exist, since removal from the parent may destroy them.
    removeTouchChainNode(worldMapLayer_.node);
    if (worldWindowLayer_) removeTouchChainNode(worldWindowLayer_.node);
    WorldDataManager::getInstance()->resetAllData();
    worldMapLayer_.node->removeFromParent(true);
    if (worldWindowLayer_) worldWindowLayer_.node->removeFromParent(true);
    worldMapLayer_ = {};
    worldWindowLayer_ = {};
    // Purged last: textures count as unused only once the removed nodes have let go of them.
    purgeUnusedTextures();
}
