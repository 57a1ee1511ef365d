#include "Engine/Core/Clock.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

// Task 2 asks for 10,000 food; level 1's reward is 2 of item 1000401 and 100 season gold, level 2's 100 more.
constexpr int32_t kFoodTask = 2;
constexpr int32_t kHeadquartersTask = 1;
constexpr int32_t kCheapOffer = 201;
constexpr int32_t kDearOffer = 101;
// The store's products of the pass: ten levels of season experience, and the premium pass.
constexpr char kSeasonExp[] = "gold21";
constexpr char kPremium[] = "gold22";
constexpr int64_t kAlreadyCredited = 173;

class BattlePassTest : public SandboxTest {
protected:
    void giveFood(int64_t amount) { giveResource(anna, city::kFood, amount); }
    int64_t held(int32_t item) {
        int64_t count = 0;
        game().withPlayer(anna.uid, [&](Context& c) { count = items::count(c, item); });
        return count;
    }

    Json buy(const std::string& order, const std::string& product) {
        return anna.ask("ps", testStorePurchase(anna.uid, order, product));
    }
    int64_t seasonGold() { return stateOf(anna)["battle_pass"]["season_gold"].asInt(); }

    Client& anna = logIn("anna");
};

TEST_F(BattlePassTest, TheSeasonRunsAndTheQuestListTellsIt) {
    const Json status = anna.ask("gql")["battle_pass_status"];
    EXPECT_EQ(status["status"], 1);
    EXPECT_LT(status["start_time"].asInt(), status["end_time"].asInt());
    const Json pass = anna.ask("gbp");
    EXPECT_EQ(pass["battle_pass"]["level"], 1);
    EXPECT_EQ(pass["battle_pass"]["exp_max"], 100);
    EXPECT_EQ(pass["battle_pass"]["reward_flag"].asString().substr(0, 3), "000");
    EXPECT_EQ(pass["battle_pass_quest"].size(), 5u);
    EXPECT_EQ(pass["battle_pass"]["leader_type"].size(), 3u);
    EXPECT_GT(pass["leaderboard_title_refresh_time"].asInt(), status["start_time"].asInt());

    // Once the season has ended, the quest list says so.
    advance(status["end_time"].asInt() - engine::Clock::nowMs() + kMinuteMs);
    EXPECT_EQ(anna.ask("gql")["battle_pass_status"]["status"], 0);
}

