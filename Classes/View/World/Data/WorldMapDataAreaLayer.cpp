/*
 * Draws the world tiles around the screen's centre and keeps their nodes in step with the tile
 * data. screenCenterMoveTo sets the drawn area, queueArea and the observers put points into one
 * refresh queue, and refreshMapData works it off in portions, handing tiles to doUpdateMapData.
 * Nodes are registered by kind and tile id; those given up are hidden in a pool for reuse or, for
 * the armatures and downloaded pictures, removed. A tile is redrawn only while its refresh flag is
 * set, so an observer that wants a change to show has to mark the tile as well as queue it. The
 * containers must be set before the centre is first moved.
 */
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Background/WorldMapCarmackLayer.h"
#include "Classes/View/World/WorldFramePump.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kMonsterWidgetLayout[] = "new/world_map_27_1";
/// The drawn area reaches this far either side of the centre of the block under the screen's centre.
constexpr int32_t kAreaHalfWidth = 12;
constexpr int32_t kAreaHalfHeight = 30;

using Kind = WorldMapDataAreaLayer::Kind;

/// The kinds that are removed rather than pooled.
constexpr bool isPooled(Kind kind) {
    return kind != Kind::MonsterArmature && kind != Kind::RescueArmature && kind != Kind::DownloadedPicture;
}

/// The tile id under which a plane point is drawn.
int64_t idOf(engine::Vec2 plane) { return TileData::generateIdByAllServerTile(plane); }

}  // namespace

