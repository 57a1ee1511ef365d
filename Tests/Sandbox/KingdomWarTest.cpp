// The war for the kingdom city on the sandbox's clock: its phases, the marches and rallies that fight for the city,
// and the crown at the war's end.

#include <algorithm>
#include <map>

#include "Classes/Data/World/map_data.pb.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kAttack = 31;
constexpr int32_t kOccupying = 38;
constexpr int32_t kReinforce = 39;
constexpr int32_t kStationed = 40;
/// The kingdom's own garrison, forty militia and forty slingers, which holds the city at a war's start beside the
/// king's alliance.
constexpr int64_t kRoyalGarrison = 80;

class KingdomWarTest : public RivalAlliancesTest {
protected:
    const world::Place city = kingdomcity::placeOf(kServerId);

    static bool refused(const Json& reply) { return reply["response_status"] == status::kLogicError; }

    Json kingdom(Client& client) {
        client.ask("gki", {{"server_id", kServerId}});
        return client.last("pkwi");
    }
    /// Lets the peace run out, a minute at a time so that the war's push comes as the war begins.
    void waitForWar() {
        const int64_t left = kingdom(anna)["kingdom_war_countdown"].asInt();
        advance(left);
    }
    Json send(Client& client, int32_t type, int64_t militia, size_t slotIndex = 0, const Json& extra = {}) {
        return march(client, city, type, militia, slotIndex, extra);
    }
    /// Lets a march arrive where it goes.
    void arrive(const Json& sent) { advance(sent["endtime"].asInt() - sent["starttime"].asInt()); }
    /// The lord's scouts go to the city and come back: the params of their report.
    Json scoutReport(Client& client, size_t slotIndex) {
        const Json scouts = client.ask("s", {{"endX", city.x},
                                             {"endY", city.y},
                                             {"to_server", kServerId},
                                             {"march_type", 43},
                                             {"queueid", slot(client, slotIndex)},
                                             {"map_id", 1}});
        EXPECT_FALSE(refused(scouts)) << scouts;
        arrive(scouts);
        arrive(marchOf(client, scouts["id"]));
        EXPECT_EQ(marchOf(client, scouts["id"])["status"], 0) << "the scouts are home";
        const Json state = stateOf(client);
        Json newest;
        for (const auto& [id, letter] : state["mail"]["letters"].members()) {
            if (letter["subtype"] == 7 && (newest.isNull() || letter["id"].asInt() > newest["id"].asInt()))
                newest = letter;
        }
        return newest["params"];
    }
    static int64_t count(const Json& troops) {
        int64_t total = 0;
        for (const auto& [id, number] : troops.members()) total += number.asInt();
        return total;
    }
    /// The lord's newest mail of the sub-type.
    Json newestReport(const Client& client, int32_t subtype) {
        const Json state = stateOf(client);
        Json newest;
        for (const auto& [id, letter] : state["mail"]["letters"].members()) {
            if (letter["subtype"] == subtype && (newest.isNull() || letter["id"].asInt() > newest["id"].asInt()))
                newest = letter;
        }
        return newest;
    }
    Json tile() {
        const Json reply = anna.ask("gmtd", {{"x", city.x}, {"y", city.y}, {"server_id", kServerId}});
        return reply["map_data"].size() == 1 ? reply["map_data"].at(0) : Json();
    }
};

TEST_F(KingdomWarTest, PeaceAndWarTakeTurnsAndEachPhaseIsPushedAsItBegins) {
    Json shown = kingdom(anna);
    EXPECT_EQ(shown["status"], kingdoms::kPeace);
    const int64_t left = shown["kingdom_war_countdown"].asInt();
    // The countdown is what is left of the phase, in milliseconds: the peace of a day.
    EXPECT_EQ(left, shown["endtime"].asInt() - shown["starttime"].asInt());
    EXPECT_EQ(left, kDayMs);
    EXPECT_EQ(shown["next_starttime"], shown["endtime"]);
    const Json listed = anna.ask("gsl")["list"];
    EXPECT_EQ((*listed.find("id", kServerId))["kingdom_status"], kingdoms::kPeace);
    // Its handful of lords make a quiet kingdom, as the kingdom map words it, as the realms' are worded.
    EXPECT_EQ((*listed.find("id", kServerId))["population"], kingdoms::kQuiet);

    advance(left - kMinuteMs);
    EXPECT_EQ(anna.last("pkwi")["status"], kingdoms::kPeace);
    advance(kMinuteMs);
    // Nobody asked: the war's start comes to every lord who plays.
    for (Client* client : {&anna, &bert}) {
        const Json pushed = client->last("pkwi");
        EXPECT_EQ(pushed["status"], kingdoms::kWar);
        EXPECT_EQ(pushed["starttime"], shown["endtime"]);
        EXPECT_EQ(pushed["kingdom_war_countdown"].asInt(), 6 * kHourMs);
        EXPECT_EQ(pushed["next_starttime"].asInt(), pushed["endtime"].asInt() + kDayMs);
    }
    advance(6 * kHourMs);
    EXPECT_EQ(anna.last("pkwi")["status"], kingdoms::kPeace);
    EXPECT_EQ(anna.last("pkwi")["starttime"].asInt(), shown["endtime"].asInt() + 6 * kHourMs);
}

