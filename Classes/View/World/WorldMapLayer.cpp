/*
 * Builds the world map once its sprite sheets are loaded, then hands camera moves, taps and guide
 * queries to the background and window layers. Loader callbacks count the sheets: the last map
 * page creates the background, and once the data sheet is there too, the map is shown and a move
 * asked for earlier is replayed. A tap goes to the windows first, then resolves to a march or a
 * tile, and a tile tap leaves as a notification. Tile windows are filled by two notification
 * handlers that share the flag of one outstanding detail request. The per-frame update runs the
 * idle timer, which touches and map activity restart.
 */
#include "Classes/View/World/WorldMapLayer.h"
#include "Classes/View/Toolkit/ListLayers.h"

#include <fmt/format.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/SpendingNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Classes/View/World/WorldMapSupport.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Widget.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Nothing reads this value. Its initialiser is there to run the factory call during static
// initialisation, which ties SceneWorldMap to this class.
[[maybe_unused]] const bool kWorldMapRegistered = SceneLayerFactory<SceneWorldMap>::use<WorldMapLayer>();

// Marks "no tile waiting" in pendingGoToTile. hasPendingGoTo compares x alone, so a real tile must
// never carry FLT_MAX there.
constexpr Vec3 kNoGoTo{FLT_MAX, FLT_MAX, FLT_MAX};
constexpr char kDataAtlas[] = "plist/world-data-0";
constexpr char kDataAtlasTexture[] = "plist/world-data-0.pvr.ccz";
constexpr char kDataAtlasFrames[] = "plist/world-data-0.plist";
constexpr int32_t kIdleGuideType = 1;
constexpr int32_t kKingdomCityType = 11;
constexpr int32_t kWonderType = 15;

// Gives the path without an extension, as addFrames expects: page 0 becomes "plist/world-0", from
// which addFrames makes "plist/world-0.plist" and "plist/world-0.pvr.ccz".
std::string mapAtlas(int32_t page) { return fmt::format("plist/world-{}", page); }

void addFrames(const std::string& atlas) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        files->fullPathForFilename(fmt::format("{}.plist", atlas)),
        files->fullPathForFilename(fmt::format("{}.pvr.ccz", atlas)));
}

/// The armatures that walk, fight and burn on the map, with their pictures. The sheet of the tiles' contents holds the
/// same pictures: the map draws every figure from there, so that the figures of all kinds share one texture and join
/// one draw wherever they overlap one another or the cities.
struct SharedFigure {
    const char* armature;
    // A figure with one picture leaves the second entry null, since aggregate initialisation
    // zeroes what is not listed; shareFigureFrames skips it.
    std::array<const char*, 2> pictures;
};
constexpr SharedFigure kSharedFigures[] = {
    {"march_army", {"march_army_front", "march_army_back"}},
    {"march_scout", {"march_scout_front", "march_scout_back"}},
    {"march_cart", {"march_cart_front", "march_cart_back"}},
    {"march_hero", {"march_hero_front", "march_hero_back"}},
    {"attack_move_monster_1", {"march_beast_front", "march_beast_back"}},
    {"battle_army", {"battle_army"}},
    {"battle_scout", {"battle_scout"}},
    {"battle_cart", {"battle_cart"}},
    {"battle_hero", {"battle_hero"}},
    {"attack_build", {"attack_build_clash"}},
    {"attack_build_monster_1", {"attack_build_beast"}},
    {"world_flag_map", {"world_flag_cloth"}},
    {"world_fire_ani_1", {"world_fire_flame"}},
    {"world_smoke_ani_1", {"world_smoke_puff"}},
    {"world_attack_ani_1", {"world_attack_spark"}},
    {"fireworks_event_1", {"fireworks_burst"}},
};