// The new layer is autoreleased, so the caller has to add it to a parent or retain it. A failed
// init gives null.
WorldMapDataAreaLayer* WorldMapDataAreaLayer::create() {
    auto* layer = new (std::nothrow) WorldMapDataAreaLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

WorldMapDataAreaLayer::~WorldMapDataAreaLayer() {
    // Observers and timers end with the layer; the pointer is the one node that it owns.
    searchPointer_ = nullptr;
}

bool WorldMapDataAreaLayer::init() {
    if (!engine::Layer::init()) return false;
    // recycleSprite reads this flag to choose between the pool and removal, so it is set before
    // anything can be drawn.
    for (size_t index = 0; index < kKindCount; ++index) drawings_[index].pooled = isPooled(static_cast<Kind>(index));

    using Handler = void (WorldMapDataAreaLayer::*)(engine::Payload);
    // The table is built once and shared by all layers; the loop below it registers the handlers
    // for the layer being made.
    static const std::pair<const char*, Handler> kObservers[] = {
        {note::kSearchInfoBack, &WorldMapDataAreaLayer::doWhenSearchBack},
        {note::kWorldMapDataUpdate, &WorldMapDataAreaLayer::onMapDataUpdated},
        {note::kWorldMapTilesUpdate, &WorldMapDataAreaLayer::onMapTilesUpdated},
        {note::kWorldMapTileUpdate, &WorldMapDataAreaLayer::onMapTileUpdated},
        {note::kUiJoinAllianceOk, &WorldMapDataAreaLayer::onJoinOrLeaveLeague},
        {note::kUiQuitAllianceOk, &WorldMapDataAreaLayer::onJoinOrLeaveLeague},
        {note::kUiChangeAllianceSettingOk, &WorldMapDataAreaLayer::onJoinOrLeaveLeague},
        {note::kUiMonsterWillPlayAttack, &WorldMapDataAreaLayer::onMonsterWillPlayAttack},
        {note::kUiMonsterWillPlayDead, &WorldMapDataAreaLayer::onMonsterWillPlayDead},
        {note::kUiMonsterWillPlayIdle, &WorldMapDataAreaLayer::onMonsterWillPlayIdle},
        {note::kUiMonsterDidPlayAttack, &WorldMapDataAreaLayer::onMonsterDidPlayAttack},
        {note::kUiMonsterDidPlayDead, &WorldMapDataAreaLayer::onMonsterDidPlayDead},
        {note::kUiTileResourceUpdated, &WorldMapDataAreaLayer::onTileResourceUpdated},
        {note::kUiWorldAfterCrossServerMoveCity, &WorldMapDataAreaLayer::onMoveCityUpdate},
        {note::kHideSearchPointer, &WorldMapDataAreaLayer::hideSearchPointerInfo},
        {note::kUiGetPushRadarMarchCompleteTriggerOk, &WorldMapDataAreaLayer::doNewTypeRescueAndMiniMarchCompleted},
    };
    for (const auto& [name, handler] : kObservers) observe(this, name, handler);
    schedule(&WorldMapDataAreaLayer::updatePerSecond, engine::Timing(1.0f));

    createWidget(monsterWidgetTemplate_, kMonsterWidgetLayout);
    // The template stays hidden in the tree, and init succeeds even without it.
    if (monsterWidgetTemplate_) {
        addChild(monsterWidgetTemplate_);
        monsterWidgetTemplate_->setVisible(false);
    }
    return true;
}

// --- Containers.

void WorldMapDataAreaLayer::setDataSpriteBatchNode(engine::Node* node) { kind(Kind::MainPicture).container = node; }
void WorldMapDataAreaLayer::setDownloadSpriteBatchNode(engine::Node* node) {
    kind(Kind::DownloadedPicture).container = node;
}
void WorldMapDataAreaLayer::setDataLevelSpriteBatchNode(engine::Node* node) {
    // The three kinds share one parent node but keep separate registries and pools.
    for (Kind which : {Kind::LevelBadge, Kind::MonsterLevelBadge, Kind::WonderLabel}) kind(which).container = node;
}
void WorldMapDataAreaLayer::setHigherSpriteBatchNode(engine::Node* node) {
    for (Kind which : {Kind::OccupyMark, Kind::CaptureMark}) kind(which).container = node;
}
void WorldMapDataAreaLayer::setShieldSpriteBatchNode(engine::Node* node) { kind(Kind::Shield).container = node; }
void WorldMapDataAreaLayer::setLabelBGBatchNode(engine::Node* node) { kind(Kind::LabelBackground).container = node; }
void WorldMapDataAreaLayer::setLabelBatchNode(engine::Node* node) { kind(Kind::LabelText).container = node; }
void WorldMapDataAreaLayer::setMonsterBatchNode(engine::Node* node) { kind(Kind::MonsterArmature).container = node; }
void WorldMapDataAreaLayer::setMonsterWidgetBatchNode(engine::Node* node) {
    kind(Kind::MonsterWidget).container = node;
}
void WorldMapDataAreaLayer::setNewTypeRescueMiniBatchNode(engine::Node* node) {
    kind(Kind::RescuePicture).container = node;
}
void WorldMapDataAreaLayer::setNewTypeRescueMiniArmatureBatchNode(engine::Node* node) {
    kind(Kind::RescueArmature).container = node;
}

// --- Registries and pools.

engine::Node* WorldMapDataAreaLayer::drawnNode(Kind which, int64_t tileId) const {
    const auto& registry = drawings(which).registry;
    const auto found = registry.find(tileId);
    return found == registry.end() ? nullptr : found->second.get();
}

// The signature is kept on the node as its data id, where hasSameSignature finds it again. Without
// `signedBy` the node keeps the id it had, which for a pooled node may come from an earlier tile.
// An entry under the same tile id is overwritten, not recycled, so a different node there has to
// be given back first.
void WorldMapDataAreaLayer::place(Kind which, int64_t tileId, engine::Node* node, const TileData* signedBy) {
    if (signedBy) node->setDataId(signedBy->getClientSignature());
    node->setVisible(true);
    kind(which).registry[tileId] = node;
}

// False also when nothing of this kind is drawn for the tile, which makes "not drawn" and "out of
// date" look the same to the caller.
bool WorldMapDataAreaLayer::hasSameSignature(Kind which, int64_t tileId, const TileData& tile) const {
    const engine::Node* node = drawnNode(which, tileId);
    return node && node->getDataId() == tile.getClientSignature();
}

void WorldMapDataAreaLayer::recycleSprite(Kind which, int64_t tileId) {
    Drawings& drawings = kind(which);
    if (!drawings.pooled) {
        removeSprite(which, tileId);
        return;
    }
    const auto found = drawings.registry.find(tileId);
    if (found == drawings.registry.end()) return;
    // The local reference keeps the node alive once its registry entry is erased.
    engine::Ref<engine::Node> node = found->second;
    drawings.registry.erase(found);
    if (!node) return;
    // The spare stays a child of its container, merely hidden, so taking it out of the pool needs
    // no new parent.
    node->setPosition(0, 0);
    node->setVisible(false);
    drawings.pool.push_back(node);
}

// Works for pooled kinds too, but the node is then gone instead of becoming a spare.
void WorldMapDataAreaLayer::removeSprite(Kind which, int64_t tileId) {
    auto& registry = kind(which).registry;
    const auto found = registry.find(tileId);
    if (found == registry.end()) return;
    engine::Ref<engine::Node> node = found->second;
    registry.erase(found);
    if (!node) return;
    node->stopAllActions();
    node->removeFromParent();
}

void WorldMapDataAreaLayer::recycleTile(int64_t tileId, bool keepPlaying) {
    // The status is read before the loop and decides two things: which figures stay, and whether
    // it is reset. With keepPlaying, status 2 keeps both armatures and stays 2, while status 1
    // gives everything back and becomes 0. Without keepPlaying, status 3 is reset as well.
    const int32_t status = animationStatus(tileId);
    const bool playing = keepPlaying && (status == 2 || status == 3);
    for (size_t index = 0; index < kKindCount; ++index) {
        const auto which = static_cast<Kind>(index);
        // A monster or target in its attack or death keeps its figure until the movement ends.
        if (playing && (which == Kind::MonsterArmature || which == Kind::RescueArmature)) continue;
        recycleSprite(which, tileId);
    }
    if (status > 0 && !playing) setAnimationStatus(tileId, 0);
}

void WorldMapDataAreaLayer::addShowData(int64_t tileId) {
    // shownTiles_ runs from the least to the most recently shown tile. A tile already in it only
    // moves to the end; a new one first pushes out the oldest while the list is longer than the
    // limit. The erase does not test for a missing id, so the list and the index must always hold
    // the same ids.
    if (shownTileIndex_.contains(tileId)) {
        shownTiles_.erase(std::ranges::find(shownTiles_, tileId));
    } else {
        while (shownTiles_.size() > kMostShownTiles) removeShowData(shownTiles_.front());
    }
    shownTiles_.push_back(tileId);
    shownTileIndex_[tileId] = 1;
}

// The id is taken by value on purpose to the callers: addShowData passes the front of shownTiles_,
// which the erase below would change under a reference.
void WorldMapDataAreaLayer::removeShowData(int64_t tileId) {
    if (!shownTileIndex_.contains(tileId)) return;
    // The nodes are about to go, so the tile is marked; otherwise doUpdateMapData would take its
    // short path on the tile's return and draw nothing.
    if (const auto tile = WorldDataManager::getInstance()->getTileData(tileId)) tile->setNeedRefresh(1);
    shownTileIndex_.erase(tileId);
    if (const auto found = std::ranges::find(shownTiles_, tileId); found != shownTiles_.end()) shownTiles_.erase(found);
    recycleTile(tileId, false);
}

void WorldMapDataAreaLayer::giveBackUnusedDrawings() {
    if (!hasArea_) return;
    // The ids are gathered first because removeShowData changes shownTiles_, which must not happen
    // during the loop over it.
    std::vector<int64_t> outside;
    for (const int64_t id : shownTiles_) {
        if (!inCurrentArea(TileData::getAllServerTileById(id))) outside.push_back(id);
    }
    for (const int64_t id : outside) removeShowData(id);
    for (Drawings& drawings : drawings_) {
        while (drawings.pool.size() > kSparesPerKind) {
            // Dropping the pool's reference alone would leave the hidden node in its container, so
            // it leaves its parent first.
            drawings.pool.back()->removeFromParent();
            drawings.pool.pop_back();
        }
    }
}

// --- The drawn area and the queue.

bool WorldMapDataAreaLayer::screenCenterMoveTo(engine::Vec3 tile) {
    // True means that the area was set anew; without a container for the main pictures, or after
    // too small a move, nothing changes.
    if (!kind(Kind::MainPicture).container) return false;
    const engine::Vec2 point = MapViewArea::getAllServerTileFromTile(tile);
    // The distance is measured from the last accepted centre, so small moves add up: of three
    // moves of 0.4 in one direction, the third makes 1.2 and is accepted.
    if (hasArea_ && point.distance(screenCenter_) < 1.0f) return false;
    screenCenter_ = point;
    centerTile_ = tile;
    const engine::Vec3 centre = MapViewArea(tile).tileCenter;
    // The area is laid around the centre of the block, not around the tile itself. A block centre
    // of (100, 200) gives the corners (88, 170) and (112, 230).
    currentArea_ = MapViewArea(engine::Vec3(centre.x - kAreaHalfWidth, centre.y - kAreaHalfHeight, centre.z),
                               engine::Vec3(centre.x + kAreaHalfWidth, centre.y + kAreaHalfHeight, centre.z));
    hasArea_ = true;
    return true;
}

bool WorldMapDataAreaLayer::inCurrentArea(engine::Vec2 point) const {
    // Both edges belong to the area, and before the first accepted centre no point does.
    return hasArea_ && point.x >= currentArea_.minX && point.x <= currentArea_.maxX && point.y >= currentArea_.minY &&
           point.y <= currentArea_.maxY;
}

void WorldMapDataAreaLayer::queueArea() {
    if (!hasArea_) return;
    std::vector<engine::Vec2> points;
    for (int32_t x = currentArea_.minX; x <= currentArea_.maxX; ++x) {
        for (int32_t y = currentArea_.minY; y <= currentArea_.maxY; ++y) {
            // Only points whose x and y are both even or both odd are tiles: (4, 2) is queued, (4,
            // 3) is not.
            if ((x - y) % 2 == 0) points.emplace_back(x, y);
        }
    }
    // Nearest first, so when the work is spread over several calls the middle of the screen is
    // filled before the edges.
    std::ranges::sort(points, [this](engine::Vec2 a, engine::Vec2 b) {
        return a.distance(screenCenter_) < b.distance(screenCenter_);
    });
    // Duplicates are not filtered out. A point met twice costs little, since the first drawing
    // clears the refresh flag and the second takes the short path.
    refreshQueue_.insert(refreshQueue_.end(), points.begin(), points.end());
}

void WorldMapDataAreaLayer::queuePoint(engine::Vec2 point) { refreshQueue_.push_back(point); }

// With `clearFirst` false the next drawing updates the existing nodes in place instead of
// recycling them first. A tile without data is passed over.
void WorldMapDataAreaLayer::markForRefresh(int64_t tileId, bool clearFirst) {
    if (const auto tile = WorldDataManager::getInstance()->getTileData(tileId)) {
        if (!clearFirst) tile->setClearWhenAdd(false);
        tile->setNeedRefresh(1);
    }
}

// True says that there was something in the queue, not that a tile was drawn.
bool WorldMapDataAreaLayer::refreshMapData() {
    if (refreshQueue_.empty()) return false;
    const WorldFramePump pump;
    while (!refreshQueue_.empty()) {
        const engine::Vec2 point = refreshQueue_.front();
        refreshQueue_.pop_front();
        // The area may have moved since the point was queued; such points are dropped for good,
        // and queueArea brings them back if the area returns.
        if (!inCurrentArea(point)) continue;
        const engine::Vec3 tile = MapViewArea::getTileFromAllServerTile(point);
        if (!WorldCrossServerController::getInstance()->isTileValid(tile)) continue;
        doUpdateMapData(tile);
        // Tested only after a tile has been handled, so a call gets through at least one valid
        // tile, and skipped points do not end it.
        if (pump.spent()) break;
    }
    return true;
}

int32_t WorldMapDataAreaLayer::animationStatus(int64_t tileId) const {
    // The statuses are kept by the WorldController and not by the layer, so other users of the
    // controller see the same value.
    return WorldController::getInstance()->getTileAnimationStatus(tileId);
}

void WorldMapDataAreaLayer::setAnimationStatus(int64_t tileId, int32_t status) const {
    WorldController::getInstance()->setTileAnimationStatus(tileId, status);
}

// Takes one of three paths. A missing or empty tile loses its drawings and shows plain terrain; an
// unmarked tile only counts as recently shown and gets its terrain; a marked tile is drawn part by
// part. In the last case a part that no longer applies is given back explicitly, because an update
// in place has not recycled anything beforehand.
void WorldMapDataAreaLayer::doUpdateMapData(engine::Vec3 position) {
    const int64_t id = TileData::generateId(position);
    const auto found = WorldDataManager::getInstance()->getTileData(id);
    if (!found || found->isEmptyTile()) {
        const int32_t status = animationStatus(id);
        const auto cleared = clearedTiles_.find(id);
        // clearedTiles_ makes the clearing happen once for each time the tile becomes empty. With
        // status 2 or 3 nothing is cleared or noted yet, so a later visit can still do it once the
        // movement is over.
        if (status <= 1 && (cleared == clearedTiles_.end() || !cleared->second)) {
            clearedTiles_[id] = true;
            removeShowData(id);
            showNormalTerrain(position);
        }
        return;
    }
    TileData& tile = *found;
    if (tile.getNeedRefresh() == 0) {
        addShowData(id);
        replaceTerrain(tile);
        return;
    }
    // Forgets the earlier clearing, so the tile is cleared again when it next becomes empty.
    clearedTiles_[id] = false;
    if (tile.getClearWhenAdd() && shownTileIndex_.contains(id)) {
        // A redraw from scratch; an attack or death that is playing keeps its figure.
        shownTileIndex_.erase(id);
        shownTiles_.erase(std::ranges::find(shownTiles_, id));
        recycleTile(id, true);
    }
    addShowData(id);
    // An update in place is an exception for a single drawing; from here the tile is back to being
    // redrawn from scratch.
    tile.setClearWhenAdd(true);

    initDataSprite(tile, true);
    if (tile.isNewLordQuestType()) {
        // A figure in status 2 or 3 is left alone although the tile no longer calls for it.
        doUpdateNewTypeRescueMiniSpriteAndArmature(tile, true);
    } else if (const int32_t status = animationStatus(id); status == 0 || status == 1) {
        // A monster keeps its status 1 here, because the monster step further down still has to
        // deal with it.
        if (status == 1 && !tile.isMonster()) setAnimationStatus(id, 0);
        removeSprite(Kind::RescueArmature, id);
        recycleSprite(Kind::RescuePicture, id);
    }
    if (canShowOccupy(tile)) {
        initOccupy(tile, true);
    } else {
        recycleSprite(Kind::OccupyMark, id);
    }
    if (canShowLevel(tile)) {
        initLevel(tile, true);
        initNewTypeMonsterLevel(tile, true);
    } else {
        recycleSprite(Kind::LevelBadge, id);
        recycleSprite(Kind::MonsterLevelBadge, id);
    }
    if (canShowLabel(tile)) {
        initLabel(tile, true);
    } else {
        recycleSprite(Kind::LabelBackground, id);
        recycleSprite(Kind::LabelText, id);
    }
    if (tile.getIsGuard() < 1) {
        recycleSprite(Kind::Shield, id);
    } else {
        initProtect(tile, false);
    }
    if (canShowCapture(tile)) {
        initCapture(tile, true);
    } else {
        recycleSprite(Kind::CaptureMark, id);
    }
    if (canShowMonster(tile)) {
        doUpdateMonsterSpriteAndWidget(tile, true);
    } else if (const int32_t status = animationStatus(id); status == 0 || status == 1) {
        if (status == 1) setAnimationStatus(id, 0);
        removeSprite(Kind::MonsterArmature, id);
        recycleSprite(Kind::MonsterWidget, id);
    }
    if (tile.getType() == TileData::kWonder) {
        initWonderLabel(tile, false);
        initWonderProtect(tile, false);
    }
    checkResetTileDataLordQuestUI();
    // From now on visits take the short path until the tile is marked again.
    tile.setNeedRefresh(0);
}

// --- Observers.

void WorldMapDataAreaLayer::onMapDataUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const auto found = params.find("cross_map_area");
    // Before an area is set there is nothing to compare with, so the notification is dropped.
    if (found == params.end() || !found->second.isVector() || !hasArea_) return;
    bool touches = false;
    for (const Value& area : found->second.asValueVector()) {
        if (!area.isVector() || area.asValueVector().size() < 4) continue;
        const ValueVector& corners = area.asValueVector();
        const int64_t x1 = corners[0].asLongLong();
        const int64_t y1 = corners[1].asLongLong();
        const int64_t x2 = corners[2].asLongLong();
        const int64_t y2 = corners[3].asLongLong();
        // The corners may come in any order, hence min and max. Shared edges count: with the
        // area's x from 88 to 112, a rectangle from 112 to 130 overlaps in x, one from 113 does
        // not.
        if (std::min(x1, x2) <= currentArea_.maxX && std::max(x1, x2) >= currentArea_.minX &&
            std::min(y1, y2) <= currentArea_.maxY && std::max(y1, y2) >= currentArea_.minY) {
            touches = true;
        }
    }
    // The area is queued once however many rectangles touch it. No tile is marked here, so only
    // those whose flag is already set are redrawn.
    if (touches) queueArea();
}

