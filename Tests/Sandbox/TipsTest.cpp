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

/// The main menu's counters as the lord's game holds them: each "pmui" merges its tips over the earlier ones.
template <class Client>
Json countersOf(const Client& client) {
    Json counters = Json::object();
    for (const Json& frame : client.frames) {
        if (frame["cmd"] == "pmui" && frame["params"]["tips"].isObject()) counters.merge(frame["params"]["tips"]);
    }
    return counters;
}

// Every counter of the badges comes with the login, as play left it, and again each time that play changes it.
TEST_F(TipsTest, TheAllianceBadgesCountWhatAlliesDoAsItHappens) {
    for (const char* key :
         {"joined_alliance", "daily_quest", "alliance_help_times", "alliance_comment_nums", "alliance_monster_nums",
          "alliance_news_nums", "alliance_war_attack_nums", "alliance_war_defense_nums", "alliance_invite_nums",
          "alliance_gift_nums", "alliance_applicant_nums"})
        EXPECT_TRUE(countersOf(bert).has(key)) << key;
    EXPECT_EQ(countersOf(bert)["joined_alliance"], 1);
    EXPECT_EQ(countersOf(bert)["alliance_help_times"], 0);

    // A call for help lights the allies' badge, and the help given puts it out.
    const Json queue = stateOf(anna)["queue"][city::kResearchQueues].at(0);
    ASSERT_EQ(anna.ask("r", {{"techid", kResearched}, {"queueid", queue["id"]}})["response_status"].asInt(200), 200);
    ASSERT_TRUE(anna.ask("cah", {{"queue_type", 2}, {"queue_id", queue["id"]}})["flag"].asBool());
    advance(0);
    EXPECT_EQ(countersOf(bert)["alliance_help_times"], 1);
    EXPECT_EQ(countersOf(anna)["alliance_help_times"], 0);
    EXPECT_EQ(countersOf(carl)["alliance_help_times"].asInt(), 0);
    bert.ask("dah", {{"help_id", 0}, {"mode", 1}});
    EXPECT_EQ(countersOf(bert)["alliance_help_times"], 0);

    // A message on the board, until it is read; the news of a member who joins, until they are read.
    const std::string keep = stateOf(anna)["user"]["alliance_id"].asString();
    ASSERT_FALSE(keep.empty());
    carl.ask("wac", {{"alliance_id", keep}, {"content", "Beware"}});
    advance(0);
    EXPECT_EQ(countersOf(anna)["alliance_comment_nums"], 1);
    EXPECT_EQ(countersOf(carl)["alliance_comment_nums"].asInt(), 0);
    anna.ask("gacl", {{"alliance_id", keep}, {"page", 0}});
    EXPECT_EQ(countersOf(anna)["alliance_comment_nums"], 0);
    EXPECT_EQ(countersOf(bert)["alliance_comment_nums"], 1);

    const int64_t news = countersOf(anna)["alliance_news_nums"].asInt();
    Client& dora = logIn("dora");
    EXPECT_EQ(countersOf(dora)["joined_alliance"], 0);
    // The invitation that every new lord's mail holds waits for her answer, as one that officers send does; joining
    // answers them.
    EXPECT_EQ(countersOf(dora)["alliance_invite_nums"], 1);
    anna.ask("iam", {{"target_uid", dora.uid}});
    advance(0);
    EXPECT_EQ(countersOf(dora)["alliance_invite_nums"], 2);
    dora.ask("ja", {{"alliance_id", keep}});
    EXPECT_EQ(countersOf(dora)["joined_alliance"], 1);
    advance(0);
    EXPECT_EQ(countersOf(dora)["alliance_invite_nums"], 0);
    EXPECT_EQ(countersOf(anna)["alliance_news_nums"], news + 1);
    anna.ask("gan", {{"page", 0}});
    EXPECT_EQ(countersOf(anna)["alliance_news_nums"], 0);

    // A rally against a rival: the war of the one alliance and of the other.
    const Json called = march(anna, cityOf(carl), 16, 50, 0, {{"rally_time_index", 1}});
    ASSERT_EQ(called["response_status"].asInt(200), 200) << called;
    advance(0);
    EXPECT_EQ(countersOf(bert)["alliance_war_attack_nums"], 1);
    EXPECT_EQ(countersOf(carl)["alliance_war_defense_nums"], 1);
    EXPECT_EQ(countersOf(carl)["alliance_war_attack_nums"], 0);

    // A monster summoned by souls, while it is out.
    ASSERT_EQ(anna.ask("bi", {{"item_id", 1041202}, {"item_nums", 5}, {"use", true}})["response_status"].asInt(200),
              200);
    ASSERT_EQ(anna.ask("sam", {{"monster_id", 1}})["monster"]["status"], 1);
    advance(0);
    EXPECT_EQ(countersOf(bert)["alliance_monster_nums"], 1);
    advance(3601 * kSecondMs);
    EXPECT_EQ(countersOf(bert)["alliance_monster_nums"], 0);
}

