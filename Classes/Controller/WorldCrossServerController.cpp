/*
 * Places kingdoms on one shared plane, converts between kingdom tiles and plane points, and
 * decides which actions are allowed on a tile. Conversions go through findCell() and
 * findKingdom(), which ask the map arithmetic first once init() has set laidOut_, then the cells
 * added by hand. The permission checks combine the player's own kingdom, the map currently shown
 * and the server rows in WorldDataManager, so answers can change as that data does. Login and
 * scene-switch notifications each schedule a delayed request for kingdom info and the server list.
 */
#include "Classes/Controller/WorldCrossServerController.h"

#include <cmath>

#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldControllerSupport.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Engine/Core/Scheduler.h"

using namespace world_support;

namespace {

constexpr float kKingdomInfoDelay = 1.0F;
constexpr float kServerListDelay = 2.0F;

// Read afresh on each call, so the rules below follow a change of the player's world server.
int32_t ownKingdom() { return GameUser::getInstance()->getWorldServerId(); }

bool inOtherKingdom(engine::Vec3 tile) { return TileData::TileInOtherServer(tile); }

/// Whether x and y lie within a kingdom map and are of the same parity.
bool isPlaceOnMap(engine::Vec3 tile) { return kingdom_map::isTile(floorInt(tile.x), floorInt(tile.y)); }

}  // namespace

WorldCrossServerController::~WorldCrossServerController() = default;

// Until this has run, lookups know only cells added through initCrossServerViewInfo().
void WorldCrossServerController::init() {
    initCrossServerViewInfos();
    observe(this, note::kLoadingUserLoginOk, &WorldCrossServerController::onUserLogin);
    observe(this, note::kUiSwitchToWorldEndEvent, &WorldCrossServerController::onMainSceneModeSwitched);
}

void WorldCrossServerController::initCrossServerViewInfos() {
    // The kingdoms lie in a spiral of rings around kingdom 1 in the middle cell; the map arithmetic knows the spiral,
    // and answers for each kingdom's cell from now on.
    laidOut_ = true;
}

// Adds a cell beyond the map's layout. Negative ids or keys and cells that already have a kingdom
// are ignored, so the first entry for a cell wins. Before init() that check sees only earlier
// additions, and the map's own answer takes precedence afterwards.
void WorldCrossServerController::initCrossServerViewInfo(int32_t serverId, int32_t row, int32_t col) {
    const int32_t key = getInfoId(row, col);
    if (key < 0 || serverId < 0 || findKingdom(key) != 0) return;
    moreKingdoms_.emplace(key, serverId);
    // A kingdom named twice keeps its first cell, though the second cell knows it too.
    if (!findCell(serverId)) moreCells_.emplace(serverId, CrossServerViewInfo{serverId, row, col});
}

// The map's cell wins over an added one for the same kingdom; the result is empty when neither
// knows it.
std::optional<CrossServerViewInfo> WorldCrossServerController::findCell(int32_t serverId) const {
    if (const auto cell = laidOut_ ? kingdom_map::cellOf(serverId) : std::nullopt) {
        return CrossServerViewInfo{serverId, cell->row, cell->col};
    }
    const auto more = moreCells_.find(serverId);
    return more == moreCells_.end() ? std::nullopt : std::optional(more->second);
}

int32_t WorldCrossServerController::findKingdom(int32_t key) const {
    if (key < 0) return 0;
    // The key splits back into row and column: 305 gives row 3, column 5. A 0 from the map means
    // no kingdom there and falls through to the added cells.
    if (const int32_t kingdom = laidOut_ ? kingdom_map::kingdomAt({key / 100, key % 100}) : 0) return kingdom;
    const auto more = moreKingdoms_.find(key);
    return more == moreKingdoms_.end() ? 0 : more->second;
}

// The row comes back in x and the column in y, the reverse of the plane's axes: key 305 gives (3,
// 5).
engine::Vec2 WorldCrossServerController::getInfoRowAndCol(int32_t key) {
    return {std::floor(key / 100.0), static_cast<double>(key % 100)};
}

