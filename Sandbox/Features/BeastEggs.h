#pragma once

#include "Sandbox/Context.h"

// What the bag (Items.cpp) needs of the beast eggs (BeastEggs.cpp).

namespace sandbox::beasts {

/// The item table's "type" of a beast egg.
constexpr int64_t kEggItemType = 9;

/// Hatches one egg, which has left the bag already: takes what hatching needs, and raises the egg's beast, or gives
/// soul stones where the player has it. Gives the reward content of the use, and adds the stacks that changed.
Json hatch(Context& c, const Json& egg, Json& changedStacks);

}  // namespace sandbox::beasts
