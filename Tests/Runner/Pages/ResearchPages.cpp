#include <algorithm>
#include <functional>
#include <span>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Research/BuildingAcademyLayer.h"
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
constexpr int32_t kResearchPagesConstruction = 400100;
/// The economy tree's path to the research that runs: learned at once, each needing the one before.
constexpr int32_t kLearned[] = {kResearchPagesConstruction, 400200, 400400, 400600};
/// The fifth row's research, which runs for minutes: longer than a cycle of the pages, each round of which stays a
/// while in the background.
constexpr int32_t kRunning = 400700;

/// Learns the first of `path` that is not known yet at once, as its instant button does, and the rest after it; then
/// `then`.
void learnPath(MainScene& scene, std::span<const int32_t> path, std::function<void()> then) {
    GameUser* user = GameUser::getInstance();
    const auto next = std::ranges::find_if(path, [user](int32_t tech) { return !user->getTechData(tech); });
    if (next == path.end()) return then();
    const int32_t tech = *next;
    UserManager::getInstance()->doResearchImmediate(tech);
    whenReady(
        scene, [user, tech] { return user->getTechData(tech) != nullptr; },
        [&scene, rest = path.subspan(size_t(next - path.begin()) + 1), then] { learnPath(scene, rest, then); });
}

/// The path learned at once, and then the long research, which needs it, researched in the first research queue;
/// `then` once it runs. A research that starts closes the building and research windows, so they open after it. Once
/// is enough, as the page opens again in the same game.
void withResearches(MainScene& scene, std::function<void(MainScene&)> then) {
    learnPath(scene, kLearned, [&scene, then] {
        const auto& queues = BuildingDataManager::getInstance()->getResearchQueues();
        if (!queues.empty() && !queues.begin()->second->isBusy() && !GameUser::getInstance()->getTechData(kRunning))
            UserManager::getInstance()->doResearch(kRunning, queues.begin()->first);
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
    namedInCity("BuildingAcademyLayer", screenOf<BuildingAcademyLayer>(),
                [](MainScene& scene) {
                    withResearches(scene, [](MainScene& shown) {
                        shown.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kAcademy), false);
                    });
                }),
    namedInCity(
        "BuildingResearchLayer", screenOf<BuildingResearchLayer>(),
        [](MainScene& scene) { withResearches(scene, [](MainScene& shown) { showResearch(shown, kEconomy); }); }),
    namedInCity("BuildingResearchLayerArmy", [](MainScene& scene) { return showResearch(scene, kArmy); }),
    namedInCity("BuildingResearchLayerWindow",
                [](MainScene& scene) {
                    engine::Node* shown = showResearch(scene, kEconomy);
                    engine::Ref<BuildingResearchLayer> research(dynamic_cast<BuildingResearchLayer*>(shown));
                    whenReady(
                        scene, [research] { return research && research->getTreeLayer(); },
                        [research] { research->getTreeLayer()->showTechWindow(kResearchPagesConstruction); });
                    return shown;
                }),
});

}  // namespace
}  // namespace test::pages
