#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The list of what may be built on a free plot.
void registerConstructionScreens(ScreenRegistry& screens) {
    screens.add<BuildingConstructionListLayer>(ScreenId::BuildingConstructionListLayer);
}

[[maybe_unused]] const bool kConstructionScreensRegistered = ScreenRegistry::family(&registerConstructionScreens);

}  // namespace
