/*
 * Enters the beastiary's dialogs and lists in the ScreenRegistry by ScreenId, and the building's
 * own panel in the child layer factory by building type. The registering function is handed over
 * while the program's globals are initialised, so no other code has to name it.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/Beast/BeastArchiveTabListLayer.h"
#include "Classes/View/Building/Beast/BeastEggTabListLayer.h"
#include "Classes/View/Building/Beast/BeastEggUseDialog.h"
#include "Classes/View/Building/Beast/BeastEggUseLayer.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"
#include "Classes/View/Building/Beast/HatchDialogs.h"
#include "Classes/View/Building/Beast/NewBeastCageUnlockDialog.h"
#include "Classes/View/Building/Beast/NewBuildingBeastiaryLayer.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The beastiary: its panel, the eggs and the archive, the egg windows and the hatching, and the unlock offer.
void registerBeastScreens(ScreenRegistry& screens) {
    screens.add<BeastEggTabListLayer>(ScreenId::BeastEggTabListLayer);
    screens.add<BeastArchiveTabListLayer>(ScreenId::BeastArchiveTabListLayer);
    screens.add<BeastInfoDialog>(ScreenId::BeastInfoDialog);
    screens.add<HatchConfirmDialog>(ScreenId::HatchConfirmDialog);
    screens.add<HatchSuccessDialog>(ScreenId::HatchSuccessDialog);
    screens.add<NewBeastCageUnlockDialog>(ScreenId::NewBeastCageUnlockDialog);
    screens.add<BeastEggUseDialog>(ScreenId::BeastEggUseDialog);
    screens.add<BeastEggUseLayer>(ScreenId::BeastEggUseLayer);
    // Keyed by BuildingType instead of a ScreenId, so this one bypasses `screens`.
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingBeastiaryLayer>(BuildingType::kBeastiary);
}

// Initialising this constant is what makes the call to the registry; its value is never read,
// hence maybe_unused.
[[maybe_unused]] const bool kBeastScreensRegistered = ScreenRegistry::family(&registerBeastScreens);

}  // namespace
