#include <utility>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace sandbox {
namespace {

class KingPowersTest : public test::SandboxTest {
protected:
    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }
    /// A lord who rules kingdom 1.
    Client& king() {
        Client& anna = logIn("anna");
        operate(anna, "crown lord");
        return anna;
    }
    static int64_t score(Client& client) {
        return client.ask("gkm", {{"server_id", kServerId}})["kingdom_score"].asInt();
    }
};

TEST_F(KingPowersTest, ThePowersCarryTheirTableTheScoreAndItsTimes) {
    Client& anna = king();
    const Json powers = anna.ask("gkm", {{"server_id", kServerId}});
    ASSERT_EQ(powers["king_manage_cfg"].size(), 7U);
    for (size_t index = 0; index < 7; ++index) {
        EXPECT_EQ(powers["king_manage_cfg"].at(index)["key"].asInt(), static_cast<int64_t>(index + 1) * 100);
    }
    EXPECT_GT(powers["kingdom_score_max"].asInt(), 0);
    EXPECT_GE(powers["kingdom_score_ratio"].asInt(), 1);
    EXPECT_FALSE(powers["kingdom_buff_cfg"].empty());
    for (const char* time : {"kingdom_name_timestamp", "kingdom_tax_timestamp", "kingdom_letter_timestamp"}) {
        EXPECT_TRUE(powers.has(time)) << time;
    }
}

TEST_F(KingPowersTest, ABuffIsPaidFromTheScoreAndRunsForADay) {
    Client& bert = logIn("bert");
    Client& anna = king();
    const int64_t before = score(anna);
    const size_t blessings = bert.last("egkb")["buff_list"].size();
    anna.ask("akb", {{"server_id", kServerId}, {"kingdom_buff_id", 101}});
    // Every lord of the kingdom sees it among the kingdom's buffs at once, beside its blessings, and so does a lord
    // who logs in later.
    for (Client* lord : {&bert, &logIn("carl")}) {
        const Json told = lord->last("egkb")["buff_list"];
        ASSERT_EQ(told.size(), blessings + 1) << told;
        EXPECT_NE(told.find("id", 101), nullptr) << told;
    }
    const Json powers = anna.ask("gkm", {{"server_id", kServerId}});
    EXPECT_EQ(powers["kingdom_score"].asInt(), before - 2000);
    ASSERT_EQ(powers["kingdom_buff_list"].size(), 1U);
    EXPECT_EQ(powers["kingdom_buff_list"].at(0)["id"].asInt(), 101);
    // A running buff carries its row: what it cost, for how long it runs, and its kind, named as the buffs' list names
    // it.
    EXPECT_EQ(powers["kingdom_buff_list"].at(0)["cost"].asInt(), 2000);
    EXPECT_EQ(powers["kingdom_buff_list"].at(0)["time"].asInt(), kDayMs / kSecondMs);
    EXPECT_EQ(powers["kingdom_buff_list"].at(0)["type"].asInt(), 1);
    EXPECT_EQ(powers["kingdom_buff_list"].at(0)["type_name"], "citybuff_des_name_7");
    // A costlier one than the score holds, and an unknown one, are refused.
    EXPECT_TRUE(refused(anna.ask("akb", {{"server_id", kServerId}, {"kingdom_buff_id", 302}})));
    EXPECT_TRUE(refused(anna.ask("akb", {{"server_id", kServerId}, {"kingdom_buff_id", 999}})));
}

/// The total of one effect in an "egel" frame, or null.
Json effectOf(const Json& totals, int32_t effectId) {
    const Json* found = totals["effect"].find("effect_id", effectId);
    return found ? *found : Json();
}

