#include <fmt/format.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Replays.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

/// A developed lord whose requests the sandbox plays twice before it runs them.
class ReplaysTest : public SandboxTest {
protected:
    ~ReplaysTest() override { replayRequests({}); }

    /// The plays of the requests of a command.
    std::vector<Replay> of(const std::string& command) const {
        std::vector<Replay> found;
        for (const Replay& replay : replays) {
            if (replay.command == command) found.push_back(replay);
        }
        return found;
    }
    size_t framesNamed(const std::string& name) const {
        size_t count = 0;
        for (const std::string& frame : anna.names()) count += frame == name;
        return count;
    }
    int64_t diamonds() {
        int64_t held = 0;
        game().withPlayer(anna.uid, [&](Context& c) { held = city::amount(c, city::kDiamonds); });
        return held;
    }

    std::vector<Replay> replays;
    bool replaying = (replayRequests([this](Replay replay) { replays.push_back(std::move(replay)); }), true);
    bool developed = options.developedCities = true;
    Client& anna = logIn("anna");
};

TEST_F(ReplaysTest, APaidSaveTakesAtItsFirstPlayOnlyAndThePlaysLeaveNoTrace) {
    const int64_t before = diamonds();
    // The developed lord's saved preset with another name, as its editor sends it.
    const Json save{
        {"presets_id", 1},
        {"name", "Lancers"},
        {"icon", 3},
        {"hero_id", 0},
        {"troops", Json::array({{{"solder_id", 201205}, {"precent", 20}}, {{"solder_id", 201305}, {"precent", 40}}})},
        {"monster", Json::array()}};
    anna.ask("pmu", save);
    const std::vector<Replay> saves = of("pmu");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_FALSE(saves[0].firstRefused);
    EXPECT_FALSE(saves[0].secondRefused);
    EXPECT_THAT(saves[0].firstTook, testing::HasSubstr("resources.600005"));
    EXPECT_EQ(saves[0].firstChanges["resources.600005"], -100) << saves[0].firstChanges;
    EXPECT_THAT(saves[0].firstChanged, testing::Contains("player.presets.1.name"));
    // The same save again changes nothing, and takes nothing.
    EXPECT_EQ(saves[0].secondChanged, "");
    EXPECT_TRUE(saves[0].params.sameText(save));
    // The request itself ran once, on the state as it was, and the client heard of it once.
    EXPECT_EQ(before - diamonds(), 100);
    EXPECT_EQ(framesNamed("epmu"), 1u);
    EXPECT_EQ(framesNamed("ppmds"), 1u);
}

TEST_F(ReplaysTest, AResetIsRefusedAtItsSecondPlayAndAClaimCountsAgain) {
    anna.ask("pmr", {{"presets_id", 1}});
    ASSERT_EQ(of("pmr").size(), 1u);
    EXPECT_FALSE(of("pmr")[0].firstTook.empty());
    EXPECT_TRUE(of("pmr")[0].secondRefused);
    EXPECT_TRUE(of("pmr")[0].secondChanged.empty());
    // The free energy of the day: a claim whose energy is full still counts among the day's claims.
    anna.ask("gfer");
    ASSERT_EQ(of("gfer").size(), 1u);
    EXPECT_THAT(of("gfer")[0].secondChanged, testing::HasSubstr("claimed.free_energy/used 1 -> 2"));
}

TEST_F(ReplaysTest, AClaimThatAFeatureMarksByANameOfItsOwnIsAClaim) {
    // A gift code keeps the codes redeemed; the mark changes at the first play, and the second is refused.
    anna.ask("gecr", {{"exchange_code", "WELCOME2026"}});
    ASSERT_EQ(of("gecr").size(), 1u);
    EXPECT_FALSE(of("gecr")[0].firstRefused);
    EXPECT_THAT(of("gecr")[0].firstClaimed, testing::HasSubstr("claimed.player.gift_codes.redeemed"));
    EXPECT_TRUE(of("gecr")[0].secondRefused);
    // An invitation's code, entered once, names the lord whose code it was.
    Client& bert = logIn("bert");
    bert.ask("sic", {{"invite_code", anna.ask("gid")["self_invite_code"]}});
    ASSERT_EQ(of("sic").size(), 1u);
    EXPECT_FALSE(of("sic")[0].firstRefused);
    EXPECT_THAT(of("sic")[0].firstClaimed, testing::HasSubstr("claimed.player.invite.by"));
    // A letter that comes with its attachment not yet taken claims nothing: a neighbour whom nobody plays answers
    // the one written to him at once.
    std::string name;
    game().withPlayer(anna.uid, [&](Context& c) {
        for (const std::string& uid : c.getPlayerIds()) {
            if (uid == c.uid || letters::isPlayed(c, uid) || !name.empty()) continue;
            name = c.as(uid).player["user"]["nickname"].asString();
        }
    });
    ASSERT_FALSE(name.empty());
    anna.ask("wl", {{"target_nickname", name}, {"topic", "Iron"}, {"message", "Trade?"}});
    ASSERT_EQ(of("wl").size(), 1u);
    EXPECT_FALSE(of("wl")[0].firstRefused);
    EXPECT_EQ(of("wl")[0].firstClaimed, "");
    EXPECT_EQ(of("wl")[0].secondChanged, "");
    // A read changes no mark.
    anna.ask("gc");
    ASSERT_EQ(of("gc").size(), 1u);
    EXPECT_EQ(of("gc")[0].firstClaimed, "");
    EXPECT_EQ(of("gc")[0].secondChanged, "");
}

TEST_F(ReplaysTest, AStorePurchaseClaimsItsOrderAndGivesItsGemsOnce) {
    anna.ask("ps", testStorePurchase(anna.uid, "order-1", "voz.gems.large"));
    ASSERT_EQ(of("ps").size(), 1u);
    const Replay purchase = of("ps")[0];
    EXPECT_EQ(purchase.error, "");
    EXPECT_THAT(purchase.firstClaimed, testing::HasSubstr("claimed.orders 0 -> 1"));
    EXPECT_THAT(purchase.firstGave, testing::HasSubstr("resources.600005"));
    // The order handed over again is only finished: it credits nothing more.
    EXPECT_THAT(purchase.secondChanged, testing::Not(testing::HasSubstr("claimed.orders")));
    EXPECT_THAT(purchase.secondChanged, testing::Not(testing::HasSubstr("resources.600005")));
}

