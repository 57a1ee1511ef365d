// The notices that a lord's game shows of what other lords did to her or for her.

#include <algorithm>

#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kGiftedChips = 1040800;
constexpr int32_t kTippedFood = 600003;
/// A research that a developed city has yet to finish.
constexpr int32_t kResearched = 400100;

/// The notices of this kind that a lord's game has been sent, in order.
template <class Client>
std::vector<Json> tipsOf(const Client& client, int32_t type) {
    std::vector<Json> tips;
    for (const Json& frame : client.frames) {
        if (frame["cmd"] == "pmt" && frame["params"]["type"] == type) tips.push_back(frame["params"]["params"]);
    }
    return tips;
}

class TipsTest : public RivalAlliancesTest {
protected:
    world::Place cityOf(const Client& client) {
        world::Place place;
        game().withPlayer(client.uid, [&](Context& c) { place = world::cityOf(c); });
        return place;
    }
    std::string nameOf(Client& client) { return client.ask("gu")["nickname"].asString(); }
};

TEST_F(TipsTest, ARallyIsToldToTheLeadersAlliesAndToTheLordItIsAgainst) {
    const Json called = march(anna, cityOf(carl), 16, 50, 0, {{"rally_time_index", 1}});
    ASSERT_EQ(called["response_status"].asInt(200), 200) << called;
    ASSERT_EQ(tipsOf(bert, 3).size(), 1u);
    EXPECT_EQ(tipsOf(bert, 3)[0]["nickname"], nameOf(anna));
    ASSERT_EQ(tipsOf(carl, 4).size(), 1u);
    EXPECT_EQ(tipsOf(carl, 4)[0]["nickname"], nameOf(carl));
    EXPECT_TRUE(tipsOf(anna, 3).empty());
    EXPECT_TRUE(tipsOf(bert, 4).empty());
}

TEST_F(TipsTest, TheScoutedLordAndBothSidesOfAGiftAreTold) {
    const Json scouts = anna.ask("s", Json{{"endX", cityOf(carl).x},
                                           {"endY", cityOf(carl).y},
                                           {"to_server", cityOf(carl).serverId},
                                           {"march_type", 6},
                                           {"queueid", slot(anna, 0)},
                                           {"map_id", 1}});
    ASSERT_EQ(scouts["response_status"].asInt(200), 200) << scouts;
    EXPECT_TRUE(tipsOf(carl, 5).empty());
    advance(scouts["endtime"].asInt() - scouts["starttime"].asInt());
    ASSERT_EQ(tipsOf(carl, 5).size(), 1u);
    EXPECT_EQ(tipsOf(carl, 5)[0]["nickname"], nameOf(anna));

    ASSERT_EQ(anna.ask("sg", {{"item_id", kGiftedChips}, {"target_uid", carl.uid}})["response_status"].asInt(200), 200);
    ASSERT_EQ(tipsOf(anna, 6).size(), 1u);
    EXPECT_EQ(tipsOf(anna, 6)[0], (Json{{"nickname", nameOf(carl)}, {"item_id", kGiftedChips}}));
    ASSERT_EQ(tipsOf(carl, 7).size(), 1u);
    EXPECT_EQ(tipsOf(carl, 7)[0], (Json{{"nickname", nameOf(anna)}, {"item_id", kGiftedChips}}));
    // A refused gift tells nobody.
    anna.ask("sg", {{"item_id", kGiftedChips}, {"target_uid", "nobody"}});
    EXPECT_EQ(tipsOf(anna, 6).size(), 1u);
}

TEST_F(TipsTest, AnAllysHelpAndCaravanAreTold) {
    const Json queue = stateOf(anna)["queue"][city::kResearchQueues].at(0);
    const Json research = anna.ask("r", {{"techid", kResearched}, {"queueid", queue["id"]}});
    ASSERT_EQ(research["response_status"].asInt(200), 200) << research;
    ASSERT_TRUE(anna.ask("cah", {{"queue_type", 2}, {"queue_id", queue["id"]}})["flag"].asBool());
    bert.ask("dah", {{"help_id", 0}, {"mode", 1}});
    ASSERT_EQ(tipsOf(anna, 1).size(), 1u);
    EXPECT_EQ(tipsOf(anna, 1)[0]["nickname"], nameOf(bert));

    const world::Place home = cityOf(anna);
    const Json caravan =
        bert.ask("rh", Json{{"endX", home.x}, {"endY", home.y}, {"to_server", home.serverId}}.with(
                           {{"queueid", slot(bert, 0)}, {"rss", {{std::to_string(kTippedFood), 1000.0}}}}));
    ASSERT_EQ(caravan["response_status"].asInt(200), 200) << caravan;
    advance(caravan["endtime"].asInt() - caravan["starttime"].asInt());
    ASSERT_EQ(tipsOf(anna, 9).size(), 1u);
    EXPECT_EQ(tipsOf(anna, 9)[0]["symbol"], "+");
    EXPECT_GT(tipsOf(anna, 9)[0]["rss"][std::to_string(kTippedFood)].asInt(), 0);
}

