// The kingdom city in the war for it, a stronghold (Strongholds.h) fought for while the kingdom is at war. While no
// alliance holds it, the kingdom's own garrison does; the troops that took it for their alliance, and the allies who
// came to reinforce them, stay there until the war ends. The alliance that holds it when the war ends crowns its
// leader (Kingdoms.cpp).
//
// world("kingdoms")[id]["city"]: the stronghold's record, forgotten as the war ends.

#include <string>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Strongholds.h"
#include "Sandbox/Features/World.h"

namespace sandbox::kingdomcity {
namespace {

using world::Place;

Json& cityRecord(Context& c, const Place& place) { return kingdoms::warOf(c, place.serverId)["city"]; }

const strongholds::Stronghold kKingdomCity{
    .attack = 31,
    .backFromAttack = 37,
    .occupying = 38,
    .reinforce = 39,
    .stationed = 40,
    .backFromReinforcing = 41,
    .rallyWaits = 33,
    .isAt = [](Context&, const Place& place) { return place == placeOf(place.serverId); },
    .record = cityRecord,
    .shut = [](Context& c, const Place& place) { return kingdoms::atWar(c, place.serverId) ? 0 : kingdoms::kNotAtWar; },
    .until = [](Context& c, const Place& place) { return kingdoms::warOf(c, place.serverId)["endtime"].asInt(); },
    // Forty militia and forty slingers hold the city at the start of every war, whom the troops that a new lord
    // starts with can beat.
    .garrison =
        [](Context&, const Place&) {
            return Json{{"200101", 40}, {"200201", 40}};
        },
    .garrisonName = "Royal Garrison",
    .notThere = 140124,
    .noAlliance = 140121,
    .heldByOwnAlliance = 140122,
    .notHeldByOwnAlliance = 140123,
    .overOnArrival = "The war for the kingdom city was over when your troops arrived.",
    .lostOnArrival = "The kingdom city was no longer your alliance's when your troops arrived.",
};
const strongholds::Registration kKingdomCityRules(kKingdomCity);

}  // namespace

Place placeOf(int32_t kingdom) { return {world::kKingdomCityX, world::kKingdomCityY, kingdom}; }

std::string holderOf(Context& c, int32_t kingdom) { return strongholds::holderOf(c, kKingdomCity, placeOf(kingdom)); }

void endWar(Context& c, int32_t kingdom) {
    strongholds::sendHome(c, kKingdomCity, placeOf(kingdom));
    c.world("kingdoms")[kingdom].erase("city");
}

Json tileState(Context& c, int32_t kingdom) { return strongholds::tileState(c, kKingdomCity, placeOf(kingdom)); }

}  // namespace sandbox::kingdomcity