/// An armature's own sheet names a picture "armature/picture"; the frame of that name, once set here, stays the one
/// that its figures take, whether that sheet is loaded before or after.
void shareFigureFrames() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The frames are looked up in the cache by their plain names, so the data sheet must have been
    // added first; loadingDataResourceFinished keeps that order.
    for (const SharedFigure& figure : kSharedFigures) {
        for (const char* picture : figure.pictures) {
            if (!picture) continue;
            engine::SpriteFrame* frame = cache->getSpriteFrameByName(fmt::format("{}.png", picture));
            // The same frame gets a second name: "march_army_front.png" is also entered as
            // "march_army/march_army_front". A picture that the cache does not know is passed
            // over.
            if (frame) cache->addSpriteFrame(frame, fmt::format("{}/{}", figure.armature, picture));
        }
    }
}

bool worldMapHasTileKeys(const ValueMap& params) {
    return params.contains("x") && params.contains("y") && params.contains("server_id");
}

// A tile travels as a Vec3 whose z is the server id, not a height. The components are floats,
// which hold whole numbers exactly up to 16,777,216.
Vec3 tileOf(const ValueMap& params) {
    return Vec3(try_get_int_value(params, "x"), try_get_int_value(params, "y"), try_get_int_value(params, "server_id"));
}

// Gives null both when no window layer is set and when the one set is of another class, so callers
// test the result before use.
WorldWindowLayer* windowsOf(SceneWorldWindows* windows) { return dynamic_cast<WorldWindowLayer*>(windows); }

bool touchIsOn(engine::Node* node, const engine::Touch* touch) {
    return node && node->isVisible() && ui_get_rect(node).contains(node->convertTouchToNodeSpaceAR(touch));
}

/// The reach of a figure whose armature is still on its way.
constexpr engine::Size kFigureReach{60, 60};

/// A march's figure is hit within half the size of its armature round the place where it stands.
bool touchIsOnFigure(ArmatureWidget* figure, const engine::Touch* touch) {
    if (!figure || !figure->isVisible() || !figure->getParent()) return false;
    engine::Armature* armature = figure->getArmature();
    // The product is the full size, halved below. With no armature yet and a figure scale of 1,
    // the 60 by 60 reach accepts a touch up to 30 units from the figure's position on either axis,
    // edges included; at scale 0.5 it accepts 15.
    const engine::Size size =
        (armature ? armature->getContentSize() * armature->getScale() : kFigureReach) * figure->getScale();
    // Touch and figure are compared in the parent's space, because getPosition is relative to the
    // parent. That is why a figure without a parent is turned down above.
    const Vec2 point = figure->getParent()->convertToNodeSpace(touch->getLocation()) - figure->getPosition();
    return std::abs(point.x) <= size.width / 2 && std::abs(point.y) <= size.height / 2;
}

/// The window of a drawn march: the player's own by its queue, another's by its global id.
void openMarchOf(WorldMapAnimationLayer& marches, WorldWindowLayer& windows, const engine::Node* node) {
    if (node->getTag() == kMapAnimationSelf && windows.showMarchWindow(static_cast<int32_t>(node->getDataIndex()))) {
        return;
    }
    // Also reached by the player's own march when its queue index opened no window. The node's
    // name is preferred as the id, then the id of the march found for the node, and an empty
    // string is passed if neither exists.
    const auto march = marches.getMarchQueue(node);
    windows.showMarchWindow(!node->getName().empty() ? node->getName() : march ? march->getGlobalId() : "");
}

/// A tap on a march's head avatar or figure opens the march's window; a beast walking beside it does not.
bool showTappedMarch(WorldMapBackgroundLayer& background, WorldWindowLayer& windows, const engine::Touch* touch) {
    WorldMapAnimationLayer* marches = background.getAnimationLayer();
    if (!marches) return false;
    // Avatars are tested before figures, so where the two overlap the avatar's march opens. Within
    // each collection the first hit in iteration order wins.
    for (const auto& [key, widget] : marches->getHeadAvatarWidgets()) {
        if (!touchIsOn(widget, touch)) continue;
        openMarchOf(*marches, windows, widget);
        return true;
    }
    for (const auto& [key, figure] : marches->getFigures()) {
        if (figure->getDataId().starts_with("beast_") || !touchIsOnFigure(figure, touch)) continue;
        openMarchOf(*marches, windows, figure);
        return true;
    }
    return false;
}

}  // namespace

