#include <algorithm>
#include <map>
#include <utility>

#include "Classes/Data/World/map_data.pb.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Strongholds.h"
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

TEST_F(WondersTest, TheCapitalsRowCountsDownAsTheKingdomWarForItsCityDoes) {
    // The capital stands where the kingdom city does: its row waits for its contest while the kingdom is at peace and
    // is contested while it is at war, counting down to the war's start and then to its end ("Battle ends in"), as
    // the city's tile counts down to them.
    constexpr int64_t kCapital = 1;
    bool peaceSeen = false;
    bool warSeen = false;
    for (int64_t hour = 0; hour < 48; ++hour, advance(kHourMs)) {
        const Json capital = wonder(kCapital);
        ASSERT_FALSE(capital.isNull());
        anna.ask("gki", {{"server_id", kServerId}});
        const Json war = anna.last("pkwi");
        ASSERT_EQ(capital["status"], war["status"]) << "hour " << hour << ": " << capital;
        if (war["status"] == kingdoms::kWar) {
            warSeen = true;
            EXPECT_EQ(capital["wonder_close_time"], war["endtime"]) << "hour " << hour << ": " << capital;
            EXPECT_GE(capital["wonder_status_time"].asInt(), capital["wonder_close_time"].asInt()) << capital;
        } else {
            peaceSeen = true;
            EXPECT_EQ(capital["wonder_status_time"], war["endtime"]) << "hour " << hour << ": " << capital;
        }
    }
    EXPECT_TRUE(peaceSeen);
    EXPECT_TRUE(warSeen);
}

TEST_F(WondersTest, OnlyTheHoldersLeaderGivesAWonderUpAndTheMapShowsIt) {
    const Json at{{"server_id", kServerId}, {"x", 256}, {"y", 412}};
    EXPECT_EQ(anna.ask("guw", at)["response_c"], 140103);
    anna.ask("ja", {{"alliance_id", allianceId("AMB")}});
    // A member who does not lead the alliance may not; nor may anyone give up what is no wonder.
    EXPECT_EQ(anna.ask("guw", at)["response_c"], 140132);
    EXPECT_EQ(anna.ask("guw", {{"server_id", kServerId}, {"x", 250}, {"y", 412}})["response_c"], 140126);

    const Json tile = anna.ask("gmtd", at)["map_data"].at(0);
    EXPECT_EQ(tile["occupied_alliance"].asString(), allianceId("AMB"));
    EXPECT_FALSE(tile["occupied_name"].asString().empty());

    const std::string amber = allianceId("AMB");
    // Its leader, whom nobody plays, hands her the lead.
    std::string leader;
    game().withPlayer(anna.uid, [&](Context& c) { leader = c.world("alliances")[amber]["leader"].asString(); });
    ASSERT_FALSE(refused(game().operate(leader, "hand leadership", {{"target_id", anna.uid}})));
    EXPECT_FALSE(refused(anna.ask("guw", at)));
    EXPECT_FALSE(wonder(kNorthernTower).has("alliance_name"));
    const Json given = anna.ask("gmtd", at)["map_data"].at(0);
    EXPECT_TRUE(given["occupied_alliance"].asString().empty()) << given;
    // Its window names no lord there any more, though its guard still defends it, and the report of a march that
    // beats the guard names the guard.
    EXPECT_TRUE(given["occupied_name"].asString().empty()) << given;
    EXPECT_GT(given["power"].asInt(), 0) << given;
    const Json scouts = anna.ask("s", {{"endX", 256},
                                       {"endY", 412},
                                       {"to_server", kServerId},
                                       {"march_type", 78},
                                       {"queueid", slot(anna, 1)},
                                       {"map_id", 1}});
    ASSERT_FALSE(refused(scouts)) << scouts;
    advance(scouts["endtime"].asInt() - scouts["starttime"].asInt());
    const auto newest = [&](int32_t subtype) {
        Json found;
        const Json state = stateOf(anna);
        for (const auto& [id, letter] : state["mail"]["letters"].members()) {
            if (letter["subtype"] == subtype && (found.isNull() || letter["id"].asInt() > found["id"].asInt()))
                found = letter;
        }
        return found;
    };
    EXPECT_EQ(newest(7)["params"]["nickname"], "Wonder Guard") << newest(7);
    operate(anna, "give troops", {{"troop", kMilitia}, {"count", 500}});
    const Json sent = march(anna, {256, 412, kServerId}, 67, 500);
    ASSERT_FALSE(refused(sent)) << sent;
    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    EXPECT_EQ(newest(12)["params"]["contents"]["def"]["name"], "Wonder Guard") << newest(12);
}