void WorldMapDataAreaLayer::onMapTilesUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const auto found = params.find("cross_map_points");
    if (found == params.end() || !found->second.isVector()) return;
    for (const Value& id : found->second.asValueVector()) {
        // The tiles are marked and queued but not drawn; that waits for the next refreshMapData.
        markForRefresh(id.asLongLong(), false);
        queuePoint(TileData::getAllServerTileById(id.asLongLong()));
    }
}

void WorldMapDataAreaLayer::onMapTileUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!params.contains("tile_id")) return;
    const int64_t id = try_get_longlong_value(params, "tile_id");
    queuePoint(TileData::getAllServerTileById(id));
    markForRefresh(id, false);
    // The point stands at the end of the queue, so if others are waiting it may not be reached in
    // this call.
    refreshMapData();
}

void WorldMapDataAreaLayer::onJoinOrLeaveLeague(engine::Payload) {
    scheduleOnce(&WorldMapDataAreaLayer::doJoinOrLeaveLeague, 1.0f);
}

void WorldMapDataAreaLayer::doJoinOrLeaveLeague(float) {
    GameUser* user = GameUser::getInstance();
    if (const auto village = user->getVillage()) {
        const engine::Vec2 city = village->getPos();
        WorldManager::getInstance()->doGetMapTiles({engine::Vec3(city.x, city.y, user->getWorldServerId())});
    }
    // The queue is emptied and refilled so that it holds exactly the current area, which the loop
    // below then uses as its list of tiles to mark. Points outside the area are lost, but they
    // would have been skipped anyway.
    refreshQueue_.clear();
    queueArea();
    for (const engine::Vec2 point : refreshQueue_) {
        if (const auto tile = WorldDataManager::getInstance()->getTileData(idOf(point))) tile->setNeedRefresh(1);
    }
    refreshMapData();
}

