#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the scouts and the rallies need of the help between allies (Helps.cpp): the troops that allies keep in a city.

namespace sandbox::helps {

/// The allies' marches that are stationed in the player's city now, as their owners keep them.
Json reinforcementsOf(Context& host);
/// Their troops together, by soldier id, and their power.
Json reinforcingTroops(Context& host);
int64_t reinforcingPower(Context& host);
/// The most troops that allies may keep in the city.
int64_t roomFor(Context& host);

}  // namespace sandbox::helps