TEST_F(ReplaysTest, AGiftByItsOwnRuleSaysWhatAPurchaseAndADrawGiveAsThePlayGivesIt) {
    // A gem pack: its gems and its reward, as the answer names them, and the wood of the score's level that it
    // reaches, as its push names it.
    const Json bought = anna.ask("ps", testStorePurchase(anna.uid, "order-2", "voz.gems.large"));
    ASSERT_EQ(of("ps").size(), 1u);
    Json told = Json::object();
    told[std::to_string(city::kDiamonds)] = bought["purchase_diamond"];
    const Json level = anna.last("ppsr");
    for (const Json& reward : {bought["reward_content"], level["reward_content"]}) {
        for (const auto& [resource, amount] : reward["rss"].members())
            told[resource] = told[resource].asInt() + amount.asInt();
    }
    ASSERT_GT(told.size(), 2u) << told;
    Json gifts = Json::object();
    const Json given = of("ps")[0].firstDue["gifts"];
    for (const Json& gift : given) {
        EXPECT_EQ(gift["holding"], "resources") << gift;
        gifts[gift["good"].asString()] = gifts[gift["good"].asString()].asInt() + gift["count"].asInt();
    }
    EXPECT_TRUE(gifts.sameText(told)) << gifts << " where the purchase told " << told;

    // Ten rolls of the treasure: the ten wins drawn as the roll itself drew them, and the points that they earned.
    const Json rolled = anna.ask("tr", {{"mode", 2}});
    ASSERT_EQ(rolled["reward_content"]["item_array"].size(), 10u) << rolled;
    ASSERT_EQ(of("tr").size(), 1u);
    const Json drawn = of("tr")[0].firstDue["gifts"];
    ASSERT_EQ(drawn.size(), 11u) << drawn;
    for (size_t win = 0; win < 10; ++win) {
        const Json& won = rolled["reward_content"]["item_array"].at(win);
        EXPECT_EQ(drawn.at(win)["holding"], "items");
        EXPECT_EQ(drawn.at(win)["good"], won["id"].dump()) << win;
        EXPECT_EQ(drawn.at(win)["count"], won["nums"]) << win;
    }
    EXPECT_EQ(drawn.at(10)["holding"], "treasure points");
    EXPECT_EQ(drawn.at(10)["count"], rolled["roll_points"]);

    // A spin of the wheel: the slot that the spin itself drew.
    const Json spun = anna.ask("zr", {{"mode", 0}, {"roll_ten", 0}});
    ASSERT_TRUE(spun.has("item_id")) << spun;
    ASSERT_EQ(of("zr").size(), 1u);
    const Json won = of("zr")[0].firstDue["gifts"];
    ASSERT_EQ(won.size(), 1u) << won;
    EXPECT_EQ(won.at(0)["good"], spun["item_id"].dump());
    EXPECT_EQ(won.at(0)["count"], spun["item_nums"]);
}

TEST_F(ReplaysTest, AGiftOnTheStateSaysWhatThePlayMustLeaveAndTellsWhatItLeft) {
    // A hero renamed for gems: the name asked, read where the hero keeps it, as the play left it.
    ASSERT_EQ(anna.ask("mhn", {{"hero_name", "Arno"}})["hero_name"], "Arno");
    ASSERT_EQ(of("mhn").size(), 1u);
    const Json named = of("mhn")[0].firstDue["gifts"];
    ASSERT_EQ(named.size(), 1u) << named;
    EXPECT_EQ(named.at(0)["path"], "player.general.hero_name");
    EXPECT_EQ(named.at(0)["value"], "Arno");
    EXPECT_EQ(named.at(0)["left"], "Arno");

    // A path reads the lord's own record as "player", another document by its name, and an array's item by its index.
    const std::map<std::string, Json> documents{
        {"player/7", {{"general", {{"skill_tree", {{"110101", 2}}}}}}},
        {"world/auctions", {{"list", Json::array({{{"id", 1}, {"chip", 10}}, {{"id", 2}, {"chip", 30}}})}}}};
    EXPECT_EQ(valueAt("7", documents, "player.general.skill_tree.110101"), 2);
    EXPECT_EQ(valueAt("7", documents, "world/auctions.list.1.chip"), 30);
    EXPECT_TRUE(valueAt("7", documents, "world/auctions.list.2.chip").isNull());
    EXPECT_TRUE(valueAt("8", documents, "player.general.skill_tree.110101").isNull());
    EXPECT_TRUE(valueAt("7", documents, "player.general.hero_name").isNull());
}

TEST_F(ReplaysTest, AnAlliancesNewShortNameIsDueInEveryMembersRecord) {
    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    const std::string alliance = stateOf(anna)["user"]["alliance_id"].asString();
    Client& bert = logIn("bert");
    bert.ask("ja", {{"alliance_id", alliance}, {"from_invited_letter_id", 0}, {"invite_uid", ""}});
    ASSERT_EQ(stateOf(bert)["user"]["alliance_shortname"], "STK");
    // The leader's new short name, the charter bought with gems, as the settings' screen sends it.
    anna.ask("as", {{"short_name", "STN"}});
    ASSERT_EQ(of("as").size(), 1u);
    const Replay renamed = of("as")[0];
    ASSERT_FALSE(renamed.firstRefused);
    std::map<std::string, Json> dues;
    for (const Json& due : renamed.firstDue["gifts"]) {
        EXPECT_EQ(due["left"], due["value"]) << due;
        dues[due["path"].asString()] = due["value"];
    }
    EXPECT_EQ(dues["world/alliances." + alliance + ".short_name"], "STN");
    EXPECT_EQ(dues["world/alliances." + alliance + ".modify_short_n"], 1);
    EXPECT_EQ(dues["player.user.alliance_shortname"], "STN");
    EXPECT_EQ(dues["player/" + bert.uid + ".user.alliance_shortname"], "STN");
    EXPECT_EQ(dues.size(), 4u) << renamed.firstDue;
    EXPECT_EQ(stateOf(bert)["user"]["alliance_shortname"], "STN");
}

