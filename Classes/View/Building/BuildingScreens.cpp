/*
 * Registers the building window, its detail popup and the avatar hall's screens, and adds the
 * avatar hall's panel to the factory. It also sets the step that passes a building record to the
 * window's node.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"
#include "Classes/View/Building/AvatarHall/AvatarUnlockDialog.h"
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarLayer.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The building window and the screens around it.
void registerBuildingScreens(ScreenRegistry& screens) {
    screens.add<NewBuildingLayer>(ScreenId::NewBuildingLayer);
    screens.add<NewBuildingDetailPopupLayer>(ScreenId::NewBuildingDetailPopupLayer);
    screens.add<AvatarUnlockDialog>(ScreenId::AvatarUnlockDialog);
    screens.add<AvatarHallInfoWnd>(ScreenId::AvatarHallInfoWnd);
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingAvatarLayer>(BuildingType::kAvatarHall);
    // The step receives a plain TouchChainNode, so its callers need not know the window's class.
    screens.steps.showNewBuildingLayer = [](TouchChainNode& node, const std::shared_ptr<Building>& building,
                                            bool refresh) {
        // The cast is to a reference, so a node of another class throws std::bad_cast instead of
        // being skipped.
        dynamic_cast<NewBuildingLayer&>(node).updateBuilding(building, refresh);
    };
}

// Initialising this constant passes the function above to the registry; no other code here calls
// it.
[[maybe_unused]] const bool kBuildingScreensRegistered = ScreenRegistry::family(&registerBuildingScreens);

}  // namespace
