/*
 * Runs a main scene whose layers are fakes that write their calls into one shared journal, to
 * check which layers a touch, a mode switch or an opened screen reaches. The fixture registers the
 * fakes with the layer factories before a scene is created and clears them at the end. start()
 * takes a scene through both start stages, then empties the journal, the posted events and the
 * sent requests, so that a test sees only what its own steps cause. takeJournal(), posted.take()
 * and takeCommands() empty what they read, so the order of the expectations matters.
 */
#include "Classes/View/MainScene.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Camera.h"
#include "Engine/Scene/Light.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/GameTest.h"

using engine::Touch;
using engine::Touches;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

/// What the stand-ins of the scene's layers were told, in order.
std::vector<std::string>& journal() {
    // One list serves the whole process and outlives a test, which is why the fixture's
    // constructor clears it.
    static std::vector<std::string> calls;
    return calls;
}

void note(const std::string& call) { journal().push_back(call); }

// The casts cut off fractions, so {120, 340, 7} becomes "120 340 7" without the decimals that
// std::to_string gives a float.
std::string fmtVec(Vec3 v) {
    return std::to_string(static_cast<int>(v.x)) + " " + std::to_string(static_cast<int>(v.y)) + " " +
           std::to_string(static_cast<int>(v.z));
}

/// A stand-in layer that notes the touches that reach it under its own name.
template <class Self>
class FakeLayer : public TouchChainNodeLayer {
public:
    // Builds the derived fake, not the base, through Self. The first reference goes to the
    // autorelease pool, so a caller that wants to keep the layer must give it a parent or hold it
    // in a Ref.
    static Self* create() {
        auto* layer = new Self();
        layer->autorelease();
        return layer;
    }
    // Began is the one phase that is also handed to the base class; moved, ended and cancelled are
    // noted and go no further.
    bool touchesBegan(const Touches& touches, engine::Event* event) override {
        note(Self::kName + std::string(" began"));
        TouchChainNodeLayer::touchesBegan(touches, event);
        return false;
    }
    bool touchesMoved(const Touches&, engine::Event*) override {
        note(Self::kName + std::string(" moved"));
        return false;
    }
    bool touchesEnded(const Touches&, engine::Event*) override {
        note(Self::kName + std::string(" ended"));
        return false;
    }
    bool touchesCancelled(const Touches&, engine::Event*) override {
        note(Self::kName + std::string(" cancelled"));
        return false;
    }
    bool onClick(Touch*) override { return false; }
};

// Joins the touch-noting node with the role through which the scene calls the menu. FakeLayer can
// read kName from this class because its member bodies are instantiated only once the class is
// complete; a fake without kName would not compile.
class FakeMenu : public FakeLayer<FakeMenu>, public SceneMainMenu {
public:
    static constexpr const char* kName = "menu";
    // Static, so a test can set it without getting hold of the menu that the scene made. It keeps
    // its value from test to test, so the fixture's constructor sets it back to false.
    static inline bool touchInScroll = false;
    bool checkIsTouchInScrollView(const Touches&) override { return touchInScroll; }
    void showAnimation() override { note("menu opens"); }
    void switchSceneMode(int32_t mode) override { note("menu mode " + std::to_string(mode)); }
    bool isShowWorldMapAllMenu() override { return true; }
    void showWorldMapAllMenu() override { note("menu world menus"); }
    bool onWorldMenuClicked(Touch*) override {
        note("menu world click");
        return false;
    }
    void hideWorldMapAllMenu() override { note("menu hides world menus"); }
    void setShowMenuFlag(bool) override {}
    void hideWorldMapZoomButton() override {}
};

class FakeBottomMenu : public FakeLayer<FakeBottomMenu>, public SceneBottomMenu {
public:
    static constexpr const char* kName = "bottom";
    void switchSceneMode(int32_t mode) override { note("bottom mode " + std::to_string(mode)); }
    void showWorldMapAllMenu() override { note("bottom world menus"); }
    void hideWorldMapAllMenu() override { note("bottom hides world menus"); }
};

class FakeTopBar : public FakeLayer<FakeTopBar>, public SceneTopBar {
public:
    static constexpr const char* kName = "top";
    void goBack() override { note("top back"); }
    void showOrHide() override { note("top shows or hides"); }
    void changePos(float) override {}
};