/// The state dues of a command's only play, by path, each seen left as its rule says.
std::map<std::string, Json> duesLeftAsTheyAre(const std::vector<Replay>& plays) {
    std::map<std::string, Json> dues;
    EXPECT_EQ(plays.size(), 1u);
    if (plays.size() != 1) return dues;
    EXPECT_FALSE(plays[0].firstRefused) << plays[0].command;
    for (const Json& due : plays[0].firstDue["gifts"]) {
        if (!due.has("path")) continue;
        EXPECT_EQ(due["left"], due["value"]) << plays[0].command << " " << due;
        dues[due["path"].asString()] = due["value"];
    }
    return dues;
}

TEST_F(ReplaysTest, AGiftBoughtForAnotherLordIsDueInHisBag) {
    constexpr int32_t kCasinoChips = 1040800;
    Client& bert = logIn("bert");
    const int64_t held = stateOf(bert)["bag"][std::to_string(kCasinoChips)]["item_nums"].asInt();
    // As the gift pack's send button asks.
    ASSERT_EQ(anna.ask("sg", {{"target_uid", bert.uid}, {"item_id", kCasinoChips}})["item_id"], kCasinoChips);
    const auto dues = duesLeftAsTheyAre(of("sg"));
    ASSERT_EQ(dues.size(), 1u);
    EXPECT_EQ(dues.at(fmt::format("player/{}.bag.{}.item_nums", bert.uid, kCasinoChips)), held + 1);
    EXPECT_EQ(stateOf(bert)["bag"][std::to_string(kCasinoChips)]["item_nums"], held + 1);
}

TEST_F(ReplaysTest, ARallyOnAMonsterCalledOrJoinedIsDueTheEnergyThatItTakesOfWhatTheHeroHasRegained) {
    constexpr int32_t kCallOnMonster = 61;
    constexpr int32_t kJoinOnMonster = 66;
    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    Client& bert = logIn("bert");
    bert.ask(
        "ja",
        {{"alliance_id", stateOf(anna)["user"]["alliance_id"]}, {"from_invited_letter_id", 0}, {"invite_uid", ""}});
    const Json village = stateOf(anna)["village"];
    const world::Place home{static_cast<int32_t>(village["x"].asInt()), static_cast<int32_t>(village["y"].asInt()),
                            kServerId};
    world::Place lair;
    int64_t stamina = 0;
    game().withPlayer(anna.uid, [&](Context& c) {
        for (int32_t dy = -60; dy <= 60 && lair.serverId == 0; ++dy) {
            for (int32_t dx = -60; dx <= 60 && lair.serverId == 0; ++dx) {
                const world::Place place{home.x + dx, home.y + dy, kServerId};
                const Json tile = world::tileAt(c, place);
                if (tile["monster_cfg"]["attack_type"].asInt() != 1) continue;
                lair = place;
                stamina = tile["monster_cfg"]["stamina_need"].asInt();
            }
        }
    });
    ASSERT_NE(lair.serverId, 0);
    ASSERT_GT(stamina, 0);
    setEnergy(anna, 2 * stamina + 5);
    setEnergy(bert, 2 * stamina + 5);
    // Both heroes regain energy that their records have not taken in yet.
    advance(kMinuteMs);
    const int64_t stored = stateOf(bert)["general"]["physical"].asInt();
    const Json called = march(anna, lair, kCallOnMonster, 50, 0, {{"rally_time_index", 0}});
    ASSERT_TRUE(called.has("warid")) << called;
    const Json joined = march(bert, home, kJoinOnMonster, 50, 0, {{"warid", called["warid"]}});
    ASSERT_NE(joined["response_status"], status::kLogicError) << joined;

    std::vector<Replay> calls;
    std::vector<Replay> joins;
    for (const Replay& play : of("m")) {
        const int64_t type = play.params["march_type"].asInt();
        if (type == kCallOnMonster) calls.push_back(play);
        if (type == kJoinOnMonster) joins.push_back(play);
    }
    for (const auto& [plays, lord] : {std::pair{calls, &anna}, std::pair{joins, &bert}}) {
        const auto dues = duesLeftAsTheyAre(plays);
        ASSERT_TRUE(dues.contains("player.general.physical")) << lord->uid;
        EXPECT_EQ(dues.at("player.general.physical"), stateOf(*lord)["general"]["physical"]);
    }
    EXPECT_GT(stateOf(bert)["general"]["physical"].asInt(), stored - stamina);
}

TEST_F(ReplaysTest, AResetOfTheActivePresetAndARecruitAreDueTheBuildsAndTheStatusThatTheirRulesLeave) {
    constexpr int32_t kBuilderSkill = 500001;
    // The active preset, with a skill learned, reset from its screen: a new build, still active.
    anna.ask("plsp", {{"presets_id", 1}, {"skill_id", kBuilderSkill}, {"skill_add_points", 1}});
    ASSERT_EQ(stateOf(anna)["hero_presets"]["list"].find("id", 1)->operator[]("status"), 1);
    anna.ask("pre", {{"presets_id", 1}});
    const auto reset = duesLeftAsTheyAre(of("pre"));
    ASSERT_TRUE(reset.contains("player.hero_presets.list.0"));
    EXPECT_EQ(reset.at("player.hero_presets.list.0")["status"], 1);

    // A fallen hero whose preset holds a build of his: the recruit's presets start new builds.
    anna.ask("plsp", {{"presets_id", 2}, {"skill_id", kBuilderSkill}, {"skill_add_points", 1}});
    operate(anna, "hero falls");
    anna.ask("rher", {{"head", 4}});
    const auto recruited = duesLeftAsTheyAre(of("rher"));
    for (const char* build : {"player.hero_presets.list.0.hero_skill", "player.hero_presets.list.1.hero_skill"}) {
        ASSERT_TRUE(recruited.contains(build)) << build;
        EXPECT_TRUE(recruited.at(build)["skill_tree"].empty()) << build;
    }
}

