#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/Treasure/TreasureLayer.h"
#include "Classes/View/Dialog/Treasure/TreasureBigRewardDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureInfoDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureRankDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The treasure activity: its panel and its dialogs, on the developed city's treasure hunt.
namespace test::pages {
namespace {

constexpr int32_t kTenRolls = 2;

[[maybe_unused]] const bool kTreasurePages = addPages({
    {"TreasureLayer", Game, inCity([](MainScene&) { UIManager::getInstance()->showTreasureLayer(); })},
    // Ten rolls from the panel, whose wheel shows what they won. The player rolls once the panel has its wheel, which
    // comes when the wheel's sheet is read: a reply before it would find no wheel to show it.
    {"TreasureTenRewardDialog", Game, inCity([](MainScene& scene) {
         UIManager::getInstance()->showTreasureLayer();
         whenReady(
             scene,
             [&scene] {
                 const auto* panel = dynamic_cast<TreasureLayer*>(scene.find(ScreenId::TreasureLayer));
                 return panel && panel->getListLayer();
             },
             [] { UserManager::getInstance()->doRollTreasure(kTenRolls); });
     })},
    {"TreasureBigRewardDialog", Game, inCity([](MainScene&) { TreasureBigRewardDialog::showWindow(); })},
    {"TreasureInfoDialog", Game,
     inCity([](MainScene&) { TreasureInfoDialog::showWindow(TreasureInfoDialog::kPrizeChances); })},
    namedInCity("TreasureInfoDialogLuckLog",
                [](MainScene& scene) -> engine::Node* {
                    TreasureInfoDialog::showWindow(TreasureInfoDialog::kLuckLog);
                    return scene.find(ScreenId::TreasureInfoDialog);
                }),
    {"TreasureRankDialog", Game, inCity([](MainScene&) { TreasureRankDialog::showWindow(); })},
});

}  // namespace
}  // namespace test::pages