class FakeCity : public FakeLayer<FakeCity>, public SceneCityMap {
public:
    static constexpr const char* kName = "city";
    // Turns the one flag into two different entries, so a test can tell holding the map from
    // letting it go by text alone.
    void setBGMoveFalg(bool canMove) override { note(canMove ? "city may move" : "city holds still"); }
};

class FakeParticles : public FakeLayer<FakeParticles>, public SceneCityParticles {
public:
    static constexpr const char* kName = "particles";
};

class FakeWorldWindows : public FakeLayer<FakeWorldWindows>, public SceneWorldWindows {
public:
    static constexpr const char* kName = "windows";
};

class FakeWorldMap : public FakeLayer<FakeWorldMap>, public SceneWorldMap {
public:
    static constexpr const char* kName = "world";
    void setBGMoveFalg(bool canMove) override { note(canMove ? "world may move" : "world holds still"); }
    // The pointer is only tested for null: "world alone" would mean that the map was given no
    // window layer.
    void setWindowLayer(SceneWorldWindows* windows) override { note(windows ? "world has windows" : "world alone"); }
    // The suffix is part of the entry, and Contains compares whole entries. An expectation of
    // "world goes to 120 340 7" therefore also demands that the move is not animated. The last
    // argument leaves no trace in the journal.
    void goTo(Vec3 target, bool animated, bool) override {
        note("world goes to " + fmtVec(target) + (animated ? " animated" : ""));
    }
    void showNormalScreen() override { note("world normal"); }
    void showAllScreen() override { note("world whole screen"); }
};

class FakeKingdomMap : public FakeLayer<FakeKingdomMap>, public SceneKingdomMap {
public:
    static constexpr const char* kName = "kingdom";
    void updateKingdomMap() override { note("kingdom refreshed"); }
};

class FakeServerMap : public FakeLayer<FakeServerMap>, public SceneServerMap {
public:
    static constexpr const char* kName = "server";
    void updateServerMap() override { note("server refreshed"); }
};

class FakeTutorial : public FakeLayer<FakeTutorial>, public SceneTutorial {
public:
    static constexpr const char* kName = "tutorial";
};

/// A full-screen screen of the kind that the scene hosts between 11 and 8999.
class FakePanel : public FakeLayer<FakePanel> {
public:
    static constexpr const char* kName = "panel";
    // Ignores its argument and answers from the flag, so a test can change the answer while the
    // panel is open.
    bool hidesBottomMenu(bool) override { return keepsBottomMenuAway; }
    /// As the barracks' window while its training panel is open.
    bool keepsBottomMenuAway = false;
};

template <class Role>
void clearFactory() {
    // With no creator registered for a role, the scene goes without that layer and its getter
    // gives null, as the last test expects for the menu, the city and the tutorial.
    SceneLayerFactory<Role>::set(nullptr);
}

// The posts that end a switch to the city, in the order they are sent. ElementsAre holds a test to
// that order and to nothing else being posted; IsSupersetOf only asks that both are there.
const std::vector<std::string> kCityEnd{"ui_switch_to_village_end_event", "ui_main_scene_switch_end_event"};

class MainSceneTest : public test::ViewTest {
protected:
    // The folder belongs to the base class, which is built before the members, so its path can be
    // used here.
    MainSceneTest() : socket(test::startClient(folder.path())) {
        // The fakes have to be registered before MainScene::create(), because the scene gets its
        // layers from these factories. A test that wants a role empty clears it after this
        // constructor and before start().
        SceneLayerFactory<SceneMainMenu>::use<FakeMenu>();
        SceneLayerFactory<SceneBottomMenu>::use<FakeBottomMenu>();
        SceneLayerFactory<SceneTopBar>::use<FakeTopBar>();
        SceneLayerFactory<SceneCityMap>::use<FakeCity>();
        SceneLayerFactory<SceneCityParticles>::use<FakeParticles>();
        SceneLayerFactory<SceneWorldWindows>::use<FakeWorldWindows>();
        SceneLayerFactory<SceneWorldMap>::use<FakeWorldMap>();
        SceneLayerFactory<SceneKingdomMap>::use<FakeKingdomMap>();
        SceneLayerFactory<SceneServerMap>::use<FakeServerMap>();
        SceneLayerFactory<SceneTutorial>::use<FakeTutorial>();
        FakeMenu::touchInScroll = false;
        journal().clear();
        posted.start();
    }
    ~MainSceneTest() override {
        clearFactory<SceneMainMenu>();
        clearFactory<SceneBottomMenu>();
        clearFactory<SceneTopBar>();
        clearFactory<SceneCityMap>();
        clearFactory<SceneCityParticles>();
        clearFactory<SceneWorldWindows>();
        clearFactory<SceneWorldMap>();
        clearFactory<SceneKingdomMap>();
        clearFactory<SceneServerMap>();
        clearFactory<SceneTutorial>();
        // The scene has to go before the singletons do, as it takes itself out of UIManager when
        // it leaves. A test that removed its scene has set main to null already, hence the check.
        if (main) main->removeFromParent();
        main = nullptr;
        engine::destroySingletons();
    }

