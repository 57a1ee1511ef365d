/*
 * Hands the screen registry, during static initialisation, the function that adds the odds dialog
 * under its id.
 */
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerOddsScreens(ScreenRegistry& screens) { screens.add<ItemOddsDialog>(ScreenId::ItemOddsDialog); }
[[maybe_unused]] const bool kOddsScreensRegistered = ScreenRegistry::family(&registerOddsScreens);

}  // namespace
