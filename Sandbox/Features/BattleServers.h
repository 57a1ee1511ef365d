#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the world map (World.cpp), the server list (Kingdoms.cpp) and the wonders (Wonders.cpp) need of the battle
// servers (BattleServers.cpp).

namespace sandbox::battle {

/// What the holders of a wonder of that row win when its battle closes, as {"id", "nums"} each: the greater wonders
/// give chests, the shrines nothing.
Json closeRewards(const Json& row);
/// The state of the battle-server event now, as its gate numbers it: 0 announced, 1 starting, 2 running, 3 counted.
int32_t eventStatus(Context& c);
/// A server that the battle-server event lets players enter.
bool isBattleServer(int32_t serverId);
/// The player asked for the map of a battle server from its gate: from now on it is theirs for the event.
void enter(Context& c, int32_t serverId);

}  // namespace sandbox::battle
