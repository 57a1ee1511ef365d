#include "Tests/Runner/Pages/PageHelpers.h"

#include <algorithm>
#include <utility>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"

namespace test::pages {

std::function<void()> inCity(std::function<void(MainScene&)> show) {
    return [show = std::move(show)] {
        // The loading scene ends with this once the login is through, and the city's production is counted then.
        notify(note::kLoadingLoginFinishedEvent);
        auto* running = engine::Scene::create();
        MainScene* main = MainScene::create();
        running->addChild(main);
        engine::Director::getInstance()->replaceScene(running);
        constexpr const char* kShowWhenReady = "show when ready";
        main->schedule(kShowWhenReady, {}, [main, show](float) {
            // The scene that this one replaced may unset the game's main scene as it goes, a frame later: the shows
            // that reach the scene through the game wait until it is the game's again.
            if (!main->isReady() || UIManager::getInstance()->getMainScene() != main) return;
            main->unschedule(kShowWhenReady);
            show(*main);
        });
    };
}

std::function<void()> inCity(std::string page, std::function<void(MainScene&)> show) {
    return namedInCity(page, std::move(show)).open;
}

std::function<void()> inWorld(std::string page, std::function<void(MainScene&)> show) {
    return inCity([page = std::move(page), show = std::move(show)](MainScene& main) {
        main.switchToNextMode();
        MainScene* scene = &main;
        main.scheduleOnce("page in the world map", 1.0f, [scene, page, show](float) {
            show(*scene);
            pageMark(*scene)->setName(page);
        });
    });
}

Screen namedPage(const std::string& name, std::function<engine::Node*(MainScene&)> show) {
    return {name, Game, inCity([name, show = std::move(show)](MainScene& scene) {
                if (engine::Node* shown = show(scene)) shown->setName(name);
            })};
}

Screen withSettings(Screen page, std::map<std::string, std::string> settings) {
    page.settings = std::move(settings);
    return page;
}

engine::Node* pageMark(MainScene& scene) {
    auto* mark = engine::Node::create();
    scene.addChild(mark);
    return mark;
}

void whenReady(MainScene& scene, std::function<bool()> ready, std::function<void()> then) {
    // A key of its own for each wait, as `then` may wait again.
    static int32_t waits = 0;
    const std::string key = "page when ready " + std::to_string(++waits);
    scene.schedule(key, {}, [&scene, key, ready = std::move(ready), then = std::move(then)](float) {
        if (!ready()) return;
        const std::function<void()> run = then;
        scene.unschedule(key);
        run();
    });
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

void receive(const std::string& command, ValueMap params) {
    ExtensionHandler* handler = ExtensionHandler::getInstance();
    if (!VERIFY(std::ranges::count(handler->getCommands(), command) > 0)) return;
    handler->handle({{"cmd", command}, {"params", std::move(params)}});
}

}  // namespace test::pages
