/*
 * Hands the screen registry, during static initialisation, one function that adds seven dialogs,
 * each under the screen id of its own name. The prize dialogs find and close themselves by these
 * ids, so the pairs must match those used in their classes.
 */
#include "Classes/View/Dialog/Prize/PrizeDialogs.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerPrizeDialogScreens(ScreenRegistry& screens) {
    screens.add<OnlinePrizeRewardDialog>(ScreenId::OnlinePrizeRewardDialog);
    screens.add<SecretPrizeRewardDialog>(ScreenId::SecretPrizeRewardDialog);
    screens.add<OnlinePrizeRegisterDialog>(ScreenId::OnlinePrizeRegisterDialog);
    screens.add<VipBoxRewardDialog>(ScreenId::VipBoxRewardDialog);
    screens.add<BuyGemConfirmDialog>(ScreenId::BuyGemConfirmDialog);
    screens.add<MaintainceInfoDialog>(ScreenId::MaintainceInfoDialog);
    screens.add<SendItemsDialog>(ScreenId::SendItemsDialog);
}
[[maybe_unused]] const bool kPrizeDialogScreensRegistered = ScreenRegistry::family(&registerPrizeDialogScreens);

}  // namespace
