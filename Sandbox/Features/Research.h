#pragma once

#include <cstdint>
#include <map>

#include "Sandbox/Context.h"

// What the other features need of research (Research.cpp).

namespace sandbox::research {

/// The effect of the Scouting research, whose total is the level of the lord's scouts.
constexpr int32_t kScoutingEffect = 2070;
/// Research that is not yet done to the levels that what is asked needs.
constexpr int32_t kMissingPrerequisites = 122003;

/// The level of each technology that the player has researched, by its id.
std::map<int32_t, int32_t> levels(Context& c);
/// The totals of the effects that the researched levels give, by effect id.
std::map<int32_t, double> effects(Context& c);

}  // namespace sandbox::research