TEST_F(ReplaysTest, AHelpIsDueTheCallersJobCutAndTheHelpersDeed) {
    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    Client& bert = logIn("bert");
    bert.ask(
        "ja",
        {{"alliance_id", stateOf(anna)["user"]["alliance_id"]}, {"from_invited_letter_id", 0}, {"invite_uid", ""}});
    // Bert raises the first of his buildings whose raise takes longer than a help cuts, and calls for help.
    int64_t queue = 0;
    std::vector<int64_t> buildings;
    game().withPlayer(bert.uid, [&](Context& c) {
        for (const Json& slot : std::as_const(c.player)["queue"][city::kBuildingQueues])
            if (queue == 0 && slot["status"].asInt() == 0 && slot["type"].asInt() == 0) queue = slot["id"].asInt();
        for (const city::Building& building : city::buildings(c))
            if (building.isBuilt()) buildings.push_back(building.id);
    });
    ASSERT_NE(queue, 0);
    const auto jobOf = [&] { return *stateOf(bert)["queue"][city::kBuildingQueues].find("id", queue); };
    const auto now = [&] {
        int64_t time = 0;
        game().withPlayer(bert.uid, [&](Context& c) { time = c.now; });
        return time;
    };
    for (const int64_t building : buildings) {
        if (bert.ask("bu", {{"id", building}, {"queueid", queue}})["response_status"] == status::kLogicError) continue;
        if (jobOf()["endtime"].asInt() - now() > 10 * kMinuteMs) break;
        ASSERT_TRUE(speedUp(bert, queue, 24 * 3600));
    }
    const int64_t end = jobOf()["endtime"].asInt();
    ASSERT_GT(end - now(), 10 * kMinuteMs);
    const Json called = bert.ask("cah", {{"queue_type", 0}, {"queue_id", queue}});
    ASSERT_TRUE(called["flag"].asBool()) << called;
    const int64_t deeds = stateOf(anna)["deeds"]["alliance_help"].asInt();
    // As the help list's button for one call sends it.
    anna.ask("dah", {{"help_id", called["help_id"]}, {"mode", 0}});
    const auto dues = duesLeftAsTheyAre(of("dah"));
    bool cut = false;
    for (const auto& [path, value] : dues) {
        if (path.starts_with(fmt::format("player/{}.queue.{}.", bert.uid, city::kBuildingQueues)) &&
            path.ends_with(".endtime")) {
            cut = true;
            EXPECT_LT(value.asInt(), end) << path;
        }
    }
    EXPECT_TRUE(cut) << "no due of the caller's job";
    EXPECT_EQ(dues.at("player.deeds.alliance_help"), deeds + 1);
}

TEST_F(ReplaysTest, ACodeEnteredIsDueTheRewardOfTheGoalThatItsOwnersScoreReaches) {
    // The invitation's first goal is two lords, and pays this equipment; a developed lord has brought one.
    constexpr int32_t kFirstInviteReward = 1070101;
    const Json own = anna.ask("gid");
    ASSERT_EQ(own["score"], 1);
    const int64_t held = stateOf(anna)["bag"][std::to_string(kFirstInviteReward)]["item_nums"].asInt();
    logIn("bert").ask("sic", {{"invite_code", own["self_invite_code"]}});
    const auto dues = duesLeftAsTheyAre(of("sic"));
    EXPECT_EQ(dues.at(fmt::format("player/{}.invite.score", anna.uid)), 2);
    EXPECT_EQ(dues.at(fmt::format("player/{}.invite.paid", anna.uid)), 1);
    EXPECT_EQ(dues.at(fmt::format("player/{}.bag.{}.item_nums", anna.uid, kFirstInviteReward)), held + 1);
    EXPECT_EQ(stateOf(anna)["bag"][std::to_string(kFirstInviteReward)]["item_nums"], held + 1);
}

TEST_F(ReplaysTest, AFlagSetBesideTheNameIsDueWhereTheLordKeepsIt) {
    // Every field as the game's sender names it, the march skin's left as it is and the flag the only change.
    anna.ask("sir", {{"type", 2},
                     {"head", -1},
                     {"attack_ani", -1},
                     {"attack_win_ani", -1},
                     {"banner_id", -1},
                     {"banner_status", -1},
                     {"city_image", -1},
                     {"person_flag", "fr"},
                     {"march_image", -1},
                     {"use_custom_head", -1}});
    const auto dues = duesLeftAsTheyAre(of("sir"));
    ASSERT_TRUE(dues.contains("player.person_flag"));
    EXPECT_EQ(dues.at("player.person_flag"), "fr");
}

TEST_F(ReplaysTest, TheBullsHarvestClaimsWhatItsWorkBroughtInAndChoosingTheWorkClaimsNothing) {
    for (int32_t training = 0; training < 2; ++training) anna.ask("ot", {{"train_type", 2}});
    advance(2 * kMinuteMs);
    ASSERT_EQ(anna.ask("ot", {{"train_type", 0}})["user_ox"]["status"], 2);
    // Chosen a while after it started working, and changed a while later.
    for (const int32_t resource : {city::kStone, city::kWood}) {
        advance(kMinuteMs);
        ASSERT_EQ(anna.ask("sopr", {{"pro_resource", resource}})["user_ox"]["pro_resource"], resource);
    }
    for (const Replay& choice : of("sopr")) {
        EXPECT_FALSE(choice.firstRefused) << choice.params;
        EXPECT_EQ(choice.firstTook, "") << choice.params;
        EXPECT_EQ(choice.firstClaimed, "") << choice.params;
        EXPECT_EQ(choice.secondChanged, "") << choice.params;
    }
    advance(20 * kMinuteMs);
    anna.ask("or");
    ASSERT_EQ(of("or").size(), 1u);
    const Replay harvest = of("or")[0];
    EXPECT_FALSE(harvest.firstRefused);
    EXPECT_EQ(harvest.firstTook, "");
    EXPECT_THAT(harvest.firstClaimed, testing::HasSubstr("claimed.player.bull.pro_update_time"));
    EXPECT_THAT(harvest.firstGave, testing::HasSubstr(fmt::format("resources.{} ", city::kWood)));
    // What was harvested is not harvested again.
    EXPECT_FALSE(harvest.secondRefused);
    EXPECT_EQ(harvest.secondChanged, "");
}

TEST_F(ReplaysTest, OnlyAFewRequestsOfEachShapeArePlayed) {
    for (int32_t round = 0; round < 6; ++round) anna.ask("gpmd");
    anna.ask("gpmd", {{"page", 1}});
    EXPECT_EQ(of("gpmd").size(), 5u);
    for (const Replay& replay : of("gpmd")) EXPECT_EQ(replay.secondChanged, "") << replay.params;
}

