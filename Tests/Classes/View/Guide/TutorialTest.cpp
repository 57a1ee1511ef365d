/*
 * Runs the guided tutorial in a real main scene on an offline client and checks it through the
 * current step, the commands sent to a recording socket and the notifications posted. Steps are
 * config rows; a test adds its own, builds the scene, then moves the guide by taps, elapsed time,
 * notifications or direct calls. The base fixture supplies the chain 10 to 13, and a derived one
 * shows a lone step 60 to check arrow, holes, frame and mask. Reading commands or notifications
 * empties their record, so tests drain it just before the action they measure. Tables and managers
 * are global state, torn down after the scene.
 */
#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/IdleGuideDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/News/AllianceNewsLayer.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/IdleGuideWindow.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Shader/ShaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingShapeSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Files/KeyValueStore.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/OfflineGame.h"

using engine::Vec2;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// Asks for the singleton on every call instead of keeping a pointer, because the fixture destroys
// all singletons after each test and a stored pointer would dangle.
TutorialUIManager* tutorial() { return TutorialUIManager::getInstance(); }

/// A new player's first steps: a story line, a pause, an awaited event and the last step.
void addFirstSteps() {
    // Both plans lead to step 10, so a player on plan "a" or "b" begins there.
    AbPlanConfig::table().add({{"id", "tutorial_start"}, {"a_plan", 10}, {"b_plan", 10}});
    // Ends by a tap. Its key is its own id, so a player who leaves during this step comes back to
    // it.
    NewTutorialConfig::addTutorialConfig({{"id", 10},
                                          {"next", 11},
                                          {"type", 0},
                                          {"plot_content", "B100160"},
                                          {"plot_xy", "0|0|0|0.3"},
                                          {"force", 1},
                                          {"key", 10},
                                          {"mark", 1}});
    // Ends when its lag of 2 seconds has passed.
    NewTutorialConfig::addTutorialConfig(
        {{"id", 11}, {"next", 12}, {"type", 0}, {"lag", 2}, {"force", 1}, {"key", 11}, {"mark", 1}, {"shade", 0.5}});
    // Ends on the awaited "march". It shares key 11 with the pause before it, so a restart from
    // here goes back to step 11 and not to 12.
    NewTutorialConfig::addTutorialConfig(
        {{"id", 12}, {"next", 13}, {"type", 0}, {"response", "march"}, {"force", 1}, {"key", 11}});
    // A next of 0 closes the chain. The lag of 30 seconds is far longer than the tests run, so
    // they end this step by a direct call.
    NewTutorialConfig::addTutorialConfig(
        {{"id", 13}, {"next", 0}, {"type", 0}, {"command", "newend"}, {"key", 11}, {"mark", 1}, {"lag", 30}});
}

// Prepares the client, the rows and a player on plan "a", but builds no scene. That is left to
// start(), so that a test can still add rows, change the plan or set a saved step before the
// tutorial looks at them.
class TutorialTest : public test::ViewTest {
protected:
    // The client starts in the initialiser list, before the body fills the config tables and
    // changes the user.
    TutorialTest() : socket(test::startClient(folder.path())) {
        // Must come before the main scene is created: it decides which class the scene builds as
        // its guide layer, and the cast in layer() depends on it.
        SceneLayerFactory<SceneTutorial>::use<NewTutorialLayer>();
        addFirstSteps();
        GameUser::getInstance()->setAbPlan("a");
        // Recording begins last, so that nothing posted by the setup above shows up in a test's
        // first take().
        posted.start();
    }
    // The order matters. The scene is taken down and its last reference here dropped while the
    // singletons still exist, so its nodes can still reach them as they go. A test that never
    // called start() has no scene, hence the null check.
    ~TutorialTest() override {
        if (main) main->removeFromParent();
        main = nullptr;
        engine::destroySingletons();
    }

    // Two frames are needed because the main scene makes its city only on its first frame. It may
    // be called again within a test once the earlier scene has been removed from its parent; the
    // reference then passes to the new scene.
    NewTutorialLayer* start() {
        main = add(MainScene::create());
        frames(2);
        return layer();
    }
    // Needs a scene in main. The result is null if the guide layer is of another class.
    NewTutorialLayer* layer() const { return dynamic_cast<NewTutorialLayer*>(main->getGuideLayer()); }
    // Gives 0 when no step is current. That cannot be mistaken for a step, since 0 as a next id
    // means the end of a chain.
    int32_t step() const {
        const auto current = tutorial()->getNewTutorialConfig();
        return current ? current->getId() : 0;
    }
    // Empties the socket's record and keeps the order of sending, so a later call returns only
    // newer commands and ElementsAre can check an exact sequence.
    std::vector<std::string> takeCommands() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
        return commands;
    }

    std::shared_ptr<test::RecordingSocket> socket;
    test::PostRecorder posted;
    engine::Ref<MainScene> main;
};

