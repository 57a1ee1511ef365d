/*
 * Runs the world map's view: a backdrop fixed to the screen and, over it, a scroll view whose
 * container holds the terrain, animation and data layers. init builds the view and sets ready; the
 * three layers are made later, by the first pass that calls initMapAreas. Moves just shift the
 * scroll view, and the passes then read the tile at its centre and tell the layers what to show.
 * update spreads that work over frames, ending a frame's chain at the first step that reports work
 * done. Notifications about marches, city moves and buildings lead to the same moves or to a tile
 * request.
 */
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/World/Background/WorldMapCarmackLayer.h"
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"
#include "Classes/View/World/MapScrollView.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Classes/View/World/WorldMapSupport.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/Transform.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"

using engine::Vec2;
using engine::Vec3;

namespace {

/// The width of the screen for which the map's scales are made.
constexpr double kWorldMapBackgroundDesignWidth = 768;
constexpr double kLeastScale = 0.7;
constexpr double kGreatestScale = 1.5;
// The wrap must be even, since update picks its order by odd and even ticks: 9999, 10000, 1, 2
// still alternate.
constexpr int32_t kTickWrap = 10000;
constexpr int32_t kStrongholdItemId = BuildingType::kHeadquarters;
/// Degrees and seconds of one turn of the loading spinner.
constexpr float kSpinnerStep = 18;
constexpr float kSpinnerSeconds = 0.05f;

MainScene* theMainScene() { return UIManager::findMainScene(); }

// Null when there is no main scene or its menu is of another type, so callers test the result.
NewMenuLayer* theMenuLayer() {
    MainScene* scene = theMainScene();
    return scene ? dynamic_cast<NewMenuLayer*>(scene->getMenuLayer()) : nullptr;
}

bool sameTile(Vec3 a, Vec3 b) {
    return std::floor(a.x) == std::floor(b.x) && std::floor(a.y) == std::floor(b.y) &&
           std::floor(a.z) == std::floor(b.z);
}

}  // namespace

WorldMapBackgroundLayer::WorldMapBackgroundLayer() = default;

bool WorldMapBackgroundLayer::init() {
    if (!Layer::init()) return false;
    observe(this, note::kUiMarchOk, &WorldMapBackgroundLayer::onMarchStarted);
    observe(this, note::kWorldMoveCityOk, &WorldMapBackgroundLayer::onMoveCityUpdated);
    observe(this, note::kBuildingUpdated, &WorldMapBackgroundLayer::onStrongholdUpdated);
    observe(this, note::kUiMainSceneSwitchEndEvent, &WorldMapBackgroundLayer::onMainSceneModeSwitched);
    setTouchChainEnabled(true);
    setRemoveableOnHide(false);

    mapSize = engine::Size(cellSize.width * mapSizeInCells.width, cellSize.height * mapSizeInCells.height);
    // This runs before the scroll view is made because createScrollView takes the view's height
    // from the borders set here.
    showNormalScreen();
    const double ratio = viewWidth / kWorldMapBackgroundDesignWidth;
    // The zoom limits grow with the screen's width: at 1536 points the ratio is 2, which allows
    // scales from 1.4 to 3.0.
    minScale = static_cast<float>(ratio * kLeastScale);
    maxScale = static_cast<float>(ratio * kGreatestScale);

    backdrop = WorldMapBackdropSprite::create();
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 0);
    addChild(backdrop);
    ImageDownloaderNode::downloadImage(backdrop, "map_bg_1", "map_bg_1");
    const engine::Size backdropSize = backdrop->getContentSize();
    // A picture that has no size yet would mean a division by zero, so the backdrop then keeps its
    // scale. Otherwise width and height are stretched separately to fill the view, whatever the
    // picture's proportions.
    if (backdropSize.width > 0 && backdropSize.height > 0) {
        backdrop->setScale(viewWidth / backdropSize.width, viewHeight / backdropSize.height);
    }

    initZoomScrollLayer();
    scrollView->setZoomScale(minScale);
    scrollView->setDelegate(this);
    scrollView->setScaleOffsets(0.1f, 0.15f);
    // Dragging starts switched off; update turns it on once the guide and the open windows allow
    // it.
    scrollView->setTouchEnabled(false);
    scrollView->setContentSize(mapSize);

    // A sprite without a picture, used as the common parent of the map's content. It has the map's
    // size and origin, so its children are placed in map points and scroll and zoom together.
    batchNodeContainer = engine::Sprite::create();
    batchNodeContainer->setContentSize(mapSize);
    batchNodeContainer->setAnchorPoint({0, 0});
    batchNodeContainer->setPosition(0, 0);
    batchNodeContainer->setLocalZOrder(kContainerZ);
    scrollView->addChild(batchNodeContainer);

    Vec3 city;
    // The move needs the scroll view's scale and content size, so it comes after them. Without a
    // city the view stays where it is.
    if (world_map::playerCity(city)) centerMoveToTile(city, 0);
    scheduleUpdate();
    // Set last: the passes and initMapAreas do nothing until the view and its container exist.
    ready = true;
    return true;
}