/// The fight for the wonders: three lords, Anna and Bert of one alliance, Carl of another.
class WonderFightTest : public RivalAlliancesTest {
protected:
    static constexpr int64_t kWesternShrine = 4;
    static constexpr int64_t kEasternShrine = 5;
    static constexpr int32_t kAttack = 67;
    static constexpr int32_t kOccupying = 73;
    static constexpr int32_t kReinforce = 74;
    static constexpr int32_t kStationed = 75;

    static bool refused(const Json& reply) { return reply["response_status"].asInt(200) != 200; }

    Json wonder(int64_t id) {
        const Json wonders = anna.ask("gwl", {{"server_id", kServerId}})["wonders"];
        const Json* found = wonders.find("id", id);
        return found ? *found : Json();
    }
    static world::Place placeOf(int64_t id) {
        const std::map<int64_t, world::Place> places = {{kNorthernTower, {256, 412, kServerId}},
                                                        {kSouthernTower, {256, 612, kServerId}},
                                                        {kWesternShrine, {156, 512, kServerId}},
                                                        {kEasternShrine, {356, 512, kServerId}}};
        return places.at(id);
    }
    Json send(Client& client, int64_t wonderId, int32_t type, int64_t militia, size_t slotIndex = 0,
              const Json& extra = Json::object()) {
        return march(client, placeOf(wonderId), type, militia, slotIndex, extra);
    }
    void arrive(const Json& sent) { advance(sent["endtime"].asInt() - sent["starttime"].asInt()); }
    Json tile(int64_t wonderId) {
        const world::Place at = placeOf(wonderId);
        const Json reply = anna.ask("gmtd", {{"x", at.x}, {"y", at.y}, {"server_id", kServerId}});
        return reply["map_data"].size() == 1 ? reply["map_data"].at(0) : Json();
    }
    int64_t code(const Json& reply) { return reply["response_c"].asInt(); }
};

TEST_F(WonderFightTest, AWonderIsFoughtForOnlyInThePhasesOfItsLevel) {
    // The southern tower is protected and the eastern shrine announced: neither may be fought for yet.
    ASSERT_EQ(wonder(kSouthernTower)["status"], 1);
    ASSERT_EQ(wonder(kEasternShrine)["status"], 0);
    EXPECT_EQ(code(send(carl, kSouthernTower, kAttack, 100)), 140127);
    EXPECT_EQ(code(send(carl, kEasternShrine, kAttack, 100)), 140127);
    EXPECT_EQ(code(send(carl, kSouthernTower, 68, 100, 0, {{"rally_time_index", 0}})), 140127);
    EXPECT_EQ(code(carl.ask("s", {{"endX", 256},
                                  {"endY", 612},
                                  {"to_server", kServerId},
                                  {"march_type", 78},
                                  {"queueid", slot(carl, 0)},
                                  {"map_id", 1}})),
              140127);
    // Nor may a lord without an alliance, a march on a tile that is no wonder, or a reinforcement of another's.
    Client& dora = logIn("dora");
    EXPECT_EQ(code(send(dora, kNorthernTower, kAttack, 100)), 140128);
    EXPECT_EQ(code(carl.ask("m", {{"endX", 256},
                                  {"endY", 512},
                                  {"to_server", kServerId},
                                  {"queueid", slot(carl, 0)},
                                  {"march_type", kAttack},
                                  {"general", false},
                                  {"march_content", {{std::to_string(kMilitia), 100}}}})),
              140126);
    EXPECT_EQ(code(send(carl, kNorthernTower, kReinforce, 100)), 140130);
    // In its contest a wonder is fought for only by the lords who hold a ticket to its kingdom's battle, which the
    // lords of a kingdom hold to their own.
    const Json kingdoms = carl.ask("gsl")["list"];
    const Json* own = kingdoms.find("id", kServerId);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ((*own)["battle_server_ticket"], 1);
    // Another kingdom's tower, in its contest too, is not his to fight for.
    int64_t refusal = 0;
    game().withPlayer(carl.uid, [&](Context& c) {
        const world::Place tower{256, 412, 3};
        const strongholds::Stronghold* kind = strongholds::at(c, tower);
        ASSERT_NE(kind, nullptr);
        try {
            strongholds::requireEnemy(c, *kind, tower);
        } catch (const Refusal& refused) {
            refusal = refused.reply["response_c"].asInt();
        }
    });
    EXPECT_EQ(refusal, 140131);
    EXPECT_EQ(marchOf(carl, slot(carl, 0))["status"], 0);

    // Once protected, a shrine may be attacked; a greater wonder waits for its contest.
    advance(6 * kHourMs);
    ASSERT_EQ(wonder(kEasternShrine)["status"], 1);
    ASSERT_EQ(wonder(kSouthernTower)["status"], 2);
    EXPECT_EQ(code(send(carl, kSouthernTower, kAttack, 100)), 140127);
    const Json sent = send(carl, kEasternShrine, kAttack, 500);
    ASSERT_FALSE(refused(sent)) << sent;
    arrive(sent);
    EXPECT_EQ(marchOf(carl, sent["id"])["march_type"], kOccupying);
    EXPECT_EQ(wonder(kEasternShrine)["alliance_short_name"], "RDH");
}

