#include "Tests/Bench/DevelopedCity.h"

#include <chrono>
#include <thread>

#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Clock.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Support/SceneTest.h"

namespace bench {

using namespace engine;

DevelopedCity::DevelopedCity() : game_(true) {
    Director* director = Director::getInstance();
    director->setSurface(test::sharedSurface());
    director->setDesignWidth(Director::kDefaultSize.width);
    director->setDrawsEveryTick(false);
    game_.loginAsTheApp();
    Scene* scene = Scene::create();
    scene->addChild(MainScene::create());
    director->runWithScene(scene);
}

MainScene* DevelopedCity::getMainScene() const { return UIManager::getInstance()->getMainScene(); }

void DevelopedCity::step() {
    TextureCache::getInstance()->waitForAsyncLoads();
    Clock::advance(kFrameMs);
    ++steps_;
    Director::getInstance()->tick(kFrameMs / 1000.0f);
}

void DevelopedCity::stepUntil(const std::function<bool()>& done, int32_t frames) {
    // The game's own waits, such as a zoom's settling, run on the wall clock, and a frame that draws nothing steps far
    // faster than it lasts: past the frames, the steps go on at the game's pace until as long as they would last.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameMs * frames);
    for (int32_t frame = 0; !done() && (frame < frames || std::chrono::steady_clock::now() < deadline); ++frame) {
        if (frame % kFramesPerSecond == 0) settle();
        if (frame >= frames) std::this_thread::sleep_for(std::chrono::milliseconds(kFrameMs));
        step();
    }
}

}  // namespace bench
