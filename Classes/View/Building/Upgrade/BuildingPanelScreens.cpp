#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

// The command panel for constructing, upgrading and researching.
void registerBuildingPanelScreens(ScreenRegistry& screens) {
    screens.add<NewBuildingUpgradeLayer>(ScreenId::NewBuildingUpgradeLayer);
}