TEST_F(ReplaysTest, WhatOtherLordsBringAsTheyCatchUpIsNotTheRequests) {
    // A lord whom nobody plays sends militia against Anna's city; his march lands only when something brings him up
    // to the clock, as the first places of a leaderboard bring every ranked lord.
    const Json march = neighbourAttacks(anna, 500);
    ASSERT_GT(march["endtime"].asInt(), 0) << march;
    advance(march["endtime"].asInt() - march["starttime"].asInt() + kSecondMs);
    const Json before = stateOf(anna);

    anna.ask("gfrl", {{"tab", 0}});
    ASSERT_EQ(of("gfrl").size(), 1u);
    const Replay ranking = of("gfrl")[0];
    EXPECT_EQ(ranking.error, "");
    EXPECT_FALSE(ranking.firstRefused);
    EXPECT_EQ(ranking.firstTook, "");
    EXPECT_EQ(ranking.secondChanged, "");
    // The request itself still brought him up, and the fight cost the defenders once.
    EXPECT_NE(compareHoldings(before, stateOf(anna), false), "");
}

TEST_F(ReplaysTest, WhatTheForgeTakesAndGivesIsHeldAndThePlaysSayWhereTheStateChanged) {
    // The developed lord's one piece of equipment, taken off first.
    anna.ask("eu", {{"position", 5}});
    const Json forge = stateOf(anna)["forge"];
    ASSERT_EQ(forge["equipment"].size(), 1u) << forge;
    ASSERT_EQ(forge["worn"].size(), 0u) << forge;
    const std::string piece = forge["equipment"].keys().front();
    const std::string kind = forge["equipment"][piece]["equipment_id"].asString();
    anna.ask("ed", {{"equipment_id", piece}});
    ASSERT_EQ(of("ed").size(), 1u);
    const Replay decomposed = of("ed")[0];
    EXPECT_FALSE(decomposed.firstRefused);
    EXPECT_THAT(decomposed.firstTook, testing::HasSubstr("equipment." + kind + " "));
    EXPECT_THAT(decomposed.firstGave, testing::HasSubstr("forge materials."));
    EXPECT_THAT(decomposed.firstChanged, testing::Contains("player.forge.equipment." + piece + ".equipment_id"));
    EXPECT_EQ(foldPath("player.forge.equipment." + piece + ".equipment_id"), "player.forge.equipment.#.equipment_id");
    EXPECT_TRUE(isHeldPath("player.forge.equipment.#.equipment_id"));
    EXPECT_TRUE(isHeldPath("player.bag.#.uid"));
    EXPECT_FALSE(isHeldPath("player.forge.presets.#.pos1"));
    EXPECT_TRUE(isHeldPath("player.forge.gems.#.gem_id"));
    EXPECT_TRUE(isHeldPath("world/alliances.#.points"));
    EXPECT_FALSE(isHeldPath("world/alliances.#.name"));
    EXPECT_FALSE(isHeldPath("player.forge.equipment.#.equipment_quality"));
    EXPECT_TRUE(decomposed.secondRefused);
    EXPECT_EQ(decomposed.firstClaimed, "");
}

TEST_F(ReplaysTest, TheKingdomsScoreAndTheAlliancesPointsAreTheLordsHoldings) {
    // The king's letter to every lord of the kingdom is paid with the kingdom's score; every lord hears of it.
    operate(anna, "crown lord");
    anna.ask("gkm");
    anna.ask("skl", {{"server_id", 1}, {"topic", "Tax"}, {"message", "Pay up"}});
    ASSERT_EQ(of("skl").size(), 1u);
    EXPECT_FALSE(of("skl")[0].firstRefused) << of("skl")[0].params;
    EXPECT_THAT(of("skl")[0].firstTook, testing::HasSubstr("kingdom score."));
    std::set<std::string> folded;
    const Replay letter = of("skl")[0];
    for (const std::string& path : letter.firstChanged) folded.insert(foldPath(path));
    EXPECT_THAT(folded, testing::Contains("players.mail.letters.#.topic"));
    EXPECT_THAT(folded, testing::Contains("player.mail.letters.#.topic"));

    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    std::map<std::string, Json> documents;
    game().withPlayer(anna.uid, [&](Context& c) {
        documents["player/" + anna.uid] = c.player;
        for (const char* name : {"kingdoms", "alliances", "alliance_monsters"})
            documents[std::string("world/") + name] = c.world(name);
    });
    const Json held =
        holdings(lordState(anna.uid, [&](const std::string& name) -> const Json& { return documents[name]; }));
    ASSERT_EQ(held["alliance points"].size(), 1u) << held;
    EXPECT_GT(held["alliance points"].values().at(0).asInt(), 0) << held;
    EXPECT_GT(held["kingdom score"]["1"].asInt(), 0) << held;
}

