// The kingdom city in the war for it, a stronghold (Strongholds.h) fought for while the kingdom is at war. The
// kingdom's own garrison holds it, from the war's start for the king's alliance, whose members reinforce it as the
// city's window offers them, while the others attack it. The troops that took it for their alliance, and the allies who
// came to reinforce them, stay there until the war ends. The alliance that took it and holds it when the war ends
// crowns its leader (Kingdoms.cpp); a war in which nobody took it leaves the king on his throne.
//
// world("kingdoms")[id]["city"]: the stronghold's record ("since" once an alliance took it), forgotten as the war ends.
//
// The alliance that holds the city at war stands on the kingdom's side of it until the war ends, as the king's does at
// peace: the kingdom's record names it, so that the city's window offers its members the friends' part (Reinforce,
// Troops, Return) and the others the enemies' (Scout, Rally, Attack), the king's alliance among them once another took
// it; every lord who plays is told as it changes hands. The Capital's row in the wonder list names it too, and the
// alliance that holds the city as the war ends has the Capital's gifts.

#include <string>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Strongholds.h"
#include "Sandbox/Features/Wonders.h"
#include "Sandbox/Features/World.h"

namespace sandbox::kingdomcity {
namespace {

using world::Place;

/// The alliance of the kingdom's king as it is now; none without a king or when he is in none.
std::string kingsAlliance(Context& c, const Json& war) {
    const std::string king = war["king"].asString();
    if (king.empty() || !c.hasPlayer(king)) return {};
    Context lord = c.as(king);
    return alliance::allianceOf(lord);
}

/// The city's record, which a war begins with the king's alliance holding it.
Json& cityRecord(Context& c, const Place& place) {
    Json& war = kingdoms::warOf(c, place.serverId);
    Json& city = war["city"];
    if (war["status"].asInt() == kingdoms::kWar && !city.has("alliance")) city["alliance"] = kingsAlliance(c, war);
    return city;
}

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
    .noRoom = 140119,
    .overOnArrival = "The war for the kingdom city was over when your troops arrived.",
    .lostOnArrival = "The kingdom city was no longer your alliance's when your troops arrived.",
    .taken = [](Context& c, const Place& place) { kingdoms::tellKingdom(c, place.serverId); },
};
const strongholds::Registration kKingdomCityRules(kKingdomCity);

}  // namespace

Place placeOf(int32_t kingdom) { return {world::kKingdomCityX, world::kKingdomCityY, kingdom}; }

std::string takerOf(Context& c, int32_t kingdom) {
    const Place place = placeOf(kingdom);
    return kKingdomCity.record(c, place).has("since") ? strongholds::holderOf(c, kKingdomCity, place) : "";
}

std::string holderOf(Context& c, int32_t kingdom) {
    const std::string holder = kingdoms::atWar(c, kingdom) ? strongholds::holderOf(c, kKingdomCity, placeOf(kingdom))
                                                           : kingsAlliance(c, kingdoms::warOf(c, kingdom));
    return holder.empty() || std::as_const(c.world("alliances"))[holder].isNull() ? "" : holder;
}

int64_t takenAt(Context& c, int32_t kingdom) {
    return kingdoms::atWar(c, kingdom) ? kKingdomCity.record(c, placeOf(kingdom))["since"].asInt() : 0;
}

void endWar(Context& c, int32_t kingdom) {
    Json& war = c.world("kingdoms")[kingdom];
    // The alliance that holds the city as the war ends: the king's if nobody asked of the city since the war began.
    const std::string holder = war["city"].has("alliance") ? war["city"]["alliance"].asString() : kingsAlliance(c, war);
    strongholds::sendHome(c, kKingdomCity, placeOf(kingdom));
    c.world("kingdoms")[kingdom].erase("city");
    wonders::capitalClosed(c, kingdom, holder);
}

Json tileState(Context& c, int32_t kingdom) { return strongholds::tileState(c, kKingdomCity, placeOf(kingdom)); }

}  // namespace sandbox::kingdomcity
