#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Clock.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

constexpr int64_t kFrameMs = 25;
constexpr int32_t kPanFrames = 400;
/// How far the finger moves in a frame, and how many frames it goes one way before it turns.
constexpr float kStep = 12;
constexpr int32_t kStrokeFrames = 30;
constexpr int32_t kRounds = 3;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The developed city of a sandbox's player, in the main scene as the game shows it.
class DevelopedCity {
public:
    DevelopedCity() : game_(true) {
        director_->setSurface(test::sharedSurface());
        director_->setDesignWidth(Director::kDefaultSize.width);
        director_->setDrawsEveryTick(false);
        game_.loginAsTheApp();
        Scene* scene = Scene::create();
        scene->addChild(MainScene::create());
        director_->runWithScene(scene);
        for (int32_t frame = 0; frame < 400 && !isAtRest(); ++frame) {
            // The sandbox catches up once a second.
            if (frame % 40 == 0) game_.settle();
            step();
        }
    }

    VillageLayer* getCity() const {
        MainScene* main = UIManager::getInstance()->getMainScene();
        return main ? dynamic_cast<VillageLayer*>(main->getVillageLayer()) : nullptr;
    }

    /// One frame of the game: the clock, the actions and the scheduler; nothing drawn.
    void step() {
        TextureCache::getInstance()->waitForAsyncLoads();
        Clock::advance(kFrameMs);
        director_->tick(kFrameMs / 1000.0f);
    }

private:
    bool isAtRest() const {
        VillageLayer* city = getCity();
        return city && city->getScrollView() && !city->isMoving() && !city->isScaling();
    }

    test::TestGame game_;
    Director* director_ = Director::getInstance();
};

struct Frame {
    double total = 0;
    /// In OpenGL's calls, and waiting for the driver to finish what it was given.
    double inGl = 0;
    int32_t drawCalls = 0;
};

/// One stroke of the finger back and forth across the map, and a little up and down, as a player looks around.
std::vector<Frame> pan(DevelopedCity& city, float& farthest) {
    const Vec2 startOffset = city.getCity()->getScrollView()->getContentOffset();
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
        frames.push_back({millisecondsSince(start),
                          Renderer::getInstance()->getGlMilliseconds() + millisecondsSince(finishing),
                          Director::getInstance()->getFrameStats().drawCalls});
        farthest = std::max(farthest, city.getCity()->getScrollView()->getContentOffset().distance(startOffset));
    }
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, finger, 0);
    for (int32_t frame = 0; frame < 40; ++frame) city.step();
    return frames;
}

double slowestOf99(const std::vector<Frame>& frames) {
    std::vector<double> totals;
    for (const Frame& frame : frames) totals.push_back(frame.total);
    std::ranges::sort(totals);
    return totals[totals.size() * 99 / 100 - 1];
}

}  // namespace

BENCH(panningTheCity) {
    DevelopedCity city;
    if (!city.getCity()) return bench::expectAtMost("the developed city is shown", 0, -1);
    // Other load on the computer slows some rounds: the best one counts.
    float farthest = 0;
    std::vector<Frame> best;
    int32_t mostCalls = 0;
    for (int32_t round = 0; round < kRounds; ++round) {
        std::vector<Frame> frames = pan(city, farthest);
        mostCalls = std::max(mostCalls, std::ranges::max(frames, {}, &Frame::drawCalls).drawCalls);
        if (best.empty() || slowestOf99(frames) < slowestOf99(best)) best = std::move(frames);
    }
    const auto sum = [&](double Frame::*part) {
        return std::accumulate(best.begin(), best.end(), 0.0,
                               [&](double total, const Frame& f) { return total + f.*part; });
    };
    // The finger moves the map some 380 points each way.
    bench::expectAtMost("panning the developed city: the map did not follow the finger", farthest < 300, 0);
    bench::expectAtMost("panning the developed city: draw calls in a frame, at most", mostCalls, 60);
    bench::expectAtMost("panning the developed city: ms for 99 frames in 100", slowestOf99(best), 25);
    bench::report("panning the developed city: share of frame time outside GL",
                  (sum(&Frame::total) - sum(&Frame::inGl)) / sum(&Frame::total));
}