TEST_F(WonderFightTest, AMarchBeatsTheGuardHoldsTheWonderAndGoesHomeWhenItCloses) {
    // Amber Coast holds the northern tower, its guard defending it for them.
    Json held = tile(kNorthernTower);
    ASSERT_EQ(held["wonder_status"], 3);
    EXPECT_EQ(held["alliance_short_name"], "AMB");
    EXPECT_GT(held["power"].asInt(), 0);
    EXPECT_TRUE(held["kingdom_troops"].empty());

    // A handful loses to the guard and comes home as a march back from a wonder.
    const Json weak = send(carl, kNorthernTower, kAttack, 5);
    ASSERT_FALSE(refused(weak)) << weak;
    arrive(weak);
    EXPECT_EQ(marchOf(carl, weak["id"])["march_type"], 72);
    EXPECT_EQ(marchOf(carl, weak["id"])["battle_status"], 2);
    EXPECT_EQ(wonder(kNorthernTower)["alliance_short_name"], "AMB");

    // Anna's march wins, and her alliance holds the tower until it closes.
    const Json sent = send(anna, kNorthernTower, kAttack, 500);
    ASSERT_FALSE(refused(sent)) << sent;
    arrive(sent);
    const Json occupying = marchOf(anna, sent["id"]);
    EXPECT_EQ(occupying["march_type"], kOccupying);
    EXPECT_EQ(occupying["battle_status"], 1);
    EXPECT_EQ(occupying["endtime"], wonder(kNorthernTower)["wonder_close_time"]);
    EXPECT_EQ(wonder(kNorthernTower)["alliance_short_name"], "STK");
    // The battle situation counts her alliance's time there from when it took the tower.
    const Json situation = anna.ask("gbsr", {{"server_id", kServerId}})["list"];
    const Json* stone = situation.find("alliance_short_name", "STK");
    ASSERT_NE(stone, nullptr);
    EXPECT_LT((*stone)["score"].asInt(), 60);
    held = tile(kNorthernTower);
    EXPECT_EQ(held["occupied"], anna.uid);
    EXPECT_EQ(held["alliance_short_name"], "STK");
    ASSERT_EQ(held["kingdom_troops"].size(), 1u);
    EXPECT_EQ(held["kingdom_troops"].at(0)["uid"], anna.uid);
    // The map's bytes carry the holder and the troops, as the wonder's window reads them.
    com::protobuf::vrk::MapData data;
    const Json points = anna.ask("nlbp", {{"cross_map_points", Json::array({world::tileId(placeOf(kNorthernTower))})}});
    ASSERT_TRUE(data.ParseFromString(points["proto_map_data"].asBytes()));
    ASSERT_EQ(data.map_data_list_size(), 1);
    ASSERT_EQ(data.map_data_list(0).kingdom_troops_size(), 1);
    EXPECT_EQ(data.map_data_list(0).kingdom_troops(0).uid(), anna.uid);

    // Her ally reinforces it, and Carl's few do not beat them both; his great march does, and drives them out.
    EXPECT_EQ(code(send(bert, kNorthernTower, kAttack, 100)), 140129);
    const Json help = send(bert, kNorthernTower, kReinforce, 300);
    ASSERT_FALSE(refused(help)) << help;
    arrive(help);
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], kStationed);
    EXPECT_EQ(tile(kNorthernTower)["kingdom_troops"].size(), 2u);
    const Json few = send(carl, kNorthernTower, kAttack, 100, 1);
    arrive(few);
    EXPECT_EQ(marchOf(carl, few["id"])["march_type"], 72);
    EXPECT_EQ(wonder(kNorthernTower)["alliance_short_name"], "STK");
    const Json many = send(carl, kNorthernTower, kAttack, 4000, 2);
    ASSERT_FALSE(refused(many)) << many;
    arrive(many);
    EXPECT_EQ(marchOf(carl, many["id"])["march_type"], kOccupying);
    EXPECT_EQ(marchOf(anna, sent["id"])["march_type"], 72);
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], 76);
    EXPECT_EQ(wonder(kNorthernTower)["alliance_short_name"], "RDH");
    EXPECT_EQ(tile(kNorthernTower)["occupied"], carl.uid);

    // When the tower closes his troops go home, and his alliance keeps it.
    for (int32_t hour = 0; hour < 24 && wonder(kNorthernTower)["status"] != 4; ++hour) advance(kHourMs);
    EXPECT_EQ(wonder(kNorthernTower)["status"], 4);
    EXPECT_EQ(marchOf(carl, many["id"])["march_type"], 72);
    EXPECT_TRUE(tile(kNorthernTower)["kingdom_troops"].empty());
    EXPECT_EQ(wonder(kNorthernTower)["alliance_short_name"], "RDH");
    EXPECT_EQ(code(send(anna, kNorthernTower, kAttack, 100, 3)), 140127);
}