// Drawing

namespace {

/// The points of the backdrop that it still draws inside the covered view: the view's clip lies on whole pixels.
constexpr float kCoveredMargin = 2;

/// Whether the rectangles together cover the whole area: each cell between their edges lies in one of them.
bool coverWhole(const std::vector<engine::Rect>& rects, const engine::Rect& area) {
    // The area's own edges come first, and just those rectangle edges that lie strictly inside are
    // added, so no cell reaches outside the area.
    std::vector<float> xs{area.minX(), area.maxX()}, ys{area.minY(), area.maxY()};
    for (const engine::Rect& rect : rects) {
        for (const float x : {rect.minX(), rect.maxX()})
            if (x > area.minX() && x < area.maxX()) xs.push_back(x);
        for (const float y : {rect.minY(), rect.maxY()})
            if (y > area.minY() && y < area.maxY()) ys.push_back(y);
    }
    std::ranges::sort(xs);
    std::ranges::sort(ys);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // No rectangle's edge runs through the inside of a cell, so its middle speaks for all
            // of it. For an area from 0 to 100 and rectangles 0 to 60 and 50 to 100, the cuts are
            // 0, 50, 60 and 100, and the middles tested are 25, 55 and 80.
            const engine::Vec2 middle((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
            if (!std::ranges::any_of(rects, [&](const engine::Rect& rect) { return rect.contains(middle); }))
                return false;
        }
    }
    return true;
}

/// The box that a sprite paints every point of, in the world: an opaque picture, whole and upright, drawn as it is.
std::optional<engine::Rect> opaqueBox(const engine::Sprite& sprite, const engine::Node& root) {
    // One hidden ancestor hides the sprite too, so the walk goes up the parents and stops short of
    // the root, which is not tested.
    for (const engine::Node* node = &sprite; node && node != &root; node = node->getParent())
        if (!node->isVisible()) return std::nullopt;
    const engine::Texture* texture = sprite.getTexture();
    if (!texture || !texture->isOpaque() || !sprite.getSpriteFrame() || sprite.getProgramState() ||
        sprite.getBlendMode() != engine::BlendMode::Normal || sprite.getDisplayedOpacity() != 255 ||
        sprite.getSpriteFrame()->getVisibleShare() != engine::Rect(0, 0, 1, 1)) {
        return std::nullopt;
    }
    const engine::Transform toWorld = sprite.getNodeToWorldTransform();
    // The upright box around a turned or skewed sprite is larger than the sprite and would claim
    // corners it does not paint.
    if (toWorld.xy != 0 || toWorld.yx != 0) return std::nullopt;
    return toWorld.apply(engine::Rect({}, sprite.getContentSize()));
}

}  // namespace

// Works out which part of the backdrop the terrain hides, or nothing when that cannot be shown for
// sure. View, backdrop and terrain sprites are compared in world coordinates, and the result is
// turned back into the backdrop's own points. One gap in the terrain gives up the whole band; it
// is not narrowed.
std::optional<WorldMapBackdropSprite::Band> WorldMapBackgroundLayer::coveredBackdropBand() const {
    if (!backdrop || !scrollView || !carmackLayer || !backdrop->isVisible()) return std::nullopt;
    const engine::Rect view = scrollView->getViewRect();
    const engine::Transform backdropToWorld = backdrop->getNodeToWorldTransform();
    if (backdropToWorld.xy != 0 || backdropToWorld.yx != 0) return std::nullopt;
    // The band runs across the backdrop, so the view must be as wide.
    const engine::Rect whole = backdropToWorld.apply(engine::Rect({}, backdrop->getContentSize()));
    // The height must exceed both margins together, 4 points, or the band would be empty or upside
    // down once they are taken off.
    if (view.minX() > whole.minX() || view.maxX() < whole.maxX() || view.size.height <= 2 * kCoveredMargin)
        return std::nullopt;
    std::vector<engine::Rect> boxes;
    for (const auto& [id, sprite] : carmackLayer->getBackgroundSprites()) {
        if (const std::optional<engine::Rect> box = sprite ? opaqueBox(*sprite, *this) : std::nullopt)
            boxes.push_back(*box);
    }
    if (boxes.empty() || !coverWhole(boxes, view)) return std::nullopt;
    const engine::Transform toBackdrop = backdropToWorld.inverse();
    // For a view from 100 to 900 the margins leave 102 to 898; on a backdrop at the origin with
    // scale 2 that is the band from 51 to 449.
    const float low = static_cast<float>(toBackdrop.apply(engine::Vec2(view.minX(), view.minY() + kCoveredMargin)).y);
    const float high = static_cast<float>(toBackdrop.apply(engine::Vec2(view.minX(), view.maxY() - kCoveredMargin)).y);
    return WorldMapBackdropSprite::Band{std::min(low, high), std::max(low, high)};
}

