#include <algorithm>
#include <utility>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Research.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kConstruction = 400100;
constexpr int32_t kCropRotation = 400200;
constexpr int32_t kBuilderSkill = 500001;
constexpr int32_t kHusbandrySkill = 500002;

/// A developed city, with the means for anything.
class LordTest : public SandboxTest {
protected:
    LordTest() { options.developedCities = true; }

    Client& anna() {
        if (client == nullptr) {
            client = &logIn("anna");
            for (int32_t resource = city::kStone; resource <= city::kDiamonds; ++resource)
                giveResource(*client, resource, 10'000'000);
        }
        return *client;
    }
    void withAnna(const std::function<void(Context&)>& work) { game().withPlayer(anna().uid, work); }
    Json ask(const std::string& command, const Json& params = Json::object()) { return anna().ask(command, params); }
    Json researchQueue() { return stateOf(anna())["queue"]["research_queue"].at(0); }
    int64_t held(int32_t resource) {
        int64_t amount = 0;
        withAnna([&](Context& c) { amount = city::amount(c, resource); });
        return amount;
    }
    int64_t loyalty() { return stateOf(anna())["user"]["contribution"].asInt(); }
    /// Gives or takes alliance loyalty until she holds `amount`.
    void holdLoyalty(int64_t amount) { operate(anna(), "give loyalty", {{"amount", amount - loyalty()}}); }
    /// Speeds her research up with a research speed-up bought and used at once, as the queue's speed-up does.
    Json speedUpResearch(int32_t item, const Json& queueId) {
        return ask("bi",
                   {{"item_id", item}, {"item_nums", 1}, {"use", true}, {"item_params", {{"queue_id", queueId}}}});
    }
    std::map<int32_t, int32_t> levels() {
        std::map<int32_t, int32_t> all;
        withAnna([&](Context& c) { all = research::levels(c); });
        return all;
    }

    Client* client = nullptr;
};

TEST_F(LordTest, ResearchTakesItsCostAndTheQueueUntilItsTimeHasPassed) {
    const Json queueId = researchQueue()["id"];
    const int64_t food = held(city::kFood);
    const Json started = ask("r", {{"techid", kConstruction}, {"queueid", queueId}});
    EXPECT_EQ(started["queue"]["status"], 1);
    EXPECT_EQ(started["queue"]["techid"], kConstruction);
    EXPECT_FALSE(started.has("node"));
    EXPECT_EQ(held(city::kFood), food - 150);
    const int64_t seconds = started["queue"]["endtime"].asInt() - started["queue"]["starttime"].asInt();
    // The row's 30 seconds, at the speed that the academy gives (as the research's window works it out).
    EXPECT_GT(seconds, 0);
    EXPECT_LT(seconds, 30);

    EXPECT_EQ(ask("r", {{"techid", kCropRotation}, {"queueid", queueId}})["response_status"], status::kLogicError);
    EXPECT_EQ(ask("rc", {{"techid", kConstruction}, {"queueid", queueId}})["response_status"], status::kLogicError);
    advance(seconds * kSecondMs);
    EXPECT_EQ(anna().last("erc")["node"][kConstruction], 1);
    EXPECT_EQ(researchQueue()["status"], 0);
    EXPECT_EQ(levels()[kConstruction], 1);
    // A completion that comes after the time is answered with how it ended.
    EXPECT_EQ(ask("rc", {{"techid", kConstruction}, {"queueid", queueId}})["node"][kConstruction], 1);

    restart();
    client = nullptr;
    EXPECT_EQ(anna().last("ejzh")["research"]["tree"][kConstruction], 1);
}

// A research takes the time that its window shows: the row's, less the flat saving of effect 2011, at the speed that
// effects 2010 and 10026 give (here the academy's own), cut to whole seconds; done at once, it takes what the city
// holds of its costs and diamonds for the rest and for that time.
TEST_F(LordTest, AResearchTakesTheTimeThatItsWindowShowsAndAtOnceDiamondsForWhatTheCityLacks) {
    double percent = 0;
    double saved = 0;
    withAnna([&](Context& c) {
        percent = effects::total(c, 2010) + effects::total(c, 10026);
        saved = effects::total(c, 2011);
    });
    ASSERT_GT(percent, 0);
    const auto actual = [&](double rowSeconds) {
        return static_cast<int64_t>(std::max(rowSeconds - saved, 0.0) * 100 / (100 + percent));
    };
    // Construction 1: 30 seconds, 150 food.
    const Json started = ask("r", {{"techid", kConstruction}, {"queueid", researchQueue()["id"]}});
    EXPECT_EQ(started["queue"]["endtime"].asInt() - started["queue"]["starttime"].asInt(), actual(30));
    ASSERT_EQ(ask("cr", {{"queueid", researchQueue()["id"]}})["queue"]["status"], 0);

    giveResource(anna(), city::kFood, 100 - held(city::kFood));
    int64_t price = 0;
    withAnna(
        [&](Context& c) { price = city::priceOfResource(c, city::kFood, 50) + city::diamondsForTime(c, actual(30)); });
    const int64_t diamonds = held(city::kDiamonds);
    const Json done = ask("ri", {{"techid", kConstruction}, {"queueid", 0}});
    ASSERT_EQ(done["response_status"].asInt(200), 200) << done;
    EXPECT_EQ(done["node"][kConstruction], 1);
    EXPECT_EQ(held(city::kFood), 0);
    EXPECT_EQ(held(city::kDiamonds), diamonds - price);
}

