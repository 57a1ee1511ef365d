#include <gmock/gmock.h>

#include "Classes/Config/ReleasedIds.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"
#include "Classes/View/Quest/BattlePass/BpRankDetailLayer.h"
#include "Classes/View/Quest/BattlePass/BpRankListLayer.h"
#include "Classes/View/Quest/BattlePass/BpRewardLayer.h"
#include "Classes/View/Quest/BattlePass/BpShopCommandWidget.h"
#include "Classes/View/Quest/BattlePass/BpShopListLayer.h"
#include "Classes/View/Quest/BattlePass/BpTaskListLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/ClickService.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Nodes.h"

namespace {

using test::shownNamed;

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

int64_t passSent(const std::vector<std::string>& commands, const std::string& command) {
    return std::ranges::count(commands, command);
}

/// A season at `level` with these flags and reward times, five levels of one item each, season gold and two boards
/// of which the second has no row.
std::string passSeason(int32_t level, const std::string& flags, int32_t times, int32_t gold) {
    return R"({"battle_pass":{"level":)" + std::to_string(level) + R"(,"exp":40,"exp_max":0,"reward_times":)" +
           std::to_string(times) + R"(,"reward_flag":")" + flags + R"(","season_gold":)" + std::to_string(gold) +
           R"(,"shop_type":1,"quest_updatetime":1,"time":24,"leader_type":[1,99],
              "bp_level_config":[{"level":[1,5],"reward":{"item_array":[{"id":1000401,"nums":1}]},"season_gold":100}]},
           "battle_pass_quest":[{"id":3,"st":1,"name":"bp_task_1","icon":"bp_task_hq","step":2,"step_max":0,
                                 "reward":{"season_point":150}}],
           "battle_pass_shop":[{"shop_id":103,"nums":1}],
           "battle_pass_leader_board":[{"uid":"u1","nickname":"Edric","alliance_shortname":"OAK","title":101,
                                        "leader_type":1}]})";
}

class BattlePassTest : public test::GameViewTest {
protected:
    BattlePassTest() {
        ReleasedIds::set(Released::BpShop, {101, 102, 103, 201, 202, 203});
        ReleasedIds::set(Released::BpLeaderboard, {1, 2, 3});
        main = add(MainScene::create());
        frames(1);
        socket->takeSent();
    }
    ~BattlePassTest() override {
        main->removeFromParent();
        frames(1);
    }

    BattlepassLayer* open() {
        BattlepassLayer* pass = main->getBattlepassLayer();
        pass->updateTask();
        main->showBattlepassLayer();
        frames(3);
        return pass;
    }

    static engine::Touch touchOn(const engine::Widget* widget) {
        return engine::Touch(widget->getParent()->convertToWorldSpace(widget->getPosition()));
    }
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    /// The tab bar's button; the shop's is the last of the row.
    static engine::Node* tabButton(BattlepassLayer* pass, int32_t button) {
        for (engine::Node* child : pass->getChildren()) {
            auto* bar = dynamic_cast<engine::Widget*>(child);
            if (!bar || !ui_get_child_widget(bar, "Panel_b2")) continue;
            return shownNamed(ui_get_child_widget(bar, "Panel_" + std::to_string(pass->getTabCount())),
                              "Button_" + std::to_string(button));
        }
        return nullptr;
    }
    static engine::Node* shopTab(BattlepassLayer* pass) { return tabButton(pass, pass->getTabCount()); }

    MainScene* main = nullptr;
};

// Any end of the wait lets the next opening ask again: a refusal, as much as the reply.
TEST_F(BattlePassTest, TheSeasonIsAskedForOnceAtATimeAndARefusalEndsTheWait) {
    BattlepassLayer* pass = open();
    EXPECT_EQ(passSent(takeCommands(), "gbp"), 1);
    EXPECT_TRUE(pass->isInfoRequesting());
    pass->updateTask();
    frames(1);
    EXPECT_EQ(passSent(takeCommands(), "gbp"), 0);
    notify("logic_error_message", ValueMap{{"cmd", "egbp"}});
    frames(2);
    EXPECT_FALSE(pass->isInfoRequesting());
    pass->updateTask();
    frames(1);
    EXPECT_EQ(passSent(takeCommands(), "gbp"), 1);
}

