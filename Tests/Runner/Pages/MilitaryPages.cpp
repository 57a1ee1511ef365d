#include <functional>
#include <memory>
#include <string>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"
#include "Classes/View/Building/Hospital/HealingSelectLayer.h"
#include "Classes/View/Building/Hospital/HospitalTableviewLayer.h"
#include "Classes/View/Building/Hospital/NewBuildingHospitalLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Building/Wall/NewBuildingWallLayer.h"
#include "Classes/View/Building/Wall/NewBuildingWallMonsterSelectLayer.h"
#include "Classes/View/Building/Wall/NewBuildingWallMonsterTabView.h"
#include "Classes/View/Building/Wall/NewBuildingWallNormalTabView.h"
#include "Classes/View/Building/Wall/TrapSelectLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The hospital's and the wall's windows with their panels, each opened in the developed city as a tap on the
// building opens it.
namespace test::pages {
namespace {

/// The building window's panel of that class, once the scene shows it.
template <class Layer>
Layer* shownChild(MainScene& scene) {
    auto* window = dynamic_cast<NewBuildingLayer*>(scene.find(ScreenId::NewBuildingLayer));
    return window ? dynamic_cast<Layer*>(window->getChildLayer()) : nullptr;
}

/// Waits until the building window's panel of that class is `ready`, then runs `then` on it. A wait whose panel
/// closed before it was ready ends too, with nothing done, so that it does not outlive its screen.
template <class Layer>
void whenPanelReady(MainScene& scene, std::function<bool(Layer&)> ready, std::function<void(Layer&)> then) {
    auto seen = std::make_shared<bool>(false);
    whenReady(
        scene,
        [&scene, ready, seen] {
            Layer* panel = shownChild<Layer>(scene);
            if (!panel) return *seen;
            *seen = true;
            return ready(*panel);
        },
        [&scene, then] {
            if (Layer* panel = shownChild<Layer>(scene)) then(*panel);
        });
}

/// The window of the building type as a tap opens it; once `ready` holds, the node that `then` gives takes the
/// page's name.
template <class Layer>
Screen buildingPage(
    const std::string& page, int32_t type, std::function<bool(Layer&)> ready, std::function<engine::Node*(Layer&)> then,
    std::function<void()> before = [] {}) {
    return {page, Game, inCity([page, type, ready, then, before](MainScene& scene) {
                before();
                scene.showNewBuildingLayer(Building::getHighestLevelBuilding(type), false);
                whenPanelReady<Layer>(scene, ready, [page, then](Layer& panel) {
                    if (engine::Node* node = then(panel)) node->setName(page);
                });
            })};
}

// ---- The hospital

bool hospitalShowsList(NewBuildingHospitalLayer& hospital) {
    return !hospital.isWaiting() && hospital.getSoldierList() && hospital.getSoldierList()->isVisible();
}

bool hospitalShowsHealing(NewBuildingHospitalLayer& hospital) {
    return !hospital.isWaiting() && hospital.getHealingWidget() && hospital.getHealingWidget()->isVisible();
}

// ---- The wall

bool wallShowsTraps(NewBuildingWallLayer& wall) { return wall.getTrapTab() && !wall.getTrapTab()->getTraps().empty(); }

/// The panel of the first trap type that is unlocked, or locked, as a tap on its card opens it.
engine::Node* openTrapPanel(NewBuildingWallLayer& wall, bool unlocked) {
    NewBuildingWallNormalTabView* tab = wall.getTrapTab();
    if (!tab) return nullptr;
    for (const auto& trap : tab->getTraps()) {
        if (BattleController::isTrapUnlock(*trap) != unlocked) continue;
        tab->showTrapSelectLayer(trap);
        return tab->getTrapSelectLayer();
    }
    return nullptr;
}

/// A batch of ten of the first trap type that the player can build, as the panel's build button sends it.
void startTraps() {
    const auto queue = GameUser::getInstance()->getIdleTrapQueue();
    if (!queue) return;
    for (const auto& [id, trap] : GameUser::getInstance()->getTrapDatas()) {
        if (!BattleController::isTrapUnlock(*trap)) continue;
        BattleManager::getInstance()->doTrapTraining(queue->getId(), trap->getTrapId(), 10);
        return;
    }
}

/// The beast tab, as its tab button shows it, once its fields have come.
engine::Node* openBeastTab(NewBuildingWallLayer& wall) {
    if (wall.getTabBar()) wall.getTabBar()->setTableButtonSelect(NewBuildingWallLayer::kBeastTab, -1);
    return wall.getBeastTab();
}

/// The first beast row of the tables.
int32_t firstBeastRow() {
    const auto& rows = BeastConfig::getBeastConfigs();
    return rows.empty() ? 0 : rows.begin()->first;
}

[[maybe_unused]] const bool kMilitaryPages = addPages({
    buildingPage<NewBuildingHospitalLayer>("NewBuildingHospitalLayer", BuildingType::kHospital, hospitalShowsList,
                                           [](NewBuildingHospitalLayer& hospital) -> engine::Node* {
                                               // As the choose-all button fills the order.
                                               hospital.autoSelectCuringSoldiers();
                                               hospital.updateViewKeepPlace();
                                               return &hospital;
                                           }),
    // The choose-all and heal buttons start a healing; the window then shows it. A healing started by an earlier
    // opening goes on.
    {"NewBuildingHospitalLayerHealing", Game, inCity([](MainScene& scene) {
         scene.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kHospital), false);
         whenPanelReady<NewBuildingHospitalLayer>(
             scene,
             [](NewBuildingHospitalLayer& hospital) {
                 return hospitalShowsList(hospital) || hospitalShowsHealing(hospital);
             },
             [&scene](NewBuildingHospitalLayer& hospital) {
                 if (!hospitalShowsHealing(hospital)) {
                     hospital.autoSelectCuringSoldiers();
                     BattleManager::getInstance()->doSoldierRecover(hospital.getSelection());
                 }
                 whenPanelReady<NewBuildingHospitalLayer>(
                     scene, hospitalShowsHealing,
                     [](NewBuildingHospitalLayer& shown) { shown.setName("NewBuildingHospitalLayerHealing"); });
             });
     })},
    buildingPage<NewBuildingHospitalLayer>("HealingSelectLayer", BuildingType::kHospital, hospitalShowsList,
                                           [](NewBuildingHospitalLayer& hospital) -> engine::Node* {
                                               if (hospital.getWounded().empty()) return nullptr;
                                               hospital.showHealingSelectLayer(hospital.getWounded().front());
                                               return hospital.getHealingSelectLayer();
                                           }),
    buildingPage<NewBuildingWallLayer>("NewBuildingWallLayer", BuildingType::kWall, wallShowsTraps,
                                       [](NewBuildingWallLayer& wall) { return &wall; }),
    buildingPage<NewBuildingWallLayer>(
        "NewBuildingWallLayerTraining", BuildingType::kWall,
        [](NewBuildingWallLayer& wall) { return wallShowsTraps(wall) && wall.isTrapTraining(); },
        [](NewBuildingWallLayer& wall) { return &wall; }, startTraps),
    buildingPage<NewBuildingWallLayer>("TrapSelectLayer", BuildingType::kWall, wallShowsTraps,
                                       [](NewBuildingWallLayer& wall) { return openTrapPanel(wall, true); }),
    buildingPage<NewBuildingWallLayer>("TrapSelectLayerLocked", BuildingType::kWall, wallShowsTraps,
                                       [](NewBuildingWallLayer& wall) { return openTrapPanel(wall, false); }),
    buildingPage<NewBuildingWallLayer>("NewBuildingWallMonsterTabView", BuildingType::kWall, wallShowsTraps,
                                       openBeastTab),
    {"NewBuildingWallMonsterSelectLayer", Game, inCity([](MainScene& scene) {
         // As the assign button of the first open field shows it.
         scene.showNewBuildingWallMonsterSelectLayer();
         if (auto* picker = dynamic_cast<NewBuildingWallMonsterSelectLayer*>(
                 scene.find(ScreenId::NewBuildingWallMonsterSelectLayer)))
             picker->setIndex(1);
     })},
    // As the wall's beast picker opens it for a beast that the lord holds, once the lord's beasts have come.
    {"BeastInfoDialog", Game, inCity([](MainScene& scene) {
         BuildingManager::getInstance()->doGetBeastiaryInfo();
         whenReady(
             scene, [] { return BuildingDataManager::getInstance()->getBeastiaryData(firstBeastRow()) != nullptr; },
             [] {
                 if (BeastInfoDialog* dialog = BeastInfoDialog::showWindow(firstBeastRow())) dialog->showAllocation();
             });
     })},
});

}  // namespace
}  // namespace test::pages