void WorldMapBackgroundLayer::drawTree(engine::Renderer& renderer, const engine::Transform& transform) {
    // Scrolling, zooming and newly made terrain change what is hidden, so the band is worked out
    // again for each draw, before the tree and the backdrop in it are drawn.
    if (backdrop) backdrop->setCoveredBand(coveredBackdropBand());
    ZoomScrollLayer::drawTree(renderer, transform);
}

engine::PanZoomView* WorldMapBackgroundLayer::createScrollView() {
    MapScrollView* view = MapScrollView::create();
    // The view is as high as the screen less the two borders; showNormalScreen and showAllScreen
    // resize it later by the same rule.
    if (view) view->setViewSize({viewWidth, viewHeight - topBorder - bottomBorder});
    scrollView = view;
    return view;
}

MapScrollView* WorldMapBackgroundLayer::getMapScrollView() const { return dynamic_cast<MapScrollView*>(scrollView); }

WorldMapLayer* WorldMapBackgroundLayer::getMapLayer() const { return dynamic_cast<WorldMapLayer*>(getParent()); }

engine::Node* WorldMapBackgroundLayer::getSearchPointerFromMapDataAreaLayer() const {
    if (!dataAreaLayer) return nullptr;
    return dataAreaLayer->getSearchPointer();
}

// Nodes and content layers

engine::Node* WorldMapBackgroundLayer::initNode(engine::Node*& node, int32_t zOrder) {
    // The caller's pointer is passed by reference and filled once; later calls return the node
    // already made. The node takes the map's origin and size, so map points hold in it unchanged.
    if (node) return node;
    node = engine::Node::create();
    node->setAnchorPoint({0, 0});
    node->setPosition(0, 0);
    node->setContentSize(mapSize);
    node->setVisible(true);
    batchNodeContainer->addChild(node, zOrder);
    return node;
}