// No scene is built here, so main is null and the helpers step() and layer() must not be used.
// Both forced updates have to pass without effect: the last line shows that they sent nothing.
TEST_F(TutorialTest, WithoutATutorialLayerEveryQueryIsEmptyAndIsGuideDoneIsTrue) {
    EXPECT_EQ(tutorial()->getNewTutorialConfig(), nullptr);
    EXPECT_EQ(tutorial()->getGoToQuestId(), 0);
    EXPECT_FALSE(tutorial()->isInGuide({10}));
    EXPECT_TRUE(tutorial()->isGuideDone(10));
    EXPECT_FALSE(tutorial()->isCurrentGuideForce());
    EXPECT_FALSE(tutorial()->isSteping());
    tutorial()->forceUpdateTutorial();
    tutorial()->forceUpdateTutorial(10);
    EXPECT_FALSE(tutorial()->syncNewUserTutorial());
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(TutorialTest, ANewPlayerStartsAtThePlansFirstStepAndTheQueriesFollowIt) {
    start();
    EXPECT_EQ(step(), 10);
    EXPECT_THAT(takeCommands(), Contains("ugsu"));
    // One match in the list is enough: 3 is not current, 10 is. An empty list matches nothing.
    EXPECT_TRUE(tutorial()->isInGuide({3, 10}));
    EXPECT_FALSE(tutorial()->isInGuide({}));
    // Step 9 counts as done although no row has that id; the current step itself does not.
    EXPECT_TRUE(tutorial()->isGuideDone(9));
    EXPECT_FALSE(tutorial()->isGuideDone(10));
    EXPECT_FALSE(tutorial()->isGuideDone(11));
    EXPECT_TRUE(tutorial()->isCurrentGuideForce());
    // The dialogue and the stepping flag are checked only after a further frame, while the queries
    // above already answer right after start().
    frames(1);
    EXPECT_TRUE(tutorial()->isSteping());
    EXPECT_TRUE(layer()->getDialoguePanel()->isVisible());
}

TEST_F(TutorialTest, TheStoryLineTakesATapOnlyAfterASecondAndEachStepMovesOnByItsOwnEnd) {
    start();
    frames(4);
    tap({320, 300});
    EXPECT_EQ(step(), 10) << "a story line tapped at once stays";
    // Together with the frames before it, this takes the story line past the one second during
    // which it ignores taps.
    seconds(1.1f);
    tap({320, 300});
    EXPECT_EQ(step(), 11);
    EXPECT_THAT(takeCommands(), Contains("ugsu"));

    // A pause ends by time alone: taps meanwhile are used up.
    frames(2);
    tap({100, 900});
    EXPECT_EQ(step(), 11);
    // Just over the pause's lag of 2 seconds; step 12 then waits without a time limit.
    seconds(2.1f);
    EXPECT_EQ(step(), 12);

    // An awaited event ends only by its own name.
    notify("guide_waiting_update", {{"command", "collect_reward"}});
    EXPECT_EQ(step(), 12);
    notify("guide_waiting_update", {{"command", "march"}});
    EXPECT_EQ(step(), 13);

    // Both records are emptied here, so that what is found below can come only from the end of the
    // last step.
    posted.take();
    takeCommands();
    tutorial()->forceUpdateTutorial();
    EXPECT_EQ(step(), 0);
    EXPECT_THAT(posted.take(), Contains("guide_has_finished"));
    const auto sent = socket->takeSent();
    ASSERT_FALSE(sent.empty());
    // Only the last command is compared, because ending the chain may send others before it.
    EXPECT_EQ(sent.back().getCommand(), "ugsu");
    EXPECT_EQ(layer()->getRunMode(), NewTutorialLayer::RunMode::None);
    // The end is also kept in the local store, where the next test reads it to tell a new player's
    // end from that of another guide.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt("new_user_end"), 1);
}

// The end of the new-user tutorial is told once: a context guide that runs to its end afterwards is no new player's.
TEST_F(TutorialTest, AContextGuideRunToItsEndIsNoEndOfTheNewUserTutorial) {
    NewTutorialConfig::addTutorialConfig(
        {{"id", 50}, {"next", 0}, {"type", 1}, {"trigger", "first_open_heroUI"}, {"lag", 3}});
    // Replaces the fixture's plan, so that start() leaves no new-user step running and the trigger
    // finds the guide idle.
    GameUser::getInstance()->setAbPlan("");
    start();
    notify("ui_guide_trigger", {{"id", "first_open_heroUI"}});
    ASSERT_EQ(step(), 50);
    posted.take();
    // Lets the guide's lag of 3 seconds run out, so it ends by itself and not by a call from the
    // test.
    seconds(3.1f);
    EXPECT_EQ(step(), 0);
    EXPECT_THAT(posted.take(), Not(Contains("guide_has_finished")));
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt("new_user_end"), 0);
}

TEST_F(TutorialTest, AStoryLineCutShortWhileItSlidesInLeavesTheNextOneWhereItsLayoutPutsIt) {
    // Two equal story lines in a row: 20 is cut short and 21 then slides the same label in. Only
    // the second one's resting place is checked.
    for (const int32_t id : {20, 21}) {
        NewTutorialConfig::addTutorialConfig({{"id", id},
                                              {"next", id + 1},
                                              {"type", 0},
                                              {"plot_content", "B100160"},
                                              {"plot_des", "B100160"},
                                              {"plot_spine", "nobody|0|0"},
                                              {"force", 1}});
    }
    start();
    engine::Widget* label = layer()->getLargeDialoguePanel()->findWidget("Label_2");
    ASSERT_NE(label, nullptr);
    // Taken before either story line has moved the label, so it is the place that the layout gives
    // it.
    const Vec2 home = label->getPosition();
    tutorial()->forceUpdateTutorial(20);
    frames(1);
    seconds(0.3f);
    ASSERT_NE(label->getPosition(), home) << "the text is still on its way";
    // The tap lands 0.3 seconds into the slide. If step 21 took the label's position at that
    // moment as its goal, the label would come to rest away from home.
    tap({320, 300});
    ASSERT_EQ(step(), 21);
    // Long enough for the second slide to finish, so the comparison is with a label at rest.
    seconds(1);
    EXPECT_EQ(label->getPosition(), home);
}