TEST_F(KingdomWarTest, AtPeaceOrWithoutAnAllianceNothingMarchesOnTheKingdomCity) {
    const Json free = slot(anna, 1);
    for (const int32_t type : {kAttack, kReinforce, 33}) {
        EXPECT_TRUE(refused(send(anna, type, 100, 1, Json{{"rally_time_index", 0}}))) << type;
    }
    EXPECT_TRUE(refused(anna.ask("s", {{"endX", city.x},
                                       {"endY", city.y},
                                       {"to_server", kServerId},
                                       {"march_type", 43},
                                       {"queueid", free},
                                       {"map_id", 1}})));
    EXPECT_EQ(marchOf(anna, free)["status"], 0);

    waitForWar();
    Client& dora = logIn("dora");
    EXPECT_TRUE(refused(send(dora, kAttack, 100)));
    // Nor does a lord reinforce a city that his alliance does not hold.
    EXPECT_TRUE(refused(send(carl, kReinforce, 100)));
}

TEST_F(KingdomWarTest, TheKingsAllianceHoldsTheCityAsTheWarBeginsAndItsMembersReinforceIt) {
    // Anna, the first developed lord, rules for her alliance; at peace nobody holds the city.
    ASSERT_EQ(kingdom(anna)["kingdom_uid"], anna.uid);
    EXPECT_TRUE(tile()["occupied_alliance"].asString().empty());
    waitForWar();
    const Json held = tile();
    EXPECT_EQ(held["occupied_alliance"], stateOf(anna)["user"]["alliance_id"]);
    EXPECT_EQ(held["alliance_short_name"], "STK");
    EXPECT_EQ(held["occupied_name"], "Royal Garrison");
    // The king's allies reinforce it, as its window offers them, and do not attack it; the others attack it and do
    // not reinforce it.
    EXPECT_EQ(send(anna, kAttack, 100)["response_c"], 140122);
    EXPECT_EQ(send(carl, kReinforce, 100)["response_c"], 140123);
    // The room for reinforcements, which the window shows and without which the game sends none, is that of the
    // embassy of the alliance's leader, Anna.
    const int64_t room = anna.ask("oe")["reinforcement_max"].asInt();
    ASSERT_GT(room, 300);
    EXPECT_EQ(held["reinforce"], 0);
    EXPECT_EQ(held["reinforce_max"], room);
    const Json help = send(bert, kReinforce, 300);
    ASSERT_FALSE(refused(help)) << help;
    arrive(help);
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], kStationed);
    EXPECT_EQ(tile()["occupied"], bert.uid);
    EXPECT_EQ(tile()["reinforce"], 300);
    // Carl's few meet the garrison and Bert's troops, and lose.
    const Json few = send(carl, kAttack, 100);
    arrive(few);
    EXPECT_EQ(marchOf(carl, few["id"])["battle_status"], 2);
    EXPECT_EQ(tile()["occupied"], bert.uid);
    // Nobody took the city: the war's end leaves Anna on her throne, and Bert's troops come home.
    advance(kingdom(anna)["kingdom_war_countdown"].asInt());
    EXPECT_EQ(kingdom(anna)["status"], kingdoms::kPeace);
    EXPECT_EQ(kingdom(anna)["kingdom_uid"], anna.uid);
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], 41);
}

TEST_F(KingdomWarTest, ALordExpelledFromTheHoldersAllianceTakesHisTroopsHomeFromTheCity) {
    // Bert reinforces the city that Anna's alliance holds, and is the lord whom its tile names; Anna expels him.
    waitForWar();
    const Json help = send(bert, kReinforce, 300);
    ASSERT_FALSE(refused(help)) << help;
    arrive(help);
    ASSERT_EQ(tile()["occupied"], bert.uid);
    ASSERT_FALSE(refused(anna.ask("akm", {{"target_id", bert.uid}})));
    const Json left = tile();
    EXPECT_TRUE(left["kingdom_troops"].empty()) << left;
    EXPECT_TRUE(left["occupied"].asString().empty()) << left;
    EXPECT_EQ(left["reinforce"], 0);
    EXPECT_EQ(left["alliance_short_name"], "STK");
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], 41);
}

