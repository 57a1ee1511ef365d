#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/Building/Research/BuildingResearchTreeLayer.h"
#include "Classes/View/Building/Research/ResearchQueueRows.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The academy and the research window, each opened as its button opens it: with a research running, and the trees of
// two categories, one with its technology window open.
namespace test::pages {
namespace {

constexpr int32_t kEconomy = 1;
constexpr int32_t kArmy = 2;
constexpr int32_t kConstruction = 400100;
constexpr int32_t kCropRotation = 400200;

/// Construction learned at once, and then crop rotation, which needs it, researched in the first research queue;
/// `then` once it runs. A research that starts closes the building and research windows, so they open after it. Once
/// is enough, as the page opens again in the same game.
void withResearches(MainScene& scene, std::function<void(MainScene&)> then) {
    GameUser* user = GameUser::getInstance();
    if (!user->getTechData(kConstruction)) UserManager::getInstance()->doResearchImmediate(kConstruction);
    whenReady(
        scene, [user] { return user->getTechData(kConstruction) != nullptr; },
        [&scene, user, then] {
            const auto& queues = BuildingDataManager::getInstance()->getResearchQueues();
            if (!queues.empty() && !queues.begin()->second->isBusy() && !user->getTechData(kCropRotation))
                UserManager::getInstance()->doResearch(kCropRotation, queues.begin()->first);
            whenReady(
                scene, [] { return !game::research::busyResearchQueues().empty(); }, [&scene, then] { then(scene); });
        });
}

engine::Node* showResearch(MainScene& scene, int32_t category) {
    BuildingResearchLayer* research = scene.getBuildingResearchLayer();
    if (!research) return nullptr;
    research->updateResearch(category, nullptr);
    scene.showBuildingResearchLayer();
    return research;
}

[[maybe_unused]] const bool kResearchPages = addPages({
    namedInCity("BuildingAcademyLayer",
                [](MainScene& scene) {
                    withResearches(scene, [](MainScene& shown) {
                        shown.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kAcademy), false);
                    });
                }),
    namedInCity(
        "BuildingResearchLayer",
        [](MainScene& scene) { withResearches(scene, [](MainScene& shown) { showResearch(shown, kEconomy); }); }),
    namedInCity("BuildingResearchLayerArmy", [](MainScene& scene) { return showResearch(scene, kArmy); }),
    namedInCity("BuildingResearchLayerWindow",
                [](MainScene& scene) {
                    engine::Node* shown = showResearch(scene, kEconomy);
                    engine::Ref<BuildingResearchLayer> research(dynamic_cast<BuildingResearchLayer*>(shown));
                    whenReady(
                        scene, [research] { return research && research->getTreeLayer(); },
                        [research] { research->getTreeLayer()->showTechWindow(kConstruction); });
                    return shown;
                }),
});

}  // namespace
}  // namespace test::pages
