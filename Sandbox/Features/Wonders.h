#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the world map (World.cpp) and the battle-server list (BattleServers.cpp) need of the wonders (Wonders.cpp).

namespace sandbox::wonders {

/// What a wonder's tile shows of its state: its phase with its times, and the alliance that holds it with its
/// leader, in the map schema's names (times in milliseconds).
Json tileState(Context& c, int32_t serverId, const Json& row);
/// Which of the wonder screens the world menu opens: 1 the list and ranking, 3 with the battle situation as well.
int32_t menuPhase(Context& c);

}  // namespace sandbox::wonders