TEST_F(KingdomWarTest, AKingWhoDoesNotLeadHisAllianceKeepsHisThroneAndItsLeadersEmbassyBoundsTheReinforcements) {
    // The world goes on without developed cities, where Dora begins as a new lord. She joins Anna's alliance, and
    // Anna, the king, hands her its lead: the room for the city's reinforcements is now that of Dora's embassy.
    restart();
    options.developedCities = false;
    Client& king = logIn("anna");
    Client& ally = logIn("bert");
    Client& dora = logIn("dora");
    ASSERT_EQ(kingdom(king)["kingdom_uid"], king.uid);
    ASSERT_FALSE(refused(dora.ask("ja", {{"alliance_id", stateOf(king)["user"]["alliance_id"]}})));
    ASSERT_FALSE(refused(king.ask("atl", {{"target_id", dora.uid}})));
    const int64_t room = dora.ask("oe")["reinforcement_max"].asInt();
    ASSERT_LT(room, king.ask("oe")["reinforcement_max"].asInt());
    const auto shown = [&] {
        const Json reply = king.ask("gmtd", {{"x", city.x}, {"y", city.y}, {"server_id", kServerId}});
        return reply["map_data"].size() == 1 ? reply["map_data"].at(0) : Json();
    };
    advance(kingdom(king)["kingdom_war_countdown"].asInt());
    ASSERT_EQ(kingdom(king)["status"], kingdoms::kWar);
    EXPECT_EQ(shown()["reinforce_max"], room);

    // Anna's two marches, as large as a march may be and a smaller one, fill all but a hundred of the room, and
    // stay.
    ASSERT_EQ(room, 10000);
    for (const auto& [slotIndex, content] : {std::pair<size_t, Json>{0, {{"200101", 5000}, {"200201", 2500}}},
                                             std::pair<size_t, Json>{1, {{"200201", 2400}}}}) {
        const Json sent = send(king, kReinforce, 0, slotIndex, {{"march_content", content}});
        ASSERT_FALSE(refused(sent)) << sent;
        arrive(sent);
        EXPECT_EQ(marchOf(king, sent["id"])["march_type"], kStationed);
    }
    EXPECT_EQ(shown()["reinforce"], room - 100);
    // A march that would pass the room does not leave, and is told that the city has no room.
    EXPECT_EQ(send(ally, kReinforce, 101)["response_c"], 140119);
    // Two that each fit leave together; the one that arrives to find the room filled comes home with a report.
    const Json militia = send(ally, kReinforce, 100, 0);
    const Json slingers = send(ally, kReinforce, 0, 1, {{"march_content", {{"200201", 100}}}});
    ASSERT_FALSE(refused(militia)) << militia;
    ASSERT_FALSE(refused(slingers)) << slingers;
    advance(std::max(militia["endtime"].asInt(), slingers["endtime"].asInt()) - militia["starttime"].asInt());
    const int64_t types[] = {marchOf(ally, militia["id"])["march_type"].asInt(),
                             marchOf(ally, slingers["id"])["march_type"].asInt()};
    EXPECT_EQ(std::ranges::count(types, kStationed), 1) << types[0] << " " << types[1];
    EXPECT_EQ(std::ranges::count(types, 41), 1) << types[0] << " " << types[1];
    EXPECT_EQ(shown()["reinforce"], room);

    // Nobody took the city: the war's end leaves Anna on her throne, not the leader of the alliance that held it.
    advance(kingdom(king)["kingdom_war_countdown"].asInt());
    EXPECT_EQ(kingdom(king)["status"], kingdoms::kPeace);
    EXPECT_EQ(kingdom(king)["kingdom_uid"], king.uid);
}

