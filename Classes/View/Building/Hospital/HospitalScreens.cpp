/*
 * The initializer of the constant below hands the function to the screen registry, so the
 * hospital's window is tied to its building type without a call by name.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Hospital/NewBuildingHospitalLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The hospital's window in the building window.
void registerHospitalScreens(ScreenRegistry& /*screens*/) {
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingHospitalLayer>(BuildingType::kHospital);
}

[[maybe_unused]] const bool kHospitalScreensRegistered = ScreenRegistry::family(&registerHospitalScreens);

}  // namespace
