#include <algorithm>

#include "Classes/Data/World/map_data.pb.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int64_t kNorthernTower = 2;
constexpr int64_t kSouthernTower = 3;

class WondersTest : public SandboxTest {
protected:
    Client& anna = logIn("anna");

    static bool refused(const Json& reply) { return reply["response_status"].asInt(200) != 200; }

    Json wonder(int64_t id) {
        const Json wonders = anna.ask("gwl", {{"server_id", kServerId}})["wonders"];
        const Json* found = wonders.find("id", id);
        return found ? *found : Json();
    }

    std::string allianceId(const std::string& shortName) {
        const Json alliances = anna.ask("gal", {{"page", 0}})["alliance_list"];
        for (const Json& alliance : alliances) {
            if (alliance["short_name"].asString() == shortName) return alliance["id"].asString();
        }
        return {};
    }
};

TEST_F(WondersTest, TheSeededAlliancesHoldWondersInPhasesOfTheirOwn) {
    const Json list = anna.ask("gwl", {{"server_id", kServerId}})["wonders"];
    ASSERT_EQ(list.size(), 5u);
    const Json tower = wonder(kNorthernTower);
    EXPECT_EQ(tower["alliance_short_name"], "AMB");
    EXPECT_EQ(tower["alliance_name"], "Amber Coast");
    EXPECT_GT(tower["banner1"].asInt(), 0);
    EXPECT_EQ(tower["status"], 3);
    EXPECT_GT(tower["wonder_status_time"].asInt(), 0);
    // The southern tower is free, and protected until its contest comes.
    const Json free = wonder(kSouthernTower);
    EXPECT_FALSE(free.has("alliance_name"));
    EXPECT_EQ(free["status"], 1);

    const Json before = wonder(kSouthernTower);
    advance(6 * kHourMs);
    EXPECT_EQ(wonder(kSouthernTower)["status"], 2);
    EXPECT_GT(wonder(kSouthernTower)["wonder_status_time"].asInt(), before["wonder_status_time"].asInt());
    EXPECT_TRUE(refused(anna.ask("gwl", {{"server_id", 4}})));
}

TEST_F(WondersTest, TheHoldersRankByPointsAndByTheTimeTheyHeld) {
    advance(2 * kHourMs);
    const Json ranking = anna.ask("gwrl");
    ASSERT_EQ(ranking["list"].size(), 2u);
    EXPECT_EQ(ranking["list"].at(0)["rank"], 1);
    EXPECT_GE(ranking["list"].at(0)["score"].asInt(), ranking["list"].at(1)["score"].asInt());
    EXPECT_EQ(ranking["my_rank"], -1);

    anna.ask("ja", {{"alliance_id", allianceId("AMB")}});
    const Json mine = anna.ask("gwrl");
    const Json* amber = mine["list"].find("alliance_short_name", "AMB");
    ASSERT_NE(amber, nullptr);
    EXPECT_EQ(mine["my_rank"], (*amber)["rank"]);

    const Json situation = anna.ask("gbsr", {{"server_id", kServerId}});
    EXPECT_EQ(situation["list"].size(), 2u);
    EXPECT_GT(situation["battle_time"].asInt(), 0);
    EXPECT_GT(situation["close_time_total"].asInt(), situation["battle_time"].asInt());
}

TEST_F(WondersTest, OnlyTheHoldersLeaderGivesAWonderUpAndTheMapShowsIt) {
    const Json at{{"server_id", kServerId}, {"x", 256}, {"y", 412}};
    EXPECT_TRUE(refused(anna.ask("guw", at)));
    anna.ask("ja", {{"alliance_id", allianceId("AMB")}});
    // A member who does not lead the alliance may not.
    EXPECT_TRUE(refused(anna.ask("guw", at)));

    const Json tile = anna.ask("gmtd", at)["map_data"].at(0);
    EXPECT_EQ(tile["occupied_alliance"].asString(), allianceId("AMB"));
    EXPECT_FALSE(tile["occupied_name"].asString().empty());

    const std::string amber = allianceId("AMB");
    game().withPlayer(anna.uid, [&](Context& c) { c.world("alliances")[amber]["members"][c.uid]["privilege"] = 5; });
    EXPECT_FALSE(refused(anna.ask("guw", at)));
    EXPECT_FALSE(wonder(kNorthernTower).has("alliance_name"));
    EXPECT_TRUE(anna.ask("gmtd", at)["map_data"].at(0)["occupied_alliance"].asString().empty());
}

}  // namespace
}  // namespace test