// May be called on each pass: a layer that exists is left alone, and one that could not be created
// is tried again next time. The layers are built in order, and a failure leaves the later ones for
// another call, so users test each pointer. A new layer gets its batch nodes here, before a pass
// asks it to show anything.
void WorldMapBackgroundLayer::initMapAreas() {
    if (!ready || !batchNodeContainer) return;
    if (!carmackLayer) {
        carmackLayer = WorldMapCarmackLayer::create();
        if (!carmackLayer) return;
        carmackLayer->setAnchorPoint({0, 0});
        carmackLayer->setPosition(0, 0);
        carmackLayer->setContentSize(mapSize);
        batchNodeContainer->addChild(carmackLayer, kCarmackZ);
        initBackgroundBatchNode();
        carmackLayer->setBackgroundBatchNode(backgroundNode);
        initSpriteBatchNode();
        carmackLayer->setSpriteBatchNode(terrainNode);
        initDarkSpriteBatchNode();
        carmackLayer->setDarkBatchNode(darkNode);
    }
    if (!animationLayer) {
        animationLayer = WorldMapAnimationLayer::create();
        if (!animationLayer) return;
        batchNodeContainer->addChild(animationLayer, kAnimationZ);
        initAnimationSpriteBatchNode();
        animationLayer->setSpriteBatchNode(animationSpriteNode);
        initAnimationLabelBatchNode();
        animationLayer->setLabelBatchNode(animationLabelNode);
        initFootprintBatchNode();
        animationLayer->setFootprintBatchNode(footprintNode);
        initAnimationHeadAvatarMarchBatchNode();
        animationLayer->setHeadAvatarMarchBatchNode(headAvatarMarchNode);
        animationLayer->setBackgroundLayer(this);
    }
    if (!dataAreaLayer) {
        dataAreaLayer = WorldMapDataAreaLayer::create();
        if (!dataAreaLayer) return;
        batchNodeContainer->addChild(dataAreaLayer, kDataZ);
        initDataSpriteBatchNode();
        dataAreaLayer->setDataSpriteBatchNode(dataSpriteNode);
        initDataLevelSpriteBatchNode();
        dataAreaLayer->setDataLevelSpriteBatchNode(dataLevelNode);
        initDownloadSpriteBatchNode();
        dataAreaLayer->setDownloadSpriteBatchNode(downloadSpriteNode);
        initShieldSpriteBatchNode();
        dataAreaLayer->setShieldSpriteBatchNode(shieldNode);
        initFloatIconSpriteBatchNode();
        dataAreaLayer->setHigherSpriteBatchNode(floatIconNode);
        initLabelBGBatchNode();
        dataAreaLayer->setLabelBGBatchNode(labelBackgroundNode);
        initLabelBatchNode();
        dataAreaLayer->setLabelBatchNode(labelNode);
        initMonsterBatchNode();
        dataAreaLayer->setMonsterBatchNode(monsterNode);
        initMonsterWidgetBatchNode();
        dataAreaLayer->setMonsterWidgetBatchNode(monsterWidgetNode);
        initMonsterNameLabelBatchNode();
        dataAreaLayer->setMonsterNameLabelBatchNode(monsterNameNode);
        dataAreaLayer->setBackgroundLayer(this);
        initSearchPointerBatchNode();
        dataAreaLayer->setSearchPointerBatchNode(searchPointerNode);
        initNewTypeRescueMiniBatchNode();
        dataAreaLayer->setNewTypeRescueMiniBatchNode(rescueMiniNode);
        initNewTypeRescueMiniArmatureBatchNode();
        dataAreaLayer->setNewTypeRescueMiniArmatureBatchNode(rescueMiniArmatureNode);
    }
}

// Frames

bool WorldMapBackgroundLayer::scrollViewMoving() { return scrollView && (scrollView->isMoving() || isScaling()); }

// One frame: first whether the map may be dragged, then the spinner and the coordinate line, then
// one share of the map's work. The chain of passes and tasks stops at the first that reports work,
// which keeps a frame short; cleaning up and taking the spinner away wait for a frame in which
// none did.
void WorldMapBackgroundLayer::update(float) {
    tick = tick % kTickWrap + 1;
    MainScene* scene = theMainScene();
    if (scene && scrollView) {
        bool mayDrag = bgMoveFlag && wndFlag;
        if (NewTutorialConfig::isInEnforcedTutorial()) {
            mayDrag = false;
        } else {
            // A tile window lets the map be dragged as the finger on it allows; the bookmark window holds it still.
            WorldWindowLayer* windows = WorldController::getInstance()->getWorldWindowLayer();
            if (windows && windows->hasBookmarkWindow()) {
                mayDrag = false;
            } else if (!(windows && windows->hasWindow()) && scene->isChildWindowShowing()) {
                // A child window holds the map still unless a tile window is open as well; that
                // case leaves the decision to bgMoveFlag and wndFlag.
                mayDrag = false;
            }
        }
        if (scrollView->isTouchEnabled() != mayDrag) scrollView->setTouchEnabled(mayDrag);
    }
    // The frame does not make the layers itself: the calls that do come later in this method.
    // Another caller, such as goTo with requestNow, must have run initMapAreas before the rest can
    // start.
    if (!carmackLayer) return;
    if (!dataAreaLayer || !animationLayer) return;

    // Asked again at the end, since the work in between may have emptied or filled the queues.
    const auto pending = [this] { return dataAreaLayer->hasUpdateTask() || animationLayer->hasUpdateTask(); };
    if (pending()) addRequestingSprite();
    if (scrollViewMoving()) {
        wasMoving = true;
        doShowCoordinate();
    } else {
        doHideCoordinate();
    }
    // Terrain goes first, and when it did something the other layers wait for the next frame.
    if (showMapAreas(false)) return;
    bool worked = showMapDatas();
    // Odd and even frames take turns in which of the two content layers goes first.
    if (!worked && tick % 2 == 1) {
        // Once worked is true the remaining calls are skipped, so at most one of the three does
        // work in this frame.
        worked = dataAreaLayer->updateTask();
        worked = worked || showMapAnimations();
        worked = worked || animationLayer->updateTask();
    } else if (!worked) {
        worked = showMapAnimations();
        worked = worked || animationLayer->updateTask();
        worked = worked || dataAreaLayer->updateTask();
    }
    if (worked) return;
    // wasMoving makes the clean-up run once for a move. The first idle frame at rest takes the
    // other branch and clears the flag; the idle frames after it come here and subscribe.
    if (scrollViewMoving() || !wasMoving) {
        carmackLayer->subscribeMapAreas();
    } else {
        // The move has settled and everything in view is drawn: what it left behind goes.
        wasMoving = false;
        dataAreaLayer->giveBackUnusedDrawings();
        carmackLayer->giveBackUnusedOverlays();
    }
    if (!pending()) removeRequestingSprite();
}

