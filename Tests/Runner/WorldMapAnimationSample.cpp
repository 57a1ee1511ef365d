#include "Tests/Runner/WorldMapAnimationSample.h"

#include "Classes/Constants/Notify.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Game/WorldMarchesScene.h"

namespace test {
namespace {

/// The map's zoom, as the player sees the world at first.
constexpr float kScale = 0.5f;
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
        const WorldMarches world = buildWorldMarches(scene, kScale);
        scene->addChild(engine::make<PumpDriver>(world.layer));
        // Every heading, each kind, and the three looks of the player's, an ally's and anyone's.
        const WorldMarchPlan plans[] = {
            {.id = 1, .owner = 0, .type = 4, .from = {-3, -9}, .to = {3, -9}, .beast = "[800001]"},
            {.id = 2, .owner = 1, .type = 6, .from = {3, -5}, .to = {-3, -5}},
            {.id = 3, .owner = 2, .type = 4, .from = {-2, -2}, .to = {-2, 10}, .beast = "[800003]"},
            {.id = 4, .owner = 0, .type = 22, .from = {2, 10}, .to = {2, -2}, .elapsed = 70'000},
            {.id = 5, .owner = 2, .type = 24, .from = {-3, 3}, .to = {-1, 7}, .elapsed = 20'000},
            {.id = 6, .owner = 1, .type = 3, .from = {1, -1}, .to = {-1, 3}, .elapsed = 30'000},
            {.id = 7, .owner = 0, .type = 2, .from = {1, 9}, .to = {3, 5}, .elapsed = 50'000},
            {.id = 8, .owner = 2, .type = 6, .from = {3, 1}, .to = {1, -3}, .elapsed = 60'000},
        };
        for (const WorldMarchPlan& plan : plans) addWorldMarch(plan);
        const engine::Vec3 centre = worldMarchesCentre();
        const engine::Vec3 attacked(centre.x + 2, centre.y - 12, centre.z);
        const engine::Vec3 moved(centre.x - 2, centre.y + 10, centre.z);
        addCity(world, attacked, "map_city_03.png");
        addCity(world, moved, "map_city_02.png");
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
            world.layer->showMoveCity(engine::Vec3(centre.x + 4, centre.y + 12, centre.z), moved);
        });
    });
    return scene;
}

}  // namespace test