TEST_F(LordTest, ResearchKeepsToItsTreeAndItsLevels) {
    const Json queueId = researchQueue()["id"];
    const struct {
        const char* what;
        int32_t techId;
        int32_t code;
    } refusals[] = {{"a technology that does not exist", 400150, kGeneralError},
                    {"one whose predecessor is not researched", kCropRotation, 122003}};
    for (const auto& refused : refusals) {
        const Json reply = ask("r", {{"techid", refused.techId}, {"queueid", queueId}});
        EXPECT_EQ(reply["response_status"], status::kLogicError) << refused.what;
        EXPECT_EQ(reply["response_c"], refused.code) << refused.what;
    }
    // Its ten levels researched, the technology has none to go.
    for (int32_t level = 1; level <= 10; ++level)
        ASSERT_EQ(ask("ri", {{"techid", kConstruction}, {"queueid", 0}})["node"][kConstruction], level);
    EXPECT_EQ(ask("ri", {{"techid", kConstruction}, {"queueid", 0}})["response_c"], 122002);
    EXPECT_EQ(researchQueue()["status"], 0);
}

TEST_F(LordTest, ResearchCanBeSpedUpFinishedAtOnceOrCancelled) {
    const Json queueId = researchQueue()["id"];
    const int64_t diamonds = held(city::kDiamonds);
    const int64_t power = stateOf(anna())["user"]["power"].asInt();
    EXPECT_EQ(ask("ri", {{"techid", kConstruction}, {"queueid", 0}})["node"][kConstruction], 1);
    EXPECT_LT(held(city::kDiamonds), diamonds);
    // The first level's power, as its page says, counts in the lord's power at once and in the profile's research.
    EXPECT_EQ(anna().last("ppower")["power"].asInt(), power + 30);
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["statistics"]["research_power"], 30);

    // The third level takes a minute and a half: a minute off leaves it running, an hour more finishes it.
    EXPECT_EQ(ask("ri", {{"techid", kConstruction}, {"queueid", 0}})["node"][kConstruction], 2);
    ask("r", {{"techid", kConstruction}, {"queueid", queueId}});
    constexpr int32_t kResearchMinute = 1010401;
    constexpr int32_t kResearchHour = 1010405;
    EXPECT_EQ(speedUpResearch(kResearchMinute, queueId)["response_status"].asInt(200), 200);
    EXPECT_EQ(researchQueue()["status"], 1);
    EXPECT_EQ(speedUpResearch(kResearchHour, queueId)["response_status"].asInt(200), 200);
    EXPECT_EQ(levels()[kConstruction], 3);
    EXPECT_EQ(researchQueue()["status"], 0);

    // A cancelled research gives back half of what it took, as its confirmation ("Only half of its resources come
    // back.") warns, and no level.
    const int64_t food = held(city::kFood);
    ask("r", {{"techid", kConstruction}, {"queueid", queueId}});
    const int64_t cost = food - held(city::kFood);
    ASSERT_GT(cost, 1);
    EXPECT_EQ(ask("cr", {{"queueid", queueId}})["queue"]["status"], 0);
    EXPECT_EQ(held(city::kFood), food - cost + cost / 2);
    EXPECT_EQ(levels()[kConstruction], 3);
    // Nothing runs any more: a second cancellation is refused and gives nothing.
    EXPECT_EQ(ask("cr", {{"queueid", queueId}})["response_c"], 122005);
    EXPECT_EQ(held(city::kFood), food - cost + cost / 2);
}

TEST_F(LordTest, TheScoutingResearchTellsTheGameItsLevelAsItEndsAndTheProfileKeepsIt) {
    constexpr int32_t kScouting = 400800;
    const int64_t before = levels()[kScouting];
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["scout_level"], before);

    // Researched at once, the level is told with the lord's own profile, before the reply.
    ASSERT_EQ(ask("ri", {{"techid", kScouting}, {"queueid", 0}})["node"][kScouting], before + 1);
    Json told = anna().last("egu");
    EXPECT_EQ(told["target_id"], anna().uid);
    EXPECT_EQ(told["scout_level"], before + 1);

    // Researched in the queue, as its time ends.
    const Json queueId = researchQueue()["id"];
    const Json started = ask("r", {{"techid", kScouting}, {"queueid", queueId}});
    ASSERT_EQ(started["queue"]["status"], 1) << started;
    advance((started["queue"]["endtime"].asInt() - started["queue"]["starttime"].asInt()) * kSecondMs);
    EXPECT_EQ(anna().last("egu")["scout_level"], before + 2);

    // A new portrait tells the profile again, and the level stays.
    EXPECT_EQ(ask("muh", {{"head", 2}, {"use_item", false}})["head"], 2);
    ask("sir", {{"type", 1},
                {"head", 3},
                {"attack_ani", 0},
                {"attack_win_ani", 0},
                {"banner_id", 0},
                {"banner_status", 0},
                {"city_image", 0},
                {"person_flag", ""},
                {"march_image", 0},
                {"use_custom_head", 0}});
    EXPECT_EQ(anna().last("egu")["scout_level"], before + 2);
}

TEST_F(LordTest, ABuildingBuiltOrRaisedGivesTheLordTheExperienceThatItsLevelPromises) {
    constexpr int32_t kArmyCamp = 100500;
    const auto experience = [&] { return stateOf(anna())["general"]["exp"].asInt(); };
    const auto promised = [&](int64_t level) {
        int64_t exp = 0;
        withAnna([&](Context& c) { exp = c.table("building")[kArmyCamp + level - 1]["exp"].asInt(); });
        return exp;
    };
    ASSERT_GT(promised(1), 0);
    int64_t before = experience();
    const Json built = ask("bnci", {{"pos", 38}, {"itemid", kArmyCamp}});
    ASSERT_EQ(built["response_status"].asInt(200), 200) << built;
    EXPECT_EQ(experience(), before + promised(1));
    before = experience();
    ask("bui", {{"id", built["building"]["id"]}});
    EXPECT_EQ(experience(), before + promised(2));
}

