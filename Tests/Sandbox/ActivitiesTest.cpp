#include <fmt/format.h>
#include <map>

#include "Sandbox/Digest.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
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
    int64_t itemsHeld(int32_t item) {
        int64_t amount = 0;
        game().withPlayer(anna().uid, [&](Context& c) { amount = items::count(c, item); });
        return amount;
    }
    void setDiamonds(int64_t amount) { setResource(anna(), city::kDiamonds, amount); }
    static bool isRefused(const Json& reply, int64_t code) {
        return reply["response_status"] == status::kLogicError && reply["response_c"] == code;
    }

    /// The puzzle game's switch in the configuration that the lord received at login.
    int64_t puzzleSwitch() {
        const Json config = anna().last("pc");
        for (const Json& function : config["function"])
            if (function["id"].asString() == "puzzle_game") return function["open"].asInt();
        return -1;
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
    EXPECT_TRUE(isRefused(ask("pgr", forged), 131014));
    const Json listed = ask("gpgd", {{"puzzle_select_id", 1}})["reward_content"];
    std::map<int32_t, int64_t> itemsBefore;
    for (const Json& item : listed["item_array"]) {
        const auto id = static_cast<int32_t>(item["id"].asInt());
        itemsBefore[id] = itemsHeld(id);
    }
    const Json lordBefore = stateOf(anna())["general"];
    const int64_t goldBefore = held(city::kGold);
    const Json first = ask("pgr", finished(1, 40, 1));
    // The lord gets what the first pass's window lists, its items, and nothing that it does not list.
    const Json& reward = first["reward_content"];
    ASSERT_EQ(reward, listed);
    ASSERT_EQ(reward.keys(), std::vector<std::string>{"item_array"});
    ASSERT_FALSE(reward["item_array"].empty());
    for (const Json& item : reward["item_array"]) {
        const auto id = static_cast<int32_t>(item["id"].asInt());
        EXPECT_EQ(itemsHeld(id), itemsBefore.at(id) + item["nums"].asInt()) << id;
    }
    EXPECT_EQ(held(city::kGold), goldBefore);
    EXPECT_EQ(stateOf(anna())["general"]["exp"], lordBefore["exp"]);
    EXPECT_EQ(first["user_puzzle_game"].at(0)["pass_time"], 40);
    EXPECT_GT(first["user_puzzle_game"].at(0)["puzzle_overview_id"].asInt(), 0);

    const Json again = ask("pgr", finished(1, 30, 2));
    EXPECT_FALSE(again.has("reward_content"));
    EXPECT_EQ(itemsHeld(1020102), itemsBefore.at(1020102) + 5);
    EXPECT_EQ(again["user_puzzle_game"].at(0)["pass_time"], 30);
    EXPECT_EQ(ask("gpgd", {{"puzzle_select_id", 1}})["puzzle_select_id"], 1);
    EXPECT_EQ(ask("pgr", finished(999, 30, 2))["response_status"], status::kLogicError);
}

// The lords whom nobody plays have times of their own; the player takes a place among them with each better run.
TEST_F(ActivitiesTest, APuzzleRankingPlacesThePlayerAmongTheOtherLords) {
    const Json before = ask("gpgr", {{"puzzle_select_id", 1}});
    const int64_t others = before["rank_total"].asInt();
    ASSERT_GE(others, 3);
    EXPECT_EQ(before["my_rank"], -1);
    EXPECT_EQ(before["my_score"], 0);
    EXPECT_EQ(before["rank_list"].size(), static_cast<size_t>(others));
    for (size_t k = 1; k < before["rank_list"].size(); ++k) {
        EXPECT_LE(before["rank_list"].at(k - 1)["score"].asInt(), before["rank_list"].at(k)["score"].asInt());
    }
    const Json fastest = before["rank_list"].at(0);
    for (const char* field : {"nickname", "head", "custom_head", "alliance_short_name", "score"}) {
        EXPECT_TRUE(fastest.has(field)) << field;
    }

    // A slow first pass: the last place, the run itself as the best before it, and the three fastest.
    const Json slow = ask("pgr", finished(1, 90000, 1));
    EXPECT_EQ(slow["my_rank"], others + 1);
    EXPECT_EQ(slow["rank_total"], others + 1);
    EXPECT_EQ(slow["best_pass_time"], 90000);
    EXPECT_EQ(slow["rank_list"].size(), 3U);
    EXPECT_EQ(slow["rank_list"].at(0)["score"], fastest["score"]);

    // A record: first place, the old best reported, and the player heads the list.
    const Json record = ask("pgr", finished(1, 1000, 2));
    EXPECT_EQ(record["my_rank"], 1);
    EXPECT_EQ(record["best_pass_time"], 90000);
    EXPECT_EQ(record["rank_list"].at(0)["score"], 1000);
    EXPECT_EQ(record["rank_list"].at(0)["uid"], anna().uid);
    // A slower run keeps the record and reports it as the best.
    EXPECT_EQ(ask("pgr", finished(1, 5000, 3))["best_pass_time"], 1000);

    // A place shared in the chat opens the ranking on the lord who shared it, whom the chat names by his id.
    const Json ranking = ask("gpgr", {{"puzzle_select_id", 1}, {"target_rank", fastest["uid"]}});
    EXPECT_EQ(ranking["my_rank"], 1);
    EXPECT_EQ(ranking["my_score"], 1000);
    EXPECT_EQ(ranking["target_rank_info"]["rank"], 2);
    EXPECT_EQ(ranking["target_rank_info"]["uid"], fastest["uid"]);
    EXPECT_EQ(ranking["target_rank_info"]["score"], fastest["score"]);
    EXPECT_FALSE(ask("gpgr", {{"puzzle_select_id", 1}, {"target_rank", "nobody"}}).has("target_rank_info"));
    // The player's own share names nobody.
    EXPECT_FALSE(ask("gpgr", {{"puzzle_select_id", 1}}).has("target_rank_info"));
}