    /// A main scene through both of its start stages.
    MainScene* start() {
        main = add(MainScene::create());
        // The first stage is done within two frames and the second about a second later, so 1.1
        // seconds covers both.
        seconds(1.1f);
        journal().clear();
        posted.take();
        socket->takeSent();
        return main;
    }
    // Hands out the entries so far and leaves an empty list behind, so the next call returns only
    // what was noted in between.
    std::vector<std::string> takeJournal() { return std::exchange(journal(), {}); }
    // Lists the commands in the order they were sent. Taking the requests also removes them, so a
    // second call covers only later ones.
    std::vector<std::string> takeCommands() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
        return commands;
    }
    // A layer that is missing, hidden or out of the touch chain gives false alike. Tests that must
    // tell a dropped layer from a hidden one ask getChildByTag() as well. main must not be null
    // here.
    bool shown(int32_t number) const {
        auto* node = dynamic_cast<TouchChainNode*>(main->getChildByTag(number));
        return node && node->isVisible() && node->isTouchChainEnabled();
    }

    std::shared_ptr<test::RecordingSocket> socket;
    test::PostRecorder posted;
    // This reference keeps the scene alive after removeFromParent(), so a test that wants the
    // scene gone has to set it to null too.
    engine::Ref<MainScene> main;
};

TEST_F(MainSceneTest, StartsInStagesAndAnnouncesItsArrivalAndDeparture) {
    main = add(MainScene::create());
    EXPECT_EQ(UIManager::getInstance()->getMainScene(), main.get());
    // The guide layer is there as soon as the scene is added, while the city has to wait for the
    // first stage.
    EXPECT_TRUE(shown(MainScene::kGuideLayerNumber));
    EXPECT_EQ(main->getChildByTag(MainScene::kVillageLayerNumber), nullptr);

    frames(2);
    EXPECT_TRUE(shown(MainScene::kVillageLayerNumber));
    EXPECT_TRUE(shown(MainScene::kMenuLayerNumber));
    EXPECT_TRUE(shown(MainScene::kMenuBottomLayerNumber));
    EXPECT_FALSE(shown(MainScene::kTopBarNumber));
    EXPECT_THAT(journal(), Contains("menu opens"));
    EXPECT_FALSE(main->isReady());
    // The init time stays 0 until the scene is ready, so 0 can be read as not started yet.
    EXPECT_EQ(main->getInitTime(), 0);
    EXPECT_THAT(posted.take(), Not(Contains("app_did_enter_main_scene")));

    seconds(1);
    EXPECT_TRUE(main->isReady());
    // The clock of the test begins at kStartMs, and the scene gets ready no sooner than a second
    // after that.
    EXPECT_GE(main->getInitTime(), kStartMs + 1000);
    EXPECT_TRUE(shown(MainScene::kVillageParticleLayerNumber));
    EXPECT_THAT(posted.take(), Contains("app_did_enter_main_scene"));
    EXPECT_EQ(scene->getCameras().size(), 2u);
    EXPECT_EQ(scene->getLights().size(), 2u);

    // The scene registers itself again every frame, in case anybody cleared it.
    UIManager::getInstance()->setMainScene(nullptr);
    frames(1);
    EXPECT_EQ(UIManager::getInstance()->getMainScene(), main.get());

    main->removeFromParent();
    main = nullptr;
    // One more frame lets the departure run its course before the registration and the exit event
    // are checked.
    frames(1);
    EXPECT_EQ(UIManager::getInstance()->getMainScene(), nullptr);
    EXPECT_THAT(posted.take(), Contains("app_did_exit_main_scene"));
}