TEST_F(TutorialTest, ARestartResumesAtTheSavedStepsKey) {
    // Step 12 carries key 11, so the guide resumes at the pause and not at the awaited event.
    GameUser::getInstance()->setGuide(12);
    start();
    EXPECT_EQ(step(), 11);

    // A saved last step starts nothing but is still taken in hand.
    GameUser::getInstance()->setGuide(13);
    // Puts the guide on 12 by hand first. Step 13 has key 11, so a resume by key would show as a
    // change to 11; staying at 12 proves that nothing was started, while the call still returns
    // true.
    tutorial()->forceUpdateTutorial(12);
    EXPECT_TRUE(tutorial()->initNewUserTutorial());
    EXPECT_EQ(step(), 12);
}

TEST_F(TutorialTest, ACameraStepWaitsForTheCityView) {
    NewTutorialConfig::addTutorialConfig(
        {{"id", 30}, {"next", 31}, {"type", 0}, {"camera", "0|1700|1100"}, {"move", "0.5|0.8"}, {"force", 1}});
    NewTutorialConfig::addTutorialConfig({{"id", 31}, {"next", 0}, {"type", 0}, {"lag", 9}, {"force", 1}});
    // The main scene makes its city on its first frame, after the tutorial has started.
    main = add(MainScene::create());
    // start() is not used here, since its two frames would already have made the city.
    ASSERT_EQ(main->getVillageLayer(), nullptr);
    tutorial()->forceUpdateTutorial(30);
    posted.take();
    // Calls the layer's update directly, so the guide sees a full second pass while the scene gets
    // no frame and still has no city. That is more than the camera step's 0.5 seconds, so only the
    // missing city can be holding it back.
    for (int32_t frame = 0; frame < 10; ++frame) layer()->update(0.1f);
    EXPECT_THAT(posted.take(), Not(Contains("guide_camera_position")));
    EXPECT_EQ(step(), 30);

    frames(2);
    ASSERT_NE(main->getVillageLayer(), nullptr);
    EXPECT_THAT(posted.take(), Contains("guide_camera_position"));
    // Outlasts the first number of move, 0.5 seconds. Step 31 has a lag of 9 and is therefore
    // still current when it is checked.
    seconds(0.6f);
    EXPECT_EQ(step(), 31);
}

// The result of initNewUserTutorial says whether the tutorial was taken in hand, not whether a
// step is showing: with plan "c" it is true while step() stays 0.
TEST_F(TutorialTest, WithoutAPlanOnlyACurrentStepWithAKeyResumes) {
    GameUser::getInstance()->setAbPlan("");
    start();
    EXPECT_FALSE(tutorial()->initNewUserTutorial());
    EXPECT_EQ(step(), 0);
    GameUser::getInstance()->setAbPlan("c");
    EXPECT_TRUE(tutorial()->initNewUserTutorial());
    EXPECT_EQ(step(), 0) << "a plan other than a and b starts at step 0, which no row has";
}

TEST_F(TutorialTest, ThePreconditionTakesItsBranch) {
    // The field expected is the step after the sync, where 20 means that the guide stayed where it
    // was.
    struct Case {
        const char* precondition;
        int32_t jumpTrue;
        int32_t jumpFalse;
        int32_t expected;
    };
    const Case cases[] = {
        {"2", 11, 12, 12},                          // no quest completed
        {"1", 11, 12, 12},                          // a building kind without its type
        {"1|100000", 11, 12, 12}, {"2", 0, 0, 20},  // no jump at all
        {"", 11, 12, 20},
    };
    start();
    for (const Case& c : cases) {
        // Writes row 20 anew in each round; the forced step below then makes the guide take up the
        // new condition, even after the last round jumped away.
        NewTutorialConfig::addTutorialConfig({{"id", 20},
                                              {"next", 21},
                                              {"type", 0},
                                              {"lag", 5},
                                              {"precondition", c.precondition},
                                              {"jump_t", c.jumpTrue},
                                              {"jump_f", c.jumpFalse}});
        layer()->forceGoToGuideStep(20);
        ASSERT_EQ(step(), 20);
        // The sync returns true exactly when it jumps. With "2", 11 and 12 the condition fails, so
        // the guide goes to 12 and the result is true; with both jumps 0 it stays at 20 and the
        // result is false.
        EXPECT_EQ(tutorial()->syncNewUserTutorial(), c.expected != 20) << c.precondition;
        EXPECT_EQ(step(), c.expected) << c.precondition;
    }
}

