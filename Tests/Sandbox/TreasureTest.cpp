#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kTreasureChip = 1020805;
constexpr int32_t kNoFreeRoll = 132001;
constexpr int32_t kChestNotFull = 132002;
constexpr int32_t kNoSuchRollMode = 132004;
constexpr int32_t kNoSuchRollReward = 132005;
constexpr int32_t kTooFewRolls = 132006;
constexpr int32_t kRewardClaimed = 132007;
/// The data file's wheel has ten rewards, the chest five, and the chest needs 100 points.
constexpr size_t kWheelRewards = 10;
constexpr size_t kChestPrizes = 5;
constexpr int64_t kChestPoints = 100;

class TreasureTest : public SandboxTest {
protected:
    Client& anna() {
        if (client == nullptr) client = &logIn("anna");
        return *client;
    }
    Json ask(const std::string& command, const Json& params = Json::object()) { return anna().ask(command, params); }
    int64_t held(int32_t item) {
        int64_t count = 0;
        game().withPlayer(anna().uid, [&](Context& c) { count = items::count(c, item); });
        return count;
    }
    void giveChips(int64_t count) { buy(anna(), kTreasureChip, count); }
    static bool isRefused(const Json& reply, int64_t code) {
        return reply["response_status"] == status::kLogicError && reply["response_c"] == code;
    }

    Client* client = nullptr;
};

TEST_F(TreasureTest, TheRecordHasTenWheelRewardsFiveChestPrizesWithTheirChancesAndNoServerSecrets) {
    const Json treasure = ask("gti");
    EXPECT_EQ(treasure["random_reward_contents"]["item_array"].size(), kWheelRewards);
    EXPECT_EQ(treasure["big_reward_content"]["item_array"].size(), kChestPrizes);
    EXPECT_EQ(treasure["big_reward_chances"].split(';').size(), kChestPrizes);
    EXPECT_EQ(treasure["treasure_point"], kChestPoints);
    EXPECT_FALSE(treasure.has("roll_weights"));
    EXPECT_LT(treasure["start_time"].asInt(), treasure["end_time"].asInt());
    EXPECT_LT(treasure["end_time"].asInt(), treasure["close_time"].asInt());
    // A new player has a free roll due now, no chips, and no roll-count reward reached.
    EXPECT_EQ(treasure["spin_free"], 1);
    EXPECT_EQ(treasure["free_times"], 1);
    EXPECT_EQ(treasure["chips"], 0);
    EXPECT_EQ(treasure["roll_reward_flags"], Json::array({0, 0, 0, 0, 0}));
    // The menu learns of it as the player logs in.
    EXPECT_EQ(anna().last("egti")["name"], treasure["name"]);
}

TEST_F(TreasureTest, ItsEndIsKeptAsStateAndDoesNotMoveWithTheClock) {
    const int64_t end = ask("gti")["end_time"].asInt();
    advance(kHourMs * 5);
    EXPECT_EQ(ask("gti")["end_time"].asInt(), end);
    Client& again = logIn("anna");
    EXPECT_EQ(again.ask("gti")["end_time"].asInt(), end);
}

