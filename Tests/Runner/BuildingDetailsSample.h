#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace test {

/// The building detail popup over the logged-in player's city, for the building type that ends the page's name
/// ("NewBuildingDetailPopupLayer_101800"), that of a research ("NewBuildingDetailPopupLayerResearch"), and the newer
/// warehouse panel ("WarehouseBuildingNewLayer").
engine::Scene* createBuildingDetailsSample(const std::string& page);

}  // namespace test