TEST_F(LordTest, ANameIsOneLordsAndCostsDiamonds) {
    Client& ben = logIn("ben");
    ben.ask("mun", {{"nickname", "Bennet"}});
    EXPECT_FALSE(ask("cn", {{"nickname", "bennet"}})["flag"].asBool());
    EXPECT_TRUE(ask("cn", {{"nickname", "Annabel"}})["flag"].asBool());
    EXPECT_EQ(ask("mun", {{"nickname", "BENNET"}})["response_status"], status::kLogicError);
    EXPECT_EQ(ask("mun", {{"nickname", "Al"}})["response_status"], status::kLogicError);
    // The rename screen counts a name's length trimmed, and sends it as typed: the check says of a name with a space
    // at an end what the rename does.
    for (const char* spaced : {" Annabel", "Annabel "}) {
        EXPECT_FALSE(ask("cn", {{"nickname", spaced}})["flag"].asBool()) << spaced;
        EXPECT_EQ(ask("mun", {{"nickname", spaced}, {"use_item", false}})["response_status"], status::kLogicError);
    }

    const int64_t diamonds = held(city::kDiamonds);
    EXPECT_EQ(ask("mun", {{"nickname", "Annabel"}})["nickname"], "Annabel");
    EXPECT_EQ(held(city::kDiamonds), diamonds - 100);
    EXPECT_EQ(ben.ask("gu", {{"target_id", anna().uid}})["nickname"], "Annabel");
    EXPECT_EQ(ask("muh", {{"head", 10000002}})["head"], 10000002);
    EXPECT_EQ(ask("muh", {{"head", 5}})["response_status"], status::kLogicError);
    EXPECT_EQ(ask("mhh", {{"hero_head", 18}})["hero_head"], 18);
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["head"], 10000002);
}

// A change to the name or the portrait that the lord or the hero has already changes nothing, and takes nothing: the
// same request sent again once its answer is late costs no second price.
TEST_F(LordTest, AChangeToWhatTheLordOrTheHeroHasAlreadyTakesNothing) {
    const Json look{{"type", 1},         {"head", 10000001},     {"attack_ani", -1}, {"attack_win_ani", -1},
                    {"banner_id", 0},    {"banner_status", 0},   {"city_image", 0},  {"person_flag", ""},
                    {"march_image", -1}, {"use_custom_head", -1}};
    const Json changes[] = {Json{{"cmd", "mun"}, {"nickname", "Annabel"}, {"use_item", false}},
                            Json{{"cmd", "mhn"}, {"hero_name", "Sir Bors"}, {"use_item", false}},
                            Json{{"cmd", "muh"}, {"head", 2}, {"use_item", false}},
                            Json{{"cmd", "mhh"}, {"hero_head", 18}, {"use_item", false}}, look.with({{"cmd", "sir"}})};
    for (const Json& change : changes) {
        const std::string command = change["cmd"].asString();
        Json params = change;
        params.erase("cmd");
        SCOPED_TRACE(command);
        const int64_t diamonds = held(city::kDiamonds);
        ASSERT_EQ(ask(command, params)["response_status"].asInt(200), 200);
        EXPECT_LT(held(city::kDiamonds), diamonds);
        const int64_t changed = held(city::kDiamonds);
        const Json again = ask(command, params);
        EXPECT_EQ(again["response_status"].asInt(200), 200) << again;
        EXPECT_EQ(held(city::kDiamonds), changed);
    }
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["nickname"], "Annabel");
    EXPECT_EQ(stateOf(anna())["general"]["hero_name"], "Sir Bors");
}

