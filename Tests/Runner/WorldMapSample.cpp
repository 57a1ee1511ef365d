#include "Tests/Runner/WorldMapSample.h"

#include "Classes/View/MainScene.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/WorldMapLayer.h"

namespace test {

engine::Scene* createWorldMapSample(const std::string& page) {
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    // The menu comes on the scene's first frame; the world map follows it, as the bottom bar's button brings it.
    main->scheduleOnce("world_map_sample", 0.2f, [main, page](float) {
        // The plane's top-right corner: its last column and first rows.
        const engine::Vec3 corner = MapViewArea::getTileFromAllServerTile(engine::Vec2(50640, 40));
        main->switchToWorldMode(page == "WorldMapLayerFarCorner" ? corner : engine::Vec3());
        if (auto* map = dynamic_cast<WorldMapLayer*>(main->getWorldMapLayer())) map->setName(page);
    });
    return scene;
}

}  // namespace test
