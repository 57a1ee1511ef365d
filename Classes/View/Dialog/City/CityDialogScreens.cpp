/*
 * Adds seven city dialog classes to the screen registry, each under the ScreenId of the same name.
 * The work is done by one function, which is handed to ScreenRegistry::family rather than called
 * here.
 */
#include "Classes/View/Dialog/City/ChristmasTreeRewardDialog.h"
#include "Classes/View/Dialog/City/CityMiniEventWindows.h"
#include "Classes/View/Dialog/City/FacebookFeedDialog.h"
#include "Classes/View/Dialog/City/TameBullDialogs.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerCityDialogScreens(ScreenRegistry& screens) {
    screens.add<ChristmasTreeRewardDialog>(ScreenId::ChristmasTreeRewardDialog);
    screens.add<FacebookFeedDialog>(ScreenId::FacebookFeedDialog);
    screens.add<CityMiniEventInfoWindow>(ScreenId::CityMiniEventInfoWindow);
    screens.add<CityMiniEventComfirmWindow>(ScreenId::CityMiniEventComfirmWindow);
    screens.add<TameBullHistoryDescLayer>(ScreenId::TameBullHistoryDescLayer);
    screens.add<TameBullTrainingItemWindow>(ScreenId::TameBullTrainingItemWindow);
    screens.add<TameBullTrainingGuideWindow>(ScreenId::TameBullTrainingGuideWindow);
}
// The initialiser is wanted for its call; nothing here reads the bool, hence maybe_unused.
[[maybe_unused]] const bool kCityDialogScreensRegistered = ScreenRegistry::family(&registerCityDialogScreens);

}  // namespace