// A lord who leaves the alliance that holds a wonder takes his troops home from it: they neither stand in its troop
// list nor defend it for the alliance that he left, while those of its lords who stay hold it still.
TEST_F(WonderFightTest, ALordWhoLeavesTheHoldersAllianceTakesHisTroopsHomeFromTheWonder) {
    const Json taken = send(anna, kNorthernTower, kAttack, 500);
    ASSERT_FALSE(refused(taken)) << taken;
    arrive(taken);
    ASSERT_EQ(marchOf(anna, taken["id"])["march_type"], kOccupying);
    const Json help = send(bert, kNorthernTower, kReinforce, 300);
    ASSERT_FALSE(refused(help)) << help;
    arrive(help);
    ASSERT_EQ(marchOf(bert, help["id"])["march_type"], kStationed);
    const Json both = tile(kNorthernTower);
    ASSERT_EQ(both["kingdom_troops"].size(), 2u) << both;
    ASSERT_EQ(both["reinforce"], 300);

    ASSERT_FALSE(refused(bert.ask("qa")));
    const Json left = tile(kNorthernTower);
    ASSERT_EQ(left["kingdom_troops"].size(), 1u) << left;
    EXPECT_EQ(left["kingdom_troops"].at(0)["uid"], anna.uid);
    EXPECT_EQ(left["reinforce"], 0);
    EXPECT_LT(left["power"].asInt(), both["power"].asInt());
    EXPECT_EQ(left["alliance_short_name"], "STK");
    // His march is on its way home, as his game hears.
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], 76);
    EXPECT_EQ(marchOf(anna, taken["id"])["march_type"], kOccupying);
}

// A member of the rally on a wonder who joins the holders' alliance on its way assaults none of his new allies: his
// troops turn home whole, and the rest of the rally fights without him.
TEST_F(WonderFightTest, ALordWhoJoinsTheHoldersOnTheRallysWayAssaultsNoneOfThem) {
    const Json held = send(carl, kNorthernTower, kAttack, 500);
    ASSERT_FALSE(refused(held)) << held;
    arrive(held);
    ASSERT_EQ(marchOf(carl, held["id"])["march_type"], kOccupying);
    const Json called = send(anna, kNorthernTower, 68, 400, 0, {{"rally_time_index", 0}});
    ASSERT_FALSE(refused(called)) << called;
    world::Place home;
    game().withPlayer(anna.uid, [&](Context& c) { home = world::cityOf(c); });
    const Json joined = march(bert, home, 79, 100, 0, {{"warid", called["warid"]}});
    ASSERT_FALSE(refused(joined)) << joined;
    for (int32_t minute = 0; minute < 6 * 60 && marchOf(anna, called["id"])["march_type"] != 70; ++minute)
        advance(kMinuteMs);
    ASSERT_EQ(marchOf(bert, joined["id"])["march_type"], 71);
    ASSERT_FALSE(refused(bert.ask("qa")));
    ASSERT_FALSE(refused(bert.ask("ja", {{"alliance_id", stateOf(carl)["user"]["alliance_id"]}})));
    for (int32_t minute = 0; minute < 6 * 60 && marchOf(anna, called["id"])["march_type"] == 70; ++minute)
        advance(kMinuteMs);
    const Json berts = marchOf(bert, joined["id"]);
    EXPECT_EQ(berts["march_type"], 77);
    EXPECT_EQ(berts["march_content"], Json({{std::to_string(kMilitia), 100}}));
    const Json tower = tile(kNorthernTower);
    for (const Json& troop : tower["kingdom_troops"]) EXPECT_NE(troop["uid"], bert.uid) << tower;
    Json spared;
    const Json state = stateOf(bert);
    for (const auto& [id, letter] : state["mail"]["letters"].members()) {
        if (letter["subtype"] == 52) spared = letter;
    }
    EXPECT_EQ(spared["params"]["tips"], "The target was an ally's when the rally arrived.") << spared;
}