TEST_F(LordTest, AHeadAndFrameAreSetWithALordPortraitOrItsPriceAndALockedOneIsRefused) {
    const Json look = {{"type", 1}, {"head", 10000003}, {"use_custom_head", -1}};
    buy(anna(), 1000043, 1);
    const int64_t diamonds = held(city::kDiamonds);
    ask("sir", look);
    EXPECT_EQ(anna().last("egu")["head"], 10000003);
    EXPECT_EQ(held(city::kDiamonds), diamonds);
    withAnna([](Context& c) { EXPECT_EQ(items::count(c, 1000043), 0); });

    // Without the item the price is paid; a locked portrait or the uploaded picture that the lord lacks is refused.
    ask("sir", {{"type", 1}, {"head", 10000001}, {"use_custom_head", -1}});
    EXPECT_EQ(held(city::kDiamonds), diamonds - 100);
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["head"], 10000001);
    EXPECT_EQ(ask("sir", {{"type", 1}, {"head", 10000005}, {"use_custom_head", -1}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(ask("sir", {{"type", 1}, {"head", 10000001}, {"use_custom_head", 1}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["head"], 10000001);
}

// A change to what the lord or his hero bears already is no change: it is answered, and takes neither the item nor
// its price.
TEST_F(LordTest, TheNameOrPortraitBorneAlreadyCostsNothing) {
    ASSERT_EQ(ask("mun", {{"nickname", "Annabel"}, {"use_item", false}})["nickname"], "Annabel");
    ASSERT_EQ(ask("mhn", {{"hero_name", "Brand"}, {"use_item", false}})["hero_name"], "Brand");
    ASSERT_EQ(ask("muh", {{"head", 10000002}, {"use_item", false}})["head"], 10000002);
    ASSERT_EQ(ask("mhh", {{"hero_head", 7}, {"use_item", false}})["hero_head"], 7);
    const struct {
        const char* command;
        Json params;
        int32_t item;
    } again[] = {
        {"mun", {{"nickname", "Annabel"}, {"use_item", true}}, 1000042},
        {"mhn", {{"hero_name", "Brand"}, {"use_item", true}}, 1000040},
        {"muh", {{"head", 10000002}, {"use_item", true}}, 1000043},
        {"mhh", {{"hero_head", 7}, {"use_item", true}}, 1000041},
        {"mun", {{"nickname", "Annabel"}, {"use_item", false}}, 1000042},
        {"mhh", {{"hero_head", 7}, {"use_item", false}}, 1000041},
    };
    for (const auto& change : again) {
        SCOPED_TRACE(change.params.dump());
        setItems(anna(), change.item, 1);
        const int64_t diamonds = held(city::kDiamonds);
        EXPECT_EQ(ask(change.command, change.params)["response_status"].asInt(200), 200);
        EXPECT_EQ(itemsOf(anna(), change.item), 1);
        EXPECT_EQ(held(city::kDiamonds), diamonds);
    }
    // Another name still takes its item.
    EXPECT_EQ(ask("mun", {{"nickname", "Annabelle"}, {"use_item", true}})["nickname"], "Annabelle");
    EXPECT_EQ(itemsOf(anna(), 1000042), 0);
}

// The portrait screen and the rename screen buy the change's item with loyalty where the lord is short of diamonds, and
// send the change as they send one paid in diamonds.
TEST_F(LordTest, ALordShortOfDiamondsPaysAChangeWithLoyalty) {
    const Json look = {{"type", 1},         {"head", 10000003},     {"attack_ani", -1}, {"attack_win_ani", -1},
                       {"banner_id", -1},   {"banner_status", -1},  {"city_image", -1}, {"person_flag", ""},
                       {"march_image", -1}, {"use_custom_head", -1}};
    const struct {
        const char* command;
        Json params;
        int32_t item;
    } changes[] = {
        {"sir", look, 1000043},
        {"mun", {{"nickname", "Annabel"}, {"use_item", false}}, 1000042},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.command);
        int64_t price = 0;
        withAnna([&](Context& c) { price = c.table("item").require(change.item)["price_alliance"].asInt(); });
        ASSERT_GT(price, 0);
        setItems(anna(), change.item, 0);
        giveResource(anna(), city::kDiamonds, -held(city::kDiamonds));
        // Short of both, nothing changes.
        holdLoyalty(price - 1);
        const Json before = stateOf(anna());
        EXPECT_EQ(ask(change.command, change.params)["response_status"], status::kLogicError);
        EXPECT_EQ(loyalty(), price - 1);
        EXPECT_EQ(stateOf(anna())["lord"], before["lord"]);
        holdLoyalty(price + 7);
        EXPECT_EQ(ask(change.command, change.params)["response_status"].asInt(200), 200);
        EXPECT_EQ(loyalty(), 7);
        EXPECT_EQ(held(city::kDiamonds), 0);
    }
    const Json profile = ask("gu", {{"target_id", anna().uid}});
    EXPECT_EQ(profile["head"], 10000003);
    EXPECT_EQ(profile["nickname"], "Annabel");
}

TEST_F(LordTest, ADevelopedLordHasPowerAndASeasonedHero) {
    EXPECT_GT(ask("gu", {{"target_id", anna().uid}})["power"].asInt(), 0);
    const Json hero = stateOf(anna())["general"];
    EXPECT_GT(hero["level"].asInt(), 1);
    EXPECT_GT(hero["exp"].asInt(), 0);
    EXPECT_LT(hero["exp"].asInt(), hero["exp_max"].asInt());
}

TEST_F(LordTest, AProfileTellsTheLordsAllianceVipGraveyardAndFightsAsOthersAskForIt) {
    Client& ben = logIn("ben");
    const Json alone = ben.ask("gu", {{"target_id", anna().uid}});
    EXPECT_TRUE(alone["aid"].isNull());
    EXPECT_GE(alone["cemetery_lv"].asInt(), 0);
    EXPECT_TRUE(alone["kingdom_titles"].isArray());
    EXPECT_TRUE(alone["user_camp_ids"].isArray());

    ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    const Json seen = ben.ask("gu", {{"target_id", anna().uid}});
    EXPECT_FALSE(seen["aid"].asString().empty());
    EXPECT_EQ(seen["alliance_shortname"], "STK");
    EXPECT_EQ(seen["alliance_name"], "Stone Keep");
    EXPECT_EQ(seen["privilege"].asInt(), 5);
    EXPECT_EQ(seen["loyalty"].asInt(), stateOf(anna())["user"]["contribution"].asInt());
    // The statistics are her deeds: the past that her developed city came with, every key of the profile's there.
    const Json deeds = stateOf(anna())["deeds"];
    const Json& statistics = seen["statistics"];
    EXPECT_EQ(statistics.size(), 58u) << statistics;
    EXPECT_GT(statistics["kills"].asInt(), 0);
    EXPECT_EQ(statistics["kills"], deeds["kills"]);
    EXPECT_EQ(statistics["lose_troop"], deeds["losses"]);
    EXPECT_EQ(statistics["gather_total"], deeds["gathered"]);
    EXPECT_EQ(statistics["kill_monster"], deeds["monsters"]);
    EXPECT_EQ(statistics["battle_win"].asInt(), deeds["attack_win"].asInt() + deeds["defense_win"].asInt());
    EXPECT_GT(statistics["battle_rate"].asDouble(), 0);
    EXPECT_GE(statistics["rank_kills"].asInt(), 1);
    EXPECT_EQ(statistics["correct_translate"].asInt(), 0);
    EXPECT_EQ(seen["vip_status"].asInt(), seen["vip"].asInt() > 0 ? 1 : 0);
    // An unknown lord is refused.
    EXPECT_EQ(ben.ask("gu", {{"target_id", "nobody"}})["response_status"], status::kLogicError);
}

TEST_F(LordTest, TheAllianceWarsThatALordsRalliesWonRankHimInHisProfile) {
    using Ranks = std::pair<int64_t, int64_t>;
    Client& ben = logIn("ben");
    const auto ranks = [&](const Client& lord) {
        const Json statistics = ben.ask("gu", {{"target_id", lord.uid}})["statistics"];
        return Ranks(statistics["rank_alliance_war_win"].asInt(), statistics["rank_alliance_war_rate"].asInt());
    };
    EXPECT_EQ(ranks(anna()), Ranks(0, 0));
    // Anna's rallies won two wars and lost one, Ben's won one and lost two: she is first of the two by both.
    operate(anna(), "count deed", {{"deed", "alliance_war_win"}, {"amount", 2}});
    operate(anna(), "count deed", {{"deed", "alliance_war_fail"}, {"amount", 1}});
    operate(ben, "count deed", {{"deed", "alliance_war_win"}, {"amount", 1}});
    operate(ben, "count deed", {{"deed", "alliance_war_fail"}, {"amount", 2}});
    EXPECT_EQ(ranks(anna()), Ranks(1, 1));
    EXPECT_EQ(ranks(ben), Ranks(2, 2));
}

TEST_F(LordTest, SkillPointsAreSpentByTheTreeAndComeBackWithAReset) {
    // The tree sends the level to reach; each new level costs its entry of the skill's costs (1;1;1;2;2).
    const Json first = ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 2}});
    EXPECT_EQ(first["node"][kBuilderSkill], 2);
    EXPECT_EQ(first["skill_point"], 3);
    for (const int32_t refused : {2, 1, 6})
        EXPECT_EQ(ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", refused}})["response_status"],
                  status::kLogicError)
            << refused;
    EXPECT_EQ(ask("lsp", {{"skill_id", kHusbandrySkill}, {"skill_add_points", 1}})["node"][kHusbandrySkill], 1);
    // Levels 3 and 4 cost 1 and 2: the one point left is short.
    EXPECT_EQ(ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 4}})["response_c"], 121006);
    EXPECT_EQ(stateOf(anna())["general"]["skill_tree"][kBuilderSkill], 2);

    const Json reset = ask("rsp", {{"reset_type", 0}});
    EXPECT_EQ(reset["general"]["skill_point"], 5);
    EXPECT_TRUE(reset["skill"].empty());

    const Json preset = anna().last("egpd");
    EXPECT_EQ(preset["slot_max"], 3);
    EXPECT_EQ(preset["hero_presets"].size(), 2u);
    const Json learned = ask("plsp", {{"presets_id", 1}, {"skill_id", kBuilderSkill}, {"skill_add_points", 1}});
    EXPECT_EQ(learned["hero_skill"]["skill_tree"][kBuilderSkill], 1);
    EXPECT_EQ(stateOf(anna())["general"]["skill_tree"][kBuilderSkill].asInt(), 0);

    ask("psn", {{"presets_id", 2}, {"name", "Hunt"}});
    ask("pa", {{"presets_id", 2}});
    EXPECT_EQ(anna().last("egpd")["hero_presets"].find("id", 2)->operator[]("name"), "Hunt");
    EXPECT_EQ(anna().last("egpd")["hero_presets"].find("id", 2)->operator[]("status"), 1);
    EXPECT_EQ(anna().last("egpd")["hero_presets"].find("id", 1)->operator[]("status"), 0);
    ask("pre", {{"presets_id", 1}});
    EXPECT_EQ(anna().last("egpd")["hero_presets"].find("id", 1)->operator[]("hero_skill")["skill_tree"].size(), 0u);
}

