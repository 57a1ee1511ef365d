/*
 * Keeps the map bookmarks in one table, tileMapBookmarks_, keyed by the id that
 * TileData::generateId makes from x, y and server id. Entries come in bulk from a reply or one at
 * a time from the client. A change made by the client goes into the table first and is then passed
 * on through a logic call. Records are shared pointers, so filling an existing one shows the new
 * values to whoever already holds it.
 */
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/LogicCalls.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"

void WorldDataManager::addTileMapBookmarks(const ValueMap& reply) {
    if (!valuemap_contains_key(reply, "map_favorite")) return;
    const ValueMap& favorites = try_get_value_map(reply, "map_favorite");
    forEachValueMapVector(favorites, "bookmarks", [&](const ValueMap& entry) {
        // A bookmark without one of its three coordinates has no tile id and is skipped. The
        // return leaves just the lambda, so the entries after it are still read.
        for (const char* key : {"x", "y", "server_id"}) {
            if (!valuemap_contains_key(entry, key)) return;
        }
        const int64_t id = TileData::generateId(engine::Vec3(
            try_get_int_value(entry, "x"), try_get_int_value(entry, "y"), try_get_int_value(entry, "server_id")));
        const auto found = tileMapBookmarks_.find(id);
        // A known tile keeps its record and has it refilled, so pointers handed out earlier stay
        // current. The emplace below then adds nothing for that id.
        auto bookmark = found == tileMapBookmarks_.end() ? std::make_shared<TileMapBookmark>() : found->second;
        bookmark->fromValueMap(entry);
        bookmarkMutex_([&] { tileMapBookmarks_.emplace(id, bookmark); });
    });
}

std::shared_ptr<TileMapBookmark> WorldDataManager::getTileMapBookmark(int64_t tileId) {
    return bookmarkMutex_([&]() -> std::shared_ptr<TileMapBookmark> {
        const auto found = tileMapBookmarks_.find(tileId);
        return found == tileMapBookmarks_.end() ? nullptr : found->second;
    });
}

void WorldDataManager::addTileMapBookmark(TileMapBookmark::Type type, const std::string& name, int32_t serverId,
                                          int32_t x, int32_t y, int32_t tileType, int32_t tileHead,
                                          TileMapBookmark::Source source) {
    const engine::Vec3 tile(x, y, serverId);
    // Nothing is stored or passed on for the type None or for a tile outside the known map.
    if (type == TileMapBookmark::Type::None || !kingdom_map::isKnownTile(tile)) return;
    const int64_t id = TileData::generateId(tile);
    // The lookup takes and releases the lock by itself, and the fields are set on the record after
    // that. Bookmarking the same tile twice therefore changes one record, with the newest name,
    // type and time, instead of adding a second.
    auto bookmark = getTileMapBookmark(id);
    if (!bookmark) bookmark = std::make_shared<TileMapBookmark>();
    bookmark->setId(id);
    bookmark->setType(type);
    bookmark->setServerId(serverId);
    bookmark->setX(x);
    bookmark->setY(y);
    bookmark->setName(name);
    bookmark->setCreatedAt(client_timestamp_seconds());
    bookmark->setTileType(tileType);
    bookmark->setTileHead(tileHead);
    bookmarkMutex_([&] { tileMapBookmarks_.emplace(id, bookmark); });
    // The logic call comes after the lock is released and after the fields are filled in, since it
    // is handed the record itself.
    logic::AddBookmark::call(bookmark, source);
}

void WorldDataManager::addTileMapBookmark(const std::shared_ptr<TileMapBookmark>& bookmark,
                                          TileMapBookmark::Source source) {
    if (!bookmark) return;
    bookmarkMutex_([&] { tileMapBookmarks_.emplace(bookmark->getId(), bookmark); });
    logic::AddBookmark::call(bookmark, source);
}

void WorldDataManager::updateTileMapBookmark(const std::shared_ptr<TileMapBookmark>& bookmark) {
    if (!bookmark) return;
    bookmarkMutex_([&] { tileMapBookmarks_.emplace(bookmark->getId(), bookmark); });
    logic::UpdateBookmark::call(bookmark);
}

// An id that is not in the table erases nothing, but the logic call is still made with it.
void WorldDataManager::removeTileMapBookmark(int64_t tileId) {
    bookmarkMutex_([&] { tileMapBookmarks_.erase(tileId); });
    logic::RemoveBookmark::call(tileId);
}
