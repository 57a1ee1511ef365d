#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}
class MainScene;

namespace test {

/// The building window and the level-up windows over the logged-in player's city: "NewBuildingLayer" (a farm),
/// "NewBuildingLayer_TYPE" (the highest building of the type), "NewBuildingWarehouseLayer", "NewBuildingDemolish" (its
/// demolish window), "BuildingUpdateWindow", "BuildingUpdateWindowAnimated" (as the app's settings choose it) and
/// "BuildingUpdateRewardWindow".
engine::Scene* createBuildingSample(const std::string& page);

/// Opens the window of the type's highest building, as a tap in the city does once the scene has made its menus; the
/// host takes the page's name, by which the page is found ("NewBuildingDemolish" opens its demolish window too).
void openBuildingWindow(MainScene* main, const std::string& page, int32_t type);

}  // namespace test
