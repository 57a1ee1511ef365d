/*
 * Hands the barracks' dialogs to the screen registry by screen id, and their window to the
 * building layer factory by building type.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/Barrack/Barrack2UnlockDialog.h"
#include "Classes/View/Building/Barrack/NewBuildingBarrackLayer.h"
#include "Classes/View/Building/Barrack/SelectConfirmDialog.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The barracks, their training and the dismissal of units.
void registerBarrackScreens(ScreenRegistry& screens) {
    screens.add<SoldierDismissLayer>(ScreenId::SoldierDismissLayer);
    screens.add<SelectConfirmDialog>(ScreenId::SelectConfirmDialog);
    screens.add<Barrack2UnlockDialog>(ScreenId::Barrack2UnlockDialog);
    // Both barracks share one window class, which learns its building later through
    // updateBuilding.
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingBarrackLayer>(BuildingType::kBarracks);
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingBarrackLayer>(BuildingType::kSecondBarracks);
}

// The initializer is what matters: it runs as a static and passes the function on, while the bool
// itself is never read.
[[maybe_unused]] const bool kBarrackScreensRegistered = ScreenRegistry::family(&registerBarrackScreens);

}  // namespace
