#include "Tests/Runner/WorldMapAnimationSample.h"

#include "Classes/Constants/Notify.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Game/WorldMarchesScene.h"

namespace test {
namespace {

constexpr int32_t kMarches = 15;
/// The tables and the first replies come in during the first second.
constexpr float kAfterStart = 1.0f;

/// Drives the march layer's pump every frame, as the world map's background does.
class PumpDriver : public engine::Node {
public:
    explicit PumpDriver(WorldMapAnimationLayer* layer) : layer_(layer) { scheduleUpdate(); }
    void update(float) override {
        if (layer_->hasUpdateTask()) layer_->updateTask();
    }

private:
    WorldMapAnimationLayer* layer_;
};

/// A city on the ground, where the teleport and the battle play.
void addCity(const WorldMarches& world, engine::Vec3 tile, const char* picture) {
    if (auto* city = engine::Sprite::create(picture)) {
        city->setPosition(MapViewArea::getViewPos(tile) + engine::Vec2(0, 24));
        world.map->addChild(city, 300);
    }
}

}  // namespace

engine::Scene* createWorldMapAnimationSample() {
    auto* scene = engine::Scene::create();
    scene->scheduleOnce("sample", kAfterStart, [scene](float) {
        const WorldMarches world = buildWorldMarches(scene);
        scene->addChild(engine::make<PumpDriver>(world.layer));
        addWorldMarches(world, kMarches);
        const engine::Vec3 centre = worldMarchesCentre();
        const engine::Vec3 attacked(centre.x + 4, centre.y - 10, centre.z);
        const engine::Vec3 moved(centre.x - 4, centre.y + 12, centre.z);
        addCity(world, attacked, "map_city_03");
        addCity(world, moved, "map_city_02");
        notify("ui_march_queues_updated");
        notify("world_map_data_update");
        notify("world_push_battle_animation", ValueMap{{"uid", "lord4"},
                                                       {"queue_id", 5},
                                                       {"march_type", 4},
                                                       {"x", static_cast<int32_t>(attacked.x)},
                                                       {"y", static_cast<int32_t>(attacked.y)},
                                                       {"beast", "[800001]"},
                                                       {"beast_qua", "[1]"}});
        world.layer->scheduleOnce("teleport", 0.6f, [world, moved, centre](float) {
            world.layer->showMoveCity(engine::Vec3(centre.x + 6, centre.y + 14, centre.z), moved);
        });
    });
    return scene;
}

}  // namespace test
