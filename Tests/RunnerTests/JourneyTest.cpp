#include "Tests/Runner/Journey.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Desktop/Host.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Runner/Audit.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/Shades.h"
#include "Tests/Sampler/Sampler.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/SceneTest.h"

using namespace engine;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace test {
namespace {

constexpr Vec2 kMiddle{320, 500};
using Plant = std::function<void(Layout* root)>;

Text* addText(Node* parent, const std::string& words, Vec2 position = {320, 200}) {
    auto* text = Text::create(words, fonts::kBody, 24);
    text->setPosition(position);
    parent->addChild(text, 0, "Label_planted");
    return text;
}

/// An opaque box drawn over what the root holds so far.
void addCover(Node* parent, Rect box) {
    auto* cover = ColorLayer::create(colors::kBlack, box.size);
    cover->setPosition(box.origin);
    parent->addChild(cover, 2);
}

template <class T = Layout>
T* addPanel(Node* parent, Rect box) {
    auto* panel = T::create();
    panel->setPosition(box.origin);
    panel->setContentSize(box.size);
    parent->addChild(panel);
    return panel;
}

/// A sound screen named "Planted", after `plant` has had its way with it.
Screen plantedScreen(const Plant& plant, Screen::Needs needs = Screen::Needs::Content) {
    const auto open = [plant] {
        auto* scene = Scene::create();
        Layout* root = addPanel(scene, {{}, Director::kDefaultSize});
        root->setName("Planted");
        addText(root, "All is well", kMiddle)->setName("Label_sound");
        if (plant) plant(root);
        Director::getInstance()->replaceScene(scene);
    };
    return {"Planted", needs, open};
}

/// Plays `script` on the planted screen.
std::string play(const Plant& plant, const std::string& script = "picture tests/planted",
                 Screen::Needs needs = Screen::Needs::Content) {
    const Screen screen = plantedScreen(plant, needs);
    return playJourney("planted", "open Planted\n" + script, {&screen, 1});
}

void addClippedText(Layout* root) {
    Layout* panel = addPanel(root, {100, 100, 60, 60});
    panel->setClippingEnabled(true);
    addText(panel, "Wider than its panel", {30, 30});
}

TEST(JourneyTest, PlantedFaultsFailWithTheScreenAndTheWidget) {
    const std::pair<const char*, Plant> cases[] = {
        {"no_such_picture", [](Layout*) { ImageView::create("no_such_picture"); }},
        {"off-screen: Label_planted",
         [](Layout* root) {
             addText(root, "Over the edge", {630, 200});
         }},
        {"off-screen: Label_planted",
         [](Layout* root) {
             addText(root, "Far away", {320, -200});
         }},
        {"cut-off: Label_planted",
         [](Layout* root) {
             addText(root, "Far too many words")->setContentSize({90, 30});
         }},
        {"cut-off: Label_planted", addClippedText},
        {"overlap: Label_planted \"On top\" lies on Label_sound",
         [](Layout* root) { addText(root, "On top", kMiddle); }},
        {"covered: Label_planted \"Under a frame\" is",
         [](Layout* root) {
             addText(root, "Under a frame", {320, 400});
             addCover(root, {320, 380, 200, 40});
         }},
        {"raw: Label_planted", [](Layout* root) { addText(root, "Level {0}"); }},
        {"raw: Label_planted", [](Layout* root) { addText(root, "W99999"); }},
        {"raw: Label_planted", [](Layout* root) { addText(root, "900400"); }},
        // A hosted screen that no family has written is as much a fault as a missing layout.
        {"SettingSoundLayer: no screen yet", [](Layout*) { engine::log("SettingSoundLayer: no screen yet"); }},
    };
    for (const auto& [message, plant] : cases) {
        EXPECT_THAT(play(plant), AllOf(HasSubstr("on Planted:"), HasSubstr(message)));
    }
}

/// A button that a player sees, at the place given; `click` is what its tap does, if anything.
Button* addButton(Layout* root, const std::string& name, Vec2 position, std::function<void()> click) {
    auto* button = Button::create();
    button->setContentSize({120, 60});
    button->setTitleText(name);
    button->setPosition(position);
    button->setTouchEnabled(true);
    if (click) button->setClickCallback([click](Widget*) { click(); });
    root->addChild(button, 1, name);
    return button;
}

TEST(JourneyTest, EveryButtonSweepNamesTheButtonsWhoseTapDoesNothing) {
    const Plant buttons = [](Layout* root) {
        auto* label = addText(root, "Not yet", {320, 900});
        addButton(root, "Button_live", {160, 300}, [label] { label->setString("Tapped"); });
        addButton(root, "Button_dead", {480, 300}, nullptr);
    };
    const std::string failure = play(buttons, "tap every button Planted");
    EXPECT_THAT(failure, AllOf(HasSubstr("1 of the taps did nothing"), HasSubstr("Button_dead: no screen"),
                               Not(HasSubstr("Button_live:"))));
    // Spared, the other passes; a widget without buttons is a fault of the script.
    EXPECT_EQ(play(buttons, "tap every button Planted except Button_dead"), "");
    EXPECT_THAT(play(nullptr, "tap every button Planted"), HasSubstr("has no button that a tap reaches"));
    // A tap that asks for a screen nobody has written ends the sweep there, as any fault of the log does.
    const Plant unwritten = [](Layout* root) {
        addButton(root, "Button_unwritten", {320, 150}, [] { engine::log("SomeLayer: no screen yet"); });
    };
    EXPECT_THAT(play(unwritten, "tap every button Planted"),
                AllOf(HasSubstr("tapping Button_unwritten"), HasSubstr("SomeLayer: no screen yet")));
}

TEST(JourneyTest, ALayoutThatLacksAChildPictureOrTextFails) {
    struct Case {
        std::string name;
        std::string misspelt;
        std::string message;
    };
    const Case cases[] = {
        {"Button_dialog", "Button_dialoq", "missing child Button_dialog"},
        {"stone_icon", "stone_icoq", "stone_icoq.png in layout ui/sampler/widgets.csb, widget Image_icon"},
        {"sampler_widgets", "sampler_widgetq", "raw: Label_title \"sampler_widgetq\""},
    };
    const std::string layout = "ui/sampler/widgets.csb";
    for (const Case& planted : cases) {
        std::string bytes = readFile(desktop::contentFolder() / "app" / layout);
        const size_t place = bytes.find(planted.name);
        ASSERT_NE(place, std::string::npos) << planted.name;
        const TemporaryFolder content;
        content.write(layout, bytes.replace(place, planted.name.size(), planted.misspelt));
        const auto open = [&] {
            FileUtils::getInstance()->addSearchPath(content.path(), true);
            Director::getInstance()->replaceScene(sampler::createWidgets());
        };
        const Screen screen{"SamplerWidgets", Screen::Needs::Content, open};
        EXPECT_THAT(playJourney("planted", "open SamplerWidgets", {&screen, 1}),
                    AllOf(HasSubstr("on SamplerWidgets:"), HasSubstr(planted.message)));
    }
}

TEST(JourneyTest, RequestsAndPushesTravelBetweenTheGameAndTheSandbox) {
    const auto connect = [](Layout* root) {
        Text* status = addText(root, "Reload");
        status->setTouchEnabled(true);
        status->setClickCallback([](Widget*) { SFSClient::getInstance()->send({"reload", {{"page", 2}}}); });
        NotificationCenter::getInstance()->addObserver(status, "ui_link_fb_account_ok",
                                                       [status](auto) { status->setString("Linked"); });
    };
    const auto inGame = [&](const std::string& script) { return play(connect, script, Screen::Needs::Game); };
    EXPECT_EQ(inGame(R"(tap Label_planted
                        expect request reload {"page": 2}
                        wait 2
                        push pfbb {"facebook_binding": "77"}
                        expect text "Linked")"),
              "");
    EXPECT_THAT(inGame("tap Label_planted\nexpect request reload {\"page\": 3}"), HasSubstr("no such request"));
    EXPECT_THAT(inGame("push pnothing"), HasSubstr("nothing handles pnothing"));
    const auto askNonsense = [](Layout*) { SFSClient::getInstance()->send({"nonsense", {}}); };
    EXPECT_THAT(play(askNonsense, "", Screen::Needs::Game), HasSubstr("unknown command \"nonsense\""));
}

// The sandbox catches a spending request that goes again before the game has handled the first's answer, and the
// journey fails naming it and the screen; the same request after the answer is no fault.
TEST(JourneyTest, ASpendingRequestSentAgainTooSoonFailsWithTheCommandAndTheScreen) {
    const auto useItem = [](int32_t times) {
        return [times](Layout* root) {
            Text* use = addText(root, "Use");
            use->setTouchEnabled(true);
            // As a client that keeps no guard of its own would send it.
            use->setClickCallback([times](Widget*) {
                for (int32_t time = 0; time < times; ++time) {
                    SFSExtensionRequest request{"ui", {{"item_id", 1020101}, {"item_nums", 1}}, false};
                    request.setSeen(handledFrameCount());
                    SFSClient::getInstance()->send(request);
                }
            });
        };
    };
    EXPECT_THAT(play(useItem(2), "tap Label_planted\nwait 1", Screen::Needs::Game),
                AllOf(HasSubstr("planted:2: `tap Label_planted`"),
                      HasSubstr("the game sent \"ui\" for item_id=1020101 again before it had handled the answer to "
                                "the first, on Planted")));
    EXPECT_EQ(play(useItem(1), "tap Label_planted\nwait 1\ntap Label_planted\nwait 1", Screen::Needs::Game), "");
}

// What the requests show to be wrong while an expectation is waited for fails the journey there, rather than counting
// as the expectation not yet held: the same request sent again too soon, a second after the screen opens.
TEST(JourneyTest, AFaultOfTheRequestsSentWhileAWaitUntilWaitsFailsTheJourney) {
    const auto useItemLater = [](Layout* root) {
        root->runAction(
            sequence(delay(1), call([] {
                         for (int32_t time = 0; time < 2; ++time) {
                             SFSExtensionRequest request{"ui", {{"item_id", 1020101}, {"item_nums", 1}}, false};
                             request.setSeen(handledFrameCount());
                             SFSClient::getInstance()->send(request);
                         }
                     })));
    };
    EXPECT_THAT(
        play(useItemLater, R"(wait until 3 expect request ui {"item_id": 1020101})", Screen::Needs::Game),
        AllOf(HasSubstr("planted:2: `wait until 3"), HasSubstr("the game sent \"ui\" for item_id=1020101 again "
                                                               "before it had handled the answer to the first")));
}

TEST(JourneyTest, AGameThatAsksAgainOnEveryAnswerIsNamedRatherThanWaitedFor) {
    const auto askForever = [](Layout* root) {
        const auto ask = [] { SFSClient::getInstance()->send({"gsg", {{"name_array", ValueVector{Value("x")}}}}); };
        NotificationCenter::getInstance()->addObserver(root, "exchangeGiftBagDataBack", [ask](auto) { ask(); });
        ask();
    };
    EXPECT_THAT(play(askForever, "wait 1", Screen::Needs::Game), HasSubstr("still asks after 100 round trips: gsg"));
}

// Hours pass in coarse steps with the game's timers going off as they would: a screen that asks every ten minutes asks
// three times in half an hour, and one that asks in a burst is named as a flood.
TEST(JourneyTest, WaitHoursRunsTheGamesTimersAndNamesAFlood) {
    const auto askEveryTenMinutes = [](int32_t times) {
        return [times](Layout* root) {
            root->schedule("ask", 600, [times](float) {
                for (int32_t time = 0; time < times; ++time)
                    SFSClient::getInstance()->send({"gsg", {{"name_array", ValueVector{Value("x")}}}});
            });
        };
    };
    EXPECT_EQ(play(askEveryTenMinutes(1), "mark requests\nwait hours 0.5\nexpect sent gsg 3", Screen::Needs::Game), "");
    EXPECT_THAT(play(askEveryTenMinutes(1), "mark requests\nwait hours 0.5\nexpect sent gsg 2", Screen::Needs::Game),
                HasSubstr("the game sent gsg 3 times, not 2"));
    EXPECT_THAT(play(askEveryTenMinutes(11), "wait hours 0.2", Screen::Needs::Game),
                HasSubstr("the game sent gsg 11 times within a minute, up to 2025-01-15 12:10:"));
}

// A timed job that the server never ends is named once its end has passed.
TEST(JourneyTest, WaitHoursNamesATimedJobThatOutlivesItsEnd) {
    const auto trainForFiveMinutes = [](Layout*) {
        const int64_t now = Clock::nowMs() / 1000;
        GameUser::getInstance()->addTrainingQueue({{"id", 9},
                                                   {"uid", GameUser::getInstance()->getId()},
                                                   {"soldier_id", 1},
                                                   {"soldier_nums", 5},
                                                   {"train_queue", 1},
                                                   {"process", 0},
                                                   {"status", 1},
                                                   {"starttime", now},
                                                   {"endtime", now + 300}});
    };
    EXPECT_THAT(play(trainForFiveMinutes, "wait hours 0.2", Screen::Needs::Game),
                HasSubstr("training queue 9 still runs"));
}

TEST(JourneyTest, ATapIfShownTapsATextThatIsShownAndPassesOverOneThatIsNot) {
    const auto button = [](Layout* root) {
        Text* text = addText(root, "Tap me");
        text->setTouchEnabled(true);
        text->setClickCallback([](Widget*) { log("tapped"); });
    };
    EXPECT_EQ(play(button, R"(tap text "Gone" if shown
                              tap text "Tap me" Planted if shown
                              expect log "tapped")"),
              "");
    EXPECT_THAT(play(button, R"(tap text "Tap me" Nowhere if shown
                                expect log "tapped")"),
                HasSubstr("the log does not hold"));
    EXPECT_THAT(play(button, R"(tap text "Gone")"), HasSubstr("no \"Gone\" can be seen"));
}

/// A text drawn while it was clear and faded in since without a draw is found by the next look at the screen: the
/// opacity that a widget passes on to its text is brought up to date only by a draw.
TEST(JourneyTest, ATextThatFadesInAfterADrawIsSeenAndTapped) {
    const auto fading = [](Layout* root) {
        Text* text = addText(root, "Fading in");
        text->setTouchEnabled(true);
        text->setClickCallback([](Widget*) { log("tapped"); });
        text->setOpacity(0);
        text->runAction(fadeIn(1));
    };
    for (const char* looks :
         {R"(wait until 3 expect text "Fading in")", "wait 2\ntap text \"Fading in\"\nexpect log \"tapped\""}) {
        EXPECT_EQ(play(fading, std::string("expect no text \"Fading in\"\n") + looks), "") << looks;
    }
}

TEST(JourneyTest, AWaitUntilSeesWhatShowsForAMomentLongAfterItBegan) {
    // Three seconds in, a text shows for less than half a second: past the first second the wait looks less often,
    // but no less than that, and ends while the text is still there.
    const auto passing = [](Layout* root) {
        Text* text = addText(root, "Passing");
        text->setVisible(false);
        text->runAction(sequence(delay(3.1F), show(), delay(0.4F), hide()));
    };
    EXPECT_EQ(play(passing, R"(expect no text "Passing"
                               wait until 5 expect text "Passing"
                               expect text "Passing"
                               wait 0.5
                               expect no text "Passing")"),
              "");
}

TEST(JourneyTest, ALineThatCannotBeDoneFailsWithItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap Button_nowhere", "missing child Button_nowhere"},
        {"dance", "unknown command"},
        {"tap Label_sound twice", "too many arguments"},
        {"drag Label_sound 10", "a number is missing"},
        {"wait for Elsewhere", "Elsewhere did not appear"},
        {"expect text \"All is lost\" Label_sound", "Label_sound does not show"},
        {"expect no text \"All is well\"", "the screen shows"},
        {"expect gone Planted/Label_sound", "still there"},
        {"expect log \"never said\"", "the log does not hold"},
        {"expect request rb", "needs `start game`"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_THAT(play({}, line), AllOf(HasSubstr("planted:2:"), HasSubstr("on Planted:"), HasSubstr(message)));
    }
    EXPECT_THAT(playJourney("blank", "# nothing\n"), HasSubstr("empty"));
}

TEST(JourneyTest, TextThatIsCoveredDimmedOrScrolledAwayIsNoFault) {
    for (const Color cover : {Color{40, 40, 60}, Color{0, 0, 0, 160}}) {
        const auto coverUp = [cover](Layout* root) {
            addText(root, "Level {0}");
            Layout* panel = addPanel(root, {{}, Director::kDefaultSize});
            panel->setBackgroundColor(cover);
            addText(panel, "On top", kMiddle);
        };
        EXPECT_EQ(play(coverUp), "");
    }
    const auto scroll = [](Layout* root) {
        auto* view = addPanel<ScrollView>(root, {0, 600, 640, 200});
        for (float y : {0, -100, -900}) addText(view, "A row", {320, y});
    };
    EXPECT_EQ(play(scroll), "");
}

TEST(JourneyTest, APageViewShowsThePageTurnedToAndNothingOfThoseBesideIt) {
    // As a row of cards: a view without height that does not clip, the pages beside the one shown peeking in at the
    // screen's edges.
    const auto pages = [](Layout* root) {
        auto* view = addPanel<PageView>(root, {120, 300, 400, 0});
        view->setAnchorPoint(anchors::kBottomLeft);
        view->setClippingEnabled(false);
        for (const char* words : {"Level 1", "Level 2", "Level 3"}) {
            Layout* page = Layout::create();
            view->addPage(page);
            addText(page, words, {200, 300});
            addText(page, "Wood production +15%", {200, 250});
            // Half of it on the screen when its page is the one after the shown.
            addText(page, fmt::format("{} points", words), {110, 200});
        }
        view->setCurrentPageIndex(1);
    };
    EXPECT_EQ(play(pages, R"(expect text "Level 2"
                             expect text "Wood production +15%"
                             expect text "Level 2 points"
                             tap text "Level 2"
                             expect no text "Level 1"
                             expect no text "Level 3 points")"),
              "");
    EXPECT_THAT(play(pages, R"(expect text "Level 3")"), HasSubstr("the screen does not show \"Level 3\""));
}

TEST(JourneyTest, PinchAndBackReachTheScene) {
    struct Watcher : Layer {
        void onTouchesEnded(const Touches& touches, Event*) override {
            log("%zu fingers %.0f apart", touches.size(),
                touches.front()->getLocation().distance(touches.back()->getLocation()));
        }
        void onKeyReleased(Key key, Event*) override { log("back %d", key == Key::Back); }
    };
    const auto watch = [](Layout* root) {
        const auto watcher = makeRef<Watcher>();
        watcher->listenToTouches();
        watcher->listenToKeys();
        root->addChild(watcher);
    };
    EXPECT_EQ(play(watch, "pinch Planted 2\nexpect log \"2 fingers 320 apart\"\nback\nexpect log \"back 1\""), "");
}

TEST(JourneyTest, ACycleFindsWhatAScreenLeavesBehind) {
    // What each opening keeps beyond its scene lives as long as the test.
    Tracked keeper;
    std::vector<Ref<Node>> kept;
    int32_t opened = 0;
    const std::pair<const char*, Plant> cases[] = {
        {"", {}},
        {"nodes", [&](Layout*) { kept.push_back(makeRef<Node>()); }},
        {"observers",
         [&](Layout*) {
             NotificationCenter::getInstance()->addObserver(&keeper, fmt::format("planted_{}", ++opened), [](auto) {});
         }},
        {"timers",
         [&](Layout*) {
             Scheduler::getInstance()->schedule(&keeper, fmt::format("planted_{}", ++opened), 1, [](float) {});
         }},
    };
    for (const auto& [leak, plant] : cases) {
        const std::string outcome = play(plant, "cycle Planted 8");
        if (*leak == '\0') {
            EXPECT_EQ(outcome, "");
        } else {
            EXPECT_THAT(outcome, AllOf(HasSubstr("after 8 rounds it leaves"), HasSubstr(leak))) << leak;
        }
    }
    EXPECT_THAT(play({}, "cycle Planted 6"), HasSubstr("more than 6 rounds"));
}

/// A full-screen layer that the main scene opens over the city, as a page's screen opens there.
class PlantedLayer : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(PlantedLayer)
    bool init() { return TouchChainNodeLayer::init(); }
    bool onClick(Touch*) override { return false; }
};

TEST(JourneyTest, ACycleInTheMainSceneFindsWhatOpeningAndClosingThereLeaveBehind) {
    std::vector<Ref<Node>> kept;
    const auto opening = [&](std::function<void(MainScene&)> plant) {
        return pages::inCity([plant](MainScene& scene) {
            auto* layer = PlantedLayer::create();
            layer->setName("Planted");
            scene.openLayer(layer);
            if (plant) plant(scene);
        });
    };
    const auto cycle = [&](Opening open) {
        const Screen screen{"Planted", Screen::Needs::Game, std::move(open)};
        return playJourney("planted", "cycle Planted 7", {&screen, 1});
    };
    EXPECT_EQ(cycle(opening({})), "");
    // Kept beyond the scene, each opening's node shows in one main scene as in scenes of their own.
    EXPECT_THAT(cycle(opening([&](MainScene&) { kept.push_back(makeRef<Node>()); })),
                HasSubstr("after 7 rounds in one main scene it leaves"));
    // What the close leaves in the main scene goes with the scene: only the rounds in one scene see it.
    EXPECT_THAT(cycle(opening([](MainScene& scene) { scene.addChild(Node::create()); })),
                HasSubstr("after 7 rounds in one main scene it leaves"));
    // A page that is part of the scene, here the city itself, is opened each round in a main scene of its own.
    const auto cityKeepingANode = pages::inCity([&](MainScene& scene) {
        kept.push_back(makeRef<Node>());
        if (auto* city = dynamic_cast<Node*>(scene.getVillageLayer())) city->setName("Planted");
    });
    EXPECT_THAT(cycle(cityKeepingANode), AllOf(HasSubstr("after 7 rounds it leaves"), Not(HasSubstr("main scene"))));
}

// A page that waits for what the sandbox sends has opened once its wait has ended; one whose wait never ends shows only
// what lies under its screen, and fails rather than pass with a picture of the city.
TEST(JourneyTest, APageWhoseWaitNeverEndsDidNotAppear) {
    const auto waitingPage = [](std::function<bool()> ready) {
        return pages::namedInCity(
            "Planted", pages::screenOf<PlantedLayer>(), [ready = std::move(ready)](MainScene& scene) {
                pages::whenReady(scene, ready, [&scene] { scene.openLayer(PlantedLayer::create()); });
            });
    };
    const auto open = [](const Screen& screen) { return playJourney("planted", "open Planted\nwait 1", {&screen, 1}); };
    int32_t frames = 0;
    EXPECT_EQ(open(waitingPage([&frames] { return ++frames > 30; })), "");
    EXPECT_THAT(open(waitingPage([] { return false; })),
                AllOf(HasSubstr("Planted did not appear"), HasSubstr("its page still waits for what it shows")));
}

/// Another screen than the page means, which a wrong show opens in its place.
class OtherLayer : public PlantedLayer {
public:
    CREATE_WITH_INIT(OtherLayer)
};

// A page that only its mark stands for has opened once the screen that it names is up and visible: one whose show opens
// another screen fails rather than pass with a picture of what is there.
TEST(JourneyTest, AMarkedPageWhoseShowOpensAnotherScreenThanItNamesDidNotAppear) {
    const auto markedPage = [](std::function<TouchChainNodeLayer*()> create) {
        return pages::namedInCity("Planted", pages::screenOf<PlantedLayer>(),
                                  [create = std::move(create)](MainScene& scene) { scene.openLayer(create()); });
    };
    const auto open = [](const Screen& screen) { return playJourney("planted", "open Planted\nwait 1", {&screen, 1}); };
    EXPECT_EQ(open(markedPage([] { return PlantedLayer::create(); })), "");
    EXPECT_THAT(open(markedPage([] { return OtherLayer::create(); })),
                AllOf(HasSubstr("Planted did not appear"), HasSubstr("PlantedLayer is not shown")));
}

// Only the rounds that the counts weigh stay in the background and press the back keys; what each stay keeps still
// shows, in a short cycle as in a long one.
TEST(JourneyTest, ACycleInTheMainSceneFindsWhatItsStaysInTheBackgroundLeaveBehind) {
    std::vector<Ref<Node>> kept;
    std::optional<Tracked> keeper;
    const Screen screen{"Planted", Screen::Needs::Game, pages::inCity([&](MainScene& scene) {
                            // Heard from the first opening of each game on.
                            if (!keeper) {
                                keeper.emplace();
                                NotificationCenter::getInstance()->addObserver(
                                    &*keeper, note::kAppDidEnterBackground,
                                    [&](auto) { kept.push_back(makeRef<Node>()); });
                            }
                            auto* layer = PlantedLayer::create();
                            layer->setName("Planted");
                            scene.openLayer(layer);
                        })};
    for (const int32_t rounds : {7, 25}) {
        kept.clear();
        keeper.reset();
        EXPECT_THAT(playJourney("planted", fmt::format("cycle Planted {}", rounds), {&screen, 1}),
                    HasSubstr(fmt::format("after {} rounds in one main scene it leaves", rounds)));
        // The first three, the middle one and the last three.
        EXPECT_EQ(kept.size(), rounds == 7 ? 6u : 7u) << rounds;
    }
}

/// A layer of the main scene that answers its buttons' taps as a screen does, by what lies under the lifting finger.
class TappedLayer : public TouchChainNodeLayer {
public:
    /// What a click on a named button does; the first of them under the finger takes the click.
    using Clicks = std::vector<std::pair<std::string, std::function<void(TappedLayer&)>>>;

    CREATE_WITH_INIT(TappedLayer)
    bool init(Clicks clicks) {
        if (!TouchChainNodeLayer::init()) return false;
        clicks_ = std::move(clicks);
        return true;
    }
    bool onClick(Touch* touch) override {
        for (const auto& [name, click] : clicks_) {
            auto* button = dynamic_cast<Widget*>(getChildByName(name));
            if (button && button->isVisible() && button->isHit(touch->getLocation())) {
                click(*this);
                return true;
            }
        }
        return false;
    }

private:
    Clicks clicks_;
};

// A cycle's double-tap round taps each button of the screen twice within one frame and names the button after which a
// spending request went out twice, the second tap reached what the first one's button uncovered, a busy mark still
// waited, or the screen stopped hearing taps; a screen whose buttons bear a double tap passes.
TEST(JourneyTest, TheCyclesDoubleTapRoundNamesWhatASecondTapOfAButtonBreaks) {
    Ref<Text> shows;
    const auto add = [](TappedLayer& layer, const std::string& name, Vec2 position, Size size = {120, 60}) {
        auto* button = Button::create();
        button->setContentSize(size);
        button->setTitleText(name);
        button->setPosition(position);
        layer.addChild(button, 1, name);
        return button;
    };
    const auto sendUse = [](TappedLayer&) {
        // As a client that keeps no guard of its own would send it.
        SFSExtensionRequest request{"ui", {{"item_id", 1020101}, {"item_nums", 1}}, false};
        request.setSeen(handledFrameCount());
        SFSClient::getInstance()->send(request);
    };
    const auto openWindow = [](TappedLayer&) {
        auto* window = TappedLayer::create(TappedLayer::Clicks{});
        window->setName("Window_planted");
        UIManager::findMainScene()->openLayer(window);
    };
    // A screen in place of this one, whose field under the finger hears its touches itself; with `first`, before
    // anything else hears them.
    const auto openForm = [](bool first) {
        return [first](TappedLayer&) {
            auto* form = TappedLayer::create(TappedLayer::Clicks{});
            form->setName("Window_form");
            auto* field = Widget::create();
            field->setContentSize({200, 100});
            field->setPosition({320, 300});
            form->addChild(field, 1, "Field_name");
            Text* typed = addText(form, "Empty", {320, 700});
            if (first) {
                auto* listener = TouchListener::create();
                listener->onBegan = [field, typed](Touch* touch, Event*) {
                    if (field->isRunning() && field->isHit(touch->getLocation())) typed->setString("Reached");
                    return false;
                };
                EventDispatcher::getInstance()->addListenerWithPriority(listener, -1000, field);
            } else {
                field->setTouchEnabled(true);
                field->setClickCallback([typed](Widget*) { typed->setString("Reached"); });
            }
            UIManager::findMainScene()->openLayer(form);
        };
    };
    using Plant = std::function<void(TappedLayer&)>;
    const std::pair<const char*, Plant> cases[] = {
        // Sound: a button that changes a text, one that opens a screen over this one, and one that opens a screen in
        // place of this one with a field where the finger is, which the second tap does not reach.
        {"",
         [&](TappedLayer& layer) {
             add(layer, "Button_live", {160, 300});
             add(layer, "Button_open", {480, 300});
             add(layer, "Button_mail", {320, 300}, {200, 100});
         }},
        // Sound too: a button whose pop-over comes to lie over the one that opens a screen, and takes the taps there;
        // a player no longer sees the covered one, nor taps it.
        {"",
         [&](TappedLayer& layer) {
             add(layer, "Button_open", {320, 300});
             add(layer, "Button_cover", {320, 600});
         }},
        {"Button_write: the second tap reached what lay under it once it had gone: text",
         [&](TappedLayer& layer) {
             add(layer, "Button_write", {320, 300}, {200, 100});
         }},
        {"Button_use: the game sent \"ui\" for item_id=1020101 again before it had handled the answer",
         [&](TappedLayer& layer) {
             add(layer, "Button_use", {320, 300});
         }},
        {"the busy mark on",
         [&](TappedLayer& layer) {
             add(layer, "Button_busy", {320, 300});
         }},
        {"a tap of Button_open no longer opened what it opened at first",
         [&](TappedLayer& layer) {
             add(layer, "Button_open", {320, 300});
             add(layer, "Button_deafen", {320, 600});
         }},
    };
    for (const auto& [fault, plant] : cases) {
        const TappedLayer::Clicks clicks = {
            // The pop-over swallows every tap on itself.
            {"Popover", [](TappedLayer&) {}},
            {"Button_cover",
             [](TappedLayer& layer) {
                 if (layer.getChildByName("Popover")) return;
                 auto* popover = Layout::create();
                 popover->setContentSize({400, 200});
                 popover->setBackgroundColor(colors::kBlack);
                 popover->setAnchorPoint(anchors::kMiddle);
                 popover->setPosition({320, 300});
                 layer.addChild(popover, 2, "Popover");
             }},
            {"Button_mail", openForm(false)},
            {"Button_write", openForm(true)},
            {"Button_live", [&](TappedLayer&) { shows->setString(shows->getString() + "!"); }},
            {"Button_use", sendUse},
            {"Button_busy",
             [&](TappedLayer& layer) {
                 RequestingSprite::addRequestingSprite(layer.getChildByName("Button_busy"),
                                                       BusyNotifications{"planted_never_answered"});
                 SFSClient::getInstance()->send({"gsg", {{"name_array", ValueVector{Value("x")}}}});
             }},
            {"Button_open", openWindow},
            // The screen stops listening: its buttons look as they did, and no tap reaches them.
            {"Button_deafen", [](TappedLayer& layer) { layer.setTouchChainEnabled(false); }},
        };
        const Opening opening = pages::inCity([&, plant = plant, clicks](MainScene& scene) {
            auto* layer = TappedLayer::create(clicks);
            layer->setName("Planted");
            shows = addText(layer, "Not yet", {320, 900});
            plant(*layer);
            scene.openLayer(layer);
        });
        const Screen screen{"Planted", Screen::Needs::Game, opening};
        const std::string outcome = playJourney("planted", "cycle Planted 7", {&screen, 1});
        if (*fault == '\0') {
            EXPECT_EQ(outcome, "");
        } else {
            EXPECT_THAT(outcome, AllOf(HasSubstr("a double tap of each button of Planted"), HasSubstr(fault))) << fault;
        }
    }
}

TEST(JourneyTest, TheHostedCycleIsSplitInBatchesThatARunPlaysOneAtATime) {
    const std::pair<const char*, const char*> faults[] = {
        {"cycle hosted 7 in 0 batches", "split as `in N batches`, not `in 0 batches`"},
        {"cycle hosted 7 in 3 rounds", "split as `in N batches`, not `in 3 rounds`"},
        {"cycle hosted 7 in 3 batches more", "split as `in N batches`, not `in 3 batches more`"},
        {"cycle hosted 7 by 3 batches", "split as `in N batches`"},
        {"cycle hosted 7 in batches", "a number is missing"},
    };
    for (const auto& [line, fault] : faults) EXPECT_THAT(playJourney("hosted", line), HasSubstr(fault)) << line;
    EXPECT_THAT(playJourney("hosted", "cycle hosted 7 in 3 batches", registeredScreens(), 4),
                HasSubstr("there is no batch 4 of 3"));
    // A batch that there is, or every batch, cycles in the main scene of a game.
    for (const int32_t batch : {0, 3}) {
        EXPECT_THAT(playJourney("hosted", "cycle hosted 7 in 3 batches", registeredScreens(), batch),
                    HasSubstr("no main scene is shown"))
            << batch;
    }
}

TEST(JourneyTest, StagesShareOneEngineAndAFailedOneLeavesTheNextAnEngineOfItsOwn) {
    const Screen screen = plantedScreen({});
    const std::vector<Stage> sound = {{"opening", "open Planted"}, {"looking", "expect text \"All is well\""}};
    EXPECT_THAT(playStages(sound, {&screen, 1}), testing::ElementsAre("", ""));

    const std::vector<Stage> broken = {{"opening", "open Planted\nopen Elsewhere"},
                                       {"looking", "expect text \"All is well\""},
                                       {"again", "open Planted"}};
    const std::vector<std::string> failures = playStages(broken, {&screen, 1});
    ASSERT_EQ(failures.size(), 3U);
    EXPECT_THAT(failures[0], HasSubstr("no screen is registered as Elsewhere"));
    // In the engine of the failure, it would still see the screen opened before it.
    EXPECT_THAT(failures[1], AllOf(HasSubstr("looking:1"), HasSubstr("does not show \"All is well\"")));
    EXPECT_EQ(failures[2], "");

    // A cycle after a picture in the same engine still counts what each opening keeps.
    std::vector<Ref<Node>> kept;
    const Screen leaking = plantedScreen([&](Layout*) { kept.push_back(makeRef<Node>()); });
    const std::vector<Stage> pictureThenCycle = {{"picture", "open Planted\npicture tests/stages"},
                                                 {"cycle", "cycle Planted 8"}};
    EXPECT_THAT(playStages(pictureThenCycle, {&leaking, 1}),
                testing::ElementsAre("", AllOf(HasSubstr("cycle:1"), HasSubstr("after 8 rounds it leaves"))));
}

using QuietConnectionTest = SceneTest;

// A frame of a journey's game asks the sandbox for nothing while nothing goes either way, and what the sandbox sends
// then still reaches the game in the update that it would over a connection marked in every update.
TEST_F(QuietConnectionTest, IdleUpdatesMakeNoRoundTripAndAPushArrivesAsManyUpdatesLater) {
    TestGame game(false, true, {}, TestGame::Delivery::EachUpdate);
    PostRecorder posted;
    posted.start();
    game.loginAsTheApp();
    const auto update = [] {
        MTNotificationQueue::getInstance()->postNotifications();
        Scheduler::getInstance()->update(0);
    };
    const auto markers = [&] {
        return std::ranges::count_if(game.server().getRequests(),
                                     [](const sandbox::Request& request) { return request.command == "marker"; });
    };
    for (int settling = 0; settling < 10; ++settling) update();
    const auto markedBefore = markers();
    for (int idle = 0; idle < 40; ++idle) update();
    EXPECT_EQ(markers(), markedBefore);

    posted.take();
    game.server().push("pfbb", {{"facebook_binding", "77"}});
    int updates = 0;
    for (; updates < 20 && std::ranges::count(posted.take(), "ui_link_fb_account_ok") == 0; ++updates) update();
    EXPECT_EQ(updates, 5);

    // A connection that the server cuts, however late the socket's thread sees it, has ended for the game once the
    // next delivery is handled, as a marker would have waited for its end.
    for (int round = 0; round < 20; ++round) {
        for (int idle = 0; idle < 3; ++idle) update();
        posted.take();
        game.server().dropConnections();
        game.deliver();
        pumpClient();
        MTNotificationQueue::getInstance()->postNotifications();
        // A break under a running session, which the socket tries again after by itself.
        ASSERT_EQ(std::ranges::count(posted.take(), note::kNetworkSfsConnectionRetry), 1) << "round " << round;
        game.loginAsTheApp();
    }
}

// What the game sent just before the server cut the connection is answered before the cut, however soon the server's
// thread comes to it: the drop is a definite place in what goes either way, and a run plays the same each time.
TEST_F(QuietConnectionTest, WhatTheGameSentBeforeADropIsAnsweredBeforeIt) {
    TestGame game(false, true, {}, TestGame::Delivery::EachUpdate);
    game.loginAsTheApp();
    ActivityDataManager& activities = *ActivityDataManager::getInstance();
    for (int round = 0; round < 20; ++round) {
        activities.clearRecallBackData();
        UserManager::getInstance()->doGetRecallRewardData();
        game.dropConnections();
        for (int update = 0; update < 6; ++update) {
            game.deliver();
            pumpClient();
        }
        ASSERT_NE(activities.getRecallBackData(), nullptr) << "round " << round;
        // The game connects and logs in again by itself, as after any drop: a second login of its own over that
        // socket would be answered without a second join.
        game.settle();
    }
}

using AuditTest = SceneTest;

TEST_F(AuditTest, AnExceptionExcusesOnlyWhatItNamesAndNeedsAReason) {
    addText(scene, "Level {0}", {630, 200});
    const Audit audit("# a comment\nShop Label_planted off-screen it slides in\n", "");
    EXPECT_THAT(audit.inspect("Shop"), testing::ElementsAre(HasSubstr("raw:")));
    EXPECT_THAT(audit.inspect("Mail"), testing::SizeIs(2));
    EXPECT_THROW(Audit("Shop Label_planted off-screen\n", ""), std::runtime_error);
}

// A text that is a key of the language shows raw, the first line's too; its value, a part of a key, or a key and the
// start of its value do not.
TEST_F(AuditTest, AKeyOfTheLanguageShowsRawAndItsValueDoesNot) {
    const char* language = "GreetingTitle=Hello there\nLoadingTips=Wait a moment\nShopTitle=Shop=Market\n";
    struct Case {
        const char* text;
        bool raw;
    };
    for (const Case& shown : {Case{"GreetingTitle", true}, Case{"LoadingTips", true}, Case{"ShopTitle", true},
                              Case{"Hello there", false}, Case{"LoadingTip", false}, Case{"Tips=Wait", false},
                              Case{"ShopTitle=Shop", true}, Case{"Title=Shop", false}}) {
        SCOPED_TRACE(shown.text);
        Text* text = addText(scene, shown.text, {320, 500});
        Director::getInstance()->drawScene();
        const std::vector<std::string> findings = Audit("", language).inspect("Shop");
        EXPECT_EQ(std::ranges::any_of(findings, [](const std::string& finding) { return finding.starts_with("raw:"); }),
                  shown.raw)
            << testing::PrintToString(findings);
        text->removeFromParent();
    }
}

// A figure of four digits or more without its separators is found, in a text of its own or among words; grouped
// figures, short ones, names, dates, times, versions and fractions are not.
TEST_F(AuditTest, AFigureWithoutItsSeparatorsIsFound) {
    struct Case {
        const char* text;
        bool ungrouped;
    };
    for (const Case& shown :
         {Case{"5000", true}, Case{"0 / 1000", true}, Case{"Buy at least 1200 gold", true}, Case{"+25000", true},
          Case{"-1500", true}, Case{"5,000", false}, Case{"1,000,000 / 2,500", false}, Case{"999", false},
          Case{"Lord10000010", false}, Case{"icon_600001", false}, Case{"2027.1.3 18:17:23", false},
          Case{"01/15/25", false}, Case{"2027-1-3", false}, Case{"1.2345", false}, Case{"12.5K", false}}) {
        SCOPED_TRACE(shown.text);
        Text* text = addText(scene, shown.text, {320, 500});
        Director::getInstance()->drawScene();
        const std::vector<std::string> findings = Audit("", "").inspect("Shop");
        EXPECT_EQ(
            std::ranges::any_of(findings, [](const std::string& finding) { return finding.starts_with("ungrouped:"); }),
            shown.ungrouped)
            << testing::PrintToString(findings);
        text->removeFromParent();
    }
    Text* figure = addText(scene, "2000", {320, 500});
    Director::getInstance()->drawScene();
    EXPECT_THAT(Audit("Shop Label_planted ungrouped its price is written so\n", "").inspect("Shop"),
                testing::IsEmpty());
    figure->removeFromParent();
}

// Where the game plays in German, a text is English where most of its words are words of the English texts, the
// game's or the local server's own, that the German ones never use: a lone short word too.
TEST_F(AuditTest, AnEnglishTextIsFoundWhereTheTranslationIsDueLoneShortWordsAndTheServersWordsToo) {
    const char* english = "power=Power\nskills=Skills\nwood=Wood {0}\ngold=Gold\nattack=Attack the city\n";
    const char* german = "power=Macht\nskills=Fertigkeiten\nwood=Holz {0}\ngold=Gold\nattack=Greift die Stadt an\n";
    const ServerTexts server{.english = "Welcome to the realm\nIron Wardens\n",
                             .translated = "Tretet den Iron Wardens bei\n"};
    struct Case {
        const char* text;
        bool english;
    };
    for (const Case& shown :
         {Case{"Power", true}, Case{"Skills", true}, Case{"Attack the city", true}, Case{"Welcome", true},
          Case{"Welcome to the realm", true}, Case{"Gold", false}, Case{"Holz 1,000", false}, Case{"Macht 588", false},
          Case{"Power verloren", false}, Case{"Iron Wardens", false}}) {
        SCOPED_TRACE(shown.text);
        Text* text = addText(scene, shown.text, {320, 500});
        Director::getInstance()->drawScene();
        const auto found = [](const std::vector<std::string>& findings) {
            return std::ranges::any_of(findings,
                                       [](const std::string& finding) { return finding.starts_with("english:"); });
        };
        EXPECT_EQ(found(Audit("", english, german, server).inspect("Shop")), shown.english);
        // Without the server's English, its words say nothing; in an English game nothing is English by mistake.
        EXPECT_EQ(found(Audit("", english, german).inspect("Shop")),
                  shown.english && !std::string_view(shown.text).starts_with("Welcome"));
        EXPECT_FALSE(found(Audit("", english, "", server).inspect("Shop")));
        text->removeFromParent();
    }
    // The server's English comes from its data and its sources, and its German from the data's translations.
    const ServerTexts sandbox = serverTexts(sourceFolder() / "Sandbox", "de");
    EXPECT_THAT(sandbox.english, HasSubstr("Welcome to the realm\n"));
    EXPECT_THAT(sandbox.english, HasSubstr("I will wait for you at the ford at noon.\n"));
    EXPECT_THAT(sandbox.english, Not(HasSubstr("\nAldric\n")));
    EXPECT_THAT(sandbox.translated, HasSubstr("Willkommen im Reich\n"));
    EXPECT_THAT(sandbox.translated, Not(HasSubstr("Welcome to the realm\n")));
}

using ShadeTest = SceneTest;

// A window is drawn under a shade where any one of its texts or buttons is dimmed by what lies over it from outside
// it, a window without a text too; a shade under it, or what the window itself lays over its parts, is none.
TEST_F(ShadeTest, AWindowFailsWhereAnyOfItsTextsOrButtonsIsDimmedByAShadeOverIt) {
    const auto window = [&](bool withTexts) {
        auto* root = Layer::create();
        scene->addChild(root, 1);
        if (withTexts) {
            addText(root, "First", {320, 800});
            addText(root, "Second", {320, 700});
            addText(root, "Third", {320, 200});
        }
        auto* button = Layout::create();
        button->setName("Button_ok");
        button->setContentSize({120, 60});
        button->setPosition({260, 450});
        root->addChild(button);
        return root;
    };
    const auto shade = [&](Rect box, int32_t z) {
        auto* veil = ColorLayer::create(colors::kBlack, box.size);
        veil->setPosition(box.origin);
        veil->setOpacity(110);
        scene->addChild(veil, z);
        return veil;
    };
    Layer* texts = window(true);
    Director::getInstance()->drawScene();
    EXPECT_EQ(drawnUnderShade(*texts), "");
    // Under the window, a shade dims what lies behind it, as a popup's backdrop does.
    Node* under = shade({0, 0, 640, 1136}, 0);
    EXPECT_EQ(drawnUnderShade(*texts), "");
    under->removeFromParent();
    // The window's own picture over its text hides it, and dims nothing.
    addCover(texts, {200, 780, 240, 40});
    EXPECT_EQ(drawnUnderShade(*texts), "");
    // One text of four parts under a light shade over the window.
    Node* over = shade({0, 0, 640, 300}, 2);
    EXPECT_THAT(drawnUnderShade(*texts), AllOf(HasSubstr("\"Third\""), Not(HasSubstr("\"Second\""))));
    over->removeFromParent();
    texts->removeFromParent();

    Layer* buttons = window(false);
    shade({0, 0, 640, 1136}, 2);
    Director::getInstance()->drawScene();
    EXPECT_THAT(drawnUnderShade(*buttons), HasSubstr("Button_ok"));
}

TEST_F(AuditTest, ATextCoveredInPartIsFoundAndOneWhollyBehindAnotherScreenIsNot) {
    addText(scene, "Half under", {100, 300});
    addCover(scene, {100, 280, 200, 40});
    addText(scene, "Wholly under", {400, 300});
    addCover(scene, {300, 250, 200, 100});
    addText(scene, "In the open", {300, 600});
    // A window in front is no fault of the text that it hides in part.
    addText(scene, "Behind a window", {300, 800});
    auto* window = Layer::create();
    scene->addChild(window, 3);
    addCover(window, {300, 780, 200, 40});
    Director::getInstance()->drawScene();
    EXPECT_THAT(Audit("", "").inspect("Shop"),
                testing::ElementsAre(HasSubstr("covered: Label_planted \"Half under\"")));
    EXPECT_THAT(Audit("Shop Label_planted covered it is meant to\n", "").inspect("Shop"), testing::IsEmpty());
}

TEST_F(AuditTest, AWindowAVeilOrAStrikeOverATextIsNoFaultNorAListsEdgeThatItCanScrollItFrom) {
    // A window that the screen opens over itself, at the windows' order, hides what lies behind it by right.
    addText(scene, "Behind a window", {300, 900});
    auto* window = Node::create();
    scene->addChild(window, game::ui::kWindowZOrder);
    addCover(window, {300, 880, 200, 40});
    // A glow that lets more than half of the light through lights the text rather than hiding it.
    addText(scene, "Under a glow", {300, 800});
    auto* glow = ColorLayer::create(colors::kWhite, Size{200, 40});
    glow->setPosition({300, 780});
    glow->setOpacity(110);
    scene->addChild(glow, 2);
    // A line through the middle of an old price strikes it through and leaves it to be read.
    addText(scene, "Struck through", {300, 700});
    addCover(scene, {200, 698, 200, 4});
    // A bar over the foot of a list that holds more below, over the most of a text: the player scrolls it out.
    auto* list = ScrollView::create();
    list->setDirection(ScrollDirection::Vertical);
    list->setContentSize({640, 300});
    list->setPosition({0, 100});
    list->setInnerContainerSize({640, 900});
    list->jumpToPercentVertical(0);
    scene->addChild(list, 1);
    const float top = list->getInnerContainerPosition().y;
    addText(list->getInnerContainer(), "Scrolls out", {320, 128 - 100 - top});
    addCover(scene, {0, 100, 640, 30});
    Director::getInstance()->drawScene();
    EXPECT_THAT(Audit("", "").inspect("Shop"), testing::IsEmpty());
    // At the list's end nothing comes out from under the bar any more.
    list->jumpToPercentVertical(100);
    addText(list->getInnerContainer(), "At the end", {320, 128 - 100 - list->getInnerContainerPosition().y});
    Director::getInstance()->drawScene();
    EXPECT_THAT(Audit("", "").inspect("Shop"),
                testing::ElementsAre(HasSubstr("covered: Label_planted \"At the end\"")));
}

}  // namespace
}  // namespace test
