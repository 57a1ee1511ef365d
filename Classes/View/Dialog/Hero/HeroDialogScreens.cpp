/*
 * Ties six dialogs to their screen ids by handing the screen registry a function that adds them.
 */
#include "Classes/View/Dialog/Hero/EventMemberInfoDialogs.h"
#include "Classes/View/Dialog/Hero/ForgeOKDialog.h"
#include "Classes/View/Dialog/Hero/GemInfoDialog.h"
#include "Classes/View/Dialog/Hero/UnlockHeroDialogs.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerHeroDialogScreens(ScreenRegistry& screens) {
    screens.add<NewEventAllianceMemberInfoDialog>(ScreenId::NewEventAllianceMemberInfoDialog);
    screens.add<NewEventCampMemberInfoDialog>(ScreenId::NewEventCampMemberInfoDialog);
    screens.add<ForgeOKDialog>(ScreenId::ForgeOKDialog);
    screens.add<GemInfoDialog>(ScreenId::GemInfoDialog);
    screens.add<UnlockHeroDialog>(ScreenId::UnlockHeroDialog);
    screens.add<UnlockHeroLevelDialog>(ScreenId::UnlockHeroLevelDialog);
}
// The initializer is there for its call, which hands over the function during static
// initialization; the attribute prevents a warning about a constant that nothing reads.
[[maybe_unused]] const bool kHeroDialogScreensRegistered = ScreenRegistry::family(&registerHeroDialogScreens);

}  // namespace