TEST_F(MainSceneTest, AScenePassedOnToItsSuccessorLeavesTheSuccessorRegistered) {
    // The old scene goes a frame after the new one has come: the new one stays the game's.
    engine::Ref<MainScene> old = add(MainScene::create());
    seconds(1.1f);
    main = add(MainScene::create());
    // The old scene leaves while the new one is registered. Clearing the registration without
    // looking whose it is would leave the game without a main scene.
    old->removeFromParent();
    old = nullptr;
    frames(1);
    EXPECT_EQ(UIManager::getInstance()->getMainScene(), main.get());

    // Whatever registered itself meanwhile, the scene is the game's again by the time it is ready.
    for (int32_t frame = 0; frame < 200 && !main->isReady(); ++frame) {
        // Wipes the registration before each frame, so the scene has to put itself back every
        // time. The limit of 200 frames ends the loop if the scene never gets ready, and the
        // assertion after it then fails.
        UIManager::getInstance()->setMainScene(nullptr);
        frames(1);
    }
    ASSERT_TRUE(main->isReady());
    EXPECT_EQ(UIManager::getInstance()->getMainScene(), main.get());
    EXPECT_EQ(UIManager::getInstance()->getPopupLayer(), main->getPopupLayer());
}

TEST_F(MainSceneTest, AWindowAskedForBeforeTheSecondStageIsShownAndKeptThere) {
    main = add(MainScene::create());
    frames(2);
    ASSERT_FALSE(main->isReady());
    // Two frames in, the first stage is over and the second is not, so the window is asked for
    // between them.
    WindowController::getInstance()->showConfirmWindow("A10001", "T1", nullptr);
    PopupLayer* popups = main->getPopupLayer();
    ASSERT_TRUE(popups);
    EXPECT_TRUE(shown(MainScene::kPopupLayerNumber));
    ASSERT_EQ(popups->getWindows().size(), 1U);

    // The second stage keeps the layer that shows the window.
    seconds(1);
    ASSERT_TRUE(main->isReady());
    // The same pointer is expected, not just some popup layer: a new one made by the second stage
    // would not hold the window already opened.
    EXPECT_EQ(main->getPopupLayer(), popups);
    EXPECT_EQ(popups->getWindows().size(), 1U);
    EXPECT_EQ(main->getChildByTag(MainScene::kPopupLayerNumber), popups);
}

TEST_F(MainSceneTest, ATouchInTheMenusScrollHoldsTheCityAndATransitionDropsBeganAndEnded) {
    start();
    FakeMenu::touchInScroll = true;
    touch(TouchPhase::Began, {100, 100});
    EXPECT_THAT(takeJournal(), Contains("city holds still"));
    // touchInScroll is still true here, so the lift frees the city whatever the menu answers.
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_THAT(takeJournal(), Contains("city may move"));

    // In a transition began and ended are held back, while moved and cancelled still get through
    // to the layers.
    main->setInTransition(true);
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {110, 100});
    touch(TouchPhase::Ended, {110, 100});
    // A second touch is put down so that there is one to cancel; the first has already ended.
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Cancelled, {100, 100});
    // Taken once and kept, because four expectations look at the same entries and a second call
    // would find the journal empty.
    const auto reached = takeJournal();
    EXPECT_THAT(reached, Not(Contains("city began")));
    EXPECT_THAT(reached, Not(Contains("city ended")));
    EXPECT_THAT(reached, Contains("city moved"));
    EXPECT_THAT(reached, Contains("city cancelled"));

    main->setInTransition(false);
    // Drops the events of the earlier touches, so the check below speaks only for those made while
    // the game is paused.
    posted.take();
    main->pauseGame();
    tap({100, 100});
    // A pause is stricter than a transition: not even a cancelled touch reaches a layer.
    touch(TouchPhase::Cancelled, {100, 100});
    EXPECT_THAT(takeJournal(), IsEmpty());
    EXPECT_THAT(posted.take(), Not(Contains("ui_idle_guide_user_touch_event")));
    main->resumeGame();
    touch(TouchPhase::Began, {100, 100});
    EXPECT_THAT(takeJournal(), Contains("city began"));
    // The event carries the scene's current mode along with the touch.
    EXPECT_EQ(posted.paramsOf("ui_idle_guide_user_touch_event")["mode"].asInt(), MainScene::kCityMode);
}

