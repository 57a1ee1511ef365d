#include "Classes/Data/Building/Building.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

// The building window and the screens around it.
void registerBuildingScreens(ScreenRegistry& screens) {
    screens.add<NewBuildingLayer>(ScreenId::NewBuildingLayer);
    screens.steps.showNewBuildingLayer = [](TouchChainNode& node, const std::shared_ptr<Building>& building,
                                            bool refresh) {
        dynamic_cast<NewBuildingLayer&>(node).updateBuilding(building, refresh);
    };
}