// Tells the terrain layer which tile is at the centre and returns whether that led to work. The
// "close_moving_request" entry selects between two ways: without it a new centre tile is passed on
// even during a move; with it the full refresh waits until the view rests. force skips the time
// limit between passes.
bool WorldMapBackgroundLayer::showMapAreas(bool force) {
    // The terrain grid is made here first: the pass below needs it.
    initMapAreas();
    if (!ready || !carmackLayer) return false;
    const int64_t now = client_timestamp();
    if (!force && now - lastShowMapAreasTime < kPassIntervalMs) return false;
    lastShowMapAreasTime = now;

    const bool closeMoving = FunctionDesc::getFunctionDesc("close_moving_request") != nullptr;
    const engine::Size view = scrollView->getViewSize();
    const Vec3 centre = getTile({view.width / 2, view.height / 2});
    const bool moving = scrollViewMoving();
    // A move started with a pending refresh has come to rest, so the refresh is made once.
    // lastCentreTile is left as it was, and a later pass still compares against the older tile.
    if (animatedMovePending && !moving) {
        animatedMovePending = false;
        return carmackLayer->screenCenterMoveTo(centre, true, false);
    }
    centreUnchanged = sameTile(centre, lastCentreTile);
    if (!closeMoving) {
        // In this mode a pass on the same tile ends here, forced or not.
        if (centreUnchanged) return false;
        lastCentreTile = centre;
    }
    if (NewMenuLayer* menu = theMenuLayer()) {
        menu->updateCoordinate(MapViewArea::getValidTile(getRealCenterPos()), isHomeShowing());
    }
    if (!closeMoving) return carmackLayer->screenCenterMoveTo(centre, force, animatedMovePending);

    if (force) return carmackLayer->screenCenterMoveTo(centre, true, false);
    if (moving) {
        // Each pass during a move arms the refresh that follows once the view rests.
        refreshAfterMoveDone = 0;
        return carmackLayer->screenCenterMoveTo(centre, false, true);
    }
    // Take a drag from tile 10 to tile 14. The moving passes leave lastCentreTile at 10; the first
    // pass at rest sees 14, records it and refreshes. The next finds the same tile and refreshes
    // once more, and if that reports work the flag becomes 1 and later passes stop below.
    if (!centreUnchanged) {
        lastCentreTile = centre;
        return carmackLayer->screenCenterMoveTo(centre, true, false);
    }
    if (refreshAfterMoveDone == 1) return false;
    const bool refreshed = carmackLayer->screenCenterMoveTo(centre, true, false);
    // A refresh that did nothing leaves the flag at 0, so the next pass tries again.
    if (refreshed) refreshAfterMoveDone = 1;
    return refreshed;
}

// The terrain pass for jumps: it ignores the time limit but restarts it, so an unforced
// showMapAreas right after it waits. Moves within the recorded centre tile do nothing.
bool WorldMapBackgroundLayer::showMapAreasFromKingDomMap() {
    if (!ready) return false;
    lastShowMapAreasTime = client_timestamp();
    const engine::Size view = scrollView->getViewSize();
    const Vec3 centre = getTile({view.width / 2, view.height / 2});
    if (sameTile(centre, lastCentreTile)) return false;
    lastCentreTile = centre;
    if (NewMenuLayer* menu = theMenuLayer()) {
        menu->updateCoordinate(MapViewArea::getValidTile(getRealCenterPos()), isHomeShowing());
    }
    initMapAreas();
    return carmackLayer && carmackLayer->screenCenterMoveTo(centre, true, false);
}