TEST_F(KingdomWarTest, AMarchBeatsTheGarrisonHoldsTheCityAndBeatsOrLosesToItsRivals) {
    const Json garrison = tile();
    EXPECT_EQ(garrison["type"], world::kKingdomCity);
    EXPECT_EQ(garrison["occupied_name"], "Royal Garrison");
    EXPECT_GT(garrison["power"].asInt(), 0);
    EXPECT_TRUE(garrison["occupied_alliance"].asString().empty());
    waitForWar();
    // Scouts see the garrison's troops.
    const Json guarded = scoutReport(carl, 0);
    EXPECT_EQ(guarded["def_troops"], (Json{{"200101", 40}, {"200201", 40}})) << guarded;
    EXPECT_EQ(guarded["nickname"], "Royal Garrison");

    // A handful of militia loses against the garrison and comes home as a march back from the kingdom city.
    const Json weak = send(carl, kAttack, 5);
    ASSERT_FALSE(refused(weak)) << weak;
    arrive(weak);
    EXPECT_EQ(marchOf(carl, weak["id"])["march_type"], 37);
    EXPECT_EQ(marchOf(carl, weak["id"])["battle_status"], 2);

    // Anna, whose alliance the king's is, reinforces it with the grey wolf that a developed lord keeps, and stays in
    // the city for her alliance until the war ends.
    constexpr int32_t kKeptWolf = 800001;
    const Json sent = send(anna, kReinforce, 500, 0, {{"beast", Json::array({kKeptWolf})}});
    ASSERT_FALSE(refused(sent)) << sent;
    arrive(sent);
    const Json stationed = marchOf(anna, sent["id"]);
    EXPECT_EQ(stationed["march_type"], kStationed);
    EXPECT_EQ(stationed["endtime"], kingdom(anna)["endtime"]);
    Json held = tile();
    EXPECT_EQ(held["occupied"], anna.uid);
    EXPECT_EQ(held["occupied_alliance"], stateOf(anna)["user"]["alliance_id"]);
    EXPECT_EQ(held["alliance_short_name"], "STK");
    ASSERT_EQ(held["kingdom_troops"].size(), 1u);
    EXPECT_EQ(held["kingdom_troops"].at(0)["uid"], anna.uid);
    // No hero leads her march, and the window shows none; her wolf stands beside her.
    EXPECT_EQ(held["kingdom_troops"].at(0)["hero_name"], "");
    EXPECT_EQ(held["kingdom_troops"].at(0)["level"], 0);
    EXPECT_EQ(held["kingdom_troops"].at(0)["beast_list"],
              Json::array({{{"id", kKeptWolf}, {"level", 1}, {"quality", 1}}}));
    // The map's bytes carry the troops too, as the kingdom city window reads them.
    com::protobuf::vrk::MapData data;
    const Json points = anna.ask("nlbp", {{"cross_map_points", Json::array({world::tileId(city)})}});
    ASSERT_TRUE(data.ParseFromString(points["proto_map_data"].asBytes()));
    ASSERT_EQ(data.map_data_list_size(), 1);
    ASSERT_EQ(data.map_data_list(0).kingdom_troops_size(), 1);
    EXPECT_EQ(data.map_data_list(0).kingdom_troops(0).uid(), anna.uid);
    ASSERT_EQ(data.map_data_list(0).kingdom_troops(0).beast_list_size(), 1);
    EXPECT_EQ(data.map_data_list(0).kingdom_troops(0).beast_list(0).id(), kKeptWolf);

    // Carl's scouts see who holds it, and come home.
    const Json scouts = carl.ask("s", {{"endX", city.x},
                                       {"endY", city.y},
                                       {"to_server", kServerId},
                                       {"march_type", 43},
                                       {"queueid", slot(carl, 1)},
                                       {"map_id", 1}});
    ASSERT_FALSE(refused(scouts)) << scouts;
    EXPECT_EQ(scouts["target_uid"], anna.uid);
    arrive(scouts);
    EXPECT_EQ(marchOf(carl, scouts["id"])["march_type"], 9);

    // Her ally reinforces it; her alliance cannot attack it any more.
    EXPECT_TRUE(refused(send(bert, kAttack, 100)));
    const Json help = send(bert, kReinforce, 300);
    ASSERT_FALSE(refused(help)) << help;
    arrive(help);
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], kStationed);
    EXPECT_EQ(tile()["kingdom_troops"].size(), 2u);
    // Scouts now see what the handful left of the garrison, and the troops of both who reinforce it, under their names.
    const Json seen = scoutReport(carl, 1);
    EXPECT_GT(count(seen["def_troops"]), 0) << seen;
    EXPECT_LT(count(seen["def_troops"]), count(guarded["def_troops"])) << seen;
    EXPECT_EQ(count(seen["reinforce"]), count(marchOf(anna, sent["id"])["march_content"]) + 300) << seen;
    EXPECT_EQ(seen["reinforce_user"],
              Json::array({stateOf(anna)["user"]["nickname"], stateOf(bert)["user"]["nickname"]}))
        << seen;
    EXPECT_EQ(seen["a_shortname"], "STK") << seen;

    // Carl's few do not beat both; his great march does, and drives them out.
    const Json few = send(carl, kAttack, 100, 1);
    arrive(few);
    EXPECT_EQ(marchOf(carl, few["id"])["march_type"], 37);
    EXPECT_EQ(tile()["occupied"], anna.uid);
    const Json many = send(carl, kAttack, 4000, 2);
    ASSERT_FALSE(refused(many)) << many;
    // Another of bert's reinforcements sets out while carl's march is on its way, and comes after it.
    const int64_t helpTravel = help["endtime"].asInt() - help["starttime"].asInt();
    advance(std::max<int64_t>(many["endtime"].asInt() - many["starttime"].asInt() - helpTravel + 1000, 0));
    const Json late = send(bert, kReinforce, 100, 1);
    ASSERT_FALSE(refused(late)) << late;
    ASSERT_GT(late["endtime"].asInt(), many["endtime"].asInt());
    advance(many["endtime"].asInt() - late["starttime"].asInt());
    EXPECT_EQ(marchOf(carl, many["id"])["march_type"], kOccupying);
    EXPECT_EQ(marchOf(anna, sent["id"])["march_type"], 41);
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], 41);
    held = tile();
    EXPECT_EQ(held["occupied"], carl.uid);
    ASSERT_EQ(held["kingdom_troops"].size(), 1u);
    // Bert's late troops find the city lost and turn back: their report names it by those who hold it now.
    advance(late["endtime"].asInt() - many["endtime"].asInt());
    EXPECT_EQ(marchOf(bert, late["id"])["march_type"], 41);
    Json turnedBack;
    const Json bertsState = stateOf(bert);
    for (const auto& [id, letter] : bertsState["mail"]["letters"].members()) {
        EXPECT_FALSE(letter["subtype"] == 52 && letter["x"] == city.x && letter["y"] == city.y) << letter;
        if (letter["subtype"] == 54) turnedBack = letter;
    }
    ASSERT_FALSE(turnedBack.isNull());
    EXPECT_EQ(turnedBack["type"], 3) << turnedBack;
    const Json back = turnedBack["params"];
    EXPECT_EQ(back["be_nickname"], stateOf(carl)["user"]["nickname"]) << back;
    EXPECT_EQ(back["be_alliance_shortname"], "RDH");
    EXPECT_EQ(back["be_x"], city.x);
    EXPECT_EQ(back["be_y"], city.y);
    EXPECT_EQ(back["be_world_server_id"], kServerId);
    EXPECT_EQ(back["troops"], marchOf(bert, late["id"])["march_content"]);
    EXPECT_EQ(count(back["troops"]), 100);
    EXPECT_EQ(back["tips"], "The kingdom city was no longer your alliance's when your troops arrived.");

    // A march sent home from the city leaves it, though the alliance still holds it.
    ASSERT_FALSE(refused(carl.ask("rt", {{"queueid", many["id"]}})));
    EXPECT_EQ(marchOf(carl, many["id"])["march_type"], 37);
    EXPECT_TRUE(tile()["kingdom_troops"].empty());
    EXPECT_EQ(tile()["alliance_short_name"], "RDH");
}