TEST_F(LordTest, TheLeadingHeroLearnsOnlyHisOwnSkillsAndATreeWithNothingLearnedResetsForNothing) {
    // Aldric learns a level, then rests in the hall while Maren leads; the hall still shows his tree.
    constexpr int32_t kMaren = 75901;
    ASSERT_EQ(ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 1}})["node"][kBuilderSkill], 1);
    ASSERT_EQ(ask("uh", {{"hero_id", kMaren}})["hero_item"]["hero_id"], kMaren);
    ASSERT_EQ(ask("ah", {{"hero_id", kMaren}})["response_status"].asInt(200), 200);
    // She has levels and points of her own to spend.
    operate(anna(), "give hero experience", {{"amount", 10'000}});
    const Json before = stateOf(anna())["general"];
    ASSERT_GT(before["skill_point"].asInt(), 0);
    EXPECT_EQ(ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 1}})["response_c"], 121005);
    EXPECT_EQ(stateOf(anna())["general"], before);

    // Maren has learned nothing in either tree: a reset, by item or by price, gives nothing back and takes nothing.
    constexpr int32_t kSkillReset = 1000050;
    setItems(anna(), kSkillReset, 1);
    const int64_t diamonds = held(city::kDiamonds);
    for (const bool useItem : {true, false}) {
        const Json reset = ask("rsp", {{"reset_type", 0}, {"use_item", useItem}});
        EXPECT_EQ(reset["general"]["skill_point"], before["skill_point"]) << useItem;
        EXPECT_FALSE(reset.has("item_id")) << useItem;
    }
    EXPECT_EQ(itemsOf(anna(), kSkillReset), 1);
    EXPECT_EQ(held(city::kDiamonds), diamonds);
}

/// The skill share of one effect in the totals that the game was told of last, or asked for.
double skillShare(const Json& totals, int32_t effectId) {
    const Json* found = totals["effect"].find("effect_id", effectId);
    return found ? (*found)["detail_percent_skill"].asDouble() + (*found)["detail_value_skill"].asDouble() : 0;
}

