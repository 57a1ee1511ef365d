#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace test {

/// The building window and the level-up windows over the logged-in player's city: "NewBuildingLayer" (a farm),
/// "NewBuildingWarehouseLayer", "NewBuildingDemolish" (its demolish window), "BuildingUpdateWindow" and
/// "BuildingUpdateRewardWindow".
engine::Scene* createBuildingSample(const std::string& page);

}  // namespace test
