/*
 * Keeps the table of map tiles in step with the server's map replies and answers lookups in it. A
 * reply first yields the ids of the areas it covers, then its tile records are merged and strike
 * their ids off that set, and whatever ids remain are erased. The table and the tiles' contents
 * are read and changed under the tile lock, which is taken for one short step at a time. Lookups
 * hand out shared pointers, so a tile that a caller holds outlives its removal from the table.
 */
#include "Classes/Data/World/WorldDataManager.h"

#include <algorithm>
#include <optional>

#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/map_data.pb.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

/// A member of a map reply that the reply holds or not by what it answers: the areas or the points that it covers, a
/// battle server entered, the tiles in the schema's bytes or as a list.
const Value* findIfHeld(const ValueMap& reply, std::string_view key) {
    // Named so that it lives until the find below has run; an unnamed temporary would already be
    // gone.
    const value_reads::OptionalReads heldOrNot;
    return record::find(reply, key);
}

/// A reply sweeps its areas only if it echoes the whole 3 x 3 grid that was asked for.
constexpr size_t kSweptAreas = 9;
// Valid x runs from 0 to kPlaneWidth - 1 and valid y from 0 to kPlaneHeight - 1.
constexpr int32_t kPlaneWidth = kingdom_map::kCellsPerSide * kingdom_map::kWidth;
constexpr int32_t kPlaneHeight = kingdom_map::kCellsPerSide * kingdom_map::kHeight;

/// The animation that the map shows on a tile: a dying monster stays until its animation is over.
int32_t animationStatus(int64_t tileId) { return WorldController::getInstance()->getTileAnimationStatus(tileId); }

/// A rectangle of the plane, bounds included, cut to the plane.
struct Rectangle {
    // The defaults describe an empty rectangle: a maximum of -1 lies below a minimum of 0, so
    // points() gives 0.
    int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;

    // Expects exactly four bounds in the order minX, minY, maxX, maxY, and gives nothing for any
    // other shape. Bounds of x from -5 to -2 become 0 and -1, which is an empty area and not an
    // error.
    static std::optional<Rectangle> of(const Value& entry) {
        const ValueVector& bounds = entry.asValueVector();
        if (!entry.isVector() || bounds.size() != 4) return {};
        // Every bound lands on the plane or just beside it, so that an area beyond the plane is empty.
        Rectangle area{std::clamp(bounds[0].asInt(), 0, kPlaneWidth), std::clamp(bounds[1].asInt(), 0, kPlaneHeight),
                       std::clamp(bounds[2].asInt(), -1, kPlaneWidth - 1),
                       std::clamp(bounds[3].asInt(), -1, kPlaneHeight - 1)};
        return area;
    }

    // Counts every point, though only about half can hold a tile: 0, 0 to 2, 2 gives 9 points and
    // 5 tiles. The 64-bit factors keep the product of two large sides from overflowing.
    int64_t points() const {
        if (maxX < minX || maxY < minY) return 0;
        return (int64_t{maxX} - minX + 1) * (int64_t{maxY} - minY + 1);
    }

    /// Only the points whose coordinates are both even or both odd hold a tile of an area.
    bool contains(engine::Vec2 point) const {
        const auto x = static_cast<int32_t>(point.x);
        const auto y = static_cast<int32_t>(point.y);
        return x >= minX && x <= maxX && y >= minY && y <= maxY && (x + y) % 2 == 0;
    }
};

// Tells whether a monster tile must outlast its removal because its animation still runs. Status 0
// never protects it and 2 always does. Status 1 protects it only if evenStatusOne is set, as the
// area sweep does; the dropping of listed points leaves it unset.
bool isTypeTenPlaying(const TileData& tile, int64_t id, bool evenStatusOne) {
    if (tile.getType() != TileData::kOldMonster) return false;
    const int32_t status = animationStatus(id);
    return status != 0 && (evenStatusOne || status != 1);
}

}  // namespace

// Takes the locks one after another, so another thread can find some tables already empty and
// others still full.
void WorldDataManager::resetAllData() {
    tileMutex_([&] { game::map::clear(tiles_); });
    marchMutex_([&] { game::map::clear(mapMarches_); });
    bookmarkMutex_([&] { game::map::clear(tileMapBookmarks_); });
    kingdomWarMutex_([&] { game::map::clear(kingdomWarDatas_); });
    serverMutex_([&] { game::map::clear(worldServerDatas_); });
    battleServerName.clear();
    battleListServerId = 0;
    currentMapServerId = 0;
}