// Returns a fresh copy, so changing it does not move the kingdom; null when the kingdom has no
// cell.
std::shared_ptr<CrossServerViewInfo> WorldCrossServerController::getServerColRow(int32_t serverId) const {
    const auto cell = findCell(serverId);
    return cell ? std::make_shared<CrossServerViewInfo>(*cell) : nullptr;
}

// Columns shift x and rows shift y. A tile at x 5 in column 2 lands at 2 * kWidth + 5.
engine::Vec2 WorldCrossServerController::getAllServerTile(engine::Vec3 tile) const {
    const auto cell = findCell(floorInt(tile.z));
    if (!cell) return {};
    return {tile.x + static_cast<float>(cell->col * kingdom_map::kWidth),
            tile.y + static_cast<float>(cell->row * kingdom_map::kHeight)};
}

engine::Vec3 WorldCrossServerController::getTile(engine::Vec2 point) const {
    // Left of or above the plane lies no kingdom, though division would round it into the first cell.
    if (point.x < 0 || point.y < 0) return {};
    // Integer division picks the cell, and subtracting the cell's origin below leaves the tile
    // within it: x = kWidth + 5 gives column 1 and tile x 5.
    const int32_t col = floorInt(point.x) / kingdom_map::kWidth;
    const int32_t row = floorInt(point.y) / kingdom_map::kHeight;
    const int32_t kingdom = findKingdom(getInfoId(row, col));
    if (kingdom == 0) return {};
    return {point.x - static_cast<float>(col * kingdom_map::kWidth),
            point.y - static_cast<float>(row * kingdom_map::kHeight), static_cast<double>(kingdom)};
}

// Two points that both lie in no kingdom count as the same, since both yield the default tile.
bool WorldCrossServerController::isAllServerTileInSameServer(engine::Vec2 a, engine::Vec2 b) const {
    return floorInt(getTile(a).z) == floorInt(getTile(b).z);
}

bool WorldCrossServerController::isTileValid(engine::Vec3 tile) const {
    return isPlaceOnMap(tile) && findCell(floorInt(tile.z)).has_value();
}

bool WorldCrossServerController::isOnBattleMap() const {
    return isBattleKingdom(WorldDataManager::getInstance()->currentMapServerId);
}

// On a battle map this holds for whichever kingdom is asked about. Elsewhere a foreign kingdom
// without a server row counts as not opened.
bool WorldCrossServerController::isServerOpened(int32_t kingdom) {
    if (kingdom == ownKingdom() || isOnBattleMap()) return true;
    const auto server = WorldDataManager::getInstance()->getWorldServerData(kingdom);
    return server && server->isOpened();
}

// Not the negation of isServerOpened(): a foreign kingdom without a server row is neither opened
// nor closed, and being on a battle map makes no difference here.
bool WorldCrossServerController::isServerClosed(int32_t kingdom) {
    if (kingdom == ownKingdom()) return false;
    const auto server = WorldDataManager::getInstance()->getWorldServerData(kingdom);
    return server && server->isClosed();
}

bool WorldCrossServerController::hasServer(int32_t kingdom) {
    if (kingdom == ownKingdom() || isOnBattleMap()) return true;
    return WorldDataManager::getInstance()->getWorldServerData(kingdom) != nullptr;
}

// Test mode skips the opened check but requires the kingdom to have a cell; otherwise the kingdom
// must be opened and no cell is looked up.
bool WorldCrossServerController::canGoTo(engine::Vec3 tile) {
    if (GlobalData::getInstance()->isTestMode()) return isTileValid(tile);
    return isServerOpened(floorInt(tile.z)) && isPlaceOnMap(tile);
}

bool WorldCrossServerController::canShowKingdomCity(engine::Vec3 tile) {
    return isServerOpened(static_cast<int32_t>(tile.z));
}

bool WorldCrossServerController::canShowBorder(engine::Vec3 tile) {
    return isServerOpened(static_cast<int32_t>(tile.z));
}

bool WorldCrossServerController::shouldHideWarZoneArea(int32_t kingdom, int32_t x, int32_t y) {
    // Upper bounds are exclusive: x 128 to 383 and y 448 to 575 are hidden, while x 384 is not.
    return !isServerOpened(kingdom) && x >= 128 && x < 384 && y >= 448 && y < 576;
}

