#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The unlock dialogs of the beastiary, the showroom, the temple and the black market.
void registerSpecialUnlockDialogs(ScreenRegistry& screens) {
    screens.add<BeastUnlockDialog>(ScreenId::BeastUnlockDialog);
    screens.add<ShowroomUnlockDialog>(ScreenId::ShowroomUnlockDialog);
    screens.add<TempleUnlockDialog>(ScreenId::TempleUnlockDialog);
    screens.add<BlackMarketUnlockDialog>(ScreenId::BlackMarketUnlockDialog);
}

[[maybe_unused]] const bool kSpecialUnlockDialogsRegistered = ScreenRegistry::family(&registerSpecialUnlockDialogs);

}  // namespace