TEST_F(LordTest, TheSkillsThatTheHeroHasLearnedCountInTheCitysEffectsWhileHeLives) {
    constexpr int32_t kConstructionSpeed = 2000;
    const double before = skillShare(ask("gel"), kConstructionSpeed);
    EXPECT_EQ(before, 0);
    // Master Builder adds 2 a level: at level 2 the city builds 4 % faster, and the totals come with the reply.
    ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 2}});
    EXPECT_EQ(skillShare(anna().last("egel"), kConstructionSpeed), 4);
    EXPECT_EQ(skillShare(ask("gel"), kConstructionSpeed), 4);
    // A fallen hero's skills count for nothing.
    operate(anna(), "hero falls");
    EXPECT_EQ(skillShare(ask("gel"), kConstructionSpeed), 0);
    ASSERT_EQ(ask("rhe", {{"purchase", true}})["response_status"], status::kOk);
    EXPECT_EQ(skillShare(ask("gel"), kConstructionSpeed), 4);
    // A reset takes the share back with the points.
    ask("rsp", {{"reset_type", 0}});
    EXPECT_EQ(skillShare(anna().last("egel"), kConstructionSpeed), 0);
}

TEST_F(LordTest, TheLearnedSkillsCountAmongTheCitysEffectsUntilTheyAreReset) {
    // Master Builder speeds construction (2000) by its level's entry of 2;4;6;8;10, a percent.
    constexpr int32_t kConstructionSpeed = 2000;
    const auto told = [&](const char* part) {
        const Json totals = anna().last("egel");
        const Json* total = totals["effect"].find("effect_id", kConstructionSpeed);
        return total ? (*total)[part].asDouble() : 0.0;
    };
    const auto skillPercent = [&] { return told("detail_percent_skill"); };
    ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 2}});
    EXPECT_DOUBLE_EQ(skillPercent(), 4);
    ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 3}});
    EXPECT_DOUBLE_EQ(skillPercent(), 6);
    double total = 0;
    withAnna([&](Context& c) { total = effects::total(c, kConstructionSpeed); });
    EXPECT_DOUBLE_EQ(total, told("effect_percent"));
    ask("rsp", {{"reset_type", 0}});
    EXPECT_DOUBLE_EQ(skillPercent(), 0);
}

TEST_F(LordTest, ADeadHeroMakesWayForARecruitWithTheChosenPortrait) {
    EXPECT_EQ(ask("rher", {{"head", 4}})["response_status"], status::kLogicError);
    // A hero with his points spent falls.
    ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 2}});
    operate(anna(), "hero falls");
    ASSERT_EQ(stateOf(anna())["general"]["skill_tree"][kBuilderSkill], 2);
    EXPECT_EQ(ask("rher", {{"head", 19}})["response_status"], status::kLogicError);
    const Json recruit = ask("rher", {{"head", 4}});
    EXPECT_EQ(recruit["hero_head"], 4);
    const Json hero = stateOf(anna())["general"];
    EXPECT_EQ(hero["status"], 0);
    EXPECT_EQ(hero["level"], 1);
    EXPECT_EQ(hero["skill_point"], 5);
    EXPECT_TRUE(hero["skill_tree"].empty());
}

// The presets' builds were the fallen hero's: the recruit's are new, with the points that he has.
TEST_F(LordTest, ARecruitFindsThePresetsBuildsNew) {
    // The fallen hero rose a level, and his presets with him.
    const Json risen = stateOf(anna())["general"];
    operate(anna(), "give hero experience", {{"amount", risen["exp_max"].asInt() - risen["exp"].asInt()}});
    ASSERT_EQ(anna().last("pgl")["add_skill_point"], 1);
    ASSERT_EQ(
        ask("plsp", {{"presets_id", 1}, {"skill_id", kBuilderSkill}, {"skill_add_points", 1}})["response_status"].asInt(
            200),
        200);
    operate(anna(), "hero falls");
    ASSERT_EQ(ask("rher", {{"head", 4}})["hero_head"], 4);
    const Json recruit = stateOf(anna())["general"];
    for (const int64_t id : {1, 2}) {
        const Json build = anna().last("egpd")["hero_presets"].find("id", id)->operator[]("hero_skill");
        EXPECT_TRUE(build["skill_tree"].empty()) << id;
        EXPECT_EQ(build["skill_point"], recruit["skill_point"]) << id;
        EXPECT_EQ(build["monster_point"], recruit["monster_point"]) << id;
    }
}

TEST_F(LordTest, AHeroOutOfPrisonNamesNoCaptorAndOneAliveAgainNoRevival) {
    Client& bert = logIn("bert");
    ASSERT_TRUE(operate(anna(), "hero taken", {{"by", bert.uid}})["taken"].asBool());
    ASSERT_EQ(ask("ghi")["arrester_uid"], bert.uid);
    // He dies in the prison: a revival runs, and no prison holds him.
    operate(anna(), "hero falls");
    const Json dead = ask("ghi");
    EXPECT_GT(dead["revive_endtime"].asInt(), 0);
    for (const char* held : {"arrester_uid", "arrester_nickname"}) EXPECT_EQ(dead[held], "") << held;
    for (const char* held : {"capture_time", "execute_time", "release_time", "arrester_x"})
        EXPECT_EQ(dead[held].asInt(), 0) << held;
    // Revived, or replaced by a recruit, he waits for no revival.
    ASSERT_EQ(ask("rhe", {{"purchase", true}})["status"], 0);
    EXPECT_EQ(ask("ghi")["revive_starttime"].asInt(), 0);
    EXPECT_EQ(ask("ghi")["revive_endtime"].asInt(), 0);
    operate(anna(), "hero falls");
    ask("rher", {{"head", 4}});
    EXPECT_EQ(ask("ghi")["revive_endtime"].asInt(), 0);
}

TEST_F(LordTest, ARecruitStartsWithTheExperienceOfTheFirstLevelToGo) {
    // The fallen hero stood at a higher level, whose experience the new one does not inherit.
    const Json fallen = stateOf(anna())["general"];
    ASSERT_GT(fallen["level"].asInt(), 1);
    ASSERT_NE(fallen["exp_max"], heroes::experienceFor(1));
    operate(anna(), "hero falls");
    const Json recruit = ask("rher", {{"head", 4}});
    EXPECT_EQ(recruit["level"], 1);
    EXPECT_EQ(recruit["exp_max"], heroes::experienceFor(1));
    EXPECT_EQ(stateOf(anna())["general"]["exp_max"], heroes::experienceFor(1));
}