bool WorldCrossServerController::shouldHideWarZoneArea(engine::Vec3 tile) {
    return shouldHideWarZoneArea(static_cast<int32_t>(tile.z), static_cast<int32_t>(tile.x),
                                 static_cast<int32_t>(tile.y));
}

// The border and zone bans apply in the player's own kingdom too, so they come before the early
// return. For a foreign tile the last call also refreshes the stored teleport items.
bool WorldCrossServerController::canMoveCity(engine::Vec3 tile) {
    auto* world = WorldController::getInstance();
    if (TileData::TileInBoundryLine(tile) || world->isInKingdomCityZone(tile) || world->isInForbiddenZone(tile)) {
        return false;
    }
    if (!inOtherKingdom(tile)) return true;
    return isServerOpened(floorInt(tile.z)) && canShowEmptyWindow(tile);
}

// More than a query: for an opened foreign kingdom it replaces moveCityItems_, even with an empty
// list, and passes found items to UserDataManager. The earlier returns leave the previous list in
// getMoveCityItems().
bool WorldCrossServerController::canShowEmptyWindow(engine::Vec3 tile) {
    if (!inOtherKingdom(tile)) return true;
    const auto kingdom = static_cast<int32_t>(tile.z);
    if (!isServerOpened(kingdom)) return false;
    moveCityItems_ = usableTeleportItems(kingdom, GameUser::getInstance()->getOriginalWorldServerId(), true);
    if (!moveCityItems_.empty()) {
        UserDataManager::getInstance()->addMoveCityItems(moveCityItems_);
        return true;
    }
    // With no usable teleport item, only a battle map still allows the window.
    return isOnBattleMap();
}

bool WorldCrossServerController::canOccupySpace(engine::Vec3 tile) {
    auto* world = WorldController::getInstance();
    if (inOtherKingdom(tile) || TileData::TileInBoundryLine(tile) || world->isInKingdomCityZone(tile) ||
        world->isInForbiddenZone(tile)) {
        return false;
    }
    return !world->isInWarZone(tile.x, tile.y, 0);
}

// Each of these rules asks only that the tile lie in the player's own kingdom.
#define OWN_KINGDOM_RULE(name)                                                                 \
    bool WorldCrossServerController::name(engine::Vec3 tile) { return !inOtherKingdom(tile); } \
    bool WorldCrossServerController::name(int64_t tileId) { return name(TileData::getTileById(tileId)); }
// Each line defines two overloads; the one taking a tile id converts it to a tile and forwards to
// the other.
OWN_KINGDOM_RULE(canOccupyResource)
OWN_KINGDOM_RULE(canAttackMonster)
OWN_KINGDOM_RULE(canScout)
OWN_KINGDOM_RULE(canAttack)
OWN_KINGDOM_RULE(canReinforce)
OWN_KINGDOM_RULE(canResourceHelp)
OWN_KINGDOM_RULE(canTeamRally)
#undef OWN_KINGDOM_RULE

void WorldCrossServerController::scheduleRefresh() {
    auto* scheduler = engine::Scheduler::getInstance();
    // Both are one-shot timers, and the shorter delay puts the kingdom info request ahead of the
    // server list.
    scheduler->schedule(this, &WorldCrossServerController::updateKingdomInfo, engine::Timing::once(kKingdomInfoDelay));
    scheduler->schedule(this, &WorldCrossServerController::updateServerList, engine::Timing::once(kServerListDelay));
}

void WorldCrossServerController::onUserLogin(engine::Payload /*payload*/) { scheduleRefresh(); }

void WorldCrossServerController::onMainSceneModeSwitched(engine::Payload /*payload*/) { scheduleRefresh(); }

void WorldCrossServerController::updateKingdomInfo(float /*delta*/) {
    // The kingdom is read when the timer fires, not when it was scheduled.
    WorldManager::getInstance()->doGetKingdomInfo(ownKingdom());
}

void WorldCrossServerController::updateServerList(float /*delta*/) { WorldManager::getInstance()->doGetServerList(); }

WorldCrossServerController::WorldCrossServerController() = default;
