#include "Classes/Controller/ItemController.h"
#include "Classes/View/Dialog/CashBuyItemConfirmDialog.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The dialogs that the rest of the game opens over the main scene.
namespace test::pages {
namespace {

/// An item that the developed city lacks and the store sells for gems.
constexpr int32_t kStewardsKey = 1020804;

[[maybe_unused]] const bool kDialogPages = addPages({
    {"BuyItemConfirmDialog", Game,
     inCity([](MainScene&) { ItemController::getInstance()->showBuyItemConfigWnd(kStewardsKey, nullptr, 1, ""); })},
    {"CashBuyItemConfirmDialog", Game,
     inCity([](MainScene&) { CashBuyItemConfirmDialog::show("W60099", "W60100", "gold21", 99.99); })},
});

}  // namespace
}  // namespace test::pages
