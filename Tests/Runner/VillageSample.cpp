/*
 * Fills the shared `BuildingDataManager` with five buildings, then has a `MainScene` make the
 * village layer over them; the data goes in before the view is made.
 */
#include "Tests/Runner/VillageSample.h"

#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Runner/MapWidgetsSample.h"

namespace test {
namespace {

// If the layer is null or not a `VillageLayer`, the scene still comes back, but with no node named
// `name` by this call.
engine::Scene* villageScene(const char* name) {
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    if (auto* city = dynamic_cast<VillageLayer*>(main->createVillageLayer())) city->setName(name);
    return scene;
}

}  // namespace

engine::Scene* createNewVillageSample() {
    useTablesAndTexts();
    struct Placement {
        int32_t type;
        int32_t pos;
    };
    // The starting city: headquarters, wall, barracks, a farm and a sawmill, all at level 1.
    const Placement start[] = {{100000, 1}, {101700, 2}, {100400, 6}, {101800, 51}, {102000, 52}};
    // Ids follow the list's order: type 100000 at pos 1 gets id 1, type 102000 at pos 52 gets id
    // 5.
    int32_t id = 1;
    for (const auto& [type, pos] : start) {
        BuildingDataManager::getInstance()->addBuilding(
            {{"id", id++}, {"uid", "sample"}, {"itemid", type}, {"pos", pos}, {"level", 1}, {"status", 0}});
    }
    return villageScene("VillageNew");
}

}  // namespace test