TEST_F(TutorialTest, AnUpgradeStepGivesWayOnceTheUpgradeRunsOrIsDone) {
    // The headquarters at a level, idle or upgrading, or removed; the step jumps to 11 when the condition holds.
    struct Case {
        const char* precondition;
        int32_t level;
        int32_t status;
        bool met;
    };
    // Kind 4 counts a running upgrade as reached: level 1 upgrading meets 2 but not 3. Kind 3
    // counts only the finished level, so level 1 upgrading does not meet 2. An absent building
    // meets nothing even at level 5, and neither does a condition without its level.
    const Case cases[] = {
        {"4|100000|2", 1, Building::kIdle, false},      {"4|100000|2", 1, Building::kUpgrading, true},
        {"4|100000|2", 2, Building::kIdle, true},       {"4|100000|3", 1, Building::kUpgrading, false},
        {"3|100000|2", 1, Building::kUpgrading, false}, {"3|100000|2", 2, Building::kIdle, true},
        {"3|100000|2", 5, Building::kAbsent, false},    {"3|100000", 5, Building::kIdle, false},
    };
    start();
    for (const Case& c : cases) {
        // Uses the same building id in each round, so the headquarters takes the new level and
        // status and no second one appears.
        BuildingDataManager::getInstance()->addBuilding(
            {{"id", 1}, {"itemid", 100000}, {"pos", 1}, {"level", c.level}, {"status", c.status}, {"uid", "u1"}});
        NewTutorialConfig::addTutorialConfig(
            {{"id", 20}, {"next", 21}, {"type", 0}, {"lag", 5}, {"precondition", c.precondition}, {"jump_t", 11}});
        // The row has no jump for a failed condition, so an unmet case stays at 20.
        layer()->forceGoToGuideStep(20);
        EXPECT_EQ(tutorial()->syncNewUserTutorial(), c.met) << c.precondition << " at " << c.level;
        EXPECT_EQ(step(), c.met ? 11 : 20) << c.precondition << " at " << c.level;
    }
}

TEST_F(TutorialTest, AJumpToAStepOfAnotherKindIsRefused) {
    NewTutorialConfig::addTutorialConfig({{"id", 40}, {"next", 0}, {"type", 2}, {"lag", 5}});
    start();
    // The running step 10 is of type 0 and row 40 of type 2, so the forced update leaves the guide
    // where it is.
    tutorial()->forceUpdateTutorial(40);
    EXPECT_EQ(step(), 10);
    tutorial()->finishTutorialGoTo();
    EXPECT_EQ(step(), 10) << "a new-user step is no go-to run";
}

TEST_F(TutorialTest, AGoToGuideRunsInTheCityAndEndsWhenTheTapGoesElsewhere) {
    NewTutorialConfig::addTutorialConfig({{"id", 70}, {"next", 71}, {"type", 2}, {"response", "open_quest"}});
    NewTutorialConfig::addTutorialConfig({{"id", 71}, {"next", 0}, {"type", 2}, {"lag", 2}});
    GameUser::getInstance()->setAbPlan("");
    NewTutorialLayer* guide = start();
    guide->showTaskGuide(69);
    EXPECT_EQ(step(), 0) << "no such go-to row";
    guide->showTaskGuide(70);
    EXPECT_EQ(step(), 70);
    EXPECT_EQ(guide->getRunMode(), NewTutorialLayer::RunMode::GoTo);
    notify("guide_waiting_update", {{"command", "open_quest"}});
    EXPECT_EQ(step(), 71);
    // Step 71 would end by itself after 2 seconds; this call ends it at once, as no time has
    // passed since it began.
    tutorial()->finishTutorialGoTo();
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(guide->getRunMode(), NewTutorialLayer::RunMode::None);
}

TEST_F(TutorialTest, AFirstOpeningTriggerRunsOnceAndIsMarked) {
    NewTutorialConfig::addTutorialConfig(
        {{"id", 50}, {"next", 0}, {"type", 1}, {"trigger", "first_open_heroUI"}, {"lag", 3}});
    GameUser::getInstance()->setAbPlan("");
    start();
    takeCommands();
    notify("ui_guide_trigger", {{"id", "first_open_heroUI"}});
    EXPECT_EQ(step(), 50);
    EXPECT_EQ(layer()->getRunMode(), NewTutorialLayer::RunMode::Trigger);
    // The exact match also shows that a trigger run sends no "ugsu", the command of the new-user
    // steps.
    EXPECT_THAT(takeCommands(), ElementsAre("utgsu"));
    EXPECT_EQ(LocalDataManager::getInstance()->getGuideTrigger("first_open_heroUI"), 1);
    // Ends a trigger run as well as a go-to run, though it leaves a new-user step alone.
    tutorial()->finishTutorialGoTo();
    EXPECT_EQ(step(), 0);

    // Marked here but not yet counted by the server: the server is told, and nothing shows.
    notify("ui_guide_trigger", {{"id", "first_open_heroUI"}});
    EXPECT_EQ(step(), 0);
    EXPECT_THAT(takeCommands(), ElementsAre("utgsu"));
}

TEST_F(TutorialTest, ARedAlertTriggerRaisesTheAlarmAndReportsItsStepTwice) {
    NewTutorialConfig::addTutorialConfig(
        {{"id", 55}, {"next", 0}, {"type", 1}, {"trigger", "player_win_1"}, {"red_alert", 1}, {"lag", 3}});
    GameUser::getInstance()->setAbPlan("");
    start();
    takeCommands();
    posted.take();
    notify("ui_guide_trigger", {{"id", "player_win_1"}});
    EXPECT_EQ(step(), 55);
    EXPECT_THAT(posted.take(), Contains("first_build_100000_2"));
    // The match is exact and in order: "sots" goes first, then the "utgsu" that other triggers
    // send too.
    EXPECT_THAT(takeCommands(), ElementsAre("sots", "utgsu"));

    // While it runs, a second post of a trigger that is already marked only tells the server.
    notify("ui_guide_trigger", {{"id", "player_win_1"}});
    EXPECT_EQ(step(), 55);
    EXPECT_THAT(takeCommands(), ElementsAre("utgsu"));
}

