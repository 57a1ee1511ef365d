#include <fmt/format.h>
#include <string>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"
#include "Classes/View/Building/AvatarHall/AvatarUnlockDialog.h"
#include "Classes/View/Building/BuildingUpdateWindow.h"
#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/Embassy/NewBuildingEmbassyLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Building/Tower/NewBuildingTowerLayer.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/SceneSearch.h"
#include "Tests/Runner/TreeLayoutSample.h"

// The building window and the screens around it, each opened as a tap in the city opens it.
namespace test::pages {
namespace {

/// The research whose levels the research pages show.
constexpr int32_t kConstruction = 400100;
/// The plot that the city view opens the tame bull's ring for.
constexpr int32_t kBeastCagePosition = 1119;
/// How long the tame bull's lesson and its haul have still to run.
constexpr int64_t kBullLessonMs = 25 * 60'000;
constexpr int64_t kBullHaulMs = 3 * 3'600'000;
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

/// Two lords' marches on their way to the player's city and to a field, as the watchtower's reply lists them.
ValueMap towerAlarms() {
    const int64_t now = server_timestamp();
    const auto march = [now](int32_t id, const char* name, int32_t type, int32_t tile, int64_t left, int64_t total) {
        return ValueMap{{"id", id},
                        {"uid", fmt::format("rival{}", id)},
                        {"nickname", name},
                        {"march_type", type},
                        {"target_map_type", tile},
                        {"status", 1},
                        {"starttime", now - (total - left)},
                        {"endtime", now + left},
                        {"startX", 180},
                        {"startY", 320},
                        {"endX", 150},
                        {"endY", 300}};
    };
    return {{"list", ValueVector{march(1, "Corvin", 4, 2, 95'000, 300'000), march(2, "Sela", 6, 4, 410'000, 600'000)}},
            {"page", 0},
            {"per_page_limit", 2},
            {"item_count", 2}};
}

/// The window of the highest building of the type, as a tap on the building opens it; `then` gets the window.
/// A page of its own for the window of each type whose panel differs from the ones above.
Screen typeWindow(int32_t type) { return buildingWindow(fmt::format("NewBuildingLayer_{}", type), type); }

/// The upgrade panel, as the building window's upgrade button, the construction list or the research opens it.
engine::Node* showUpgradePanel(MainScene& scene, const std::function<void(NewBuildingUpgradeLayer&)>& prepare) {
    NewBuildingUpgradeLayer* panel = scene.getNewBuildingUpgradeLayer();
    if (!panel) return nullptr;
    prepare(*panel);
    scene.showNewBuildingUpgradeLayer();
    return panel;
}

Screen upgradePanel(const std::string& page, std::function<void(NewBuildingUpgradeLayer&)> prepare) {
    return namedInCity(page, [prepare](MainScene& scene) { return showUpgradePanel(scene, prepare); });
}

void upgradeHeadquarters(NewBuildingUpgradeLayer& panel) { panel.updateUpgrade(headquarters()); }

/// The details of the highest building of a type, as a tap on the building window's icon opens them.
Screen details(int32_t type, std::string page = "") {
    if (page.empty()) page = fmt::format("NewBuildingDetailPopupLayer_{}", type);
    return namedInCity(page, [type](MainScene& scene) {
        const auto building = highest(type);
        NewBuildingDetailPopupLayer::showBuildingDetailInfo(building ? building->getId() : 0, type);
        return scene.find(ScreenId::NewBuildingDetailPopupLayer);
    });
}

/// What the server pushes when the headquarters reaches its present level, with the rewards of a level.
ValueMap levelUp() {
    const auto building = highest(BuildingType::kHeadquarters);
    return {{"level", building ? building->getLevel() : 1},
            {"reward_content",
             ValueMap{{"rss", ValueMap{{"600001", 50000}, {"600003", 40000}, {"600000", 12000}, {"600002", 6000}}}}}};
}

/// The tame bull's ring over the beast cage, as a tap on the bull opens it once the server has told the game of the
/// bull: in training, with its next lesson 25 minutes away, or hauling stone.
Screen bullRing(const std::string& page, int32_t status) {
    return {page, Game, inCity([page, status](MainScene&) {
                const int64_t now = server_timestamp();
                const ValueMap bull = status == TameBullOXData::kTaming
                                          ? ValueMap{{"status", status},
                                                     {"train_points", 0},
                                                     {"train_countdown", now + kBullLessonMs},
                                                     {"pro_resource", 0},
                                                     {"pro_update_time", 0},
                                                     {"pro_end_time", 0},
                                                     {"pos", "1"},
                                                     {"guide", 0}}
                                          : ValueMap{{"status", status},
                                                     {"train_points", 0},
                                                     {"train_countdown", 0},
                                                     {"pro_resource", ResourceId::kStone},
                                                     {"pro_update_time", now},
                                                     {"pro_end_time", now + kBullHaulMs},
                                                     {"pos", "1"},
                                                     {"guide", 0}};
                receive("egoi", {{"user_ox", bull}});
                queueMainSceneAction([page](MainScene& scene) {
                    auto* village = dynamic_cast<VillageLayer*>(scene.getVillageLayer());
                    if (!village) return;
                    village->showOperateLayer(VillageLayer::kTameBeastTag, kBeastCagePosition, "", {});
                    if (engine::Node* ring = findVisible("BuildingOperateLayer")) ring->setName(page);
                });
            })};
}

[[maybe_unused]] const bool kBuildingPages = addPages({
    bullRing("BuildingOperateLayer", TameBullOXData::kTaming),
    bullRing("BuildingOperateLayerHauling", TameBullOXData::kProducing),
    {"BaseTreeLayer", Game, scene(createTreeLayoutSample)},
    upgradePanel("NewBuildingUpgradeLayer",
                 [](NewBuildingUpgradeLayer& panel) {
                     panel.updateConstruction(freePlot(BuildingType::kFarm), BuildingType::kFarm);
                 }),
    upgradePanel("NewBuildingUpgradeLayerUpgrade", upgradeHeadquarters),
    // Short of wood, as the server tells the game when it holds 120.
    {"NewBuildingUpgradeLayerShort", Game, inCity([](MainScene&) {
         receive("pr", {{"resource", ValueVector{ValueMap{{"rss_id", ResourceId::kWood}, {"rss_value", 120}}}}});
         queueMainSceneAction([](MainScene& scene) {
             if (engine::Node* panel = showUpgradePanel(scene, upgradeHeadquarters))
                 panel->setName("NewBuildingUpgradeLayerShort");
         });
     })},
    upgradePanel("NewBuildingUpgradeLayerResearch",
                 [](NewBuildingUpgradeLayer& panel) { panel.updateResearch(kConstruction); }),
    buildingWindow("NewBuildingLayer", BuildingType::kFarm),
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
    buildingWindow("NewBuildingAvatarLayer", BuildingType::kAvatarHall),
    {"AvatarUnlockDialog", Game, inCity([](MainScene&) { AvatarUnlockDialog::showWindow(); })},
    {"AvatarHallInfoWnd", Game, inCity([](MainScene&) {
         AvatarHallInfoWnd::showWindow(AvatarHallConfig::getAvatarHallConfigs().begin()->first);
     })},
    // A look that the lord has yet to unlock, with the materials that it asks for, as a tap on its tile opens it.
    namedInCity("AvatarHallInfoWndLocked",
                [](MainScene&) -> engine::Node* {
                    for (const auto& [id, config] : AvatarHallConfig::getAvatarHallConfigs()) {
                        if (BuildingDataManager::getInstance()->isAvatarUnlock(id)) continue;
                        AvatarHallInfoWnd::showWindow(id);
                        return findVisible("AvatarHallInfoWnd");
                    }
                    return nullptr;
                }),
    // The older warehouse panel, which the app shows while the server's switch does not choose the newer.
    {"NewBuildingWarehouseLayer", Game, inCity([](MainScene&) {
         receive("pc", {{"function", ValueVector{ValueMap{{"id", "warehouse_type"}, {"open", 0}}}}});
         queueMainSceneAction(
             [](MainScene& scene) { scene.showNewBuildingLayer(highest(BuildingType::kWarehouse), false); });
     })},
    buildingWindow("NewBuildingDemolish", BuildingType::kFarm,
                   [](NewBuildingLayer& window) { window.showDeconstructWindow(); }),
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
         // Named once the panels are in, which the gallery waits for.
         scene.scheduleOnce("name the page", kPanelsShown, [](float) {
             if (engine::Node* window = findVisible("BuildingUpdateWindow"))
                 window->setName("BuildingUpdateWindowAnimated");
         });
     }),
     {{"game_ui_flag", "vivuz"}}},
    details(101800, "NewBuildingDetailPopupLayer"),
    details(100000),
    details(100400),
    details(102600),
    details(100800),
    details(101700),
    details(101500),
    namedInCity("NewBuildingDetailPopupLayerResearch",
                [](MainScene& scene) {
                    NewBuildingDetailPopupLayer::showScienceDetailInfo(kConstruction);
                    return scene.find(ScreenId::NewBuildingDetailPopupLayer);
                }),
    buildingWindow("WarehouseBuildingNewLayer", BuildingType::kWarehouse),
    buildingWindow("NewBuildingAttributeLayer", 100500),
    buildingWindow("NewBuildingAttributeLayerWounded", 100600),
    buildingWindow("NewBuildingHeroHallLayer", BuildingType::kHeroHall),
    buildingWindow("NewBuildingAltarLayer", BuildingType::kAltar),
    buildingWindow("BuildingWarHallLayer", BuildingType::kWarHall),
    buildingWindow("BuildingTradeHallLayer", BuildingType::kTradeHall),
    // No army comes: what the tower shows now and at the next level that shows more.
    buildingWindow("NewBuildingTowerLayer", BuildingType::kWatchtower),
    // Two lords' marches on their way, once the tower's own answer has come: as a frame from the server.
    buildingWindow("NewBuildingTowerLayerMarches", BuildingType::kWatchtower,
                   [](NewBuildingLayer& window) {
                       engine::Ref<NewBuildingTowerLayer> tower(
                           dynamic_cast<NewBuildingTowerLayer*>(window.getChildLayer()));
                       whenReady(
                           *window.getMainScene(), [tower] { return tower && !tower->isAwaitingTowerData(); },
                           [] { receive("eost", towerAlarms()); });
                   }),
    // An embassy that no ally reinforces, as the developed city's is.
    buildingWindow("NewBuildingEmbassyLayer", BuildingType::kEmbassy),
    // Allies' troops of three types, once the embassy's own answer has come: as a frame from the server.
    buildingWindow("NewBuildingEmbassyLayerTroops", BuildingType::kEmbassy,
                   [](NewBuildingLayer& window) {
                       engine::Ref<NewBuildingEmbassyLayer> embassy(
                           dynamic_cast<NewBuildingEmbassyLayer*>(window.getChildLayer()));
                       whenReady(
                           *window.getMainScene(), [embassy] { return embassy && !embassy->isWaiting(); },
                           [] {
                               receive("eoe",
                                       {{"reinforcement", 1200},
                                        {"reinforcement_max", 4000},
                                        {"soldiers", ValueMap{{"200301", 300}, {"200101", 600}, {"200201", 300}}}});
                           });
                   }),
    // A player without an alliance, where the app asks for the older join flow: the embedded join window.
    withSettings(buildingWindow("BuildingWarHallLayerJoin", BuildingType::kWarHall),
                 {{kNewJoinAllianceSetting, "false"}}),
    {"BuildingConstructionListLayer", Game, inCity([](MainScene& scene) {
         scene.getBuildingConstructionListLayer()->updateBuildingItems(freePlot(100500));
         scene.showBuildingConstructionListLayer();
     })},
    {"GoldMineBuildScrollLayer", Game,
     inCity([](MainScene&) { NewBuildingDetailPopupLayer::showGoldMineBuildInfo(BuildingType::kGoldMine); })},
});

}  // namespace
}  // namespace test::pages
