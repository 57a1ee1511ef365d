#include "Tests/Runner/BuildingLayersSample.h"

#include <map>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Runner/BuildingSample.h"

namespace test {
namespace {

/// The scene has made its menus by then.
constexpr float kMenusMade = 1.05F;

/// The building type that each panel page opens the window of.
const std::map<std::string, int32_t, std::less<>> kPanelPages{
    {"NewBuildingAttributeLayer", 100500},
    {"NewBuildingAttributeLayerWounded", 100600},
    {"NewBuildingHeroHallLayer", BuildingType::kHeroHall},
    {"NewBuildingAltarLayer", BuildingType::kAltar},
    {"BuildingWarHallLayer", BuildingType::kWarHall},
    {"BuildingWarHallLayerJoin", BuildingType::kWarHall},
    {"NewBuildingAvatarLayer", BuildingType::kAvatarHall},
};

/// A usable plot for the camp's kind of buildings on which nothing stands; 0 when there is none.
int32_t freeSoldierPlot() {
    for (const auto& [id, plot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        if (plot->getLock() == 0 || plot->getBuildingDefault() >= 1 ||
            !vector_contains(string_split(plot->getBuilding(), "|"), std::string("100500")))
            continue;
        const auto& buildings = BuildingDataManager::getInstance()->getBuildings();
        if (std::ranges::none_of(buildings, [plotId = id](const auto& entry) {
                return entry.second->getPos() == plotId && entry.second->getStatus() != Building::kAbsent;
            }))
            return id;
    }
    return 0;
}

}  // namespace

engine::Scene* createBuildingLayersSample(const std::string& page) {
    notify("building_updated");
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    if (const auto panel = kPanelPages.find(page); panel != kPanelPages.end()) {
        openBuildingWindow(main, page, panel->second);
    } else if (page == "BuildingConstructionListLayer") {
        // As a tap on a free plot opens it, once the scene has made its menus.
        main->scheduleOnce("page", kMenusMade, [main](float) {
            if (auto* list = main->getBuildingConstructionListLayer()) list->updateBuildingItems(freeSoldierPlot());
            main->showBuildingConstructionListLayer();
        });
    } else if (page == "GoldMineBuildScrollLayer") {
        // The body in its window, as the construction list's gold mine row opens it.
        main->scheduleOnce("page", kMenusMade,
                           [](float) { NewBuildingDetailPopupLayer::showGoldMineBuildInfo(BuildingType::kGoldMine); });
    }
    return scene;
}

}  // namespace test
