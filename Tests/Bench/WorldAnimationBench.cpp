/*
 * Measures what the layer of world marches costs per frame while the map is dragged with 200
 * marches on it. The marches are added and announced to a scene that is already running, and
 * frames pass until the layer has no update task left. Then the drag is timed in rounds, with the
 * clock, the tick and the drawing driven by hand, so that the update can be told apart from the
 * whole frame.
 */
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Classes/Constants/Notify.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Game/OfflineGame.h"
#include "Tests/Game/WorldMarchesScene.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using bench::kFrameMs;
using bench::millisecondsSince;

constexpr int32_t kMarches = 200;
/// Zoomed out, so that all of them are in view.
constexpr float kScale = 0.5f;
// 300 frames in strokes of 30 make ten strokes, five each way, so the moves of a round cancel out.
// An odd number of strokes would end it away from its start.
constexpr int32_t kWorldAnimationPanFrames = 300;
constexpr int32_t kWorldAnimationStrokeFrames = 30;
constexpr float kWorldAnimationStep = 10;
constexpr int32_t kAnimationRounds = 3;

}  // namespace

BENCH(panningOverMarches) {
    const test::TemporaryFolder profile;
    test::startClient(profile.path());
    Director* director = Director::getInstance();
    director->setSurface(test::sharedSurface());
    director->setDesignWidth(Director::kDefaultSize.width);
    // The pan calls drawScene itself. If a tick drew as well, the update's time would include
    // drawing.
    director->setDrawsEveryTick(false);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    test::releaseAllMarchKinds();
    // The march layer alone: the world map's own benchmark draws it over the ground.
    const test::WorldMarches world = test::buildWorldMarches(scene, kScale, false);
    test::addWorldMarches(kMarches);
    notify("ui_march_queues_updated");
    notify("world_map_data_update");

    const auto step = [&] {
        if (world.layer->hasUpdateTask()) world.layer->updateTask();
        // Waiting for the textures keeps the speed of loading from deciding which frame first
        // shows a picture.
        TextureCache::getInstance()->waitForAsyncLoads();
        Clock::advance(kFrameMs);
        director->tick(kFrameMs / 1000.0f);
    };
    // The limit of 200 frames ends the settling even if the layer keeps asking for updates.
    for (int32_t frame = 0; frame < 200 && world.layer->hasUpdateTask(); ++frame) step();
    bench::report("march layer: figures drawn of 200 marches", static_cast<double>(world.layer->getFigures().size()));

    // The finger drags the map back and forth, as the scroll view moves the background's container. Other load on
    // the computer slows some rounds: the best one counts.
    double updating = 0;
    int32_t mostCalls = 0;
    const auto panOnce = [&] {
        std::vector<double> times;
        const Vec2 home = world.map->getPosition();
        for (int32_t frame = 0; frame < kWorldAnimationPanFrames; ++frame) {
            const float way = (frame / kWorldAnimationStrokeFrames) % 2 == 0 ? 1.0f : -1.0f;
            const auto start = std::chrono::steady_clock::now();
            world.map->setPosition(world.map->getPosition() +
                                   Vec2(way * kWorldAnimationStep, way * kWorldAnimationStep / 2));
            step();
            // Taken before the draw, so it holds the move and the step alone, while the time
            // pushed below runs on through the drawing.
            updating += millisecondsSince(start);
            director->drawScene();
            // GL calls may return before their work is done; without this wait the frame's time
            // would leave some of it out.
            glFinish();
            times.push_back(millisecondsSince(start));
            mostCalls = std::max(mostCalls, director->getFrameStats().drawCalls);
        }
        world.map->setPosition(home);
        return bench::slowestOf99(times);
    };
    const double slowest = bench::bestOfRounds(kAnimationRounds, panOnce, [](double ms) { return ms; });
    bench::report("march layer, panning over 200 marches: ms of a frame's update, on average",
                  updating / (kAnimationRounds * kWorldAnimationPanFrames));
    bench::expectAtMost("march layer, panning over 200 marches: draw calls in a frame, at most", mostCalls, 60);
    bench::expectFrameTime("march layer, panning over 200 marches: ms for 99 frames in 100", slowest);
}
