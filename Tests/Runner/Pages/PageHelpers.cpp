#include "Tests/Runner/Pages/PageHelpers.h"

#include <utility>

#include "Classes/View/MainScene.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"

namespace test::pages {

std::function<void()> inCity(std::function<void(MainScene&)> show) {
    return [show = std::move(show)] {
        auto* running = engine::Scene::create();
        MainScene* main = MainScene::create();
        running->addChild(main);
        engine::Director::getInstance()->replaceScene(running);
        constexpr const char* kShowWhenReady = "show when ready";
        main->schedule(kShowWhenReady, {}, [main, show](float) {
            if (!main->isReady()) return;
            main->unschedule(kShowWhenReady);
            show(*main);
        });
    };
}

Screen namedInCity(const std::string& name, std::function<engine::Node*(MainScene&)> show) {
    return {name, Game, inCity([name, show = std::move(show)](MainScene& scene) {
                if (engine::Node* shown = show(scene)) shown->setName(name);
            })};
}

std::function<void()> scene(engine::Scene* (*create)()) {
    return [create] { engine::Director::getInstance()->replaceScene(create()); };
}

std::function<void()> show(std::function<engine::Scene*()> create) {
    return [create = std::move(create)] { engine::Director::getInstance()->replaceScene(create()); };
}

std::function<void()> hosted(ScreenId id, MainScene::ScreenStep prepare) {
    return inCity([id, prepare = std::move(prepare)](MainScene& main) { main.show(id, prepare); });
}

}  // namespace test::pages
