#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the alliance monster (AllianceMonster.cpp).

namespace sandbox::alliance_monster {

/// The player gives the alliance souls; nothing without an alliance.
void addSouls(Context& c, int64_t souls);
/// The same with a soul item, after which the player's monster page shows the souls that the server now holds. A
/// lord in no alliance, one who has given as often as he may, and souls past the alliance's most are refused.
void giveSouls(Context& c, int64_t souls);

}  // namespace sandbox::alliance_monster
