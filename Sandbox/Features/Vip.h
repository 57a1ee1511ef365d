#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the VIP state (Vip.cpp).

namespace sandbox::vip {

/// Adds VIP points, which may raise the level, and pushes the state ("pvi").
void addPoints(Context& c, int64_t points);
/// Makes VIP active for `seconds` more, from now or from its end while it runs, and pushes the state.
void addActiveTime(Context& c, int64_t seconds);
/// The level whose effects ("vip_des") count: the player's level while VIP is active, 0 otherwise.
int64_t activeLevel(Context& c);

}  // namespace sandbox::vip