TEST_F(KingdomWarTest, EveryLordWhoHoldsTheCityHasHisOwnReportOfEachAssault) {
    // The battle reports that the lord has, the newest last: the params of each.
    auto reports = [&](const Client& client) {
        std::map<int64_t, Json> byId;
        const Json state = stateOf(client);
        for (const auto& [id, letter] : state["mail"]["letters"].members()) {
            if (letter["type"] == mail::kBattleReport) byId[letter["id"].asInt()] = letter;
        }
        Json list = Json::array();
        for (const auto& [id, letter] : byId) list.push(letter);
        return list;
    };
    waitForWar();
    const Json sent = send(anna, kReinforce, 500);
    arrive(sent);
    const Json help = send(bert, kReinforce, 300);
    arrive(help);
    ASSERT_EQ(marchOf(bert, help["id"])["march_type"], kStationed);
    const size_t annaHad = reports(anna).size();
    const size_t bertHad = reports(bert).size();
    auto troopsOf = [&](const Client& client, const Json& sentMarch) {
        const Json held = marchOf(client, sentMarch["id"]);
        int64_t count = 0;
        for (const auto& [id, number] : held["march_content"].members()) count += number.asInt();
        return count;
    };
    const int64_t annaHeld = troopsOf(anna, sent);
    ASSERT_GT(annaHeld, 0);

    // Carl's few are beaten: each holder is told of the defence that he held, with his own soldiers.
    const Json few = send(carl, kAttack, 100, 1);
    arrive(few);
    ASSERT_EQ(marchOf(carl, few["id"])["battle_status"], 2);
    for (Client* holder : {&anna, &bert}) {
        const Json all = reports(*holder);
        // His report of the defence, and then of the troops that he lost.
        const size_t had = holder == &anna ? annaHad : bertHad;
        ASSERT_EQ(all.size(), had + 2) << holder->uid << all;
        const Json params = all.at(had)["params"];
        EXPECT_EQ(all.at(had)["subtype"], 12) << params;
        const Json& fell = all.at(had + 1);
        EXPECT_EQ(fell["subtype"], 16) << fell;
        for (const auto& [id, soldier] : params["contents"]["def"]["soldiers"].members()) {
            EXPECT_EQ(fell["params"]["dead_troops"][id].asInt(), soldier["losses"].asInt()) << fell;
            EXPECT_EQ(fell["params"]["hospital_troop"][id].asInt(), soldier["wounded"].asInt()) << fell;
        }
        EXPECT_EQ(params["battle_flag"], 0) << params;
        EXPECT_EQ(params["battle_status"], 2) << params;
        EXPECT_EQ(params["title_flag"], 2) << params;
        const Json def = params["contents"]["def"];
        EXPECT_EQ(def["uid"], holder->uid) << params;
        EXPECT_EQ(def["x"], city.x) << params;
        EXPECT_EQ(params["contents"]["att"]["uid"], carl.uid) << params;
        int64_t survived = 0;
        int64_t lost = 0;
        int64_t kills = 0;
        for (const auto& [id, soldier] : def["soldiers"].members()) {
            survived += soldier["survive"].asInt();
            // The fallen are the dead (its losses) and the wounded.
            lost += soldier["losses"].asInt() + soldier["wounded"].asInt();
            kills += soldier["kills"].asInt();
        }
        EXPECT_EQ(survived + lost, holder == &anna ? annaHeld : 300) << params;
        EXPECT_GT(kills, 0) << params;
        EXPECT_EQ(troopsOf(*holder, holder == &anna ? sent : help), survived) << params;
        int64_t attackers = 0;
        for (const auto& [id, soldier] : params["contents"]["att"]["soldiers"].members())
            attackers += soldier["survive"].asInt() + soldier["losses"].asInt() + soldier["wounded"].asInt();
        EXPECT_EQ(attackers, 100) << params;
    }
    // Carl's own report counts the defence that he met, the garrison and all who held the city beside it, and its
    // detail names him, then each holder.
    const Json carls = reports(carl);
    const Json& struck = carls.at(carls.size() - 2);
    ASSERT_EQ(struck["subtype"], 12) << carls;
    int64_t defenders = 0;
    for (const auto& [id, soldier] : struck["params"]["contents"]["def"]["soldiers"].members())
        defenders += soldier["survive"].asInt() + soldier["losses"].asInt() + soldier["wounded"].asInt();
    EXPECT_EQ(defenders, kRoyalGarrison + annaHeld + 300) << struck;
    // The defence is placed where it fought.
    EXPECT_EQ(struck["params"]["contents"]["def"]["x"], city.x) << struck;
    EXPECT_EQ(struck["params"]["contents"]["def"]["y"], city.y) << struck;
    // Its detail names him, then the garrison and each holder; the defence's kills make up all of his that fell.
    const Json detail = carl.ask("gbd", {{"mail_id", struck["id"]}, {"page", 0}, {"target", carl.uid}});
    Json sides = Json::array();
    int64_t slainOfCarl = 0;
    for (const Json& row : detail["detail_list"]) {
        sides.push(Json::array({row["r"], row["uid"], row["n"]}));
        if (row["r"] == 2) slainOfCarl += row["kill_soldier"].asInt();
    }
    const auto named = [](const Client& lord) { return "Lord" + lord.uid; };
    EXPECT_EQ(sides, Json::array({Json::array({1, carl.uid, named(carl)}), Json::array({2, "", "Royal Garrison"}),
                                  Json::array({2, anna.uid, named(anna)}), Json::array({2, bert.uid, named(bert)})}))
        << detail;
    int64_t carlsFallen = 0;
    for (const auto& [id, soldier] : struck["params"]["contents"]["att"]["soldiers"].members())
        carlsFallen += soldier["losses"].asInt() + soldier["wounded"].asInt();
    ASSERT_GT(carlsFallen, 0);
    EXPECT_EQ(slainOfCarl, carlsFallen) << detail;
    int64_t defenceKills = 0;
    for (const auto& [id, soldier] : struck["params"]["contents"]["def"]["soldiers"].members())
        defenceKills += soldier["kills"].asInt();
    EXPECT_EQ(defenceKills, carlsFallen) << struck;

    // His great march drives them out: each is told of the defence that broke, and of no fight that never was.
    const Json many = send(carl, kAttack, 4000, 2, {{"general", true}});
    arrive(many);
    ASSERT_EQ(marchOf(carl, many["id"])["march_type"], kOccupying);
    // Each holder's report shows the hero who led it, as Carl's own report does.
    const Json& carlsSide = reports(carl).at(reports(carl).size() - 2)["params"]["contents"]["att"];
    ASSERT_TRUE(carlsSide["general"].asBool()) << carlsSide;
    ASSERT_FALSE(carlsSide["hero_name"].asString().empty()) << carlsSide;
    for (Client* holder : {&anna, &bert}) {
        const Json all = reports(*holder);
        ASSERT_EQ(all.size(), (holder == &anna ? annaHad : bertHad) + 4) << holder->uid << all;
        const Json params = all.at(all.size() - 2)["params"];
        EXPECT_EQ(params["battle_flag"], 0) << params;
        EXPECT_EQ(params["title_flag"], 3) << params;
        EXPECT_EQ(params["contents"]["def"]["uid"], holder->uid) << params;
        const Json& att = params["contents"]["att"];
        EXPECT_EQ(att["general"], true) << att;
        EXPECT_EQ(att["hero_name"], carlsSide["hero_name"]) << att;
        EXPECT_EQ(att["hero_level"], carlsSide["hero_level"]) << att;
    }
}

