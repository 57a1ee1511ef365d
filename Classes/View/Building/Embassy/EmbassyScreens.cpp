/*
 * Ties the embassy's building type to its panel class, in a function that is handed to the screen
 * registry while the program's static objects are being initialised.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Embassy/NewBuildingEmbassyLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The embassy's panel in the building window.
void registerEmbassyScreens(ScreenRegistry& /*screens*/) {
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingEmbassyLayer>(BuildingType::kEmbassy);
}

[[maybe_unused]] const bool kEmbassyScreensRegistered = ScreenRegistry::family(&registerEmbassyScreens);

}  // namespace
