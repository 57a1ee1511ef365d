#pragma once

#include <functional>

#include "Sandbox/Context.h"
#include "Sandbox/Features/World.h"

// What the world map (World.cpp) needs of the marches (Marches.cpp).

namespace sandbox::marches {

/// Every player's marches that start or end on a shown tile, as the map's march objects.
Json describeShown(Context& c, const std::function<bool(const world::Place&)>& shown);

}  // namespace sandbox::marches
