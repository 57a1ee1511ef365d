#include <fmt/format.h>
#include <string>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"
#include "Classes/View/Building/AvatarHall/AvatarUnlockDialog.h"
#include "Classes/View/Building/BuildingUpdateWindow.h"
#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Runner/BuildingRingSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The building window and the screens around it, each opened as a tap in the city opens it.
namespace test::pages {
namespace {

/// The research whose levels the research pages show.
constexpr int32_t kConstruction = 400100;
/// The animated level-up window's panels have faded in by then.
constexpr float kPanelsShown = 3.1F;

std::shared_ptr<Building> highest(int32_t type) { return Building::getHighestLevelBuilding(type); }

int32_t headquarters() {
    const auto building = highest(BuildingType::kHeadquarters);
    return building ? building->getId() : 0;
}

/// A usable plot for the type on which nothing stands and that no building starts on; 0 when there is none.
int32_t freePlot(int32_t type) {
    for (const auto& [id, plot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        if (plot->getLock() == 0 || plot->getBuildingDefault() >= 1 ||
            !vector_contains(string_split(plot->getBuilding(), "|"), std::to_string(type)))
            continue;
        if (std::ranges::none_of(BuildingDataManager::getInstance()->getBuildings(), [plotId = id](const auto& entry) {
                return entry.second->getPos() == plotId && entry.second->getStatus() != Building::kAbsent;
            }))
            return id;
    }
    return 0;
}

/// The first node of the class under `root`, depth-first; null if there is none.
template <class T>
T* findNode(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (const auto& child : root->getChildren()) {
        if (T* found = findNode<T>(child.get())) return found;
    }
    return nullptr;
}

/// For a page named otherwise than its screen: the node of the class takes the page's name, after `delay` seconds, by
/// which the gallery waits for it.
template <class T>
void nameAfter(MainScene& scene, const std::string& page, float delay = 0) {
    scene.scheduleOnce("name the page", delay, [page](float) {
        if (T* node = findNode<T>(engine::Director::getInstance()->getRunningScene())) node->setName(page);
    });
}

/// The window of the highest building of the type, as a tap on the building opens it; `then` gets the window.
std::function<void()> buildingWindow(int32_t type, std::string page = "",
                                     std::function<void(NewBuildingLayer&)> then = {}) {
    return inCity([type, page, then](MainScene& scene) {
        scene.showNewBuildingLayer(highest(type), false);
        auto* window = dynamic_cast<NewBuildingLayer*>(scene.find(ScreenId::NewBuildingLayer));
        if (!window) return;
        if (then) then(*window);
        if (!page.empty()) window->setName(page);
    });
}

/// A page of its own for the window of each type whose panel differs from the ones above.
Screen typeWindow(int32_t type) {
    const std::string page = fmt::format("NewBuildingLayer_{}", type);
    return {page, Game, buildingWindow(type, page)};
}

/// The upgrade panel, as the building window's upgrade button, the construction list or the research opens it.
void showUpgradePanel(MainScene& scene, const std::string& page,
                      const std::function<void(NewBuildingUpgradeLayer&)>& prepare) {
    NewBuildingUpgradeLayer* panel = scene.getNewBuildingUpgradeLayer();
    if (!panel) return;
    prepare(*panel);
    scene.showNewBuildingUpgradeLayer();
    panel->setName(page);
}

std::function<void()> upgradePanel(std::string page, std::function<void(NewBuildingUpgradeLayer&)> prepare) {
    return inCity([page, prepare](MainScene& scene) { showUpgradePanel(scene, page, prepare); });
}

void upgradeHeadquarters(NewBuildingUpgradeLayer& panel) { panel.updateUpgrade(headquarters()); }

/// The details of the highest building of a type, as a tap on the building window's icon opens them.
Screen details(int32_t type, std::string page = "") {
    if (page.empty()) page = fmt::format("NewBuildingDetailPopupLayer_{}", type);
    return {page, Game, inCity([type, page](MainScene& scene) {
                const auto building = highest(type);
                NewBuildingDetailPopupLayer::showBuildingDetailInfo(building ? building->getId() : 0, type);
                if (auto* popup = scene.find(ScreenId::NewBuildingDetailPopupLayer)) popup->setName(page);
            })};
}

/// What the server pushes when the headquarters reaches its present level, with the rewards of a level.
ValueMap levelUp() {
    const auto building = highest(BuildingType::kHeadquarters);
    return {{"level", building ? building->getLevel() : 1},
            {"reward_content",
             ValueMap{{"rss", ValueMap{{"600001", 50000}, {"600003", 40000}, {"600000", 12000}, {"600002", 6000}}}}}};
}

[[maybe_unused]] const bool kBuildingPages = addPages({
    // The bull's ring keeps a scene of its own: opened in the city, as a tap on the bull opens it, the city's view
    // moves away from the cage and the ring stands off the screen.
    {"BuildingOperateLayer", Game, show([] { return createBuildingRingSample(false); })},
    {"BuildingOperateLayerHauling", Game, show([] { return createBuildingRingSample(true); })},
    {"BaseTreeLayer", Game, scene(createTreeLayoutSample)},
    {"NewBuildingUpgradeLayer", Game,
     upgradePanel("NewBuildingUpgradeLayer",
                  [](NewBuildingUpgradeLayer& panel) {
                      panel.updateConstruction(freePlot(BuildingType::kFarm), BuildingType::kFarm);
                  })},
    {"NewBuildingUpgradeLayerUpgrade", Game, upgradePanel("NewBuildingUpgradeLayerUpgrade", upgradeHeadquarters)},
    // Short of wood, as the server tells the game when it holds 120.
    {"NewBuildingUpgradeLayerShort", Game, inCity([](MainScene&) {
         receive("pr", {{"resource", ValueVector{ValueMap{{"rss_id", ResourceId::kWood}, {"rss_value", 120}}}}});
         queueMainSceneAction(
             [](MainScene& scene) { showUpgradePanel(scene, "NewBuildingUpgradeLayerShort", upgradeHeadquarters); });
     })},
    {"NewBuildingUpgradeLayerResearch", Game,
     upgradePanel("NewBuildingUpgradeLayerResearch",
                  [](NewBuildingUpgradeLayer& panel) { panel.updateResearch(kConstruction); })},
    {"NewBuildingLayer", Game, buildingWindow(BuildingType::kFarm)},
    typeWindow(100000),
    typeWindow(100100),
    typeWindow(100200),
    typeWindow(100300),
    typeWindow(100400),
    typeWindow(100800),
    typeWindow(101100),
    typeWindow(101200),
    typeWindow(101400),
    typeWindow(101500),
    typeWindow(101700),
    typeWindow(102600),
    typeWindow(102700),
    typeWindow(102800),
    typeWindow(102900),
    typeWindow(103100),
    typeWindow(103200),
    typeWindow(103300),
    typeWindow(103400),
    typeWindow(103800),
    {"NewBuildingAvatarLayer", Game, buildingWindow(BuildingType::kAvatarHall)},
    {"AvatarUnlockDialog", Game, inCity([](MainScene&) { AvatarUnlockDialog::showWindow(); })},
    {"AvatarHallInfoWnd", Game, inCity([](MainScene&) {
         AvatarHallInfoWnd::showWindow(AvatarHallConfig::getAvatarHallConfigs().begin()->first);
     })},
    // The older warehouse panel, which the app shows while the server's switch does not choose the newer.
    {"NewBuildingWarehouseLayer", Game, inCity([](MainScene&) {
         receive("pc", {{"function", ValueVector{ValueMap{{"id", "warehouse_type"}, {"open", 0}}}}});
         queueMainSceneAction(
             [](MainScene& scene) { scene.showNewBuildingLayer(highest(BuildingType::kWarehouse), false); });
     })},
    {"NewBuildingDemolish", Game,
     buildingWindow(BuildingType::kFarm, "NewBuildingDemolish",
                    [](NewBuildingLayer& window) { window.showDeconstructWindow(); })},
    {"BuildingUpdateWindow", Game, inCity([](MainScene&) { receive("psl", levelUp()); })},
    // The reward window, as the classic level-up window's confirm button opens it.
    {"BuildingUpdateRewardWindow", Game, inCity([](MainScene&) {
         auto* rewards = BuildingUpdateRewardWindow::create();
         rewards->showWindow(levelUp());
         WindowController::getInstance()->showWindowInMiddle(rewards);
     })},
    {"BuildingUpdateWindowAnimated",
     Game,
     inCity([](MainScene& scene) {
         receive("psl", levelUp());
         nameAfter<BuildingUpdateWindow>(scene, "BuildingUpdateWindowAnimated", kPanelsShown);
     }),
     {{"game_ui_flag", "vivuz"}}},
    details(101800, "NewBuildingDetailPopupLayer"),
    details(100000),
    details(100400),
    details(102600),
    details(100800),
    details(101700),
    details(101500),
    {"NewBuildingDetailPopupLayerResearch", Game, inCity([](MainScene& scene) {
         NewBuildingDetailPopupLayer::showScienceDetailInfo(kConstruction);
         if (auto* popup = scene.find(ScreenId::NewBuildingDetailPopupLayer))
             popup->setName("NewBuildingDetailPopupLayerResearch");
     })},
    {"WarehouseBuildingNewLayer", Game, buildingWindow(BuildingType::kWarehouse)},
    {"NewBuildingAttributeLayer", Game, buildingWindow(100500)},
    {"NewBuildingAttributeLayerWounded", Game, buildingWindow(100600, "NewBuildingAttributeLayerWounded")},
    {"NewBuildingHeroHallLayer", Game, buildingWindow(BuildingType::kHeroHall)},
    {"NewBuildingAltarLayer", Game, buildingWindow(BuildingType::kAltar)},
    {"BuildingWarHallLayer", Game, buildingWindow(BuildingType::kWarHall)},
    // A player without an alliance, where the app asks for the older join flow: the embedded join window.
    {"BuildingWarHallLayerJoin",
     Game,
     buildingWindow(BuildingType::kWarHall, "BuildingWarHallLayerJoin"),
     {{kNewJoinAllianceSetting, "false"}}},
    {"BuildingConstructionListLayer", Game, inCity([](MainScene& scene) {
         scene.getBuildingConstructionListLayer()->updateBuildingItems(freePlot(100500));
         scene.showBuildingConstructionListLayer();
     })},
    {"GoldMineBuildScrollLayer", Game,
     inCity([](MainScene&) { NewBuildingDetailPopupLayer::showGoldMineBuildInfo(BuildingType::kGoldMine); })},
});

}  // namespace
}  // namespace test::pages
