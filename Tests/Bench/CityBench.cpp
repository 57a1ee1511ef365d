#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Bench/DevelopedCity.h"

namespace {

using namespace engine;

constexpr int32_t kPanFrames = 400;
/// How far the finger moves in a frame, and how many frames it goes one way before it turns.
constexpr float kStep = 12;
constexpr int32_t kStrokeFrames = 30;
constexpr int32_t kRounds = 3;
constexpr int32_t kMostDrawCalls = 60;

/// The city layer of the developed city.
VillageLayer* cityOf(const bench::DevelopedCity& city) {
    MainScene* main = city.getMainScene();
    return main ? dynamic_cast<VillageLayer*>(main->getVillageLayer()) : nullptr;
}

bool isAtRest(const bench::DevelopedCity& city) {
    VillageLayer* layer = cityOf(city);
    return layer && layer->getScrollView() && !layer->isMoving() && !layer->isScaling();
}

struct Frame {
    double total = 0;
    /// In OpenGL's calls, and waiting for the driver to finish what it was given.
    double inGl = 0;
    int32_t drawCalls = 0;
};

/// One stroke of the finger back and forth across the map, and a little up and down, as a player looks around.
std::vector<Frame> pan(bench::DevelopedCity& city, float& farthest) {
    const Vec2 startOffset = cityOf(city)->getScrollView()->getContentOffset();
    Vec2 finger = Director::getInstance()->getVisibleSize().toVec2() / 2;
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, finger, 0);
    std::vector<Frame> frames;
    for (int32_t frame = 0; frame < kPanFrames; ++frame) {
        const float way = (frame / kStrokeFrames) % 2 == 0 ? 1.0f : -1.0f;
        finger += Vec2(way * kStep, way * kStep / 3);
        const auto start = std::chrono::steady_clock::now();
        EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Moved, finger, 0);
        city.step();
        Director::getInstance()->drawScene();
        const auto finishing = std::chrono::steady_clock::now();
        glFinish();
        frames.push_back({bench::millisecondsSince(start),
                          Renderer::getInstance()->getGlMilliseconds() + bench::millisecondsSince(finishing),
                          Director::getInstance()->getFrameStats().drawCalls});
        farthest = std::max(farthest, cityOf(city)->getScrollView()->getContentOffset().distance(startOffset));
    }
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, finger, 0);
    for (int32_t frame = 0; frame < 40; ++frame) city.step();
    return frames;
}

/// Lets the developed city come to rest; false, with a failed row, if it is not shown.
bool settleCity(bench::DevelopedCity& city) {
    city.stepUntil([&] { return isAtRest(city); }, 10 * bench::kFramesPerSecond);
    if (!cityOf(city)) bench::expectAtMost("the developed city is shown", 0, -1);
    return cityOf(city) != nullptr;
}

int32_t mostDrawCalls(const std::vector<Frame>& frames) {
    return frames.empty() ? 0 : std::ranges::max(frames, {}, &Frame::drawCalls).drawCalls;
}

void expectFewDrawCalls(int32_t mostCalls) {
    bench::expectAtMost("panning the developed city: draw calls in a frame, at most", mostCalls, kMostDrawCalls);
}

}  // namespace

BENCH(panningTheCity) {
    bench::DevelopedCity city;
    if (!settleCity(city)) return;
    float farthest = 0;
    int32_t mostCalls = 0;
    const std::vector<Frame> best = bench::bestOfRounds(
        kRounds,
        [&] {
            std::vector<Frame> frames = pan(city, farthest);
            mostCalls = std::max(mostCalls, mostDrawCalls(frames));
            return frames;
        },
        bench::slowestOf99<Frame>);
    const auto sum = [&](double Frame::*part) {
        return std::accumulate(best.begin(), best.end(), 0.0,
                               [&](double total, const Frame& f) { return total + f.*part; });
    };
    // The finger moves the map some 380 points each way.
    bench::expectAtMost("panning the developed city: the map did not follow the finger", farthest < 300, 0);
    expectFewDrawCalls(mostCalls);
    bench::expectFrameTime("panning the developed city: ms for 99 frames in 100", bench::slowestOf99(best));
    bench::report("panning the developed city: share of frame time outside GL",
                  (sum(&Frame::total) - sum(&Frame::inGl)) / sum(&Frame::total));
}

/// The draw calls of one stroke across the developed city, which the same frames give however fast they are drawn.
COUNT(countingCityDrawCalls) {
    bench::DevelopedCity city;
    if (!settleCity(city)) return;
    float farthest = 0;
    expectFewDrawCalls(mostDrawCalls(pan(city, farthest)));
}