TEST_F(MainSceneTest, AMenuShownWhileTheFingerIsDownGetsNothingOfTheLift) {
    start();
    // The panel is there to receive the same touches. Its "panel ended" entry proves that the lift
    // was delivered, so a missing "bottom ended" cannot come from a touch that got lost.
    main->openLayer(FakePanel::create());
    auto* bottom = dynamic_cast<TouchChainNode*>(main->getMenuBottomLayer());
    ASSERT_TRUE(bottom);
    // The panel keeps the bar out of sight, as the barracks' training panel kept it: hidden, not out of the chain.
    bottom->setVisible(false);
    takeJournal();
    touch(TouchPhase::Began, {320, 60});
    // While the finger is down, the menus are shown again, as a step of the tutorial shows them.
    MainScene::showLayer(bottom);
    touch(TouchPhase::Ended, {320, 60});
    std::vector<std::string> reached = takeJournal();
    EXPECT_THAT(reached, Contains("panel ended"));
    EXPECT_THAT(reached, Not(Contains("bottom ended")));

    // Nor does the end of a drag that began while it was away.
    bottom->setVisible(false);
    touch(TouchPhase::Began, {320, 60});
    MainScene::showLayer(bottom);
    // The finger moves 100 units up before it lifts, so this case covers a drag where the one
    // before covered a touch in place.
    touch(TouchPhase::Moved, {320, 160});
    touch(TouchPhase::Ended, {320, 160});
    reached = takeJournal();
    EXPECT_THAT(reached, Contains("panel ended"));
    EXPECT_THAT(reached, Not(Contains("bottom ended")));
    // A tap that goes down on the bar once it is shown is the bar's.
    seconds(1);
    tap({320, 60});
    EXPECT_THAT(takeJournal(), Contains("bottom ended"));
}

TEST_F(MainSceneTest, TheTutorialsShowOfTheMenusLeavesTheBottomMenuAwayWhereTheScreenInFrontKeepsItAway) {
    start();
    FakePanel* panel = FakePanel::create();
    main->openLayer(panel);
    // Opening a screen does not hide the bottom menu by itself; this panel has not asked for that
    // yet.
    EXPECT_TRUE(shown(MainScene::kMenuBottomLayerNumber));
    panel->keepsBottomMenuAway = true;
    // The panel's answer is asked for anew on each call, so the bar goes and comes back as the
    // flag changes, with the same panel open throughout.
    main->showGuideLayer();
    EXPECT_FALSE(shown(MainScene::kMenuBottomLayerNumber));
    EXPECT_TRUE(shown(MainScene::kGuideLayerNumber));
    panel->keepsBottomMenuAway = false;
    main->showGuideLayer();
    EXPECT_TRUE(shown(MainScene::kMenuBottomLayerNumber));
}

TEST_F(MainSceneTest, TheWorldMapIsEnteredAtTheCityAndDroppedOnTheWayBack) {
    start();
    auto village = GameUser::getInstance()->getVillage();
    village->setX(120);
    village->setY(340);
    // The server id becomes the third part of the target, so the city at 120, 340 on server 7 is
    // entered as "120 340 7".
    GameUser::getInstance()->setWorldServerId(7);

    // An empty position makes the scene fall back on the city's own coordinates and server.
    main->switchToWorldMode({});
    EXPECT_EQ(main->getSceneMode(), MainScene::kWorldMapMode);
    EXPECT_EQ(WorldDataManager::getInstance()->currentMapServerId, 7);
    EXPECT_THAT(takeCommands(), Not(IsEmpty()));  // the map data around the city
    const auto toWorld = takeJournal();
    EXPECT_THAT(toWorld, Contains("world has windows"));
    EXPECT_THAT(toWorld, Contains("world goes to 120 340 7"));
    EXPECT_THAT(toWorld, Contains("menu mode 1"));
    EXPECT_THAT(toWorld, Contains("bottom mode 1"));
    EXPECT_THAT(posted.take(), ElementsAre("ui_switch_to_world_end_event", "ui_main_scene_switch_end_event"));
    EXPECT_TRUE(shown(MainScene::kWorldMapLayerNumber));
    EXPECT_FALSE(shown(MainScene::kVillageLayerNumber));

    main->switchToNextMode();
    EXPECT_EQ(main->getSceneMode(), MainScene::kCityMode);
    // This has to be checked before getWorldMapLayer() is called, since the getter would make a
    // new map.
    EXPECT_EQ(main->getChildByTag(MainScene::kWorldMapLayerNumber), nullptr);
    EXPECT_EQ(main->getWorldMapLayer() != nullptr, true);  // a new one, as the getter creates it again
    EXPECT_THAT(takeJournal(), Contains("world normal"));
    EXPECT_THAT(posted.take(), testing::IsSupersetOf(kCityEnd));
}

