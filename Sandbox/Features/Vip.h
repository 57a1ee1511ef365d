#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the VIP state (Vip.cpp).

namespace sandbox::vip {

/// Adds VIP points, which may raise the level, and pushes the state ("pvi").
void addPoints(Context& c, int64_t points);

}  // namespace sandbox::vip
