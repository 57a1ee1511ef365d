// What a new lord finds round the city: a lone beast to hunt and the target of a lord quest, each on a free tile near
// the city, and the lord quests that such targets belong to.
//
// player["lord_quests"]: the lord's quests on the world map ({"id", "map_id", "status", "lord_id", "x", "y",
// "reward_content"}); each lasts until the board is renewed.

#include "Sandbox/Feature.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

/// The beast near a new city: grey wolves of the first level.
constexpr int32_t kNearBeastKind = 1;
constexpr int32_t kNearBeastLevel = 1;
/// The lord quest whose target stands near a new city: lost travellers, of the first quality.
constexpr int32_t kNearLordQuest = 101;
/// Free places round the city, nearest first, of the parity that tiles have.
constexpr int32_t kNearOffsets[][2] = {{3, 3},  {-3, 3}, {3, -3}, {-3, -3}, {4, 2},
                                       {-4, 2}, {2, 4},  {-2, 4}, {6, 0},   {0, 6}};

/// The nearest free tile round the city that is not taken yet, skipping `taken`.
bool freePlaceNear(Context& c, const world::Place& city, const world::Place& taken, world::Place& found) {
    for (const auto& [dx, dy] : kNearOffsets) {
        const world::Place place{city.x + dx, city.y + dy, city.serverId};
        if (place == taken || !world::exists(place) || world::isInWarZone(place)) continue;
        if (!world::tileAt(c, place).isNull()) continue;
        found = place;
        return true;
    }
    return false;
}

void placeNearCity(Context& c) {
    const world::Place city = world::cityOf(c);
    world::Place beast;
    if (freePlaceNear(c, city, city, beast)) {
        world::putTile(c, beast, world::monsterTile(c, world::kMonster, kNearBeastKind, kNearBeastLevel));
    }
    world::Place target;
    if (!freePlaceNear(c, city, beast, target)) return;
    world::putTile(c, target, {{"type", world::kLordQuestTarget}, {"level", 1}, {"lord_quest_id", kNearLordQuest}});
    c.player["lord_quests"] = Json::array(
        {{{"id", c.nextId("lord_quest")},
          {"map_id", world::tileId(target)},
          {"status", 0},
          {"lord_id", kNearLordQuest},
          {"x", target.x},
          {"y", target.y},
          {"reward_content",
           {{"item_array", Json::array({{{"id", 1010101}, {"nums", 2}}, {{"id", 1020101}, {"nums", 1}}})}}}}});
}

const Registration kWorldMonsters({
    .name = "worldmonsters",
    // After the world has put the new city on the map.
    .order = 10,
    .onNewPlayer = placeNearCity,
});

}  // namespace
}  // namespace sandbox
