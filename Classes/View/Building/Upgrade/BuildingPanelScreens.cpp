#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The command panel for constructing, upgrading and researching.
void registerBuildingPanelScreens(ScreenRegistry& screens) {
    screens.add<NewBuildingUpgradeLayer>(ScreenId::NewBuildingUpgradeLayer);
}

[[maybe_unused]] const bool kBuildingPanelScreensRegistered = ScreenRegistry::family(&registerBuildingPanelScreens);

}  // namespace
