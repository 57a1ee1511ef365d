#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"
#include "Sandbox/Features/World.h"

// What the world map (World.cpp), the battle-server list (BattleServers.cpp) and the kingdom war (KingdomCity.cpp) need
// of the wonders (Wonders.cpp).

namespace sandbox::wonders {

/// Where the wonder of that row stands in the kingdom.
world::Place placeOf(int32_t serverId, const Json& row);

/// What a wonder's tile shows of its state: its phase with its times, and the alliance that holds it with its
/// leader, in the map schema's names (times in milliseconds).
Json tileState(Context& c, int32_t serverId, const Json& row);
/// Which of the wonder screens the world menu opens: 1 the list and ranking, 3 with the battle situation as well.
int32_t menuPhase(Context& c);
/// The kingdom war has ended with the kingdom city held by that alliance: the Capital, which stands there, has closed,
/// and every member has its gifts and the rewards of its close, as its window shows them.
void capitalClosed(Context& c, int32_t kingdom, const std::string& allianceId);

}  // namespace sandbox::wonders
