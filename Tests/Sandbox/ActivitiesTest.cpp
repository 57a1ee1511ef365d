#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Features/City.h"
#include "Secrets.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kWelcome = 1;
constexpr int32_t kNotCheckedIn = 131002;
constexpr int32_t kClaimed = 131003;
constexpr int32_t kTooFewRolls = 131005;
constexpr int32_t kNoEnergyLeft = 131007;

class ActivitiesTest : public SandboxTest {
protected:
    Client& anna() {
        if (client == nullptr) client = &logIn("anna");
        return *client;
    }
    Json ask(const std::string& command, const Json& params = Json::object()) { return anna().ask(command, params); }
    int64_t held(int32_t resource) {
        int64_t amount = 0;
        game().withPlayer(anna().uid, [&](Context& c) { amount = city::amount(c, resource); });
        return amount;
    }
    void setDiamonds(int64_t amount) {
        game().withPlayer(
            anna().uid, [&](Context& c) { city::give(c, city::kDiamonds, amount - city::amount(c, city::kDiamonds)); });
    }
    static bool isRefused(const Json& reply, int64_t code) {
        return reply["response_status"] == status::kLogicError && reply["response_c"] == code;
    }

    Client* client = nullptr;
};

TEST_F(ActivitiesTest, ACalendarEntryIsClaimedOnceOnTheDayItIsReached) {
    Json welcome = *ask("gc")["calendar_list"].find("calendar_id", kWelcome);
    EXPECT_EQ(welcome["days"], 1);
    EXPECT_EQ(welcome["user_para"], Json::array({1}));
    EXPECT_EQ(welcome["user_reward"], Json::array());
    EXPECT_GT(welcome["start_time"].asInt(), 0);

    const int64_t wood = held(city::kWood);
    const Json claimed = ask("car", {{"calendar_id", kWelcome}, {"para_id", 1}});
    EXPECT_EQ(claimed["calendar_id"], kWelcome);
    EXPECT_EQ(held(city::kWood), wood + 2000);
    EXPECT_EQ((*claimed["calendar_list"].find("calendar_id", kWelcome))["user_reward"], Json::array({1}));
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", kWelcome}, {"para_id", 1}}), kClaimed));
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", kWelcome}, {"para_id", 2}}), kNotCheckedIn));

    // Another visit on the same day checks in no further; the next day's does.
    advance(kHourMs);
    EXPECT_EQ((*ask("gc")["calendar_list"].find("calendar_id", kWelcome))["days"], 1);
    advance(kDayMs);
    welcome = *ask("gc")["calendar_list"].find("calendar_id", kWelcome);
    EXPECT_EQ(welcome["days"], 2);
    EXPECT_EQ(welcome["user_para"], Json::array({1, 2}));
    EXPECT_EQ(ask("car", {{"calendar_id", kWelcome}, {"para_id", 2}})["response_status"].asInt(status::kOk),
              status::kOk);
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", 99}, {"para_id", 1}}), 131001));
}

TEST_F(ActivitiesTest, TreasureRollsCountTowardsTheirRewards) {
    EXPECT_EQ(ask("gti")["free_times"], 1);
    EXPECT_TRUE(isRefused(ask("gttr", {{"reward_index", 0}}), kTooFewRolls));
    const Json roll = ask("tr", {{"mode", 0}});
    ASSERT_TRUE(roll.has("select"));
    EXPECT_EQ(roll["treasure_data"]["roll_times"], 1);
    EXPECT_EQ(roll["treasure_data"]["point"], roll["roll_points"]);
    EXPECT_EQ(roll["treasure_data"]["free_times"], 0);

    const int64_t food = held(city::kFood);
    EXPECT_EQ(ask("gttr", {{"reward_index", 0}})["treasure_data"]["roll_reward_flags"], Json::array({1, 0, 0}));
    EXPECT_EQ(held(city::kFood), food + 5000);
    EXPECT_TRUE(isRefused(ask("gttr", {{"reward_index", 0}}), kClaimed));
    EXPECT_TRUE(isRefused(ask("gttr", {{"reward_index", 1}}), kTooFewRolls));

    setDiamonds(0);
    EXPECT_EQ(ask("tr", {{"mode", 1}})["response_c"], city::kNotEnoughResources);
    const Json log = ask("gtll")["list"];
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log.at(0)["item_id"], roll["item_id"]);
}

/// A finished level as the game signs it.
Json finished(int64_t level, int64_t passTime, int64_t timestamp) {
    const std::string signature =
        md5Hex(fmt::format("k={}&ps={}&pt={}&t={}", secrets::kPuzzleSecret, level, passTime, timestamp));
    return {{"puzzle_select_id", level},
            {"pass_time", passTime},
            {"timestamp", timestamp},
            {"s", signature},
            {"map_id", 3}};
}

TEST_F(ActivitiesTest, APuzzleLevelPaysItsRewardOnTheFirstPass) {
    EXPECT_EQ(anna().last("egpgi")["user_puzzle_game"], Json::array());
    Json forged = finished(1, 40, 1);
    forged["pass_time"] = 5;
    EXPECT_TRUE(isRefused(ask("pgr", forged), 2));
    const Json first = ask("pgr", finished(1, 40, 1));
    EXPECT_TRUE(first.has("reward_content"));
    EXPECT_EQ(first["user_puzzle_game"].at(0)["pass_time"], 40);
    EXPECT_GT(first["user_puzzle_game"].at(0)["puzzle_overview_id"].asInt(), 0);

    const Json again = ask("pgr", finished(1, 30, 2));
    EXPECT_FALSE(again.has("reward_content"));
    EXPECT_EQ(again["user_puzzle_game"].at(0)["pass_time"], 30);
    EXPECT_EQ(ask("gpgd", {{"puzzle_select_id", 1}})["puzzle_select_id"], 1);
    EXPECT_EQ(ask("gpgr", {{"puzzle_select_id", 1}})["rank_list"].size(), 1U);
    EXPECT_EQ(ask("pgr", finished(999, 30, 2))["response_status"], status::kLogicError);
}

TEST_F(ActivitiesTest, FreeEnergyRunsOutForTheDay) {
    for (int64_t used = 1; used <= 3; ++used) EXPECT_EQ(ask("gfer")["free_energy_times_used"], used);
    EXPECT_TRUE(isRefused(ask("gfer"), kNoEnergyLeft));
    advance(kDayMs);
    EXPECT_EQ(ask("gfer")["free_energy_times_used"], 1);
}

}  // namespace
}  // namespace test