// The order matters: the swept ids are collected first, so that merging can strike off each tile
// that the reply lists. Without that, tiles just updated would be erased by the loop at the end.
void WorldDataManager::addTileDatas(const ValueMap& reply) {
    std::map<int64_t, int32_t> areaTiles;
    if (const Value* server = findIfHeld(reply, "battle_server_id")) currentMapServerId = server->asInt();
    collectSweptTiles(reply, areaTiles);

    // This form takes precedence: "map_data" is looked at only if this key is absent.
    if (const Value* message = findIfHeld(reply, "proto_map_data")) {
        if (message->getType() == Value::Type::ByteArray) {
            dropStalePoints(reply);
            const std::string& bytes = message->asValueByteArray().bytes;
            com::protobuf::vrk::MapData data;
            data.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()));
            mergeTiles(
                data.map_data_list(),
                [](const com::protobuf::vrk::MapData_MapDataItem& item) {
                    return TileData::generateId(engine::Vec3(item.x(), item.y(), item.server_id()));
                },
                areaTiles);
        }
    } else if (const Value* list = findIfHeld(reply, "map_data"); list && list->isVector()) {
        dropStalePoints(reply);
        // Stands in for the server of a list entry that names none.
        const int32_t worldServer = GameUser::getInstance()->getWorldServerId();
        mergeTiles(
            list->asValueVector(),
            [&](const Value& tile) {
                const ValueMap& map = tile.asValueMap();
                return TileData::generateId(engine::Vec3(try_get_int_value(map, "x"), try_get_int_value(map, "y"),
                                                         try_get_int_value(map, "server_id", worldServer)));
            },
            areaTiles);
    }

    // What is left was covered by the reply but not listed. Many of these ids may never have been
    // stored, hence the lookup before erasing.
    for (const auto& entry : areaTiles) {
        const int64_t id = entry.first;
        tileMutex_([&] {
            const auto found = tiles_.find(id);
            if (found != tiles_.end() && !isTypeTenPlaying(*found->second, id, true)) tiles_.erase(found);
        });
    }
    // Comes after the merge and the sweep, so that the candidate is judged by the tiles as this
    // reply leaves them.
    if (isSearching && !searchCandidates_.empty()) continueSearch();
}

// Only gathers ids and erases nothing. They must equal the ids that the merge computes for the
// same cells, or listed tiles would be swept.
void WorldDataManager::collectSweptTiles(const ValueMap& reply, std::map<int64_t, int32_t>& areaTiles) {
    const Value* held = findIfHeld(reply, "cross_map_area");
    if (!held || !held->isVector() || held->asValueVector().size() != kSweptAreas) return;
    for (const Value& entry : held->asValueVector()) {
        const auto area = Rectangle::of(entry);
        if (!area) continue;
        // The server may echo an area of any size. The cost is the smaller of its points and the tiles stored: an area
        // of the size that the client asks for is walked point by point, a larger one through the stored tiles.
        const int64_t stored = tileMutex_([&] { return static_cast<int64_t>(tiles_.size()); });
        // With 500 tiles stored, an area of 20 x 20 has 400 points and is walked; one of 30 x 30
        // has 900, so the stored tiles are tested instead.
        if (area->points() <= stored) {
            for (int32_t y = area->minY; y <= area->maxY; ++y) {
                // Starts each row at the first x whose parity matches y: for minX 3 and y 4 the
                // remainder is 1, so the row runs 4, 6, 8. The cut to the plane keeps both terms
                // from being negative, so the remainder is 0 or 1.
                for (int32_t x = area->minX + (area->minX + y) % 2; x <= area->maxX; x += 2) {
                    areaTiles.emplace(TileData::generateIdByAllServerTile(engine::Vec2(x, y)), 1);
                }
            }
        } else {
            tileMutex_([&] {
                for (const auto& [id, tile] : tiles_) {
                    if (area->contains(TileData::getAllServerTileById(id))) areaTiles.emplace(id, 1);
                }
            });
        }
    }
}

