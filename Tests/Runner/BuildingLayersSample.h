#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace test {

/// The building window's panels over the logged-in player's city, named by their class: "NewBuildingAttributeLayer"
/// (the army camp), "NewBuildingAttributeLayerWounded" (the infirmary), "NewBuildingHeroHallLayer",
/// "NewBuildingAltarLayer" and "BuildingWarHallLayer"; the construction list on a free plot,
/// "BuildingConstructionListLayer"; and the gold mine's information, "GoldMineBuildScrollLayer".
engine::Scene* createBuildingLayersSample(const std::string& page);

}  // namespace test
