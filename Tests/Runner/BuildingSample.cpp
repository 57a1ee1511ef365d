#include "Tests/Runner/BuildingSample.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/View/Building/BuildingUpdateWindow.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Runner/Screens.h"

namespace test {
namespace {

/// A page of this name and a building type opens the window of the type's highest building.
constexpr char kTypePagePrefix[] = "NewBuildingLayer_";

/// The animated level-up window's panels have faded in by then.
constexpr float kPanelsShown = 3.1F;

/// What the server pushes when the headquarters reaches its present level.
ValueMap levelUpPush() {
    const auto headquarters = Building::getHighestLevelBuilding(BuildingType::kHeadquarters);
    const int32_t level = headquarters ? headquarters->getLevel() : 1;
    return {{"level", level},
            {"reward_content",
             ValueMap{{"rss", ValueMap{{"600001", 50000}, {"600003", 40000}, {"600000", 12000}, {"600002", 6000}}}}}};
}

/// The window, found by the page's name; the animated one once its panels have come.
template <class Window>
void showLevelUpWindow(const std::string& page) {
    auto* window = Window::create();
    if (!window) return;
    if (page == "BuildingUpdateWindowAnimated") {
        window->scheduleOnce("page", kPanelsShown, [window, page](float) { window->setName(page); });
    } else {
        window->setName(page);
    }
    window->showWindow(levelUpPush());
    WindowController::getInstance()->showWindowInMiddle(window);
}

}  // namespace

void openBuildingWindow(MainScene* main, const std::string& page, int32_t type) {
    main->scheduleOnce("page", kPopupDelay, [main, page, type](float) {
        if (const auto building = Building::getHighestLevelBuilding(type)) main->showNewBuildingLayer(building, false);
        auto* host = dynamic_cast<NewBuildingLayer*>(main->find(ScreenId::NewBuildingLayer));
        if (!host) return;
        if (page == "NewBuildingDemolish") host->showDeconstructWindow();
        host->setName(page);
    });
}

engine::Scene* createBuildingSample(const std::string& page) {
    // The figures of production follow the buildings, as after a login.
    notify("building_updated");
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    if (page == "NewBuildingWarehouseLayer") {
        // The older warehouse panel is the one shown while the switch does not choose the newer.
        FunctionDesc::addFunctionDesc({{"id", "warehouse_type"}, {"open", 0}});
    }
    if (page.starts_with(kTypePagePrefix)) {
        const int32_t type = string_to_long(page.substr(std::string_view(kTypePagePrefix).size()));
        // The newer warehouse panel is the one shown while the switch chooses it.
        if (type == BuildingType::kWarehouse) FunctionDesc::addFunctionDesc({{"id", "warehouse_type"}, {"open", 1}});
        openBuildingWindow(main, page, type);
    } else if (page == "NewBuildingLayer" || page == "NewBuildingWarehouseLayer" || page == "NewBuildingDemolish") {
        openBuildingWindow(main, page,
                           page == "NewBuildingWarehouseLayer" ? BuildingType::kWarehouse : BuildingType::kFarm);
    } else if (page == "BuildingUpdateWindow" || page == "BuildingUpdateWindowAnimated") {
        main->scheduleOnce("page", kPopupDelay, [page](float) { showLevelUpWindow<BuildingUpdateWindow>(page); });
    } else if (page == "BuildingUpdateRewardWindow") {
        main->scheduleOnce("page", kPopupDelay, [page](float) { showLevelUpWindow<BuildingUpdateRewardWindow>(page); });
    }
    return scene;
}

}  // namespace test
