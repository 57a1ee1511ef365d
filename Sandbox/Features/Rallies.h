#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the scouts (Scouting.cpp) need of the rallies (Rallies.cpp).

namespace sandbox::rallies {

/// The troops by id of every march that waits at the lord's city for a rally that he leads, his own among them.
Json gatheredAt(Context& leader);

}  // namespace sandbox::rallies
