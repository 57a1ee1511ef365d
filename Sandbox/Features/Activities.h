#pragma once

#include "Sandbox/Context.h"

// What the other features need of the activities (Activities.cpp).

namespace sandbox::activities {

/// The free energy of the day: {"free_energy_times", "free_energy_times_used"}, as the bag's list carries it too.
Json describeFreeEnergy(Context& c);

}  // namespace sandbox::activities
