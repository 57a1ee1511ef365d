#include <memory>
#include <utility>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Coffers/BuildingGoldStoreDepositLayer.h"
#include "Classes/View/Building/Coffers/BuildingGoldStoreLayer.h"
#include "Classes/View/Building/Coffers/NewGoldStoreDepositWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The coffers of both generations with their deposit screens and the locked notice, and the gold mine with the
// friends of a linked account, each as the player opens it in the developed city.
namespace test::pages {
namespace {

Building::Ptr coffers() { return Building::getHighestLevelBuilding(BuildingType::kGoldStore); }

/// Runs `show` once the deposit has come from the server, and for a `running` one once a deposit runs: the page lays
/// the smallest that the first plan takes unless one runs already, as a second would be refused with an alert over the
/// window.
void withDeposit(MainScene& scene, bool running, std::function<void()> show) {
    UserManager::getInstance()->doGetBankInfo();
    auto laid = std::make_shared<bool>(false);
    whenReady(
        scene,
        [running, laid] {
            const auto deposit = UserDataManager::getInstance()->getDepositData();
            if (!deposit || !running) return deposit != nullptr;
            if (deposit->isIdle() && !std::exchange(*laid, true))
                UserManager::getInstance()->doGoldStoreDeposit(0, 400, 1);
            return deposit->isProcessing();
        },
        std::move(show));
}

/// The deposit window of a plan of the coffers with levels: the trial plan's, or the level's.
void showDepositWindow(int32_t level) {
    const auto building = coffers();
    auto* window = NewGoldStoreDepositWindow::create();
    if (!building || !window) return;
    window->updateDeposit(building->getId(), building->getBuildingConfig()->getId(), BuildingType::kGoldStore, level,
                          level);
    window->setAnchorPoint({0.5f, 0.5f});
    // As the coffers' panel opens it: smaller on a short screen.
    const engine::Size visible = game::ui::visibleSize();
    if (visible.height < 1.4f * visible.width) window->setScale(0.88f);
    WindowController::getInstance()->showWindowInMiddle(window);
}

/// The coffers of one plan per level, which the switch "coffer_type" chooses when it is closed.
void closeLevelPlans() {
    receive("pc", {{"function", ValueVector{Value(ValueMap{{"id", "coffer_type"}, {"open", 0}})}}});
}

[[maybe_unused]] const bool kCoffersPages = addPages({
    {"NewBuildingGoldStoreLayer", Game, inCity([](MainScene& scene) { scene.showNewBuildingLayer(coffers(), false); })},
    {"NewGoldStoreDepositWindow", Game,
     inCity([](MainScene& scene) { withDeposit(scene, false, [] { showDepositWindow(1); }); })},
    namedInCity("NewGoldStoreDepositWindowRunning", screenOf<NewGoldStoreDepositWindow>(),
                [](MainScene& scene) { withDeposit(scene, true, [] { showDepositWindow(1); }); }),
    {"BuildingGoldStoreLayer", Game, inCity([](MainScene&) {
         closeLevelPlans();
         queueMainSceneAction([](MainScene& later) { later.showNewBuildingLayer(coffers(), false); });
     })},
    {"BuildingGoldStoreDepositLayer", Game, inCity([](MainScene& scene) {
         withDeposit(scene, false, [] {
             const auto building = coffers();
             auto* screen = BuildingGoldStoreDepositLayer::create();
             if (!building || !screen) return;
             screen->updateDeposit(building->getId(), building->getBuildingConfig()->getId(), 0);
             UIManager::getInstance()->openLayer(screen);
         });
     })},
    {"GoldStoreLockedWindow", Game, inCity([](MainScene&) {
         auto* window = GoldStoreLockedWindow::create();
         if (!window) return;
         window->showWindow(BuildingConfig::getBuildingConfig(BuildingType::kGoldStore, 10));
         WindowController::getInstance()->showWindowInMiddle(window);
     })},
    {"BuildingGoldMineLayer", Game, inCity([](MainScene& scene) {
         LocalDataManager::getInstance()->setUserLinkedFBAccount("social-page");
         scene.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kGoldMine), false);
     })},
});

}  // namespace
}  // namespace test::pages
