/*
 * Hands the screen registry, during static initialisation, a function that adds two item purchase
 * dialogs, each under the id of its own name.
 */
#include "Classes/View/Dialog/BuyItemConfirmDialog.h"
#include "Classes/View/Dialog/CashBuyItemConfirmDialog.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerDialogScreens(ScreenRegistry& screens) {
    screens.add<BuyItemConfirmDialog>(ScreenId::BuyItemConfirmDialog);
    screens.add<CashBuyItemConfirmDialog>(ScreenId::CashBuyItemConfirmDialog);
}
[[maybe_unused]] const bool kDialogScreensRegistered = ScreenRegistry::family(&registerDialogScreens);

}  // namespace