// A wonder whose holders' alliance is dismissed is nobody's: its tile, its row, the rankings and the kingdom's
// blessings name that alliance no more, none of its former lords is named there, and another alliance may take it.
TEST_F(WonderFightTest, AWonderWhoseHoldersAreDismissedIsNobodys) {
    constexpr int64_t kTowersBuff = 2;
    const auto blessed = [&](Client& lord) {
        lord.ask("gwl", {{"server_id", kServerId}});
        const Json buffs = lord.last("egkb")["buff_list"];
        for (const Json& buff : buffs) {
            if (buff["type"] == 1 && buff["id"] == kTowersBuff && buff["order"] == kNorthernTower) return true;
        }
        return false;
    };
    const Json stoneKeep = stateOf(anna)["user"]["alliance_id"];
    const auto listed = [&](const Json& list) { return list.find("alliance_id", stoneKeep) != nullptr; };
    const Json taken = send(anna, kNorthernTower, kAttack, 500);
    ASSERT_FALSE(refused(taken)) << taken;
    arrive(taken);
    ASSERT_EQ(wonder(kNorthernTower)["alliance_short_name"], "STK");
    const Json help = send(bert, kNorthernTower, kReinforce, 300);
    ASSERT_FALSE(refused(help)) << help;
    arrive(help);
    ASSERT_TRUE(listed(anna.ask("gbsr", {{"server_id", kServerId}})["list"]));
    ASSERT_TRUE(listed(carl.ask("gwrl")["list"]));
    ASSERT_TRUE(blessed(carl));

    ASSERT_FALSE(refused(anna.ask("ad")));
    const Json nobodys = tile(kNorthernTower);
    EXPECT_TRUE(nobodys["kingdom_troops"].empty()) << nobodys;
    for (const char* field : {"occupied", "occupied_name", "occupied_alliance", "alliance_id", "alliance_short_name"})
        EXPECT_EQ(nobodys[field].asString(), "") << field << " " << nobodys;
    EXPECT_FALSE(wonder(kNorthernTower).has("alliance_name"));
    EXPECT_FALSE(listed(carl.ask("gbsr", {{"server_id", kServerId}})["list"]));
    const Json ranking = carl.ask("gwrl");
    EXPECT_FALSE(listed(ranking["list"])) << ranking;
    EXPECT_FALSE(blessed(carl));
    EXPECT_FALSE(blessed(bert));
    // Bert, of no alliance now, may not reinforce it; Carl's alliance takes it from its guard.
    EXPECT_TRUE(refused(send(bert, kNorthernTower, kReinforce, 100, 1)));
    const Json carls = send(carl, kNorthernTower, kAttack, 4000);
    ASSERT_FALSE(refused(carls)) << carls;
    arrive(carls);
    EXPECT_EQ(marchOf(carl, carls["id"])["march_type"], kOccupying);
    EXPECT_EQ(wonder(kNorthernTower)["alliance_short_name"], "RDH");
    EXPECT_EQ(tile(kNorthernTower)["occupied"], carl.uid);
}

TEST_F(WonderFightTest, TheAllianceThatHoldsAWonderAsItClosesHasItsGiftsAndRewards) {
    // The northern tower gives two supply chests and a ruby, and at its close a gem chest, as its window shows.
    constexpr int32_t kSupplyChest = 1060001;
    constexpr int32_t kGemChest = 1060003;
    const Json announced = anna.last("pc")["wonder_battle"];
    const Json* shown = announced.find("id", kNorthernTower);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ((*shown)["reward_close"]["item_array"], Json::array({Json{{"id", kGemChest}, {"nums", 1}}}));
    const auto holdings = [&](Client& lord) {
        return std::pair{itemsOf(lord, kSupplyChest), itemsOf(lord, kGemChest)};
    };
    const auto annaBefore = holdings(anna);
    const auto bertBefore = holdings(bert);
    const auto carlBefore = holdings(carl);
    const Json sent = send(anna, kNorthernTower, kAttack, 500);
    ASSERT_FALSE(refused(sent)) << sent;
    arrive(sent);
    ASSERT_EQ(wonder(kNorthernTower)["alliance_short_name"], "STK");

    for (int32_t hour = 0; hour < 24 && wonder(kNorthernTower)["status"] != 4; ++hour) advance(kHourMs);
    ASSERT_EQ(wonder(kNorthernTower)["status"], 4);
    bert.ask("gwl", {{"server_id", kServerId}});
    carl.ask("gwl", {{"server_id", kServerId}});
    // Both members of the holding alliance have them, and a letter that says so; the other alliance has nothing.
    for (const auto& [lord, before] : {std::pair{&anna, annaBefore}, std::pair{&bert, bertBefore}}) {
        EXPECT_EQ(holdings(*lord), std::pair(before.first + 2, before.second + 1)) << lord->uid;
    }
    EXPECT_EQ(holdings(carl), carlBefore);
    // The letter is a reward mail, which its row and its page draw from its "mail" row, and whose page lists what the
    // close gave as a reward list reads it; it holds nothing more to collect.
    const Json folder = anna.ask("glbnt", {{"type", 4}, {"last_mail_id", 0}});
    Json letter;
    Json params;
    for (const Json& row : folder["list"]) {
        params = Json::parse(row["params"].asString()).value_or(Json());
        if (params["mailid"] == 40301) {
            letter = row;
            break;
        }
    }
    ASSERT_FALSE(letter.isNull()) << folder;
    EXPECT_EQ(letter["subtype"], 47);
    EXPECT_EQ(params["reward_content"]["item"][std::to_string(kSupplyChest)], 2) << params;
    EXPECT_EQ(params["reward_content"]["item"][std::to_string(kGemChest)], 1) << params;
    EXPECT_TRUE(refused(anna.ask("lgar", {{"letter_id", letter["id"]}})));
    // A close gives once.
    advance(6 * kHourMs);
    EXPECT_EQ(holdings(anna), std::pair(annaBefore.first + 2, annaBefore.second + 1));
}