TEST_F(BattlePassTest, AFinishedTaskRaisesTheLevelOnceAndTheLevelsPayOnce) {
    EXPECT_EQ(anna.ask("bpqr", {{"id", kHeadquartersTask}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("bplr")["response_status"], status::kOk);  // level 1 is reached from the start
    giveFood(20000);
    const Json claimed = anna.ask("bpqr", {{"id", kFoodTask}});
    EXPECT_EQ(claimed["battle_pass"]["level"], 2);
    EXPECT_EQ(claimed["battle_pass_quest"].find("id", kFoodTask)->operator[]("st"), 2);
    EXPECT_EQ(claimed["battle_pass_status"]["reward_status"], 1);
    EXPECT_EQ(anna.ask("bpqr", {{"id", kFoodTask}})["response_status"], status::kLogicError);

    const int64_t before = held(1040600);
    const Json levels = anna.ask("bplr");
    EXPECT_EQ(levels["battle_pass"]["reward_flag"].asString().substr(0, 3), "110");
    EXPECT_EQ(levels["battle_pass"]["season_gold"], 200);
    EXPECT_EQ(held(1040600), before + 1);
    EXPECT_EQ(anna.ask("bplr")["response_status"], status::kLogicError);
}

// The tasks are offered anew at the time that the pass tells, once a day: a claimed task can be claimed again then,
// and not before.
TEST_F(BattlePassTest, TheTasksAreOfferedAnewOnceADayAtTheirUpdateTime) {
    giveFood(20000);
    const Json claimed = anna.ask("bpqr", {{"id", kFoodTask}});
    const int64_t update = claimed["battle_pass"]["quest_updatetime"].asInt();
    ASSERT_GT(update, engine::Clock::nowMs());
    const auto foodTask = [&](const Json& reply) { return (*reply["battle_pass_quest"].find("id", kFoodTask))["st"]; };

    advance(update - engine::Clock::nowMs() - kMinuteMs);
    EXPECT_EQ(foodTask(anna.ask("gbp")), 2);
    EXPECT_EQ(anna.ask("bpqr", {{"id", kFoodTask}})["response_status"], status::kLogicError);

    advance(2 * kMinuteMs);
    const Json anew = anna.ask("gbp");
    EXPECT_EQ(foodTask(anew), 1);
    EXPECT_EQ(anew["battle_pass"]["quest_updatetime"].asInt(), update + kDayMs);
    const int64_t exp = stateOf(anna)["battle_pass"]["exp"].asInt();
    EXPECT_EQ(anna.ask("bpqr", {{"id", kFoodTask}})["response_status"], status::kOk);
    EXPECT_GT(stateOf(anna)["battle_pass"]["exp"].asInt(), exp);

    // The next hours of the same day leave the claim as it is.
    advance(6 * kHourMs);
    EXPECT_EQ(foodTask(anna.ask("gbp")), 2);
}

TEST_F(BattlePassTest, TheShopSellsForSeasonGoldWithinItsStock) {
    EXPECT_EQ(anna.ask("bbpi", {{"shop_id", kCheapOffer}, {"nums", 1}})["response_status"], status::kLogicError);
    anna.ask("bplr");
    const int64_t before = held(1040600);
    const Json bought = anna.ask("bbpi", {{"shop_id", kCheapOffer}, {"nums", 2}});
    EXPECT_EQ(bought["battle_pass"]["season_gold"], 20);
    EXPECT_EQ(bought["battle_pass_shop"].find("shop_id", kCheapOffer)->operator[]("nums"), 2);
    EXPECT_EQ(held(1040600), before + 2);
    for (const auto& [offer, nums] : {std::pair{kDearOffer, 1}, {kCheapOffer, 0}, {999, 1}})
        EXPECT_EQ(anna.ask("bbpi", {{"shop_id", offer}, {"nums", nums}})["response_status"], status::kLogicError);
}

TEST_F(BattlePassTest, TheBoardsRankThePlayersAndTheWeeksRankingGivesTheTitle) {
    const Json now = anna.ask("gbprl", {{"leader_type", 3}, {"rank_date_type", 0}});
    ASSERT_GE(now["list"].size(), 1u);
    EXPECT_NE(now["list"].find("uid", anna.uid), nullptr);
    EXPECT_GE(now["my_rank"].asInt(), 1);
    const Json last = anna.ask("gbprl", {{"leader_type", 3}, {"rank_date_type", 1}});
    EXPECT_EQ(last["rank_time"], 0);
    EXPECT_TRUE(last["list"].empty());
    EXPECT_EQ(anna.ask("gbprl", {{"leader_type", 9}, {"rank_date_type", 0}})["response_status"], status::kLogicError);

    advance(8 * kDayMs);
    const Json taken = anna.ask("gbprl", {{"leader_type", 3}, {"rank_date_type", 1}});
    EXPECT_GT(taken["rank_time"].asInt(), 0);
    ASSERT_GE(taken["list"].size(), 1u);
    const Json holders = anna.ask("gbp")["battle_pass_leader_board"];
    const Json* holder = holders.find("leader_type", 3);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ((*holder)["uid"], taken["list"].at(0)["uid"]);
    EXPECT_EQ((*holder)["title"], 103);

    // Each holder's profile lists the title of the board that he heads, the board as its type, as the pass names him.
    for (const Json& held : holders) {
        const Json titles = anna.ask("gu", {{"target_id", held["uid"]}})["kingdom_titles"];
        const Json* listed = titles.find("title_type", held["leader_type"]);
        ASSERT_NE(listed, nullptr) << held << titles;
        EXPECT_EQ((*listed)["kingdom_title"], held["title"]);
    }
}

// A taken ranking keeps the places and figures of its week; its lords, and the holder of its title, stand under
// their names and alliances as they are now.
TEST_F(BattlePassTest, ATakenRankingNamesItsLordsAsTheyAreNow) {
    constexpr int32_t kHeadquarters = 100000;
    raiseBuilding(anna, kHeadquarters, 20);
    advance(8 * kDayMs);
    const Json before = anna.ask("gbprl", {{"leader_type", 3}, {"rank_date_type", 1}});
    ASSERT_FALSE(before["list"].empty());
    ASSERT_EQ(before["list"].at(0)["uid"], anna.uid);

    rename(anna, "Lady Ines");
    const Json made = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    ASSERT_EQ(made["response_status"].asInt(status::kOk), status::kOk) << made;
    const Json after = anna.ask("gbprl", {{"leader_type", 3}, {"rank_date_type", 1}});
    EXPECT_EQ(after["rank_time"], before["rank_time"]);
    ASSERT_EQ(after["list"].size(), before["list"].size());
    const Json& first = after["list"].at(0);
    EXPECT_EQ(first["uid"], anna.uid);
    EXPECT_EQ(first["rank"], before["list"].at(0)["rank"]);
    EXPECT_EQ(first["value"], before["list"].at(0)["value"]);
    EXPECT_EQ(first["nickname"], "Lady Ines");
    EXPECT_EQ(first["alliance_short_name"], "STK");
    EXPECT_EQ(first["alliance_name"], "Stone Keep");
    const Json holders = anna.ask("gbp")["battle_pass_leader_board"];
    const Json* holder = holders.find("leader_type", 3);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ((*holder)["nickname"], "Lady Ines");
    EXPECT_EQ((*holder)["alliance_shortname"], "STK");
    EXPECT_EQ((*holder)["alliance_id"], first["alliance_id"]);
}

TEST_F(BattlePassTest, ThePremiumPassBoughtOncePaysEveryLevelFiveTimesAndLevelsClaimedBeforeTheRest) {
    anna.ask("bplr");  // level 1 without the pass: 2 of item 1000401 and 100 season gold
    const int64_t items = held(1000401);
    const Json paid = buy("TEST.premium", kPremium);
    ASSERT_EQ(paid["response_status"], status::kOk) << paid;
    EXPECT_EQ(paid["product_id"], kPremium);
    EXPECT_EQ(paid["purchase_diamond"], 0);
    // The pass as it stands now reaches the game ahead of the reply: level 1 waits for the four times it lacks.
    const Json pushed = anna.last("egbp");
    EXPECT_EQ(pushed["battle_pass"]["reward_times"], 5);
    EXPECT_EQ(pushed["battle_pass_status"]["reward_status"], 1);

    const Json claimed = anna.ask("bplr");
    EXPECT_EQ(claimed["battle_pass"]["reward_flag"].asString().substr(0, 2), "50");
    EXPECT_EQ(held(1000401), items + 4 * 2);
    EXPECT_EQ(seasonGold(), 100 + 4 * 100);
    EXPECT_EQ(anna.ask("bplr")["response_status"], status::kLogicError);
    // The next level pays five times at once.
    giveFood(20000);
    anna.ask("bpqr", {{"id", kFoodTask}});
    EXPECT_EQ(anna.ask("bplr")["battle_pass"]["reward_flag"].asString().substr(0, 3), "550");
    EXPECT_EQ(seasonGold(), 500 + 5 * 100);

    // The store answering the same order again gives nothing twice; another order of the pass is refused, and the
    // store keeps it unfinished, so it costs nothing.
    EXPECT_EQ(buy("TEST.premium", kPremium)["response_c"], kAlreadyCredited);
    const Json second = buy("TEST.premium2", kPremium);
    EXPECT_EQ(second["response_status"], status::kLogicError);
    EXPECT_EQ(stateOf(anna)["store"]["purchases"].size(), 1u);
    EXPECT_EQ(anna.ask("bplr")["response_status"], status::kLogicError);
    EXPECT_EQ(seasonGold(), 1000);
}

TEST_F(BattlePassTest, BoughtSeasonExperienceAddsTenLevelsOnceAndIsNotSoldAtTheTop) {
    const Json paid = buy("TEST.exp", kSeasonExp);
    ASSERT_EQ(paid["response_status"], status::kOk) << paid;
    EXPECT_EQ(anna.last("egbp")["battle_pass"]["level"], 11);
    EXPECT_EQ(anna.ask("gbp")["battle_pass"]["level"], 11);
    EXPECT_EQ(buy("TEST.exp", kSeasonExp)["response_c"], kAlreadyCredited);
    EXPECT_EQ(anna.ask("gbp")["battle_pass"]["level"], 11);
    // Levels 1 to 11 pay once each.
    const Json claimed = anna.ask("bplr");
    EXPECT_EQ(claimed["battle_pass"]["reward_flag"].asString().substr(0, 12), "111111111110");

    EXPECT_EQ(buy("TEST.exp2", kSeasonExp)["response_status"], status::kOk);
    EXPECT_EQ(anna.ask("gbp")["battle_pass"]["level"], 20);
    const Json atTop = buy("TEST.exp3", kSeasonExp);
    EXPECT_EQ(atTop["response_status"], status::kLogicError);
    EXPECT_EQ(atTop["response_c"], 710008);
    EXPECT_EQ(stateOf(anna)["store"]["purchases"].size(), 2u);
}

}  // namespace
}  // namespace test