TEST_F(TutorialTest, AnIdlePlayerIsAskedOnceUntilTheHintCloses) {
    // Opens the function for the idle hint; the row is added before the scene starts.
    FunctionDesc::addFunctionDesc({{"id", "idle_guide"}, {"open", 1}});
    GameUser::getInstance()->setAbPlan("");
    start();
    seconds(1.1f);
    takeCommands();

    notify("ui_idle_guide_idle", {{"type", 1}});
    const auto asked = socket->takeSent();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].getCommand(), "ig");

    // The update note below carries no data, so the hint to show must already be the current one
    // when it is posted.
    IdleGuideDesc::addCurrentIdleGuideDesc({{"id", 7}, {"type_show", 0}, {"content", "B100160"}, {"shade", 0.5}});
    notify("ui_idle_guide_update");
    notify("ui_idle_guide_idle", {{"type", 0}});
    EXPECT_THAT(takeCommands(), IsEmpty()) << "a hint is up";
    // Closing the hint is what allows the next question; the same idle note was ignored a moment
    // ago.
    notify("ui_idle_guide_close");
    notify("ui_idle_guide_idle", {{"type", 0}});
    EXPECT_THAT(takeCommands(), ElementsAre("ig"));

    // Nothing is asked during a step.
    notify("ui_idle_guide_close");
    // The hint has just been closed, so only the running step can be what keeps the question back.
    layer()->forceGoToGuideStep(10);
    notify("ui_idle_guide_idle", {{"type", 0}});
    EXPECT_THAT(takeCommands(), Not(Contains("ig")));
}

TEST_F(TutorialTest, AStoryHintClosesOnAnyTapAndARewardOnlyOnItsButtons) {
    // A point in the corner of the screen, away from the windows' buttons.
    engine::Touch anywhere({1, 1});
    {
        engine::Ref<IdleGuideWindow> story = IdleGuideWindow::create();
        story->updateIdleGuide(IdleGuideDesc::table().add({{"id", 8}, {"type_show", 0}, {"content", "B100160"}}));
        // The story stands in its scrolling box, in the place of the panel's label.
        AllianceNewsAnnouncementScrollLayer* box = nullptr;
        // The scrolling box has no accessor, so it is looked for among the window's direct
        // children by its class.
        for (engine::Node* child : story->getChildren()) {
            if (auto* found = dynamic_cast<AllianceNewsAnnouncementScrollLayer*>(child)) box = found;
        }
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->getTextPanel(), nullptr);
        EXPECT_EQ(ui_get_child_text(box->getTextPanel(), "Label_6")->getString(), tr("B100160"));
        EXPECT_TRUE(story->onClickAndClose(&anywhere));
        EXPECT_FALSE(story->onClickAndStay(&anywhere));
        engine::Ref<IdleGuideWindow> reward = IdleGuideWindow::create();
        reward->updateIdleGuide(
            IdleGuideDesc::table().add({{"id", 9}, {"type_show", 1}, {"content", "B100160"}, {"button", "B100033"}}));
        EXPECT_FALSE(reward->onClickAndClose(&anywhere));
        // A window that was never given a hint does not close on a tap either.
        engine::Ref<IdleGuideWindow> empty = IdleGuideWindow::create();
        EXPECT_FALSE(empty->onClickAndClose(&anywhere));
        // Drops whatever the taps have posted, so that the three closing notes expected below come
        // from the release of the three windows, one for each.
        posted.take();
    }
    frames(1);  // the windows' last references go with the frame's autorelease pool
    EXPECT_THAT(posted.take(), ElementsAre("ui_idle_guide_close", "ui_idle_guide_close", "ui_idle_guide_close"));
}

/// A screen whose button the step points at: 100 x 40 points with its lower-left corner at (250, 180).
class ButtonScreen : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(ButtonScreen)
    bool init() { return true; }
    bool onClick(engine::Touch*) override { return false; }
    // Answers for whatever button it is asked and writes to all three pointers, which must not be
    // null. The middle of the reported button is (250 + 50, 180 + 20) = (300, 200), the centre
    // that the tests expect.
    bool getUIButtonInfo(Vec2* position, engine::Size* size, int32_t* index) override {
        *position = {250, 180};
        *size = {100, 40};
        *index = 0;
        return true;
    }
};

// Adds a way to show one step with chosen highlight fields while the rest of its row stays fixed.
class TutorialHighlightTest : public TutorialTest {
protected:
    // The row is a copy, and the fixed fields overwrite any that the caller gave under the same
    // names. The row is added before the scene is built, and the forced step then replaces step
    // 10, at which start() begins. The lag of 9 seconds keeps the step up while it is examined. A
    // second call in one test needs the earlier scene removed first.
    NewTutorialLayer* showStep(ValueMap row) {
        row["id"] = 60;
        row["next"] = 0;
        row["type"] = 0;
        row["shade"] = 0.7;
        row["lag"] = 9;
        NewTutorialConfig::table().add(row);
        NewTutorialLayer* guide = start();
        guide->forceGoToGuideStep(60);
        return guide;
    }
};

