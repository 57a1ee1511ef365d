#pragma once

#include <cstdint>
#include <map>

#include "Sandbox/Context.h"

// What the other features need of the army (Army.cpp): its troops at home, its traps and its wounded, and their power.

namespace sandbox::army {

/// The troops of a type that are in the city; a negative amount takes some, never below 0.
int64_t troops(Context& c, int32_t soldierId);
void giveTroops(Context& c, int32_t soldierId, int64_t amount);
/// Sends troops of the city to the hospital, as far as it has beds; the rest are lost. Gives the number taken in.
int64_t wound(Context& c, int32_t soldierId, int64_t amount);

/// Takes troops lost in a battle into the hospital as far as it has beds, and the rest are dead; gives the number of
/// each type taken in. The lost must already be gone from where they stood, at home or on a march, since the lord's
/// power is counted again from what is left.
Json admitWounded(Context& c, const Json& lost);

/// What the troops at home and out on the marches eat an hour, by resource id, as the game works it out: each type's
/// "upkeep" of its "type_upkeep", less the percents of the upkeep effects that cover it, divided by its efficiency,
/// and the whole less the percent of the upkeep's reductions.
/// `totals` are the sums of the effects (`effects::totals`).
std::map<int32_t, double> upkeepPerHour(Context& c, const std::map<int32_t, double>& totals);

/// What troops or traps, a count by type id, give to a lord's power.
int64_t powerOf(Context& c, const Json& counts);

/// The lord's power follows his army: the troops at home, out on his marches, wounded or being healed, and the traps.
/// What they give beyond what it counts of them is added to it, and the client is told. Moving troops changes nothing.
void countPower(Context& c);

/// The records that the client keeps: "barracks" and "traps" lists, the hospital's {"store_max", "content"}, and the
/// allies' troops in the city, {"reinforcement", "reinforcement_max", "soldiers"}.
Json describeBarracks(Context& c);
/// The soldiers' information, as its request and its pushes carry it: the "barracks", and the beasts beside them.
Json describeSoldiers(Context& c);
Json describeTraps(Context& c);
Json describeHospital(Context& c);
Json describeReinforcements(Context& c);

}  // namespace sandbox::army
