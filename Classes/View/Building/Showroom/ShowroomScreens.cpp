/*
 * Registers the showroom's screens during static initialisation, before main's code needs them.
 * Four screens go to the registry under their ids, while the building's own panel goes to the
 * child layer factory under its building type.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Showroom/NewBuildingShowroomLayer.h"
#include "Classes/View/Building/Showroom/ShowroomDetailLayer.h"
#include "Classes/View/Building/Showroom/ShowroomEntryLayer.h"
#include "Classes/View/Building/Showroom/ShowroomInventoryLayer.h"
#include "Classes/View/Building/Showroom/ShowroomUpgradeLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The showroom: its panel, the gear sets and one set, and the equipment that it upgrades with their upgrade.
void registerShowroomScreens(ScreenRegistry& screens) {
    screens.add<ShowroomEntryLayer>(ScreenId::ShowroomEntryLayer);
    screens.add<ShowroomDetailLayer>(ScreenId::ShowroomDetailLayer);
    screens.add<ShowroomInventoryLayer>(ScreenId::ShowroomInventoryLayer);
    screens.add<ShowroomUpgradeLayer>(ScreenId::ShowroomUpgradeLayer);
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingShowroomLayer>(BuildingType::kShowroom);
}

// The value itself is not used; initialising it is what hands the function to the registry.
[[maybe_unused]] const bool kShowroomScreensRegistered = ScreenRegistry::family(&registerShowroomScreens);

}  // namespace
