#include "Classes/View/Dialog/World/BattleServerGateDialog.h"
#include "Classes/View/Dialog/World/KingdomBuffDialog.h"
#include "Classes/View/Dialog/World/ModifyKingdomNameDialog.h"
#include "Classes/View/Dialog/World/WonderInfoWindow.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerWorldDialogScreens(ScreenRegistry& screens) {
    screens.add<WonderInfoWindow>(ScreenId::WonderInfoWindow);
    screens.add<BattleServerGateDialog>(ScreenId::BattleServerGateDialog);
    screens.add<KingdomBuffDialog>(ScreenId::KingdomBuffDialog);
    screens.add<ModifyKingdomNameDialog>(ScreenId::ModifyKingdomNameDialog);
}
[[maybe_unused]] const bool kWorldDialogScreensRegistered = ScreenRegistry::family(&registerWorldDialogScreens);

}  // namespace