TEST_F(MainSceneTest, AKnownPositionCentresTheWorldThereAndOnlyTheCityAsksForMapData) {
    start();
    main->switchToKingdomMapMode();
    EXPECT_THAT(takeJournal(), Contains("kingdom refreshed"));
    // The third number names the server: 3 becomes the current map server, though no server id was
    // set for the user here.
    main->switchToWorldMode({50, 60, 3});
    EXPECT_THAT(takeJournal(), Contains("world goes to 50 60 3"));
    EXPECT_EQ(WorldDataManager::getInstance()->currentMapServerId, 3);
    // Coming from the kingdom map with a position, the switch sends no request, unlike the switch
    // from the city in the test before.
    EXPECT_THAT(takeCommands(), IsEmpty());

    main->switchToCityMode();
    main->switchToKingdomMapMode();
    // The second round through the kingdom map shows that its layer is kept when the scene goes
    // back to the city.
    main->switchToCityMode();
    // The kingdom map stays, hidden; the world map goes.
    ASSERT_NE(main->getChildByTag(MainScene::kKingdomMapLayerNumber), nullptr);
    EXPECT_FALSE(shown(MainScene::kKingdomMapLayerNumber));
    EXPECT_EQ(main->getChildByTag(MainScene::kWorldMapLayerNumber), nullptr);

    main->switchToServerMapMode();
    EXPECT_THAT(takeJournal(), Contains("server refreshed"));
    EXPECT_TRUE(shown(MainScene::kServerMapLayerNumber));
    EXPECT_FALSE(shown(MainScene::kVillageLayerNumber));
    // The two maps open before the main menu, so it keeps its place over them.
    const auto opened = main->getOpenedTouchChainNodes();
    // Finds where a layer stands in the order of opening. A layer's touch priority equals its
    // number, so the number is enough to look it up, and a smaller iterator means opened earlier.
    const auto at = [&](int32_t number) {
        return std::ranges::find_if(opened, [&](const auto& node) { return node->getTouchChainPriority() == number; });
    };
    EXPECT_LT(at(MainScene::kKingdomMapLayerNumber), at(MainScene::kMenuLayerNumber));
    EXPECT_LT(at(MainScene::kServerMapLayerNumber), at(MainScene::kMenuLayerNumber));
}

TEST_F(MainSceneTest, ASwitchWithAFullScreenLayerOpenOnlyClosesIt) {
    start();
    auto* panel = FakePanel::create();
    main->openLayer(panel);
    EXPECT_TRUE(main->hasUILayers());
    EXPECT_FALSE(shown(MainScene::kVillageLayerNumber));
    EXPECT_THAT(posted.take(), Contains("ui_open_layer"));
    EXPECT_THAT(takeJournal(), Contains("top shows or hides"));

    // The world is asked for, but the switch is used up by closing the panel. The scene stays in
    // city mode, makes no world map and posts the events that end a switch to the city.
    main->switchToWorldMode({});
    EXPECT_FALSE(main->hasUILayers());
    EXPECT_EQ(main->getSceneMode(), MainScene::kCityMode);
    EXPECT_TRUE(shown(MainScene::kVillageLayerNumber));
    EXPECT_EQ(main->getChildByTag(MainScene::kWorldMapLayerNumber), nullptr);
    // Mode 0 is the city, as mode 1 was the world when the map was entered.
    EXPECT_THAT(takeJournal(), testing::IsSupersetOf({"top back", "bottom mode 0"}));
    EXPECT_THAT(posted.take(), ElementsAre(kCityEnd[0], kCityEnd[1]));

    // The mode already shown only announces itself again.
    main->switchToCityMode();
    EXPECT_THAT(posted.take(), ElementsAre(kCityEnd[0], kCityEnd[1]));
    // No layer is told anything when the mode does not change; only the two events go out.
    EXPECT_THAT(takeJournal(), IsEmpty());
}

