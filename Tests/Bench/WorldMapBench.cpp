#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "Classes/Constants/Notify.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Bench/DevelopedCity.h"
#include "Tests/Game/WorldMarchesScene.h"

namespace {

using namespace engine;
using bench::kFramesPerSecond;
using bench::slowestOf99;

constexpr int32_t kMapPanFrames = 400;
/// How far the finger moves in a frame, and how many frames it goes one way before it turns.
constexpr float kMapStep = 12;
constexpr int32_t kMapStrokeFrames = 30;
constexpr int32_t kMapRounds = 5;
/// The finger's move in a frame on the way across a kingdom, and the frames between two catch-ups of the sandbox.
constexpr float kCrossingStep = 60;
/// From a few columns inside the kingdom's western edge to as far inside its eastern one.
constexpr float kKingdomEdge = 4;
constexpr int32_t kMapMarches = 200;
constexpr float kKingdomCrossing = 512 - 2 * kKingdomEdge;

/// The world map of a sandbox's player with a developed city, in the main scene with its menus, as the bottom bar's
/// button shows it.
class WorldMap : public bench::DevelopedCity {
public:
    WorldMap() {
        for (int32_t frame = 0; frame < 40; ++frame) step();
        if (MainScene* main = getMainScene()) main->switchToWorldMode({});
        // Marches of the player, its allies and others, all in view round the stretch where the look starts.
        test::addWorldMarches(kMapMarches);
        notify("ui_march_queues_updated");
        stepUntil([this] { return isAtRest(); }, 400);
        settle();
        for (int32_t frame = 0; frame < kFramesPerSecond; ++frame) step();
    }

    WorldMapBackgroundLayer* getMap() const {
        MainScene* main = getMainScene();
        auto* screen = main ? dynamic_cast<WorldMapLayer*>(main->getWorldMapLayer()) : nullptr;
        return screen ? screen->getBackgroundLayer() : nullptr;
    }

private:
    bool isAtRest() const {
        WorldMapBackgroundLayer* map = getMap();
        return map && map->getCarmackLayer() && !map->isMoving() && !map->isScaling();
    }
};

struct Frame {
    double total = 0;
    int32_t drawCalls = 0;
    int32_t liveNodes = 0;
};

/// Strokes of the finger back and forth across the map, and a little up and down, as a player looks around.
std::vector<Frame> lookAround(WorldMap& world) {
    Vec2 finger = Director::getInstance()->getVisibleSize().toVec2() / 2;
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, finger, 0);
    std::vector<Frame> frames;
    for (int32_t frame = 0; frame < kMapPanFrames; ++frame) {
        const float way = (frame / kMapStrokeFrames) % 2 == 0 ? 1.0f : -1.0f;
        finger += Vec2(way * kMapStep, way * kMapStep / 3);
        const auto start = std::chrono::steady_clock::now();
        EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Moved, finger, 0);
        world.step();
        Director::getInstance()->drawScene();
        glFinish();
        const FrameStats& stats = Director::getInstance()->getFrameStats();
        frames.push_back({bench::millisecondsSince(start), stats.drawCalls, stats.liveNodes});
        if (frame % kFramesPerSecond == 0) world.settle();
    }
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, finger, 0);
    for (int32_t frame = 0; frame < 2 * kFramesPerSecond; ++frame) world.step();
    world.settle();
    return frames;
}

/// Drags the map east (or west) until its centre has moved the distance, letting go now and then, as a player
/// crosses the map; the data of the new ground is asked for and drawn on the way.
void crossTo(WorldMap& world, float targetX) {
    WorldMapBackgroundLayer* map = world.getMap();
    const auto centreX = [map] { return MapViewArea::getAllServerTileFromViewPos(map->getScreenCenterPos()).x; };
    const float way = targetX > centreX() ? 1.0f : -1.0f;
    const Vec2 middle = Director::getInstance()->getVisibleSize().toVec2() / 2;
    for (int32_t stroke = 0; stroke < 200 && (targetX - centreX()) * way > 0; ++stroke) {
        Vec2 finger = middle + Vec2(250 * way, 0);
        EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, finger, 0);
        for (int32_t frame = 0; frame < 8; ++frame) {
            finger -= Vec2(kCrossingStep * way, 0);
            EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Moved, finger, 0);
            world.step();
        }
        EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, finger, 0);
        for (int32_t frame = 0; frame < 20; ++frame) world.step();
        world.settle();
        world.step();
    }
}