// The lord who has had the first join's reward is told so at every login, after a restart too; one who never joined
// is told that he has not, so that the menu offers it.
TEST_F(TipsTest, TheFirstJoinIsToldAtEveryLogin) {
    Client& dora = logIn("dora");
    EXPECT_EQ(countersOf(dora)["joined_alliance"], 0);
    dora.ask("ja", {{"alliance_id", stateOf(anna)["user"]["alliance_id"]}});
    dora.ask("qa");
    restart();
    EXPECT_EQ(countersOf(logIn("dora"))["joined_alliance"], 1);
    EXPECT_EQ(countersOf(logIn("erin"))["joined_alliance"], 0);
}

// The task badge counts the lists that could start a quest and the quests whose reward waits; a quest that runs its
// time lights it.
TEST_F(TipsTest, ADailyQuestThatRunsItsTimeLightsTheTaskBadge) {
    // A developed lord's two VIP quests have run their time. The daily and the VIP lists may start one each; the
    // alliance's only for a member.
    Client& dora = logIn("dora");
    // Beside them, the task button counts the quests of the chains whose reward waits.
    const auto chains = static_cast<int64_t>(dora.ask("gql")["completed"].size());
    EXPECT_EQ(countersOf(dora)["daily_quest"],
              (Json{{"idle_nums", 2}, {"complete_nums", 2}, {"cq_complete_nums", chains}}));
    advance(0);
    EXPECT_EQ(countersOf(anna)["daily_quest"]["idle_nums"], 3);
    const Json quest = dora.ask("gdql")["daily"].at(0);
    dora.ask("sdq", {{"id", quest["id"]}});
    EXPECT_EQ(countersOf(dora)["daily_quest"],
              (Json{{"idle_nums", 1}, {"complete_nums", 2}, {"cq_complete_nums", chains}}));
    advance(quest["total_time"].asInt() * kSecondMs);
    EXPECT_EQ(countersOf(dora)["daily_quest"],
              (Json{{"idle_nums", 1}, {"complete_nums", 3}, {"cq_complete_nums", chains}}));
    dora.ask("dqc", {{"id", quest["id"]}});
    dora.ask("dqr", {{"id", quest["id"]}});
    EXPECT_EQ(countersOf(dora)["daily_quest"],
              (Json{{"idle_nums", 2}, {"complete_nums", 2}, {"cq_complete_nums", chains}}));
}

TEST_F(TipsTest, TheWatchtowerSoundsWhileEnemiesAndAlliesMarchOnTheCity) {
    const world::Place home = cityOf(anna);
    const auto alarmsOf = [](const Client& client) {
        std::vector<Json> told;
        for (const Json& frame : client.frames) {
            if (frame["cmd"] == "pmui_tower") told.push_back(frame["params"]["tips"]["tower"]);
        }
        return told;
    };
    const auto alarms = [&] { return alarmsOf(anna); };
    const auto alarm = [](int64_t hostile, int64_t friendly, int64_t attacks = 0) {
        return Json{{"hostile", hostile}, {"clash", 0}, {"friendly", friendly}, {"attack_castle", attacks}};
    };
    // A game is told the alarm whole among the main menu's counters as it logs in.
    const auto toldAtLogin = [](const Client& client) {
        for (const Json& frame : client.frames) {
            if (frame["cmd"] == "pmui" && frame["params"]["tips"].has("tower")) return frame["params"]["tips"]["tower"];
        }
        return Json();
    };
    EXPECT_EQ(toldAtLogin(anna), alarm(0, 0));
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
    // Scouts are no attack on the city; an enemy's troops are.
    const Json attack = march(carl, home, 4, 50, 1);
    ASSERT_EQ(attack["response_status"].asInt(200), 200) << attack;
    advance(1);
    EXPECT_EQ(alarms().back(), alarm(2, 1, 1));
    advance(std::max(scouts["endtime"].asInt(), caravan["endtime"].asInt()) - scouts["starttime"].asInt());
    EXPECT_EQ(alarms().back(), alarm(1, 0, 1));
    const Client& again = logIn("anna");
    EXPECT_EQ(toldAtLogin(again), alarm(1, 0, 1));
    EXPECT_TRUE(alarmsOf(again).empty());
    advance(attack["endtime"].asInt() - scouts["starttime"].asInt());
    EXPECT_EQ(alarmsOf(again).back(), alarm(0, 0));
    // Told again only when it changes.
    const size_t told = alarmsOf(again).size();
    advance(kMinuteMs);
    EXPECT_EQ(alarmsOf(again).size(), told);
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