TEST_F(BattlePassTest, LevelsReachedAreClaimableAndThePremiumPassOpensClaimedOnesAgain) {
    BattlepassLayer* pass = open();
    test::receive("egbp", passSeason(3, "1", 1, 0));
    frames(2);
    ASSERT_TRUE(pass->getIsLoaded());
    std::vector<int32_t> states;
    for (const auto& level : pass->getRewardLayer()->getItems()) states.push_back(level.state);
    // The flag text is shorter than the levels: the missing ones count as unclaimed.
    EXPECT_THAT(states, ElementsAre(1, 2, 2, 0, 0));
    EXPECT_EQ(pass->getRewardLayer()->getLastClaimedLevel(), 1);
    // An experience goal of 0 leaves the bar empty.
    const engine::LoadingBar* bar = ui_get_child_loadingbar(pass->getJinduWidget(), "ProgressBar_6");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 0);

    test::receive("egbp", passSeason(3, "1", 5, 0));
    frames(2);
    states.clear();
    for (const auto& level : pass->getRewardLayer()->getItems()) states.push_back(level.state);
    EXPECT_THAT(states, ElementsAre(2, 2, 2, 0, 0));
}

TEST_F(BattlePassTest, TheBuyPanelKeepsToTheStockAndTheSeasonGold) {
    BattlepassLayer* pass = open();
    test::receive("egbp", passSeason(1, "", 1, 100));
    frames(2);
    pass->updateBtns(BattlepassLayer::kShopTab);
    BpShopCommandWidget* panel = pass->getShopCommandWidget();
    ASSERT_NE(panel, nullptr);
    struct Case {
        int32_t offer;
        int32_t stock;
        std::pair<int32_t, int32_t> range;
    };
    // 103: 3 at 300 each, one bought; 201: no limit at 40; 101: one at 400.
    for (const Case& offer : {Case{103, 2, {0, 0}}, Case{201, 2147483647, {1, 2}}, Case{101, 1, {0, 0}}}) {
        pass->showShopCommand(offer.offer);
        EXPECT_EQ(panel->getInventoryItemCount(), offer.stock) << offer.offer;
        EXPECT_EQ(panel->getItemCountRange(), offer.range) << offer.offer;
    }
    pass->showShopCommand(201);
    panel->updateSelectedItemCount(9);
    EXPECT_EQ(panel->getSelectedCount(), 2);
    // Nothing affordable: the buy button sends nothing.
    pass->showShopCommand(101);
    EXPECT_EQ(panel->getSelectedCount(), 0);
    EXPECT_EQ(passSent(takeCommands(), "bbpi"), 0);
}

// A season whose shop type has no offers: the tab shows an empty list.
TEST_F(BattlePassTest, AnEmptyShopShowsNoRowsAndFailsNoCheck) {
    BattlepassLayer* pass = open();
    std::string season = passSeason(1, "", 1, 100);
    season.replace(season.find(R"("shop_type":1)"), 12, R"("shop_type":9)");
    test::receive("egbp", season);
    frames(2);
    tapOn(shopTab(pass));
    frames(1);
    EXPECT_EQ(pass->getCurrentTab(), BattlepassLayer::kShopTab);
    ASSERT_NE(pass->getShopListLayer(), nullptr);
    EXPECT_EQ(pass->getShopListLayer()->numberOfCellsInTableView(nullptr), 0);
}

// A typed count outside the range is held to it, and a negative one to nothing, which buys nothing.
TEST_F(BattlePassTest, ATypedCountKeepsBetweenNothingAndWhatTheSeasonGoldBuys) {
    BattlepassLayer* pass = open();
    test::receive("egbp", passSeason(1, "", 1, 100));
    frames(2);
    tapOn(shopTab(pass));
    frames(1);
    tapOn(shownNamed(pass->getShopListLayer(), "Offer_201"));
    frames(1);
    BpShopCommandWidget* panel = pass->getShopCommandWidget();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getSelectedCount(), 1);
    auto* field = dynamic_cast<engine::TextField*>(ui_get_child_widget(panel, "TextField_16"));
    ASSERT_NE(field, nullptr);
    const auto cost = [panel] {
        const auto* text = dynamic_cast<engine::Text*>(ui_get_child_widget(panel, "Label_20"));
        return text ? text->getString() : "<none>";
    };
    for (const auto& [typed, count] : {std::pair{"9", 2}, std::pair{"-5", 0}}) {
        tapOn(field);
        type(typed);
        EXPECT_EQ(panel->getSelectedCount(), count) << typed;
        EXPECT_EQ(field->getString(), std::to_string(count)) << typed;
        EXPECT_EQ(cost(), std::to_string(count * 40)) << typed;
    }
    takeCommands();
    tapOn(ui_get_child_widget(panel, "Button_5"));
    frames(1);
    EXPECT_EQ(passSent(takeCommands(), "bbpi"), 0);
    EXPECT_TRUE(panel->isVisible());
}