TEST_F(TutorialHighlightTest, AScreenButtonIsFoundThroughTheTouchChainAndFramedByItsZoom) {
    NewTutorialLayer* guide =
        showStep({{"type_area", 0}, {"area", "0|button_x"}, {"arrow", "2|0|0"}, {"zoom_area", "1.2|1.5"}});
    ButtonScreen* screen = ButtonScreen::create();
    screen->setTouchChainPriority(4321);
    main->addChild(screen);
    // Being a child of the scene is not enough: the step finds its button by asking the screens in
    // the touch chain.
    main->addTouchChainNode(screen);
    guide->showLimit();
    EXPECT_EQ(guide->getTargetCenter(), Vec2(300, 200));
    // The frame grows about the button's centre: 100 x 1.2 = 120 wide and 40 x 1.5 = 60 high, so
    // its corner lies at (300 - 60, 200 - 30) = (240, 170).
    const engine::Rect frame = guide->getTargetFrame();
    EXPECT_NEAR(frame.origin.x, 240, 1e-3);
    EXPECT_NEAR(frame.origin.y, 170, 1e-3);
    EXPECT_NEAR(frame.size.width, 120, 1e-3);
    EXPECT_NEAR(frame.size.height, 60, 1e-3);
    // This point is measured from the top of the 1136 points high screen, so y becomes 936.
    EXPECT_EQ(guide->getAutoClickPoint(), Vec2(300, 1136 - 200));
    // Direction 2 puts the arrow at the top edge of the button itself, 180 + 40 = 220, and not at
    // the edge of the zoomed frame.
    EXPECT_EQ(guide->getArrow()->getPosition(), Vec2(300, 220));
    EXPECT_EQ(guide->getRectHole()->getRectMin(), Vec2(240, 170));
    EXPECT_TRUE(guide->getFrameSprite()->isVisible());
    EXPECT_TRUE(guide->isSteping());
    main->removeTouchChainNode(screen);
}

/// A screen that holds the step's button itself, as a window of the popup layer does.
class ButtonHolder : public ButtonScreen {
public:
    CREATE_WITH_INIT(ButtonHolder)
    bool init() {
        // The widget is not added to the screen as a child, so the reference in button_ is what
        // keeps it alive.
        button_ = engine::Widget::create();
        return true;
    }
    engine::Widget* getUIButton(int32_t*) override { return button_; }

private:
    engine::Ref<engine::Widget> button_;
};

TEST_F(TutorialHighlightTest, TheFrameAndTheArrowAreDrawnOverTheWindowThatHoldsTheTargetAndOnlyThere) {
    NewTutorialLayer* guide =
        showStep({{"type_area", 0}, {"area", "0|button_x"}, {"arrow", "2|0|0"}, {"zoom_area", "1.2|1.5"}});
    // The number serves both as touch priority and as drawing order. Only the popup layer's number
    // must lift the arrow and the frame above the window; with 4321 they have to stay below that
    // mark.
    for (const int32_t number : {MainScene::kPopupLayerNumber, 4321}) {
        ButtonHolder* screen = ButtonHolder::create();
        screen->setTouchChainPriority(number);
        main->addChild(screen, number);
        main->addTouchChainNode(screen);
        guide->showLimit();
        const bool over = number == MainScene::kPopupLayerNumber;
        for (engine::Node* pointer : std::initializer_list<engine::Node*>{guide->getArrow(), guide->getFrameSprite()}) {
            EXPECT_EQ(pointer->getDrawnGlobalZOrder() > MainScene::kPopupLayerNumber, over) << number;
        }
        // The screen leaves the chain and the scene in each round, so the second round cannot find
        // the first one's button.
        main->removeTouchChainNode(screen);
        screen->removeFromParent();
    }
}

TEST_F(TutorialHighlightTest, OnlyAStepLimitedToAScreenButtonGivesScreensItsArea) {
    // Starts out non-null on purpose, to show that the call clears it when no step is current.
    NewTutorialConfig::Ptr step = std::make_shared<NewTutorialConfig>();
    EXPECT_THAT(uiLimitedGuideArea(&step), IsEmpty()) << "no step is current";
    EXPECT_EQ(step, nullptr);

    showStep({{"type_area", 0}, {"area", "2|button_wall_train;5"}});
    // The area is split at both separators, "|" and ";", which gives three parts.
    EXPECT_THAT(uiLimitedGuideArea(&step), ElementsAre("2", "button_wall_train", "5"));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getId(), 60);
    // The step may be left out when only the area is wanted.
    EXPECT_THAT(uiLimitedGuideArea(), ElementsAre("2", "button_wall_train", "5"));
}

TEST_F(TutorialHighlightTest, ACityStepGivesScreensNoArea) {
    showStep({{"type_area", 1}, {"area", "2|100100"}});
    NewTutorialConfig::Ptr step;
    EXPECT_THAT(uiLimitedGuideArea(&step), IsEmpty());
    ASSERT_NE(step, nullptr) << "the step is current, only not limited to a screen's button";
}