// The point of the view whose tile the data and animation layers should prepare for. At rest it is
// the middle; in a scroll it is shifted against the scroll distance, so content is made ready
// ahead. In a 600 by 800 view at scale 2, a distance of (-100, 0) turns (300, 400) into (350,
// 400).
Vec2 WorldMapBackgroundLayer::anticipatedCentre() {
    const engine::Size view = scrollView->getViewSize();
    Vec2 point(view.width / 2, view.height / 2);
    if (MapScrollView* map = getMapScrollView(); map && map->isMoving()) {
        point = point - map->getScrollDistance() / getRealScale();
    }
    return point;
}

// Unlike the other two passes this one has no time limit of its own, so update reaches the data
// layer whenever the terrain pass did nothing.
bool WorldMapBackgroundLayer::showMapDatas() {
    if (!ready || !dataAreaLayer) return false;
    return dataAreaLayer->screenCenterMoveTo(getTile(anticipatedCentre()));
}

bool WorldMapBackgroundLayer::showMapAnimations() {
    if (!ready || !scrollView || !animationLayer) return false;
    const int64_t now = client_timestamp();
    // The animations keep their own time stamp, so a terrain pass does not hold them back.
    if (now - lastShowMapAnimationsTime < kPassIntervalMs) return false;
    lastShowMapAnimationsTime = now;
    return animationLayer->screenCenterMoveTo(getTile(anticipatedCentre()));
}

// Moving the view

void WorldMapBackgroundLayer::centerMoveToTile(Vec3 tile, float duration) {
    const Vec2 view = MapViewArea::getViewPos(tile);
    if (duration > 0) {
        centerMoveToInDuration(view, duration);
        return;
    }
    // A scroll still slowing down would carry the view off the tile again.
    scrollView->unscheduleDeaccelerateScrolling();
    centerMoveTo(view, static_cast<int32_t>(tile.z), false);
}

void WorldMapBackgroundLayer::testcenterMoveToTileData(Vec3 tile, float duration, bool flag) {
    centerMoveToTile(tile, duration);
    // With a duration the view is still moving here; showMapAreas spends the flag on the first
    // pass that finds it at rest.
    animatedMovePending = flag;
}

// Jumps to a tile at once and runs the passes in the same call instead of leaving them to update.
// The move comes first, as they read the centre from the scroll view.
void WorldMapBackgroundLayer::goTo(Vec3 tile, bool requestNow) {
    const int32_t current = world_map::currentServerId();
    // The z part is the target's server id, so this is the case of leaving a battle server's map
    // for another server.
    if (world_map::isBattleServer(current) && static_cast<int32_t>(std::floor(tile.z)) != current) {
        WorldManager::getInstance()->fromBattleUI = false;
    }
    centerMoveToTile(tile, 0);
    if (requestNow) showMapAreas(true);
    showMapAreasFromKingDomMap();
    showMapAnimations();
    showMapDatas();
    doShowCoordinate();
}

void WorldMapBackgroundLayer::goTo(Vec3 tile, float duration, float scale, bool pendingRefresh) {
    changeScaleTo(scale, false);
    const Vec2 view = MapViewArea::getViewPos(tile);
    if (duration > 0) {
        centerMoveToInDurationEaseExponentialOut(view, duration);
    } else {
        scrollView->unscheduleDeaccelerateScrolling();
        centerMoveTo(view, static_cast<int32_t>(tile.z), false);
    }
    showMapAreas(false);
    showMapAnimations();
    showMapDatas();
    doShowCoordinate();
    // Set after the passes: without a duration the view already rests, and showMapAreas above
    // could have spent the flag too early.
    animatedMovePending = pendingRefresh;
}

void WorldMapBackgroundLayer::goToHome(bool requestNow) {
    Vec3 city;
    // Without a city there is nowhere to go, and the current map server must then stay unchanged.
    if (!world_map::playerCity(city)) return;
    WorldDataManager::getInstance()->currentMapServerId = world_map::playerServerId();
    goTo(city, requestNow);
}

void WorldMapBackgroundLayer::showMoveCity(Vec3, Vec3 to) {
    goTo(to, false);
    // The city's new tile is now the centre, so the menu is told that home is in view without
    // asking isHomeShowing.
    if (NewMenuLayer* menu = theMenuLayer()) menu->updateCoordinate(to, true);
}

