#include <algorithm>

#include "Sandbox/Features/BattleServers.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int64_t kPlaneRow = 100000;

class BattleServersTest : public SandboxTest {
protected:
    Client& anna = logIn("anna");

    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }

    /// The nine blocks round the middle of the battle kingdom, as the gate asks for them.
    static Json blocksOfBattleKingdom() {
        const int64_t id = world::tileId({world::kKingdomCityX, world::kKingdomCityY, world::kBattleKingdom});
        const int64_t x = id % kPlaneRow;
        const int64_t y = id / kPlaneRow;
        Json areas = Json::array();
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                areas.push(Json::array({x + dx * 8 - 4, y + dy * 20 - 10, x + dx * 8 + 4, y + dy * 20 + 10}));
            }
        }
        return areas;
    }
};

TEST_F(BattleServersTest, TheEventComesRoundWeeklyAndAPlayerKeepsTheServerEntered) {
    Json list = anna.ask("gbsl", {{"click_server_id", world::kBattleKingdom}});
    EXPECT_EQ(list["status"], 2);
    EXPECT_EQ(list["server_name"], "");
    EXPECT_EQ(list["click_server_id"], world::kBattleKingdom);
    ASSERT_EQ(list["battle_server_list"].size(), 3u);
    EXPECT_GT(list["end_time"].asInt(), list["start_time"].asInt());

    // The world map's own view of the battle kingdom enters nothing; the gate's request enters it.
    EXPECT_FALSE(anna.ask("vrk", {{"cross_map_area", blocksOfBattleKingdom()}, {"from_battle_ui", false}})
                     .has("battle_server_id"));
    EXPECT_EQ(anna.ask("gbsl")["server_id"], 0);
    EXPECT_TRUE(anna.last("pbsf").isNull());
    const Json entered = anna.ask("vrk", {{"cross_map_area", blocksOfBattleKingdom()}, {"from_battle_ui", true}});
    EXPECT_EQ(entered["battle_server_id"], world::kBattleKingdom);
    // The game is told the server that is now the player's, once.
    EXPECT_EQ(anna.last("pbsf")["battle_server_id"], world::kBattleKingdom);
    EXPECT_EQ(anna.last("pbsf")["battle_server_name"], "battle_server_9");
    anna.ask("vrk", {{"cross_map_area", blocksOfBattleKingdom()}, {"from_battle_ui", true}});
    EXPECT_EQ(std::ranges::count(anna.names(), "pbsf"), 1);
    list = anna.ask("gbsl");
    EXPECT_EQ(list["server_id"], world::kBattleKingdom);
    EXPECT_EQ(list["server_name"], "battle_server_9");
    // The battle server's wonders are listed too.
    EXPECT_EQ(anna.ask("gwl", {{"server_id", world::kBattleKingdom}})["server_id"], world::kBattleKingdom);
    EXPECT_TRUE(refused(anna.ask("gwl", {{"server_id", 4}})));

    // Counted after four days, announced, starting: the entry belongs to the event that ran.
    const int32_t states[] = {3, 0, 1, 2};
    for (const int32_t state : states) {
        advance(state == 3 ? 4 * kDayMs : kDayMs);
        list = anna.ask("gbsl");
        EXPECT_EQ(list["status"], state);
        EXPECT_EQ(list["server_name"], "");
        // The kingdom map's row of the battle kingdom tells the same state.
        const Json kingdoms = anna.ask("gsl")["list"];
        const Json* battleKingdom = kingdoms.find("id", world::kBattleKingdom);
        ASSERT_NE(battleKingdom, nullptr);
        EXPECT_EQ((*battleKingdom)["battle_server_status"], state);
    }
}

TEST_F(BattleServersTest, ANameIsCheckedForAnyoneButOnlyTheRulerRenames) {
    struct Case {
        const char* name;
        bool fits;
    };
    const Case cases[] = {
        {"Avalon", true},
        {"  Avalon  ", true},
        {"ab", false},
        {"Thirteen char", false},
        {"\xE5\x9B\xBD\xE7\x8E\x8B\xE4\xB9\x8B\xE5\x9F\x8E", true},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json reply = anna.ask("ssn", {{"server_id", kServerId}, {"server_name", c.name}, {"check", true}});
        EXPECT_EQ(reply["flag"].asBool(), c.fits);
        EXPECT_TRUE(reply["check"].asBool());
    }
    EXPECT_EQ(anna.ask("ssn", {{"server_id", kServerId}, {"server_name", " Avalon "}, {"check", true}})["server_name"],
              "Avalon");

    const Json rename{{"server_id", kServerId}, {"server_name", "Avalon"}, {"check", false}};
    EXPECT_TRUE(refused(anna.ask("ssn", rename)));
    operate(anna, "crown lord");
    EXPECT_TRUE(refused(anna.ask("ssn", {{"server_id", kServerId}, {"server_name", "x"}, {"check", false}})));
    const int64_t score = anna.ask("gkm", {{"server_id", kServerId}})["kingdom_score"].asInt();
    const Json renamed = anna.ask("ssn", rename);
    EXPECT_TRUE(renamed["flag"].asBool());
    EXPECT_FALSE(renamed["check"].asBool());
    EXPECT_GT(score, anna.ask("gkm", {{"server_id", kServerId}})["kingdom_score"].asInt());
    // Once the wait for the next name is over, the same name again changes nothing, and takes nothing: no score, and
    // no new wait.
    advance(renamed["kingdom_name_timestamp"].asInt() - renamed["timestamp"].asInt() + kMinuteMs);
    const int64_t before = anna.ask("gkm", {{"server_id", kServerId}})["kingdom_score"].asInt();
    const Json again = anna.ask("ssn", rename);
    EXPECT_TRUE(again["flag"].asBool()) << again;
    EXPECT_EQ(again["kingdom_name_timestamp"], renamed["kingdom_name_timestamp"]);
    EXPECT_EQ(anna.ask("gkm", {{"server_id", kServerId}})["kingdom_score"].asInt(), before);
    EXPECT_EQ(anna.ask("gsl")["list"].at(0)["name"], "Avalon");
    EXPECT_EQ(anna.ask("gkm", {{"server_id", kServerId}})["kingdom_name"], "Avalon");
    // Another kingdom may not take a name that is given.
    EXPECT_FALSE(anna.ask("ssn", {{"server_id", 3}, {"server_name", "avalon"}, {"check", true}})["flag"].asBool());
}

// The kingdom's wonders that the seeded alliances hold bless it, each running on through its holders' rounds: a lord
// who logs in later hears of the same blessings, none of them ended.
TEST_F(BattleServersTest, APlayerHearsOfTheKingdomsBuffsThatHaveNotEnded) {
    const auto check = [](const Json& buffs, int64_t now) {
        ASSERT_EQ(buffs.size(), 3u) << buffs;
        for (const Json& buff : buffs) {
            EXPECT_LE(buff["time_start"].asInt(), now) << buff;
            EXPECT_GT(buff["time_end"].asInt(), now) << buff;
            EXPECT_FALSE(buff["type_name"].asString().empty());
        }
    };
    check(anna.last("egkb")["buff_list"], engine::Clock::nowMs());
    advance(2 * kDayMs);
    Client& bert = logIn("bert");
    check(bert.last("egkb")["buff_list"], engine::Clock::nowMs());
}

}  // namespace
}  // namespace test