TEST_F(WonderFightTest, AReinforcementThatWouldPassTheHoldersRoomIsRefusedInTheWondersOwnWords) {
    // The world goes on without developed cities, where Dora begins as a new lord. She joins Carl's alliance, and Carl
    // hands her its lead: the room for the reinforcements of its wonders is now that of Dora's small embassy.
    restart();
    options.developedCities = false;
    Client& leader = logIn("carl");
    Client& dora = logIn("dora");
    ASSERT_FALSE(refused(dora.ask("ja", {{"alliance_id", stateOf(leader)["user"]["alliance_id"]}})));
    ASSERT_FALSE(refused(leader.ask("atl", {{"target_id", dora.uid}})));
    const int64_t room = dora.ask("oe")["reinforcement_max"].asInt();
    ASSERT_EQ(room, 10000);
    // Once the eastern shrine is protected, Carl takes it, and his two marches fill all but a hundred of the room.
    advance(6 * kHourMs);
    const Json taken = send(leader, kEasternShrine, kAttack, 100);
    ASSERT_FALSE(refused(taken)) << taken;
    arrive(taken);
    ASSERT_EQ(marchOf(leader, taken["id"])["march_type"], kOccupying);
    for (const auto& [slotIndex, content] : {std::pair<size_t, Json>{1, {{"200101", 4900}, {"200201", 2600}}},
                                             std::pair<size_t, Json>{2, {{"200201", 2400}}}}) {
        const Json sent = send(leader, kEasternShrine, kReinforce, 0, slotIndex, {{"march_content", content}});
        ASSERT_FALSE(refused(sent)) << sent;
        arrive(sent);
        EXPECT_EQ(marchOf(leader, sent["id"])["march_type"], kStationed);
    }
    // A march that would pass the room does not leave, and is told that the wonder has no room.
    const Json more =
        send(dora, kEasternShrine, kReinforce, 0, 0, {{"march_content", {{"200101", 100}, {"200201", 1}}}});
    EXPECT_EQ(code(more), 140133) << more;
    // One that fits leaves.
    const Json fits = send(dora, kEasternShrine, kReinforce, 100);
    EXPECT_FALSE(refused(fits)) << fits;
}