// Runs before the merge, so a tile that is both dropped here and listed in the same reply comes
// back as a new object, while earlier holders keep the old one.
void WorldDataManager::dropStalePoints(const ValueMap& reply) {
    const Value* points = findIfHeld(reply, "cross_map_points");
    if (!points || !points->isVector()) return;
    for (const Value& point : points->asValueVector()) {
        const int64_t id = point.asLongLong();
        tileMutex_([&] {
            const auto found = tiles_.find(id);
            if (found != tiles_.end() && !isTypeTenPlaying(*found->second, id, false)) tiles_.erase(found);
        });
    }
}

// Stored tiles are rewritten under the lock, so holders of their pointers see the new state. New
// ones are read without the lock into a table of their own and join the store in one step. If an
// id repeats, a stored tile takes each record in turn, whereas a new tile keeps the first.
template <class Items, class IdOf>
void WorldDataManager::mergeTiles(const Items& items, IdOf idOf, std::map<int64_t, int32_t>& areaTiles) {
    Tiles newTiles;
    for (const auto& item : items) {
        const int64_t id = idOf(item);
        areaTiles.erase(id);
        const bool updated = tileMutex_([&] {
            const auto found = tiles_.find(id);
            if (found == tiles_.end()) return false;
            read(*found->second, item);
            return true;
        });
        if (updated || newTiles.contains(id)) continue;
        auto tile = std::make_shared<TileData>();
        catchAndLog("WorldDataManager", [&] {
            read(*tile, item);
            return true;
        });
        newTiles.emplace(id, std::move(tile));
    }
    // merge() moves only ids that are still absent, so a tile stored by another thread in the
    // meantime is not replaced.
    tileMutex_([&] { tiles_.merge(newTiles); });
}

void WorldDataManager::read(TileData& tile, const com::protobuf::vrk::MapData_MapDataItem& item) {
    tile.fromMapData(item);
}

void WorldDataManager::read(TileData& tile, const Value& item) { tile.fromValueMap(item.asValueMap()); }

std::shared_ptr<TileData> WorldDataManager::getTileData(int64_t tileId) {
    // The return type is spelled out because nullptr and a shared pointer would deduce to
    // different types.
    return tileMutex_([&]() -> std::shared_ptr<TileData> {
        const auto found = tiles_.find(tileId);
        if (found == tiles_.end() || found->second->getType() == TileData::kNoTile) return nullptr;
        return found->second;
    });
}

// Only the table is copied. The tiles are the stored objects, so a later reply can change them
// while the copy is being walked.
WorldDataManager::Tiles WorldDataManager::getTileDatas() {
    return tileMutex_([&] {
        Tiles loaded;
        for (const auto& [id, tile] : tiles_) {
            if (tile->getType() != TileData::kNoTile) loaded.emplace(id, tile);
        }
        return loaded;
    });
}

std::shared_ptr<TileData> WorldDataManager::getTileData(engine::Vec3 tile) {
    return getTileData(TileData::generateId(tile));
}

// Walks the whole store under the lock, so its cost grows with the number of tiles. An empty key
// is refused at once, since it would match any main tile whose own key is empty.
std::shared_ptr<TileData> WorldDataManager::getParentTileData(const std::string& updateUid) {
    if (updateUid.empty()) return nullptr;
    return tileMutex_([&]() -> std::shared_ptr<TileData> {
        for (const auto& [id, tile] : tiles_) {
            if (tile->getUpdateUid() == updateUid && !tile->isSubsidiary()) return tile;
        }
        return nullptr;
    });
}

// The entry stays in the table with no type, so lookups by id treat it as absent. A later record
// for the same id fills the same object again, and a sweep of its area erases it. An id that is
// not stored is ignored.
void WorldDataManager::resetTileData(int64_t tileId) {
    tileMutex_([&] {
        if (const auto found = tiles_.find(tileId); found != tiles_.end()) found->second->setType(TileData::kNoTile);
    });
}

void WorldDataManager::resetTileData(engine::Vec3 tile) { resetTileData(TileData::generateId(tile)); }

// Takes the entry out altogether, so a later record for this id creates a new object.
void WorldDataManager::removeTileData(int64_t tileId) {
    tileMutex_([&] { tiles_.erase(tileId); });
}

WorldDataManager::WorldDataManager() = default;
WorldDataManager::~WorldDataManager() = default;
