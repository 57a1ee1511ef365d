#include <functional>
#include <string>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Barrack/Preset/BarrackPresetLayer.h"
#include "Classes/View/Building/Grave/NewBuildingGraveLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Building/Prison/NewBuildingPrisonInfoLayer.h"
#include "Classes/View/Building/Prison/NewBuildingPrisonLayer.h"
#include "Classes/View/Building/Tower/NewBuildingTowerInfoLayer.h"
#include "Classes/View/Building/Tower/NewBuildingTowerLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The march preset editor and its tabs, the detail of a coming march, the prison with a captive's page, and the grave,
// each opened in the developed city as the game opens it.
namespace test::pages {
namespace {

/// The first beast, woken in the beast house and raised as its screens do, for the beast tab to list.
void raiseDragon() {
    constexpr int32_t kDragon = 810100;
    if (const auto house = Building::getHighestLevelBuilding(BuildingType::kBeastiary)) {
        BuildingManager::getInstance()->doUnlockBeastiary(kDragon, house->getId());
        BuildingManager::getInstance()->doUnlockSuperBeast(kDragon);
    }
}

/// The editor of a preset, as a tap on its cell in the barracks opens it once the presets have come; `tab` is the
/// tab that a tap on the tab bar then chooses.
Screen presetPage(const std::string& page, int32_t presetId, int32_t tab) {
    return {page, Game, inCity([page, presetId, tab](MainScene& scene) {
                if (tab == BarrackPresetLayer::kBeastTab) raiseDragon();
                BuildingManager::getInstance()->doPresetGetAllInfo();
                whenReady(
                    scene,
                    [presetId] { return MarchPresetDataManager::getInstance()->getPreSetData(presetId) != nullptr; },
                    [&scene, page, presetId, tab] {
                        BarrackPresetLayer* editor = scene.getBarrackPresetLayer();
                        editor->setPresetId(presetId);
                        scene.showBarrackPresetLayer();
                        if (tab != BarrackPresetLayer::kBasicTab && editor->getTabBar())
                            editor->getTabBar()->setTableButtonSelect(tab, -1);
                        editor->setName(page);
                    });
            })};
}

/// A march of another lord on its way to the city, with a lord, troops of three types and sciences, as the server
/// lists it for the watchtower.
ValueMap comingMarch() {
    const int64_t now = server_timestamp();
    const auto village = GameUser::getInstance()->getVillage();
    return {{"id", 41},
            {"uid", "rival41"},
            {"nickname", "Corvin"},
            {"a_name", "Iron Wolves"},
            {"alliance_shortname", "IRW"},
            {"hero_name", "Corvin the Bold"},
            {"level", 24},
            {"march_type", 4},
            {"target_map_type", 2},
            {"status", 1},
            {"approximate_seed", 1.1},
            {"starttime", now - 120'000},
            {"endtime", now + 480'000},
            {"startX", 180},
            {"startY", 320},
            {"endX", village ? village->getX() : 150},
            {"endY", village ? village->getY() : 300},
            {"march_content", ValueMap{{"200301", 1200}, {"200101", 3400}, {"200201", 850}}},
            {"attack_science", ValueMap{{"401100", 3}, {"401200", 5}, {"401300", 2}, {"401400", 4}}}};
}

/// The building window of the highest building of the type, as a tap on the building opens it; once `ready` holds,
/// `then` acts on its panel.
template <class Panel>
Screen buildingPage(const std::string& page, int32_t type, std::function<bool(Panel&)> ready,
                    std::function<engine::Node*(MainScene&, Panel&)> then) {
    return {page, Game, inCity([page, type, ready, then](MainScene& scene) {
                scene.showNewBuildingLayer(Building::getHighestLevelBuilding(type), false);
                const auto panel = [&scene]() -> Panel* {
                    auto* window = dynamic_cast<NewBuildingLayer*>(scene.find(ScreenId::NewBuildingLayer));
                    return window ? dynamic_cast<Panel*>(window->getChildLayer()) : nullptr;
                };
                whenReady(
                    scene, [panel, ready] { return panel() && ready(*panel()); },
                    [&scene, panel, page, then] {
                        if (Panel* shown = panel()) {
                            if (engine::Node* node = then(scene, *shown)) node->setName(page);
                        }
                    });
            })};
}

engine::Node* windowOf(MainScene& scene) { return scene.find(ScreenId::NewBuildingLayer); }

/// The building window of the highest building of the type, as a tap on the building opens it.
Screen buildingWindowPage(const std::string& page, int32_t type) {
    return namedInCity(page, [type](MainScene& scene) {
        scene.showNewBuildingLayer(Building::getHighestLevelBuilding(type), false);
        return windowOf(scene);
    });
}

int32_t towerSightOfCity() {
    const auto effect = EffectDataManager::getInstance()->getEffectData(32);
    return effect ? effect->getEffectValue() : 0;
}

/// The captive of the prison whose page a tap on his row opens.
std::shared_ptr<PrisonData> heldCaptive() {
    for (const auto& [uid, captive] : BuildingDataManager::getInstance()->getPrisonDatas()) {
        if (captive && captive->getStatus() == PrisonStatus::Held) return captive;
    }
    return nullptr;
}

[[maybe_unused]] const bool kMarchPresetPrisonPages = addPages({
    // The open blank preset of the developed city, on its first tab.
    presetPage("BarrackPresetLayer", 2, BarrackPresetLayer::kBasicTab),
    // The saved preset, with its lord and troop shares.
    presetPage("BarrackPresetLayerTroops", 1, BarrackPresetLayer::kTroopsTab),
    presetPage("BarrackPresetLayerBeasts", 1, BarrackPresetLayer::kBeastTab),
    // A march on its way to the city, as a tap on its row in the watchtower opens it.
    // Once the tower's own answer has come, the server lists it a march: as a frame from the server.
    buildingPage<NewBuildingTowerLayer>(
        "NewBuildingTowerInfoLayer", BuildingType::kWatchtower,
        [](NewBuildingTowerLayer& tower) { return !tower.isAwaitingTowerData(); },
        [](MainScene& scene, NewBuildingTowerLayer& tower) -> engine::Node* {
            receive("eost",
                    {{"list", ValueVector{comingMarch()}}, {"page", 0}, {"per_page_limit", 1}, {"item_count", 1}});
            engine::Ref<NewBuildingTowerLayer> shown(&tower);
            whenReady(
                scene, [shown] { return !shown->getMarches().empty(); },
                [&scene, shown] {
                    scene.getNewBuildingTowerInfoLayer()->updateInfo(towerSightOfCity(), shown->getMarches().front());
                    scene.showNewBuildingTowerInfoLayer();
                    if (engine::Node* detail = scene.find(ScreenId::NewBuildingTowerInfoLayer))
                        detail->setName("NewBuildingTowerInfoLayer");
                });
            return nullptr;
        }),
    buildingWindowPage("NewBuildingPrisonLayer", BuildingType::kPrison),
    buildingPage<NewBuildingPrisonLayer>(
        "NewBuildingPrisonInfoLayer", BuildingType::kPrison,
        [](NewBuildingPrisonLayer& prison) { return !prison.isAwaitingCaptives() && heldCaptive(); },
        [](MainScene& scene, NewBuildingPrisonLayer&) -> engine::Node* {
            scene.getNewBuildingPrisonInfoLayer()->setDataAndUpdate(*heldCaptive());
            scene.showNewBuildingPrisonInfoLayer();
            return scene.find(ScreenId::NewBuildingPrisonInfoLayer);
        }),
    buildingWindowPage("NewBuildingGraveLayer", BuildingType::kGrave),
    // The fallen heroes' tab, as a tap on it shows them.
    buildingPage<NewBuildingGraveLayer>(
        "NewBuildingGraveLayerFallen", BuildingType::kGrave,
        [](NewBuildingGraveLayer& grave) { return !grave.isAwaitingGraves() && grave.isResourceLoaded(); },
        [](MainScene& scene, NewBuildingGraveLayer& grave) {
            grave.showBekilledLayer();
            return windowOf(scene);
        }),
    // The player's own grave as a lord's profile opens it.
    {"GraveLayer", Game, inCity([](MainScene& scene) {
         scene.getGraveLayer()->updateGrave(GameUser::getInstance()->getId());
         scene.showGraveLayer();
     })},
});

}  // namespace
}  // namespace test::pages
