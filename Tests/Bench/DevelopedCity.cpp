#include "Tests/Bench/DevelopedCity.h"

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
    Director::getInstance()->tick(kFrameMs / 1000.0f);
}

void DevelopedCity::stepUntil(const std::function<bool()>& done, int32_t frames) {
    for (int32_t frame = 0; frame < frames && !done(); ++frame) {
        if (frame % kFramesPerSecond == 0) settle();
        step();
    }
}

}  // namespace bench
