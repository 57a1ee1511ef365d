/*
 * Makes the treasure panel and its four dialogs known to the screen registry under their ids,
 * through one function handed over during static initialisation.
 */
#include "Classes/View/Activity/Treasure/TreasureLayer.h"
#include "Classes/View/Dialog/Treasure/TreasureBigRewardDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureInfoDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureRankDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureTenRewardDialog.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerTreasureScreens(ScreenRegistry& screens) {
    screens.add<TreasureLayer>(ScreenId::TreasureLayer);
    screens.add<TreasureTenRewardDialog>(ScreenId::TreasureTenRewardDialog);
    screens.add<TreasureBigRewardDialog>(ScreenId::TreasureBigRewardDialog);
    screens.add<TreasureInfoDialog>(ScreenId::TreasureInfoDialog);
    screens.add<TreasureRankDialog>(ScreenId::TreasureRankDialog);
}
// The value itself is not read here: its initialiser is there for the call, and the attribute
// silences the warning about an unused constant.
[[maybe_unused]] const bool kTreasureScreensRegistered = ScreenRegistry::family(&registerTreasureScreens);

}  // namespace
