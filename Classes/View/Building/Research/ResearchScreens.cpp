#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Research/BuildingAcademyLayer.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The academy's window in the building window, and the research window that its categories open.
void registerResearchScreens(ScreenRegistry& screens) {
    screens.add<BuildingResearchLayer>(ScreenId::BuildingResearchLayer);
    BuildingChildLayerFactory::addBuildingChildLayer<BuildingAcademyLayer>(BuildingType::kAcademy);
}

[[maybe_unused]] const bool kResearchScreensRegistered = ScreenRegistry::family(&registerResearchScreens);

}  // namespace
