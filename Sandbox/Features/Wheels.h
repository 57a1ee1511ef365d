#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the bag needs of the prize wheels (Wheels.cpp): the chips that their packs give, and the key of the great wheel.

namespace sandbox::wheels {

/// The "para1" of an amount item that gives the wheels' chips.
constexpr int64_t kChipsAmount = 109;
/// The item that unlocks the high-roller face.
constexpr int32_t kWheelKey = 1020803;

/// Adds to the player's wheel chips, or takes from them with a negative amount, never below none; the wheel tells its
/// chips.
void giveChips(Context& c, int64_t amount);
/// Unlocks the high-roller face where the item is its key, and tells the game; false for another item.
bool unlockWith(Context& c, int32_t itemId);

}  // namespace sandbox::wheels
