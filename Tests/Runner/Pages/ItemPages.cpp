#include <memory>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Item/Bag/ItemLayer.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/Item/Resource/NewItemResourceUseLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The bag and the item shops, the speed-up screen and the resource top-up.
namespace test::pages {
namespace {

/// Enough troops that their training outlasts the page's cycle, each round of which stays a while in the background.
constexpr int32_t kItemPagesBatch = 400;

/// A batch of the first troop type that the barracks can train, sent as its train button sends it.
void trainForBoost() {
    GameUser* user = GameUser::getInstance();
    const auto queue = user->getIdleTrainingQueue(TrainingQueue::getTrainQueueByBuildingType(BuildingType::kBarracks));
    if (!queue) return;
    for (const auto& [id, troop] : user->getBarrackDatas()) {
        if (BattleController::isSoldierUnlock(*troop) && troop->getSoldierId() / 1000 == 200) {
            BattleManager::getInstance()->doSoldierTraining(queue->getId(), troop->getSoldierId(), kItemPagesBatch);
            return;
        }
    }
}

std::shared_ptr<TrainingQueue> runningTraining() {
    const auto queue = GameUser::getInstance()->getDefaultTrainingQueue(1);
    return queue && queue->getStartTime() > 0 && queue->isBusy() ? queue : nullptr;
}

/// The upgrade of the city's lowest building, as the upgrade panel's button sends it.
void upgradeForBoost() {
    std::shared_ptr<Building> lowest;
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (!building || building->getItemId() == BuildingType::kHeadquarters || building->getStatus() != 0) continue;
        if (!lowest || building->getLevel() < lowest->getLevel()) lowest = building;
    }
    if (lowest) BuildingManager::getInstance()->doUpgrade(lowest->getId());
}

std::shared_ptr<BuildingQueue> runningConstruction() {
    for (const auto& [id, queue] : BuildingDataManager::getInstance()->getBuildingQueues()) {
        if (queue && queue->isBusy()) return queue;
    }
    return nullptr;
}

[[maybe_unused]] const bool kItemPages = addPages({
    {"ItemLayer", Game, inCity([](MainScene& scene) { scene.showItemLayer(1); })},
    namedInCity("ItemLayerStore",
                [](MainScene& scene) -> engine::Node* {
                    scene.showItemLayer(2);
                    return scene.find(ScreenId::ItemLayer);
                }),
    // The alliance store, with the player's loyalty over its list.
    namedInCity("ItemLayerAllianceStore",
                [](MainScene& scene) -> engine::Node* {
                    scene.showItemLayer(3);
                    return scene.find(ScreenId::ItemLayer);
                }),
    {"BoostLayer", Game, inCity([](MainScene& scene) {
         trainForBoost();
         whenReady(
             scene, [] { return runningTraining() != nullptr; },
             [&scene] {
                 scene.getBoostLayer()->updateBoostLayer(runningTraining(), UserManager::kTrainingQueue, "201803",
                                                         false);
                 scene.showBoostLayer();
             });
     })},
    // Known by its name, which it takes once the sandbox has started the upgrade.
    {"BoostLayerConstruction", Game, inCity([](MainScene& scene) {
         upgradeForBoost();
         whenReady(
             scene, [] { return runningConstruction() != nullptr; },
             [&scene] {
                 scene.getBoostLayer()->updateBoostLayer(runningConstruction(), UserManager::kConstructionQueue,
                                                         "201800", false);
                 scene.showBoostLayer();
                 if (engine::Node* boost = scene.find(ScreenId::BoostLayer)) {
                     boost->setName("BoostLayerConstruction");
                 }
             });
     })},
    {"NewItemResourceUseLayer", Game,
     inCity([](MainScene& scene) { scene.showItemUseResourceLayer(ResourceId::kWood, 12345.7); })},
});

}  // namespace
}  // namespace test::pages
