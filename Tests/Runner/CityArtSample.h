#pragma once

namespace engine {
class Scene;
}

namespace test {

/// Every building type of the table at its first, a middle and its last level; `page` 1 or 2 holds half of them.
engine::Scene* createCityBuildingsSample(int page);
/// The city's ground with its wall, roads and plots, and on it either only the first buildings or a grown city,
/// scaled to show the whole walled city or as near as the player sees it.
engine::Scene* createCityGroundSample(bool developed, float scale);

}  // namespace test