TEST_F(MainSceneTest, WithoutACityTheSceneKeepsItsMode) {
    start();
    // The data is destroyed after the start, so only the switch has to cope without a city. It
    // gives up before it posts an event or makes the map.
    GameUser::getInstance()->destroyData();
    main->switchToWorldMode({});
    EXPECT_EQ(main->getSceneMode(), MainScene::kCityMode);
    EXPECT_THAT(posted.take(), IsEmpty());
    EXPECT_EQ(main->getChildByTag(MainScene::kWorldMapLayerNumber), nullptr);
}

TEST_F(MainSceneTest, OpenedLayersTakeRollingEvenNumbersFrom2000To7998) {
    start();
    std::vector<int32_t> numbers;
    // Panel n gets 2000 + 2 * n: n = 2999 gives 2000 + 5998 = 7998, and n = 3000 starts again at
    // 2000. So 3001 rounds are just enough to see the numbers wrap.
    for (int32_t n = 0; n < 3001; ++n) {
        auto* panel = FakePanel::create();
        main->openLayer(panel);
        numbers.push_back(panel->getTouchChainPriority());
        EXPECT_EQ(panel->getTag(), numbers.back());
        // The panel leaves the touch chain and the scene before the next one opens. The next
        // number still moves on by two, so a number is not reused just because it is free.
        main->removeTouchChainNode(numbers.back());
        panel->removeFromParent();
    }
    EXPECT_EQ(numbers[0], 2000);
    EXPECT_EQ(numbers[1], 2002);
    EXPECT_EQ(numbers[2999], 7998);
    EXPECT_EQ(numbers[3000], 2000);
    EXPECT_EQ(*std::ranges::min_element(numbers), 2000);
}

TEST_F(MainSceneTest, AQueuedActionRunsNextFrameOnlyWhileThereIsAScene) {
    start();
    int32_t runs = 0;
    // Adds 1 only if the scene handed to the action is the one under test; any other would leave
    // the count at 0.
    queueMainSceneAction([&](MainScene& scene) { runs += &scene == main.get(); });
    EXPECT_EQ(runs, 0);
    frames(1);
    EXPECT_EQ(runs, 1);

    main->removeFromParent();
    main = nullptr;
    frames(1);
    // Queued with no scene registered, the action never runs, so the count stays at 1 even after
    // two frames.
    queueMainSceneAction([&](MainScene&) { ++runs; });
    frames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainSceneTest, TheUICameraNeedsTheSwitchThe3DHeroesAndTheFlag) {
    start();
    main->setUseUICamera(true);
    EXPECT_FALSE(main->isUseUICamera());
    // The flag was set before this row existed and is not set again. The getter has to look at the
    // function table when it is asked, not when the flag is set.
    FunctionDesc::addFunctionDesc({{"id", "hero_image"}, {"open", 1}});
    EXPECT_TRUE(main->isUseUICamera());
    main->setUseUICamera(false);
    EXPECT_FALSE(main->isUseUICamera());
}

TEST_F(MainSceneTest, AnOpenConsentSwitchWithoutLevelsStartsTheSceneAllTheSame) {
    // The switch has to be open before start(), because it is the start of the scene that is
    // tested with it.
    FunctionDesc::addFunctionDesc({{"id", "tos_pup"}, {"open", 1}});
    ASSERT_TRUE(FunctionDesc::isOpen("tos_pup"));
    // Makes sure that the row really has an empty list, the case this test is about.
    ASSERT_TRUE(FunctionDesc::getFunctionDesc("tos_pup")->getServerIds().empty());
    start();
    EXPECT_TRUE(main->isReady());
}

TEST_F(MainSceneTest, WithoutRegisteredLayersTheSceneStartsBare) {
    // Undoes three of the constructor's registrations before a scene exists; the world map and the
    // other roles keep their fakes.
    clearFactory<SceneMainMenu>();
    clearFactory<SceneCityMap>();
    clearFactory<SceneTutorial>();
    start();
    EXPECT_EQ(main->getMenuLayer(), nullptr);
    EXPECT_EQ(main->getVillageLayer(), nullptr);
    EXPECT_EQ(main->getGuideLayer(), nullptr);
    // Both switches have to get by with a null menu and a null city, and the scene must still end
    // in city mode.
    main->switchToWorldMode({});
    main->switchToCityMode();
    EXPECT_EQ(main->getSceneMode(), MainScene::kCityMode);
}

}  // namespace
