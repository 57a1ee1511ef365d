#pragma once

#include <string>

class WorldMapBackgroundLayer;

namespace test {

/// The world map of the running main scene while it is shown; null otherwise.
WorldMapBackgroundLayer* shownWorld();

/// What keeps the terrain round the screen centre from being whole: a block not drawn yet, a tile whose ground is
/// missing, or a block still waiting for its data. Empty when all nine blocks are drawn and filled.
std::string unfilledWorld(WorldMapBackgroundLayer& world);

}  // namespace test
