#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Dialog/Odds/ItemOddTableViewLayer.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Dialog/World/KingdomBuffDialog.h"
#include "Classes/View/Dialog/World/ModifyKingdomNameDialog.h"
#include "Classes/View/Dialog/World/WonderInfoWindow.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The odds of a box and the dialogs of the world: a wonder's information, the battle-server gate, the kingdom's buffs
// and its new name.
namespace test::pages {
namespace {

/// A chest that holds another chest, a gem chest and gems.
constexpr int32_t kRoyalCoffer = 1060005;
/// The capital of the kingdom, with gifts that have odds of their own.
constexpr int32_t kCapitalWonder = 1;
/// The battle kingdom of the map of kingdoms.
constexpr int32_t kBattleKingdom = 9;
constexpr int32_t kDialogOwnKingdom = 1;

[[maybe_unused]] const bool kWorldDialogPages = addPages({
    {"ItemOddsDialog", Game,
     inCity([](MainScene&) { ItemOddsDialog::showOdds(kRoyalCoffer, ItemOddTableViewLayer::kItemBox); })},
    // A world monster's drops, green for what dropped and red for what did not.
    namedInCity("ItemOddsDialogDrops",
                [](MainScene& scene) {
                    ItemOddsDialog::showOdds("300010;310010;1060001", "1|0|", ItemOddsDialog::kMarkedMode);
                    return scene.find(ScreenId::ItemOddsDialog);
                }),
    // Over the world map, where the wonders stand.
    {"WonderInfoWindow", Game,
     inWorld("WonderInfoWindow", screenOf<WonderInfoWindow>(),
             [](MainScene&) { WonderInfoWindow::showWindow(kCapitalWonder); })},
    // A tap on the battle kingdom of the map of kingdoms asks for the battle servers, whose list opens the gate.
    {"BattleServerGateDialog", Game, inCity([](MainScene& scene) {
         scene.switchToServerMapMode();
         WorldManager::getInstance()->doGetBattleServerList(kBattleKingdom);
     })},
    {"KingdomBuffDialog", Game, inCity([](MainScene&) { KingdomBuffDialog::showWindow(); })},
    {"ModifyKingdomNameDialog", Game,
     inCity([](MainScene&) { ModifyKingdomNameDialog::showWindow(kDialogOwnKingdom); })},
});

}  // namespace
}  // namespace test::pages