// A level without its row in the list still takes its digit of the flags, so the levels after it read their own.
TEST_F(BattlePassTest, ALevelWithoutItsRowLeavesTheFlagsOfTheLaterLevelsInPlace) {
    BattlepassLayer* pass = open();
    test::receive("egbp", passSeason(5, "10100", 1, 0));
    frames(2);
    auto configs = QuestDataManager::getInstance()->bpRewardData->getBpRewardConfigs();
    ASSERT_EQ(configs.size(), 5u);
    configs[1] = nullptr;
    QuestDataManager::getInstance()->bpRewardData->setBpRewardConfigs(configs);
    tapOn(tabButton(pass, 1));
    std::vector<std::pair<int32_t, int32_t>> levels;
    for (const auto& level : pass->getRewardLayer()->getItems()) levels.emplace_back(level.level, level.state);
    EXPECT_THAT(levels, ElementsAre(std::pair{1, 1}, std::pair{3, 1}, std::pair{4, 2}, std::pair{5, 2}));
}

TEST_F(BattlePassTest, TheRankingTabSkipsABoardWithoutItsRowAndNamesTheHolder) {
    BattlepassLayer* pass = open();
    test::receive("egbp", passSeason(1, "", 1, 0));
    frames(2);
    pass->updateBtns(BattlepassLayer::kRankingTab);
    const auto& boards = pass->getRankListLayer()->getItems();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].nickname, "Edric");
    EXPECT_EQ(boards[0].titleId, 101);
}

// A row that is claimed again (here after the list has been filled anew from the same season) stamps in the same
// place: the stamp does not walk off a little further with each claim.
TEST_F(BattlePassTest, AStampStandsInOnePlaceHoweverOftenTheRowIsClaimed) {
    open();
    test::receive("egbp", passSeason(3, "1", 1, 0));
    frames(2);
    std::vector<engine::Vec2> places;
    for (int32_t claim = 0; claim < 2; ++claim) {
        notify(note::kUiBattlePassLevelRewardGet);
        frames(1);
        engine::Widget* stamp = nullptr;
        for (BpRewardItemWidget* shown :
             main->getBattlepassLayer()->getRewardLayer()->shownRows<BpRewardItemWidget>()) {
            if (shown->getInfo().level == 2) stamp = ui_get_child_widget(shown, "Panel_ef");
        }
        ASSERT_NE(stamp, nullptr);
        EXPECT_TRUE(stamp->isVisible());
        places.push_back(stamp->getPosition());
        seconds(2);
    }
    EXPECT_EQ(places[0], places[1]);
}

// A board that somebody holds shows its holder's title even without a row of its own.
TEST_F(BattlePassTest, TheRankingShowsAHeldBoardWithoutItsRow) {
    BattlepassLayer* pass = open();
    std::string season = passSeason(1, "", 1, 0);
    const std::string holder = R"("leader_type":1}])";
    season.replace(season.find(holder), holder.size(),
                   R"("leader_type":1},{"uid":"u2","nickname":"Mara","title":102,"leader_type":99}])");
    test::receive("egbp", season);
    frames(2);
    pass->updateBtns(BattlepassLayer::kRankingTab);
    std::vector<std::pair<std::string, int32_t>> boards;
    for (const auto& board : pass->getRankListLayer()->getItems()) boards.emplace_back(board.nickname, board.titleId);
    EXPECT_THAT(boards, ElementsAre(std::pair{std::string("Edric"), 101}, std::pair{std::string("Mara"), 102}));
}