// Screen modes

void WorldMapBackgroundLayer::shiftContentOffsetY(float upper, float lower, float otherwise) {
    // The upper flag wins over the lower one; with neither, or before the terrain layer exists,
    // the third value holds.
    float shift = otherwise;
    if (carmackLayer && carmackLayer->getUpperServerFlag()) {
        shift = upper;
    } else if (carmackLayer && carmackLayer->getLowerServerFlag()) {
        shift = lower;
    }
    scrollView->moveContentOffset({0, shift});
}

void WorldMapBackgroundLayer::showNormalScreen() {
    topBorder = kTopInset;
    bottomBorder = kBottomInset;
    requestingSpritePos = {50, 180};
    if (requestingSprite) requestingSprite->setPosition(requestingSpritePos);
    if (NewMenuLayer* menu = theMenuLayer()) menu->adjustCoordinatePositionY(kBottomInset);
    if (!scrollView) return;
    scrollView->setViewSize({viewWidth, viewHeight - topBorder - bottomBorder});
    scrollView->setAnchorPoint({0, 0});
    scrollView->setPosition(0, bottomBorder);
    // The shifts mirror those of showAllScreen, so switching there and back cancels out while the
    // server flags stay the same. With insets of, say, 100 and 80 the upper case moves by -180
    // here and 180 there, the plain case by -80 and 80.
    shiftContentOffsetY(-(kTopInset + kBottomInset), 0, -kBottomInset);
}

void WorldMapBackgroundLayer::showAllScreen() {
    topBorder = 0;
    bottomBorder = 0;
    requestingSpritePos = {50, 50};
    // A spinner already on screen moves along; one made later takes its place from
    // requestingSpritePos.
    if (requestingSprite) requestingSprite->setPosition(requestingSpritePos);
    if (NewMenuLayer* menu = theMenuLayer()) menu->adjustCoordinatePositionY(20);
    if (!scrollView) return;
    scrollView->setViewSize({viewWidth, viewHeight});
    scrollView->setPosition(0, 0);
    shiftContentOffsetY(kTopInset + kBottomInset, 0, kBottomInset);
}

// Positions

Vec3 WorldMapBackgroundLayer::getTile(Vec2 viewPoint) { return MapViewArea::getTile(getRealPos(viewPoint)); }

Vec3 WorldMapBackgroundLayer::getScreenCenterCoordinate() { return MapViewArea::getValidTile(getRealCenterPos()); }

Vec2 WorldMapBackgroundLayer::getScreenCenterPos() { return getRealCenterPos(); }

// These are tile coordinates, not map points, and they are those of the last recorded centre,
// which can lag behind the view during a move.
Vec2 WorldMapBackgroundLayer::getShowTileCenterPos() const { return {lastCentreTile.x, lastCentreTile.y}; }

// Turns the view's two opposite corners into map points and tests the city's own point against
// that box, so a city whose point lies just outside does not count even if its picture reaches in.
bool WorldMapBackgroundLayer::isHomeShowing() {
    Vec3 city;
    if (!world_map::playerCity(city)) return false;
    const Vec2 home = MapViewArea::getViewPos(city);
    const engine::Size view = scrollView->getViewSize();
    const Vec2 low = getRealPos({0, 0});
    const Vec2 high = getRealPos({view.width, view.height});
    return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y)).contains(home);
}

// The spinner and the coordinate line

void WorldMapBackgroundLayer::addRequestingSprite() {
    // update asks for the spinner in each frame with tasks waiting, so one already shown is kept;
    // none appears while a march is followed.
    if (requestingSprite || marchFollowFlag) return;
    requestingSprite = engine::Sprite::create(RequestingSprite::kPicture);
    if (!requestingSprite) return;
    requestingSprite->setAnchorPoint({0.5f, 0.5f});
    requestingSprite->setPosition(requestingSpritePos);
    requestingSprite->setVisible(true);
    addChild(requestingSprite, RequestingSprite::kZOrder);
    // The turn is a jump of 18 degrees with a pause after it: 20 jumps make a full circle in about
    // one second.
    requestingSprite->runAction(
        engine::repeatForever(engine::sequence(engine::rotateBy(0, kSpinnerStep), engine::delay(kSpinnerSeconds))));
}

void WorldMapBackgroundLayer::removeRequestingSprite() {
    if (!requestingSprite) return;
    requestingSprite->removeFromParent();
    // Must be cleared, as addRequestingSprite makes a new spinner only for a null pointer and the
    // screen modes move whatever it points to.
    requestingSprite = nullptr;
}

