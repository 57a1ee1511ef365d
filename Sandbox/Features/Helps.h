#pragma once

#include <string>

#include "Sandbox/Context.h"
#include "Sandbox/Features/World.h"

// What the scouts, the rallies and the tiles asked for one by one need of the help between allies (Helps.cpp): the
// troops that allies keep in a city.

namespace sandbox::helps {

/// The allies' marches that are stationed in the player's city now, as their owners keep them.
Json reinforcementsOf(Context& host);
/// Their troops together, by soldier id, and their power.
Json reinforcingTroops(Context& host);
int64_t reinforcingPower(Context& host);
/// The most troops that allies may keep in the city.
int64_t roomFor(Context& host);
/// The reinforcement of an ally's city as its tile shows it to a player who asks for the tile: the troops that allies
/// keep there ("reinforce") and the most they may ("reinforce_max"). Nothing for a tile that is no ally's city.
void addReinforcementOf(Context& c, const world::Place& place, Json& tile);
/// The lord has left his alliance: his troops that stand in the cities of his former allies go home, and so do theirs
/// that stand in his.
void leaveAlliance(Context& lord);

}  // namespace sandbox::helps
