#include <gmock/gmock.h>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/TaskController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/QuestWidgets.h"
#include "Classes/View/Quest/TaskDetailLayer.h"
#include "Classes/View/Quest/TaskEntranceLayer.h"
#include "Classes/View/Quest/TaskLayer.h"
#include "Classes/View/Quest/TickTaskLayer.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using testing::Contains;
using testing::Not;

// Quests of the table: the farm's chain (type order 1) and the first research (type order 2).
constexpr int32_t kFarmQuest = 101;
constexpr int32_t kFarmQuestNext = 102;
constexpr int32_t kResearchQuest = 2101;

std::string questText(engine::Widget* root, const char* name) {
    const engine::Text* text = root ? ui_get_child_text(root, name) : nullptr;
    return text ? text->getString() : "<none>";
}

int64_t countOf(const std::vector<std::string>& commands, const std::string& command) {
    return std::ranges::count(commands, command);
}

class QuestScreensTest : public test::GameViewTest {
protected:
    QuestScreensTest() {
        main = add(MainScene::create());
        frames(1);
        socket->takeSent();
    }
    ~QuestScreensTest() override {
        main->removeFromParent();
        frames(1);
    }

    /// A quest list with the farm quest completed, and the next farm quest and a research accepted in two groups.
    static void receiveQuestList() {
        test::receive("egql", R"({"recommend":[{"id":102,"st":0,"claim":0}],
            "completed":[{"id":101,"st":1,"claim":0,"reward_content":{"exp":1000,"rss":{"600001":500}}}],
            "accepted":{"research":[{"id":2101,"st":0,"claim":0,"reward_content":{"rss":{"600001":100}}}],"main":[{"id":102,"st":0,"claim":0,
                        "reward_content":{"exp":1000}}]}})");
    }
    /// The timed quests: one running that ends at `end` (seconds), and two to start; the list refreshes at `refresh`
    /// (milliseconds).
    static void receiveTimedQuests(int64_t end, int64_t refresh) {
        test::receive("egdql", R"({"daily":[
            {"id":7,"status":1,"starttime":1,"endtime":)" +
                                   std::to_string(end) + R"(,"total_time":600,
             "name":"daily_quest_name_1","icon":"quest_icon_1","reward":"{\"exp\":1000,\"rss\":{\"600001\":40}}"},
            {"id":8,"status":0,"total_time":600,"name":"daily_quest_name_2","icon":"quest_icon_2","reward":"{}"},
            {"id":9,"status":2,"total_time":600,"name":"daily_quest_name_3","icon":"quest_icon_3","reward":"{}"}],
            "alliance":[],"vip":[],"daily_quest_refresh":)" +
                                   std::to_string(refresh) + "}");
    }
    static int64_t nowSeconds() { return server_timestamp() / 1000; }
    static int64_t inADayMs() { return server_timestamp() + 86'400'000; }

    TaskEntranceLayer* hub() {
        for (engine::Node* child : main->getChildren()) {
            if (auto* layer = dynamic_cast<TaskEntranceLayer*>(child)) return layer;
        }
        return nullptr;
    }
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(1);
    }

    MainScene* main = nullptr;
};

TEST_F(QuestScreensTest, UnderTheStoreBannerThePictureTheBattlePassAndTheColumnStandOneBelowTheOther) {
    FunctionDesc::table().add({{"id", "show_ad"}, {"open", 0}});
    RechargeDataManager::getInstance()->addGiftBagData({{"id", 1}, {"type", 3}, {"group", 1}, {"name", "N33000"}});
    ASSERT_GT(RechargeBannerWidget::getBannerHeight(), 0);
    TaskController::getInstance()->openTaskEntranceLayer();
    frames(2);
    test::receive("egql", R"({"recommend":[],"completed":[],"accepted":{},
        "battle_pass_status":{"status":1,"end_time":)" +
                              std::to_string(inADayMs()) + "}}");
    receiveTimedQuests(nowSeconds() + 600, inADayMs());
    frames(10);
    ASSERT_NE(hub(), nullptr);
    const engine::Widget* picture = hub()->getPictureWidget();
    const engine::Widget* gate = hub()->getPassGate();
    const engine::Node* column = hub()->getTaskList();
    ASSERT_TRUE(picture && gate && column);
    const auto bottomOf = [](const engine::Node* node) { return node->getBoundingBox().minY(); };
    const auto topOf = [](const engine::Node* node) { return node->getBoundingBox().maxY(); };
    EXPECT_FLOAT_EQ(topOf(picture), hub()->getContentSize().height - getUIResourceMenuHeight() -
                                        RechargeBannerWidget::getBannerHeight());
    EXPECT_FLOAT_EQ(topOf(gate), bottomOf(picture));
    EXPECT_FLOAT_EQ(topOf(column), bottomOf(gate));
}