WorldMapLayer::WorldMapLayer() : pendingGoToTile(kNoGoTo) {}

bool WorldMapLayer::init() {
    if (!Layer::init()) return false;
    // The size has to be set before initResource, because the background created in
    // loadingMapResourceFinished copies it.
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    observe(this, note::kUiWorldShowTileWindow, &WorldMapLayer::onShowTileWindow);
    observe(this, note::kUiIdleGuideUserTouchEvent, &WorldMapLayer::onIdleGuideUserTouchEvent);
    observe(this, note::kWorldMapOneTileData, &WorldMapLayer::onShowClickedTileWindow);
    initResource();
    if (NewTutorialLayer::isNewIdleGuide()) {
        // The wait grows with the stronghold's level: were k8 30 and k9 5, level 4 would give 30 +
        // 5 * 4 = 50 seconds. Without the row, idleGuideSeconds keeps the value it had.
        if (const auto row = ConfigManager::getInstance()->getDataConfig("max_num_2")) {
            idleGuideSeconds = static_cast<int32_t>(
                row->getValue("k8") + row->getValue("k9") * BuildingController::getInstance()->getStrongholdLevel());
        }
        lastTouchTime = client_timestamp();
    } else {
        // Zero switches the idle guide off, as updateIdleGuide returns early for any wait that is
        // not positive.
        idleGuideSeconds = 0;
    }
    // Seeds the steps that isInGuide recognises. getUIButton adds further ones while the tutorial
    // runs.
    for (const auto& [id, step] : NewTutorialConfig::getNewTutorialConfigs()) {
        if (step && step->isWorldLimit()) guideStepIds_.push_back(step->getId());
    }
    scheduleUpdate();
    return true;
}

// Sprite sheets

void WorldMapLayer::initResource() {
    // The map draws every sheet in the frame after the last arrives: each goes to the card on the loader's thread,
    // rather than all of them in that frame.
    constexpr auto kUpload = AsyncImageLoader::OnceRead::Upload;
    // The callbacks capture a bare pointer to this layer, so none may run after the layer is
    // destroyed. The loaders are held in imageLoaders.
    imageLoaders.push_back(std::make_shared<AsyncImageLoader>(
        kDataAtlasTexture, kDataAtlasFrames, [this](engine::Texture*) { loadingDataResourceFinished(); }, kUpload));
    for (int32_t page = 0; page < kMapAtlases; ++page) {
        imageLoaders.push_back(std::make_shared<AsyncImageLoader>(
            string_printf("plist/world-%d.pvr.ccz", page), string_printf("plist/world-%d.plist", page),
            [this](engine::Texture*) { loadingMapResourceFinished(); }, kUpload));
    }
}

// Frames first, then their shared names, then the readiness check: shareFigureFrames finds nothing
// before addFrames has run, and the map must not be shown before both are done.
void WorldMapLayer::loadingDataResourceFinished() {
    ++dataAtlasCount;
    addFrames(kDataAtlas);
    shareFigureFrames();
    afterResourceInited();
}

void WorldMapLayer::loadingMapResourceFinished() {
    ++mapAtlasCount;
    // All pages report to one counter, in whatever order they arrive. Only the last one goes on to
    // register the frames of every page and create the background.
    if (mapAtlasCount < kMapAtlases) return;
    for (int32_t page = 0; page < kMapAtlases; ++page) addFrames(mapAtlas(page));
    if (!backgroundLayer) {
        backgroundLayer = WorldMapBackgroundLayer::create();
        if (VERIFY(backgroundLayer)) {
            backgroundLayer->setAnchorPoint({0, 0});
            backgroundLayer->setPosition(0, 0);
            backgroundLayer->setContentSize(getContentSize());
            game::ui::hangInChain(this, backgroundLayer, 1);
        }
    }
    afterResourceInited();
}

bool WorldMapLayer::hasPendingGoTo() const { return pendingGoToTile.x != FLT_MAX; }