double meanOf(const std::vector<Frame>& frames) {
    double total = 0;
    for (const Frame& frame : frames) total += frame.total;
    return total / static_cast<double>(frames.size());
}

/// The best of a few rounds of looking around: other load on the computer slows some rounds.
std::vector<Frame> bestLook(WorldMap& world, int32_t& mostCalls) {
    std::vector<Frame> best;
    for (int32_t round = 0; round < kMapRounds; ++round) {
        std::vector<Frame> frames = lookAround(world);
        mostCalls = std::max(mostCalls, std::ranges::max(frames, {}, &Frame::drawCalls).drawCalls);
        if (best.empty() || slowestOf99(frames) < slowestOf99(best)) best = std::move(frames);
    }
    return best;
}

}  // namespace

BENCH(panningTheWorldMap) {
    WorldMap world;
    WorldMapBackgroundLayer* map = world.getMap();
    if (!map || !map->getCarmackLayer()) return bench::expectAtMost("the world map is shown", 0, -1);
    // Over the marches first.
    map->goTo(test::worldMarchesCentre(), true, false, false);
    for (int32_t frame = 0; frame < kFramesPerSecond; ++frame) world.step();
    world.settle();
    lookAround(world);
    int32_t mostCalls = 0;
    const std::vector<Frame> overMarches = bestLook(world, mostCalls);
    bench::expectAtMost("panning the world map over 200 marches: draw calls in a frame, at most", mostCalls, 60);
    bench::expectAtMost("panning the world map over 200 marches: ms for 99 frames in 100", slowestOf99(overMarches),
                        25);

    // The player's kingdom, seen from its western edge.
    const Vec3 home = map->getScreenCenterCoordinate();
    map->goTo(Vec3(kKingdomEdge, std::floor(home.y), home.z), true, false, false);
    for (int32_t frame = 0; frame < kFramesPerSecond; ++frame) world.step();
    world.settle();
    // A first look round draws the ground of the edge for the first time; the rounds after it count.
    lookAround(world);
    mostCalls = 0;
    const std::vector<Frame> atStart = bestLook(world, mostCalls);
    const int32_t nodesAtStart = std::ranges::max(atStart, {}, &Frame::liveNodes).liveNodes;
    bench::expectAtMost("panning the world map: draw calls in a frame, at most", mostCalls, 60);
    bench::expectAtMost("panning the world map: ms for 99 frames in 100", slowestOf99(atStart), 25);

    // Across the kingdom to its eastern edge and back: the same view again, after all the ground between.
    const float startX = MapViewArea::getAllServerTileFromViewPos(map->getScreenCenterPos()).x;
    crossTo(world, startX + kKingdomCrossing);
    const float crossed = MapViewArea::getAllServerTileFromViewPos(map->getScreenCenterPos()).x - startX;
    bench::expectAtMost("panning the world map: the map did not cross its kingdom", crossed < kKingdomCrossing, 0);
    crossTo(world, startX);
    map->goTo(Vec3(kKingdomEdge, std::floor(home.y), home.z), true, false, false);
    for (int32_t frame = 0; frame < kFramesPerSecond; ++frame) world.step();
    world.settle();
    const std::vector<Frame> atEnd = bestLook(world, mostCalls);
    const int32_t nodesAtEnd = std::ranges::max(atEnd, {}, &Frame::liveNodes).liveNodes;
    // The mean of the best round: the slowest frames of a round vary with other load on the computer.
    bench::expectAtMost("panning the world map after a kingdom: times the frame time at the start",
                        meanOf(atEnd) / meanOf(atStart), 1.1);
    bench::expectAtMost("panning the world map after a kingdom: times the nodes at the start",
                        double(nodesAtEnd) / nodesAtStart, 1.1);
    bench::report("panning the world map: nodes at the start", nodesAtStart);
    bench::report("panning the world map: mean ms at the start", meanOf(atStart));
}
