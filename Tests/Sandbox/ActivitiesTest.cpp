#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Features/City.h"
#include "Secrets.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kClaimed = 131003;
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
