// The lords of the seeded alliances round every developed city: one of an open alliance and one of an alliance that
// takes applications settle next to it, and a third keeps a camp there; so a lord without alliance finds alliances to
// join on the map, and one who joins finds allies.
//
// Owns no state of its own: the cities and the camp are tiles of world("map") and the players' "village".

#include <string>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/AllianceNeighbours.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

using world::Place;

/// How far from the city the neighbours may stand, in tiles of either axis.
constexpr int32_t kNeighbourReach = 8;

/// The free place nearest to the city, going round it ring by ring; none (server 0) if every place is taken.
Place freePlaceNear(Context& c, const Place& city) {
    for (int32_t ring = 2; ring <= kNeighbourReach; ++ring) {
        for (int32_t dx = -ring; dx <= ring; ++dx) {
            for (const int32_t dy : {-ring, ring}) {
                const Place place{city.x + dx, city.y + dy, city.serverId};
                if (world::exists(place) && world::tileAt(c, place).isNull()) return place;
            }
        }
    }
    return {};
}

/// Whether the lord already keeps a camp within reach of the city.
bool campsNear(Context& c, const Place& city, const std::string& uid) {
    for (int32_t dx = -kNeighbourReach; dx <= kNeighbourReach; ++dx) {
        for (int32_t dy = -kNeighbourReach; dy <= kNeighbourReach; ++dy) {
            const Json tile = world::tileAt(c, {city.x + dx, city.y + dy, city.serverId});
            if (tile["type"].asInt() == world::kCamp && tile["occupied"].asString() == uid) return true;
        }
    }
    return false;
}

/// The members of the seeded alliance with this tag, its leader last.
std::vector<std::string> membersTagged(Context& c, const std::string& tag) {
    for (const auto& [id, alliance] : c.world("alliances").members()) {
        if (alliance["short_name"].asString() != tag) continue;
        std::vector<std::string> members;
        for (const std::string& uid : alliance::membersOf(c, id)) {
            if (uid != alliance["leader"].asString()) members.push_back(uid);
        }
        members.push_back(alliance["leader"].asString());
        return members;
    }
    return {};
}

/// Moves the lord's city, and its shield, to the place, as a move of the city does.
void settle(Context& c, const std::string& uid, const Place& place) {
    Context lord = c.as(uid);
    const Json city = world::tileAt(lord, world::cityOf(lord)).pick({"type", "occupied", "is_guard"});
    world::putTile(lord, world::cityOf(lord), {});
    lord.player["village"].merge({{"x", place.x}, {"y", place.y}});
    world::putTile(lord, place, city);
}

void gatherNeighbours(Context& c) {
    const Place city = world::cityOf(c);
    const struct {
        const char* tag;
        bool camp;
    } plans[] = {{"IRW", false}, {"SPN", false}, {"AMB", true}};
    for (const auto& plan : plans) {
        const std::vector<std::string> members = membersTagged(c, plan.tag);
        const Place place = freePlaceNear(c, city);
        if (members.empty() || place.serverId == 0) continue;
        if (plan.camp) {
            if (campsNear(c, city, members.front())) continue;
            world::putTile(c, place, {{"type", world::kCamp}, {"occupied", members.front()}});
        } else {
            settle(c, members.front(), place);
        }
    }
}

const Registration kAllianceNeighbours({
    .name = "alliance-neighbours",
    .onDevelop = gatherNeighbours,
});

}  // namespace

void neighbours::settleNear(Context& host, const std::string& uid) {
    const Place place = freePlaceNear(host, world::cityOf(host));
    if (uid != host.uid && host.hasPlayer(uid) && place.serverId != 0) settle(host, uid, place);
}

}  // namespace sandbox