void WorldMapLayer::afterResourceInited() {
    // Both kinds of callback end here, and whichever comes last gets through. If the data sheet
    // arrives first, its call stops at the page count and the last map page's call shows the map;
    // in the other order the data sheet's call does.
    if (mapAtlasCount < kMapAtlases || dataAtlasCount < 1 || !backgroundLayer) return;
    backgroundLayer->showMapAreas(true);
    backgroundLayer->showMapDatas();
    backgroundLayer->showMapAnimations();
    if (hasPendingGoTo()) {
        // Copied before the reset, which would otherwise overwrite the target. The two bool
        // arguments pick the overload with requestNow, so a duration or requestNow given while
        // waiting is not kept, only the tile.
        const Vec3 tile = pendingGoToTile;
        pendingGoToTile = kNoGoTo;
        goTo(tile, false, false);
    } else if (pendingMoveFrom != Vec3() && pendingMoveTo != Vec3()) {
        const Vec3 from = pendingMoveFrom;
        const Vec3 to = pendingMoveTo;
        pendingMoveFrom = pendingMoveTo = Vec3();
        showMoveCity(from, to);
    }
}

// Moves

void WorldMapLayer::goTo(Vec3 tile, bool requestNow, bool /*select*/) {
    // Requests wait only until the background exists, which can be before the data sheet is in. A
    // later request replaces an earlier one, since there is a single slot shared with the overload
    // that takes a duration.
    if (!backgroundLayer) {
        pendingGoToTile = tile;
        return;
    }
    backgroundLayer->goTo(tile, requestNow);
}

void WorldMapLayer::goTo(Vec3 tile, float duration, bool pendingRefresh) {
    if (!backgroundLayer) {
        pendingGoToTile = tile;
        return;
    }
    backgroundLayer->goTo(tile, duration, 1.0f, pendingRefresh);
}

// Unlike goTo, a call made before the background exists is dropped and not replayed. The same
// holds for the screen modes and the two flag setters below.
void WorldMapLayer::goToHome(bool requestNow) {
    if (backgroundLayer) backgroundLayer->goToHome(requestNow);
}

void WorldMapLayer::showMoveCity(Vec3 from, Vec3 to) {
    if (!backgroundLayer) {
        pendingMoveFrom = from;
        pendingMoveTo = to;
        return;
    }
    backgroundLayer->showMoveCity(from, to);
}

void WorldMapLayer::showAllScreen() {
    if (backgroundLayer) backgroundLayer->showAllScreen();
}

void WorldMapLayer::showNormalScreen() {
    if (backgroundLayer) backgroundLayer->showNormalScreen();
}

bool WorldMapLayer::isHomeShowing() { return backgroundLayer && backgroundLayer->isHomeShowing(); }

// Before the background exists this returns a default Vec3, so the result alone does not tell a
// caller whether the map is ready.
Vec3 WorldMapLayer::getScreenCenterCoordinate() {
    return backgroundLayer ? backgroundLayer->getScreenCenterCoordinate() : Vec3();
}

Vec2 WorldMapLayer::getScreenCenterPos() { return backgroundLayer ? backgroundLayer->getScreenCenterPos() : Vec2(); }

void WorldMapLayer::setBGMoveFalg(bool canMove) {
    if (backgroundLayer) backgroundLayer->setBGMoveFalg(canMove);
}

void WorldMapLayer::setWndFalg(bool flag) {
    if (backgroundLayer) backgroundLayer->setWndFalg(flag);
}

MainScene* WorldMapLayer::getMainScene() {
    VERIFY(getParent());
    return dynamic_cast<MainScene*>(getParent());
}

// Taps