void WorldMapBackgroundLayer::doShowCoordinate() {
    MainScene* scene = theMainScene();
    NewMenuLayer* menu = theMenuLayer();
    if (!scene || !menu || scene->getSceneMode() != MainScene::kWorldMapMode) return;
    const engine::Size view = scrollView->getViewSize();
    const Vec3 centre = getTile({view.width / 2, view.height / 2});
    menu->showOrHideCoordinate(
        WorldCrossServerController::getInstance()->isServerOpened(static_cast<int32_t>(std::floor(centre.z))));
}

// update calls this in each frame at rest, so the line stays for as long as the view moves or
// zooms.
void WorldMapBackgroundLayer::doHideCoordinate() {
    MainScene* scene = theMainScene();
    NewMenuLayer* menu = theMenuLayer();
    if (scene && menu && scene->getSceneMode() == MainScene::kWorldMapMode) menu->showOrHideCoordinate(false);
}

// Notifications

void WorldMapBackgroundLayer::onMarchStarted(engine::Payload) {
    // End times are compared with the server's clock, not the client's clock that paces the
    // passes.
    const int64_t now = server_timestamp();
    WorldController* world = WorldController::getInstance();
    std::vector<std::shared_ptr<MarchQueue>> departing;
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (march && march->isBusy() && march->getEndTime() > now && world->isDepaturing(*march) &&
            world->canShowWindow(*march)) {
            departing.push_back(march);
        }
    }
    if (departing.empty()) return;
    // Latest start first: start times 100, 250 and 180 put 250 at the front.
    std::ranges::sort(departing, [](const auto& a, const auto& b) { return a->getStartTime() > b->getStartTime(); });
    goTo(departing.front()->getStartVec3(), false);
}

void WorldMapBackgroundLayer::onMoveCityUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    Vec3 city;
    // An event without both coordinates, or a player without a city, changes nothing. A missing
    // server id means the player's own server.
    if (!params.contains("x") || !params.contains("y") || !world_map::playerCity(city)) return;
    const int32_t server =
        params.contains("server_id") ? try_get_int_value(params, "server_id") : world_map::playerServerId();
    showMoveCity(city, Vec3(try_get_int_value(params, "x"), try_get_int_value(params, "y"), server));
}

void WorldMapBackgroundLayer::onStrongholdUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const auto building = params.find("building");
    // The value must be a map before it is read as one; an event of another shape is ignored.
    if (building == params.end() || building->second.getType() != Value::Type::Map) return;
    const ValueMap& fields = building->second.asValueMap();
    if (!fields.contains("id")) return;
    const Building::Ptr found = BuildingDataManager::getInstance()->getBuilding(try_get_int_value(fields, "id"));
    Vec3 city;
    // Asks for the city's tile again when the updated building is the stronghold; other buildings
    // cause no request.
    if (!found || found->getItemId() != kStrongholdItemId || !world_map::playerCity(city)) return;
    WorldManager::getInstance()->doGetMapTiles({city});
}

void WorldMapBackgroundLayer::onMainSceneModeSwitched(engine::Payload) {
    // Ends a scroll that is still slowing down, so the map does not drift on through the switch of
    // modes.
    if (scrollView) scrollView->unscheduleDeaccelerateScrolling();
}

// The tutorial

engine::Widget* WorldMapBackgroundLayer::getUIButton(int32_t tag) {
    if (!world_map::isMonsterGuideStep() || !dataAreaLayer) return nullptr;
    // The data layer takes the tag by pointer; whatever it may write there is dropped.
    int32_t found = tag;
    return dataAreaLayer->getUIButton(&found);
}

// True means the tap is taken for the guide. Outside the guide the answer is false, and steps that
// do not concern the monster are left to the base class.
bool WorldMapBackgroundLayer::onGuideClick(engine::Touch* touch) {
    if (!isInGuide()) return false;
    // A step that names no target leaves the tap to nobody; one on the guide's monster gives it to the tiles.
    const std::optional<std::string> target = world_map::guideStepTarget();
    if (!target) return false;
    // The monster's name may stand anywhere in the target. Without a data layer there are no tiles
    // to take the tap, and the base class decides.
    if (target->find(world_map::kGuideMonster) != std::string::npos && dataAreaLayer) return true;
    return ZoomScrollLayer::onGuideClick(touch);
}