TEST_F(ReplaysTest, APurchaseInACountSaysWhatItsPriceListGivesAndTakesForIt) {
    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    const std::string alliance = stateOf(anna)["user"]["alliance_id"].asString();
    // Two March Recalls for the member's loyalty, kept in the bag; three buffs stocked with the alliance's points,
    // and one of them bought out of the stock.
    anna.ask("puai", {{"item_id", 1000000}, {"item_nums", 2}, {"use", false}});
    anna.ask("alsi", {{"item_id", 1030100}, {"item_nums", 3}});
    anna.ask("puai", {{"item_id", 1030100}, {"item_nums", 1}, {"use", false}});
    ASSERT_EQ(of("puai").size(), 2u);
    ASSERT_EQ(of("alsi").size(), 1u);
    const Replay bought = of("puai")[0];
    EXPECT_FALSE(bought.firstRefused);
    EXPECT_TRUE(bought.firstDue.sameText(
        Json{{"gives", Json::array({{{"holding", "items"}, {"good", "1000000"}, {"count", 2}}})},
             {"pays", Json::array({{{"holding", "loyalty"}, {"good", ""}, {"count", 800}}})}}))
        << bought.firstDue;
    EXPECT_EQ(changeOf(bought.firstChanges, "items", "1000000"), 2) << bought.firstChanges;
    EXPECT_EQ(changeOf(bought.firstChanges, "loyalty", ""), -800) << bought.firstChanges;

    const Replay stocked = of("alsi")[0];
    EXPECT_FALSE(stocked.firstRefused);
    EXPECT_EQ(stocked.firstDue["gives"].at(0)["holding"], "alliance stock");
    EXPECT_EQ(stocked.firstDue["pays"].at(0)["count"], 4500);
    EXPECT_EQ(stocked.firstChanges["alliance stock." + alliance + ".1030100"], 3) << stocked.firstChanges;
    EXPECT_EQ(changeOf(stocked.firstChanges, "alliance points", ""), -4500) << stocked.firstChanges;
    // What a member buys of the stock leaves it, and is taken from what the alliance holds.
    const Replay ofTheStock = of("puai")[1];
    EXPECT_FALSE(ofTheStock.firstRefused);
    EXPECT_EQ(changeOf(ofTheStock.firstChanges, "alliance stock", "1030100"), -1) << ofTheStock.firstChanges;
    EXPECT_THAT(ofTheStock.firstTook, testing::HasSubstr("alliance stock." + alliance + ".1030100 3 -> 2"));
    // Used at once, the goods are not kept: only the price is due. An exchange lists what it gives and takes.
    EXPECT_TRUE(dueOf(*findGoods("puai"), {{"item_id", 1000000}, {"item_nums", 2}, {"use", true}},
                      Json{{"id", 1000000}, {"price_alliance", 400}})["gives"]
                    .empty());
    EXPECT_TRUE(
        dueOf(*findGoods("be"), {{"exchange_id", 2}, {"exchange_nums", 3}},
              Json{{"id", 2}, {"target", "1060002;1"}, {"cost", "1080001;6|1080002;1"}})
            .sameText(Json{{"gives", Json::array({{{"holding", "items"}, {"good", "1060002"}, {"count", 3}}})},
                           {"pays", Json::array({{{"holding", "items"}, {"good", "1080001"}, {"count", 18}},
                                                 {{"holding", "items"}, {"good", "1080002"}, {"count", 3}}})}}));
}

