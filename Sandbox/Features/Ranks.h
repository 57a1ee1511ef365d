#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the marches (Marches.cpp) tell the leaderboards (Ranks.cpp): the deeds that their boards count.

namespace sandbox::ranks {

/// Adds to one of the lord's deeds: "gathered" (resources brought in) or "monsters" (monsters slain).
void countDeed(Context& lord, const std::string& deed, int64_t amount);

}  // namespace sandbox::ranks
