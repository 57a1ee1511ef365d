#pragma once

#include <cstdint>
#include <optional>

#include "Sandbox/Context.h"

// What the marches (Marches.cpp) need of the world map (World.cpp): places, the tiles on them and the kingdoms' rules.

namespace sandbox::world {

/// A tile of one kingdom. Only tiles whose x and y are both even or both odd exist.
struct Place {
    int32_t x = 0;
    int32_t y = 0;
    int32_t serverId = 0;

    bool operator==(const Place&) const = default;
};

/// The tile types that the client knows.
enum TileType : int32_t {
    kNothing = 0,
    kCity = 2,
    kCamp = 3,
    // The resource fields, by the resource that the client reads from the type: 600001, 600002, 600003, 600004
    // (silver), 600005 (gold) and 600000.
    kWood = 4,
    kIron = 5,
    kFood = 6,
    kSilver = 7,
    kGold = 8,
    kStone = 9,
    kMonster = 10,
    kKingdomCity = 11,
    kTrophy = 12,
    kDragon = 13,
    kWonder = 15,
    kLordQuestTarget = 16,
};

/// The resource-tile row of a hoard of level n is this plus n.
constexpr int32_t kHoardBase = 300700;

/// The kingdom in the top-right corner of the plane, the farthest from the origin of the map's view.
constexpr int32_t kCornerKingdom = 19013;
/// The kingdoms that have a map, the first of them the players' own.
constexpr int32_t kKingdoms[] = {kServerId, 3, 5, 7, kCornerKingdom};
/// The battle kingdom of the server list, which has a place on the plane but no map.
constexpr int32_t kBattleKingdom = 9;
constexpr int32_t kKingdomCityX = 256;
constexpr int32_t kKingdomCityY = 512;
/// The war zone round the kingdom city.
constexpr int32_t kWarZoneRadius = 30;

/// The tile id of the plane of all kingdoms; 0 for a kingdom that has no place on it.
int64_t tileId(const Place& place);
/// The tile of a plane id; its server is 0 where no kingdom lies.
Place placeOf(int64_t tileId);
/// Inside a kingdom that has a map, and of equal parity.
bool exists(const Place& place);
/// The distance on the plane.
double distance(const Place& from, const Place& to);
bool isInWarZone(const Place& place);
/// The player's city.
Place cityOf(Context& c);
/// Whether the place lies in one of the areas of the map that the lord's game last asked to hear of ("sma").
bool watches(Context& viewer, const Place& place);

/// What lies on a tile now, as the client reads it (the map schema's field names, times in seconds); null for
/// nothing.
Json tileAt(Context& c, const Place& place);
/// The titles that the lord holds in the kingdoms, a king his own among them, {"kingdom_title", "world_server_id",
/// "title_type"} each.
Json kingdomTitles(Context& c, const std::string& uid);
/// Puts a tile there, replacing what lay there; a null tile leaves the place empty.
void putTile(Context& c, const Place& place, Json tile);

/// Sets these fields of what lies on a tile, and tells every lord who has the tile.
void markTile(Context& c, const Place& place, const Json& fields);
/// Tells every lord whose map shows the place what lies there now.
void tellWatchers(Context& c, const Place& place);

/// What a march takes for `distance` at `speed` (tiles of a kingdom's march table), in milliseconds, by the kingdom's
/// "march_distance" factors that the configuration gives the client.
int64_t marchTime(const Place& from, const Place& to, double speed);

/// The monster of the world's own kind that one march may hunt, of a level up to `highestLevel`, that lies nearest the
/// place, within the world search's reach; none without one.
std::optional<Place> nearestMonster(Context& c, const Place& from, int64_t highestLevel);

/// A monster of the kind and level (rows of "monster_des"), as a tile of that type shows it; null without its row.
Json monsterTile(Context& c, TileType type, int32_t kind, int32_t level);
/// A resource field of the type and level, as the seed puts one; null for a type that is no field.
Json fieldTile(Context& c, TileType type, int32_t level);

}  // namespace sandbox::world
