#include "Tests/Runner/BuildingLayersSample.h"

#include <map>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ui/WidgetUtil.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"
#include "Classes/View/Building/Construction/GoldMineBuildScrollLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Runner/BuildingSample.h"

namespace test {
namespace {

/// The building type that each panel page opens the window of.
const std::map<std::string, int32_t, std::less<>> kPanelPages{
    {"NewBuildingAttributeLayer", 100500},
    {"NewBuildingAttributeLayerWounded", 100600},
    {"NewBuildingHeroHallLayer", BuildingType::kHeroHall},
    {"NewBuildingAltarLayer", BuildingType::kAltar},
    {"BuildingWarHallLayer", BuildingType::kWarHall},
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
        if (auto* list = main->getBuildingConstructionListLayer()) list->updateBuildingItems(freeSoldierPlot());
        main->showBuildingConstructionListLayer();
    } else if (page == "GoldMineBuildScrollLayer") {
        // The body as its window shows it, over the window's background.
        engine::Widget* background = nullptr;
        addWidget(main, background, "new/general_4_1");
        if (background) {
            background->setContentSize(engine::Director::getInstance()->getVisibleSize());
            background->setLocalZOrder(1000);
        }
        if (auto* info = GoldMineBuildScrollLayer::create()) {
            info->setLocalZOrder(1001);
            main->addChild(info);
            info->refreshView(102600);
        }
    }
    return scene;
}

}  // namespace test
