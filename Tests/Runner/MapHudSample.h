#pragma once

namespace engine {
class Scene;
}

namespace test {

/// The player's city with the bottom bar, as the main scene shows it.
engine::Scene* createBottomBarCitySample();
/// The bottom bar over the world map, with the world map's buttons and the search button above it.
engine::Scene* createWorldButtonsSample();
/// The top bar over a sub-screen.
engine::Scene* createTopBarSample();
/// The march list with marches in several states.
engine::Scene* createMarchListSample();

}  // namespace test
