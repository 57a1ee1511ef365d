#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the scouts (Scouting.cpp), the alliances (Alliance.cpp) and the marches (Marches.cpp) need of the rallies
// (Rallies.cpp).

namespace sandbox::rallies {

/// The troops by id of every march that waits at the lord's city for a rally that he leads, his own among them.
Json gatheredAt(Context& leader);

/// The lord has left the alliance, or it is no more: the rallies of it that he leads and that still gather are called
/// off, and his marches that wait for another's rally of it go home.
void leaveAlliance(Context& lord, const std::string& allianceId);

/// The lord is of another alliance, of none, or of another rank: the wars that he leads and those on his city are told
/// anew to both sides, the latter to the alliance that defends it now.
void tellWarsOf(Context& lord);

/// The hero's stamina that the march asked for spends on a rally against a monster: the monster's, on calling the rally
/// on its tile or on joining the rally named; none for any other march.
int64_t staminaAsked(Context& c, const Json& tile);

}  // namespace sandbox::rallies