TEST_F(QuestScreensTest, TheTaskButtonOpensOneHubThatBuildsOnceTheListIsIn) {
    TaskController::getInstance()->openTaskEntranceLayer();
    frames(2);
    ASSERT_NE(hub(), nullptr);
    EXPECT_THAT(takeCommands(), Contains("gql"));
    EXPECT_EQ(hub()->getTaskList(), nullptr);
    // A second tap brings the open hub back and makes no other.
    TaskController::getInstance()->openTaskEntranceLayer();
    frames(2);
    EXPECT_THAT(takeCommands(), Not(Contains("gql")));

    receiveQuestList();
    receiveTimedQuests(nowSeconds() + 600, inADayMs());
    frames(10);
    TaskEntranceListLayer* column = hub()->getTaskList();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(hub()->getPassGate(), nullptr);
    EXPECT_TRUE(ui_is_visible(column->getEntry(kCityMission), "Panel_12"));
    engine::Widget* daily = column->getEntry(kDailyMission);
    EXPECT_TRUE(ui_is_visible(daily, "Panel_15"));
    EXPECT_TRUE(ui_is_visible(daily, "Panel_12"));
    EXPECT_EQ(questText(ui_get_child_widget(daily, "Panel_9"), "Label_11"), "1");

    main->closeUILayers();
    frames(2);
    EXPECT_FALSE(TaskController::getInstance()->isTaskEntranceOpened());
}

// A refused list does not leave the hub empty for good, and a past refresh time or an ended quest asks only once.
TEST_F(QuestScreensTest, TheHubAsksForTimedQuestsAndCompletionsOnceAtATime) {
    TaskController::getInstance()->openTaskEntranceLayer();
    frames(2);
    notify("logic_error_message", ValueMap{{"cmd", "egql"}});
    frames(10);
    ASSERT_NE(hub()->getTaskList(), nullptr);
    socket->takeSent();

    receiveTimedQuests(nowSeconds() - 1, 1);
    frames(40);
    EXPECT_EQ(countOf(takeCommands(), "gdql"), 1);

    receiveTimedQuests(nowSeconds() - 1, inADayMs());
    frames(40);
    EXPECT_EQ(countOf(takeCommands(), "dqc"), 1);
    EXPECT_TRUE(hub()->getTaskList()->isCompletionRequested());
    // Another request's refusal leaves the completion waiting; its own frees it.
    notify("logic_error_message", ValueMap{{"cmd", "egql"}});
    frames(2);
    EXPECT_TRUE(hub()->getTaskList()->isCompletionRequested());
    notify("logic_error_message", ValueMap{{"cmd", "edqc"}});
    EXPECT_FALSE(hub()->getTaskList()->isCompletionRequested());
    EXPECT_FALSE(ui_is_visible(hub()->getTaskList()->getEntry(kDailyMission), "Panel_15"));
}

// A completion that meets no answer in the wait's 30 seconds is told again, once: the ended quest does not stay
// running for good.
TEST_F(QuestScreensTest, TheHubTellsAnEndedQuestAgainWhenItsCompletionMeetsNoAnswer) {
    TaskController::getInstance()->openTaskEntranceLayer();
    frames(2);
    receiveQuestList();
    receiveTimedQuests(nowSeconds() - 1, inADayMs());
    frames(40);
    ASSERT_NE(hub()->getTaskList(), nullptr);
    EXPECT_EQ(countOf(takeCommands(), "dqc"), 1);
    seconds(10);
    EXPECT_EQ(countOf(takeCommands(), "dqc"), 0);
    seconds(21);
    frames(20);
    EXPECT_EQ(countOf(takeCommands(), "dqc"), 1);
    EXPECT_TRUE(hub()->getTaskList()->isCompletionRequested());
}