TEST_F(TutorialHighlightTest, ACityTargetIsFoundThroughTheCityView) {
    constexpr int32_t kAcademy = 100100, kWall = 101700;
    BuildingDataManager::getInstance()->addBuilding(
        {{"id", 3}, {"itemid", kAcademy}, {"pos", 4}, {"level", 1}, {"status", 0}, {"uid", "u1"}});
    BuildingDataManager::getInstance()->addBuilding(
        {{"id", 2}, {"itemid", kWall}, {"pos", 2}, {"level", 2}, {"status", 0}, {"uid", "u1"}});
    // The plot of the first listed slot is taken, so the step points at the next free one.
    NewTutorialLayer* guide = showStep({{"type_area", 1}, {"area", "1|4|5"}});
    auto* city = dynamic_cast<VillageLayer*>(main->getVillageLayer());
    ASSERT_NE(city, nullptr);
    seconds(1);  // the city's first zoom settles; a moving city shows no target
    ASSERT_FALSE(city->isMoving() || city->isScaling());
    const engine::Size visible = guide->getContentSize();
    // The city gives the offset from the middle of the view, so half the visible size is added to
    // reach the coordinates of getTargetCenter(). Starting from (-1, -1) shows whether the query
    // has written anything at all.
    const auto expected = [&](auto query, int32_t id) {
        Vec2 offset(-1, -1);
        engine::Size size(-1, -1);
        (city->*query)(offset, size, id);
        EXPECT_NE(offset, Vec2(-1, -1)) << id;
        return Vec2(offset.x + visible.width / 2, offset.y + visible.height / 2);
    };
    // The target is where the city draws it on the screen, though the view lies between menus of unequal height: the
    // middle of what is seen of the figure, whose picture has transparent margins around it.
    const auto expectDrawnAt = [&](engine::Sprite* drawn) {
        ASSERT_NE(drawn, nullptr);
        const engine::Rect seen = drawn->getSpriteFrame()->getTrimmedRect();
        // Makes sure that the picture does have a margin. Without one, the middle of the trimmed
        // part and of the whole picture could coincide, and the check below would prove less.
        EXPECT_LT(seen.size.height, drawn->getContentSize().height);
        const Vec2 middle =
            drawn->convertToWorldSpace({seen.minX() + seen.size.width / 2, seen.minY() + seen.size.height / 2});
        EXPECT_NEAR(guide->getTargetCenter().x, middle.x, 0.5f);
        EXPECT_NEAR(guide->getTargetCenter().y, middle.y, 0.5f);
    };
    guide->showLimit();
    // The academy stands at pos 4, so "1|4|5" has to resolve to slot 5.
    EXPECT_EQ(guide->getTargetCenter(), expected(&VillageLayer::getBuildingPositionInfo, 5));
    // Guards the check above: if both plots gave the same point, it could not tell the free slot
    // from the taken one.
    EXPECT_NE(expected(&VillageLayer::getBuildingPositionInfo, 4), expected(&VillageLayer::getBuildingPositionInfo, 5));
    expectDrawnAt(city->getPlotSprites().at(5));

    // A leading 2 names a building by its kind, where the 1 used above listed plots.
    NewTutorialConfig::table().add({{"id", 61}, {"next", 0}, {"type", 0}, {"type_area", 1}, {"area", "2|100100"}});
    guide->forceGoToGuideStep(61);
    guide->showLimit();
    EXPECT_EQ(guide->getTargetCenter(), expected(&VillageLayer::getBuildingInfo, kAcademy));
    expectDrawnAt(city->getHighestLevelBuildingSprite(kAcademy));

    // The wall is drawn as pieces only; the step points at the first of them.
    NewTutorialConfig::table().add({{"id", 62}, {"next", 0}, {"type", 0}, {"type_area", 1}, {"area", "2|101700"}});
    guide->forceGoToGuideStep(62);
    guide->showLimit();
    EXPECT_EQ(guide->getTargetCenter(), expected(&VillageLayer::getBuildingInfo, kWall));
    expectDrawnAt(city->getHighestLevelShapeSprite(kWall));
}

TEST_F(TutorialTest, AGoToGuideForABuildingTheCityLacksLeadsToWhereItIsBuilt) {
    // The camera holds the name para1 and no number. The building comes from the quest that starts
    // the guide, so one row serves both quests below.
    NewTutorialConfig::addTutorialConfig({{"id", 80}, {"next", 0}, {"type", 2}, {"camera", "2|para1"}});
    QuestDetail::table().add({{"id", 901}, {"guidex", "80"}, {"para1", "101800"}});
    QuestDetail::table().add({{"id", 902}, {"guidex", "80"}, {"para1", "100100"}});
    BuildingDataManager::getInstance()->addBuilding(
        {{"id", 3}, {"itemid", 100100}, {"pos", 4}, {"level", 1}, {"status", 0}, {"uid", "u1"}});
    GameUser::getInstance()->setAbPlan("");
    NewTutorialLayer* guide = start();
    // The city has no farm: the quest's guide to the farm gives way to the guide of its construction, to a free plot.
    guide->showTaskGuide(QuestDetail::getQuestDetail(901));
    EXPECT_EQ(step(), BuildingConfigManager::getInstance()->getBuildingDesc(101800)->getTutBuild());
    // Keeps the line above from passing with 0 on both sides.
    EXPECT_NE(step(), 0);
    // The guide now shown is that of the construction and no longer the quest's own, so no quest
    // id is kept.
    EXPECT_EQ(tutorial()->getGoToQuestId(), 0);
    // Ends the first run, so that the second quest starts from an idle guide. Its building, the
    // academy, does stand in the city, so step 80 itself runs and the quest id is kept.
    tutorial()->finishTutorialGoTo();
    guide->showTaskGuide(QuestDetail::getQuestDetail(902));
    EXPECT_EQ(step(), 80);
    EXPECT_EQ(tutorial()->getGoToQuestId(), 902);
}