bool WorldMapLayer::onClick(engine::Touch* touch) {
    WorldWindowLayer* windows = windowsOf(windowLayer);
    if (!windows) return false;
    if (windows->onClick(touch)) return true;
    // While the map is being dragged or zoomed, a touch picks no tile. The windows were asked
    // before this, so they still react.
    if (!backgroundLayer || backgroundLayer->isMoving() || backgroundLayer->isScaling()) return false;
    engine::PanZoomView* view = backgroundLayer->getScrollView();
    const Vec2 point = view->convertTouchToNodeSpaceAR(touch);
    Vec3 tile = MapViewArea::getValidTile(backgroundLayer->getRealPos(point));
    // A monster is drawn over the tiles' pictures: its figure takes the tap wherever it reaches.
    const WorldMapDataAreaLayer* contents = backgroundLayer->getDataAreaLayer();
    if (const std::optional<Vec3> monster = contents ? contents->getMonsterTileAt(touch) : std::nullopt) {
        // The monster's tile replaces the one under the finger, and the subsidiary lookup below is
        // then skipped.
        tile = *monster;
    } else if (const std::shared_ptr<TileData> data = WorldDataManager::getInstance()->getTileData(tile);
               data && data->isSubsidiary()) {
        // A subsidiary tile stands for its parent: if (101, 51) belongs to a parent at (100, 50),
        // the tap reports (100, 50). The server in z stays as it was, and if no parent is found
        // the tapped tile is kept.
        if (const auto parent = WorldDataManager::getInstance()->getParentTileData(data->getUpdateUid())) {
            tile.x = static_cast<float>(parent->getX());
            tile.y = static_cast<float>(parent->getY());
        }
    }
    // Floor rather than a bare cast, which rounds toward zero: 57.9 gives 57 either way, but -0.4
    // must become -1 and not pass for tile 0.
    const int32_t x = static_cast<int32_t>(std::floor(tile.x));
    const int32_t y = static_cast<int32_t>(std::floor(tile.y));
    const int32_t server = static_cast<int32_t>(std::floor(tile.z));
    // Checked before the marches, so a march drawn over an invalid tile cannot be opened. The tap
    // counts as handled, with no sound and no notification.
    if (!WorldCrossServerController::getInstance()->isTileValid(Vec3(x, y, server))) return true;
    if (showTappedMarch(*backgroundLayer, *windows, touch)) return true;
    AudioController::getInstance()->triggerClientAudioEffect(kClickSound);
    notify(note::kUiWorldTileClicked, {{"x", x}, {"y", y}, {"server_id", server}});
    return isInGuide();
}

void WorldMapLayer::onShowTileWindow(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!worldMapHasTileKeys(params)) return;
    const Vec3 tile = tileOf(params);
    // The server id comes from the payload, so a tile on a server without a configuration opens no
    // window.
    if (!BattleServerConfig::getBattleServerConfig(static_cast<int32_t>(tile.z))) return;
    const std::shared_ptr<TileData> data = WorldDataManager::getInstance()->getTileData(tile);
    const int32_t type = data ? static_cast<int32_t>(data->getType()) : 0;
    // Details are asked for once per tile and for one tile at a time. While a request is
    // outstanding, tapping another tile still opens its window below, but with the data already
    // held and no request of its own.
    if (data && !data->isMonster() && type != kKingdomCityType && type != kWonderType && !data->isNewLordQuestType() &&
        !data->getIsFirstRequest() && !isTileDetailRequested()) {
        tileDetailRequested = true;
        tileDetailRequestedAt = client_timestamp();
        WorldManager::getInstance()->doGetMapTileData(static_cast<int32_t>(tile.x), static_cast<int32_t>(tile.y),
                                                      static_cast<int32_t>(tile.z));
    }
    // The window opens at once, without waiting for the details. onShowClickedTileWindow calls
    // initWindow again when they are announced.
    if (WorldWindowLayer* windows = windowsOf(windowLayer)) windows->initWindow(data, tile);
}

bool WorldMapLayer::isTileDetailRequested() const {
    // An answer that never comes, as after a lost connection, must not keep every later tile from its details.
    return tileDetailRequested && client_timestamp() - tileDetailRequestedAt < requests::kLongestWaitMs;
}

