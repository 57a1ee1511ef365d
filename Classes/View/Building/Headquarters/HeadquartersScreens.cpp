/*
 * Registers the headquarters' screens during static initialization, without a call from elsewhere
 * in this code.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Headquarters/BuildingHeadquartersBuffLayer.h"
#include "Classes/View/Building/Headquarters/BuildingHeadquartersLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The headquarters' window in the building window, and the statistics page that its panels open.
void registerHeadquartersScreens(ScreenRegistry& screens) {
    screens.add<BuildingHeadquartersBuffLayer>(ScreenId::BuildingHeadquartersBuffLayer);
    // Both steps lead to the same screen and differ in the method that fills it, battle or
    // resource.
    screens.steps.showBuildingHeadquartersBuffLayer = screenStep(&BuildingHeadquartersBuffLayer::updateBattle);
    screens.steps.showBuildingHeadquartersBuffLayerOf = screenStep(&BuildingHeadquartersBuffLayer::updateResource);
    // The window is not added as a screen of its own; the factory finds it by building type.
    BuildingChildLayerFactory::addBuildingChildLayer<BuildingHeadquartersLayer>(BuildingType::kHeadquarters);
}

// The value itself is not used; its initializer is what runs the registration.
[[maybe_unused]] const bool kHeadquartersScreensRegistered = ScreenRegistry::family(&registerHeadquartersScreens);

}  // namespace