TEST_F(TutorialHighlightTest, ADarkenedStepWithoutATargetShowsTheMaskAndNoHole) {
    // An empty row leaves only the fixed fields: a shade of 0.7 and nothing to point at.
    NewTutorialLayer* guide = showStep({});
    frames(2);
    EXPECT_TRUE(guide->getMaskNode()->isVisible());
    EXPECT_FLOAT_EQ(guide->getMaskNode()->getMaskingFactor(), 0.7f);
    EXPECT_FALSE(guide->getRectHole()->isVisible());
    EXPECT_FALSE(guide->getCircleHole()->isVisible());
}

TEST_F(TutorialHighlightTest, TheArrowPointsAtTheSideThatItsDirectionNames) {
    struct Case {
        const char* arrow;
        Vec2 position;
        Vec2 anchor;
    };
    // The target is 100 x 40 around (300, 200), so its edges are x 250 and 350, y 180 and 220. The
    // directions 1 to 4 name the bottom, top, right and left edge, and the anchor is the side of
    // the arrow that touches it. The other two numbers shift the arrow: "3|5|-5" gives (350 + 5,
    // 200 - 5) = (355, 195).
    const Case cases[] = {
        {"1|0|0", {300, 180}, {0.5f, 1}},
        {"2|0|0", {300, 220}, {0.5f, 0}},
        {"3|5|-5", {355, 195}, {0, 0.5f}},
        {"4|0|0", {250, 200}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        NewTutorialLayer* guide = showStep({{"arrow", c.arrow}});
        guide->showArrow(300, 200, 100, 40);
        EXPECT_TRUE(guide->getArrow()->isVisible()) << c.arrow;
        EXPECT_EQ(guide->getArrow()->getPosition(), c.position) << c.arrow;
        ASSERT_NE(guide->getArrow()->getArmature(), nullptr);
        EXPECT_EQ(guide->getArrow()->getArmature()->getAnchorPoint(), c.anchor) << c.arrow;
        // The next round builds a whole new scene with a new row 60, so the old one has to leave
        // first.
        main->removeFromParent();
        main = nullptr;
    }
}

TEST_F(TutorialHighlightTest, TheCircleHoleTakesItsOwnRadiusAndOffsetOnlyFromThreeNumbers) {
    NewTutorialLayer* guide = showStep({{"cycle", "40|0|10"}, {"area", "0|button_x"}});
    guide->showCircleHole(300, 200);
    EXPECT_TRUE(guide->getCircleHole()->isVisible());
    // With three numbers the first is the radius and the others shift the centre: (300 + 0, 200 +
    // 10).
    EXPECT_EQ(guide->getCircleCentre(), Vec2(300, 210));
    EXPECT_EQ(guide->getCircleRadius(), 40);
    // The hole carries the id of the step that it belongs to.
    EXPECT_EQ(guide->getCircleHole()->getDataIndex(), 60);
    main->removeFromParent();

    guide = showStep({{"cycle", "40|0|10|1"}, {"area", "0|button_x"}});
    guide->showCircleHole(300, 200);
    EXPECT_EQ(guide->getCircleCentre(), Vec2(300, 200));
    // With a fourth number none of the step's own values is used: the centre stays unshifted and
    // the radius is 50, not 40.
    EXPECT_EQ(guide->getCircleRadius(), 50);
    main->removeFromParent();

    guide = showStep({{"cycle", "40"}, {"area", "0|button_x"}});
    guide->showCircleHole(300, 200);
    // A single number draws no circle at all, although the step has an area.
    EXPECT_FALSE(guide->getCircleHole()->isVisible());
}

TEST_F(TutorialHighlightTest, TheRectangleHoleAndTheFrameNeedTheZoomAndTheParticleNotesToggleThem) {
    NewTutorialLayer* guide = showStep({{"zoom_area", "1.5|2"}, {"area", "0|button_x"}});
    guide->showRectHole(100, 40, 300, 200);
    EXPECT_TRUE(guide->getRectHole()->isVisible());
    // The hole grows about its centre: 100 x 1.5 = 150 wide and 40 x 2 = 80 high, hence 300 - 75
    // and 200 - 40 here and 300 + 75 and 200 + 40 for the far corner.
    EXPECT_EQ(guide->getRectHole()->getRectMin(), Vec2(225, 160));
    EXPECT_EQ(guide->getRectHole()->getRectMax(), Vec2(375, 240));
    // The factor is the step's shade, which showStep() sets to 0.7.
    EXPECT_FLOAT_EQ(guide->getRectHole()->getFactor(), 0.7f);
    guide->showRectParticle({10, 20, 30, 40});
    EXPECT_TRUE(guide->getFrameSprite()->isVisible());
    EXPECT_EQ(guide->getFrameSprite()->getPosition(), Vec2(10, 20));

    notify("guide_hide_particle");
    EXPECT_FALSE(guide->getRectHole()->isVisible());
    EXPECT_FALSE(guide->getFrameSprite()->isVisible());
    notify("guide_show_particle");
    EXPECT_TRUE(guide->getRectHole()->isVisible());
    main->removeFromParent();

    // The same calls as before on a step without a zoom, so its absence alone is what keeps both
    // hidden.
    guide = showStep({{"area", "0|button_x"}});
    guide->showRectHole(100, 40, 300, 200);
    guide->showRectParticle({10, 20, 30, 40});
    EXPECT_FALSE(guide->getRectHole()->isVisible());
    EXPECT_FALSE(guide->getFrameSprite()->isVisible());
}

}  // namespace
