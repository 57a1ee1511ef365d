/*
 * Turns the map view's many calls for blocks into few requests through a short-lived table.
 * addMapAreaRequest() only queues a block; asyncSend() later marks the queued blocks and sends
 * them together, while doGetMapData() sends nine blocks at once. Corners are rounded to the 8 x 20
 * grid before they become keys, so views that start inside one block share an entry. Both senders
 * collect their bounds under areaMutex_ and send after leaving it.
 */
#include "Classes/Logic/World/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Logic/World/Handler/WorldHandlers.h"

namespace {

/// An area stays in the table this long, so that the overlapping calls of one move of the view ask once.
constexpr int64_t kAreaLifetimeMs = 100;

// The cast turns a negative coordinate into a huge one, so one comparison checks both ends: -1
// becomes 4294967295 and fails. Only the lower-left corner is tested.
bool isOnPlane(const MapViewBounds& view) {
    return static_cast<uint32_t>(view.minX) <= MapArea::kPlaneMaxX &&
           static_cast<uint32_t>(view.minY) <= MapArea::kPlaneMaxY;
}

}  // namespace

MapArea::MapArea(int32_t left, int32_t bottom, int32_t right, int32_t top) : requestTime(client_timestamp()) {
    // The minimums come first because the maximums build on them. The point (13, 47) as both
    // corners gives 8 to 16 by 40 to 60: the upper edges round down too, then rise to one block
    // above the minimum. The cut to the plane comes last and wins.
    minY = std::clamp(bottom - bottom % kBlockHeight, 0, kPlaneMaxY);
    minX = std::clamp(left / kBlockWidth * kBlockWidth, 0, kPlaneMaxX);
    maxY = std::min(std::max(top - top % kBlockHeight, minY + kBlockHeight), kPlaneMaxY);
    maxX = std::min(std::max(right / kBlockWidth * kBlockWidth, minX + kBlockWidth), kPlaneMaxX);
}

// Takes the coordinates as given: a view from (13, 47) is stored under (8, 40), so lookups have to
// pass the block's own corner.
int64_t MapArea::getMapAreaId(int32_t x, int32_t y) { return kingdom_map::planeTileId(engine::Vec2(x, y)); }

void MapArea::addMapArea(Table& table, const MapArea& area) {
    const int64_t now = client_timestamp();
    // Runs before the insert, so that an expired entry cannot hold back a new request for its
    // block. Queued and sent entries age alike.
    std::erase_if(table, [&](const auto& entry) { return entry.second.requestTime < now - kAreaLifetimeMs; });
    table.try_emplace(area.getId(), area.minX, area.minY, area.maxX, area.maxY);
}

void WorldManager::init() { addWorldReplies(replies_); }

void WorldManager::start() {
    stopObserving(this, note::kLoadingUserLoginOk);
    observe(this, note::kLoadingUserLoginOk, &WorldManager::onUserLogin);
}

void WorldManager::onUserLogin() { game::map::clear(mapAreas_); }

void WorldManager::addMapAreaRequest(const MapViewBounds& view) {
    const MapArea area(view.minX, view.minY, view.maxX, view.maxY);
    if (!isOnPlane(view)) return;
    areaMutex_([&] { MapArea::addMapArea(mapAreas_, area); });
}

void WorldManager::removeMapAreaRequest(const MapViewBounds& view) {
    if (!isOnPlane(view)) return;
    areaMutex_([&] {
        const auto found = mapAreas_.find(MapArea::getMapAreaId(view.minX, view.minY));
        if (found != mapAreas_.end() && !found->second.requested) mapAreas_.erase(found);
    });
}

bool WorldManager::hasMapArea(const MapViewBounds& view) const {
    return mapAreas_.contains(MapArea::getMapAreaId(view.minX, view.minY));
}

bool WorldManager::isMapAreaRequested(const MapViewBounds& view) const {
    const auto found = mapAreas_.find(MapArea::getMapAreaId(view.minX, view.minY));
    return found != mapAreas_.end() && found->second.requested;
}

void WorldManager::asyncSend() {
    const int64_t now = client_timestamp();
    const ValueVector areas = areaMutex_([&] {
        ValueVector queued;
        for (auto& [id, area] : mapAreas_) {
            if (area.requested) continue;
            // Marked under the same lock that reads the flag, so two sends do not collect one
            // block. The new time counts the 100 ms from the send, not from the queueing.
            area.requested = true;
            area.requestTime = now;
            queued.push_back(area.toBounds());
        }
        return queued;
    });
    if (!areas.empty()) send("vrk", {{"cross_map_area", areas}, {"from_battle_ui", fromBattleUI}});
}

void WorldManager::doGetMapData(engine::Vec3 tile) {
    engine::log("WorldManager: map data around %f %f %f", tile.x, tile.y, tile.z);
    const int64_t now = client_timestamp();
    const engine::Vec2 plane = kingdom_map::planePoint(tile);
    const auto x = static_cast<int32_t>(std::floor(plane.x));
    const auto y = static_cast<int32_t>(std::floor(plane.y));
    const ValueVector areas = areaMutex_([&] {
        ValueVector around;
        for (int32_t column = -1; column <= 1; ++column) {
            for (int32_t row = -1; row <= 1; ++row) {
                const int32_t left = x + MapArea::kBlockWidth * column;
                const int32_t bottom = y + MapArea::kBlockHeight * row;
                // One point as both corners yields a single block. From x = 100 the columns start
                // at 88, 96 and 104; from x = 3 the first two both start at 0 and share one table
                // entry.
                const MapArea area(left, bottom, left, bottom);
                MapArea::addMapArea(mapAreas_, area);
                around.push_back(area.toBounds());
            }
        }
        // The nine blocks take the place of whatever the view had queued.
        for (auto& entry : mapAreas_) {
            entry.second.requested = true;
            entry.second.requestTime = now;
        }
        return around;
    });
    send("vrk", {{"cross_map_area", areas}, {"from_battle_ui", fromBattleUI}});
}

void WorldManager::doGetMapTiles(const std::vector<engine::Vec3>& tiles) {
    if (tiles.empty()) return;
    std::vector<int64_t> ids;
    for (const engine::Vec3 tile : tiles) ids.push_back(TileData::generateId(tile));
    send("nlbp", {{"cross_map_points", ids}});
}

void WorldManager::doGetMapTileData(int32_t x, int32_t y, int32_t serverId) {
    send("gmtd", {{"x", x}, {"y", y}, {"server_id", serverId}});
}

void WorldManager::doSubscribeMapAreas(const MapArea::Table& table) {
    std::unordered_set<int64_t> seen;
    ValueVector areas;
    for (const auto& entry : table) {
        const MapArea area(entry.second.minX, entry.second.minY, entry.second.maxX, entry.second.maxY);
        // The bounds were just rounded anew, so entries with different keys can fall on one block;
        // the first one met is sent.
        if (!seen.insert(area.getId()).second) continue;
        areas.push_back(ValueMap{{"minX", area.minX}, {"minY", area.minY}, {"maxX", area.maxX}, {"maxY", area.maxY}});
    }
    if (!areas.empty()) send("sma", {{"cross_map_area", areas}});
}