TEST_F(LordTest, ARecruitOwesNoItemForTheLevelAtWhichTheFallenHeroStopped) {
    operate(anna(), "hero level capped", {{"item", 1000043}, {"count", 2}});
    ASSERT_EQ(ask("ghi")["upgrade_item"], "1000043;2");
    operate(anna(), "hero falls");
    const Json recruit = ask("rher", {{"head", 4}});
    EXPECT_EQ(recruit["upgrade_item"], "");
    // His first level's experience takes him to the second, as any hero's.
    operate(anna(), "give hero experience", {{"amount", heroes::experienceFor(1)}});
    EXPECT_EQ(ask("ghi")["level"], 2);
}

TEST_F(LordTest, OnlyADeadHeroIsRevived) {
    EXPECT_EQ(ask("rhe", {{"purchase", true}})["response_status"], status::kLogicError);
    operate(anna(), "hero falls");
    const int64_t diamonds = held(city::kDiamonds);
    EXPECT_EQ(ask("rhe", {{"purchase", true}})["status"], 0);
    // The revival item's price.
    EXPECT_EQ(diamonds - held(city::kDiamonds), 1000);
    EXPECT_EQ(stateOf(anna())["general"]["status"], 0);
}

TEST_F(LordTest, ARevivalForLoyaltyCostsTheItemsAlliancePriceAndIsRefusedWhenShort) {
    operate(anna(), "hero falls");
    holdLoyalty(1999);
    EXPECT_EQ(ask("rhe", {{"purchase_by_contribution", true}})["response_status"], status::kLogicError);
    EXPECT_EQ(stateOf(anna())["general"]["status"], 3);
    EXPECT_EQ(ask("gu")["loyalty"], 1999);

    // Loyalty is spent inside an alliance, whose membership tells the client what is left of it.
    ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    holdLoyalty(2500);
    const int64_t diamonds = held(city::kDiamonds);
    EXPECT_EQ(ask("rhe", {{"purchase_by_contribution", true}})["status"], 0);
    EXPECT_EQ(ask("gu")["loyalty"], 500);
    EXPECT_EQ(held(city::kDiamonds), diamonds);
    EXPECT_EQ(anna().last("pai")["alliance_member_info"]["contribution"], 500)
        << "the loyalty shown is not what is left";
}

TEST_F(LordTest, APresetIsActivatedAndResetForItsItemOrItsPrice) {
    constexpr int32_t kActivation = 1000210;
    constexpr int32_t kReset = 1000212;
    anna();
    setItems(anna(), kActivation, 1);
    // The held item pays first, then the price in diamonds.
    int64_t diamonds = held(city::kDiamonds);
    EXPECT_EQ(ask("pa", {{"presets_id", 2}})["response_status"], status::kOk);
    withAnna([](Context& c) { EXPECT_EQ(items::count(c, kActivation), 0); });
    EXPECT_EQ(held(city::kDiamonds), diamonds);
    EXPECT_EQ(ask("pa", {{"presets_id", 1}})["response_status"], status::kOk);
    EXPECT_EQ(diamonds - held(city::kDiamonds), 100);
    // The active preset is not activated again, and a slot without a preset is refused.
    diamonds = held(city::kDiamonds);
    EXPECT_EQ(ask("pa", {{"presets_id", 1}})["response_status"], status::kLogicError);
    EXPECT_EQ(ask("pa", {{"presets_id", 3}})["response_status"], status::kLogicError);
    EXPECT_EQ(held(city::kDiamonds), diamonds);

    // Short of diamonds and loyalty, a reset changes nothing.
    ask("plsp", {{"presets_id", 1}, {"skill_id", kBuilderSkill}, {"skill_add_points", 1}});
    setItems(anna(), kReset, 0);
    giveResource(anna(), city::kDiamonds, -held(city::kDiamonds));
    holdLoyalty(0);
    EXPECT_EQ(ask("pre", {{"presets_id", 1}})["response_status"], status::kLogicError);
    const Json kept = stateOf(anna());
    EXPECT_EQ(kept["hero_presets"]["list"].find("id", 1)->operator[]("hero_skill")["skill_tree"].size(), 1u);
    // With loyalty it goes through; the active preset stays active.
    holdLoyalty(1000);
    EXPECT_EQ(ask("pre", {{"presets_id", 1}})["response_status"], status::kOk);
    const Json pushed = anna().last("egpd");
    const Json* reset = pushed["hero_presets"].find("id", 1);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ((*reset)["status"], 1);
    EXPECT_TRUE((*reset)["hero_skill"]["skill_tree"].empty());
    withAnna([](Context& c) { EXPECT_EQ(c.player["user"]["contribution"].asInt(), 0); });
    // Reset again, as new already, it has nothing to reset and takes nothing: neither the loyalty nor the item.
    holdLoyalty(1000);
    setItems(anna(), kReset, 1);
    EXPECT_EQ(ask("pre", {{"presets_id", 1}})["response_status"], status::kOk);
    EXPECT_EQ(loyalty(), 1000);
    EXPECT_EQ(itemsOf(anna(), kReset), 1);
    EXPECT_EQ(anna().last("egpd")["hero_presets"].find("id", 1)->operator[]("status"), 1);
}

