/*
 * Puts the three store dialogs into the screen registry under their ids. The constant at the end
 * exists for its initializer, which hands the registration function over during static
 * initialization.
 */
#include "Classes/View/Dialog/Store/DailySaleDialog.h"
#include "Classes/View/Dialog/Store/DingyueConfirmWindow.h"
#include "Classes/View/Dialog/Store/DingyueDialog.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerStoreDialogScreens(ScreenRegistry& screens) {
    screens.add<DailySaleDialog>(ScreenId::DailySaleDialog);
    screens.add<DingyueConfirmWindow>(ScreenId::DingyueConfirmWindow);
    screens.add<DingyueDialog>(ScreenId::DingyueDialog);
}
[[maybe_unused]] const bool kStoreDialogScreensRegistered = ScreenRegistry::family(&registerStoreDialogScreens);

}  // namespace