// A ranking of another board or date type that arrives first is no reason to build the list.
TEST_F(BattlePassTest, TheRankingBuildsOnItsOwnReplyOnly) {
    test::receive("egbp", passSeason(1, "", 1, 0));
    BpRankDetailLayer* detail = main->getBpRankDetailLayer();
    detail->updateTask(1);
    main->showBpRankDetailLayer();
    frames(2);
    EXPECT_THAT(takeCommands(), Contains("gbprl"));
    EXPECT_TRUE(detail->isFetching());
    test::receive("egbprl", R"({"leader_type":1,"rank_date_type":2,"my_rank":-1,"list":[]})");
    frames(2);
    EXPECT_EQ(detail->getRankList(), nullptr);
    detail->onResourceLoaded();
    frames(1);
    test::receive("egbprl", R"({"leader_type":1,"rank_date_type":0,"my_rank":101,"next_rank_time":1,
        "list":[{"uid":"u1","rank":1,"value":900,"nickname":"Edric","alliance_short_name":"OAK"},
                {"uid":"u2","rank":2,"value":800,"nickname":"Mara"}]})");
    frames(2);
    ASSERT_NE(detail->getRankList(), nullptr);
    const auto& rows = detail->getRankList()->getItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rowKind, BpRankDetailItemWidget::kTitleRow);
    EXPECT_EQ(rows[1].rowKind, BpRankDetailItemWidget::kPlainRow);
    EXPECT_FALSE(detail->isFetching());
}

// The detail counts down to its own ranking's next time while another view of the board is loaded over it.
TEST_F(BattlePassTest, TheRankingCountdownGoesOnWhileAPastRankingIsLoaded) {
    test::receive("egbp", passSeason(1, "", 1, 0));
    BpRankDetailLayer* detail = main->getBpRankDetailLayer();
    detail->updateTask(1);
    main->showBpRankDetailLayer();
    frames(2);
    const std::string next = std::to_string(server_timestamp() + 3'600'000);
    test::receive("egbprl", R"({"leader_type":1,"rank_date_type":0,"my_rank":5,"next_rank_time":)" + next +
                                R"(,"list":[{"uid":"u2","rank":1,"value":800,"nickname":"Mara"}]})");
    frames(2);
    ASSERT_NE(detail->getHeader(), nullptr);
    const auto countdown = [detail] {
        const auto* label = dynamic_cast<engine::Text*>(ui_get_child_widget(detail->getHeader(), "Label_3"));
        return label ? label->getString() : std::string("<none>");
    };
    const std::string before = countdown();
    test::receive("egbprl", R"({"leader_type":1,"rank_date_type":1,"my_rank":-1,"rank_time":0,"list":[]})");
    seconds(2);
    EXPECT_NE(countdown(), before) << "the countdown stopped";
}

// A claimed task's experience flies from where the player tapped the claim to the level bar.
TEST_F(BattlePassTest, ATaskRewardsExperienceFliesFromTheTappedClaim) {
    BattlepassLayer* pass = open();
    test::receive("egbp", passSeason(1, "", 1, 100));
    frames(2);
    tapOn(tabButton(pass, 2));
    frames(1);
    const auto tasks = pass->getTaskListLayer()->shownRows<BpTaskItemWidget>();
    ASSERT_EQ(tasks.size(), 1u);
    engine::Widget* claim = ui_get_child_widget(tasks[0], "Button_8");
    ASSERT_NE(claim, nullptr);
    const engine::Vec2 tapped =
        claim->convertToWorldSpace({claim->getContentSize().width / 2, claim->getContentSize().height / 2});
    takeCommands();
    tap(tapped);
    frames(1);
    ASSERT_EQ(passSent(takeCommands(), "bpqr"), 1);
    std::string claimed = passSeason(1, "", 1, 100);
    claimed.replace(claimed.find(R"("st":1)"), 6, R"("st":2)");
    test::receive("ebpqr", claimed);
    frames(1);
    const engine::Sprite* flying = nullptr;
    for (engine::Node* child : pass->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getScaleX() == 0.3f) flying = sprite;
    }
    ASSERT_NE(flying, nullptr);
    EXPECT_LT(flying->getPosition().distance(pass->convertToNodeSpace(tapped)), 40.0f)
        << "the experience starts at " << flying->getPosition().x << "," << flying->getPosition().y;
}

