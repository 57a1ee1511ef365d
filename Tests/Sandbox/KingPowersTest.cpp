#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Tests/Sandbox/SandboxTest.h"
#include "Tests/Support/Folders.h"

namespace sandbox {
namespace {

class KingPowersTest : public test::SandboxTest {
protected:
    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }
    static int64_t codeOf(const Json& reply) { return reply["response_c"].asInt(); }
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
    EXPECT_EQ(powers["kingdom_buff_list"].at(0)["type"].asInt(), 7);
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

/// The packed texts of a language, by key.
std::map<std::string, std::string> textsOf(const std::string& language) {
    std::map<std::string, std::string> found;
    std::ifstream texts(test::programFolder().parent_path() / ("content/app/language/" + language + ".properties"));
    for (std::string line; std::getline(texts, line);) {
        if (const size_t equals = line.find('='); equals != std::string::npos) {
            found[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return found;
}

// The kingdom's buffs window groups the buffs by their type under the type's name and names each buff by its own name
// alone, as the language gives it.
TEST_F(KingPowersTest, TheKingdomsBuffsAreGroupedByTheirKindAndEachIsNamedInWholeWords) {
    Client& anna = king();
    anna.ask("akb", {{"server_id", kServerId}, {"kingdom_buff_id", 101}});
    anna.ask("akb", {{"server_id", kServerId}, {"kingdom_buff_id", 201}});
    const Json buffs = anna.last("egkb")["buff_list"];
    ASSERT_GE(buffs.size(), 2U) << buffs;
    std::map<int64_t, std::string> typeNames;
    for (const Json& buff : buffs) {
        const auto [named, first] = typeNames.emplace(buff["type"].asInt(), buff["type_name"].asString());
        EXPECT_EQ(named->second, buff["type_name"].asString()) << "one type, two names: " << buffs;
    }
    for (const char* language : {"en", "de"}) {
        const std::map<std::string, std::string> texts = textsOf(language);
        ASSERT_FALSE(texts.empty()) << language;
        for (const Json& buff : buffs) {
            const auto found = texts.find(buff["name"].asString());
            ASSERT_NE(found, texts.end()) << language << " " << buff;
            EXPECT_EQ(found->second.find('{'), std::string::npos) << language << " " << found->second;
        }
    }
    const Json* works = buffs.find("id", 101);
    ASSERT_NE(works, nullptr);
    EXPECT_EQ(textsOf("en")[(*works)["name"].asString()], "Builders work 10% faster");
    EXPECT_EQ((*works)["type_name"].asString(), "citybuff_des_name_7");
}

TEST_F(KingPowersTest, TheKingsLetterReachesEveryLordAndWaitsForItsCooldown) {
    Client& bert = logIn("bert");
    Client& anna = king();
    const Json letter = {{"server_id", kServerId}, {"topic", "Hear ye"}, {"message", "A feast tonight."}};
    EXPECT_FALSE(refused(anna.ask("skl", letter)));
    // It is a letter that the king signed, in the inbox, of the kind that its rows and its reader show.
    const Json received = bert.last("pl")["letter_item"];
    EXPECT_EQ(received["topic"].asString(), "Hear ye");
    EXPECT_EQ(received["message"].asString(), "A feast tonight.");
    EXPECT_EQ(received["type"], 1) << received;
    EXPECT_EQ(received["subtype"], 1) << received;
    EXPECT_EQ(received["owner"], anna.uid);
    EXPECT_EQ(received["ownername"], anna.ask("gu")["nickname"]);
    EXPECT_EQ(received["viewed"], 0);
    EXPECT_EQ(anna.last("pl")["letter_item"]["viewed"], 1);
    EXPECT_EQ(bert.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["list"].at(0)["id"], received["id"]);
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
    EXPECT_EQ(codeOf(anna.ask("okb", {{"target_server_id", 5}})), 140114);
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
    EXPECT_EQ(codeOf(anna.ask("okb", {{"target_server_id", 7}})), 140115);
    EXPECT_EQ(codeOf(anna.ask("okb", {{"target_server_id", 1}})), 140105);
}

TEST_F(KingPowersTest, AKingsBattleRunsItsTwoPhasesOnBothSidesAndTheKingdomHearsOfItAtLogin) {
    Client& anna = king();
    const int64_t opened =
        anna.ask("okb", {{"target_server_id", 3}})["my_kingdom_battle_info"]["status_end_time"].asInt();
    const int64_t firstMs = 28800 * kSecondMs;
    const int64_t secondMs = 14400 * kSecondMs;
    // Each side's record tells the same phase and its end; the chosen kingdom is the defender.
    const auto expectPhase = [&](int64_t status, int64_t end) {
        const Json list = anna.ask("kbl");
        EXPECT_EQ(list["my_kingdom_battle_info"]["status"].asInt(), status) << list;
        ASSERT_EQ(list["kingdom_battle_list"].size(), status == 0 ? 3U : 2U) << list;
        const Json* rival = list["kingdom_battle_list"].find("server_id", 3);
        ASSERT_NE(rival, nullptr);
        const Json fought = (*rival)["kingdom_battle_info"];
        EXPECT_EQ(fought["status"].asInt(), status) << fought;
        EXPECT_EQ(fought["status_end_time"].asInt(), end) << fought;
        EXPECT_EQ(fought["type"].asInt(), status == 0 ? -1 : 1) << fought;
        EXPECT_EQ(fought["vs_world_server_id"].asInt(), status == 0 ? 0 : kServerId) << fought;
        anna.ask("gki", {{"server_id", 3}});
        EXPECT_EQ(anna.last("pkwi")["kingdom_battle_info"]["status"].asInt(), status);
    };
    expectPhase(1, opened);
    // A lord who logs in while it runs is told of it, with both kingdoms.
    Client& bert = logIn("bert");
    EXPECT_EQ(bert.last("pkbl")["my_kingdom_battle_info"]["status"].asInt(), 1);
    EXPECT_EQ(bert.last("pkbl")["kingdom_battle_list"].size(), 2U);
    // The first phase is followed by the second, in which the kingdoms are paired.
    advance(firstMs);
    expectPhase(2, opened + secondMs);
    EXPECT_EQ(codeOf(anna.ask("okb", {{"target_server_id", 7}})), 140115);
    advance(secondMs);
    expectPhase(0, 0);
    EXPECT_TRUE(logIn("carl").last("pkbl").isNull());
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