TEST_F(QuestScreensTest, SectionsPutTheCompletedFirstAndTheGroupsByTypeOrder) {
    receiveQuestList();
    frames(1);
    TaskInfoLayer* table = TaskInfoLayer::create();
    ASSERT_NE(table, nullptr);
    add(table);
    table->generateData();
    EXPECT_THAT(table->getGroups(), testing::ElementsAre("compelte_quest", "main", "research"));
    EXPECT_EQ(table->getQuests(5), "");

    // A group without a table row has no order: it goes last, the others keep theirs.
    test::receive("egql", R"({"completed":[],"accepted":{"a_unknown":[{"id":999999,"st":0}],
        "research":[{"id":2101,"st":0}],"main":[{"id":102,"st":0}],"empty":[]}})");
    table->updateTask();
    EXPECT_THAT(table->getGroups(), testing::ElementsAre("compelte_quest", "main", "research", "a_unknown", "empty"));
    EXPECT_EQ(table->tableCellSizeForIndex(nullptr, 0).height, 0);
    EXPECT_EQ(table->tableCellSizeForIndex(nullptr, 1).height, 80 + 55);
    table->removeFromParent();
}

TEST_F(QuestScreensTest, TheListClaimsACompletedQuestOnceAndAgainAfterARefusal) {
    TaskLayer* list = main->getTaskLayer();
    ASSERT_NE(list, nullptr);
    list->updateTask();
    main->showTaskLayer();
    frames(3);
    // The menus ask for the list too as a screen opens.
    EXPECT_GE(countOf(takeCommands(), "gql"), 1);
    // While the list is awaited a second show asks nothing; a refusal ends the wait, and the next show asks again.
    list->updateTask();
    frames(1);
    EXPECT_EQ(countOf(takeCommands(), "gql"), 0);
    notify("logic_error_message", ValueMap{{"cmd", "egql"}});
    frames(1);
    EXPECT_FALSE(list->isWaiting());
    list->updateTask();
    frames(1);
    EXPECT_EQ(countOf(takeCommands(), "gql"), 1);

    receiveQuestList();
    frames(3);
    ASSERT_NE(list->getInfoLayer(), nullptr);
    EXPECT_EQ(list->getHeaderWidget()->getDataIndex(), kFarmQuestNext);
    const auto farmClaim = [list] {
        for (engine::TableViewCell* cell : list->getInfoLayer()->getUsedCells()) {
            auto* section = dynamic_cast<TaskTableWidget*>(cell->getChildByTag(TableViewLayer::kRowTag));
            if (!section || section->getQuestWidgets().empty()) continue;
            if (section->getQuestWidgets().front()->getDataIndex() == kFarmQuest)
                return ui_get_child_widget(section->getQuestWidgets().front(), "Button_6");
        }
        return static_cast<engine::Widget*>(nullptr);
    };
    engine::Widget* claim = farmClaim();
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->isVisible());
    tapOn(claim);
    tapOn(claim);
    EXPECT_EQ(countOf(takeCommands(), "gcr"), 1);
    // The list changes while the claim is out: its lines are drawn anew, and the claim still waits.
    receiveQuestList();
    frames(3);
    claim = farmClaim();
    ASSERT_NE(claim, nullptr);
    tapOn(claim);
    EXPECT_EQ(countOf(takeCommands(), "gcr"), 0);
    test::answered("gcr");
    notify("logic_error_message", ValueMap{{"cmd", "egcr"}});
    frames(1);
    tapOn(claim);
    EXPECT_EQ(countOf(takeCommands(), "gcr"), 1);
}

