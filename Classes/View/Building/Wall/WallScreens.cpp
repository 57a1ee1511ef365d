#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Wall/NewBuildingWallLayer.h"
#include "Classes/View/Building/Wall/NewBuildingWallMonsterSelectLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The wall's window, and the picker of the beasts that guard it.
void registerWallScreens(ScreenRegistry& screens) {
    screens.add<NewBuildingWallMonsterSelectLayer>(ScreenId::NewBuildingWallMonsterSelectLayer);
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingWallLayer>(BuildingType::kWall);
}

[[maybe_unused]] const bool kWallScreensRegistered = ScreenRegistry::family(&registerWallScreens);

}  // namespace
