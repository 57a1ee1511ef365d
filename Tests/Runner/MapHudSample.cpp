/*
 * Builds four scenes that show parts of the HUD over a main scene, filled with made-up data. Each
 * builder returns its scene at once and leaves the rest to a step scheduled on the main scene,
 * which runs after kHudAfterStart, when the bars exist. The steps put chat lines into the shared
 * ChatDataManager, and the march list's step first puts marches into the shared GameUser. Three of
 * them end by adding the named node that says the page is ready; the march list adds none.
 */
#include "Tests/Runner/MapHudSample.h"

#include <string>

#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/World/MarchQueueLayer.h"
#include "Classes/View/Menu/World/WorldMenuWidget.h"
#include "Classes/View/Menu/World/WorldSearchMenuWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"

namespace test {
namespace {

// In milliseconds, the unit in which the march times below are reckoned.
constexpr int64_t kMinute = 60 * 1000;
/// Where the HUD puts the world map's buttons: over the bottom bar.
constexpr float kWorldButtonsY = 150;
/// The scene makes its bars in its first stages and asks for the chat a second later: the samples come after.
constexpr float kHudAfterStart = 1.5f;

/// Tells the gallery that the sample is ready: a node of the page's name, once the sample's step has run.
void markReady(MainScene* main, const char* page) {
    auto* mark = engine::Node::create();
    mark->setName(page);
    main->addChild(mark);
}

MainScene* mainScene(engine::Scene* scene) {
    MainScene* main = MainScene::create();
    scene->addChild(main);
    return main;
}

/// A few lines of chat, so that the preview has something to show.
void chatter() {
    ChatDataManager* chat = ChatDataManager::getInstance();
    const char* lines[][3] = {{"Ana", "OAK", "Anyone near the iron vein at 120, 88?"},
                              {"Brom", "", "Rally at dusk, bring your cavalry."}};
    // The id doubles as the timestamp, so the second line, with 2, carries the later one.
    int64_t id = 1;
    for (const auto& [name, tag, text] : lines) {
        chat->addWorldMessageData({{"id", id},
                                   {"uid", "sample"},
                                   {"nickname", name},
                                   {"a_shortname", tag},
                                   {"message", text},
                                   {"type", 0},
                                   {"timestamp", id}});
        ++id;
    }
    // Sent once, after the loop, so that listeners find both lines in place.
    notify("ui_chat_refreshed");
}

/// Marches of the player's in several states, as the world journeys send them.
void marches() {
    GameUser* user = GameUser::getInstance();
    // All the marches start one minute before this moment and end `left` after it: the first has
    // run one minute of three.
    const int64_t now = client_timestamp() + user->getTimeDiff();
    struct Sample {
        int32_t type;
        int64_t left;
    };
    const Sample samples[] = {{6, 2 * kMinute}, {3, 9 * kMinute},  {13, 45 * kMinute},
                              {4, 3 * kMinute}, {10, 5 * kMinute}, {16, 4 * kMinute}};
    int32_t id = 101;
    for (const auto& [type, left] : samples) {
        // Braced initialisers are evaluated in order, so `id++` here has already raised `id` for
        // the entries below. The first march has id 101, but the other values reckon with 102:
        // endX is 222, endY is 88 - 4 = 84, and the count under 200101 is 1200 * 3 = 3600.
        user->addMarchQueue({{"id", id++},
                             {"uid", user->getId()},
                             {"march_type", type},
                             {"status", 1},
                             {"nickname", user->getUserName().empty() ? "Edric" : user->getUserName()},
                             {"endX", 120 + id},
                             {"endY", 88 - id % 7},
                             {"march_content", ValueMap{{"200101", 1200 * (id % 4 + 1)}, {"200201", 300}}},
                             {"attachment", ValueMap{{"rss_id", 600003}}},
                             {"starttime", std::to_string(now - kMinute)},
                             {"endtime", std::to_string(now + left)}});
    }
}

}  // namespace

engine::Scene* createBottomBarCitySample() {
    auto* scene = engine::Scene::create();
    MainScene* main = mainScene(scene);
    main->createVillageLayer();
    main->scheduleOnce("sample", kHudAfterStart, [main](float) {
        chatter();
        markReady(main, "BottomBarCity");
    });
    return scene;
}

engine::Scene* createWorldButtonsSample() {
    auto* scene = engine::Scene::create();
    MainScene* main = mainScene(scene);
    // The world map's ground stands in for the map, which draws itself elsewhere.
    auto* backdrop = engine::ColorLayer::create(engine::Color{86, 128, 74, 255});
    // One above the server map's number, so that the colour covers what is drawn at that number.
    main->addChild(backdrop, MainScene::kServerMapLayerNumber + 1);
    main->scheduleOnce("sample", kHudAfterStart, [main](float) {
        // The scene's mode is set before the world buttons are created, since their own
        // switchSceneMode is passed no mode.
        main->setSceneMode(MainScene::kWorldMapMode);
        if (SceneBottomMenu* bottom = main->getMenuBottomLayer()) bottom->switchSceneMode(MainScene::kWorldMapMode);
        WorldMenuWidget* buttons = WorldMenuWidget::create();
        buttons->setAnchorPoint(engine::anchors::kBottomLeft);
        buttons->setPosition({0, kWorldButtonsY});
        main->addChild(buttons, MainScene::kMenuLayerNumber);
        buttons->switchSceneMode();
        WorldSearchMenuWidget* search = WorldSearchMenuWidget::create();
        const float height = engine::Director::getInstance()->getVisibleSize().height;
        // The x is fixed, while the y follows the visible height: 1000 gives 450.
        search->setPosition({530, height * 0.45f});
        main->addChild(search, MainScene::kMenuLayerNumber);
        chatter();
        markReady(main, "WorldMapButtons");
    });
    return scene;
}

engine::Scene* createTopBarSample() {
    auto* scene = engine::Scene::create();
    MainScene* main = mainScene(scene);
    engine::Widget* page = nullptr;
    addWidget(main, page, "new/general_4_1");
    // addWidget hands the widget back through `page`, which may still be null here; a widget that
    // came is raised above the server map's number.
    if (page) page->setLocalZOrder(MainScene::kServerMapLayerNumber + 1);
    main->scheduleOnce("sample", kHudAfterStart, [main](float) {
        addUIMenu("300900");
        chatter();
        markReady(main, "TopBar");
    });
    return scene;
}

engine::Scene* createMarchListSample() {
    auto* scene = engine::Scene::create();
    MainScene* main = mainScene(scene);
    main->scheduleOnce("sample", kHudAfterStart, [main](float) {
        // The marches go in before the layer is shown, so that it opens on a filled queue.
        marches();
        chatter();
        main->showMarchQueueLayer();
    });
    return scene;
}

}  // namespace test
