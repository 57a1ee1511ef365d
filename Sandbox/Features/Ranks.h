#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the marches (Marches.cpp) tell the leaderboards (Ranks.cpp): the deeds that their boards count, which the
// chapter quests (Quests.cpp) count too.

namespace sandbox::ranks {

/// Adds to one of the lord's deeds: "gathered" (resources brought in) or "monsters" (monsters slain).
void countDeed(Context& lord, const std::string& deed, int64_t amount);
/// How much of a deed the lord has done.
int64_t deed(Context& lord, const std::string& deed);

}  // namespace sandbox::ranks