// A preset is a build of the lord's own points: it starts with all that he has earned, whatever his own tree spent, and
// each level that he rises brings its points to every preset as to him.
TEST_F(LordTest, APresetHasThePointsThatTheLordHasEarnedAndGainsThoseOfEachLevel) {
    const auto presetPoints = [&](int64_t id) {
        return anna().last("egpd")["hero_presets"].find("id", id)->operator[]("hero_skill")["skill_point"].asInt();
    };
    const int64_t first = stateOf(anna())["general"]["skill_point"].asInt();
    ASSERT_GT(first, 0);
    // The lord spends a point of his own; a preset reset from then on still has all of his.
    ASSERT_EQ(ask("lsp", {{"skill_id", kBuilderSkill}, {"skill_add_points", 1}})["response_status"].asInt(200), 200);
    ASSERT_LT(stateOf(anna())["general"]["skill_point"].asInt(), first);
    setItems(anna(), 1000212, 1);
    ask("plsp", {{"presets_id", 2}, {"skill_id", kBuilderSkill}, {"skill_add_points", 1}});
    ASSERT_EQ(ask("pre", {{"presets_id", 2}})["response_status"], status::kOk);
    EXPECT_EQ(presetPoints(2), first);

    const int64_t before = presetPoints(1);
    operate(anna(), "give hero experience",
            {{"amount", stateOf(anna())["general"]["exp_max"].asInt() - stateOf(anna())["general"]["exp"].asInt()}});
    ASSERT_EQ(anna().last("pgl")["add_skill_point"], 1);
    EXPECT_EQ(presetPoints(1), before + 1);
    EXPECT_EQ(presetPoints(2), first + 1);
}

// A preset is a build of the leading hero's skills, which its page draws from his tree and counts his points for: as
// another hero leads, the presets hold his build, and the one who rests finds his own again when he leads once more.
TEST_F(LordTest, APresetHoldsTheBuildOfTheHeroWhoLeads) {
    constexpr int32_t kMaren = 75901;
    constexpr int32_t kMarensBuilderSkill = 500101;
    const auto presetBuild = [&](int64_t id) {
        return anna().last("egpd")["hero_presets"].find("id", id)->operator[]("hero_skill");
    };
    // The learning's reply brings the preset's build, and the presets' list brings every preset's.
    const Json aldrics =
        ask("plsp", {{"presets_id", 1}, {"skill_id", kBuilderSkill}, {"skill_add_points", 1}})["hero_skill"];
    ASSERT_EQ(aldrics["skill_tree"][kBuilderSkill], 1);

    ASSERT_EQ(ask("uh", {{"hero_id", kMaren}})["hero_item"]["hero_id"], kMaren);
    ASSERT_EQ(ask("ah", {{"hero_id", kMaren}})["response_status"].asInt(200), 200);
    operate(anna(), "give hero experience", {{"amount", 10'000}});
    const int64_t marensPoints = stateOf(anna())["general"]["skill_point"].asInt();
    ASSERT_GT(marensPoints, 0);
    // Every preset holds what Maren has earned, and nothing of Aldric's tree.
    for (const int64_t id : {1, 2}) {
        EXPECT_EQ(presetBuild(id)["skill_tree"].size(), 0u) << id;
        EXPECT_EQ(presetBuild(id)["skill_point"].asInt(), marensPoints) << id;
    }
    // A preset learns her skills and not his.
    constexpr int32_t kAldricsSecondWind = 500051;
    EXPECT_EQ(ask("plsp", {{"presets_id", 2}, {"skill_id", kAldricsSecondWind}, {"skill_add_points", 1}})["response_c"],
              121005);
    const Json marens =
        ask("plsp", {{"presets_id", 1}, {"skill_id", kMarensBuilderSkill}, {"skill_add_points", 1}})["hero_skill"];
    EXPECT_EQ(marens["skill_tree"][kMarensBuilderSkill], 1);
    EXPECT_EQ(marens["skill_tree"].size(), 1u);

    // Aldric leads again, and the presets hold his builds as he left them.
    ASSERT_EQ(ask("ah", {{"hero_id", 75900}})["response_status"].asInt(200), 200);
    EXPECT_EQ(presetBuild(1), aldrics);
    ASSERT_EQ(ask("ah", {{"hero_id", kMaren}})["response_status"].asInt(200), 200);
    EXPECT_EQ(presetBuild(1), marens);
    EXPECT_EQ(presetBuild(1)["skill_point"].asInt(), marensPoints - 1);
}

TEST_F(LordTest, ALockedLevelOpensOnlyAtTheTopOfItsExperienceForTheItemsItAsks) {
    constexpr int32_t kCharter = 1000043;
    // Short of experience, or with no lock on the level, nothing opens.
    EXPECT_EQ(ask("uhl")["response_status"], status::kLogicError);
    operate(anna(), "hero level capped", {{"item", kCharter}, {"count", 2}});
    setItems(anna(), kCharter, 1);
    // The client hears that the level is capped, with all of its experience.
    const Json capped = anna().last("eghi");
    EXPECT_EQ(capped["upgrade_item"], "1000043;2");
    EXPECT_EQ(capped["exp"], capped["exp_max"]);
    EXPECT_EQ(ask("uhl")["response_status"], status::kLogicError);
    EXPECT_EQ(stateOf(anna())["general"]["level"], 24);

    buy(anna(), kCharter, 2);
    EXPECT_EQ(ask("uhl")["response_status"], status::kOk);
    // The level comes as any other does, with what it brings for the level-up window, and its experience starts anew.
    const Json level = anna().last("pgl");
    EXPECT_EQ(level["level"], 25);
    EXPECT_EQ(level["add_skill_point"], 1);
    EXPECT_GT(level["add_power"].asInt(), 0);
    EXPECT_EQ(level["exp"], 0);
    EXPECT_EQ(stateOf(anna())["general"]["level"], 25);
    withAnna([](Context& c) { EXPECT_EQ(items::count(c, kCharter), 1); });
    // The lock is spent: asking again opens nothing more.
    EXPECT_EQ(ask("uhl")["response_status"], status::kLogicError);
}

}  // namespace
}  // namespace test
