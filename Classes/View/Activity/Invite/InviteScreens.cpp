/*
 * Ties the screen classes of the invitation and the recall to their ScreenId values, in one
 * function that is handed to ScreenRegistry::family during static initialisation.
 */
#include "Classes/View/Activity/Invite/InviteCodeDialog.h"
#include "Classes/View/Activity/Invite/InvitePanels.h"
#include "Classes/View/Activity/Invite/RecallRewardLayer.h"
#include "Classes/View/Activity/Invite/RecallWindows.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerInviteScreens(ScreenRegistry& screens) {
    screens.add<LimitInviteLayer>(ScreenId::LimitInviteLayer);
    screens.add<RecallRewardLayer>(ScreenId::RecallRewardLayer);
    screens.add<RecallBackLayer>(ScreenId::RecallBackLayer);
    screens.add<LimitInviteCodeDialog>(ScreenId::LimitInviteCodeDialog);
    screens.add<RecallBackCodeDialog>(ScreenId::RecallBackCodeDialog);
    screens.add<RecallBackConfirmWindow>(ScreenId::RecallBackConfirmWindow);
    screens.add<RecallRewardGotWindow>(ScreenId::RecallRewardGotWindow);
}
// Nothing reads this constant, hence maybe_unused. It exists for its initialiser: without it the
// function above would not be handed over.
[[maybe_unused]] const bool kInviteScreensRegistered = ScreenRegistry::family(&registerInviteScreens);

}  // namespace
