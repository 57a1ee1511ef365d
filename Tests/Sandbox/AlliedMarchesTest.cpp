// Scouting, rallies, reinforcements and caravans, played by two lords of one alliance.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Classes/Data/World/map_data.pb.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Events.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kRallyBanner = 1000060;

class AlliedMarchesTest : public SandboxTest {
protected:
    /// Both lords have every building, war hall and trade hall among them.
    bool developed = options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    /// The last mail before the test began.
    int64_t firstMail = 0;

    void SetUp() override {
        const Json made = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
        ASSERT_FALSE(refused(made)) << made;
        ASSERT_FALSE(refused(bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}})));
        firstMail = std::max(newestMail(anna), newestMail(bert));
    }

    static bool refused(const Json& reply) { return reply["response_status"] == status::kLogicError; }

    world::Place cityOf(const Client& client) {
        world::Place place;
        game().withPlayer(client.uid, [&](Context& c) { place = world::cityOf(c); });
        return place;
    }
    /// The city of a lord outside the alliance, the nearest to anna's.
    world::Place rivalCity() {
        const world::Place home = cityOf(anna);
        world::Place best;
        game().withPlayer(anna.uid, [&](Context& c) {
            for (const std::string& uid : c.getPlayerIds()) {
                Context other = c.as(uid);
                const world::Place city = world::cityOf(other);
                if (!alliance::allianceOf(other).empty() || city.serverId != kServerId) continue;
                if (best.serverId == 0 || world::distance(home, city) < world::distance(home, best)) best = city;
            }
        });
        return best;
    }
    static Json to(const world::Place& place) {
        return {{"endX", place.x}, {"endY", place.y}, {"to_server", place.serverId}};
    }
    static Json militia(int64_t count) { return {{std::to_string(kMilitia), count}}; }
    /// Sends fifty militia, or with the militia 0 what `extra`'s "march_content" names.
    Json send(Client& client, int32_t type, const world::Place& place, const Json& extra = Json::object(),
              int64_t militia = 50) {
        return march(client, place, type, militia, 0, extra);
    }
    /// Carl founds the Wolf Hold, which dora joins: the alliance's id.
    Json allyCarlAndDora(Client& carl, Client& dora) {
        const Json made = carl.ask("ca", {{"alliance_name", "Wolf Hold"}, {"alliance_shortname", "WLF"}});
        EXPECT_FALSE(refused(made)) << made;
        EXPECT_FALSE(refused(dora.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}})));
        return made["alliance_info"]["id"];
    }
    /// Dora's fifty militia, sent to stand in carl's city, once they stand there.
    Json stationInCarlsCity(Client& carl, Client& dora) {
        const Json stationed = send(dora, 11, cityOf(carl));
        EXPECT_FALSE(refused(stationed)) << stationed;
        advance(stationed["endtime"].asInt() - stationed["starttime"].asInt());
        EXPECT_EQ(marchOf(dora, stationed["id"])["march_type"], 21);
        return stationed;
    }
    int64_t newestMail(const Client& client) {
        int64_t newest = 0;
        const Json state = stateOf(client);
        for (const auto& [id, mail] : state["mail"]["letters"].members()) {
            newest = std::max(newest, mail["id"].asInt());
        }
        return newest;
    }
    /// The newest mail of a kind that came during the test; null for none.
    Json newest(const Client& client, int32_t subtype) {
        Json found;
        const Json state = stateOf(client);
        for (const auto& [id, mail] : state["mail"]["letters"].members()) {
            if (mail["subtype"].asInt() == subtype && mail["id"].asInt() > firstMail &&
                (found.isNull() || mail["id"].asInt() > found["id"].asInt()))
                found = mail;
        }
        return found;
    }
    int64_t held(const Client& client, int32_t resource) {
        int64_t amount = 0;
        game().withPlayer(client.uid, [&](Context& c) { amount = city::amount(c, resource); });
        return amount;
    }
    /// Lets time pass, a minute a step, until the slot is free.
    void waitForHome(const Client& client, const Json& slotId) {
        for (int32_t minute = 0; minute < 24 * 60; ++minute) {
            if (marchOf(client, slotId)["status"].asInt() == 0) return;
            advance(kMinuteMs);
        }
        ADD_FAILURE() << "the march never came home";
    }
};

TEST_F(AlliedMarchesTest, ScoutsSeeARivalsCityAndComeHome) {
    const world::Place rival = rivalCity();
    ASSERT_NE(rival.serverId, 0);
    const Json sent = anna.ask("s", to(rival).with({{"march_type", 6}, {"queueid", slot(anna, 0)}, {"map_id", 1}}));
    ASSERT_FALSE(refused(sent)) << sent;
    EXPECT_EQ(sent["march_type"], 6);
    EXPECT_TRUE(sent["march_content"].empty());
    EXPECT_GT(sent["endtime"].asInt(), sent["starttime"].asInt());

    // Nothing there, no kind of scouting named, or one's own city: refused, and the slot stays free.
    const world::Place home = cityOf(anna);
    const world::Place empty{home.x + 1, home.y + 1, kServerId};
    const Json nothing = anna.ask("gmtd", {{"x", empty.x}, {"y", empty.y}, {"server_id", kServerId}});
    ASSERT_TRUE(nothing["map_data"].empty());
    for (const Json& params : {to(empty).with({{"march_type", 6}}), to(rival), to(home).with({{"march_type", 6}})}) {
        EXPECT_TRUE(refused(anna.ask("s", params.with({{"queueid", slot(anna, 1)}})))) << params;
        EXPECT_EQ(marchOf(anna, slot(anna, 1))["status"], 0);
    }

    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    EXPECT_EQ(marchOf(anna, sent["id"])["march_type"], 9);
    const Json report = newest(anna, 7);
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ(report["params"]["map_type"], world::kCity);
    EXPECT_FALSE(report["params"]["nickname"].asString().empty());
    EXPECT_FALSE(report["params"]["def_troops"].empty());
    EXPECT_FALSE(report["params"]["building"].empty());
    EXPECT_TRUE(report["params"]["lord"].has("name"));
    EXPECT_EQ(report["params"]["rss"].size(), 5u);
    waitForHome(anna, sent["id"]);
}

