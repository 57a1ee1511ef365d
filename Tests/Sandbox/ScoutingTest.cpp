// What the scouts see of a lord's city and troops, and what the lord whom they scouted hears of it.

#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

/// The beast that a developed lord has raised, and a buff that his city may run.
constexpr int32_t kWallWolf = 800001;
constexpr int32_t kScoutedBuff = 700051;
constexpr int32_t kScoutReportMail = 7;
constexpr int32_t kScoutedMail = 9;

class ScoutingTest : public RivalAlliancesTest {
protected:
    world::Place cityOf(const Client& client) {
        world::Place place;
        game().withPlayer(client.uid, [&](Context& c) { place = world::cityOf(c); });
        return place;
    }
    /// Sends anna's scouts to the place as the game's scout button does, and lets them arrive.
    void scout(const world::Place& place, int32_t type, size_t slotIndex) {
        const Json sent = anna.ask("s", {{"map_id", place.x * 10000 + place.y},
                                         {"endX", place.x},
                                         {"endY", place.y},
                                         {"to_server", place.serverId},
                                         {"march_type", type},
                                         {"queueid", slot(anna, slotIndex)}});
        ASSERT_EQ(sent["response_status"].asInt(200), 200) << sent;
        advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    }
    /// The newest mail of the subtype in the lord's box.
    Json newestMail(const Client& client, int32_t subtype) {
        Json found;
        const Json state = stateOf(client);
        for (const auto& [id, mail] : state["mail"]["letters"].members()) {
            if (mail["subtype"].asInt() == subtype && (found.isNull() || mail["id"].asInt() > found["id"].asInt()))
                found = mail;
        }
        return found;
    }
    /// A tile near the lord's city with nothing on it.
    world::Place freeTileNear(Client& client) {
        const world::Place home = cityOf(client);
        for (int32_t step = 2; step < 12; ++step) {
            const world::Place place{home.x + step, home.y, home.serverId};
            if (client.ask("gmtd", {{"x", place.x}, {"y", place.y}, {"server_id", place.serverId}})["map_data"].empty())
                return place;
        }
        ADD_FAILURE() << "no free tile near the city";
        return home;
    }
};

TEST_F(ScoutingTest, TheScoutedLordIsToldWhoScoutedHisCityOrHisCampSignedByTheScout) {
    scout(cityOf(carl), 6, 0);
    const Json told = newestMail(carl, kScoutedMail);
    ASSERT_FALSE(told.isNull());
    // 0 a city, 1 a camp: the row, the title and "{0} scouted your city." read it.
    EXPECT_EQ(told["params"]["type"], 0);
    EXPECT_EQ(told["owner"], anna.uid);
    EXPECT_EQ(told["ownername"], anna.ask("gu")["nickname"]);
    EXPECT_EQ(told["ownerhead"], anna.ask("gu")["head"].asInt(1));
    EXPECT_EQ(told["owner_a_shortname"], "STK");

    const world::Place field = freeTileNear(carl);
    const Json camp = march(carl, field, 1, 20, 1);
    ASSERT_EQ(camp["response_status"].asInt(200), 200) << camp;
    advance(camp["endtime"].asInt() - camp["starttime"].asInt());
    scout(field, 27, 1);
    EXPECT_EQ(newestMail(carl, kScoutedMail)["params"]["type"], 1);

    // Held in another lord's prison, he is captured.
    operate(carl, "hero taken", {{"by", bert.uid}});
    scout(cityOf(carl), 6, 2);
    const Json lord = newestMail(anna, kScoutReportMail)["params"]["lord"];
    EXPECT_EQ(lord["status"], 3) << lord;
    EXPECT_EQ(lord["home"], false);
}

TEST_F(ScoutingTest, TheReportTellsTheLordAwayTheWallsBeastTheRunningBuffsAndTheRallyGathering) {
    scout(cityOf(carl), 6, 0);
    const Json athome = newestMail(anna, kScoutReportMail)["params"];
    EXPECT_EQ(athome["lord"]["home"], true);
    // The lord's block is his hero's: name, level and status.
    EXPECT_EQ(athome["lord"]["name"], stateOf(carl)["general"]["hero_name"]);
    EXPECT_EQ(athome["lord"]["status"], 0);
    EXPECT_EQ(athome["beast"], Json::array());
    EXPECT_EQ(athome["city_buf"], Json::object());
    EXPECT_EQ(athome["rally"], Json::object());

    // Carl's wolf guards the wall, a buff runs in his city, and he leads a rally of his own from there.
    ASSERT_EQ(carl.ask("mdfa", {{"field_id", 1}, {"monster_id", kWallWolf}})["monster_id"], kWallWolf);
    operate(carl, "start buff", {{"buff", kScoutedBuff}});
    const Json rally = march(carl, cityOf(anna), 16, 40, 0, {{"rally_time_index", 4}, {"general", true}});
    ASSERT_EQ(rally["response_status"].asInt(200), 200) << rally;
    int64_t buffEnd = 0;
    const Json buffs = carl.last("pbl")["buff"];
    for (const Json& buff : buffs) {
        if (buff["buff_type"] == kScoutedBuff) buffEnd = buff["endtime"].asInt();
    }
    ASSERT_GT(buffEnd, 0);

    scout(cityOf(carl), 6, 1);
    const Json report = newestMail(anna, kScoutReportMail);
    const Json& away = report["params"];
    EXPECT_EQ(away["lord"]["home"], false);
    EXPECT_EQ(away["lord"]["status"], 2) << "the report tells an absent lord as away";
    ASSERT_EQ(away["beast"].size(), 1u);
    EXPECT_EQ(away["beast"].at(0), (Json{{"id", kWallWolf}, {"level", 1}, {"quality", 1}}));
    EXPECT_EQ(away["city_buf"][std::to_string(kScoutedBuff)].asInt(), buffEnd - report["datatime"].asInt());
    EXPECT_EQ(away["rally"], (Json{{std::to_string(kMilitia), 40}}));
}

// The reason why the scouts saw nothing reads in the language that the scout's game plays in.
TEST_F(ScoutingTest, AFailedScoutingTellsWhyInTheLanguageOfTheGame) {
    constexpr int32_t kMagicShield = 1031000;
    constexpr int32_t kScoutFailedMail = 50;
    Client& german = logIn("anna", {{"language", "de"}});
    const world::Place target = cityOf(carl);
    const Json sent = german.ask("s", {{"map_id", target.x * 10000 + target.y},
                                       {"endX", target.x},
                                       {"endY", target.y},
                                       {"to_server", target.serverId},
                                       {"march_type", 6},
                                       {"queueid", slot(german, 0)}});
    ASSERT_EQ(sent["response_status"].asInt(200), 200) << sent;
    // Carl raises his shield while they are on their way.
    buy(carl, kMagicShield, 1);
    const Json used = carl.ask("ui", {{"item_id", kMagicShield}, {"item_nums", 1}, {"bag_flag", false}});
    ASSERT_EQ(used["response_status"].asInt(200), 200) << used;
    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    Json failed;
    const Json reports = german.ask("glbnt", {{"type", 2}, {"last_mail_id", 0}});
    for (const Json& letter : reports["list"]) {
        if (letter["subtype"].asInt() == kScoutFailedMail &&
            (failed.isNull() || letter["id"].asInt() > failed["id"].asInt()))
            failed = letter;
    }
    ASSERT_FALSE(failed.isNull());
    EXPECT_EQ(Json::parse(failed["params"].asString()).value_or(Json())["tips"],
              "Das Ziel stand unter einem Schild, als die Späher ankamen.")
        << failed;
}

}  // namespace
}  // namespace test
