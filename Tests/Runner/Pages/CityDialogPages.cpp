#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/View/Dialog/City/TameBullDialogs.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The city's small dialogs: the bull's training, its guide and its history.
namespace test::pages {
namespace {

/// The bull in training, two points short of working, as the server's bull reply carries it.
void bullInTraining() {
    receive("egoi",
            {{"user_ox", ValueMap{{"status", 1}, {"train_points", 1}, {"train_countdown", 0}, {"pro_resource", 0}}}});
}

int32_t bullFodder() {
    const auto row = ConfigManager::getInstance()->getDataConfig("new_monster");
    return row ? static_cast<int32_t>(row->getValue("k6")) : 0;
}

[[maybe_unused]] const bool kCityDialogPages = addPages({
    {"TameBullTrainingItemWindow", Game, inCity([](MainScene&) {
         bullInTraining();
         TameBullTrainingItemWindow::showUseItemTrainingWindow(TameBullTrainingItemWindow::kItem, bullFodder());
     })},
    {"TameBullTrainingGuideWindow", Game, inCity([](MainScene&) {
         TameBullTrainingGuideWindow::showTameBullTrainingGuideWindow(TameBullTrainingItemWindow::kItem,
                                                                      TameBullTrainingGuideWindow::kBuildAcademy);
     })},
    {"TameBullHistoryDescLayer", Game, inCity([](MainScene&) { TameBullHistoryDescLayer::showHistoryDescWindow(); })},
});

}  // namespace
}  // namespace test::pages