void WorldMapLayer::onShowClickedTileWindow(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const Vec3 tile = tileOf(params);
    const std::shared_ptr<TileData> data = WorldDataManager::getInstance()->getTileData(tile);
    // Cleared even when the tile has no data, so that the next tile may send its request.
    tileDetailRequested = false;
    // Despite the name, 1 marks a tile whose details have been announced: onShowTileWindow sends
    // no request for a tile with this set.
    if (data) data->setIsFirstRequest(1);
    if (WorldWindowLayer* windows = windowsOf(windowLayer)) windows->initWindow(data, tile);
}

// Showing

void WorldMapLayer::onShow() {
    TouchChainMiddleLayer::onShow();
    if (backgroundLayer) {
        backgroundLayer->setVisible(true);
        // Movement is switched on again at every show, so a setBGMoveFalg(false) from before does
        // not last.
        backgroundLayer->setBGMoveFalg(true);
    }
    // windowLayer is held as a SceneWorldWindows pointer, so setVisible is reached by a cast to
    // Node, which gives null if nothing is set.
    if (auto* windows = dynamic_cast<engine::Node*>(windowLayer)) windows->setVisible(true);
}

void WorldMapLayer::onHide() {
    TouchChainMiddleLayer::onHide();
    if (backgroundLayer) backgroundLayer->setVisible(false);
    if (auto* windows = dynamic_cast<engine::Node*>(windowLayer)) windows->setVisible(false);
    if (WorldWindowLayer* windows = windowsOf(windowLayer)) windows->hideAllWindows();
}

// The idle guide

void WorldMapLayer::update(float) { updateIdleGuide(); }

void WorldMapLayer::updateIdleGuide() {
    MainScene* scene = dynamic_cast<MainScene*>(getParent());
    if (!FunctionDesc::isOpen("idle_guide") || idleGuideSeconds <= 0 || !scene) return;
    const int64_t now = client_timestamp();
    // Each frame spent in any of these states restarts the count, so the idle time runs from the
    // moment the last of them ends, not from the last touch.
    if (NewTutorialConfig::isInNewUserTutorial() || isMoving() || isScaling() || !isVisible() || scene->hasUILayers()) {
        lastTouchTime = now;
    } else if (now - lastTouchTime > static_cast<int64_t>(idleGuideSeconds) * 1000) {
        // Restarting here makes the notification come once per full wait; otherwise it would be
        // sent again on every following frame.
        lastTouchTime = now;
        notify(note::kUiIdleGuideIdle, {{"type", kIdleGuideType}});
    }
}

void WorldMapLayer::onIdleGuideUserTouchEvent(engine::Payload payload) {
    MainScene* scene = dynamic_cast<MainScene*>(getParent());
    // The touch counts only if both the event and the scene are in world map mode, so touches made
    // elsewhere do not postpone the guide.
    if (try_get_int_value(paramsOf(payload), "mode") == MainScene::kWorldMapMode && scene &&
        scene->getSceneMode() == MainScene::kWorldMapMode) {
        lastTouchTime = client_timestamp();
    }
}

// The tutorial

bool WorldMapLayer::isInGuide() {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    return step && std::ranges::find(guideStepIds_, step->getId()) != guideStepIds_.end();
}

// Narrower than isInGuide: true only for the step that last obtained a button through getUIButton,
// not for the steps gathered in init.
bool WorldMapLayer::isGuide() {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    return step && step->getId() == guideButtonStepId;
}

engine::Widget* WorldMapLayer::getUIButton(int32_t tag) {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !backgroundLayer) return nullptr;
    engine::Widget* button = backgroundLayer->getUIButton(tag);
    if (!button) return nullptr;
    // Looking up a button has a lasting effect: from here on isInGuide and isGuide answer true for
    // this step. It is recorded only once a button was found, and a repeated id does not change
    // the result of the search in isInGuide.
    guideStepIds_.push_back(step->getId());
    guideButtonStepId = step->getId();
    return button;
}

// The touch itself is ignored; the answer depends only on whether the current step is a monster
// guide step.
bool WorldMapLayer::onGuideClick(engine::Touch*) { return world_map::isMonsterGuideStep(); }