// A wonder that an alliance holds blesses every lord of its kingdom with its kingdom buff, as its window names it: the
// buffs' list holds the blessing from when it was taken to the wonder's close, the totals count its effects, and both
// lose it when the wonder is given up. A lord of another alliance of the kingdom is blessed alike.
TEST_F(WonderFightTest, AWonderThatIsHeldBlessesItsKingdomUntilItIsLost) {
    constexpr int32_t kIronProduction = 1012;
    constexpr int64_t kTowersBuff = 2;
    const auto blessings = [](const Json& buffs, int64_t id) {
        Json found = Json::array();
        for (const Json& buff : buffs) {
            if (buff["type"] == 1 && buff["id"] == id) found.push(buff);
        }
        return found;
    };
    const auto ironFromTheKingdom = [](Client& lord) {
        const Json totals = lord.ask("gel");
        const Json* total = totals["effect"].find("effect_id", kIronProduction);
        return total ? (*total)["detail_percent_kingdom"].asDouble() : 0.0;
    };
    // Amber Coast holds the northern tower as the world begins; the southern tower is nobody's.
    ASSERT_EQ(wonder(kNorthernTower)["alliance_short_name"], "AMB");
    ASSERT_FALSE(wonder(kSouthernTower).has("alliance_name"));
    const Json held = blessings(carl.last("egkb")["buff_list"], kTowersBuff);
    ASSERT_EQ(held.size(), 1u) << carl.last("egkb");
    EXPECT_EQ(held.at(0)["effects"], "1012;15|1015;15");
    EXPECT_EQ(held.at(0)["type_name"], "kingdom_buff_type_1");
    EXPECT_EQ(held.at(0)["time_end"], wonder(kNorthernTower)["wonder_close_time"]);
    EXPECT_EQ(ironFromTheKingdom(carl), 15);

    for (int32_t hour = 0; hour < 24 && wonder(kSouthernTower)["status"] != 3; ++hour) advance(kHourMs);
    ASSERT_EQ(wonder(kSouthernTower)["status"], 3);
    const Json sent = send(anna, kSouthernTower, kAttack, 500);
    ASSERT_FALSE(refused(sent)) << sent;
    arrive(sent);
    ASSERT_EQ(wonder(kSouthernTower)["alliance_short_name"], "STK");
    const int64_t taken = engine::Clock::nowMs();
    for (Client* lord : {&anna, &carl}) {
        lord->ask("gwl", {{"server_id", kServerId}});
        const Json both = blessings(lord->last("egkb")["buff_list"], kTowersBuff);
        ASSERT_EQ(both.size(), 2u) << lord->uid << lord->last("egkb");
        const Json* southern = both.find("order", kSouthernTower);
        ASSERT_NE(southern, nullptr) << both;
        EXPECT_LE((*southern)["time_start"].asInt(), taken);
        EXPECT_GT((*southern)["time_start"].asInt(), taken - kHourMs);
        EXPECT_EQ((*southern)["time_end"], wonder(kSouthernTower)["wonder_close_time"]);
        EXPECT_EQ(ironFromTheKingdom(*lord), 30) << lord->uid;
    }

    // Anna leads her alliance: she gives the tower up, and the kingdom's blessing of it ends.
    ASSERT_FALSE(refused(anna.ask("guw", {{"server_id", kServerId}, {"x", 256}, {"y", 612}})));
    for (Client* lord : {&anna, &carl}) {
        lord->ask("gwl", {{"server_id", kServerId}});
        const Json left = blessings(lord->last("egkb")["buff_list"], kTowersBuff);
        ASSERT_EQ(left.size(), 1u) << lord->uid << left;
        EXPECT_EQ(left.at(0)["order"], kNorthernTower);
        EXPECT_EQ(ironFromTheKingdom(*lord), 15) << lord->uid;
    }
}

TEST_F(WonderFightTest, ARallyTakesAWonderAndEveryMarchOfItStaysThere) {
    const Json called = send(anna, kNorthernTower, 68, 400, 0, {{"rally_time_index", 0}});
    ASSERT_FALSE(refused(called)) << called;
    const Json war = bert.ask("gawl", {{"war_tag", 0}, {"page", 0}})["alliance_war_list"].at(0);
    EXPECT_EQ(war["rally_type"], world::kWonder);
    world::Place home;
    game().withPlayer(anna.uid, [&](Context& c) { home = world::cityOf(c); });
    const Json joined = march(bert, home, 79, 100, 0, {{"warid", war["id"]}});
    ASSERT_FALSE(refused(joined)) << joined;
    for (int32_t minute = 0; minute < 6 * 60 && marchOf(anna, called["id"])["march_type"] != kOccupying; ++minute)
        advance(kMinuteMs);
    EXPECT_EQ(marchOf(anna, called["id"])["march_type"], kOccupying);
    EXPECT_EQ(marchOf(bert, joined["id"])["march_type"], kOccupying);
    EXPECT_EQ(tile(kNorthernTower)["kingdom_troops"].size(), 2u);
    EXPECT_EQ(wonder(kNorthernTower)["alliance_short_name"], "STK");

    // A rival's rally on it: its holders see the troops that they keep there as the war's defenders.
    const Json rival = send(carl, kNorthernTower, 68, 100, 0, {{"rally_time_index", 4}});
    ASSERT_FALSE(refused(rival)) << rival;
    const Json defended = anna.ask("gawd", {{"warid", rival["warid"]}, {"page", 0}});
    ASSERT_EQ(defended["queue_list"].size(), 2u) << defended;
    int64_t held = 0;
    for (const Json& row : defended["queue_list"]) {
        EXPECT_EQ(row["march_type"], kOccupying) << row;
        const Json march = marchOf(row["uid"] == anna.uid ? anna : bert, row["queueid"]);
        EXPECT_EQ(row["march_content"], march["march_content"]);
        for (const auto& [id, count] : march["march_content"].members()) held += count.asInt();
    }
    const Json info = defended["warinfo"];
    EXPECT_EQ(info["type"], 4);
    EXPECT_EQ(info["def_troops_total"], held) << info;
    EXPECT_EQ(info["def_alliance_members"].size(), 2u) << info;
    EXPECT_EQ(info["def_alliance_shortname"], "STK");

    // The leader who gives the wonder up sends its troops home.
    ASSERT_FALSE(refused(anna.ask("guw", {{"server_id", kServerId}, {"x", 256}, {"y", 412}})));
    EXPECT_EQ(marchOf(anna, called["id"])["march_type"], 72);
    EXPECT_TRUE(tile(kNorthernTower)["kingdom_troops"].empty());
    EXPECT_FALSE(wonder(kNorthernTower).has("alliance_name"));
}

