/*
 * Tests the panel that lists running and idle queues, from the data it reads to the requests it
 * sends. A test puts buildings, jobs, tasks or marches into the data singletons, calls open(), and
 * lets time pass or taps a row; most of the checks then look at the panel's queue infos, at the
 * row widgets found through them, and at the commands on the recording socket. The panel picks up
 * changed data as frames run, so a change is usually followed by frames(1) before it is checked.
 * Taking the commands empties the record, and an empty result means nothing was sent since the
 * last look.
 */
#include <functional>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Quest/QuestWidgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/OfflineGame.h"

using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The reply in the test of the free buttons spells this number out as the building's itemid, so
// the two have to change together.
constexpr int32_t kHeadquartersType = 100000;

Vec2 rowMiddleOf(const engine::Widget* widget) {
    const engine::Size size = widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

/// What the locked second building queue's icon carries on its button.
constexpr int32_t kSecondBuildQueueHintTag = 11111;

// The constructor gives the player one building, id 7, at level 3 and in status 2. The
// construction jobs of the tests all point at it, and it is what makes their rows upgrades to
// level 4. The panel itself is created only by open(), so that a test can set up its data first.
class QueuePanelTest : public test::ViewTest {
protected:
    QueuePanelTest() : socket(test::startClient(folder.path())) {
        BuildingDataManager::getInstance()->addBuilding(
            {{"id", 7}, {"uid", "me"}, {"itemid", kHeadquartersType}, {"pos", 1}, {"level", 3}, {"status", 2}});
    }
    ~QueuePanelTest() override {
        // The panel is null when a test ends before open(). Otherwise it has to go before the
        // singletons whose data it shows.
        if (panel) panel->removeFromParent();
        panel = nullptr;
        engine::destroySingletons();
    }

    static int64_t now() { return server_timestamp(); }

    /// A construction of the headquarters that began 10 s ago and ends in `left` ms.
    static void addBuildingJob(int32_t id, int64_t left, int32_t helped = -1) {
        // Times are in milliseconds here. With 90'000 left the job spans 100 s, of which 10 s are
        // over, so its bar begins at about a tenth. A `helped` of 0 means that help can still be
        // asked for, which the alliance tests pass explicitly; 1 means it was asked for already.
        BuildingDataManager::getInstance()->addBuildingQueue({{"id", id},
                                                              {"type", 0},
                                                              {"building_id", 7},
                                                              {"status", 1},
                                                              {"help_id", helped},
                                                              {"starttime", now() - 10'000},
                                                              {"endtime", now() + left}});
    }
    // Tasks count in whole seconds, unlike constructions, and the division drops the started
    // second. With `leftSeconds` 1 and a clock at 5'900 ms the task ends at second 6, only 0.1 s
    // away, so a task may end up to a second early but not late.
    static void addDailyTask(int32_t id, int64_t leftSeconds) {
        QuestDataManager::getInstance()->addDailyQuests({ValueMap{{"id", id},
                                                                  {"quest_id", 1},
                                                                  {"status", 1},
                                                                  {"starttime", now() / 1000 - 60},
                                                                  {"endtime", now() / 1000 + leftSeconds}}});
    }

    QueuePanelWidget* open() {
        panel = add(QueuePanelWidget::create());
        panel->setBaseHeight(1000);
        // The panel has no rows to look at until a frame has run, so the tests may read its infos
        // right after open().
        frames(1);
        return panel;
    }
    /// The backdrop of the running rows, whose place says how many show.
    engine::Widget* runningPanel() const {
        // Not every child has to be a widget, so the cast filters before the layout name is
        // compared. The callers use the result without a null check.
        for (const auto& node : panel->getChildren()) {
            auto* widget = dynamic_cast<engine::Widget*>(node.get());
            if (widget && widget->getLayoutFile().ends_with("renwumianban_new1.csb")) return widget;
        }
        return nullptr;
    }
    // Goes from the position in the sorted list to the info, and from the info to its widget. The
    // same index can therefore give another widget after a new job has sorted in. An index past
    // the end throws, and the widget itself can be null.
    engine::Widget* row(size_t index) const { return panel->getRowWidget(panel->getQueueInfos().at(index)); }
    std::vector<std::string> takeCommands() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
        return commands;
    }
    bool tapAt(Vec2 where) {
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(where);
        return panel->onClick(touch.get());
    }

    std::shared_ptr<test::RecordingSocket> socket;
    engine::Ref<QueuePanelWidget> panel;
};

TEST_F(QueuePanelTest, ARunningJobCountsDownOnTheBarOfItsButtonAndIsCompletedOnce) {
    addBuildingJob(1, 90'000);
    open();
    ASSERT_EQ(panel->getQueueInfos().size(), 1u);
    const QueueInfo& info = panel->getQueueInfos()[0];
    EXPECT_EQ(info.type, QueueInfo::kBuildingStatus2) << "the building is upgrading";
    EXPECT_EQ(info.colorType, QueueInfo::kSpeedup) << "no alliance to help, and too long to finish for nothing";
    EXPECT_EQ(info.buttonKey, "B100002");
    ASSERT_EQ(info.texts.size(), 2u);
    EXPECT_THAT(info.texts[1], testing::HasSubstr("4")) << "the upgrade names the next level";

    engine::Widget* job = row(0);
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->isVisible());
    // The label rounds up: after the frame in open() slightly less than 90 s are left, and it
    // still reads 01:30.
    auto* time = job->findWidget<engine::Text>("Label_time1");
    EXPECT_EQ(time->getString(), "01:30");
    EXPECT_TRUE(job->findWidget("ProgressBar_3")->isVisible());
    EXPECT_FALSE(job->findWidget("ProgressBar_1")->isVisible());
    const float before = job->findWidget<engine::LoadingBar>("ProgressBar_3")->getPercent();
    // 40 of the job's 100 s are over after this, against 10 at the start, so the bar has to have
    // grown.
    seconds(30);
    EXPECT_EQ(time->getString(), "01:00");
    EXPECT_GT(job->findWidget<engine::LoadingBar>("ProgressBar_3")->getPercent(), before);
    EXPECT_THAT(takeCommands(), IsEmpty());

    // Together with the 30 s above this makes 91 s, just past the end of the 90 s job.
    seconds(61);
    EXPECT_THAT(takeCommands(), ElementsAre("bc")) << "one request, however many frames pass";
    seconds(10);
    EXPECT_THAT(takeCommands(), IsEmpty());
}

// The server may tell of a march again while the request that completes it is on its way, as the reload after a return
// from the background does: the same leg, still due, is not completed twice. Its next leg is completed in turn.
TEST_F(QueuePanelTest, AMarchIsCompletedOnceThoughTheServerTellsOfTheSameLegAgain) {
    GameUser* user = GameUser::getInstance();
    user->setId("me");
    // The start time is worked out anew at each call, so a leg told again 3 s later carries a
    // start 3 s later too. The panel must still know it as the same leg, by what stays equal: the
    // id, the type and the end.
    const auto leg = [&](int32_t type, int64_t end) {
        return ValueMap{
            {"id", 5},       {"uid", "me"}, {"march_type", type}, {"status", 1}, {"starttime", now() - 60'000},
            {"endtime", end}};
    };
    // Fixed once, so that both tellings name the same end. At the second telling it already lies
    // about a second in the past, which makes the march due again at once.
    const int64_t arrival = now() + 2'000;
    user->addMarchQueue(leg(24, arrival));
    open();
    seconds(3);
    EXPECT_THAT(takeCommands(), ElementsAre("mc"));
    user->addMarchQueue(leg(24, arrival));
    seconds(3);
    EXPECT_THAT(takeCommands(), IsEmpty()) << "the answer to the first is still on its way";

    user->addMarchQueue(leg(14, now() + 2'000));
    seconds(3);
    EXPECT_THAT(takeCommands(), ElementsAre("mc")) << "the way home is a leg of its own";
}

// The rows are filled again only when what they show changes, but the time steps with every second, and a change
// that the data takes without a word to the panel (a speed-up's new end, a new job) shows in the next frame.
TEST_F(QueuePanelTest, ARowStepsEachSecondAndFollowsItsQueueAtOnce) {
    addBuildingJob(1, 90'500);
    open();
    auto* time = row(0)->findWidget<engine::Text>("Label_time1");
    auto* bar = row(0)->findWidget<engine::LoadingBar>("ProgressBar_3");
    EXPECT_EQ(time->getString(), "01:31") << "a started second counts whole";
    std::vector<std::string> shown;
    float percent = bar->getPercent();
    // From 90.5 s the label passes to 01:30 after half a second and to 01:29 after one and a half.
    // The loop has to end between 1.5 and 2.5 s after the job was added to collect exactly these
    // three texts, so its 80 frames depend on the length of a test frame.
    for (int32_t frame = 0; frame < 80; ++frame) {
        frames(1);
        if (shown.empty() || shown.back() != time->getString()) shown.push_back(time->getString());
        EXPECT_GE(bar->getPercent(), percent) << "frame " << frame;
        percent = bar->getPercent();
    }
    EXPECT_THAT(shown, ElementsAre("01:31", "01:30", "01:29")) << "one step a second, however many frames pass between";

    const float before = bar->getPercent();
    BuildingQueue& queue = *BuildingDataManager::getInstance()->getBuildingQueue(1);
    // About 12 s of the job are over by now. The new end makes its whole length about 32 s instead
    // of 100.5, so the bar jumps from some 12 to some 37 percent, well over the 10 points asked
    // for below.
    queue.setEndTime(now() + 20'000);
    frames(1);
    EXPECT_EQ(time->getString(), "00:20") << "the new end shows in the next frame";
    EXPECT_GT(bar->getPercent(), before + 10);

    // Both jobs are made to begin 10 s before their own call, and this call comes about two
    // seconds after the first, so job 2 has the later start.
    addBuildingJob(2, 5'000);
    frames(1);
    ASSERT_EQ(panel->getQueueInfos().size(), 2u);
    EXPECT_EQ(panel->getQueueInfos()[0].queueId, 2) << "the later start comes first";
    ASSERT_TRUE(row(0));
    auto* second = row(0)->findWidget<engine::Text>("Label_time1");
    EXPECT_EQ(second->getString(), "00:05");
    // Compares pointers: the widget belongs to the job and not to the position, so the label
    // fetched before the new job came in is still the right one to read below.
    EXPECT_EQ(row(1)->findWidget<engine::Text>("Label_time1"), time) << "the first row keeps its widget";
    seconds(2);
    EXPECT_EQ(second->getString(), "00:03");
    EXPECT_EQ(time->getString(), "00:18");
}

TEST_F(QueuePanelTest, ATaskIsCompletedOnceAndARefusedJobIsAskedForAgainOnlyAfterAPause) {
    addDailyTask(31, 1);
    addBuildingJob(1, 1'000);
    open();
    ASSERT_EQ(panel->getQueueInfos().size(), 2u);
    EXPECT_EQ(panel->getQueueInfos()[0].type, QueueInfo::kDailyTask);
    seconds(1.5f);
    // Both end at about the same time and either may be noticed first, so the order is left open.
    EXPECT_THAT(takeCommands(), testing::UnorderedElementsAre("dqc", "bc"));
    seconds(1);
    EXPECT_THAT(takeCommands(), IsEmpty());
    EXPECT_TRUE(panel->getQueueInfos().empty()) << "ended jobs have no row";

    // The server refused: the construction runs again with its time up, and waits before it is asked for again.
    BuildingDataManager::getInstance()->getBuildingQueue(1)->setStatus(IQueue::kRunning);
    // The first request went out about 1 s after opening, and 2.5 s have passed when the status is
    // set back. Nothing may go out in the next 2 s, but the request must come within the 2 s after
    // that. The pause, counted from the first request, thus has to end between 3.5 and 5.5 s.
    seconds(2);
    EXPECT_THAT(takeCommands(), IsEmpty());
    seconds(2);
    EXPECT_THAT(takeCommands(), ElementsAre("bc"));
}

// The quests' hub, their list and the panel all see a task end; whichever tells the server first, it hears it once,
// and another task's end in between does not let the first one's go out again.
TEST_F(QueuePanelTest, ATaskWhoseEndTheQuestsToldAlreadyIsNotToldAgain) {
    addDailyTask(31, 0);
    game::quest::completeTimedQuest(31);
    // No task 32 was added, yet its request goes out: the call works from the id alone. Three
    // calls make two requests, one for each id. A memory of only the last id would let 31 through
    // a second time.
    game::quest::completeTimedQuest(32);
    game::quest::completeTimedQuest(31);
    EXPECT_THAT(takeCommands(), ElementsAre("dqc", "dqc"));
    // Task 31 is due from the first frame on, so silence here shows that the panel shares the
    // record of told tasks with the quests.
    open();
    seconds(2);
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(QueuePanelTest, RowsSortByKindThenLaterStartAndFoldToTwo) {
    addBuildingJob(1, 600'000);
    addBuildingJob(2, 600'000);
    // Both jobs were added with practically the same start, 10 s ago. Moving the second to 5 s ago
    // gives the sort a clear order.
    BuildingDataManager::getInstance()->getBuildingQueue(2)->setStartTime(now() - 5'000);
    addDailyTask(31, 600);
    open();
    const auto& infos = panel->getQueueInfos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].type, QueueInfo::kDailyTask) << "a task sorts above every queue";
    EXPECT_EQ(infos[1].queueId, 2) << "of two constructions, the one started later first";
    EXPECT_EQ(infos[2].queueId, 1);

    EXPECT_EQ(panel->getFoldState(), QueuePanelWidget::kFolded);
    const float rowHeight = row(0)->getContentSize().height;
    // The distance from the panel's top edge down to the backdrop is the height of the rows on
    // show. Three rows exist, so two row heights mean that one is folded away.
    const float folded = panel->getContentSize().height - runningPanel()->getPositionY();
    EXPECT_FLOAT_EQ(folded, 2 * rowHeight) << "folded, two rows show";
    panel->openOrFoldQueues();
    EXPECT_EQ(panel->getFoldState(), QueuePanelWidget::kOpen);
    // The fold state changes at once, while the backdrop needs this time to reach its new place.
    // The local `open` below hides the fixture's method of that name for the rest of the test.
    seconds(0.5f);
    const float open = panel->getContentSize().height - runningPanel()->getPositionY();
    EXPECT_FLOAT_EQ(open, 3 * rowHeight);
    panel->openOrFoldQueues();
    EXPECT_EQ(panel->getFoldState(), QueuePanelWidget::kFolded);
}

TEST_F(QueuePanelTest, TheRowButtonActsByPriorityFreeThenHelpThenSpeedup) {
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "me"}, {"alliance_id", "a1"}});
    GameUser::getInstance()->setFreeTime(300);
    // This job qualifies for both actions: its 60 s are within the free time of 300, and as a
    // member's job not yet helped it could go to the alliance. Only so does the check show which
    // of the two wins.
    addBuildingJob(1, 60'000, 0);
    open();
    ASSERT_EQ(panel->getQueueInfos()[0].colorType, QueueInfo::kFree) << "free before help";
    auto* button = row(0)->findWidget<engine::Button>("Button_bt1");
    EXPECT_EQ(button->getTitleText(), tr("B100007"));
    EXPECT_TRUE(tapAt(rowMiddleOf(row(0)->findWidget("bg"))));
    EXPECT_TRUE(tapAt(rowMiddleOf(row(0)->findWidget("bg"))));
    EXPECT_THAT(takeCommands(), ElementsAre("bf")) << "a second tap while the first waits sends nothing";
    EXPECT_TRUE(button->getChildByTag(RequestingSprite::kTag)) << "the button waits for the reply";
    EXPECT_FALSE(button->isBright());
    tapAt(rowMiddleOf(row(0)->findWidget("bg")));
    EXPECT_THAT(takeCommands(), IsEmpty()) << "a second tap while the free finish waits sends it again";

    // With more time left than may be skipped, the alliance is asked; the spinner goes with the help caption.
    GameUser::getInstance()->setFreeTime(0);
    // The free finish is still unanswered at this point. Its wait must not hold back the help
    // request, which is a different action on the same button.
    frames(1);
    ASSERT_EQ(panel->getQueueInfos()[0].colorType, QueueInfo::kHelp);
    EXPECT_TRUE(tapAt(rowMiddleOf(row(0)->findWidget("bg"))));
    EXPECT_TRUE(tapAt(rowMiddleOf(row(0)->findWidget("bg"))));
    EXPECT_THAT(takeCommands(), ElementsAre("cah"));
    EXPECT_EQ(button->getChildByTag(RequestingSprite::kTag)->getDataIndex(), 1);
    // Stands in for the alliance's answer by changing the data alone. The next frame sees a row of
    // another kind and takes the spinner off with the old caption.
    BuildingDataManager::getInstance()->getBuildingQueue(1)->setHelped(1);
    frames(1);
    EXPECT_EQ(panel->getQueueInfos()[0].colorType, QueueInfo::kSpeedup);
    EXPECT_EQ(button->getTitleText(), tr("B100002"));
    EXPECT_FALSE(button->getChildByTag(RequestingSprite::kTag)) << "the help was answered";
    EXPECT_TRUE(button->isBright());

    // A speed-up opens a list and sends nothing; a gone queue does nothing.
    EXPECT_TRUE(tapAt(rowMiddleOf(row(0)->findWidget("bg"))));
    EXPECT_THAT(takeCommands(), IsEmpty());
}

/// What a tap on a row of a kind does: the request it sends, or the speed-up list that it opens.
struct RowTap {
    const char* name;
    std::function<void()> add;
    QueueInfo::QueueType type;
    // Empty when the tap is expected to open the speed-up list instead of sending something.
    std::string command;
    // The queue_type expected in the help request: 2 for research, 1 for construction. It is not
    // looked at when the command is empty.
    int32_t helpKind;
};

TEST_F(QueuePanelTest, ATapOnARowActsByItsKind) {
    // The speed-up list opens as a layer of the main scene, so this test needs one beside the
    // panel.
    engine::Ref<MainScene> main = add(MainScene::create());
    const int64_t start = now() / 1000 - 60;
    // Returns a function that adds the job later, when its turn in the table comes. It holds
    // copies of both values, since the parameter is gone by then. The times of a research are in
    // seconds, those of a construction in milliseconds.
    const auto research = [start](int32_t helped) {
        return [start, helped] {
            BuildingDataManager::getInstance()->addResearchQueue({{"id", 5},
                                                                  {"type", 0},
                                                                  {"techid", 2030000},
                                                                  {"status", 1},
                                                                  {"help_id", helped},
                                                                  {"starttime", start},
                                                                  {"endtime", start + 3600}});
        };
    };
    const RowTap taps[] = {
        {"research with help", research(0), QueueInfo::kResearch, "cah", 2},
        {"research helped already", research(1), QueueInfo::kResearch, "", 0},
        {"construction with help", [] { addBuildingJob(1, 600'000, 0); }, QueueInfo::kBuildingStatus2, "cah", 1},
        {"daily task", [] { addDailyTask(31, 600); }, QueueInfo::kDailyTask, "", 0},
    };
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "me"}, {"alliance_id", "a1"}});
    open();
    for (const RowTap& tap : taps) {
        SCOPED_TRACE(tap.name);
        tap.add();
        frames(1);
        const auto& infos = panel->getQueueInfos();
        const auto info = std::ranges::find(infos, tap.type, &QueueInfo::type);
        ASSERT_NE(info, infos.end());
        engine::Widget* job = panel->getRowWidget(*info);
        ASSERT_TRUE(job);
        const auto speedUpShown = [&main] { return main->find(ScreenId::BoostLayer) != nullptr; };
        ASSERT_FALSE(speedUpShown());
        EXPECT_TRUE(tapAt(rowMiddleOf(job->findWidget("bg"))));
        // The main scene asks for things of its own meanwhile; only the panel's requests count.
        std::vector<SFSExtensionRequest> sent;
        // "bf" is kept as well as "cah", so a row that wrongly finished its job for free would be
        // noticed.
        for (const auto& request : socket->takeSent())
            if (request.getCommand() == "cah" || request.getCommand() == "bf") sent.push_back(request);
        if (tap.command.empty()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(speedUpShown()) << "the speed-up list of the job";
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].getCommand(), tap.command);
            EXPECT_EQ(try_get_int_value(sent[0].getParams(), "queue_type"), tap.helpKind);
            EXPECT_FALSE(speedUpShown());
        }
        main->closeBoostLayer();
        // Ends all three kinds, whichever this round added, so that the next round finds only its
        // own job. The frame after it lets the panel drop the row.
        BuildingDataManager::getInstance()->addResearchQueue({{"id", 5}, {"status", 0}});
        BuildingDataManager::getInstance()->addBuildingQueue({{"id", 1}, {"status", 0}});
        QuestDataManager::getInstance()->addDailyQuests({ValueMap{{"id", 31}, {"quest_id", 1}, {"status", 0}}});
        frames(1);
    }
    EXPECT_FALSE(tapAt({630, 20})) << "a touch beside the panel";
    // The fixture's teardown removes only the panel, so the main scene is taken down here, before
    // the singletons go.
    main->removeFromParent();
}

TEST_F(QueuePanelTest, TheFreeReplyFreesTheQueueAtOnce) {
    GameUser::getInstance()->setFreeTime(300);
    addBuildingJob(1, 60'000);
    open();
    // Posts the notification directly, with no request and no reply before it. The queue is
    // checked before a frame runs, because the handler itself has to free it; the row goes with
    // the frame after.
    notify("building_ui_free_ok", {{"queue", ValueMap{{"id", 1}}}});
    const auto queue = BuildingDataManager::getInstance()->getBuildingQueue(1);
    EXPECT_EQ(queue->getStatus(), IQueue::kIdle);
    EXPECT_EQ(queue->getBuildingId(), 0);
    frames(1);
    EXPECT_TRUE(panel->getQueueInfos().empty());
    EXPECT_FALSE(panel->getRowWidget({.type = QueueInfo::kBuildingStatus2, .queueId = 1}));
    EXPECT_THAT(takeCommands(), IsEmpty()) << "a freed queue is not completed";
}

// Two jobs freed at once: each button waits for the answer that names its own queue, and for its own refusal.
TEST_F(QueuePanelTest, EachFreeButtonWaitsForTheAnswerOfItsOwnQueue) {
    GameUser::getInstance()->setFreeTime(300);
    addBuildingJob(1, 60'000);
    addBuildingJob(2, 60'000);
    open();
    // Looks the button up anew at each use, as an answer may remove a row; a row that is gone
    // gives null.
    const auto buttonOf = [&](int32_t queueId) -> engine::Button* {
        engine::Widget* shown = panel->getRowWidget({.type = QueueInfo::kBuildingStatus2, .queueId = queueId});
        return shown ? shown->findWidget<engine::Button>("Button_bt1") : nullptr;
    };
    ASSERT_TRUE(buttonOf(1) && buttonOf(2));
    for (const int32_t queueId : {1, 2}) {
        tapAt(rowMiddleOf(
            panel->getRowWidget({.type = QueueInfo::kBuildingStatus2, .queueId = queueId})->findWidget("bg")));
    }
    ASSERT_THAT(takeCommands(), ElementsAre("bf", "bf"));

    // Both jobs are the headquarters' here: it stays under construction for the second.
    test::receive("ebf", R"({"building":{"id":7,"uid":"me","itemid":100000,"pos":1,"level":3,"status":2},
        "queue":{"id":1,"type":0,"building_id":0,"status":0}})");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(buttonOf(1)));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(buttonOf(2))) << "the first job's answer ended the second's wait";
    tapAt(rowMiddleOf(panel->getRowWidget({.type = QueueInfo::kBuildingStatus2, .queueId = 2})->findWidget("bg")));
    EXPECT_THAT(takeCommands(), IsEmpty()) << "the waiting job was freed again";
    // A refusal carries only the command. Queue 1 has had its answer by now, so this one can only
    // belong to queue 2.
    test::refuse("bf");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(buttonOf(2))) << "its own refusal did not end its wait";
    EXPECT_TRUE(buttonOf(2)->isBright());
}

// Two jobs put to the alliance at once: the answers name no queue, and come in the order of the calls.
TEST_F(QueuePanelTest, EachHelpButtonWaitsForTheAnswerOfItsOwnCall) {
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "me"}, {"alliance_id", "a1"}});
    addBuildingJob(1, 600'000, 0);
    addBuildingJob(2, 600'000, 0);
    open();
    const auto rowOf = [&](int32_t queueId) {
        return panel->getRowWidget({.type = QueueInfo::kBuildingStatus2, .queueId = queueId});
    };
    const auto buttonOf = [&](int32_t queueId) -> engine::Button* {
        engine::Widget* shown = rowOf(queueId);
        return shown ? shown->findWidget<engine::Button>("Button_bt1") : nullptr;
    };
    ASSERT_TRUE(buttonOf(1) && buttonOf(2));
    for (const int32_t queueId : {1, 2}) tapAt(rowMiddleOf(rowOf(queueId)->findWidget("bg")));
    ASSERT_THAT(takeCommands(), ElementsAre("cah", "cah"));

    // The reply holds a help_id but no queue, so it has to be matched to the oldest call still
    // open. The taps went to queue 1 and then to queue 2, so this one is for queue 1.
    test::receive("ecah", R"({"flag":true,"help_id":11})");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(buttonOf(1)));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(buttonOf(2)))
        << "the first call's answer ended the second's wait";
    tapAt(rowMiddleOf(rowOf(2)->findWidget("bg")));
    EXPECT_THAT(takeCommands(), IsEmpty()) << "the waiting job was put to the alliance again";
    test::receive("ecah", R"({"flag":true,"help_id":12})");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(buttonOf(2)));
}

TEST_F(QueuePanelTest, TheHelpGuideIsOfferedOnceUntilAHelpTapArmsItAgain) {
    const std::string trigger = "mianqueue_help|5";
    NewTutorialConfig::table().add({{"id", 99002}, {"type", 1}, {"trigger", trigger}});
    // The number behind the bar is read as the total of times the trigger may fire. With 5
    // allowed, a single offer below is due to the panel holding back and not to a used-up limit.
    ASSERT_EQ(NewTutorialConfig::getTriggerTotalTimesByTrigger(trigger), 5);
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "me"}, {"alliance_id", "a1"}});
    addBuildingJob(1, 600'000, 0);
    // Recording starts before open(), whose first frame may already post the offer.
    test::PostRecorder posted;
    posted.start();
    open();
    ASSERT_EQ(panel->getQueueInfos()[0].colorType, QueueInfo::kHelp);
    frames(5);
    const auto guideOffers = [&] {
        // Takes the names out of the recorder, so each call counts only the offers since the one
        // before. That is why 1 is expected again after the tap.
        const std::vector<std::string> names = posted.take();
        return std::count(names.begin(), names.end(), "ui_guide_trigger");
    };
    EXPECT_EQ(guideOffers(), 1) << "a help row offers the guide once, however many frames it stays";
    EXPECT_EQ(posted.paramsOf("ui_guide_trigger").asValueMap().at("id").asString(), trigger);

    // A tap on the help button arms the guide again.
    EXPECT_TRUE(tapAt(rowMiddleOf(row(0)->findWidget("bg"))));
    frames(3);
    EXPECT_EQ(guideOffers(), 1);
}

TEST_F(QueuePanelTest, AnIdleBuilderShowsInTheStripAndNothingShowsWithoutAnyQueue) {
    open();
    EXPECT_FALSE(panel->isVisible()) << "no running and no idle queue";
    BuildingDataManager::getInstance()->addBuildingQueue(
        {{"id", 1}, {"type", 0}, {"building_id", 0}, {"status", 0}, {"starttime", 0}, {"endtime", 0}});
    frames(1);
    ASSERT_EQ(panel->getIdleQueueInfos().size(), 1u);
    EXPECT_EQ(panel->getIdleQueueInfos()[0].titleKey, "140422");
    EXPECT_TRUE(panel->isVisible());
    engine::Widget* icon = panel->getIdleWidget(panel->getIdleQueueInfos()[0]);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(tapAt(rowMiddleOf(icon))) << "an idle icon takes the tap";
    // Edit mode hides the panel even though the idle queue is still there; leaving it brings the
    // panel back without any change to the data.
    notify("ui_enter_building_edit_mode");
    frames(1);
    EXPECT_FALSE(panel->isVisible());
    notify("ui_did_exit_building_edit_mode");
    frames(1);
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(QueuePanelTest, TheHintOnTheLockedSecondQueueStaysBesideAnIdleFirstOne) {
    for (const char* feature : {"second_build_queue", "second_queue_pup"})
        FunctionDesc::table().add({{"id", feature}, {"open", 1}});
    BuildingDataManager::getInstance()->addBuildingQueue(
        {{"id", 1}, {"type", 0}, {"building_id", 0}, {"status", 0}, {"starttime", 0}, {"endtime", 0}});
    open();
    // Only queue 1 is in the data. The second entry is the locked queue, which the panel adds by
    // itself while the feature is open.
    ASSERT_EQ(panel->getIdleQueueInfos().size(), 2u);
    const auto hint = [&]() -> engine::Node* {
        for (const QueueInfo& info : panel->getIdleQueueInfos()) {
            engine::Widget* icon = panel->getIdleWidget(info);
            auto* button = icon ? icon->findWidget<engine::Button>("Button_kuang") : nullptr;
            if (engine::Node* found = button ? button->getChildByTag(kSecondBuildQueueHintTag) : nullptr) return found;
        }
        return nullptr;
    };
    // Holding a reference keeps the first hint's memory from being used again. Without it, a new
    // hint at the same address could pass for the old one in the comparison below.
    const engine::Ref<engine::Node> shown = hint();
    ASSERT_TRUE(shown) << "the locked second queue carries its hint";
    frames(3);
    EXPECT_EQ(hint(), shown.get()) << "the same hint plays on";
    for (const QueueInfo& info : panel->getIdleQueueInfos()) {
        engine::Widget* icon = panel->getIdleWidget(info);
        auto* button = icon ? icon->findWidget<engine::Button>("Button_kuang") : nullptr;
        ASSERT_TRUE(button && button->getNormalFrame());
        // The two icons share one layout, so a picture left over from the other kind would show up
        // here.
        EXPECT_EQ(button->getNormalFrame()->getName(),
                  info.type == QueueInfo::kLockedBuilding ? "idle_build_icon3.png" : "idle_build_icon1.png")
            << "each icon shows the picture of its kind";
    }

    // Once the second queue is usable, the hint goes.
    EffectDataManager::getInstance()->addEffectData({{"id", 4}, {"uid", "q"}, {"effect_id", 4}, {"effect_value", 1}});
    // The effect is what makes the second queue usable. The search covers all the idle icons, so
    // the hint may not have moved to another one either.
    frames(2);
    EXPECT_FALSE(hint());
}

}  // namespace