TEST_F(KingdomWarTest, TheWarsEndCrownsTheHoldersLeaderWhoGivesTitles) {
    // Anna, the first developed lord, rules; Carl's alliance takes the city.
    ASSERT_EQ(kingdom(anna)["kingdom_uid"], anna.uid);
    // She named a marshal.
    ASSERT_NE(kingdom(anna)["kingdom_title_list"].find("kingdom_title", 3), nullptr);
    // She was crowned as the world began.
    const int64_t crowned = kingdom(anna)["starttime"].asInt();
    waitForWar();
    const Json sent = send(carl, kAttack, 500);
    arrive(sent);
    ASSERT_EQ(marchOf(carl, sent["id"])["march_type"], kOccupying);
    EXPECT_EQ(kingdom(bert)["kingdom_uid"], anna.uid);

    const int64_t reigned = (kingdom(anna)["endtime"].asInt() - crowned) / kSecondMs;
    // Anna's attack sets out a second before the war ends, and finds nothing to fight.
    advance(kingdom(anna)["kingdom_war_countdown"].asInt() - kSecondMs);
    const Json late = send(anna, kAttack, 100);
    ASSERT_FALSE(refused(late)) << late;
    advance(kSecondMs);
    for (Client* client : {&anna, &carl}) EXPECT_EQ(client->last("pkwi")["kingdom_uid"], carl.uid);
    // Anna's reign from her login to the war's end is her alliance's time on the throne; Carl's has begun.
    const auto throne = [&] { return anna.ask("grl", {{"tab", 1}, {"type", 23}})["list"]; };
    ASSERT_EQ(throne().size(), 1u) << throne();
    EXPECT_EQ(throne().at(0)["alliance_short_name"], "STK");
    EXPECT_EQ(throne().at(0)["int_value"], reigned);
    EXPECT_EQ(kingdom(anna)["status"], kingdoms::kPeace);
    EXPECT_EQ(kingdom(anna)["alliance_shortname"], "RDH");
    // His troops come home, and the garrison holds the city until the next war.
    EXPECT_EQ(marchOf(carl, sent["id"])["march_type"], 37);
    const Json after = tile();
    EXPECT_TRUE(after["occupied_alliance"].asString().empty());
    EXPECT_TRUE(after["kingdom_troops"].empty());
    EXPECT_EQ(after["occupied_name"], "Royal Garrison");
    // Her report names the city by the garrison that holds it again.
    advance(late["endtime"].asInt() - late["starttime"].asInt());
    Json none;
    const Json annasState = stateOf(anna);
    for (const auto& [id, letter] : annasState["mail"]["letters"].members()) {
        if (letter["subtype"] == 52 && letter["x"] == city.x && letter["y"] == city.y) none = letter;
    }
    ASSERT_FALSE(none.isNull());
    EXPECT_EQ(none["params"]["nickname"], "Royal Garrison") << none;
    EXPECT_EQ(none["params"]["a_shortname"], "") << none;
    EXPECT_EQ(none["params"]["tips"], "The war for the kingdom city was over when your troops arrived.");
    // The new king gives the titles anew, and holds the king's own; the old one gives none.
    const Json anew = kingdom(carl)["kingdom_title_list"];
    ASSERT_EQ(anew.size(), 1u);
    EXPECT_EQ(anew.at(0)["uid"].asString(), carl.uid);
    EXPECT_EQ(anew.at(0)["kingdom_title"], 1);
    const Json given = carl.ask("skt", {{"server_id", kServerId}, {"target_uid", bert.uid}, {"kingdom_title", 4}});
    ASSERT_FALSE(refused(given)) << given;
    EXPECT_NE(given["kingdom_title_list"].find("uid", bert.uid), nullptr);
    EXPECT_TRUE(refused(anna.ask("skt", {{"server_id", kServerId}, {"target_uid", bert.uid}, {"kingdom_title", 2}})));

    // A war in which nobody takes the city leaves the king on his throne.
    advance(kingdom(anna)["kingdom_war_countdown"].asInt());
    ASSERT_EQ(kingdom(anna)["status"], kingdoms::kWar);
    advance(kingdom(anna)["kingdom_war_countdown"].asInt());
    EXPECT_EQ(kingdom(anna)["kingdom_uid"], carl.uid);
    const Json held = throne();
    ASSERT_EQ(held.size(), 2u) << held;
    EXPECT_EQ((*held.find("alliance_short_name", "RDH"))["int_value"], (kDayMs + 6 * kHourMs) / kSecondMs);
    EXPECT_EQ((*held.find("alliance_short_name", "STK"))["int_value"], reigned);
}

