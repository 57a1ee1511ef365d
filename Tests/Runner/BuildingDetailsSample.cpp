/*
 * Builds a scene holding the main city view and picks from the page's name what opens over it. The
 * opening is put off until after the function has returned, for which the callbacks keep their own
 * copies of the page's name and type. Each popup then takes the page's name, by which it is found.
 * A name that fits no branch gives the bare city.
 */
#include "Tests/Runner/BuildingDetailsSample.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Runner/BuildingSample.h"
#include "Tests/Runner/Screens.h"

namespace test {
namespace {

constexpr char kPopupPrefix[] = "NewBuildingDetailPopupLayer_";
/// The research whose levels the research page shows.
constexpr int32_t kConstruction = 400100;

}  // namespace

engine::Scene* createBuildingDetailsSample(const std::string& page) {
    notify("building_updated");
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    if (page == "WarehouseBuildingNewLayer") {
        FunctionDesc::addFunctionDesc({{"id", "warehouse_type"}, {"open", 1}});
        openBuildingWindow(main, page, BuildingType::kWarehouse);
    } else if (page == "NewBuildingDetailPopupLayerResearch") {
        main->scheduleOnce("page", kPopupDelay, [main, page](float) {
            NewBuildingDetailPopupLayer::showScienceDetailInfo(kConstruction);
            if (auto* popup = main->getNewBuildingDetailPopupLayer()) popup->setName(page);
        });
    } else if (page.starts_with(kPopupPrefix)) {
        // The array's size counts its closing null character, hence the minus one:
        // "NewBuildingDetailPopupLayer_101800" leaves "101800". Without digits after the prefix
        // std::stoi throws.
        const int32_t type = std::stoi(page.substr(sizeof(kPopupPrefix) - 1));
        // The barracks' sections are shown where the switch row exists.
        FunctionDesc::addFunctionDesc({{"id", "barracks_details"}, {"open", 1}});
        main->scheduleOnce("page", kPopupDelay, [main, type, page](float) {
            const auto building = Building::getHighestLevelBuilding(type);
            // A type the player has not built is still shown, with 0 for the building's id.
            NewBuildingDetailPopupLayer::showBuildingDetailInfo(building ? building->getId() : 0, type);
            // The gallery finds the page by the name of its popup.
            if (auto* popup = main->getNewBuildingDetailPopupLayer()) popup->setName(page);
        });
    }
    return scene;
}

}  // namespace test