TEST_F(QuestScreensTest, TheDetailShowsTheHeroExperienceWithTheBonus) {
    EffectDataManager::getInstance()->heroXPEffectPercent = 25;
    EXPECT_EQ(game::quest::boostedHeroXp(1000), 1250);
    EXPECT_EQ(game::quest::boostedHeroXp(1), 2);
    EffectDataManager::getInstance()->heroXPEffectPercent = 10;
    EXPECT_EQ(game::quest::boostedHeroXp(1500), 1650);
    EffectDataManager::getInstance()->heroXPEffectPercent = 25;
    receiveQuestList();
    frames(1);
    UIManager::getInstance()->showTaskDetailLayer(kFarmQuest);
    frames(5);
    auto* detail = dynamic_cast<TaskDetailLayer*>(main->find(ScreenId::TaskDetailLayer));
    ASSERT_NE(detail, nullptr);
    TaskDetailInfoLayer* info = detail->getInfoLayer();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getRewardRows().size(), 2u);
    engine::Widget* xp = info->getRewardRows().front();
    EXPECT_EQ(xp->getDataId(), "heroxp");
    EXPECT_EQ(questText(xp, "Label_9"), "1,250");
    engine::Widget* values = ui_get_child_widget(info->getBonusPopup(), "Panel_03");
    EXPECT_EQ(questText(values, "Label_01"), "1,000");
    EXPECT_EQ(questText(values, "Label_02"), "25%");
    EXPECT_EQ(questText(values, "Label_03"), "1,250");
    EXPECT_EQ(questText(info->getRewardRows().back(), "Label_9"), "500");
    EXPECT_EQ(info->getClaimable(), 1);
    // A refused claim leaves the page open, and the next answer that is not the claim's does not close it.
    socket->takeSent();
    tapOn(info->getClaimButton());
    EXPECT_EQ(countOf(takeCommands(), "gcr"), 1);
    notify("logic_error_message", ValueMap{{"cmd", "egcr"}});
    frames(1);
    notify(note::kUiQuestInfoUpdated);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::TaskDetailLayer), detail);

    // A quest that has not been completed shows its rewards and a dimmed claim that sends nothing.
    UIManager::getInstance()->showTaskDetailLayer(kResearchQuest);
    frames(3);
    EXPECT_EQ(info->getClaimable(), 0);
    socket->takeSent();
    tapOn(info->getClaimButton());
    EXPECT_EQ(countOf(takeCommands(), "gcr"), 0);

    // A bonus with a fraction is shown as it counts, not cut to its whole percent.
    EffectDataManager::getInstance()->heroXPEffectPercent = 12.5;
    UIManager::getInstance()->showTaskDetailLayer(kFarmQuest);
    frames(3);
    ASSERT_FALSE(info->getRewardRows().empty());
    EXPECT_EQ(questText(info->getRewardRows().front(), "Label_9"), "1,125");
    EXPECT_EQ(questText(values, "Label_02"), "12.50%");
    EffectDataManager::getInstance()->heroXPEffectPercent = 0;
}

// A description longer than its room makes the picture panel taller, and keeps it so when the page is filled again
// (here by another claim's answer): the rewards stay below it.
TEST_F(QuestScreensTest, ALongDescriptionKeepsItsRoomWhenThePageIsFilledAgain) {
    LanguageConfig::getInstance()->loadText("quest_des_1=One\\nTwo\\nThree\\nFour\\nFive\\nSix\\nSeven\\nEight\n",
                                            true);
    receiveQuestList();
    frames(1);
    UIManager::getInstance()->showTaskDetailLayer(kFarmQuest);
    frames(5);
    auto* detail = dynamic_cast<TaskDetailLayer*>(main->find(ScreenId::TaskDetailLayer));
    ASSERT_NE(detail, nullptr);
    TaskDetailInfoLayer* info = detail->getInfoLayer();
    ASSERT_NE(info, nullptr);
    ASSERT_FALSE(info->getRewardRows().empty());
    const engine::Widget* description = info->getDescriptionWidget();
    ASSERT_NE(description, nullptr);
    const float shown = description->getContentSize().height;
    ASSERT_GT(shown, 130);
    const float firstReward = info->getRewardRows().front()->getPositionY();
    for (int32_t fill = 0; fill < 2; ++fill) {
        notify(note::kUiQuestInfoUpdated);
        frames(1);
        EXPECT_EQ(description->getContentSize().height, shown) << fill;
        ASSERT_FALSE(info->getRewardRows().empty());
        EXPECT_EQ(info->getRewardRows().front()->getPositionY(), firstReward) << fill;
    }
}

TEST_F(QuestScreensTest, AClaimAnsweredAfterItsWaitLeavesTheDetailForTheList) {
    receiveQuestList();
    frames(1);
    UIManager::getInstance()->showTaskDetailLayer(kFarmQuest);
    frames(5);
    auto* detail = dynamic_cast<TaskDetailLayer*>(main->find(ScreenId::TaskDetailLayer));
    ASSERT_NE(detail, nullptr);
    TaskDetailInfoLayer* info = detail->getInfoLayer();
    socket->takeSent();
    tapOn(info->getClaimButton());
    EXPECT_EQ(countOf(takeCommands(), "gcr"), 1);
    seconds(31);
    EXPECT_EQ(main->find(ScreenId::TaskDetailLayer), detail) << "a wait that lapses leaves the page";

    // The answer comes late: the claimed quest has gone from the list, and its page gives way to the list.
    test::receive("egcr", R"({"recommend":[{"id":102,"st":0,"claim":0}],"completed":[],
        "accepted":{"research":[],"main":[{"id":102,"st":0,"claim":0,"reward_content":{"exp":1000}}]}})");
    frames(3);
    EXPECT_EQ(main->find(ScreenId::TaskDetailLayer), nullptr);
    EXPECT_NE(main->find(ScreenId::TaskLayer), nullptr);
}

