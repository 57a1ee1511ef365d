#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the alliance monster (AllianceMonster.cpp).

namespace sandbox::alliance_monster {

/// The player gives the alliance souls, as a soul item does; nothing without an alliance.
void addSouls(Context& c, int64_t souls);

}  // namespace sandbox::alliance_monster