TEST_F(KingPowersTest, TheKingsBuffsSpeedUpEveryLordOfTheKingdomWhileTheyRun) {
    constexpr int32_t kConstructionSpeed = 2000;
    constexpr int32_t kGatheringSpeed = 2080;
    constexpr int32_t kTrainingSpeed = 3000;
    constexpr int32_t kMilitia = 200101;
    Client& bert = logIn("bert");
    Client& anna = king();
    const auto trainingSeconds = [&] {
        giveResource(bert, city::kFood, 10'000);
        giveResource(bert, city::kWood, 10'000);
        const Json queue = stateOf(bert)["queue"]["training_queue"].at(0);
        const Json trained =
            bert.ask("st", {{"queueid", queue["id"]}, {"soldier_id", kMilitia}, {"soldier_nums", 20}})["queue"];
        advance(kHourMs);
        return trained["endtime"].asInt() - trained["starttime"].asInt();
    };
    const int64_t before = trainingSeconds();
    for (const int32_t buff : {101, 201, 301}) {
        ASSERT_FALSE(refused(anna.ask("akb", {{"server_id", kServerId}, {"kingdom_buff_id", buff}}))) << buff;
    }
    // Each raises its effect by its value, as the kingdom's share of the totals that every lord of the kingdom is told.
    for (const auto& [effect, percent] :
         {std::pair{kConstructionSpeed, 10}, {kGatheringSpeed, 15}, {kTrainingSpeed, 10}}) {
        for (Client* lord : {&anna, &bert}) {
            const Json total = effectOf(lord->last("egel"), effect);
            EXPECT_EQ(total["detail_percent_kingdom"].asInt(), percent) << effect << " " << total;
            EXPECT_EQ(total["effect_percent"].asInt(), percent) << effect << " " << total;
        }
    }
    EXPECT_LT(trainingSeconds(), before);
    // A buff that has run its day grants nothing more.
    advance(kDayMs);
    bert.ask("gel");
    for (const int32_t effect : {kConstructionSpeed, kGatheringSpeed, kTrainingSpeed}) {
        EXPECT_EQ(effectOf(bert.last("egel"), effect)["detail_percent_kingdom"].asInt(), 0) << effect;
    }
}

TEST_F(KingPowersTest, TheTaxIsSetOnceADayWithinItsMaximumAndOnlyByTheKing) {
    Client& bert = logIn("bert");
    EXPECT_TRUE(refused(bert.ask("skta", {{"server_id", kServerId}, {"kingdom_tax", 2}})));
    Client& anna = king();
    EXPECT_TRUE(refused(anna.ask("skta", {{"server_id", kServerId}, {"kingdom_tax", 9}})));
    EXPECT_FALSE(refused(anna.ask("skta", {{"server_id", kServerId}, {"kingdom_tax", 3}})));
    EXPECT_EQ(anna.ask("gkm", {{"server_id", kServerId}})["kingdom_tax"].asInt(), 3);
    EXPECT_TRUE(refused(anna.ask("skta", {{"server_id", kServerId}, {"kingdom_tax", 4}})));
    advance(kDayMs);
    EXPECT_FALSE(refused(anna.ask("skta", {{"server_id", kServerId}, {"kingdom_tax", 4}})));
}

TEST_F(KingPowersTest, TheKingsLetterReachesEveryLordAndWaitsForItsCooldown) {
    Client& bert = logIn("bert");
    Client& anna = king();
    const Json letter = {{"server_id", kServerId}, {"topic", "Hear ye"}, {"message", "A feast tonight."}};
    EXPECT_FALSE(refused(anna.ask("skl", letter)));
    EXPECT_EQ(bert.last("pl")["letter_item"]["topic"].asString(), "Hear ye");
    EXPECT_TRUE(refused(anna.ask("skl", letter)));
    EXPECT_TRUE(refused(anna.ask("skl", {{"server_id", kServerId}, {"topic", ""}, {"message", "x"}})));
}

TEST_F(KingPowersTest, TheBattleListNamesTheKingsAndABattleShowsBothSides) {
    Client& anna = king();
    const Json list = anna.ask("kbl");
    ASSERT_GE(list["kingdom_battle_list"].size(), 2U);
    for (const Json& kingdom : list["kingdom_battle_list"]) {
        EXPECT_TRUE(kingdom.has("kingdom_battle_info"));
        EXPECT_TRUE(kingdom.has("server_id"));
    }
    EXPECT_EQ(list["kingdom_battle_list"].at(0)["kingdom_nickname"].asString(), "Brannoc");
    // A shielded kingdom cannot be fought; another can, once, for the battle's cost.
    EXPECT_TRUE(refused(anna.ask("okb", {{"target_server_id", 5}})));
    const Json started = anna.ask("okb", {{"target_server_id", 3}});
    EXPECT_EQ(started["my_kingdom_battle_info"]["status"].asInt(), 1);
    ASSERT_EQ(started["kingdom_battle_list"].size(), 2U);
    EXPECT_EQ(started["kingdom_battle_list"].at(1)["server_id"].asInt(), 3);
    // The own kingdom is its whole record: its king and his city, its war's countdown, the battle that he opened.
    const Json own = started["kingdom_battle_list"].at(0);
    EXPECT_EQ(own["kingdom_uid"], anna.uid);
    EXPECT_EQ(own["kingdom_x"], stateOf(anna)["village"]["x"]);
    EXPECT_GT(own["kingdom_war_countdown"].asInt(), 0);
    EXPECT_EQ(own["kingdom_battle_info"]["vs_world_server_id"].asInt(), 3);
    EXPECT_TRUE(refused(anna.ask("okb", {{"target_server_id", 7}})));
}

TEST_F(KingPowersTest, ARivalKingdomsRecordNamesTheKingThatItsListsName) {
    Client& anna = king();
    const Json servers = anna.ask("gsl")["list"];
    const Json battles = anna.ask("kbl")["kingdom_battle_list"];
    for (const int32_t id : {3, 5, 7}) {
        // The kingdom's window, as its kingdom city's tile opens it.
        anna.ask("gki", {{"server_id", id}});
        const Json record = anna.last("pkwi");
        ASSERT_EQ(record["server_id"], id);
        const Json* listed = servers.find("id", id);
        const Json* fought = battles.find("server_id", id);
        ASSERT_NE(listed, nullptr);
        ASSERT_NE(fought, nullptr);
        EXPECT_EQ(record["kingdom_nickname"].asString(), (*listed)["kingdom_nickname"].asString()) << id;
        EXPECT_EQ(record["alliance_name"].asString(), (*listed)["kingdom_alliance_name"].asString()) << id;
        EXPECT_EQ(record["alliance_shortname"].asString(), (*listed)["kingdom_alliance_shortname"].asString()) << id;
        for (const char* field : {"kingdom_nickname", "kingdom_head", "alliance_name", "alliance_shortname"}) {
            EXPECT_EQ(record[field], (*fought)[field]) << id << " " << field;
        }
    }
    anna.ask("gki", {{"server_id", 3}});
    EXPECT_EQ(anna.last("pkwi")["kingdom_nickname"], "Brannoc");
}

TEST_F(KingPowersTest, ScoreItemsRaiseTheKingdomsScoreUpToItsMaximum) {
    Client& anna = king();
    const int64_t before = score(anna);
    anna.ask("bi", {{"item_id", 1087002}, {"item_nums", 1}, {"use", true}});
    EXPECT_EQ(score(anna), before + 2000);
}

}  // namespace
}  // namespace sandbox