TEST_F(TreasureTest, ARollPaysOutTheSlotThatItNamesAndCostsAFreeRollOrChips) {
    const Json wheel = ask("gti")["random_reward_contents"]["item_array"];
    std::map<int32_t, int64_t> before;
    for (const Json& slot : wheel)
        before[static_cast<int32_t>(slot["id"].asInt())] = held(static_cast<int32_t>(slot["id"].asInt()));
    const Json free = ask("tr", {{"mode", 0}});
    ASSERT_TRUE(free.has("select"));
    const Json& slot = wheel.at(static_cast<size_t>(free["select"].asInt()));
    EXPECT_EQ(free["item_id"], slot["id"]);
    EXPECT_EQ(free["item_nums"], slot["nums"]);
    const auto won = static_cast<int32_t>(slot["id"].asInt());
    EXPECT_EQ(held(won), before[won] + slot["nums"].asInt());
    EXPECT_EQ(free["mode"], 0);
    EXPECT_EQ(free["treasure_data"]["roll_times"], 1);
    EXPECT_EQ(free["treasure_data"]["point"], free["roll_points"]);
    // The day's free roll is spent: the next is due at the next midnight.
    EXPECT_EQ(free["treasure_data"]["spin_free"], 0);
    EXPECT_GT(free["treasure_data"]["next_free_timestamp"].asInt(), free["timestamp"].asInt());
    EXPECT_TRUE(isRefused(ask("tr", {{"mode", 0}}), kNoFreeRoll));

    // Without chips a paid roll is refused and changes nothing.
    EXPECT_TRUE(isRefused(ask("tr", {{"mode", 1}}), items::kNotEnoughItems));
    EXPECT_EQ(ask("gti")["roll_times"], 1);
    giveChips(11);
    EXPECT_EQ(ask("tr", {{"mode", 1}})["treasure_data"]["chips"], 10);
    EXPECT_TRUE(isRefused(ask("tr", {{"mode", 7}}), kNoSuchRollMode));
}

// The panel tells the day's free roll from the record that it was told last. A lord who plays on past midnight has his
// free roll again, and is told the record again once, so that the panel counts the free roll that it offers.
TEST_F(TreasureTest, TheFreeRollThatTheDayBringsBackIsToldOnceToTheLordWhoPlaysOn) {
    const auto told = [this] { return std::ranges::count(anna().names(), std::string("egti")); };
    const Json used = ask("tr", {{"mode", 0}})["treasure_data"];
    ASSERT_EQ(used["spin_free"], 0);
    const int64_t midnight = used["next_free_timestamp"].asInt();
    const auto before = told();
    advance(midnight - engine::Clock::nowMs() - kMinuteMs);
    EXPECT_EQ(told(), before) << "the free roll is not back before midnight";
    advance(2 * kMinuteMs);
    ASSERT_EQ(told(), before + 1);
    const Json record = anna().last("egti");
    EXPECT_EQ(record["spin_free"], 1);
    EXPECT_LE(record["next_free_timestamp"].asInt(), engine::Clock::nowMs());
    // What it is told is what the panel would ask for (whose answer is named as the push is).
    EXPECT_EQ(record, ask("gti"));
    const auto asked = told();
    advance(kHourMs);
    EXPECT_EQ(told(), asked) << "told once";
    // Used again, it comes back with the next day, and is told again then.
    ASSERT_EQ(ask("tr", {{"mode", 0}})["treasure_data"]["spin_free"], 0);
    advance(kDayMs);
    EXPECT_EQ(told(), asked + 1);
    EXPECT_EQ(anna().last("egti")["spin_free"], 1);
}

TEST_F(TreasureTest, TenRollsListTheirTenWinsAndFillTheChestWhichOpensOnceForOneOfItsPrizes) {
    giveChips(9);
    EXPECT_TRUE(isRefused(ask("tr", {{"mode", 2}}), items::kNotEnoughItems));
    EXPECT_TRUE(isRefused(ask("tr", {{"mode", 3}}), kChestNotFull));
    giveChips(1);
    const Json ten = ask("tr", {{"mode", 2}});
    ASSERT_EQ(ten["reward_content"]["item_array"].size(), 10U);
    EXPECT_TRUE(ten.has("select"));
    EXPECT_EQ(ten["treasure_data"]["chips"], 0);
    EXPECT_EQ(ten["treasure_data"]["roll_times"], 10);
    // Ten rolls bring at least 10 points each.
    EXPECT_GE(ten["roll_points"].asInt(), kChestPoints);

    const Json chest = ask("tr", {{"mode", 3}});
    const Json prizes = ten["treasure_data"]["big_reward_content"]["item_array"];
    const int64_t select = chest["select"].asInt(-1);
    ASSERT_GE(select, 0);
    ASSERT_LT(static_cast<size_t>(select), prizes.size());
    EXPECT_EQ(chest["item_id"], prizes.at(static_cast<size_t>(select))["id"]);
    EXPECT_EQ(chest["mode"], 3);
    EXPECT_EQ(chest["treasure_data"]["point"].asInt(), ten["roll_points"].asInt() - kChestPoints);
    // The log lists every win, the newest first, and keeps the last twenty of everybody's.
    const Json log = ask("gtll")["list"];
    ASSERT_EQ(log.size(), 20U);
    EXPECT_EQ(log.at(0)["item_id"], chest["item_id"]);
    const Json nickname = stateOf(anna())["user"]["nickname"];
    for (size_t win = 0; win <= 10; ++win) EXPECT_EQ(log.at(win)["nickname"], nickname) << win;
    EXPECT_EQ(log.at(1)["item_id"], ten["item_id"]);
}

