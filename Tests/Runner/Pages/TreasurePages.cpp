#include "Classes/Logic/User/UserManager.h"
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
    // Ten rolls from the panel, whose wheel shows what they won.
    {"TreasureTenRewardDialog", Game, inCity([](MainScene&) {
         UIManager::getInstance()->showTreasureLayer();
         UserManager::getInstance()->doRollTreasure(kTenRolls);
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