TEST_F(QuestScreensTest, TimedQuestsAreListedByStateAndTheEndedOneIsCompletedOnce) {
    TickTaskLayer* timed = main->getTickTaskLayer();
    ASSERT_NE(timed, nullptr);
    timed->fetchAndUpdate(kDailyMission);
    main->showTickTaskLayer();
    frames(2);
    EXPECT_EQ(countOf(takeCommands(), "gdql"), 1);
    // A second kind while the first is awaited keeps the first.
    timed->fetchAndUpdate(kAllianceMission);
    EXPECT_EQ(timed->getMission(), kDailyMission);
    EXPECT_EQ(countOf(takeCommands(), "gdql"), 0);

    receiveTimedQuests(nowSeconds() + 600, inADayMs());
    frames(2);
    EXPECT_FALSE(timed->isFetching());
    TickTaskListLayer* list = timed->getTaskList();
    ASSERT_EQ(list->getTaskRowCount(), 3);
    // Running, then finished, then startable; the start waits while one runs.
    EXPECT_EQ(list->getTaskRow(0)->getDataIndex(), 7);
    EXPECT_EQ(list->getTaskRow(1)->getDataIndex(), 9);
    EXPECT_EQ(list->getTaskRow(2)->getDataIndex(), 8);
    EXPECT_TRUE(list->getProgressPanel()->isVisible());
    EXPECT_FALSE(ui_get_child_widget(list->getTaskRow(2), "Button_7")->isBright());

    // The running quest's row folds its rewards out and in.
    tapOn(ui_get_child_widget(list->getTaskRow(0), "Image_2"));
    EXPECT_TRUE(list->isExpanded(7));

    receiveTimedQuests(nowSeconds() - 1, inADayMs());
    frames(20);
    EXPECT_EQ(countOf(takeCommands(), "dqc"), 1);
    EXPECT_FALSE(list->isExpanded(7));
}

// The tutorial's step that points at a daily quest's start button finds it on the list; a list with no quest to
// start lets the step go on rather than wait for a button that is not there.
TEST_F(QuestScreensTest, TheTutorialFindsTheDailyStartButtonOrGoesOnWithoutIt) {
    NewTutorialConfig::addTutorialConfig(
        {{"id", 50}, {"next", 51}, {"type", 0}, {"area", "ui|button_dailyquest_start"}, {"force", 1}, {"key", 50}});
    NewTutorialConfig::addTutorialConfig({{"id", 51}, {"next", 0}, {"type", 0}, {"command", "newend"}, {"key", 51}});
    auto* tutorial = dynamic_cast<NewTutorialLayer*>(main->getGuideLayer());
    ASSERT_NE(tutorial, nullptr);
    TickTaskLayer* timed = main->getTickTaskLayer();
    timed->fetchAndUpdate(kDailyMission);
    main->showTickTaskLayer();
    frames(2);
    receiveTimedQuests(nowSeconds() + 600, inADayMs());
    frames(2);
    TutorialUIManager::getInstance()->forceUpdateTutorial(50);
    frames(2);
    int32_t index = 0;
    TickTaskListLayer* list = timed->getTaskList();
    EXPECT_EQ(list->getUIButton(&index), ui_get_child_widget(list->getTaskRow(2), "Button_7"));
    EXPECT_EQ(index, 1);
    ASSERT_NE(tutorial->getCurrentConfig(), nullptr);
    EXPECT_EQ(tutorial->getCurrentConfig()->getId(), 50);

    // The quest to start has been started: nothing is left to start.
    test::receive("egdql", R"({"daily":[
        {"id":8,"status":1,"starttime":1,"endtime":)" +
                               std::to_string(nowSeconds() + 600) +
                               R"(,"total_time":600,"name":"daily_quest_name_2","icon":"quest_icon_2","reward":"{}"}],
        "alliance":[],"vip":[],"daily_quest_refresh":)" +
                               std::to_string(inADayMs()) + "}");
    frames(5);
    EXPECT_EQ(list->getUIButton(&index), nullptr);
    frames(2);
    const auto step = tutorial->getCurrentConfig();
    EXPECT_TRUE(!step || step->getId() != 50) << "the step waits for a start button that is gone";
}