// The luck log names each winner as he is called now.
TEST_F(TreasureTest, TheLuckLogNamesItsWinnersAsTheyAreNow) {
    ASSERT_EQ(ask("tr", {{"mode", 0}})["response_status"].asInt(status::kOk), status::kOk);
    rename(anna(), "Lady Ines");
    const Json log = ask("gtll")["list"];
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.at(0)["nickname"], "Lady Ines") << log;
}

// Lords of developed cities have rolled before, each on his own: their wins and their moments are their own.
TEST_F(TreasureTest, TheLuckLogOfDevelopedLordsHoldsWinsAndMomentsOfTheirOwn) {
    options.developedCities = true;
    const Json log = ask("gtll")["list"];
    std::map<std::string, std::vector<int64_t>> winsOf;
    std::map<std::string, int64_t> lastRollOf;
    for (const Json& win : log) {
        const std::string name = win["nickname"].asString();
        winsOf[name].push_back(win["item_id"].asInt());
        lastRollOf.try_emplace(name, win["timestamp"].asInt());
    }
    // The log keeps the latest wins only: a lord who rolled long ago may have fewer of his three left in it.
    std::set<std::vector<int64_t>> sequences;
    size_t wholeSequences = 0;
    std::set<int64_t> lastRolls;
    for (const auto& [name, wins] : winsOf) {
        lastRolls.insert(lastRollOf[name]);
        if (wins.size() != 3) continue;
        ++wholeSequences;
        sequences.insert(wins);
    }
    ASSERT_GE(wholeSequences, 3U) << log;
    EXPECT_EQ(sequences.size(), wholeSequences) << log;
    EXPECT_EQ(lastRolls.size(), winsOf.size()) << log;
}

TEST_F(TreasureTest, ARollCountRewardIsReachedThenClaimableThenClaimedOnce) {
    EXPECT_TRUE(isRefused(ask("gttr", {{"reward_index", 0}}), kTooFewRolls));
    EXPECT_EQ(ask("tr", {{"mode", 0}})["treasure_data"]["roll_reward_flags"], Json::array({1, 0, 0, 0, 0}));
    const Json treasure = ask("gti");
    const Json& reward = treasure["roll_reward_content"].at(0)["item_array"].at(0);
    const int32_t item = static_cast<int32_t>(reward["id"].asInt());
    const int64_t before = held(item);
    EXPECT_EQ(ask("gttr", {{"reward_index", 0}})["treasure_data"]["roll_reward_flags"], Json::array({2, 0, 0, 0, 0}));
    EXPECT_EQ(held(item), before + reward["nums"].asInt());
    EXPECT_TRUE(isRefused(ask("gttr", {{"reward_index", 0}}), kRewardClaimed));
    for (const int64_t index : {-1, 5})
        EXPECT_TRUE(isRefused(ask("gttr", {{"reward_index", index}}), kNoSuchRollReward));
}

}  // namespace
}  // namespace test
