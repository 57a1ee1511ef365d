#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace test {

/// The building window and the level-up windows over the logged-in player's city: "NewBuildingLayer" (a farm),
/// "NewBuildingWarehouseLayer", "BuildingUpdateWindow" and "BuildingUpdateRewardWindow".
engine::Scene* createBuildingSample(const std::string& page);

}  // namespace test