// A runner renamed or retagged after his run stands in the rankings as he is now: the finish reply's three fastest and
// the ranking read his name and his alliance's tag from their owners.
TEST_F(ActivitiesTest, ARankedRunnerRenamedOrRetaggedShowsAsHeIsNow) {
    setDiamonds(100000);
    ASSERT_EQ(
        ask("ca",
            {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}})["response_status"]
            .asInt(status::kOk),
        status::kOk);
    const Json first = ask("pgr", finished(1, 1000, 1));
    ASSERT_EQ(first["rank_list"].at(0)["uid"], anna().uid);
    EXPECT_EQ(first["rank_list"].at(0)["alliance_short_name"], "STK");
    rename(anna(), "Lady Ines");
    ASSERT_EQ(ask("as", {{"short_name", "INE"}})["response_status"].asInt(status::kOk), status::kOk);
    for (const Json& podium :
         {ask("pgr", finished(1, 2000, 2))["rank_list"], ask("gpgr", {{"puzzle_select_id", 1}})["rank_list"]}) {
        EXPECT_EQ(podium.at(0)["uid"], anna().uid);
        EXPECT_EQ(podium.at(0)["nickname"], "Lady Ines");
        EXPECT_EQ(podium.at(0)["alliance_short_name"], "INE");
    }
}

// The claims of a day and the energy of each are the data configuration's, as the client counts and offers them.
TEST_F(ActivitiesTest, FreeEnergyRunsOutForTheDay) {
    int64_t times = 0;
    int64_t gain = 0;
    game().withPlayer(anna().uid, [&](Context& c) {
        times = c.table("data_config")["free_energy"]["k1"].asInt();
        gain = c.table("data_config")["free_energy"]["k2"].asInt();
    });
    setEnergy(anna(), 10);
    ASSERT_GT(times, 0);
    ASSERT_GT(gain, 0);
    const Json first = ask("gfer");
    EXPECT_EQ(first["free_energy_times"], times);
    EXPECT_EQ(first["free_energy_times_used"], 1);
    EXPECT_EQ(stateOf(anna())["general"]["physical"].asInt(), 10 + gain);
    for (int64_t used = 2; used <= times; ++used) EXPECT_EQ(ask("gfer")["free_energy_times_used"], used);
    EXPECT_TRUE(isRefused(ask("gfer"), kNoEnergyLeft));
    advance(kDayMs);
    EXPECT_EQ(ask("gfer")["free_energy_times_used"], 1);
}

/// The diamonds of a resource list, as "ejzh" and "pr" carry it.
int64_t diamondsIn(const Json& resources) {
    for (const Json& resource : resources)
        if (resource["rss_id"] == city::kDiamonds) return resource["rss_value"].asInt();
    return -1;
}

// The gift for watching is given as the login tells it, which the game then shows as received: once on the first
// login of a day, and not told again until the next.
TEST_F(ActivitiesTest, TheGiftForWatchingIsGivenAsItIsToldOnceADay) {
    const auto gifts = [this] {
        int64_t count = 0;
        for (const Json& frame : anna().frames) count += frame["cmd"] == "ear" ? 1 : 0;
        return count;
    };
    const Json told = anna().last("ear");
    ASSERT_FALSE(told.isNull());
    const int64_t gift = told["reward_content"]["rss"][std::to_string(city::kDiamonds)].asInt();
    ASSERT_GT(gift, 0);
    const int64_t before = diamondsIn(anna().last("ejzh")["resource"]);
    ASSERT_GE(before, 0);
    EXPECT_EQ(held(city::kDiamonds), before + gift);
    EXPECT_EQ(diamondsIn(anna().last("pr")["resource"]), before + gift);
    EXPECT_EQ(gifts(), 1);

    advance(kHourMs);
    client = &logIn("anna");
    EXPECT_TRUE(anna().last("ear").isNull());
    EXPECT_EQ(held(city::kDiamonds), before + gift);

    advance(kDayMs);
    client = &logIn("anna");
    EXPECT_EQ(gifts(), 1);
    EXPECT_EQ(held(city::kDiamonds), before + 2 * gift);
}

/// The puzzle game's switch is open in a developed city only.
TEST_F(ActivitiesTest, ThePuzzleGameIsClosedForANewCity) { EXPECT_EQ(puzzleSwitch(), 0); }

TEST_F(ActivitiesTest, ThePuzzleGameIsOpenForADevelopedCity) {
    options.developedCities = true;
    EXPECT_EQ(puzzleSwitch(), 1);
}

// Its season's end stays where it was at each later login, and the next season follows it once it has passed.
TEST_F(ActivitiesTest, ThePuzzleSeasonKeepsItsEndAcrossLogins) {
    options.developedCities = true;
    const auto seasonEnd = [this] {
        const Json config = anna().last("pc");
        for (const Json& function : config["function"])
            if (function["id"].asString() == "puzzle_game") return function["end_time"].asInt();
        return int64_t{-1};
    };
    const int64_t end = seasonEnd();
    ASSERT_GT(end, 0);
    advance(3600 * 1000LL);
    client = &logIn("anna");
    EXPECT_EQ(seasonEnd(), end);
    const int64_t season = 30 * 24 * 3600 * 1000LL;
    advance(season);
    client = &logIn("anna");
    EXPECT_EQ(seasonEnd(), end + season);
}

}  // namespace
}  // namespace test
