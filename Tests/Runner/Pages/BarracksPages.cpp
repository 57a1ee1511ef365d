#include <functional>
#include <string>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/View/Building/Barrack/Barrack2UnlockDialog.h"
#include "Classes/View/Building/Barrack/BuildingBarrackTrainTabView.h"
#include "Classes/View/Building/Barrack/NewBuildingBarrackLayer.h"
#include "Classes/View/Building/Barrack/SelectConfirmDialog.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/Building/Barrack/TrainingSelectLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The barracks window with its tabs and panels, and the dismissal window, each opened in the developed city as a tap
// opens it.
namespace test::pages {
namespace {

using BarracksThen = std::function<void(NewBuildingBarrackLayer&)>;

/// The barracks panel of the building window that the scene shows, once it has built its tabs.
NewBuildingBarrackLayer* shownBarracks(MainScene& scene) {
    auto* window = dynamic_cast<NewBuildingLayer*>(scene.find(ScreenId::NewBuildingLayer));
    auto* panel = window ? dynamic_cast<NewBuildingBarrackLayer*>(window->getChildLayer()) : nullptr;
    return panel && panel->getTabBar() ? panel : nullptr;
}

/// The window of the barracks of that type as the city shows it for a tap on the building; `ready` says when `then`
/// may act on it, and the node that `then` gives takes the page's name.
Screen barracksPage(const std::string& page, int32_t type, std::function<bool(NewBuildingBarrackLayer&)> ready,
                    std::function<engine::Node*(NewBuildingBarrackLayer&)> then) {
    return {page, Game, inCity([page, type, ready, then](MainScene& scene) {
                scene.showNewBuildingLayer(Building::getHighestLevelBuilding(type), false);
                whenReady(
                    scene,
                    [&scene, ready] {
                        NewBuildingBarrackLayer* panel = shownBarracks(scene);
                        return panel && ready(*panel);
                    },
                    [&scene, page, then] {
                        if (NewBuildingBarrackLayer* panel = shownBarracks(scene)) {
                            if (engine::Node* node = then(*panel)) node->setName(page);
                        }
                    });
            })};
}

bool always(NewBuildingBarrackLayer&) { return true; }
engine::Node* itself(NewBuildingBarrackLayer& panel) { return &panel; }

/// The first troop type of the tab that the player can train, or else its first.
std::shared_ptr<BarrackData> troopOf(const BuildingBarrackTrainTabView& tab, bool unlocked) {
    for (const auto& troop : tab.getSoldiers()) {
        if (BattleController::isSoldierUnlock(*troop) == unlocked) return troop;
    }
    return nullptr;
}

/// The quantity panel of the tab's first unlocked or locked troop type, as a tap on its card opens it.
engine::Node* openPanel(NewBuildingBarrackLayer& barracks, bool unlocked) {
    BuildingBarrackTrainTabView* tab = barracks.getTrainTab();
    const auto troop = tab ? troopOf(*tab, unlocked) : nullptr;
    if (!troop) return nullptr;
    tab->showTrainingSelectLayer(troop);
    return tab->getTrainingSelectLayer();
}

/// A batch of the first troop type in this barracks' idle queue, as its train button sends it.
void startBatch(int32_t type) {
    for (const auto& [id, troop] : GameUser::getInstance()->getBarrackDatas()) {
        if (!BattleController::isSoldierUnlock(*troop)) continue;
        const auto queue =
            GameUser::getInstance()->getIdleTrainingQueue(TrainingQueue::getTrainQueueByBuildingType(type));
        if (queue && troop->getSoldierId() / 1000 == 200) {
            BattleManager::getInstance()->doSoldierTraining(queue->getId(), troop->getSoldierId(), 20);
            return;
        }
    }
}

/// The first troop type that the developed city has at home.
std::shared_ptr<BarrackData> troopAtHome() {
    for (const auto& [id, troop] : GameUser::getInstance()->getBarrackDatas()) {
        if (troop->getSoldierNums() > 0) return troop;
    }
    return nullptr;
}

[[maybe_unused]] const bool kBarracksPages = addPages({
    barracksPage(
        "NewBuildingBarrackLayer", BuildingType::kBarracks,
        [](NewBuildingBarrackLayer& panel) { return panel.getTrainTab() != nullptr; }, itself),
    {"NewBuildingBarrackLayerTraining", Game, inCity([](MainScene& scene) {
         startBatch(BuildingType::kBarracks);
         whenReady(
             scene,
             [] {
                 const auto queue = GameUser::getInstance()->getDefaultTrainingQueue(1);
                 return queue && queue->getStartTime() > 0;
             },
             [&scene] {
                 scene.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kBarracks), false);
                 whenReady(
                     scene, [&scene] { return shownBarracks(scene) && shownBarracks(scene)->isSoldiersTraining(); },
                     [&scene] { shownBarracks(scene)->setName("NewBuildingBarrackLayerTraining"); });
             });
     })},
    barracksPage("BuildingBarrackPresetTabView", BuildingType::kBarracks, always,
                 [](NewBuildingBarrackLayer& panel) -> engine::Node* {
                     panel.getTabBar()->setTableButtonSelect(NewBuildingBarrackLayer::kPresetTab, -1);
                     return panel.getPresetTab();
                 }),
    barracksPage("TrainingSelectLayer", BuildingType::kBarracks, always,
                 [](NewBuildingBarrackLayer& panel) { return openPanel(panel, true); }),
    barracksPage("TrainingSelectLayerLocked", BuildingType::kBarracks, always,
                 [](NewBuildingBarrackLayer& panel) { return openPanel(panel, false); }),
    // Short of food and wood, as the server tells the game when it holds little of them, the train button of the
    // panel offers the batch confirmation.
    {"SelectConfirmDialog", Game, inCity([](MainScene& scene) {
         receive("pr", {{"resource", ValueVector{ValueMap{{"rss_id", ResourceId::kFood}, {"rss_value", 300}},
                                                 ValueMap{{"rss_id", ResourceId::kWood}, {"rss_value", 200}}}}});
         scene.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kBarracks), false);
         whenReady(
             scene, [&scene] { return shownBarracks(scene) && shownBarracks(scene)->getTrainTab(); },
             [&scene] {
                 NewBuildingBarrackLayer* barracks = shownBarracks(scene);
                 auto* select = dynamic_cast<TrainingSelectLayer*>(openPanel(*barracks, true));
                 if (!select) return;
                 select->updateSelectedNum(select->getBatchLimit());
                 const auto troop = troopOf(*barracks->getTrainTab(), true);
                 const auto queue = GameUser::getInstance()->getIdleTrainingQueue(1);
                 SelectConfirmDialog::showWindow(select->getMissingResources(), queue ? queue->getId() : 0,
                                                 troop->getSoldierId(), select->getSelectedNum());
                 if (engine::Node* dialog = scene.find(ScreenId::SelectConfirmDialog))
                     dialog->setName("SelectConfirmDialog");
             });
     })},
    // As a tap on the plot of the second barracks opens it while the building is locked.
    {"Barrack2UnlockDialog", Game, inCity([](MainScene&) { Barrack2UnlockDialog::showWindow(); })},
    {"SoldierDismissLayer", Game, inCity([](MainScene&) {
         if (const auto troop = troopAtHome())
             SoldierDismissLayer::showDismissLayer(troop->getSoldierId(), troop->getSoldierNums(),
                                                   DismissType::kSoldiers);
     })},
});

}  // namespace
}  // namespace test::pages