TEST_F(KingdomWarTest, TheCitysWindowAndTheCapitalsRowFollowItsHolderAsItIsTakenAndWonBackInOneWar) {
    // The Capital's row of the wonder list, asked as the wonder screen asks it.
    const auto capital = [&](Client& client) {
        const Json wonders = client.ask("gwl", {{"server_id", kServerId}})["wonders"];
        const Json* row = wonders.find("id", 1);
        return row ? *row : Json();
    };
    const Json stk = stateOf(anna)["user"]["alliance_id"];
    const Json rdh = stateOf(carl)["user"]["alliance_id"];
    // At peace the row waits for the war as the city's tile does, and names the king's alliance, as its window does.
    // The wonders number a contest that waits and one that runs as the kingdom war numbers its peace and its war.
    Json shown = kingdom(bert);
    Json row = capital(bert);
    EXPECT_EQ(shown["alliance_id"], stk);
    EXPECT_EQ(row["status"], kingdoms::kPeace) << row;
    EXPECT_EQ(row["wonder_status_time"], shown["endtime"]) << row;
    EXPECT_EQ(row["alliance_short_name"], "STK") << row;
    // The Capital held blesses the kingdom as the other wonders do, while its row names a holder.
    const auto capitalBlessed = [](Client& client) {
        const Json buffs = client.last("egkb")["buff_list"];
        for (const Json& buff : buffs) {
            if (buff["type"] == 1 && buff["order"] == 1) return true;
        }
        return false;
    };
    EXPECT_TRUE(capitalBlessed(bert)) << bert.last("egkb");

    // At war the king's alliance holds it: the row counts down to the war's end.
    waitForWar();
    shown = kingdom(bert);
    row = capital(bert);
    EXPECT_EQ(row["status"], kingdoms::kWar) << row;
    EXPECT_EQ(row["wonder_close_time"], shown["endtime"]) << row;
    EXPECT_GE(row["wonder_status_time"].asInt(), row["wonder_close_time"].asInt()) << row;
    EXPECT_EQ(row["alliance_short_name"], "STK") << row;

    // Carl takes it for his alliance. The kingdom's record, which the city's window reads to choose its friends, names
    // his alliance, and every lord who plays is told; the row names it too; Anna is king still.
    const Json taken = send(carl, kAttack, 500);
    ASSERT_FALSE(refused(taken)) << taken;
    arrive(taken);
    ASSERT_EQ(marchOf(carl, taken["id"])["march_type"], kOccupying);
    for (Client* client : {&anna, &bert, &carl}) {
        const Json pushed = client->last("pkwi");
        EXPECT_EQ(pushed["alliance_id"], rdh) << pushed;
        EXPECT_EQ(pushed["alliance_shortname"], "RDH") << pushed;
        EXPECT_EQ(pushed["alliance_name"], "Red Hand") << pushed;
        EXPECT_EQ(pushed["kingdom_uid"], anna.uid) << pushed;
    }
    EXPECT_EQ(tile()["occupied_alliance"], rdh);
    row = capital(anna);
    EXPECT_EQ(row["alliance_short_name"], "RDH") << row;
    EXPECT_EQ(row["alliance_name"], "Red Hand") << row;
    // The wonders' ranking and battle situation count the Capital that his alliance holds.
    const Json ranking = carl.ask("gwrl");
    ASSERT_NE(ranking["list"].find("alliance_short_name", "RDH"), nullptr) << ranking;
    EXPECT_EQ(ranking["my_rank"], (*ranking["list"].find("alliance_short_name", "RDH"))["rank"]);
    EXPECT_NE(carl.ask("gbsr", {{"server_id", kServerId}})["list"].find("alliance_short_name", "RDH"), nullptr);
    // The city takes what its window now offers each: Carl's alliance reinforces it, the king's attacks it.
    EXPECT_EQ(send(carl, kAttack, 100, 1)["response_c"], 140122);
    EXPECT_EQ(send(bert, kReinforce, 100)["response_c"], 140123);
    const Json back = send(anna, kAttack, 4000);
    ASSERT_FALSE(refused(back)) << back;
    arrive(back);
    ASSERT_EQ(marchOf(anna, back["id"])["march_type"], kOccupying);
    for (Client* client : {&anna, &carl}) EXPECT_EQ(client->last("pkwi")["alliance_id"], stk);
    EXPECT_EQ(capital(carl)["alliance_short_name"], "STK");
    EXPECT_FALSE(refused(send(bert, kReinforce, 100)));

    // Her alliance holds it as the war ends: she is king still, the row waits for the next war, and her alliance has
    // the Capital's gifts, as its window shows them: a royal coffer each.
    constexpr int32_t kRoyalCoffer = 1060005;
    std::map<std::string, int64_t> coffers;
    for (Client* client : {&anna, &bert, &carl}) coffers[client->uid] = itemsOf(*client, kRoyalCoffer);
    advance(kingdom(anna)["kingdom_war_countdown"].asInt());
    EXPECT_EQ(itemsOf(anna, kRoyalCoffer), coffers[anna.uid] + 1);
    EXPECT_EQ(itemsOf(bert, kRoyalCoffer), coffers[bert.uid] + 1);
    EXPECT_EQ(itemsOf(carl, kRoyalCoffer), coffers[carl.uid]);
    shown = kingdom(carl);
    ASSERT_EQ(shown["status"], kingdoms::kPeace);
    EXPECT_EQ(shown["kingdom_uid"], anna.uid);
    EXPECT_EQ(shown["alliance_id"], stk);
    row = capital(carl);
    EXPECT_EQ(row["status"], kingdoms::kPeace) << row;
    EXPECT_EQ(row["wonder_status_time"], shown["endtime"]) << row;
    EXPECT_EQ(row["alliance_short_name"], "STK") << row;
}