// A wait of the list ends on its own request's answer, refusal or 30 seconds, never on another request's refusal;
// when its wait lapses every button looks as the list held has it, and takes its tap.
TEST_F(QuestScreensTest, TimedWaitsEndOnTheirOwnRequestAndGiveTheButtonsBackWhenTheyLapse) {
    TickTaskLayer* timed = main->getTickTaskLayer();
    ASSERT_NE(timed, nullptr);
    timed->fetchAndUpdate(kDailyMission);
    main->showTickTaskLayer();
    frames(2);
    receiveTimedQuests(nowSeconds() - 1, inADayMs());
    frames(20);
    TickTaskListLayer* list = timed->getTaskList();
    EXPECT_EQ(countOf(takeCommands(), "dqc"), 1);
    ASSERT_TRUE(list->isCompletionRequested());
    notify("logic_error_message", ValueMap{{"cmd", "egql"}});
    frames(20);
    EXPECT_TRUE(list->isCompletionRequested());
    EXPECT_EQ(countOf(takeCommands(), "dqc"), 0);

    // The list again, with nothing running: the finished quest's claim, then the time-out of its wait.
    test::receive("egdql", R"({"daily":[
        {"id":9,"status":2,"total_time":600,"name":"daily_quest_name_3","icon":"quest_icon_3","reward":"{}"},
        {"id":8,"status":0,"total_time":600,"name":"daily_quest_name_2","icon":"quest_icon_2","reward":"{}"}],
        "alliance":[],"vip":[],"daily_quest_refresh":)" +
                               std::to_string(inADayMs()) + "}");
    frames(2);
    socket->takeSent();
    ASSERT_EQ(list->getTaskRowCount(), 2);
    engine::Widget* claim = ui_get_child_widget(list->getTaskRow(0), "Button_8");
    engine::Widget* start = ui_get_child_widget(list->getTaskRow(1), "Button_7");
    ASSERT_TRUE(claim->isBright());
    tapOn(claim);
    EXPECT_EQ(countOf(takeCommands(), "dqr"), 1);
    EXPECT_FALSE(claim->isBright());
    EXPECT_FALSE(start->isBright());
    seconds(31);
    EXPECT_TRUE(claim->isBright());
    EXPECT_TRUE(start->isBright()) << "nothing runs in the list held: no button stays dim and deaf";
    tapOn(start);
    EXPECT_EQ(countOf(takeCommands(), "sdq"), 1);
}

// While a quest runs, a claim whose wait lapses gives the claim back; the start stays dim, as the list has it.
TEST_F(QuestScreensTest, AClaimThatLapsesWhileAQuestRunsGivesTheClaimBack) {
    TickTaskLayer* timed = main->getTickTaskLayer();
    timed->fetchAndUpdate(kDailyMission);
    main->showTickTaskLayer();
    frames(2);
    receiveTimedQuests(nowSeconds() + 600, inADayMs());
    frames(2);
    socket->takeSent();
    TickTaskListLayer* list = timed->getTaskList();
    ASSERT_EQ(list->getTaskRowCount(), 3);
    engine::Widget* claim = ui_get_child_widget(list->getTaskRow(1), "Button_8");
    engine::Widget* start = ui_get_child_widget(list->getTaskRow(2), "Button_7");
    ASSERT_TRUE(claim->isBright());
    tapOn(claim);
    EXPECT_EQ(countOf(takeCommands(), "dqr"), 1);
    seconds(31);
    claim = ui_get_child_widget(list->getTaskRow(1), "Button_8");
    start = ui_get_child_widget(list->getTaskRow(2), "Button_7");
    EXPECT_TRUE(claim->isBright()) << "the claim stays dim and deaf after its wait";
    EXPECT_FALSE(start->isBright());
    tapOn(claim);
    EXPECT_EQ(countOf(takeCommands(), "dqr"), 1);
}

TEST_F(QuestScreensTest, TimedRewardsAreReadInTheirOrder) {
    const auto lines = tickTaskRewardLines(
        ValueMap{{"alliance_point", 5}, {"exp", 1000}, {"rss", ValueMap{{"600001", 40}, {"999", 1}}}});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].count, 40);
    EXPECT_EQ(lines[0].quality, -1);
    EXPECT_EQ(lines[1].icon, "hero_xp_icon");
    EXPECT_EQ(lines[2].icon, "glory_icon");
}

}  // namespace
