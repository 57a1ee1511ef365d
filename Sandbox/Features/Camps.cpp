// The camp that a lord of an open alliance keeps near every developed city, so that a newcomer who joins that alliance
// finds an ally's camp on the map, and one who does not finds another lord's.
//
// Owns no state of its own: the camp is a tile of world("map").

#include <string>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

using world::Place;

/// The alliance whose member camps near a developed city.
constexpr char kCampingAlliance[] = "AMB";
/// How far from the city the camp may stand, in tiles of either axis.
constexpr int32_t kCampReach = 6;

/// The free place nearest to the city, going round it ring by ring.
Place freePlaceNear(Context& c, const Place& city) {
    for (int32_t ring = 2; ring <= kCampReach; ++ring) {
        for (int32_t dx = -ring; dx <= ring; ++dx) {
            for (const int32_t dy : {-ring, ring}) {
                const Place place{city.x + dx, city.y + dy, city.serverId};
                if (world::exists(place) && world::tileAt(c, place).isNull()) return place;
            }
        }
    }
    return {};
}

void pitchCamp(Context& c) {
    for (const auto& [id, alliance] : c.world("alliances").members()) {
        if (alliance["short_name"].asString() != kCampingAlliance) continue;
        for (const std::string& uid : alliance::membersOf(c, id)) {
            if (uid == alliance["leader"].asString()) continue;
            const Place place = freePlaceNear(c, world::cityOf(c));
            if (place.serverId == 0) return;
            world::putTile(c, place, {{"type", world::kCamp}, {"occupied", uid}});
            return;
        }
    }
}

const Registration kCamps({
    .name = "camps",
    .onDevelop = pitchCamp,
});

}  // namespace
}  // namespace sandbox