TEST_F(TipsTest, TheWatchtowerSoundsWhileEnemiesAndAlliesMarchOnTheCity) {
    const world::Place home = cityOf(anna);
    const auto alarms = [&] {
        std::vector<Json> told;
        for (const Json& frame : anna.frames) {
            if (frame["cmd"] == "pmui_tower") told.push_back(frame["params"]["tips"]["tower"]);
        }
        return told;
    };
    const auto alarm = [](int64_t hostile, int64_t friendly) {
        return Json{{"hostile", hostile}, {"clash", 0}, {"friendly", friendly}};
    };
    EXPECT_TRUE(alarms().empty());
    const Json scouts = carl.ask("s", Json{{"endX", home.x},
                                           {"endY", home.y},
                                           {"to_server", home.serverId},
                                           {"march_type", 6},
                                           {"queueid", slot(carl, 0)},
                                           {"map_id", 1}});
    ASSERT_EQ(scouts["response_status"].asInt(200), 200) << scouts;
    const Json caravan =
        bert.ask("rh", Json{{"endX", home.x}, {"endY", home.y}, {"to_server", home.serverId}}.with(
                           {{"queueid", slot(bert, 0)}, {"rss", {{std::to_string(kTippedFood), 1.0}}}}));
    ASSERT_EQ(caravan["response_status"].asInt(200), 200) << caravan;
    advance(1);
    EXPECT_EQ(alarms(), (std::vector<Json>{alarm(1, 1)}));
    advance(std::max(scouts["endtime"].asInt(), caravan["endtime"].asInt()) - scouts["starttime"].asInt());
    EXPECT_EQ(alarms().back(), alarm(0, 0));
    // Told again only when it changes.
    const size_t told = alarms().size();
    advance(kMinuteMs);
    EXPECT_EQ(alarms().size(), told);
}

TEST_F(SandboxTest, APlunderedLordHearsWhatWent) {
    Client& anna = logIn("anna");
    // The nearest developed lord, whom nobody plays, sends what one march takes against her new city.
    world::Place home;
    std::string nearest;
    Json troops = Json::object();
    game().withPlayer(anna.uid, [&](Context& c) {
        home = world::cityOf(c);
        double shortest = 0;
        for (const std::string& uid : c.getPlayerIds()) {
            Context lord = c.as(uid);
            const double way = world::distance(world::cityOf(lord), home);
            if (uid == c.uid || !lord.player["kingdom"]["developed"].asBool()) continue;
            if (nearest.empty() || way < shortest) std::tie(nearest, shortest) = std::tie(uid, way);
        }
        ASSERT_FALSE(nearest.empty());
        Context lord = c.as(nearest);
        for (const Json& stock : army::describeBarracks(lord)) {
            if (stock["soldier_nums"].asInt() > 0) troops[stock["soldier_id"]] = stock["soldier_nums"];
        }
        int64_t room = marches::marchSize(lord);
        for (auto& [id, count] : troops.members()) {
            count = std::min(count.asInt(), room);
            room -= count.asInt();
        }
    });
    const Json attack = game().operate(
        nearest, "attack city", {{"endX", home.x}, {"endY", home.y}, {"to_server", home.serverId}, {"troops", troops}});
    ASSERT_GT(attack["endtime"].asInt(), 0) << attack;
    EXPECT_TRUE(tipsOf(anna, 10).empty());
    advance(attack["endtime"].asInt() - attack["starttime"].asInt());
    // Her watchtower looks, and the march of the lord whom nobody plays arrives.
    anna.ask("ost");
    ASSERT_EQ(tipsOf(anna, 10).size(), 1u);
    EXPECT_EQ(tipsOf(anna, 10)[0]["symbol"], "-");
    EXPECT_GT(tipsOf(anna, 10)[0]["rss"][std::to_string(kTippedFood)].asInt(), 0);
}

}  // namespace
}  // namespace test