TEST_F(AlliedMarchesTest, ARallyWaitsForItsMembersMarchesStrikesAndReports) {
    const world::Place rival = rivalCity();
    const world::Place rallyPoint = cityOf(anna);
    // Anna leads the rally with her hero.
    const Json called = send(anna, 16, rival, {{"rally_time_index", 1}, {"general", true}});
    ASSERT_FALSE(refused(called)) << called;
    const Json warId = called["warid"];
    EXPECT_EQ(called["endtime"].asInt() - called["starttime"].asInt(), 300 * kSecondMs);
    EXPECT_EQ(bert.last("paw")["operation"], "ADD");

    const Json listed = bert.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"];
    ASSERT_EQ(listed.size(), 1u);
    const Json war = listed.at(0);
    EXPECT_EQ(war["type"], 2);
    EXPECT_EQ(war["att_uid"], anna.uid);
    EXPECT_EQ(war["start_x"], rallyPoint.x);
    EXPECT_EQ(war["x"], rival.x);
    EXPECT_EQ(war["att_troops_total"], 50);
    EXPECT_EQ(war["slots"].size(), 5u);

    // Bert's march takes an open place; he cannot join twice, nor march anywhere but to the rally point.
    EXPECT_TRUE(refused(send(bert, 15, rival, {{"warid", warId}})));
    const Json joined = send(bert, 15, rallyPoint, {{"warid", warId}});
    ASSERT_FALSE(refused(joined)) << joined;
    EXPECT_TRUE(refused(bert.ask(
        "m",
        to(rallyPoint)
            .with(
                {{"queueid", slot(bert, 1)}, {"march_type", 15}, {"warid", warId}, {"march_content", militia(10)}}))));
    EXPECT_EQ(anna.last("paw")["war_data"]["member"], 1);

    // A banner opens a locked place, and the bag that the client counts banners from shows it spent.
    int64_t banners = 0;
    buy(anna, kRallyBanner, 3);
    game().withPlayer(anna.uid, [&](Context& c) { banners = items::count(c, kRallyBanner); });
    const Json unlocked = anna.ask("eatml", {{"warid", warId}, {"slot_type", 0}});
    EXPECT_EQ(unlocked["flag"], 1);
    const Json bag = anna.last("pil")["item_list"];
    const Json* shown = bag.find("item_id", kRallyBanner);
    ASSERT_NE(shown, nullptr) << "the bag still shows the banners that were spent";
    EXPECT_EQ((*shown)["item_nums"], banners - 1);
    giveItems(anna, kRallyBanner, -(banners - 1));
    EXPECT_TRUE(refused(anna.ask("eatml", {{"warid", warId}, {"slot_type", 0}})));

    const Json detail = anna.ask("gawd", {{"warid", warId}, {"page", 0}});
    EXPECT_EQ(detail["queue_list"].size(), 2u);
    EXPECT_EQ(detail["warinfo"]["id"], warId);

    advance(300 * kSecondMs);
    const Json leading = marchOf(anna, called["id"]);
    const Json following = marchOf(bert, joined["id"]);
    EXPECT_EQ(leading["march_type"], 18);
    EXPECT_EQ(following["march_type"], 19);
    EXPECT_EQ(following["endtime"], leading["endtime"]);
    EXPECT_EQ(following["endX"], rival.x);

    advance(leading["endtime"].asInt() - leading["starttime"].asInt());
    EXPECT_EQ(marchOf(anna, called["id"])["march_type"], 20);
    EXPECT_EQ(bert.last("paw")["operation"], "DEL");
    for (Client* lord : {&anna, &bert}) {
        const Json report = newest(*lord, 12);
        ASSERT_FALSE(report.isNull());
        EXPECT_EQ(report["params"]["battle_type"], 2);
        EXPECT_EQ(report["params"]["contents"]["att"]["uid"], anna.uid);
        // Its side is named by the tag of the leader's alliance.
        EXPECT_EQ(report["params"]["contents"]["att"]["a_shortname"], stateOf(anna)["user"]["alliance_shortname"]);
        EXPECT_FALSE(report["params"]["contents"]["att"]["a_shortname"].asString().empty());
        // Its list names it a rally's report, and its title is that of a rally won or lost, as it went.
        EXPECT_EQ(report["params"]["battle_status"], 3) << report;
        EXPECT_EQ(report["params"]["title_flag"], marchOf(anna, called["id"])["battle_status"] == 1 ? 4 : 5) << report;
        // The hero who led the side is hers, in Bert's report as in her own.
        const Json& side = report["params"]["contents"]["att"];
        EXPECT_EQ(side["general"], true) << report;
        EXPECT_EQ(side["hero_name"], newest(anna, 12)["params"]["contents"]["att"]["hero_name"]) << report;
        EXPECT_FALSE(side["hero_name"].asString().empty()) << report;
        EXPECT_EQ(side["hero_level"], newest(anna, 12)["params"]["contents"]["att"]["hero_level"]) << report;
    }
    // The rival has his own report of the rally, as the defender: the soldiers of both marches, what they lost his
    // soldiers' kills.
    Json defended;
    game().withPlayer(anna.uid, [&](Context& c) {
        for (const std::string& uid : c.getPlayerIds()) {
            Context lord = c.as(uid);
            if (!(world::cityOf(lord) == rival)) continue;
            for (const auto& [id, letter] : std::as_const(lord.player)["mail"]["letters"].members()) {
                if (letter["subtype"].asInt() == 12 && letter["params"]["battle_flag"] == 0)
                    defended = letter["params"];
            }
        }
    });
    ASSERT_FALSE(defended.isNull());
    EXPECT_EQ(defended["battle_flag"], 0) << defended;
    EXPECT_EQ(defended["battle_status"], 4) << defended;
    EXPECT_EQ(defended["title_flag"], newest(anna, 12)["params"]["title_flag"] == 4 ? 3 : 2) << defended;
    int64_t marched = 0;
    int64_t lost = 0;
    int64_t slew = 0;
    for (const auto& [id, soldier] : defended["contents"]["att"]["soldiers"].members()) {
        // The fallen are the dead (its losses) and the wounded.
        marched += soldier["survive"].asInt() + soldier["losses"].asInt() + soldier["wounded"].asInt();
        lost += soldier["losses"].asInt() + soldier["wounded"].asInt();
    }
    int64_t fell = 0;
    int64_t killed = 0;
    for (const auto& [id, soldier] : defended["contents"]["def"]["soldiers"].members()) {
        slew += soldier["kills"].asInt();
        fell += soldier["losses"].asInt() + soldier["wounded"].asInt();
    }
    for (const auto& [id, soldier] : defended["contents"]["att"]["soldiers"].members())
        killed += soldier["kills"].asInt();
    EXPECT_EQ(marched, 50 + 50) << defended;
    EXPECT_EQ(slew, lost) << defended;
    // The marches' kills, shared by their troops, make up every soldier of the defence who fell.
    EXPECT_EQ(killed, fell) << defended;
    // Each marcher's report counts the defence that the rally met as the defender's own does, and its detail names
    // every march of the rally by its lord, then the defender.
    for (Client* lord : {&anna, &bert}) {
        const Json report = newest(*lord, 12);
        EXPECT_EQ(report["params"]["contents"]["def"]["soldiers"], defended["contents"]["def"]["soldiers"]) << report;
        EXPECT_FALSE(defended["contents"]["def"]["soldiers"].empty()) << defended;
        const Json detail = lord->ask("gbd", {{"mail_id", report["id"]}, {"page", 0}, {"target", lord->uid}});
        Json sides = Json::array();
        for (const Json& row : detail["detail_list"]) sides.push(Json::array({row["r"], row["uid"]}));
        EXPECT_EQ(sides, Json::array({Json::array({1, anna.uid}), Json::array({1, bert.uid}),
                                      Json::array({2, defended["contents"]["def"]["uid"]})}))
            << detail;
    }
    EXPECT_TRUE(anna.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"].empty());
    // The alliance's statistics count the war, won or lost, once for all who marched.
    const Json figures = bert.ask("gas", {{"alliance_id", stateOf(anna)["user"]["alliance_id"]}})["statistics"];
    const int64_t won = figures["alliance_war_win"].asInt();
    EXPECT_EQ(won + figures["alliance_war_fail"].asInt(), 1) << figures;
    EXPECT_DOUBLE_EQ(figures["alliance_war_rate"].asDouble(), 100.0 * static_cast<double>(won));
    EXPECT_EQ(figures["rank_alliance_war_win"].asInt() > 0, won > 0) << figures;
    waitForHome(anna, called["id"]);
    waitForHome(bert, joined["id"]);
}

TEST_F(AlliedMarchesTest, ARallyNamesTheFlagOfTheLordWhoseCityItIsAgainstAsHeSetsIt) {
    // Carl, outside the alliance, sets a flag beside his name as the game's image request sends it, the other fields
    // left as they are.
    Client& carl = logIn("carl");
    const auto setFlag = [&](const std::string& flag) {
        Json request{{"type", 2}, {"person_flag", flag}};
        for (const char* field : {"head", "attack_ani", "attack_win_ani", "banner_id", "banner_status", "city_image",
                                  "march_image", "use_custom_head"})
            request[field] = -1;
        const Json set = carl.ask("sir", request);
        ASSERT_EQ(set["response_status"], 200) << set;
    };
    setFlag("Wolves");
    const Json called = send(anna, 16, cityOf(carl), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    const Json war = bert.last("paw")["war_data"];
    EXPECT_EQ(war["person_flag"], "Wolves") << war;
    // A city is no monster: the war names no monster's level.
    EXPECT_EQ(war["former_creature_level"], 0) << war;
    EXPECT_EQ(war["rally_type"], world::kCity);

    // A request of the skins that names the flag empty leaves it; a new flag is the one that the war shows next.
    setFlag("");
    EXPECT_EQ(anna.ask("gawd", {{"warid", called["warid"]}, {"page", 0}})["warinfo"]["person_flag"], "Wolves");
    setFlag("Ravens");
    EXPECT_EQ(anna.ask("gawd", {{"warid", called["warid"]}, {"page", 0}})["warinfo"]["person_flag"], "Ravens");
    EXPECT_EQ(anna.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"].at(0)["person_flag"], "Ravens");
}

TEST_F(AlliedMarchesTest, TheDefendersOfACityListTheAlliesWhoStandInItAndNotTheRallysMarches) {
    // Carl's alliance defends his city, where dora's troops stand, against anna's rally.
    Client& carl = logIn("carl");
    Client& dora = logIn("dora");
    allyCarlAndDora(carl, dora);
    const Json stationed = stationInCarlsCity(carl, dora);

    const Json called = send(anna, 16, cityOf(carl), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    const Json war = carl.ask("gawl", {{"page", 0}, {"war_tag", 1}})["alliance_war_list"];
    ASSERT_EQ(war.size(), 1u) << war;
    EXPECT_EQ(war.at(0)["type"], 4);
    EXPECT_EQ(war.at(0)["def_alliance_members"].size(), 1u);

    const Json defended = carl.ask("gawd", {{"warid", called["warid"]}, {"page", 0}});
    ASSERT_EQ(defended["queue_list"].size(), 1u) << defended;
    EXPECT_EQ(defended["item_count"], 1);
    EXPECT_EQ(defended["queue_list"].at(0)["uid"], dora.uid);
    EXPECT_EQ(defended["queue_list"].at(0)["queueid"], stationed["id"]);
    EXPECT_EQ(defended["queue_list"].at(0)["march_type"], 21);
    EXPECT_EQ(defended["warinfo"]["type"], 4);
    // The rally's own side lists its marches, the leader's first; a lord of neither side is shown none.
    const Json rallied = anna.ask("gawd", {{"warid", called["warid"]}, {"page", 0}});
    ASSERT_EQ(rallied["queue_list"].size(), 1u) << rallied;
    EXPECT_EQ(rallied["queue_list"].at(0)["uid"], anna.uid);
    Client& erik = logIn("erik");
    const Json stranger = erik.ask("gawd", {{"warid", called["warid"]}, {"page", 0}});
    EXPECT_TRUE(stranger["queue_list"].empty()) << stranger;
    EXPECT_FALSE(stranger.has("warinfo")) << stranger;
}

TEST_F(AlliedMarchesTest, TheAlliesWhoStandInACityThatARallyStrikesFightLoseAndHaveTheirReports) {
    // Dora's fifty militia stand in carl's city when anna's rally strikes it.
    Client& carl = logIn("carl");
    Client& dora = logIn("dora");
    allyCarlAndDora(carl, dora);
    const Json stationed = stationInCarlsCity(carl, dora);
    const auto headcount = [](const Json& troops) {
        int64_t count = 0;
        for (const auto& [id, number] : troops.members()) count += number.asInt();
        return count;
    };
    const int64_t carlsTroops = headcount(stateOf(carl)["army"]["troops"]);

    // Bert joins anna's rally with thirty militia.
    const Json called = send(anna, 16, cityOf(carl), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    const Json joined = send(bert, 15, cityOf(anna), {{"warid", called["warid"]}}, 30);
    ASSERT_FALSE(refused(joined)) << joined;
    advance(300 * kSecondMs);
    const Json leading = marchOf(anna, called["id"]);
    ASSERT_EQ(leading["march_type"], 18);
    ASSERT_EQ(marchOf(bert, joined["id"])["march_type"], 19);
    advance(leading["endtime"].asInt() - leading["starttime"].asInt());

    const auto sum = [](const Json& soldiers, std::initializer_list<const char*> fields) {
        int64_t total = 0;
        for (const auto& [id, soldier] : soldiers.members()) {
            for (const char* field : fields) total += soldier[field].asInt();
        }
        return total;
    };
    const auto defenceOf = [&](const Client& lord) {
        Json found;
        const Json state = stateOf(lord);
        for (const auto& [id, letter] : state["mail"]["letters"].members()) {
            if (letter["subtype"].asInt() == 12 && letter["params"]["battle_flag"] == 0) found = letter;
        }
        return found;
    };
    // Dora's march lost its share at the city, and she has the report of it: her soldiers, at carl's city.
    const Json kept = marchOf(dora, stationed["id"])["march_content"];
    const int64_t left = headcount(kept);
    const Json doras = defenceOf(dora);
    ASSERT_FALSE(doras.isNull()) << "the ally who stood in the city has no report of its defence";
    const Json& herSide = doras["params"]["contents"]["def"];
    EXPECT_EQ(herSide["uid"], dora.uid) << doras;
    EXPECT_EQ(herSide["x"], cityOf(carl).x);
    EXPECT_EQ(sum(herSide["soldiers"], {"losses", "wounded", "survive"}), 50) << doras;
    EXPECT_EQ(sum(herSide["soldiers"], {"survive"}), left) << doras;
    EXPECT_LT(left, 50) << kept;
    EXPECT_EQ(doras["params"]["loot"]["rss"], Json::object()) << doras;
    // Carl's report counts his own soldiers; the rally's counts both, and its detail names both.
    const Json carls = defenceOf(carl);
    ASSERT_FALSE(carls.isNull());
    const Json& hisSoldiers = carls["params"]["contents"]["def"]["soldiers"];
    EXPECT_EQ(sum(hisSoldiers, {"losses", "wounded", "survive"}), carlsTroops) << carls;
    const Json annas = newest(anna, 12);
    const Json& met = annas["params"]["contents"]["def"]["soldiers"];
    EXPECT_EQ(sum(met, {"losses", "wounded", "survive"}), carlsTroops + 50) << annas;
    // The defenders slew what the rally lost, and the rally's marches, by their shares, slew all who fell of both.
    const Json& rallied = carls["params"]["contents"]["att"]["soldiers"];
    EXPECT_EQ(sum(hisSoldiers, {"kills"}) + sum(herSide["soldiers"], {"kills"}), sum(rallied, {"losses", "wounded"}));
    const Json berts = newest(bert, 12);
    EXPECT_EQ(sum(annas["params"]["contents"]["att"]["soldiers"], {"kills"}) +
                  sum(berts["params"]["contents"]["att"]["soldiers"], {"kills"}),
              sum(met, {"losses", "wounded"}));
    EXPECT_EQ(sum(rallied, {"kills"}), sum(met, {"losses", "wounded"})) << carls;
    const Json detail = anna.ask("gbd", {{"mail_id", annas["id"]}, {"page", 0}, {"target", anna.uid}});
    Json sides = Json::array();
    for (const Json& row : detail["detail_list"]) sides.push(Json::array({row["r"], row["uid"]}));
    EXPECT_EQ(sides, Json::array({Json::array({1, anna.uid}), Json::array({1, bert.uid}), Json::array({2, carl.uid}),
                                  Json::array({2, dora.uid})}))
        << detail;
}

TEST_F(AlliedMarchesTest, ALordWhoJoinsTheDefendersAllianceOnTheRallysWayStrikesNoneOfHisAllies) {
    Client& carl = logIn("carl");
    Client& dora = logIn("dora");
    const Json wolves = allyCarlAndDora(carl, dora);
    const Json keep = stateOf(anna)["user"]["alliance_id"];
    const auto defencesOf = [&](const Client& lord) {
        int64_t count = 0;
        const Json state = stateOf(lord);
        for (const auto& [id, letter] : state["mail"]["letters"].members())
            count += letter["subtype"].asInt() == 12 && letter["params"]["battle_flag"] == 0 ? 1 : 0;
        return count;
    };
    const auto soldiers = [](const Json& report) {
        int64_t total = 0;
        for (const auto& [id, soldier] : report["params"]["contents"]["att"]["soldiers"].members())
            total += soldier["losses"].asInt() + soldier["wounded"].asInt() + soldier["survive"].asInt();
        return total;
    };
    // Bert's thirty go with anna's rally against carl's city, and once it is on its way he leaves for carl's alliance.
    const Json called = send(anna, 16, cityOf(carl), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    const Json joined = send(bert, 15, cityOf(anna), {{"warid", called["warid"]}}, 30);
    ASSERT_FALSE(refused(joined)) << joined;
    advance(300 * kSecondMs);
    const Json leading = marchOf(anna, called["id"]);
    ASSERT_EQ(leading["march_type"], 18);
    ASSERT_FALSE(refused(bert.ask("qa")));
    ASSERT_FALSE(refused(bert.ask("ja", {{"alliance_id", wolves}})));
    const int64_t carlsBefore = defencesOf(carl);
    advance(leading["endtime"].asInt() - leading["starttime"].asInt());
    // Anna's fifty strike alone; bert's thirty turn home whole, with the report that they found an ally there.
    const Json annas = newest(anna, 12);
    ASSERT_FALSE(annas.isNull());
    EXPECT_TRUE(newest(bert, 12).isNull());
    EXPECT_EQ(newest(bert, 52)["params"]["tips"], "The target was an ally's when the rally arrived.");
    const Json berts = marchOf(bert, joined["id"]);
    EXPECT_EQ(berts["march_type"], 20);
    EXPECT_EQ(berts["warid"], 0);
    EXPECT_EQ(berts["march_content"], militia(30));
    EXPECT_EQ(defencesOf(carl), carlsBefore + 1);
    EXPECT_EQ(soldiers(newest(carl, 12)), 50);
    Json detail = anna.ask("gbd", {{"mail_id", annas["id"]}, {"page", 0}, {"target", anna.uid}})["detail_list"];
    for (const Json& row : detail) EXPECT_NE(row["uid"], bert.uid) << detail;

    // A leader who joins the defenders on his way strikes nothing: erik's rally, which anna joins, turns home whole.
    Client& erik = logIn("erik");
    ASSERT_FALSE(refused(erik.ask("ja", {{"alliance_id", keep}})));
    waitForHome(anna, called["id"]);
    const Json erikCalled = send(erik, 16, cityOf(carl), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(erikCalled)) << erikCalled;
    const Json annaJoined = send(anna, 15, cityOf(erik), {{"warid", erikCalled["warid"]}}, 40);
    ASSERT_FALSE(refused(annaJoined)) << annaJoined;
    advance(300 * kSecondMs);
    const Json erikLeads = marchOf(erik, erikCalled["id"]);
    ASSERT_EQ(erikLeads["march_type"], 18);
    ASSERT_FALSE(refused(erik.ask("qa")));
    ASSERT_FALSE(refused(erik.ask("ja", {{"alliance_id", wolves}})));
    // Until it arrives the rally is still the one that his former alliance called, under its name and tag.
    const Json listed = anna.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"];
    ASSERT_EQ(listed.size(), 1u) << listed;
    EXPECT_EQ(listed.at(0)["att_alliance_shortname"], "STK");
    EXPECT_EQ(listed.at(0)["att_alliance_name"], "Stone Keep");
    const Json annasBefore = newest(anna, 12);
    advance(erikLeads["endtime"].asInt() - erikLeads["starttime"].asInt());
    EXPECT_EQ(newest(anna, 12)["id"], annasBefore["id"]);
    EXPECT_EQ(defencesOf(carl), carlsBefore + 1);
    EXPECT_EQ(newest(anna, 52)["params"]["tips"], "The rally's leader was the target's ally when it arrived.");
    EXPECT_EQ(newest(erik, 52)["params"]["tips"], "The target was an ally's when the rally arrived.");
    EXPECT_EQ(marchOf(anna, annaJoined["id"])["march_content"], militia(40));
    EXPECT_EQ(marchOf(erik, erikCalled["id"])["march_content"], militia(50));
    EXPECT_TRUE(anna.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"].empty());

    // Nor does a lord's own attack, sent before he joined the city's alliance, strike it.
    Client& finn = logIn("finn");
    const Json attack = send(finn, 4, cityOf(carl), Json::object(), 20);
    ASSERT_FALSE(refused(attack)) << attack;
    ASSERT_FALSE(refused(finn.ask("ja", {{"alliance_id", wolves}})));
    advance(attack["endtime"].asInt() - attack["starttime"].asInt());
    EXPECT_EQ(defencesOf(carl), carlsBefore + 1);
    EXPECT_EQ(marchOf(finn, attack["id"])["march_content"], militia(20));
    EXPECT_EQ(newest(finn, 52)["params"]["tips"], "The city was an ally's when your troops arrived.");
}

TEST_F(AlliedMarchesTest, TheAllianceThatDefendsARallysTargetIsTheOneOfItsLordNow) {
    // Dora's city, against which anna's rally gathers, is defended by her alliance, carl's.
    Client& carl = logIn("carl");
    Client& dora = logIn("dora");
    const Json allianceId = allyCarlAndDora(carl, dora);
    const Json called = send(anna, 16, cityOf(dora), {{"rally_time_index", 4}});
    ASSERT_FALSE(refused(called)) << called;
    const auto defended = [&](Client& lord) {
        return lord.ask("gawl", {{"page", 0}, {"war_tag", 1}})["alliance_war_list"];
    };
    ASSERT_EQ(defended(carl).size(), 1u);
    EXPECT_EQ(defended(carl).at(0)["def_alliance_id"], allianceId);

    // Once she has left it, the war is no longer carl's alliance's to defend: neither its list, nor its badge, nor the
    // war's next change names it, and his game hears that the war is gone from it.
    ASSERT_FALSE(refused(dora.ask("qa")));
    EXPECT_TRUE(defended(carl).empty());
    ASSERT_FALSE(refused(bert.ask("m", to(cityOf(anna))
                                           .with({{"queueid", slot(bert, 0)},
                                                  {"march_type", 15},
                                                  {"warid", called["warid"]},
                                                  {"march_content", militia(10)}}))));
    EXPECT_EQ(carl.last("paw")["operation"], "DEL");
    EXPECT_EQ(carl.last("paw")["war_id"], called["warid"]);
    EXPECT_EQ(anna.last("paw")["war_data"]["def_alliance_id"], "");
    advance(0);
    Json badges = Json::object();
    for (const Json& frame : carl.frames) {
        if (frame["cmd"] == "pmui" && frame["params"]["tips"].isObject()) badges.merge(frame["params"]["tips"]);
    }
    EXPECT_EQ(badges["alliance_war_defense_nums"], 0) << badges;
}

TEST_F(AlliedMarchesTest, ALordWhoWatchesAnAreaOfTheMapSeesTheMarchesThatLeaveItAndTheirEnd) {
    // Carl's game watches the block of the plane round bert's city, as its map subscribes the areas that it shows.
    Client& carl = logIn("carl");
    const int64_t id = world::tileId(cityOf(bert));
    const int64_t x = id % 100000;
    const int64_t y = id / 100000;
    carl.ask("sma", {{"cross_map_area",
                      Json::array({{{"minX", x - 4}, {"minY", y - 10}, {"maxX", x + 4}, {"maxY", y + 10}}})}});
    const Json sent =
        bert.ask("s", to(rivalCity()).with({{"march_type", 6}, {"queueid", slot(bert, 0)}, {"map_id", 1}}));
    ASSERT_FALSE(refused(sent)) << sent;
    const Json seen = carl.last("pmmq");
    ASSERT_EQ(seen["march_data"].size(), 1u) << seen;
    EXPECT_EQ(seen["march_data"].at(0)["id"], sent["id"]);
    EXPECT_EQ(seen["march_data"].at(0)["uid"], bert.uid);
    // It sets out aimed at the rival, as the scouts' own lord sees it.
    EXPECT_FALSE(sent["target_uid"].asString().empty()) << sent;
    for (const char* key : {"target_uid", "target_name", "target_map_type"})
        EXPECT_EQ(seen["march_data"].at(0)[key], sent[key]) << key;
    // Anna watches nothing there, and hears nothing of it.
    EXPECT_TRUE(anna.last("pmmq").isNull());
    // Home again, the march leaves carl's map.
    waitForHome(bert, sent["id"]);
    const Json gone = carl.last("pemq");
    ASSERT_EQ(gone["queues"].size(), 1u) << gone;
    EXPECT_EQ(gone["queues"].at(0)["id"], sent["id"]);

    // An attack that bert's lord leads with his wolf: carl's map sees it set out with its lord, beast and target.
    const Json attack = march(bert, rivalCity(), 4, 50, 0, {{"general", true}, {"beast", Json::array({800001})}});
    ASSERT_FALSE(refused(attack)) << attack;
    const Json shown = carl.last("pmmq")["march_data"].at(0);
    EXPECT_EQ(shown["id"], attack["id"]);
    EXPECT_EQ(shown["general"], 1);
    EXPECT_EQ(shown["hero_name"], attack["hero_name"]);
    EXPECT_EQ(shown["beast"], "[800001]");
    EXPECT_FALSE(attack["target_uid"].asString().empty());
    EXPECT_EQ(shown["target_uid"], attack["target_uid"]);

    // A caravan to anna sets out aimed at her.
    const world::Place home = cityOf(anna);
    const Json caravan = bert.ask(
        "rh",
        to(home).with({{"queueid", slot(bert, 2)}, {"map_id", world::tileId(home)}, {"rss", {{"600001", 1000.0}}}}));
    ASSERT_FALSE(refused(caravan)) << caravan;
    const Json helping = carl.last("pmmq")["march_data"].at(0);
    EXPECT_EQ(helping["id"], caravan["id"]);
    EXPECT_EQ(caravan["target_uid"], anna.uid);
    for (const char* key : {"target_uid", "target_name", "target_map_type"})
        EXPECT_EQ(helping[key], caravan[key]) << key;
}

TEST_F(AlliedMarchesTest, AnAttackOnAShieldedCityFightsNothingAndAnAttackOrAScoutEndsTheAttackersOwnShield) {
    constexpr int32_t kMagicShield = 1031000;
    Client& carl = logIn("carl");
    // Of an alliance of his own, which he rallies.
    ASSERT_FALSE(refused(carl.ask("ca", {{"alliance_name", "Red Hand"}, {"alliance_shortname", "RDH"}})));
    const world::Place target = cityOf(carl);
    const auto raiseShield = [&](Client& client) {
        buy(client, kMagicShield, 1);
        const Json used = client.ask("ui", {{"item_id", kMagicShield}, {"item_nums", 1}, {"bag_flag", false}});
        ASSERT_FALSE(refused(used)) << used;
    };
    // Whether the lord's city shows its shield on the map, and his buffs hold it.
    const auto shielded = [&](const Client& client) {
        const world::Place city = cityOf(client);
        const Json tile = anna.ask("gmtd", {{"x", city.x}, {"y", city.y}, {"server_id", city.serverId}});
        bool buff = false;
        game().withPlayer(client.uid, [&](Context& c) { buff = effects::isShielded(std::as_const(c)); });
        EXPECT_EQ(tile["map_data"].at(0)["is_guard"].asInt() > 0, buff) << tile;
        return buff;
    };

    // Anna's attack is on its way when carl raises his shield: it fights nothing, and comes home whole.
    firstMail = std::max(newestMail(anna), newestMail(carl));
    const Json attack = send(anna, 4, target);
    ASSERT_FALSE(refused(attack)) << attack;
    // So are bert's scouts: they see nothing.
    const Json scouts = bert.ask("s", to(target).with({{"march_type", 6}, {"queueid", slot(bert, 0)}, {"map_id", 1}}));
    ASSERT_FALSE(refused(scouts)) << scouts;
    raiseShield(carl);
    ASSERT_TRUE(shielded(carl));
    // He hears at his city that his shield is raised, by its name and the time.
    const Json raised = newest(carl, 39);
    ASSERT_FALSE(raised.isNull());
    EXPECT_EQ(raised["params"]["buff_name"], "status_name_8") << raised;
    EXPECT_EQ(raised["params"]["x"], target.x);
    EXPECT_EQ(raised["params"]["y"], target.y);
    EXPECT_EQ(raised["params"]["world_server_id"], target.serverId);
    EXPECT_GT(raised["params"]["timestamp"].asInt(), 0);
    EXPECT_TRUE(newest(carl, 41).isNull());
    // A shield raised while it holds replaces it, and he hears which shield it replaced.
    raiseShield(carl);
    const Json replaced = newest(carl, 41);
    ASSERT_FALSE(replaced.isNull());
    EXPECT_EQ(replaced["params"]["buff_name"], "status_name_8") << replaced;
    EXPECT_EQ(replaced["params"]["old_buff_name"], "status_name_8") << replaced;
    EXPECT_EQ(replaced["params"]["x"], target.x);
    EXPECT_EQ(replaced["params"]["timestamp"].asInt(), raised["params"]["timestamp"].asInt());
    const Json defence = stateOf(carl)["army"];
    advance(attack["endtime"].asInt() - attack["starttime"].asInt());
    const Json report = newest(anna, 12);
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ(report["params"]["error"], 2) << report;
    EXPECT_EQ(report["params"]["battle_flag"], 1);
    EXPECT_EQ(report["params"]["contents"]["def"]["uid"], carl.uid);
    EXPECT_EQ(report["params"]["contents"]["def"]["name"], attack["target_name"]);
    EXPECT_EQ(marchOf(anna, attack["id"])["march_content"][std::to_string(kMilitia)], 50);
    EXPECT_EQ(stateOf(carl)["army"], defence);
    EXPECT_TRUE(newest(carl, 12).isNull());
    advance(std::max<int64_t>(scouts["endtime"].asInt() - attack["endtime"].asInt(), 0));
    EXPECT_TRUE(newest(bert, 7).isNull());
    EXPECT_EQ(newest(bert, 50)["params"]["tips"], "The target was under a shield when the scouts arrived.");
    // It names the lord whom they went to see by his alliance's tag too.
    EXPECT_EQ(newest(bert, 50)["params"]["a_shortname"], "RDH");
    EXPECT_TRUE(newest(carl, 9).isNull());
    EXPECT_TRUE(shielded(carl));
    waitForHome(anna, attack["id"]);
    waitForHome(bert, scouts["id"]);

    // Marching out against another ends the lord's own shield, and the report of its end says how.
    struct Case {
        const char* what;
        std::function<Json(Client&)> march;
        int32_t cause;
    };
    const world::Place rival = cityOf(anna);
    const Case cases[] = {
        {"attack", [&](Client& lord) { return send(lord, 4, rival); }, 1},
        {"scout",
         [&](Client& lord) {
             return lord.ask("s", to(rival).with({{"march_type", 6}, {"queueid", slot(lord, 1)}, {"map_id", 1}}));
         },
         2},
        {"rally",
         [&](Client& lord) {
             return send(lord, 16, rival, {{"rally_time_index", 1}});
         },
         3},
    };
    for (const Case& played : cases) {
        SCOPED_TRACE(played.what);
        firstMail = newestMail(carl);
        const bool before = shielded(carl);
        raiseShield(carl);
        ASSERT_TRUE(shielded(carl));
        // A shield raised after the last one fell is raised anew; one that still held is replaced.
        EXPECT_EQ(newest(carl, 39).isNull(), before);
        EXPECT_EQ(newest(carl, 41).isNull(), !before);
        const Json sent = played.march(carl);
        ASSERT_FALSE(refused(sent)) << sent;
        EXPECT_FALSE(shielded(carl));
        const Json buffs = carl.last("pbl")["buff"];
        EXPECT_TRUE(std::ranges::none_of(buffs, [](const Json& buff) {
            return buff["buff_type"].asInt() / 10 == 70008;
        })) << buffs;
        const Json fell = newest(carl, 40);
        ASSERT_FALSE(fell.isNull());
        EXPECT_EQ(fell["params"]["type"], played.cause) << fell;
        // The shield's name, as the report's language table names it.
        EXPECT_EQ(fell["params"]["buff_name"], "status_name_8");
        EXPECT_EQ(fell["params"]["x"], target.x);
        EXPECT_EQ(fell["params"]["world_server_id"], target.serverId);
        waitForHome(carl, sent["id"]);
    }
}

TEST_F(AlliedMarchesTest, ABeastIsAwayWithItsMarchUntilItIsHomeAndGoesWithNoOtherMeanwhile) {
    constexpr int32_t kWolf = 800001;
    const auto wolf = [&] { return stateOf(anna)["beasts"][std::to_string(kWolf)]["status"].asInt(); };
    const auto told = [&] { return anna.last("egsi")["beast_list"].find("beast_id", kWolf)->operator[]("status"); };
    ASSERT_EQ(wolf(), 0);
    const Json withWolf{{"beast", Json::array({kWolf})}};
    const Json sent = send(anna, 4, rivalCity(), withWolf);
    ASSERT_FALSE(refused(sent)) << sent;
    EXPECT_EQ(sent["beast"], fmt::format("[{}]", kWolf));
    // Away with the march, as the barracks that the march leaves tell the march screen's beast chooser.
    EXPECT_EQ(wolf(), 1);
    EXPECT_EQ(told(), 1);
    // Meanwhile it goes with no other march, nor onto the wall; the march refused takes no troops.
    const Json before = stateOf(anna)["army"];
    const Json again = march(anna, rivalCity(), 4, 50, 1, withWolf);
    EXPECT_EQ(again["response_c"], 140015) << again;
    EXPECT_EQ(stateOf(anna)["army"], before);
    EXPECT_TRUE(refused(anna.ask("mdfa", {{"field_id", 1}, {"monster_id", kWolf}})));
    waitForHome(anna, sent["id"]);
    EXPECT_EQ(wolf(), 0);
    EXPECT_EQ(told(), 0);
    EXPECT_FALSE(refused(send(anna, 4, rivalCity(), withWolf)));
}

TEST_F(AlliedMarchesTest, AMarchCalledHomeFromItsWayTakesTheRecallItemOrItsPriceAndTheMapSeesItTurn) {
    constexpr int32_t kRecall = 1000000;
    constexpr int64_t kRecallPrice = 40;
    Client& carl = logIn("carl");
    const world::Place target = rivalCity();
    const int64_t id = world::tileId(target);
    carl.ask("sma", {{"cross_map_area", Json::array({{{"minX", id % 100000 - 4},
                                                      {"minY", id / 100000 - 10},
                                                      {"maxX", id % 100000 + 4},
                                                      {"maxY", id / 100000 + 10}}})}});
    const auto recall = [&](const Json& march) { return anna.ask("rt", {{"queueid", march["id"]}}); };
    setItems(anna, kRecall, 0);
    const int64_t diamonds = resourceOf(anna, city::kDiamonds);

    // Without the item, the recall buys one at its price; the lord's own map and carl's see the march turn.
    const Json first = march(anna, target, 4, 50, 0);
    ASSERT_FALSE(refused(first)) << first;
    advance(kSecondMs);
    const Json back = recall(first);
    ASSERT_FALSE(refused(back)) << back;
    EXPECT_EQ(back["march_type"], 7);
    EXPECT_EQ(back["recall"], 1);
    EXPECT_EQ(resourceOf(anna, city::kDiamonds), diamonds - kRecallPrice);
    EXPECT_EQ(anna.last("pmu")["march_data"].at(0)["march_type"], 7);
    EXPECT_EQ(carl.last("pmmq")["march_data"].at(0)["march_type"], 7);
    EXPECT_EQ(carl.last("pmmq")["march_data"].at(0)["recall"], 1);

    // With one in the bag, the item goes and the gold stays.
    setItems(anna, kRecall, 1);
    const Json second = march(anna, target, 4, 50, 1);
    ASSERT_FALSE(refused(second)) << second;
    EXPECT_FALSE(refused(recall(second)));
    EXPECT_EQ(itemsOf(anna, kRecall), 0);
    EXPECT_EQ(resourceOf(anna, city::kDiamonds), diamonds - kRecallPrice);

    // With neither, the march walks on.
    setResource(anna, city::kDiamonds, kRecallPrice - 1);
    const Json third = march(anna, target, 4, 50, 2);
    ASSERT_FALSE(refused(third)) << third;
    EXPECT_TRUE(refused(recall(third)));
    EXPECT_EQ(marchOf(anna, third["id"])["march_type"], 4);
    EXPECT_EQ(resourceOf(anna, city::kDiamonds), kRecallPrice - 1);
}

TEST_F(AlliedMarchesTest, TheWarsDetailSpeedsUpAMembersMarchToTheRally) {
    constexpr int32_t kSwiftMarch = 1010201;  // 25% of what is left
    const world::Place rallyPoint = cityOf(anna);
    const Json called = send(anna, 16, rivalCity(), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    // The leader watches the war's detail, as its screen asks when it opens.
    anna.ask("swdu", {{"type", 0}, {"alliance_id", stateOf(anna)["user"]["alliance_id"]}, {"war_id", called["warid"]}});
    const Json joined = send(bert, 15, rallyPoint, {{"warid", called["warid"]}});
    ASSERT_FALSE(refused(joined)) << joined;
    const int64_t left = joined["endtime"].asInt() - engine::Clock::nowMs();
    ASSERT_GT(left, 0);
    const auto bertsRow = [&] {
        const Json detail = anna.last("egawd");
        const Json* row = detail["queue_list"].find("uid", bert.uid);
        return row != nullptr ? *row : Json();
    };

    // The leader speeds up bert's march from the war's detail, which names its owner, as the speed-up screen sends it.
    giveItems(anna, kSwiftMarch, 1);
    const Json target = {{"target_uid", bert.uid}, {"queue_id", joined["id"]}, {"queue_type", 5}};
    const Json used =
        anna.ask("ui", {{"item_id", kSwiftMarch}, {"item_nums", 1}, {"bag_flag", false}, {"item_params", target}});
    ASSERT_EQ(used["response_status"], 200) << used;
    EXPECT_EQ(marchOf(bert, joined["id"])["endtime"].asInt(), engine::Clock::nowMs() + left * 3 / 4);
    EXPECT_EQ(bert.last("pmu")["id"], joined["id"]);
    // The detail that she watches shows his march sooner there, and then waiting at the rally point.
    EXPECT_EQ(bertsRow()["endtime"], marchOf(bert, joined["id"])["endtime"]) << anna.last("egawd");
    advance(left);
    EXPECT_EQ(marchOf(bert, joined["id"])["march_type"], 17);
    EXPECT_EQ(bertsRow()["march_type"], 17) << anna.last("egawd");

    // A lord outside the alliance has no march that the player may speed up, and the item stays.
    Client& carl = logIn("carl");
    giveItems(anna, kSwiftMarch, 1);
    const Json stranger =
        anna.ask("ui", {{"item_id", kSwiftMarch},
                        {"item_nums", 1},
                        {"bag_flag", false},
                        {"item_params", {{"target_uid", carl.uid}, {"queue_id", joined["id"]}, {"queue_type", 5}}}});
    EXPECT_EQ(stranger["response_c"], marches::kNotMarching);
    EXPECT_EQ(itemsOf(anna, kSwiftMarch), 1);
}

TEST_F(AlliedMarchesTest, AMarchOfARallyOnItsWayToStrikeSpedUpHastensTheWholeRally) {
    constexpr int32_t kSwiftMarch = 1010201;  // 25% of what is left
    const Json called = send(anna, 16, rivalCity(), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    const Json joined = send(bert, 15, cityOf(anna), {{"warid", called["warid"]}});
    ASSERT_FALSE(refused(joined)) << joined;
    advance(300 * kSecondMs);
    ASSERT_EQ(marchOf(bert, joined["id"])["march_type"], 19);
    const int64_t left = marchOf(anna, called["id"])["endtime"].asInt() - engine::Clock::nowMs();
    ASSERT_GT(left, 0);

    // Bert speeds up his own march of the rally from his march list, as the speed-up screen sends it.
    giveItems(bert, kSwiftMarch, 1);
    const Json target = {{"target_uid", bert.uid}, {"queue_id", joined["id"]}, {"queue_type", 5}};
    const Json used =
        bert.ask("ui", {{"item_id", kSwiftMarch}, {"item_nums", 1}, {"bag_flag", false}, {"item_params", target}});
    ASSERT_EQ(used["response_status"], 200) << used;
    // The rally goes as one: every march of it, and the war that the alliance's list shows, arrive sooner together.
    const int64_t arrival = engine::Clock::nowMs() + left - left / 4;
    EXPECT_EQ(marchOf(bert, joined["id"])["endtime"].asInt(), arrival);
    EXPECT_EQ(marchOf(anna, called["id"])["endtime"].asInt(), arrival);
    EXPECT_EQ(anna.last("pmu")["endtime"].asInt(), arrival);
    const Json listed = bert.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"];
    ASSERT_EQ(listed.size(), 1u) << listed;
    EXPECT_EQ(listed.at(0)["endtime"].asInt(), arrival);

    // Bert's troops strike with the rally, and each lord has his report of it.
    advance(arrival - engine::Clock::nowMs());
    EXPECT_EQ(marchOf(anna, called["id"])["march_type"], 20);
    EXPECT_EQ(marchOf(bert, joined["id"])["march_type"], 20);
    for (Client* lord : {&anna, &bert}) {
        const Json report = newest(*lord, 12);
        ASSERT_FALSE(report.isNull()) << lord->uid;
        EXPECT_EQ(report["params"]["battle_status"], 3) << report;
    }
}

TEST_F(AlliedMarchesTest, TheLeaderCallsHisRallyHomeFromItsWayToStrikeAndEveryMarchOfItTurns) {
    constexpr int32_t kRecall = 1000000;
    const Json called = send(anna, 16, rivalCity(), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    const Json joined = send(bert, 15, cityOf(anna), {{"warid", called["warid"]}});
    ASSERT_FALSE(refused(joined)) << joined;
    advance(300 * kSecondMs);
    const Json striking = marchOf(anna, called["id"]);
    ASSERT_EQ(striking["march_type"], 18);
    advance((striking["endtime"].asInt() - engine::Clock::nowMs()) / 2);

    // The leader's march window calls it back with the recall item, as for any march on its way.
    setItems(anna, kRecall, 1);
    const Json back = anna.ask("rt", {{"queueid", called["id"]}});
    ASSERT_FALSE(refused(back)) << back;
    EXPECT_EQ(back["march_type"], 20);
    EXPECT_EQ(itemsOf(anna, kRecall), 0);
    // The rally turns as one: the member's march too, from where it is, and the war is over for both alliances.
    const Json following = marchOf(bert, joined["id"]);
    EXPECT_EQ(following["march_type"], 20) << following;
    EXPECT_EQ(following["recall"], 1) << following;
    EXPECT_EQ(following["endtime"], marchOf(anna, called["id"])["endtime"]) << following;
    EXPECT_EQ(bert.last("pmu")["march_type"], 20);
    EXPECT_EQ(bert.last("paw")["operation"], "DEL");
    EXPECT_TRUE(bert.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"].empty());

    // Nobody fights: both come home with their troops, and neither has a battle's report.
    waitForHome(anna, called["id"]);
    waitForHome(bert, joined["id"]);
    EXPECT_TRUE(newest(anna, 12).isNull());
    EXPECT_TRUE(newest(bert, 12).isNull());
}

TEST_F(AlliedMarchesTest, ASlotUnlockedForAMemberCostsWhatItsPlaceCostsAndIsHisWhenHeJoins) {
    const Json called = send(anna, 16, rivalCity(), {{"rally_time_index", 4}});
    ASSERT_FALSE(refused(called)) << called;
    const Json warId = called["warid"];
    const auto banners = [this](const Client& client) {
        int64_t held = 0;
        game().withPlayer(client.uid, [&](Context& c) { held = items::count(c, kRallyBanner); });
        return held;
    };
    // Slot 4, the first locked one, costs one banner; without it nothing opens.
    EXPECT_TRUE(refused(bert.ask("eatml", {{"warid", warId}, {"slot_type", 1}})));
    buy(bert, kRallyBanner, 3);
    const Json unlocked = bert.ask("eatml", {{"warid", warId}, {"slot_type", 1}});
    ASSERT_EQ(unlocked["flag"], 1) << unlocked;
    EXPECT_EQ(banners(bert), 2);
    const Json kept = unlocked["war_data"]["slots"].at(3);
    EXPECT_EQ(kept["status"], 1);
    EXPECT_EQ(kept["uid"], bert.uid);
    // One kept place a member; the leader, who is in the rally, keeps none for himself.
    EXPECT_TRUE(refused(bert.ask("eatml", {{"warid", warId}, {"slot_type", 1}})));
    buy(anna, kRallyBanner, 1);
    EXPECT_TRUE(refused(anna.ask("eatml", {{"warid", warId}, {"slot_type", 1}})));

    // Bert's march takes the place kept for him, and the open ones stay open; watching the war's detail, he sees
    // his march in it at once.
    EXPECT_EQ(bert.ask("swdu", {{"type", 0}, {"war_id", warId}})["success"], true);
    ASSERT_FALSE(refused(send(bert, 15, cityOf(anna), {{"warid", warId}})));
    const Json slots = anna.last("paw")["war_data"]["slots"];
    EXPECT_EQ(slots.at(3)["uid"], bert.uid);
    for (size_t open = 0; open < 3; ++open) EXPECT_EQ(slots.at(open)["status"], 0) << open;
    const Json detail = bert.last("egawd");
    ASSERT_EQ(detail["queue_list"].size(), 2u) << detail;
    EXPECT_EQ(detail["queue_list"].at(1)["uid"], bert.uid);
    EXPECT_EQ(detail["warinfo"]["slots"].at(3)["uid"], bert.uid);

    // Renamed while the rally waits, he is shown by his new name.
    rename(bert, "Bertram");
    const Json war = anna.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"].at(0);
    EXPECT_EQ(war["slots"].at(3)["nickname"], "Bertram");
}

TEST_F(AlliedMarchesTest, TheFirstAllianceOfANewWorldGathersARallyThatALordWhoJoinsItFinds) {
    std::string first;
    game().withPlayer(anna.uid, [&](Context& c) {
        for (const std::string& id : c.world("alliances").keys()) {
            if (first.empty() || std::stoll(id) < std::stoll(first)) first = id;
        }
    });
    Client& cara = logIn("cara");
    ASSERT_FALSE(refused(cara.ask("ja", {{"alliance_id", first}})));
    const Json wars = cara.ask("gawl", {{"page", 0}, {"war_tag", 0}})["alliance_war_list"];
    ASSERT_EQ(wars.size(), 1u);
    const Json war = wars.at(0);
    EXPECT_EQ(war["type"], 2);
    EXPECT_GT(war["endtime"].asInt() - war["starttime"].asInt(), 30 * 60 * kSecondMs);
    EXPECT_GT(war["att_troops_total"].asInt(), 0);
    const Json detail = cara.ask("gawd", {{"warid", war["id"]}, {"page", 0}});
    ASSERT_EQ(detail["queue_list"].size(), 1u);
    EXPECT_EQ(detail["queue_list"].at(0)["uid"], war["att_uid"]);
}

TEST_F(AlliedMarchesTest, MembersWhomNobodyPlaysAnswerARallyCallWithPartOfTheirTroops) {
    // Anna and bert leave their alliance for the seeded open one round anna's city, whose other lords nobody plays.
    ASSERT_FALSE(refused(bert.ask("qa")));
    ASSERT_FALSE(refused(anna.ask("qa")));
    std::string wardens;
    std::vector<std::string> members;
    game().withPlayer(anna.uid, [&](Context& c) {
        for (const auto& [id, alliance] : c.world("alliances").members()) {
            if (alliance["short_name"].asString() == "IRW") wardens = id;
        }
        members = alliance::membersOf(c, wardens);
    });
    ASSERT_FALSE(wardens.empty());
    ASSERT_FALSE(refused(anna.ask("ja", {{"alliance_id", wardens}})));
    ASSERT_FALSE(refused(bert.ask("ja", {{"alliance_id", wardens}})));

    const Json called = send(anna, 16, rivalCity(), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    // The players of the alliance have half a minute to themselves.
    EXPECT_EQ(anna.last("paw")["war_data"]["member"], 0);
    advance(30 * kSecondMs);
    const Json war = anna.last("paw")["war_data"];
    ASSERT_GE(war["member"].asInt(), 1) << war;
    EXPECT_LT(war["att_troops_total"].asInt(), war["att_troops_max"].asInt());
    EXPECT_LE(war["att_troops_total"].asInt(), war["att_troops_max"].asInt());
    // Each came with half of a kind of troop at most, marches to anna's city, and takes an open place; only once.
    int32_t marching = 0;
    game().withPlayer(anna.uid, [&](Context& c) {
        for (const std::string& uid : members) {
            Context member = c.as(uid);
            for (const Json& march : member.player["marches"]["slots"]) {
                if (march["warid"] != called["warid"]) continue;
                ++marching;
                EXPECT_EQ(march["march_type"], 15);
                EXPECT_EQ(march["endX"], cityOf(anna).x);
                EXPECT_LE(march["endtime"].asInt(), called["endtime"].asInt());
                for (const auto& [id, count] : march["march_content"].members())
                    EXPECT_LE(count.asInt(), member.player["army"]["troops"][id].asInt() + 1);
            }
        }
    });
    EXPECT_EQ(marching, war["member"].asInt());
    advance(30 * kSecondMs);
    EXPECT_EQ(anna.last("paw")["war_data"]["member"], war["member"]);

    // A lord who plays answers nothing by himself: bert stays at home.
    const Json berts = stateOf(bert);
    for (const Json& march : berts["marches"]["slots"]) EXPECT_NE(march["warid"], called["warid"]);

    // The rally leaves with them and each files the report of the one fight.
    advance(240 * kSecondMs);
    const Json leading = marchOf(anna, called["id"]);
    EXPECT_EQ(leading["march_type"], 18);
    advance(leading["endtime"].asInt() - leading["starttime"].asInt());
    const Json report = newest(anna, 12);
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ(report["params"]["battle_type"], 2);
    waitForHome(anna, called["id"]);
}

TEST_F(AlliedMarchesTest, ARallyFightsAMonsterThatNoLordFacesAlone) {
    // The weakest monster nearby that takes a rally.
    constexpr int32_t kMenAtArms = 200104;
    const world::Place home = cityOf(anna);
    world::Place lair;
    int64_t health = 0;
    int64_t troopPower = 0;
    game().withPlayer(anna.uid, [&](Context& c) {
        troopPower = c.table("arms_des")[kMenAtArms]["power"].asInt();
        for (int32_t dy = -60; dy <= 60; ++dy) {
            for (int32_t dx = -60; dx <= 60; ++dx) {
                const world::Place place{home.x + dx, home.y + dy, kServerId};
                const Json tile = world::tileAt(c, place);
                if (tile["monster_cfg"]["attack_type"].asInt() != 1) continue;
                if (health == 0 || tile["health"].asInt() < health) {
                    lair = place;
                    health = tile["health"].asInt();
                }
            }
        }
    });
    ASSERT_NE(lair.serverId, 0);
    ASSERT_GT(troopPower, 0);
    // One lord alone may not hunt it, nor call a rally against a lord's city with the monsters' march type.
    EXPECT_TRUE(refused(send(anna, 24, lair)));
    EXPECT_TRUE(refused(send(anna, 61, rivalCity(), {{"rally_time_index", 0}})));

    // Each lord brings half of what fells it in the fight's rounds.
    const int64_t each = health / (2 * marches::kMostRounds * troopPower) + 1;
    const Json troops{{std::to_string(kMenAtArms), each}};
    for (const Client* lord : {&anna, &bert}) operate(*lord, "give troops", {{"troop", kMenAtArms}, {"count", each}});
    // Each hero spends the monster's stamina, the leader's on the call and a member's on joining; without it, neither
    // goes.
    const auto energy = [&](const Client& lord) { return stateOf(lord)["general"]["physical"].asInt(); };
    int64_t stamina = 0;
    game().withPlayer(anna.uid,
                      [&](Context& c) { stamina = world::tileAt(c, lair)["monster_cfg"]["stamina_need"].asInt(); });
    ASSERT_GT(stamina, 1);
    setEnergy(anna, stamina - 1);
    const Json tired = send(anna, 61, lair, {{"rally_time_index", 0}, {"march_content", troops}}, 0);
    EXPECT_EQ(tired["response_c"], heroes::kNotEnoughEnergy) << tired;
    EXPECT_EQ(marchOf(anna, slot(anna, 0))["status"], 0);
    setEnergy(anna, stamina + 5);
    setEnergy(bert, stamina + 5);
    const Json called = send(anna, 61, lair, {{"rally_time_index", 0}, {"march_content", troops}}, 0);
    ASSERT_FALSE(refused(called)) << called;
    EXPECT_EQ(energy(anna), 5);
    const Json war = bert.last("paw")["war_data"];
    EXPECT_EQ(war["rally_type"], world::kDragon);
    EXPECT_EQ(war["def_map_type"], world::kDragon);
    game().withPlayer(anna.uid, [&](Context& c) {
        const Json tile = world::tileAt(c, lair);
        EXPECT_EQ(war["former_creature_level"], tile["level"]) << war;
        EXPECT_EQ(war["stamina_need"], tile["monster_cfg"]["stamina_need"].asInt()) << war;
        // The defender's side names the monster, by the name that its tile's window shows.
        EXPECT_EQ(war["def_nickname"], tile["monster_cfg"]["name"]) << war;
        EXPECT_FALSE(war["def_nickname"].asString().empty());
    });
    EXPECT_TRUE(refused(send(bert, 15, cityOf(anna), {{"warid", called["warid"]}})));
    const Json joined = send(bert, 66, cityOf(anna), {{"warid", called["warid"]}, {"march_content", troops}}, 0);
    ASSERT_FALSE(refused(joined)) << joined;
    EXPECT_EQ(energy(bert), 5);

    // The monster falls to the rally, and each lord counts it as slain, in his deeds and in the festival's way of
    // slaying monsters.
    const auto slain = [&](const Client& lord) { return stateOf(lord)["deeds"]["monsters"].asInt(); };
    const int64_t annasBefore = slain(anna);
    const int64_t bertsBefore = slain(bert);
    const auto festival = [](Client& lord) {
        const Json listed = lord.ask("gei", {{"event_id", 0}});
        const Json* event = listed["event_info"].find("schedule_id", events::kFestival);
        return event ? *event : Json();
    };
    const Json ways = festival(anna)["scores"];
    const Json* slaying = ways.find("type", events::kSlayingWay);
    ASSERT_NE(slaying, nullptr);
    const int64_t points = (*slaying)["point"].asInt();
    ASSERT_GT(points, 0);
    const int64_t annasScore = festival(anna)["my_score"].asInt();
    const int64_t bertsScore = festival(bert)["my_score"].asInt();
    advance(60 * kSecondMs);
    const Json leading = marchOf(anna, called["id"]);
    EXPECT_EQ(leading["march_type"], 63);
    EXPECT_EQ(marchOf(bert, joined["id"])["march_type"], 64);
    advance(leading["endtime"].asInt() - leading["starttime"].asInt());
    EXPECT_EQ(marchOf(anna, called["id"])["march_type"], 65);
    for (Client* lord : {&anna, &bert}) {
        const Json report = newest(*lord, 24);
        ASSERT_FALSE(report.isNull());
        EXPECT_EQ(report["params"]["health_reduce"].asInt(), health);
    }
    // One fight with the power of both, of which each hears.
    const Json annas = newest(anna, 24)["params"];
    const Json berts = newest(bert, 24)["params"];
    EXPECT_EQ(annas["health_reduce"], berts["health_reduce"]);
    EXPECT_EQ(annas["contents"]["att"]["power"], berts["contents"]["att"]["power"]);
    EXPECT_EQ(annas["contents"]["att"]["power"], 2 * each * troopPower);
    // Each report describes the monster, is titled a rally won, lists every hunter's share, and its detail names
    // every hunter.
    for (Client* lord : {&anna, &bert}) {
        const Json report = newest(*lord, 24);
        const Json& params = report["params"];
        EXPECT_EQ(params["monster_cfg"]["id"].asInt(), params["monster_id"].asInt()) << params;
        EXPECT_EQ(params["title_flag"], 4) << params;
        Json shares = Json::array();
        for (const Json& share : params["rally_reward"]) shares.push(share["uid"]);
        EXPECT_EQ(shares, Json::array({anna.uid, bert.uid})) << params;
        const Json detail = lord->ask("gbd", {{"mail_id", report["id"]}, {"page", 0}, {"target", lord->uid}});
        Json hunters = Json::array();
        for (const Json& row : detail["detail_list"]) hunters.push(row["uid"]);
        EXPECT_EQ(hunters, Json::array({anna.uid, bert.uid})) << detail;
    }
    // The pack that fell was slain by both: each hunter's report counts his share, and the shares and the detail's
    // kills make up the fallen.
    const auto sum = [](const Json& soldiers, std::initializer_list<const char*> fields) {
        int64_t total = 0;
        for (const auto& [id, soldier] : soldiers.members()) {
            for (const char* field : fields) total += soldier[field].asInt();
        }
        return total;
    };
    const int64_t fallen = sum(annas["contents"]["def"]["soldiers"], {"losses", "wounded"});
    ASSERT_GT(fallen, 1);
    EXPECT_EQ(sum(berts["contents"]["def"]["soldiers"], {"losses", "wounded"}), fallen);
    const int64_t annasKills = sum(annas["contents"]["att"]["soldiers"], {"kills"});
    const int64_t bertsKills = sum(berts["contents"]["att"]["soldiers"], {"kills"});
    EXPECT_EQ(annasKills + bertsKills, fallen) << annas << berts;
    EXPECT_EQ(bertsKills, fallen / 2) << berts;
    const Json detail = bert.ask("gbd", {{"mail_id", newest(bert, 24)["id"]}, {"page", 0}, {"target", bert.uid}});
    int64_t detailKills = 0;
    for (const Json& row : detail["detail_list"]) detailKills += row["kill_soldier"].asInt();
    EXPECT_EQ(detailKills, fallen) << detail;
    EXPECT_EQ(slain(anna), annasBefore + 1);
    EXPECT_EQ(slain(bert), bertsBefore + 1);
    EXPECT_EQ(festival(anna)["my_score"].asInt(), annasScore + points);
    EXPECT_EQ(festival(bert)["my_score"].asInt(), bertsScore + points);
    waitForHome(bert, joined["id"]);
}

TEST_F(AlliedMarchesTest, MembersLeaveARallyAndTheLeaderCallsItOff) {
    const Json called = send(anna, 16, rivalCity(), {{"rally_time_index", 4}});
    const Json warId = called["warid"];
    const Json joined = send(bert, 15, cityOf(anna), {{"warid", warId}});
    ASSERT_FALSE(refused(joined)) << joined;

    EXPECT_TRUE(refused(anna.ask("atr", {{"warid", warId}})));
    EXPECT_TRUE(refused(bert.ask("atd", {{"warid", warId}})));
    const Json left = bert.ask("atr", {{"warid", warId}});
    EXPECT_EQ(left["queue"]["march_type"], 20);
    EXPECT_EQ(anna.last("paw")["war_data"]["member"], 0);

    const Json again = bert.ask(
        "m",
        to(cityOf(anna))
            .with({{"queueid", slot(bert, 1)}, {"march_type", 15}, {"warid", warId}, {"march_content", militia(20)}}));
    ASSERT_FALSE(refused(again)) << again;
    const Json ended = anna.ask("atd", {{"warid", warId}});
    EXPECT_EQ(ended["queue"]["status"], 0);
    EXPECT_EQ(marchOf(bert, again["id"])["march_type"], 20);
    EXPECT_EQ(bert.last("paw")["operation"], "DEL");
    EXPECT_TRUE(refused(anna.ask("atd", {{"warid", warId}})));
    waitForHome(bert, again["id"]);
    EXPECT_EQ(stateOf(bert)["army"]["troops"][kMilitia], stateOf(anna)["army"]["troops"][kMilitia]);
}

// The embassy's list and a war's marches come whole on page 0: the records' count over the page's size gives that one
// page, an empty list's too.
TEST_F(AlliedMarchesTest, TheEmbassyAndAWarsMarchesSayThePageThatTheySend) {
    const auto expectOnePage = [](const Json& reply, const char* listKey, size_t records) {
        EXPECT_EQ(reply[listKey].size(), records) << reply;
        EXPECT_EQ(reply["item_count"].asInt(), static_cast<int64_t>(records)) << reply;
        EXPECT_EQ(reply["page"], 0) << reply;
        EXPECT_GE(reply["per_page_limit"].asInt(), std::max<int64_t>(1, static_cast<int64_t>(records))) << reply;
    };
    expectOnePage(anna.ask("oe"), "reinforcement_list", 0);

    // Twelve marches of four allies stand in anna's city, more than one page of ten holds.
    std::vector<Client*> allies{&bert, &logIn("carl"), &logIn("dora"), &logIn("erik")};
    std::string own;
    game().withPlayer(anna.uid, [&](Context& c) { own = alliance::allianceOf(c); });
    Json last;
    for (Client* ally : allies) {
        if (ally != &bert) ASSERT_FALSE(refused(ally->ask("ja", {{"alliance_id", own}})));
        for (size_t slot = 0; slot < 3; ++slot) {
            last = march(*ally, cityOf(anna), 11, 50, slot);
            ASSERT_FALSE(refused(last)) << last;
        }
    }
    advance(last["endtime"].asInt() - last["starttime"].asInt());
    expectOnePage(anna.ask("oe"), "reinforcement_list", 12);

    Client& finn = logIn("finn");
    ASSERT_FALSE(refused(finn.ask("ca", {{"alliance_name", "Ash Fell"}, {"alliance_shortname", "ASH"}})));
    const Json called = send(finn, 16, cityOf(anna), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    expectOnePage(anna.ask("gawd", {{"warid", called["warid"]}, {"page", 0}}), "queue_list", 12);
    expectOnePage(finn.ask("gawd", {{"warid", called["warid"]}, {"page", 0}}), "queue_list", 1);
    expectOnePage(anna.ask("gawd", {{"warid", called["warid"].asInt() + 1}, {"page", 0}}), "queue_list", 0);
}

TEST_F(AlliedMarchesTest, ReinforcementsStayWithAnAllyUntilSentHome) {
    const Json sent = send(bert, 11, cityOf(anna));
    ASSERT_FALSE(refused(sent)) << sent;
    EXPECT_TRUE(refused(send(bert, 11, rivalCity())));

    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    EXPECT_EQ(marchOf(bert, sent["id"])["march_type"], 21);
    const Json embassy = anna.ask("oe");
    EXPECT_EQ(embassy["reinforcement"], 50);
    EXPECT_EQ(embassy["soldiers"][kMilitia], 50);
    EXPECT_GT(embassy["reinforcement_max"].asInt(), 50);
    EXPECT_EQ(newest(bert, 6)["params"]["be_nickname"], stateOf(anna)["user"]["nickname"].asString().empty()
                                                            ? "Lord " + anna.uid
                                                            : stateOf(anna)["user"]["nickname"].asString());
    EXPECT_EQ(newest(bert, 6)["type"], 3);
    EXPECT_EQ(newest(anna, 36)["type"], 3);

    EXPECT_EQ(anna.ask("rtbe")["reinforcement"], 0);
    EXPECT_EQ(marchOf(bert, sent["id"])["march_type"], 12);
    waitForHome(bert, sent["id"]);
    EXPECT_EQ(newest(bert, 37)["params"]["troops"][kMilitia], 50);
    EXPECT_EQ(newest(bert, 37)["type"], 3);
}

TEST_F(AlliedMarchesTest, AnAllysCityAskedForAloneShowsHowManyTroopsReinforceIt) {
    const auto reinforcementAt = [&](const world::Place& place) {
        const Json reply = bert.ask("nlbp", {{"cross_map_points", Json::array({world::tileId(place)})}});
        com::protobuf::vrk::MapData tiles;
        EXPECT_TRUE(tiles.ParseFromString(reply["proto_map_data"].asBytes()));
        EXPECT_EQ(tiles.map_data_list_size(), 1);
        return tiles.map_data_list_size() == 1 ? tiles.map_data_list(0) : com::protobuf::vrk::MapData::MapDataItem();
    };
    EXPECT_EQ(reinforcementAt(cityOf(anna)).reinforce(), 0);
    const int64_t room = reinforcementAt(cityOf(anna)).reinforce_max();
    EXPECT_GT(room, 0);
    // A rival's city tells nothing of its reinforcement.
    EXPECT_EQ(reinforcementAt(rivalCity()).reinforce_max(), 0);

    const Json sent = send(bert, 11, cityOf(anna));
    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    EXPECT_EQ(reinforcementAt(cityOf(anna)).reinforce(), 50);
    EXPECT_EQ(reinforcementAt(cityOf(anna)).reinforce_max(), room);
    // The city's details, which the tile window asks for, tell the same.
    const world::Place city = cityOf(anna);
    const Json details = bert.ask("gmtd", {{"x", city.x}, {"y", city.y}, {"server_id", city.serverId}})["map_data"];
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details.at(0)["reinforce"], 50);
    EXPECT_EQ(details.at(0)["reinforce_max"], room);
}

TEST_F(AlliedMarchesTest, ACaravanDeliversItsLoadLessTheTax) {
    // Wood, which no troops eat while the caravan is on its way.
    const world::Place home = cityOf(anna);
    const int64_t wood = held(anna, city::kWood);
    const int64_t sent = held(bert, city::kWood);
    const Json caravan = bert.ask("rh", to(home).with({{"queueid", slot(bert, 0)}, {"rss", {{"600001", 1000.0}}}}));
    ASSERT_FALSE(refused(caravan)) << caravan;
    EXPECT_EQ(caravan["march_type"], 22);
    EXPECT_EQ(held(bert, city::kWood), sent - 1000);
    EXPECT_TRUE(refused(bert.ask("rh", to(home).with({{"queueid", slot(bert, 1)}, {"rss", {{"600001", 1e12}}}}))));
    EXPECT_TRUE(refused(bert.ask("rh", to(rivalCity()).with({{"queueid", slot(bert, 1)}, {"rss", {{"600001", 1}}}}))));

    advance(caravan["endtime"].asInt() - caravan["starttime"].asInt());
    const Json receipt = newest(bert, 5);
    ASSERT_FALSE(receipt.isNull());
    // Both reports go to the alliance's folder, each under the name of the other side of the trade.
    EXPECT_EQ(receipt["type"], 3);
    EXPECT_EQ(receipt["owner"], anna.uid);
    EXPECT_EQ(newest(anna, 38)["type"], 3);
    EXPECT_EQ(newest(anna, 38)["owner"], bert.uid);
    EXPECT_EQ(newest(anna, 38)["ownername"], newest(anna, 38)["params"]["nickname"]);
    const int64_t tax = receipt["params"]["wood_tax"].asInt();
    EXPECT_GT(tax, 0);
    EXPECT_EQ(receipt["params"]["rss"]["600001"], 1000 - tax);
    EXPECT_EQ(held(anna, city::kWood), wood + 1000 - tax);
    EXPECT_EQ(newest(anna, 38)["params"]["rss"]["600001"], 1000 - tax);
    EXPECT_EQ(marchOf(bert, caravan["id"])["march_type"], 23);
    waitForHome(bert, caravan["id"]);
    // The alliance's news tells of the caravan, newest first.
    const Json news = anna.ask("gan", {{"page", 0}})["news_list"];
    ASSERT_FALSE(news.empty());
    EXPECT_EQ(news.at(0)["news_id"], 4);
    EXPECT_EQ(news.at(0)["params"]["local_params"].size(), 2u);
}

TEST_F(AlliedMarchesTest, ACaravanOrReinforcementsThatFindTheAllysCityGoneNameHimByHisTag) {
    // Wood to anna, and troops to reinforce her; her city moves away while they are on their way.
    const world::Place home = cityOf(anna);
    const Json caravan = bert.ask("rh", to(home).with({{"queueid", slot(bert, 0)}, {"rss", {{"600001", 1000.0}}}}));
    ASSERT_FALSE(refused(caravan)) << caravan;
    const Json troops = march(bert, home, 11, 50, 1);
    ASSERT_FALSE(refused(troops)) << troops;
    int32_t step = 2;
    while (!anna.ask("gmtd", {{"x", home.x + step}, {"y", home.y}, {"server_id", kServerId}})["map_data"].empty())
        step += 2;
    buy(anna, 1000011, 1);
    const Json moved =
        anna.ask("mm", {{"x", home.x + step}, {"y", home.y}, {"server_id", kServerId}, {"itemid", 1000011}});
    ASSERT_FALSE(refused(moved)) << moved;
    advance(std::max(caravan["endtime"].asInt() - caravan["starttime"].asInt(),
                     troops["endtime"].asInt() - troops["starttime"].asInt()));
    // Each report of what came back names her and her alliance's tag, which the folder's row shows.
    const std::string tag = stateOf(anna)["user"]["alliance_shortname"].asString();
    ASSERT_FALSE(tag.empty());
    const Json unloaded = newest(bert, 53)["params"];
    EXPECT_EQ(unloaded["a_shortname"], tag) << unloaded;
    EXPECT_EQ(unloaded["nickname"], caravan["target_name"]) << unloaded;
    const Json turned = newest(bert, 54)["params"];
    EXPECT_EQ(turned["be_alliance_shortname"], tag) << turned;
    EXPECT_EQ(turned["be_nickname"], caravan["target_name"]) << turned;
}

TEST_F(AlliedMarchesTest, AnAttackOrARallyThatFindsTheCityGoneNamesTheLordWhomItWentAgainst) {
    // Anna's rally and bert's attack go against carl's city, which moves away before they come.
    Client& carl = logIn("carl");
    ASSERT_FALSE(refused(carl.ask("ca", {{"alliance_name", "Wolf Hold"}, {"alliance_shortname", "WLF"}})));
    const world::Place home = cityOf(carl);
    const Json called = send(anna, 16, home, {{"rally_time_index", 0}});
    ASSERT_FALSE(refused(called)) << called;
    const Json name = bert.last("paw")["war_data"]["def_nickname"];
    ASSERT_FALSE(name.asString().empty());
    const Json attack = send(bert, 4, home);
    ASSERT_FALSE(refused(attack)) << attack;
    int32_t step = 2;
    while (!carl.ask("gmtd", {{"x", home.x + step}, {"y", home.y}, {"server_id", kServerId}})["map_data"].empty())
        step += 2;
    buy(carl, 1000011, 1);
    const Json moved =
        carl.ask("mm", {{"x", home.x + step}, {"y", home.y}, {"server_id", kServerId}, {"itemid", 1000011}});
    ASSERT_FALSE(refused(moved)) << moved;
    advance(called["endtime"].asInt() - called["starttime"].asInt());
    const Json leading = marchOf(anna, called["id"]);
    advance(std::max(leading["endtime"].asInt() - leading["starttime"].asInt(),
                     attack["endtime"].asInt() - attack["starttime"].asInt()));
    // The title of each report says whom it was against, by his alliance's tag and his name.
    for (Client* lord : {&anna, &bert}) {
        const Json report = newest(*lord, 52);
        ASSERT_FALSE(report.isNull()) << lord->uid;
        EXPECT_EQ(report["params"]["nickname"], name) << report;
        EXPECT_EQ(report["params"]["a_shortname"], "WLF") << report;
    }
}

TEST_F(AlliedMarchesTest, TheWatchtowerSeesAnotherLordsMarchToTheCityUntilItArrives) {
    EXPECT_TRUE(anna.ask("ost")["list"].empty());
    // Bert has drilled his troops: the march takes his sciences with it.
    constexpr int32_t kDrill = 401100;
    for (int32_t level = 0; level < 3; ++level) {
        const Json researched = bert.ask("ri", {{"techid", kDrill}});
        ASSERT_FALSE(refused(researched)) << researched;
    }
    const Json sent = send(bert, 11, cityOf(anna));
    ASSERT_FALSE(refused(sent)) << sent;
    const Json incoming = anna.ask("ost")["list"];
    ASSERT_EQ(incoming.size(), 1u);
    EXPECT_EQ(incoming.at(0)["uid"], bert.uid);
    EXPECT_FALSE(incoming.at(0)["nickname"].asString().empty());
    EXPECT_EQ(incoming.at(0)["attack_science"], Json({{"401100", 3}}));
    // The lord's own marches are no alarm.
    EXPECT_TRUE(bert.ask("ost")["list"].empty());
    advance(incoming.at(0)["endtime"].asInt() - incoming.at(0)["starttime"].asInt() + kSecondMs);
    EXPECT_TRUE(anna.ask("ost")["list"].empty());
}

TEST_F(AlliedMarchesTest, TheAlliancesThatALordLeavesAndJoinsWhileARallyComesForHisCityHearWhoDefendsItNow) {
    Client& carl = logIn("carl");
    Client& dora = logIn("dora");
    Client& erik = logIn("erik");
    allyCarlAndDora(carl, dora);
    const Json made = erik.ask("ca", {{"alliance_name", "Red Hand"}, {"alliance_shortname", "RED"}});
    ASSERT_FALSE(refused(made)) << made;
    const Json called = send(anna, 16, cityOf(dora), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    const auto defending = [](Client& lord) {
        return lord.ask("gawl", {{"page", 0}, {"war_tag", 1}})["alliance_war_list"];
    };
    ASSERT_EQ(defending(carl).size(), 1u);
    // The war as the last "paw" of it that the lord was told leaves it in his list: null once it is gone from it.
    const auto told = [&](const Client& lord) {
        const Json push = lord.last("paw");
        EXPECT_EQ(push["war_id"], called["warid"]) << push;
        return push["operation"] == "DEL" ? Json() : push["war_data"];
    };

    // Dora leaves: the Wolf Hold no longer defends her city, and carl hears that the war is gone from its list.
    for (Client* lord : {&anna, &carl, &dora, &erik}) lord->frames.clear();
    ASSERT_FALSE(refused(dora.ask("qa")));
    EXPECT_TRUE(defending(carl).empty());
    EXPECT_EQ(carl.last("paw")["operation"], "DEL");
    EXPECT_TRUE(told(carl).isNull());
    EXPECT_EQ(told(anna)["def_alliance_id"], "");
    // She joins the Red Hand, whose leader hears that it defends her city now, as his list shows.
    ASSERT_FALSE(refused(dora.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}})));
    ASSERT_EQ(defending(erik).size(), 1u);
    const Json added = told(erik);
    EXPECT_EQ(erik.last("paw")["operation"], "ADD");
    EXPECT_EQ(added["def_alliance_shortname"], "RED");
    EXPECT_EQ(added["def_uid"], dora.uid);
    EXPECT_EQ(told(anna)["def_alliance_shortname"], "RED");
    EXPECT_TRUE(defending(carl).empty());
}

TEST_F(AlliedMarchesTest, BothSidesOfARallySeeTheRanksOfItsLeaderAndOfTheLordItGoesAgainstAsTheyChange) {
    Client& carl = logIn("carl");
    Client& dora = logIn("dora");
    allyCarlAndDora(carl, dora);
    const Json called = send(anna, 16, cityOf(dora), {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    const auto clear = [&] {
        for (Client* lord : {&anna, &bert, &carl, &dora}) lord->frames.clear();
    };
    // The war as the last "paw" that the lord was told shows it, and as his list shows it now.
    const auto told = [&](const Client& lord) {
        const Json push = lord.last("paw");
        EXPECT_EQ(push["operation"], "UPDATE") << push;
        return push["war_data"];
    };
    const auto listed = [&](Client& lord, int64_t side) {
        const Json list = lord.ask("gawl", {{"page", 0}, {"war_tag", side}})["alliance_war_list"];
        return list.size() == 1 ? list.at(0) : Json();
    };

    clear();
    ASSERT_FALSE(refused(carl.ask("mamp", {{"target_id", dora.uid}, {"privilege", 3}})));
    for (const Client* lord : {&anna, &bert, &carl, &dora}) EXPECT_EQ(told(*lord)["def_privilege"], 3) << lord->uid;
    EXPECT_EQ(listed(carl, 1)["def_privilege"], 3);

    // Anna hands the lead to bert: the rally that she leads shows her of the rank of a newcomer.
    clear();
    ASSERT_FALSE(refused(anna.ask("atl", {{"target_id", bert.uid}})));
    for (const Client* lord : {&anna, &bert, &carl, &dora}) EXPECT_EQ(told(*lord)["att_privilege"], 1) << lord->uid;
    EXPECT_EQ(listed(bert, 0)["att_privilege"], 1);
}

}  // namespace
}  // namespace test
