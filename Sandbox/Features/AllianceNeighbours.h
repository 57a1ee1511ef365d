#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the kingdom (Kingdoms.cpp) needs of the neighbours round a developed city (AllianceNeighbours.cpp).

namespace sandbox::neighbours {

/// Moves another lord's city to the free place nearest to the host's city.
void settleNear(Context& host, const std::string& uid);

}  // namespace sandbox::neighbours
