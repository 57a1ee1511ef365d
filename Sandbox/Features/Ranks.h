#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the marches (Marches.cpp, Rallies.cpp) and the army (Army.cpp) tell the leaderboards (Ranks.cpp): the deeds
// that their boards count, which the quests (QuestKinds.cpp) count too.

namespace sandbox::ranks {

/// Adds to one of the lord's deeds: "kills" (enemy troops slain in battle), "losses" (own troops lost in battle),
/// "gathered" (resources brought in), "monsters" (monsters slain) or "trained" (troops trained).
void countDeed(Context& lord, const std::string& deed, int64_t amount);
/// Raises a deed that keeps the best so far ("monster_level", the highest level of monster slain) to `value`.
void recordBest(Context& lord, const std::string& deed, int64_t value);
/// How much of a deed the lord has done.
int64_t deed(Context& lord, const std::string& deed);

}  // namespace sandbox::ranks