// A training at once gives the troops asked for; a speed-up of five minutes cuts 300 s off its job, and one of more
// than is left ends it; a composition takes four of a stack for the one that it makes.
TEST_F(ReplaysTest, AnAmountWorkedOutSaysWhatATrainingASpeedUpAndACompositionGiveTakeAndCut) {
    constexpr int32_t kMilitia = 200101;
    anna.ask("sti", {{"queueid", 0}, {"soldier_id", kMilitia}, {"soldier_nums", 30}});
    ASSERT_EQ(of("sti").size(), 1u);
    const Replay trained = of("sti")[0];
    EXPECT_FALSE(trained.firstRefused);
    EXPECT_TRUE(trained.firstDue["gives"].sameText(
        Json::array({{{"holding", "troops"}, {"good", std::to_string(kMilitia)}, {"count", 30}}})))
        << trained.firstDue;
    EXPECT_EQ(changeOf(trained.firstChanges, "troops", std::to_string(kMilitia)), 30) << trained.firstChanges;
    // More traps than the wall has room for: the server trains what fits, and its answer says how many.
    constexpr int32_t kStakes = 200502;
    const Json fewer = anna.ask("tti", {{"queueid", 0}, {"trap_id", kStakes}, {"trap_nums", 100000}});
    const int64_t fitted = fewer["training_info"]["trap_nums"].asInt();
    ASSERT_GT(fitted, 0) << fewer;
    ASSERT_LT(fitted, 100000);
    const Replay walled = of("tti").at(0);
    EXPECT_EQ(walled.firstDue["gives"].at(0)["count"], fitted) << walled.firstDue;
    EXPECT_EQ(changeOf(walled.firstChanges, "traps", std::to_string(kStakes)), fitted) << walled.firstChanges;

    // A training of 300 militia in a queue, whose time a five-minute speed-up cuts, and then an eight-hour one ends.
    const Json queue = stateOf(anna)["queue"]["training_queue"].at(0)["id"];
    ASSERT_EQ(anna.ask("st", {{"queueid", queue}, {"soldier_id", kMilitia}, {"soldier_nums", 300}})["response_status"],
              200);
    constexpr int32_t kFiveMinutes = 1010102;
    constexpr int32_t kEightHours = 1010107;
    giveItems(anna, kFiveMinutes, 1);
    giveItems(anna, kEightHours, 1);
    const Json target{{"target_uid", anna.uid}, {"queue_id", queue}, {"queue_type", 3}};
    anna.ask("ui", {{"item_id", kFiveMinutes}, {"item_nums", 1}, {"item_params", target}, {"bag_flag", false}});
    const int64_t left = stateOf(anna)["queue"]["training_queue"].at(0)["endtime"].asInt() * 1000 - trained.now;
    anna.ask("ui", {{"item_id", kEightHours}, {"item_nums", 1}, {"item_params", target}, {"bag_flag", false}});
    ASSERT_EQ(of("ui").size(), 2u);
    const Replay cut = of("ui")[0];
    EXPECT_FALSE(cut.firstRefused);
    const std::string job = fmt::format("queue.training_queue[]#{}", queue.asString());
    EXPECT_TRUE(cut.firstDue["cuts"].sameText(Json::array({{{"job", job}, {"ms", 300'000}}}))) << cut.firstDue;
    EXPECT_TRUE(cut.firstDue["pays"].sameText(
        Json::array({{{"holding", "items"}, {"good", std::to_string(kFiveMinutes)}, {"count", 1}}})));
    EXPECT_TRUE(cut.firstCuts.sameText(Json{{job, 300'000}})) << cut.firstCuts;
    const Replay ended = of("ui")[1];
    EXPECT_EQ(ended.firstDue["cuts"].at(0)["ms"].asInt(), left) << ended.firstDue;
    EXPECT_EQ(ended.firstCuts[job].asInt(), left) << ended.firstCuts;

    // Four of the developed lord's first materials make one of the next colour.
    const Json materials = stateOf(anna)["forge"]["materials"];
    std::string kind;
    for (const auto& [id, stack] : materials.members()) {
        if (kind.empty() && stack["material_nums"].asInt() >= 4) kind = id;
    }
    ASSERT_FALSE(kind.empty()) << materials;
    anna.ask("eqmc", {{"id", materials[kind]["id"]}, {"compose_max", false}, {"compose_level", 0}});
    ASSERT_EQ(of("eqmc").size(), 1u);
    const Replay composed = of("eqmc")[0];
    EXPECT_FALSE(composed.firstRefused);
    ASSERT_EQ(composed.firstDue["pays"].size(), 1u) << composed.firstDue;
    EXPECT_EQ(composed.firstDue["pays"].at(0)["good"], kind);
    EXPECT_EQ(composed.firstDue["pays"].at(0)["count"], 4);
    ASSERT_EQ(composed.firstDue["gives"].size(), 1u) << composed.firstDue;
    EXPECT_EQ(composed.firstDue["gives"].at(0)["count"], 1);
    const std::string made = composed.firstDue["gives"].at(0)["good"].asString();
    EXPECT_EQ(changeOf(composed.firstChanges, "forge materials", kind), -4) << composed.firstChanges;
    EXPECT_EQ(changeOf(composed.firstChanges, "forge materials", made), 1) << composed.firstChanges;
}

// A training takes its row's costs for each one trained; done at once, what the city holds of them and the gold of its
// price for the rest and the time, which a speed-up with gold takes for what is left. A march's speed-up cuts its share
// of what is left of the way, and bought, its price.
TEST_F(ReplaysTest, ATrainingTakesItsCostsAndItsGoldAndAMarchSpeedUpItsShareOfTheWay) {
    constexpr int32_t kMilitia = 200101;  // 20 food and 15 wood, 6 seconds each
    const auto pays = [](std::initializer_list<std::pair<int32_t, int64_t>> resources) {
        Json list = Json::array();
        for (const auto& [resource, count] : resources)
            list.push({{"holding", "resources"}, {"good", std::to_string(resource)}, {"count", count}});
        return list;
    };
    const auto refused = [](const Json& reply) { return reply["response_status"].asInt(200) != 200; };
    const auto priced = [&](int64_t lackingFood, int64_t seconds) {
        int64_t price = 0;
        game().withPlayer(anna.uid, [&](Context& c) {
            price = city::priceOfResource(c, city::kFood, lackingFood) + city::diamondsForTime(c, seconds);
        });
        return price;
    };
    setResource(anna, city::kFood, 100);
    setResource(anna, city::kWood, 1000);
    const int64_t price = priced(300, 120);
    ASSERT_FALSE(refused(anna.ask("sti", {{"queueid", 0}, {"soldier_id", kMilitia}, {"soldier_nums", 20}})));
    const Replay atOnce = of("sti").at(0);
    EXPECT_TRUE(
        atOnce.firstDue["pays"].sameText(pays({{city::kFood, 100}, {city::kWood, 300}, {city::kDiamonds, price}})))
        << atOnce.firstDue;
    for (const Json& due : atOnce.firstDue["pays"])
        EXPECT_EQ(changeOf(atOnce.firstChanges, "resources", due["good"].asString()), -due["count"].asInt())
            << atOnce.firstChanges;

    setResource(anna, city::kFood, 1000);
    const Json queue = stateOf(anna)["queue"]["training_queue"].at(0)["id"];
    ASSERT_FALSE(refused(anna.ask("st", {{"queueid", queue}, {"soldier_id", kMilitia}, {"soldier_nums", 10}})));
    const Replay queued = of("st").at(0);
    EXPECT_TRUE(queued.firstDue["pays"].sameText(pays({{city::kFood, 200}, {city::kWood, 150}}))) << queued.firstDue;
    EXPECT_TRUE(queued.firstDue["gives"].empty());
    EXPECT_EQ(changeOf(queued.firstChanges, "resources", std::to_string(city::kFood)), -200) << queued.firstChanges;

    // The training's 60 seconds, sped up with gold.
    const int64_t forTheRest = priced(0, 60);
    ASSERT_FALSE(refused(anna.ask("qabd", {{"queue_type", 3}, {"queue_id", queue}})));
    const Replay accelerated = of("qabd").at(0);
    EXPECT_TRUE(accelerated.firstDue["pays"].sameText(pays({{city::kDiamonds, forTheRest}}))) << accelerated.firstDue;
    EXPECT_EQ(changeOf(accelerated.firstChanges, "resources", std::to_string(city::kDiamonds)), -forTheRest);
    const std::string job = fmt::format("queue.training_queue[]#{}", queue.asString());
    EXPECT_EQ(accelerated.firstDue["cuts"].at(0)["job"], job) << accelerated.firstDue;
    EXPECT_EQ(accelerated.firstCuts[job].asInt(), accelerated.firstDue["cuts"].at(0)["ms"].asInt());

    // A building, a research and a healing done at once take what the server's price of each says: what the city
    // holds of their costs, and the gold of the rest.
    operate(anna, "wound troops", {{"troop", kMilitia}, {"count", 30}});
    const std::pair<const char*, Json> atOnceJobs[] = {
        {"bnci", {{"pos", 38}, {"itemid", 100500}}},
        {"ri", {{"techid", 400800}}},
        {"sri", {{"soldiers", {{std::to_string(kMilitia), 30}}}}},
    };
    for (const auto& [command, params] : atOnceJobs) {
        SCOPED_TRACE(command);
        const Json reply = anna.ask(command, params);
        ASSERT_FALSE(refused(reply)) << reply;
        const Replay paid = of(command).at(0);
        const Json* gold = paid.firstDue["pays"].find("good", std::to_string(city::kDiamonds));
        ASSERT_NE(gold, nullptr) << paid.firstDue;
        EXPECT_GT((*gold)["count"].asInt(), 0);
        for (const Json& due : paid.firstDue["pays"])
            EXPECT_EQ(changeOf(paid.firstChanges, "resources", due["good"].asString()), -due["count"].asInt())
                << paid.firstChanges;
    }

    // A march to camp on a free tile some way east, a quarter of whose way a Swift March bought for it takes off.
    constexpr int32_t kSwiftMarch = 1010201;
    const Json village = stateOf(anna)["village"];
    const world::Place home{static_cast<int32_t>(village["x"].asInt()), static_cast<int32_t>(village["y"].asInt()),
                            kServerId};
    int32_t step = 8;
    while (!anna.ask("gmtd", {{"x", home.x + step}, {"y", home.y}, {"server_id", kServerId}})["map_data"].empty())
        step += 2;
    const Json sent = march(anna, {home.x + step, home.y, kServerId}, 1, 10);
    ASSERT_EQ(sent["response_status"].asInt(200), 200) << sent;
    const Json target{{"target_uid", anna.uid}, {"queue_id", sent["id"]}, {"queue_type", 5}};
    ASSERT_FALSE(
        refused(anna.ask("bi", {{"item_id", kSwiftMarch}, {"item_nums", 1}, {"use", true}, {"item_params", target}})));
    const Replay hastened = of("bi").at(0);
    const std::string way = fmt::format("marches.slots[]#{}", sent["id"].asString());
    const int64_t left = sent["endtime"].asInt() - hastened.now;
    ASSERT_EQ(hastened.firstDue["cuts"].size(), 1u) << hastened.firstDue;
    EXPECT_EQ(hastened.firstDue["cuts"].at(0)["job"], way);
    EXPECT_EQ(hastened.firstDue["cuts"].at(0)["ms"].asInt(), left / 4) << hastened.firstDue;
    EXPECT_TRUE(hastened.firstCuts.sameText(Json{{way, left / 4}})) << hastened.firstCuts;
    EXPECT_TRUE(hastened.firstDue["pays"].sameText(pays({{city::kDiamonds, 100}}))) << hastened.firstDue;
}

TEST_F(ReplaysTest, ATrainingWithBoxesAndBoughtResourcesTakesItsCostsLessWhatTheyGive) {
    constexpr int32_t kMilitia = 200101;   // 20 food and 15 wood each
    constexpr int32_t kFoodBox = 1020301;  // 1,000 food
    setResource(anna, city::kFood, 0);
    setResource(anna, city::kWood, 150);
    buy(anna, kFoodBox, 1);
    int64_t price = 0;
    game().withPlayer(anna.uid, [&](Context& c) { price = city::priceOfResource(c, city::kWood, 350); });
    ASSERT_GT(price, 0);
    const Json queue = stateOf(anna)["queue"]["training_queue"].at(0)["id"];
    // 30 militia: 600 food, which the box more than makes up, and 450 wood, 350 of which are bought and 100 held.
    const Json reply = anna.ask("stb", {{"queueid", queue},
                                        {"soldier_id", kMilitia},
                                        {"soldier_nums", 30},
                                        {"items", {{std::to_string(kFoodBox), 1}}},
                                        {"resources", {{std::to_string(city::kWood), 350.0}}}});
    ASSERT_EQ(reply["response_status"].asInt(200), 200) << reply;
    ASSERT_EQ(reply["used_diamond"].asInt(), price) << reply;
    const Replay trained = of("stb").at(0);
    const auto goods = [](std::initializer_list<std::tuple<const char*, int32_t, int64_t>> list) {
        Json due = Json::array();
        for (const auto& [holding, good, count] : list)
            due.push({{"holding", holding}, {"good", std::to_string(good)}, {"count", count}});
        return due;
    };
    EXPECT_TRUE(trained.firstDue["gives"].sameText(goods({{"resources", city::kFood, 400}}))) << trained.firstDue;
    EXPECT_TRUE(trained.firstDue["pays"].sameText(
        goods({{"resources", city::kWood, 100}, {"items", kFoodBox, 1}, {"resources", city::kDiamonds, price}})))
        << trained.firstDue;
    for (const auto& [part, sign] : {std::pair{"gives", 1}, std::pair{"pays", -1}}) {
        for (const Json& due : trained.firstDue[part]) {
            EXPECT_EQ(changeOf(trained.firstChanges, due["holding"].asString(), due["good"].asString()),
                      sign * due["count"].asInt())
                << due << trained.firstChanges;
        }
    }
}

TEST_F(ReplaysTest, ALevelThatNeedsItemsTakesFromTheBagExactlyWhatItsPriceSays) {
    // The watchtower's levels above the fifteenth ask for two builder's plans more each.
    constexpr int32_t kHeadquarters = 100000;
    constexpr int32_t kWatchtower = 100300;
    constexpr int32_t kPlans = 1080002;
    raiseBuilding(anna, kHeadquarters, 20);
    raiseBuilding(anna, kWatchtower, 15);
    const auto watchtower = [&] {
        const Json state = stateOf(anna);
        for (const Json& record : state["city"]["buildings"]) {
            if (record["itemid"].asInt() == kWatchtower) return record["id"];
        }
        return Json();
    };
    const auto plansDue = [](const Replay& replay) {
        const Json* due = replay.firstDue["pays"].find("good", std::to_string(kPlans));
        return due ? *due : Json();
    };
    // At once with one of the two in the bag: that one is taken, and the other bought.
    giveItems(anna, kPlans, 1 - itemsOf(anna, kPlans));
    const Json raised = anna.ask("bui", {{"id", watchtower()}, {"queueid", 0}});
    ASSERT_EQ(raised["response_status"].asInt(200), 200) << raised;
    const Replay atOnce = of("bui").at(0);
    EXPECT_TRUE(plansDue(atOnce).sameText(Json{{"holding", "items"}, {"good", "1080002"}, {"count", 1}, {"all", true}}))
        << atOnce.firstDue;
    EXPECT_EQ(changeOf(atOnce.firstChanges, "items", std::to_string(kPlans)), -1) << atOnce.firstChanges;
    // In a queue, the seventeenth level takes all four that it asks for, and leaves the fifth.
    giveItems(anna, kPlans, 5 - itemsOf(anna, kPlans));
    const Json queue = stateOf(anna)["queue"]["building_queue"].at(0)["id"];
    const Json started = anna.ask("bu", {{"id", watchtower()}, {"queueid", queue}});
    ASSERT_EQ(started["response_status"].asInt(200), 200) << started;
    const Replay queued = of("bu").at(0);
    EXPECT_EQ(plansDue(queued)["count"].asInt(), 4) << queued.firstDue;
    EXPECT_TRUE(plansDue(queued)["all"].asBool());
    EXPECT_EQ(changeOf(queued.firstChanges, "items", std::to_string(kPlans)), -4) << queued.firstChanges;
    EXPECT_EQ(itemsOf(anna, kPlans), 1);
}

}  // namespace
}  // namespace test
