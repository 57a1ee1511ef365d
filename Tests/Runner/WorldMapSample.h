#pragma once

#include <string>

#include "Engine/Scene/Scene.h"

namespace test {

/// The main scene switched to the world map, with the sandbox's tiles: "WorldMapLayer" round the player's city,
/// "WorldMapLayerFarCorner" at the top-right corner of the plane of all kingdoms, 6488064 points from the view's
/// origin. The world screen takes the page's name.
engine::Scene* createWorldMapSample(const std::string& page);

}  // namespace test