// Each tab list hands the screen's touches to its rows on show: a finished task's claim goes out once, and a touch
// on a level's reward slot shows that reward over the list.
TEST_F(BattlePassTest, TheTabListsHandTheirRowsTheTouches) {
    BattlepassLayer* pass = open();
    test::receive("egbp", passSeason(1, "", 1, 100));
    frames(2);
    pass->updateBtns(BattlepassLayer::kTasksTab);
    frames(1);
    const auto tasks = pass->getTaskListLayer()->shownRows<BpTaskItemWidget>();
    ASSERT_EQ(tasks.size(), 1u);
    engine::Touch claim = touchOn(ui_get_child_widget(tasks[0], "Button_8"));
    takeCommands();
    test::ClickService analytics;
    analytics.takeUntilMarker();
    EXPECT_TRUE(pass->getTaskListLayer()->onClick(&claim));
    EXPECT_FALSE(pass->getTaskListLayer()->onClick(&claim));
    EXPECT_EQ(passSent(takeCommands(), "bpqr"), 1);
    // A season task's claim is not one of the quest screen's.
    EXPECT_EQ(test::clicksOf(analytics.takeUntilMarker(), "getQuestRewardBtn_click"), 0u);
    EXPECT_FALSE(pass->getTaskListLayer()->touchesBegan({&claim}, nullptr));
    // The tab drawn again while the claim is out builds its rows anew; the claim still waits.
    pass->updateBtns(BattlepassLayer::kTasksTab);
    frames(1);
    const auto redrawn = pass->getTaskListLayer()->shownRows<BpTaskItemWidget>();
    ASSERT_EQ(redrawn.size(), 1u);
    engine::Touch second = touchOn(ui_get_child_widget(redrawn[0], "Button_8"));
    pass->getTaskListLayer()->onClick(&second);
    EXPECT_EQ(passSent(takeCommands(), "bpqr"), 0);
    // The reply's list draws the claimed task's button grey, and a tap on it sends nothing.
    std::string claimed = passSeason(1, "", 1, 100);
    claimed.replace(claimed.find(R"("st":1)"), 6, R"("st":2)");
    test::receive("ebpqr", claimed);
    frames(2);
    const auto after = pass->getTaskListLayer()->shownRows<BpTaskItemWidget>();
    ASSERT_EQ(after.size(), 1u);
    engine::Widget* used = ui_get_child_widget(after[0], "Button_8");
    EXPECT_FALSE(used->isBright());
    engine::Touch again = touchOn(used);
    pass->getTaskListLayer()->onClick(&again);
    EXPECT_EQ(passSent(takeCommands(), "bpqr"), 0);

    pass->updateBtns(BattlepassLayer::kRewardsTab);
    frames(1);
    const auto levels = pass->getRewardLayer()->shownRows<BpRewardItemWidget>();
    ASSERT_FALSE(levels.empty());
    engine::Widget* slot = ui_get_child_widget(levels[0]->getShownVariant(), "Panel_001");
    ASSERT_NE(slot, nullptr);
    engine::Touch tap = touchOn(ui_get_child_widget(slot, "Image_01"));
    EXPECT_FALSE(ui_is_visible(pass->getTopWidget(), "Panel_6"));
    EXPECT_FALSE(pass->getRewardLayer()->onClick(&tap));
    EXPECT_TRUE(pass->getRewardLayer()->touchesBegan({&tap}, nullptr));
    EXPECT_TRUE(ui_is_visible(pass->getTopWidget(), "Panel_6"));
}

}  // namespace

// The claim's answer leaves nothing to claim: the button goes dim at once, not only when the stamps have played.
TEST_F(BattlePassTest, AClaimAllAnsweredLeavesTheButtonAsTheAnswerHasIt) {
    BattlepassLayer* pass = open();
    test::receive("egbp", passSeason(3, "1", 1, 0));
    frames(2);
    socket->takeSent();
    engine::Widget* claim = ui_get_child_widget(pass->getBottomWidget(), "Button_2");
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->isBright());
    tapOn(claim);
    frames(1);
    tapOn(claim);
    frames(1);
    EXPECT_EQ(passSent(takeCommands(), "bplr"), 1);
    test::receive("ebplr", passSeason(3, "111", 1, 0));
    frames(2);
    EXPECT_FALSE(claim->isBright()) << "nothing is left to claim";
    tapOn(claim);
    frames(1);
    EXPECT_EQ(passSent(takeCommands(), "bplr"), 0);
    seconds(2);
    EXPECT_FALSE(claim->isBright());
}