TEST_F(KingdomWarTest, ARallyTakesTheCityAndEveryMarchOfItStaysThere) {
    // Carl's alliance takes the city in a first war, which crowns him, and holds it for him as the next one begins.
    EXPECT_TRUE(carl.ask("gawl", {{"war_tag", 1}, {"page", 0}})["alliance_war_list"].empty());
    waitForWar();
    const Json taken = send(carl, kAttack, 500);
    arrive(taken);
    ASSERT_EQ(marchOf(carl, taken["id"])["march_type"], kOccupying);
    advance(kingdom(anna)["kingdom_war_countdown"].asInt());
    ASSERT_EQ(kingdom(anna)["kingdom_uid"], carl.uid);
    waitForWar();
    const Json called = send(anna, 33, 400, 0, Json{{"rally_time_index", 0}, {"general", true}});
    ASSERT_FALSE(refused(called)) << called;
    const Json war = bert.ask("gawl", {{"war_tag", 0}, {"page", 0}})["alliance_war_list"].at(0);
    EXPECT_EQ(war["rally_type"], world::kKingdomCity);
    EXPECT_EQ(war["x"], city.x);
    // Carl's alliance hears of the war against the city that it holds.
    EXPECT_EQ(carl.ask("gawl", {{"war_tag", 1}, {"page", 0}})["alliance_war_list"].size(), 1u);

    const world::Place home = [&] {
        world::Place place;
        game().withPlayer(anna.uid, [&](Context& c) { place = world::cityOf(c); });
        return place;
    }();
    const Json joined = march(bert, home, 32, 100, 0, {{"warid", war["id"]}});
    ASSERT_FALSE(refused(joined)) << joined;
    for (int32_t minute = 0; minute < 6 * 60 && marchOf(anna, called["id"])["march_type"] != kOccupying; ++minute)
        advance(kMinuteMs);
    EXPECT_EQ(marchOf(anna, called["id"])["march_type"], kOccupying);
    EXPECT_EQ(marchOf(bert, joined["id"])["march_type"], kOccupying);
    EXPECT_EQ(tile()["kingdom_troops"].size(), 2u);
    EXPECT_TRUE(bert.ask("gawl", {{"war_tag", 0}, {"page", 0}})["alliance_war_list"].empty());
    // Both reports show the side that Anna led, with her hero.
    const Json annas = newestReport(anna, 12)["params"]["contents"]["att"];
    const Json berts = newestReport(bert, 12)["params"]["contents"]["att"];
    EXPECT_EQ(annas["general"], true) << annas;
    EXPECT_FALSE(annas["hero_name"].asString().empty()) << annas;
    for (const char* field : {"uid", "general", "hero_name", "hero_level"})
        EXPECT_EQ(berts[field], annas[field]) << berts;
}

}  // namespace
}  // namespace test