void WorldMapDataAreaLayer::onTileResourceUpdated(engine::Payload) {
    // Tiles that waited for a picture are marked and queued again, and drawn by a later
    // refreshMapData. The clear flag is not touched here.
    while (!pictureWaitQueue_.empty()) {
        const engine::Vec2 point = pictureWaitQueue_.front();
        pictureWaitQueue_.pop_front();
        if (const auto tile = WorldDataManager::getInstance()->getTileData(idOf(point))) tile->setNeedRefresh(1);
        queuePoint(point);
    }
}

void WorldMapDataAreaLayer::onMoveCityUpdate(engine::Payload) {
    // All loaded tiles are queued, wherever they lie; refreshMapData discards those outside the
    // area. They are updated in place, without being cleared first.
    for (const auto& [id, tile] : WorldDataManager::getInstance()->getTileDatas()) {
        tile->setClearWhenAdd(false);
        tile->setNeedRefresh(1);
        queuePoint(TileData::getAllServerTileById(id));
    }
    refreshMapData();
}

// Runs on the one-second timer that init starts, independently of the refresh queue.
void WorldMapDataAreaLayer::updatePerSecond(float) {
    refreshMonsterWidgets();
    refreshWonderLabels();
    refreshSearchPointer();
}

// --- The terrain under a tile.

void WorldMapDataAreaLayer::showNormalTerrain(engine::Vec3 tile) {
    // The background layer and its terrain can each be absent; the tile's terrain then stays as it
    // is.
    if (!backgroundLayer_) return;
    if (WorldMapCarmackLayer* terrain = backgroundLayer_->getCarmackLayer()) terrain->showNormalTile(tile);
}
