/*
 * Registers the headquarters pages while static objects are initialised, each opening its window
 * in the city. The first two share one building window, the second then switching its tab; the
 * other two go through showStatistics, which hands the opened node back for the page's name.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/View/Building/Headquarters/BuildingHeadquartersBuffLayer.h"
#include "Classes/View/Building/Headquarters/BuildingHeadquartersLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The headquarters' window on each of its tabs, as a tap on the headquarters opens it, and the statistics that its
// army's and food's panels open.
namespace test::pages {
namespace {

// A resourceId of 0 selects the call without an argument; ResourceId::kFood, from the second
// statistics page, is passed on. Both branches end in the same screen id, so one lookup serves
// both.
engine::Node* showStatistics(MainScene& scene, int32_t resourceId) {
    if (resourceId == 0) {
        scene.showBuildingHeadquartersBuffLayer();
    } else {
        scene.showBuildingHeadquartersBuffLayer(resourceId);
    }
    return scene.find(ScreenId::BuildingHeadquartersBuffLayer);
}

[[maybe_unused]] const bool kHeadquartersPages = addPages({
    buildingWindow("BuildingHeadquartersLayer", BuildingType::kHeadquarters),
    buildingWindow("BuildingHeadquartersOverviewLayer", BuildingType::kHeadquarters,
                   [](NewBuildingLayer& window) {
                       // The cast yields null for a child of another type, and the window then
                       // keeps the tab it opened on.
                       if (auto* headquarters = dynamic_cast<BuildingHeadquartersLayer*>(window.getChildLayer())) {
                           headquarters->showOverviewLayer();
                       }
                   }),
    namedInCity("BuildingHeadquartersBuffLayer", [](MainScene& scene) { return showStatistics(scene, 0); }),
    namedInCity("BuildingHeadquartersBuffLayerFood",
                [](MainScene& scene) { return showStatistics(scene, ResourceId::kFood); }),
});

}  // namespace
}  // namespace test::pages