// A member who leaves the rally's alliance on its way still fights beside it, but holds nothing for the alliance that
// he left: once the rally takes the wonder, his march turns home, and the wonder's troop list does not name him.
TEST_F(WonderFightTest, AMemberWhoLeavesTheAllianceOnTheRallysWayHoldsNothingForIt) {
    const Json called = send(anna, kNorthernTower, 68, 400, 0, {{"rally_time_index", 0}});
    ASSERT_FALSE(refused(called)) << called;
    world::Place home;
    game().withPlayer(anna.uid, [&](Context& c) { home = world::cityOf(c); });
    const Json joined = march(bert, home, 79, 100, 0, {{"warid", called["warid"]}});
    ASSERT_FALSE(refused(joined)) << joined;
    for (int32_t minute = 0; minute < 6 * 60 && marchOf(anna, called["id"])["march_type"] != 70; ++minute)
        advance(kMinuteMs);
    ASSERT_EQ(marchOf(bert, joined["id"])["march_type"], 71);
    ASSERT_FALSE(refused(bert.ask("qa")));
    for (int32_t minute = 0; minute < 6 * 60 && marchOf(anna, called["id"])["march_type"] == 70; ++minute)
        advance(kMinuteMs);
    EXPECT_EQ(marchOf(anna, called["id"])["march_type"], kOccupying);
    EXPECT_EQ(marchOf(bert, joined["id"])["march_type"], 77);
    const Json tower = tile(kNorthernTower);
    ASSERT_EQ(tower["kingdom_troops"].size(), 1u) << tower;
    EXPECT_EQ(tower["kingdom_troops"].at(0)["uid"], anna.uid);
    EXPECT_EQ(tower["reinforce"], 0);
    EXPECT_EQ(wonder(kNorthernTower)["alliance_short_name"], "STK");
}

// A lord who leaves his alliance while his march is on its way to a wonder fights for nobody there: his troops turn
// home, and their report says why, not that the fight was over.
TEST_F(WonderFightTest, AMarchWhoseLordLeftHisAllianceOnTheWayTurnsHomeAndSaysWhy) {
    const Json sent = send(bert, kNorthernTower, kAttack, 100);
    ASSERT_FALSE(refused(sent)) << sent;
    ASSERT_FALSE(refused(bert.ask("qa")));
    arrive(sent);
    EXPECT_EQ(marchOf(bert, sent["id"])["march_type"], 72);
    EXPECT_TRUE(tile(kNorthernTower)["kingdom_troops"].empty());
    Json report;
    const Json state = stateOf(bert);
    for (const auto& [id, letter] : state["mail"]["letters"].members()) {
        if (letter["subtype"] == 52) report = letter;
    }
    EXPECT_EQ(report["params"]["tips"], "Your troops had no alliance to fight for when they arrived.") << report;
    // It names the wonder by the lord and the alliance that its tile shows there.
    const Json shown = tile(kNorthernTower);
    EXPECT_FALSE(shown["occupied_name"].asString().empty()) << shown;
    EXPECT_EQ(report["params"]["nickname"], shown["occupied_name"]) << report;
    EXPECT_EQ(report["params"]["a_shortname"], shown["alliance_short_name"]) << report;
}

// A lord who leaves the holders' alliance while his reinforcement is on its way holds the wonder for nobody: his troops
// turn back, and their report says why, not that the wonder was lost.
TEST_F(WonderFightTest, AReinforcementWhoseLordLeftTheHoldersOnTheWayTurnsBackAndSaysWhy) {
    const Json taken = send(anna, kNorthernTower, kAttack, 500);
    ASSERT_FALSE(refused(taken)) << taken;
    arrive(taken);
    const Json help = send(bert, kNorthernTower, kReinforce, 300);
    ASSERT_FALSE(refused(help)) << help;
    ASSERT_FALSE(refused(bert.ask("qa")));
    arrive(help);
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], 76);
    EXPECT_EQ(tile(kNorthernTower)["kingdom_troops"].size(), 1u);
    Json report;
    const Json state = stateOf(bert);
    for (const auto& [id, letter] : state["mail"]["letters"].members()) {
        if (letter["subtype"] == 54) report = letter;
    }
    EXPECT_EQ(report["params"]["tips"], "Your troops had no alliance to hold it for when they arrived.") << report;
    EXPECT_EQ(report["params"]["be_alliance_shortname"], "STK") << report;
}

}  // namespace
}  // namespace test
