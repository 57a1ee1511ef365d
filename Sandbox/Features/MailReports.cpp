// The reports of fights: a march's battle or monster hunt, completed with the lord's experience and the detail of its
// participants before the mail goes out. player["general"]["exp"] grows by what a hunt or a battle gave the lord.

#include "Sandbox/Features/MailReports.h"

#include <algorithm>
#include <map>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/World.h"

namespace sandbox::reports {
namespace {

// Also the dispatch keys in `completed`. The marches write 12 and 24 as plain literals in
// `cityBattleReport` and `monsterReport`, so a change here must be made there too.
constexpr int32_t kBattleReport = 12;
constexpr int32_t kMonsterHunt = 24;
/// The experience of a fight: so much a level of the monster, or a share of the defence that a battle met.
constexpr int64_t kHuntExperiencePerLevel = 50;
// A divisor, not a percentage: a defence of 4500 gives 45.
constexpr int64_t kBattleExperienceShare = 100;

/// What the lord gains, up to the top of a level that must be unlocked.
int64_t giveExperience(Context& c, int64_t gained) {
    Json& general = c.player["general"];
    const int64_t exp = general["exp"].asInt();
    // Without "exp_max" the top is set so that the whole gain fits. With exp 950, a top of 1000
    // and a gain of 200, only 50 is given.
    const int64_t top = general.has("exp_max") ? general["exp_max"].asInt() : exp + gained;
    // The lower bound of 0 keeps a lord already above the top from losing experience. The clamp
    // needs `gained` to be 0 or more, which both callers ensure.
    const int64_t given = std::clamp<int64_t>(top - exp, 0, gained);
    general["exp"] = exp + given;
    return given;
}

/// The lord's side of the report, with the hero's fields when the lord went along: his name, as the lord named him,
/// and his level.
void addHero(Context& c, Json& side, int64_t experience) {
    const Json& general = c.player["general"];
    // `side` refers into the report itself, so the merge changes it in place. "hero_exp" is what
    // was really given after the cap, not what the fight was worth.
    side.merge({{"general", true},
                {"hero_name", prison::heroName(c)},
                {"hero_level", general["level"].asInt(1)},
                {"hero_exp", experience},
                {"effect_percent", 0}});
}

// Call it last: the rows copy each side's uid and name, so later changes to the sides would not
// reach them.
Json details(Json& params, bool oneSide) {
    Json list = Json::array({detailOf(kAttackerSide, params["contents"]["att"])});
    if (!oneSide) list.push(detailOf(kDefenderSide, params["contents"]["def"]));
    return list;
}

/// The fight took place in the kingdom of its target.
void placeSides(Json& params) { params["battle_locale_sid"] = params["defense_server_id"]; }

void completeHunt(Context& c, Json& report, const Json& march) {
    Json& params = report["params"];
    placeSides(params);
    const Json& monster = c.table("monster_des")[params["monster_id"]];
    if (!monster.isNull()) params["monster_cfg"] = monster;
    // A monster without a row or a level counts as level 1, so a hunt led by the lord is worth at
    // least 50; level 3 is worth 150.
    const int64_t level = std::max<int64_t>(monster["level_monster"].asInt(1), 1);
    // This changes the lord's record as well as the report. Troops that went without him earn
    // nothing.
    const int64_t experience = march["general"].asBool() ? giveExperience(c, kHuntExperiencePerLevel * level) : 0;
    params.merge({{"exp", experience}, {"effect_percent", 0}});
    if (march["general"].asBool()) addHero(c, params["contents"]["att"], experience);
    // No lord stands behind a monster, so its uid is blank. This has to precede `details`, which
    // copies both fields.
    params["contents"]["def"].merge({{"uid", ""}, {"name", monster["name"]}});
    report["details"] = details(params, params["dra_monster"].asInt() == 1);
}

void completeBattle(Context& c, Json& report, const Json& march) {
    Json& params = report["params"];
    placeSides(params);
    Json& attacker = params["contents"]["att"];
    // A rally's side is its leader's, and only his hero is shown on it.
    if (march["general"].asBool() && attacker["uid"].asString() == c.uid) {
        // The defence is the power that the report gives the defending side: 12345 yields 123, and
        // anything under 100 still yields 1.
        const int64_t defence = params["contents"]["def"]["power"].asInt();
        addHero(c, attacker, giveExperience(c, std::max<int64_t>(defence / kBattleExperienceShare, 1)));
    }
    report["details"] = details(params, false);
}

}  // namespace

Json lordSide(Context& lord) {
    const world::Place home = world::cityOf(lord);
    const Json& user = std::as_const(lord.player)["user"];
    Json side{{"uid", lord.uid},
              {"name", marches::nameOf(lord)},
              {"head", std::as_const(lord.player)["lord"]["head"].asInt(1)},
              {"a_shortname", user["alliance_shortname"].asString()},
              {"x", home.x},
              {"y", home.y}};
    // The picture is added beside "head", which stays; without one the key is left out rather than
    // sent empty.
    if (const std::string picture = custom_head::shown(lord.player); !picture.empty()) side["custom_head"] = picture;
    return side;
}

int64_t powerLost(Context& c, const Json& soldiers) {
    int64_t power = 0;
    for (const auto& [id, soldier] : soldiers.members()) {
        // `soldiersReport` takes the wounded out of "losses", so nobody counts twice: 10 dead and
        // 5 wounded at power 4 make 60.
        power += c.table("arms_des")[id]["power"].asInt() * (soldier["losses"].asInt() + soldier["wounded"].asInt());
    }
    return power;
}

void fileLosses(Context& lord, const world::Place& at, const Json& soldiers) {
    constexpr int32_t kTroopsLost = 16;
    Json dead = Json::object();
    Json wounded = Json::object();
    for (const auto& [id, soldier] : soldiers.members()) {
        // Types without dead or wounded are left out, which is what lets the emptiness test below
        // recognise a fight without casualties.
        if (soldier["losses"].asInt() > 0) dead[id] = soldier["losses"].asInt();
        if (soldier["wounded"].asInt() > 0) wounded[id] = soldier["wounded"].asInt();
    }
    if (dead.empty() && wounded.empty()) return;
    mail::send(lord, {{"type", mail::kBattleReport},
                      {"subtype", kTroopsLost},
                      {"topic", "Troops lost"},
                      {"x", at.x},
                      {"y", at.y},
                      {"params",
                       {{"dead_troops", dead},
                        {"hospital_troop", wounded},
                        {"nickname", marches::nameOf(lord)},
                        {"a_shortname", std::as_const(lord.player)["user"]["alliance_shortname"].asString()}}}});
}

void fileShieldNotice(Context& lord, int32_t subtype, int64_t statusId, const Json& extra) {
    // A new kind of notice needs its topic here: `at` below throws for a subtype that the map
    // lacks.
    static const std::map<int32_t, const char*> kTopics{{kShieldRaised, "Peace shield raised"},
                                                        {kShieldFell, "Peace shield fell"},
                                                        {kShieldReplaced, "Peace shield replaced"}};
    const world::Place home = world::cityOf(lord);
    Json params{{"buff_name", lord.table("status")[statusId]["name"]},
                {"timestamp", lord.nowSeconds()},
                {"world_server_id", home.serverId},
                {"x", home.x},
                {"y", home.y}};
    mail::send(lord, {{"type", mail::kBattleReport},
                      {"subtype", subtype},
                      {"topic", kTopics.at(subtype)},
                      {"x", home.x},
                      {"y", home.y},
                      {"params", params.with(extra)}});
}

// Call it before the new shield is among the running buffs; otherwise the loop would find that
// shield and report it as replacing itself.
void fileShieldRaised(Context& lord, int64_t statusId) {
    constexpr int64_t kShieldStatus = 8;
    const Table& status = lord.table("status");
    if (status[statusId]["type"].asInt() != kShieldStatus) return;
    for (const Json& buff : effects::runningBuffs(lord)) {
        if (status[buff["buff_type"]]["type"].asInt() != kShieldStatus) continue;
        // The first running shield ends the search, so one call files one notice at most.
        return fileShieldNotice(lord, kShieldReplaced, statusId,
                                {{"old_buff_name", status[buff["buff_type"]]["name"]}});
    }
    fileShieldNotice(lord, kShieldRaised, statusId);
}

// Pass the leader's report after `completed`, since the hero's name, level and experience are only
// added there.
void showLeadersHero(Json& report, const Json& leaders) {
    const Json& led = leaders["params"]["contents"]["att"];
    Json& side = report["params"]["contents"]["att"];
    for (const char* field : {"general", "hero_name", "hero_level", "hero_exp", "effect_percent"}) {
        if (led.has(field)) {
            side[field] = led[field];
        } else {
            // A leader without a hero has no such field, and a value left on the member's side
            // would show a hero who did not lead.
            side.erase(field);
        }
    }
}

Json detailOf(int32_t side, const Json& info) {
    Json troops = Json::array();
    int64_t kills = 0;
    for (const auto& [id, soldier] : info["soldiers"].members()) {
        // The row is read by position, so its order is fixed: 12 kills, 3 dead, 2 wounded and 95
        // survivors of type 200101 become [200101, 12, 3, 2, 95].
        troops.push(Json::array({Json(id).asInt(), soldier["kills"].asInt(), soldier["losses"].asInt(),
                                 soldier["wounded"].asInt(), soldier["survive"].asInt()}));
        kills += soldier["kills"].asInt();
    }
    return {
        {"r", side},   {"uid", info["uid"].asString()}, {"n", info["name"]}, {"asn", info["a_shortname"].asString()},
        {"t", troops}, {"kill_soldier", kills},         {"kill_trap", 0}};
}

// Run it once for each report, as every run gives the experience again. `attackCity` does so
// before `afterCityBattle`, which clears the march's "general" when a defeated hero is lost; run
// later, it would give that hero nothing.
Json completed(Context& c, Json report, const Json& march) {
    switch (report["subtype"].asInt()) {
        case kMonsterHunt: completeHunt(c, report, march); break;
        case kBattleReport: completeBattle(c, report, march); break;
        default: break;
    }
    return report;
}

}  // namespace sandbox::reports
