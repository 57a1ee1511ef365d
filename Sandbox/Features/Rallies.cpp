// Rallies: a lord of an alliance calls the others to his city, waits the time he chose, and leads all who came against
// another lord's city, a stronghold that alliances fight for (Strongholds.h) or a monster that no lord can face alone;
// the fight is the one of a single march, with the power of all, and every march that went files its report. Half a
// minute after the call, members whom nobody plays at the time answer it with part of their troops, so a rally has
// several lords even where one player is the only one who plays.
//
// world("wars"): by war id, {"id", "alliance", "leader", "queueid" (the leader's slot), "target" and "rally_point"
// ({"x", "y", "server_id"}), "target_type", the "stamina_need" of a monster's, the "wonder_id" of a wonder's,
// "defender", "def_alliance" (the alliance last told of it as its defenders), "starttime", "launch" and "arrive" (the
// times that the rally leaves and strikes, in milliseconds), "state" ("rally" or "attack"), "troops_max", "slots"
// ({"status": -1 locked, 0 open, 1 taken or kept for the member, "uid", "nickname"}), "members" ({"uid", "queueid"})
// and "answered" (true once the members whom nobody plays have had their turn). player["war_detail_watch"]: the war
// whose marches the player is told of on every change. A new world's first alliance gathers a rally of its founder's,
// and an officer whom nobody plays gathers one for his alliance while it has none.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Events.h"
#include "Sandbox/Features/Helps.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/MailReports.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/ProfileSkins.h"
#include "Sandbox/Features/Rallies.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Strongholds.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/Vip.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

using world::Place;

/// The march types of the marches of a rally, by their part in it.
struct Family {
    int32_t toRallyPoint;
    int32_t leaderWaits;
    int32_t atRallyPoint;
    int32_t leaderStrikes;
    int32_t memberStrikes;
    int32_t back;
};
constexpr Family kAgainstCity{15, 16, 17, 18, 19, 20};
constexpr Family kAgainstKingdomCity{32, 33, 34, 35, 36, 42};
constexpr Family kAgainstMonster{66, 61, 62, 63, 64, 65};
constexpr Family kAgainstWonder{79, 68, 69, 70, 71, 77};
constexpr const Family* kFamilies[] = {&kAgainstCity, &kAgainstKingdomCity, &kAgainstMonster, &kAgainstWonder};

const Family& familyOf(int64_t type) {
    for (const Family* family : kFamilies) {
        for (int32_t member : {family->toRallyPoint, family->leaderWaits, family->atRallyPoint, family->leaderStrikes,
                               family->memberStrikes, family->back}) {
            if (member == type) return *family;
        }
    }
    return kAgainstCity;
}

/// A monster that only a rally can fight.
constexpr int64_t kRallyMonster = 1;

// The kinds of war as each side sees it.
constexpr int32_t kRallying = 2;
constexpr int32_t kAttacking = 3;
constexpr int32_t kDefendingRally = 4;
constexpr int32_t kDefendingAttack = 5;

// The refusal codes.
constexpr int32_t kNoSuchWar = 150001;
constexpr int32_t kNotInAlliance = 150002;
constexpr int32_t kNoWarHall = 150003;
constexpr int32_t kRallyFull = 150004;
constexpr int32_t kNotYourRally = 150005;
constexpr int32_t kNoLockedSlot = 150006;
constexpr int32_t kAlreadyJoined = 150007;
constexpr int32_t kNotAnEnemy = 150008;
constexpr int32_t kNoMonster = 150009;

constexpr int32_t kWarHall = 101300;
/// The item that opens a locked place in a rally.
constexpr int32_t kRallyBanner = 1000060;
constexpr int32_t kOpenSlots = 3;
constexpr int32_t kLockedSlots = 2;
constexpr int32_t kRallyTimes = 5;

constexpr const char* kRally = "rally";
constexpr const char* kAttack = "attack";

Json& wars(Context& c) { return c.world("wars"); }

Json placeJson(const Place& place) { return {{"x", place.x}, {"y", place.y}, {"server_id", place.serverId}}; }
Place placeFrom(const Json& place) {
    return {static_cast<int32_t>(place["x"].asInt()), static_cast<int32_t>(place["y"].asInt()),
            static_cast<int32_t>(place["server_id"].asInt())};
}

const Family& familyOf(const Json& war) { return familyOf(war["leader_type"].asInt()); }

Json* findWar(Context& c, const Json& id) {
    const std::string key = id.asString();
    return !key.empty() && wars(c).has(key) && wars(c)[key].has("id") ? &wars(c)[key] : nullptr;
}

Json& requireWar(Context& c, const Json& id) {
    Json* war = findWar(c, id);
    require(war != nullptr, kNoSuchWar);
    return *war;
}

/// Every march of a war, the leader's first, with its owner; marches that have left it are skipped.
template <class Visit>
void forEachMarch(Context& c, Json& war, Visit visit) {
    Json entries = Json::array();
    entries.push({{"uid", war["leader"]}, {"queueid", war["queueid"]}});
    for (const Json& member : war["members"]) entries.push(member);
    for (const Json& entry : entries) {
        if (!c.hasPlayer(entry["uid"])) continue;
        Context owner = c.as(entry["uid"]);
        Json* march = marches::findSlot(owner, entry["queueid"].asInt());
        if (march && (*march)["warid"] == war["id"] && (*march)["status"].asInt() == marches::kBusy)
            visit(owner, *march);
    }
}

int64_t troopsOf(const Json& march) {
    int64_t count = 0;
    for (const auto& [id, number] : march["march_content"].members()) count += number.asInt();
    return count;
}

int64_t troopsTotal(Context& c, Json& war) {
    int64_t total = 0;
    forEachMarch(c, war, [&](Context&, Json& march) { total += troopsOf(march); });
    return total;
}

Json memberInfo(Context& player) {
    return {
        {"uid", player.uid}, {"nickname", marches::nameOf(player)}, {"head", player.player["lord"]["head"].asInt(1)}};
}

/// The rally's places, each taken one under its lord's name now: a lord renamed since is shown by the new name.
Json describeSlots(Context& c, const Json& war) {
    Json slots = war["slots"];
    for (Json& slot : slots) {
        if (!slot.has("uid") || !c.hasPlayer(slot["uid"])) continue;
        Context lord = c.as(slot["uid"]);
        slot["nickname"] = marches::nameOf(lord);
    }
    return slots;
}

/// The lord's rank in the alliance, 0 for none.
int64_t privilegeIn(Context& c, const Json& allianceId, const std::string& uid) {
    if (allianceId.asString().empty()) return 0;
    return std::as_const(c.world("alliances"))[allianceId.asString()]["members"][uid]["privilege"].asInt();
}

/// The alliance that defends the war's target now: that of the lord whose city it is, or the one that holds the
/// stronghold; none for a monster.
std::string defendersOf(Context& c, const Json& war) {
    if (const strongholds::Stronghold* held = strongholds::ofRally(familyOf(war).leaderWaits))
        return strongholds::holderOf(c, *held, placeFrom(war["target"]));
    const std::string defender = war["defender"].asString();
    if (!c.hasPlayer(defender)) return {};
    Context lord = c.as(defender);
    return alliance::allianceOf(lord);
}

/// The marches that stand where the war goes: the allies' in the city that it goes against, or those that hold the
/// stronghold.
Json defendingMarches(Context& c, const Json& war) {
    if (const strongholds::Stronghold* held = strongholds::ofRally(familyOf(war).leaderWaits))
        return strongholds::stationedAt(c, *held, placeFrom(war["target"]));
    const std::string defender = war["defender"].asString();
    if (!c.hasPlayer(defender)) return Json::array();
    Context host = c.as(defender);
    return helps::reinforcementsOf(host);
}

/// The alliance on a side of the war now.
std::string sideOf(Context& c, const Json& war, bool attacker) {
    return attacker ? war["alliance"].asString() : defendersOf(c, war);
}

/// The war as a side of it sees it: the attackers' alliance, or the defenders'.
Json describe(Context& c, Json& war, bool attacker) {
    const bool rallying = war["state"].asString() == kRally;
    Context leader = c.as(war["leader"]);
    Json attackers = Json::array();
    int64_t power = 0;
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        attackers.push(memberInfo(owner));
        power += marches::powerOf(owner, march);
    });
    const Place rallyPoint = placeFrom(war["rally_point"]);
    const Place target = placeFrom(war["target"]);
    Json shown{
        {"id", war["id"]},
        {"type", attacker ? (rallying ? kRallying : kAttacking) : (rallying ? kDefendingRally : kDefendingAttack)},
        {"starttime", war["starttime"]},
        {"endtime", rallying ? war["launch"] : war["arrive"]},
        {"start_x", rallyPoint.x},
        {"start_y", rallyPoint.y},
        {"start_server_id", rallyPoint.serverId},
        {"x", target.x},
        {"y", target.y},
        {"server_id", target.serverId},
        {"member", war["members"].size()},
        {"member_limit", war["slots"].size()},
        {"att_uid", leader.uid},
        {"att_alliance_id", war["alliance"]},
        {"att_alliance_shortname", alliance::shortNameOf(c, war["alliance"].asString())},
        {"att_alliance_name", alliance::nameOf(c, war["alliance"].asString())},
        {"att_nickname", marches::nameOf(leader)},
        {"att_troops_total", troopsTotal(c, war)},
        {"att_troops_max", war["troops_max"]},
        {"att_vip", vip::activeLevel(leader)},
        {"att_vip_status", vip::activeLevel(leader) > 0 ? 1 : 0},
        {"att_privilege", privilegeIn(c, war["alliance"], leader.uid)},
        {"att_alliance_members", attackers},
        {"troop_total_power", power},
        {"former_creature_level", war["monster_level"]},
        {"def_map_type", war["target_type"]},
        {"rally_type", war["target_type"]},
        {"stamina_need", war["stamina_need"].asInt()},
        {"wonder_id", war["wonder_id"].asInt()},
        {"person_flag", ""},
        {"slots", describeSlots(c, war)}};
    // A monster is named by its row's name, which the game looks up among its texts as it does every name.
    if (const int64_t monster = war["monster_id"].asInt(); monster != 0)
        shown["def_nickname"] = c.table("monster_des")[monster]["name"];
    // The defenders: the troops that stand where the rally goes, and their alliance.
    const std::string side = defendersOf(c, war);
    int64_t stationed = 0;
    Json defenders = Json::array();
    for (const Json& march : defendingMarches(c, war)) {
        Context owner = c.as(march["uid"]);
        defenders.push(memberInfo(owner));
        stationed += troopsOf(march);
    }
    const std::string defenderId = war["defender"].asString();
    if (c.hasPlayer(defenderId) || !side.empty()) {
        shown.merge({{"def_alliance_id", side},
                     {"def_alliance_shortname", alliance::shortNameOf(c, side)},
                     {"def_alliance_name", alliance::nameOf(c, side)},
                     {"def_troops_total", stationed},
                     {"def_alliance_members", defenders}});
    }
    if (c.hasPlayer(defenderId)) {
        Context defender = c.as(defenderId);
        // The flag that the lord of the city sets beside his name, as it stands now.
        shown["person_flag"] = skins::personFlag(defender);
        shown.merge({{"def_uid", defenderId},
                     {"def_nickname", marches::nameOf(defender)},
                     {"def_troops_max", helps::roomFor(defender)},
                     {"def_vip", vip::activeLevel(defender)},
                     {"def_vip_status", vip::activeLevel(defender) > 0 ? 1 : 0},
                     {"def_privilege", privilegeIn(c, side, defenderId)}});
    }
    return shown;
}

/// The marches of a war, one page of all, as a side of it sees the war: the rally's to its own alliance, and to the
/// defenders those that stand where it goes.
Json detailOf(Context& c, Json& war, bool attacker) {
    Json rows = Json::array();
    const auto row = [&](Context& owner, const Json& march) {
        rows.push(memberInfo(owner).merge({{"id", march["id"]},
                                           {"queueid", march["id"]},
                                           {"march_content", march["march_content"]},
                                           {"createtime", march["starttime"]},
                                           {"march_type", march["march_type"]},
                                           {"starttime", march["starttime"]},
                                           {"endtime", march["endtime"]}}));
    };
    if (attacker) {
        forEachMarch(c, war, row);
    } else {
        for (const Json& march : defendingMarches(c, war)) {
            Context owner = c.as(march["uid"]);
            row(owner, march);
        }
    }
    return wholePage("queue_list", rows).merge({{"warid", war["id"]}, {"warinfo", describe(c, war, attacker)}});
}

/// Tells the members of an alliance on a side of the war of a change to it.
void tellSide(Context& c, Json& war, const std::string& side, bool attacker, const std::string& operation) {
    if (side.empty()) return;
    const bool gone = operation == "DEL";
    const Json shown = gone ? Json() : describe(c, war, attacker);
    for (const std::string& uid : alliance::membersOf(c, side)) {
        Json push{{"operation", operation}, {"war_id", war["id"]}};
        if (!shown.isNull()) push["war_data"] = shown;
        Context member = c.as(uid);
        member.push("paw", push);
        if (!gone && member.player["war_detail_watch"] == war["id"]) member.push("egawd", detailOf(c, war, attacker));
    }
}

/// Tells both alliances of a change to a war: "ADD", "UPDATE" or "DEL". Members who watch the war's detail ("swdu")
/// get its marches again as well. "def_alliance" is the alliance that was told of it last as its defenders: once
/// another defends the target, the one hears that the war is gone from it and the other that it is there.
void tellSides(Context& c, Json& war, const std::string& operation) {
    tellSide(c, war, war["alliance"].asString(), true, operation);
    const std::string told = war["def_alliance"].asString();
    const std::string defenders = operation == "DEL" ? told : defendersOf(c, war);
    if (defenders != told) {
        tellSide(c, war, told, false, "DEL");
        war["def_alliance"] = defenders;
    }
    tellSide(c, war, defenders, false, defenders != told ? "ADD" : operation);
}

/// "swdu": type 0 watches the war's detail, type 1 stops.
Json watchDetail(Context& c) {
    if (c.params["type"].asInt() == 0) {
        c.player["war_detail_watch"] = c.params["war_id"];
    } else if (c.player["war_detail_watch"] == c.params["war_id"]) {
        c.player.erase("war_detail_watch");
    }
    return {{"success", true}};
}

/// Takes a member's march out of the war and frees its place.
void leave(Json& war, const std::string& uid) {
    war["members"].eraseIf([&](const Json& entry) { return entry["uid"].asString() == uid; });
    for (Json& slot : war["slots"]) {
        if (slot["uid"].asString() == uid) slot = {{"status", 0}};
    }
}

/// A member's march goes home from the rally: from where it is, or from the rally point.
void sendMemberHome(Context& owner, Json& march) {
    const Family& family = familyOf(march["march_type"].asInt());
    if (march["march_type"].asInt() == family.toRallyPoint) {
        marches::turnBack(owner, march);
    } else {
        marches::turnHome(owner, march, marches::endOf(march));
    }
    march["march_type"] = family.back;
    march["warid"] = 0;
    marches::announce(owner, march);
}

// --- The war's course.

/// The members on the way who reach the rally point before it leaves.
void gather(Context& c, Json& war) {
    const int64_t launch = war["launch"].asInt();
    const Family& family = familyOf(war);
    bool arrived = false;
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        const int64_t reached = march["endtime"].asInt();
        if (march["march_type"].asInt() != family.toRallyPoint || reached > std::min(c.now, launch)) return;
        march["march_type"] = family.atRallyPoint;
        march["starttime"] = reached;
        march["endtime"] = launch;
        marches::announce(owner, march);
        arrived = true;
    });
    // Those who watch the war's detail see the march wait at the rally point; the rally's leaving tells them itself.
    if (arrived && c.now < launch) tellSides(c, war, "UPDATE");
}

/// The rally leaves for its target with those who have come; the others go home.
void launch(Context& c, Json& war) {
    const Place from = placeFrom(war["rally_point"]);
    const Place target = placeFrom(war["target"]);
    const Family& family = familyOf(war);
    double speed = 0;
    Json late = Json::array();
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        if (march["march_type"].asInt() == family.toRallyPoint) {
            late.push(owner.uid);
            return;
        }
        const double pace = marches::speedOf(owner, march);
        speed = speed == 0 ? pace : std::min(speed, pace);
    });
    for (const Json& uid : late) {
        Context owner = c.as(uid);
        for (const Json& entry : war["members"]) {
            if (entry["uid"] != uid) continue;
            if (Json* march = marches::findSlot(owner, entry["queueid"].asInt())) sendMemberHome(owner, *march);
        }
        leave(war, uid.asString());
    }
    const int64_t start = war["launch"].asInt();
    const int64_t arrive = start + world::marchTime(from, target, speed);
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        march.merge(
            {{"march_type", owner.uid == war["leader"].asString() ? family.leaderStrikes : family.memberStrikes},
             {"startX", from.x},
             {"startY", from.y},
             {"from_server", from.serverId},
             {"endX", target.x},
             {"endY", target.y},
             {"to_server", target.serverId},
             {"starttime", start},
             {"endtime", arrive}});
        marches::announce(owner, march);
    });
    war["state"] = kAttack;
    war["arrive"] = arrive;
    tellSides(c, war, "UPDATE");
}

/// The war is over: every march goes home, and both sides hear of it.
void endWar(Context& c, Json& war, const Place& from) {
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        marches::turnHome(owner, march, from);
        march["warid"] = 0;
        marches::announce(owner, march);
    });
    tellSides(c, war, "DEL");
    const Json id = war["id"];
    wars(c).erase(id);
}

/// The rally fights the monster with the power of all; every march files the report, and each takes the drop and
/// counts the monster as slain, for its deeds and for the events that score the monsters slain.
void strikeMonster(Context& c, Json& war) {
    const Place target = placeFrom(war["target"]);
    if (world::tileAt(c, target)["monster_id"].asInt() == 0) {
        forEachMarch(c, war, [&](Context& owner, Json&) {
            marches::fileReport(owner, target, marches::monsterGone(war["monster_id"]));
        });
        return endWar(c, war, target);
    }
    int64_t power = 0;
    forEachMarch(c, war, [&](Context& owner, Json& march) { power += marches::powerOf(owner, march); });
    const marches::MonsterFight fight = marches::fightMonster(c, target, power, -1);
    Context leader = c.as(war["leader"]);
    ranks::countDeed(leader, fight.slain ? "alliance_war_win" : "alliance_war_fail", 1);
    // Each hunter's report names the rally's outcome, every hunter's share, and every hunter in its detail.
    constexpr int32_t kRallyWon = 4;
    constexpr int32_t kRallyLost = 5;
    // Each march slew its share of the pack that fell, by its troops; what the shares leave over by rounding down is
    // the leader's, so that the hunters' kills make up the fallen.
    const int64_t fallen = marches::packFallen(c, fight);
    const int64_t rallied = troopsTotal(c, war);
    const auto shareOf = [&](const Json& march) { return rallied > 0 ? fallen * troopsOf(march) / rallied : 0; };
    int64_t leftOver = fallen;
    forEachMarch(c, war, [&](Context&, Json& march) { leftOver -= shareOf(march); });
    std::vector<std::pair<std::string, Json>> filed;
    Json shares = Json::array();
    Json hunters = Json::array();
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        if (fight.slain) {
            marches::takeDrops(owner, fight);
            ranks::countDeed(owner, "monsters", 1);
            events::scoreWay(owner, events::kSlayingWay, 1);
        }
        const int64_t slew = shareOf(march) + (owner.uid == leader.uid ? leftOver : 0);
        Json report = reports::completed(owner, marches::monsterReport(owner, fight, march, slew), march);
        report["params"]["title_flag"] = fight.slain ? kRallyWon : kRallyLost;
        for (const Json& share : report["params"]["rally_reward"]) shares.push(share);
        hunters.push(report["details"].at(0));
        filed.emplace_back(owner.uid, std::move(report));
    });
    for (auto& [uid, report] : filed) {
        Context owner = c.as(uid);
        Json detail = hunters;
        if (report["details"].size() > 1) detail.push(report["details"].at(1));
        report["details"] = std::move(detail);
        if (!shares.empty()) report["params"]["rally_reward"] = shares;
        marches::fileReport(owner, target, report);
    }
    endWar(c, war, target);
}

/// An ally's march that stood in the city that the rally struck: its troops before, those who fell and were wounded of
/// them, and its soldiers as the reports count them.
struct Ally {
    std::string uid;
    Json before;
    Json lost;
    Json wounded;
    Json soldiers;
};

/// Adds a side's soldiers, troop by troop and count by count, to a sum of several sides.
void addSoldiers(Json& sum, const Json& soldiers) {
    for (const auto& [id, counts] : soldiers.members()) {
        Json& all = sum[id];
        for (const auto& [field, count] : counts.members()) all[field] = all[field].asInt() + count.asInt();
    }
}

/// A lord who is now of the alliance that defends the rally's target, as one who joined it on the rally's way, strikes
/// none of his allies: his march turns home from the target with the report of why, and leaves the war. Where the
/// leader is such a lord, the rally strikes nothing, and every march turns home so. True when nothing is left to
/// strike. A stronghold that the rally's own alliance took meanwhile takes in its troops, as the assault does.
bool spareAllies(Context& c, Json& war, const Place& target) {
    const std::string defenders = defendersOf(c, war);
    if (defenders.empty()) return false;
    if (strongholds::ofRally(familyOf(war).leaderWaits) && defenders == war["alliance"].asString()) return false;
    Context leader = c.as(war["leader"]);
    const bool leaderAllied = alliance::allianceOf(leader) == defenders;
    const Json defender = strongholds::ofRally(familyOf(war).leaderWaits) ? Json("") : war["defender"];
    std::vector<std::string> spared;
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        const bool allied = alliance::allianceOf(owner) == defenders;
        if (!allied && !leaderAllied) return;
        marches::fileReport(
            owner, target,
            marches::nothingToFight(owner, defender,
                                    allied ? "The target was an ally's when the rally arrived."
                                           : "The rally's leader was the target's ally when it arrived."));
        marches::turnHome(owner, march, target);
        march["warid"] = 0;
        marches::announce(owner, march);
        if (owner.uid != leader.uid) spared.push_back(owner.uid);
    });
    for (const std::string& uid : spared) leave(war, uid);
    if (!leaderAllied) return false;
    endWar(c, war, target);
    return true;
}

/// The rally strikes: all its power against the city's and the allies' troops there. The winners share the loot by
/// what each can carry; every march files its report and goes home.
void strike(Context& c, Json& war) {
    if (familyOf(war).leaderWaits == kAgainstMonster.leaderWaits) return strikeMonster(c, war);
    const Place target = placeFrom(war["target"]);
    if (spareAllies(c, war, target)) return;
    // A stronghold's fight leaves the winners there, and sends the others home itself.
    if (strongholds::ofRally(familyOf(war).leaderWaits)) {
        std::vector<strongholds::Attacker> attackers;
        forEachMarch(c, war, [&](Context& owner, Json& march) {
            attackers.push_back({owner.uid, march["id"].asInt()});
        });
        strongholds::assault(c, target, attackers, true);
        return endWar(c, war, target);
    }
    const Json tile = world::tileAt(c, target);
    const std::string defender = war["defender"].asString();
    const bool there = tile["type"].asInt() == world::kCity && tile["occupied"].asString() == defender;
    int64_t power = 0;
    int64_t load = 0;
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        power += marches::powerOf(owner, march);
        load += marches::loadOf(owner, march["march_content"]);
    });
    int64_t defence = tile["power"].asInt();
    if (there && c.hasPlayer(defender)) {
        Context host = c.as(defender);
        defence += helps::reinforcingPower(host);
    }
    const bool won = there && marches::wins(power, defence);
    const Json loot = won ? marches::plunder(c, defender, load) : Json::object();
    Context leader = c.as(war["leader"]);
    const marches::CityBattle battle{
        .leader = leader, .tile = tile, .power = power, .defence = defence, .won = won, .rally = true};
    // What the defence lost, which the marches slew by their shares of the rally's troops, and what it slew of them.
    int64_t slain = 0;
    const int64_t rallied = troopsTotal(c, war);
    int64_t rallyLosses = 0;
    forEachMarch(c, war, [&](Context&, Json& march) {
        Json troops = march["march_content"];
        rallyLosses += troopsOf({{"march_content", marches::lose(troops, marches::lossesOf(won))}});
    });
    // The allies' troops that stand in the city fight beside its own: each march loses as the city does, and the
    // rally's fallen are shared among all who defended by their numbers.
    std::vector<Ally> allies;
    int64_t defending = 0;
    if (there && c.hasPlayer(defender)) {
        Context host = c.as(defender);
        defending = troopsOf({{"march_content", host.player["army"]["troops"]}});
        for (const Json& stationed : helps::reinforcementsOf(host)) {
            Context owner = c.as(stationed["uid"]);
            Json* march = marches::findSlot(owner, stationed["id"].asInt());
            if (march == nullptr) continue;
            Json troops = (*march)["march_content"];
            Ally ally{.uid = owner.uid, .before = troops};
            ally.lost = marches::lose(troops, marches::lossesOf(!won));
            (*march)["march_content"] = troops;
            ally.wounded = army::admitWounded(owner, ally.lost);
            defending += troopsOf(stationed);
            ranks::countDeed(owner, "losses", troopsOf({{"march_content", ally.lost}}));
            ranks::countDeed(leader, "kills", troopsOf({{"march_content", ally.lost}}));
            marches::announce(owner, *march);
            allies.push_back(std::move(ally));
        }
    }
    const auto killsOf = [&](const Json& before) {
        return defending > 0 ? rallyLosses * troopsOf({{"march_content", before}}) / defending : rallyLosses;
    };
    marches::DefenceLoss defended;
    if (there) {
        int64_t alliesSlew = 0;
        for (Ally& ally : allies) {
            ally.soldiers = marches::soldiersReport(ally.before, ally.lost, ally.wounded, killsOf(ally.before));
            alliesSlew += killsOf(ally.before);
        }
        defended = marches::defenceLoses(leader, defender, won, rallyLosses - alliesSlew);
        slain = defended.fallen;
        for (const Ally& ally : allies) slain += troopsOf({{"march_content", ally.lost}});
        // A war of the leader's alliance, and of the defender's against it.
        ranks::countDeed(leader, won ? "alliance_war_win" : "alliance_war_fail", 1);
        if (c.hasPlayer(defender)) {
            Context host = c.as(defender);
            ranks::countDeed(host, won ? "alliance_war_fail" : "alliance_war_win", 1);
        }
    }
    // The captives of a fallen city's prison go home, and the leader has their bounties.
    if (won && c.hasPlayer(defender)) {
        Context keeper = c.as(defender);
        prison::rescueCaptives(leader, keeper);
    }
    // The defence as the rally's reports count it: the city's soldiers and the allies'.
    Json defenceSoldiers = defended.soldiers;
    for (const Ally& ally : allies) addSoldiers(defenceSoldiers, ally.soldiers);
    // Each march slew its share of the fallen, by its troops; what the shares leave over by rounding down is the
    // leader's, so that the marches' kills make up all who fell.
    const auto shareOf = [&](const Json& march) { return rallied > 0 ? slain * troopsOf(march) / rallied : 0; };
    int64_t leftOver = slain;
    forEachMarch(c, war, [&](Context&, Json& march) { leftOver -= shareOf(march); });
    // The defender's report of the rally counts the soldiers of all its marches; every report's detail names every
    // march of the rally, and the defence.
    Json defenceReport;
    Json rallySoldiers = Json::object();
    std::vector<std::pair<std::string, Json>> filed;
    Json detail = Json::array();
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        if (!there) {
            marches::fileReport(
                owner, target,
                marches::nothingToFight(owner, war["defender"], "The city was gone when the rally arrived."));
        } else {
            Json troops = march["march_content"];
            const Json before = troops;
            const int64_t kills = shareOf(march) + (owner.uid == leader.uid ? leftOver : 0);
            const Json lost = marches::lose(troops, marches::lossesOf(won));
            march["march_content"] = troops;
            const Json wounded = army::admitWounded(owner, lost);
            Json share = Json::object();
            const double part = load > 0 ? static_cast<double>(marches::loadOf(owner, before)) / load : 0;
            for (const auto& [id, amount] : loot.members()) share[id] = static_cast<int64_t>(amount.asInt() * part);
            marches::carry(owner, march["id"])["rss"] = share;
            const Json soldiers = marches::soldiersReport(before, lost, wounded, kills);
            addSoldiers(rallySoldiers, soldiers);
            Json report = reports::completed(
                owner, marches::cityBattleReport(battle, march, soldiers, share, defenceSoldiers), march);
            // The detail names each march by its own lord.
            detail.push(
                reports::detailOf(reports::kAttackerSide, reports::lordSide(owner).with({{"soldiers", soldiers}})));
            if (owner.uid == leader.uid) defenceReport = report;
            filed.emplace_back(owner.uid, std::move(report));
            march["battle_status"] = won ? 1 : 2;
            marches::afterCityBattle(owner, march, defender, lost, wounded, won);
        }
    });
    // The defence's rows: the lord of the city, then every ally who stood in it, where they fought.
    Json allySides = Json::array();
    if (!filed.empty()) {
        detail.push(reports::detailOf(reports::kDefenderSide, filed.front().second["params"]["contents"]["def"].with(
                                                                  {{"soldiers", defended.soldiers}})));
        for (const Ally& ally : allies) {
            Context owner = c.as(ally.uid);
            Json side = reports::lordSide(owner).with({{"x", target.x},
                                                       {"y", target.y},
                                                       {"soldiers", ally.soldiers},
                                                       {"reduce_power", reports::powerLost(c, ally.soldiers)}});
            detail.push(reports::detailOf(reports::kDefenderSide, side));
            allySides.push(std::move(side));
        }
    }
    for (auto& [uid, report] : filed) {
        Context owner = c.as(uid);
        report["details"] = detail;
        if (uid != leader.uid && !defenceReport.isNull()) reports::showLeadersHero(report, defenceReport);
        marches::fileReport(owner, target, report);
        reports::fileLosses(owner, target, report["params"]["contents"]["att"]["soldiers"]);
    }
    if (!defenceReport.isNull()) {
        Json& contents = defenceReport["params"]["contents"];
        contents["att"]["soldiers"] = rallySoldiers;
        contents["att"]["reduce_power"] = reports::powerLost(c, rallySoldiers);
        defenceReport["details"] = detail;
        // Each ally has the report of his own troops at the city, which lost him nothing of its goods.
        for (size_t n = 0; n < allies.size(); ++n) {
            Json report = defenceReport;
            report["params"]["contents"]["def"] = allySides.at(n).with({{"power", battle.defence}});
            report["params"]["loot"] = {{"rss", Json::object()}};
            marches::fileDefenceReport(leader, allies[n].uid, report, target);
        }
        Json& own = defenceReport["params"]["contents"]["def"];
        own.merge({{"soldiers", defended.soldiers}, {"reduce_power", reports::powerLost(c, defended.soldiers)}});
        defenceReport["params"]["loot"] = {{"rss", loot}};
        marches::fileDefenceReport(leader, defender, defenceReport);
    }
    endWar(c, war, target);
}

/// Brings a war up to now.
void advanceWar(Context& c, Json& war) {
    if (war["state"].asString() == kRally) {
        gather(c, war);
        if (c.now < war["launch"].asInt()) return;
        launch(c, war);
    }
    if (war["state"].asString() == kAttack && c.now >= war["arrive"].asInt()) strike(c, war);
}

void advanceWars(Context& c, const std::string& allianceId) {
    for (const std::string& id : wars(c).keys()) {
        Json& war = wars(c)[id];
        if (allianceId.empty() || war["alliance"] == allianceId || defendersOf(c, war) == allianceId)
            advanceWar(c, war);
    }
}

/// A march of a rally whose time is up moves the whole rally on. One that has lost its war goes home.
void step(Context& c, Json& march) {
    const int64_t type = march["march_type"].asInt();
    const int64_t end = march["endtime"].asInt();
    if (Json* war = findWar(c, march["warid"])) advanceWar(c, *war);
    if (march["march_type"].asInt() != type || march["endtime"].asInt() != end) return;
    march["warid"] = 0;
    const Family& family = familyOf(type);
    if (type == family.leaderWaits) return marches::arriveHome(c, march);
    marches::turnHome(c, march, marches::endOf(march));
    march["march_type"] = family.back;
}

/// A speed-up of a march that strikes with the rally takes its time off the way of the whole rally, which goes as one.
void hastenStrike(Context& c, Json& march, int64_t takenMs) {
    Json* war = findWar(c, march["warid"]);
    if (war == nullptr || (*war)["state"].asString() != kAttack) {
        city::recordBoost(c, march, takenMs, 1);
        march["endtime"] = march["endtime"].asInt() - takenMs;
        return marches::announce(c, march);
    }
    (*war)["arrive"] = (*war)["arrive"].asInt() - takenMs;
    forEachMarch(c, *war, [&](Context& owner, Json& striking) {
        city::recordBoost(owner, striking, takenMs, 1);
        striking["endtime"] = (*war)["arrive"];
        marches::announce(owner, striking);
    });
    tellSides(c, *war, "UPDATE");
}

/// A speed-up of a member's march to the rally point brings it sooner, which the war's detail shows its watchers.
void hastenJoin(Context& c, Json& march, int64_t takenMs) {
    city::recordBoost(c, march, takenMs, 1);
    march["endtime"] = march["endtime"].asInt() - takenMs;
    marches::announce(c, march);
    if (Json* war = findWar(c, march["warid"])) tellSides(c, *war, "UPDATE");
}

/// The share of each kind of troop, and of the room left in the rally, that a member whom nobody plays sends.
constexpr int64_t kAnsweringShare = 2;
/// How long after the call those members answer it: the players of the alliance come first.
constexpr int64_t kAnswerDelayMs = 30 * kSecondMs;

/// The troops that a member sends to the rally: a share of each kind at home, within a share of the room left in the
/// rally, which leaves room for others, and the member's march size.
Json answeringTroops(Context& member, int64_t room) {
    Json troops = Json::object();
    room = std::min(room / kAnsweringShare, marches::marchSize(member));
    for (const Json& row : member.table("arms_des")) {
        const auto soldier = static_cast<int32_t>(row["id"].asInt());
        const int64_t count = std::min(army::troops(member, soldier) / kAnsweringShare, room);
        if (count <= 0) continue;
        troops[std::to_string(soldier)] = count;
        room -= count;
    }
    return troops;
}

/// The lords of the alliance who play see the member's march come on their map.
void showOnTheMap(Context& c, Json& war, Context& member, const Json& march) {
    const Json shown{
        {"march_data",
         Json::array({city::describeQueue(march).with(
             {{"aid", war["alliance"]}, {"alliance_shortname", member.player["user"]["alliance_shortname"]}})})}};
    for (const std::string& uid : alliance::membersOf(c, war["alliance"].asString())) {
        if (uid == c.uid) {
            c.push("pmmq", shown);
        } else if (uid != member.uid && c.hasPlayer(uid)) {
            Context viewer = c.as(uid);
            if (viewer.isOnline()) viewer.push("pmmq", shown);
        }
    }
}

/// Members of the rally's alliance whom nobody plays now, and who have a free march and troops at home, send a march
/// to the rally point while there is an open place, when it comes before the rally leaves.
void answerCall(Context& c, Json& war) {
    const Place rallyPoint = placeFrom(war["rally_point"]);
    const Family& family = familyOf(war);
    bool joined = false;
    for (const std::string& uid : alliance::membersOf(c, war["alliance"].asString())) {
        Json* open = war["slots"].find("status", 0);
        if (!open) break;
        if (uid == c.uid || !c.hasPlayer(uid)) continue;
        Context member = c.as(uid);
        if (member.isOnline()) continue;
        member.passTime();
        Json* slot = nullptr;
        for (Json& candidate : marches::slots(member)) {
            if (candidate["status"].asInt() != marches::kBusy) {
                slot = &candidate;
                break;
            }
        }
        const Place home = world::cityOf(member);
        const int64_t room = war["troops_max"].asInt() - troopsTotal(c, war);
        if (!slot || home.serverId == 0 || world::distance(home, rallyPoint) > marches::kReach || room <= 0) continue;
        Json troops = answeringTroops(member, room);
        if (troops.empty()) continue;
        // One who would come after the rally has left stays at home.
        const Json pace{{"march_content", troops}, {"march_type", family.toRallyPoint}};
        const int64_t arrival = c.now + world::marchTime(home, rallyPoint, marches::speedOf(member, pace));
        if (arrival > war["launch"].asInt()) continue;
        marches::setOut(member, *slot, family.toRallyPoint, rallyPoint, marches::takeTroops(member, troops, false));
        (*slot)["warid"] = war["id"];
        *open = {{"status", 1}, {"uid", uid}, {"nickname", marches::nameOf(member)}};
        war["members"].push({{"uid", uid}, {"queueid", (*slot)["id"]}});
        marches::announce(member, *slot);
        marches::track(member);
        showOnTheMap(c, war, member, *slot);
        joined = true;
    }
    if (joined) tellSides(c, war, "UPDATE");
}

/// The leader's time passes: the members whom nobody plays answer the calls that have waited long enough.
void answerCalls(Context& c) {
    for (const std::string& id : wars(c).keys()) {
        const Json& seen = std::as_const(wars(c))[id];
        if (seen["leader"].asString() != c.uid || seen["state"].asString() != kRally || seen["answered"].asBool() ||
            seen["starttime"].asInt() + kAnswerDelayMs > c.now) {
            continue;
        }
        Json& war = wars(c)[id];
        war["answered"] = true;
        answerCall(c, war);
    }
}

/// The leader's allies hear that he calls them, and the lord whose city it is against, with her allies, that it
/// gathers.
void tellOfRally(Context& c, const Json& war) {
    for (const std::string& uid : alliance::membersOf(c, war["alliance"].asString())) {
        if (uid == c.uid) continue;
        Context member = c.as(uid);
        tips::tell(member, tips::Tip::kRallyCalled, {{"nickname", marches::nameOf(c)}});
    }
    const std::string defender = war["defender"].asString();
    if (!c.hasPlayer(defender)) return;
    Context target = c.as(defender);
    const Json about{{"nickname", marches::nameOf(target)}};
    tips::tell(target, tips::Tip::kRalliedAgainst, about);
    const std::string defenders = war["def_alliance"].asString();
    for (const std::string& uid : defenders.empty() ? std::vector<std::string>{} : alliance::membersOf(c, defenders)) {
        if (uid == defender) continue;
        Context member = c.as(uid);
        tips::tell(member, tips::Tip::kRalliedAgainst, about);
    }
}

// --- Requests.

/// The leader's march waits at home for `wait` milliseconds, then leads the rally of up to `most` troops on the tile.
void openRally(Context& c, Json& march, const Json& tile, const std::string& defenders, int64_t wait, int64_t most) {
    const int64_t id = c.nextId("war");
    Json slots = Json::array();
    for (int32_t index = 0; index < kOpenSlots + kLockedSlots; ++index)
        slots.push({{"status", index < kOpenSlots ? 0 : -1}});
    wars(c)[id] = {{"id", id},
                   {"alliance", alliance::allianceOf(c)},
                   {"leader", c.uid},
                   {"queueid", march["id"]},
                   {"target", placeJson(marches::endOf(march))},
                   {"rally_point", placeJson(world::cityOf(c))},
                   {"target_type", tile["type"]},
                   {"leader_type", march["march_type"]},
                   {"monster_id", tile["monster_id"]},
                   // A city's or a wonder's level is none of a monster's.
                   {"monster_level", tile["monster_id"].asInt() != 0 ? tile["level"].asInt() : 0},
                   // What a member spends of the hero's stamina to join a rally on a monster.
                   {"stamina_need", tile["monster_cfg"]["stamina_need"].asInt()},
                   {"wonder_id", march["wonder_id"].asInt()},
                   {"defender", tile["occupied"]},
                   {"def_alliance", defenders},
                   {"starttime", c.now},
                   {"launch", c.now + wait},
                   {"arrive", 0},
                   {"state", kRally},
                   {"troops_max", most},
                   {"slots", slots},
                   {"members", Json::array()}};
    march["warid"] = id;
    march["endtime"] = c.now + wait;
    tellSides(c, wars(c)[id], "ADD");
    tellOfRally(c, wars(c)[id]);
}

/// "m" of a leader: the rally is called, and waits for the time chosen.
void callRally(Context& c, Json& march, const Json& tile) {
    const std::string own = alliance::allianceOf(c);
    require(!own.empty(), kNotInAlliance);
    const bool monster = march["march_type"].asInt() == kAgainstMonster.leaderWaits;
    std::string defender = tile["occupied"].asString();
    std::string defenders;
    if (const strongholds::Stronghold* held = strongholds::ofRally(march["march_type"].asInt())) {
        // The alliance that holds the stronghold defends it; nobody's own city is at stake.
        strongholds::requireEnemy(c, *held, marches::endOf(march));
        defenders = strongholds::holderOf(c, *held, marches::endOf(march));
        defender.clear();
    } else if (monster) {
        require(tile["monster_id"].asInt() != 0 && tile["monster_cfg"]["attack_type"].asInt() == kRallyMonster,
                kNoMonster);
        // The hero spends the monster's stamina on the call, as each member does on joining.
        heroes::spendEnergy(c, rallies::staminaAsked(c, tile));
    } else {
        require(tile["type"].asInt() == world::kCity && !defender.empty(), kNotAnEnemy);
        if (c.hasPlayer(defender)) {
            Context other = c.as(defender);
            defenders = alliance::allianceOf(other);
        }
        require(defenders != own, kNotAnEnemy);
    }
    const int32_t hall = city::level(c, kWarHall);
    require(hall > 0, kNoWarHall);
    const int64_t most = c.table("building")[kWarHall + hall - 1]["value1"].asInt();
    require(troopsOf(march) <= most, kRallyFull);
    const int64_t index = c.params["rally_time_index"].asInt();
    require(index >= 0 && index < kRallyTimes, marches::kCannotGo);
    const int64_t wait = c.table("data_config")["rally_time"]["k" + std::to_string(index + 1)].asInt() * kSecondMs;
    openRally(c, march, tile.with({{"occupied", defender}}), defenders, wait, most);
}

/// The rank of the officers, who gather rallies when nobody plays them.
constexpr int64_t kOfficerRank = 4;
/// How long the rally of a lord whom nobody plays gathers, and the troops that its leader brings.
constexpr int64_t kSeededRallyWaitMs = 3600 * kSecondMs;
constexpr int64_t kSeededRallyTroops = 800;

/// The lord whom nobody plays gathers a rally for an hour against the nearest lord of another alliance, so that a lord
/// of his alliance finds a rally to march with. Nothing happens without such a lord, a free march or soldiers.
void gatherIdleRally(Context& leader) {
    const std::string own = alliance::allianceOf(leader);
    const Place home = world::cityOf(leader);
    std::string target;
    std::string defenders;
    double nearest = 0;
    for (const std::string& uid : leader.getPlayerIds()) {
        Context other = leader.as(uid);
        const std::string theirs = alliance::allianceOf(other);
        const Place city = world::cityOf(other);
        if (theirs.empty() || theirs == own || city.serverId != home.serverId) continue;
        const double distance = world::distance(home, city);
        if (target.empty() || distance < nearest) {
            target = uid;
            defenders = theirs;
            nearest = distance;
        }
    }
    Json* slot = nullptr;
    for (Json& candidate : marches::slots(leader)) {
        if (candidate["status"].asInt() != marches::kBusy) {
            slot = &candidate;
            break;
        }
    }
    const auto& soldiers = leader.table("arms_des");
    if (target.empty() || !slot || soldiers.size() == 0) return;
    Context defender = leader.as(target);
    const Place city = world::cityOf(defender);
    const Json tile = world::tileAt(leader, city);
    Json troops{{std::to_string((*soldiers.begin())["id"].asInt()), kSeededRallyTroops}};
    marches::setOut(
        leader, *slot, kAgainstCity.leaderWaits, city, troops,
        {{"target_uid", target}, {"target_name", marches::nameOf(defender)}, {"target_map_type", tile["type"]}});
    const int64_t most = leader.table("building")[kWarHall]["value1"].asInt();
    openRally(leader, *slot, tile, defenders, kSeededRallyWaitMs, std::max(most, kSeededRallyTroops));
    // Its places wait for the lords who play: the members whom nobody plays keep their troops for the calls to come.
    wars(leader)[(*slot)["warid"].asInt()]["answered"] = true;
    marches::track(leader);
}

/// A new world's first alliance gathers a rally of its founder's.
void seedRally(Context& c) {
    std::string first;
    for (const std::string& id : c.world("alliances").keys()) {
        if (first.empty() || std::stoll(id) < std::stoll(first)) first = id;
    }
    if (first.empty()) return;
    Context leader = c.as(c.world("alliances")[first]["leader"]);
    gatherIdleRally(leader);
}

/// While the player's alliance has no war, an officer of it whom nobody plays gathers a rally.
void gatherForIdleOfficers(Context& c) {
    const std::string own = alliance::allianceOf(c);
    if (own.empty()) return;
    for (const std::string& id : wars(c).keys()) {
        if (std::as_const(wars(c))[id]["alliance"].asString() == own) return;
    }
    for (const std::string& uid : alliance::membersOf(c, own)) {
        if (uid == c.uid) continue;
        Context member = c.as(uid);
        if (member.isOnline() || alliance::rankOf(member) != kOfficerRank) continue;
        gatherIdleRally(member);
        return;
    }
}

/// "m" of a member: the troops march to the rally point and take an open place.
void joinRally(Context& c, Json& march, const Json& tile) {
    Json& war = requireWar(c, c.params["warid"]);
    require(war["state"].asString() == kRally && war["alliance"].asString() == alliance::allianceOf(c), kNotYourRally);
    require(familyOf(war).toRallyPoint == march["march_type"].asInt(), marches::kCannotGo);
    require(war["leader"].asString() != c.uid, kAlreadyJoined);
    for (const Json& member : war["members"]) require(member["uid"].asString() != c.uid, kAlreadyJoined);
    if (const strongholds::Stronghold* held = strongholds::ofRally(familyOf(war).leaderWaits))
        strongholds::requireOpen(c, *held, placeFrom(war["target"]));
    require(marches::endOf(march) == placeFrom(war["rally_point"]), marches::kCannotGo);
    require(troopsTotal(c, war) + troopsOf(march) <= war["troops_max"].asInt(), kRallyFull);
    heroes::spendEnergy(c, rallies::staminaAsked(c, tile));
    // A slot unlocked for the member is his; else he takes the first open one.
    Json* open = war["slots"].find("uid", c.uid);
    if (!open) open = war["slots"].find("status", 0);
    require(open != nullptr, kRallyFull);
    *open = {{"status", 1}, {"uid", c.uid}, {"nickname", marches::nameOf(c)}};
    war["members"].push({{"uid", c.uid}, {"queueid", march["id"]}});
    march["warid"] = war["id"];
    tellSides(c, war, "UPDATE");
}

/// The leader calls the rally off; every member goes home, and so do the leader's troops.
Json callOff(Context& c, Json& war) {
    require(war["leader"].asString() == c.uid && war["state"].asString() == kRally, kNotYourRally);
    Json* own = marches::findSlot(c, war["queueid"].asInt());
    require(own != nullptr, kNotYourRally);
    forEachMarch(c, war, [&](Context& owner, Json& march) {
        if (owner.uid != c.uid) sendMemberHome(owner, march);
    });
    marches::arriveHome(c, *own);
    marches::announce(c, *own);
    tellSides(c, war, "DEL");
    const Json id = war["id"];
    wars(c).erase(id);
    return {{"queue", city::describeQueue(*own)}, {"warid", id}};
}

/// "atd".
Json dismissRally(Context& c) { return callOff(c, requireWar(c, c.params["warid"])); }

/// "atr": a member calls his troops back from a rally that has not left.
Json recallFromRally(Context& c) {
    Json& war = requireWar(c, c.params["warid"]);
    require(war["state"].asString() == kRally, kNotYourRally);
    const Json* entry = war["members"].find("uid", c.uid);
    require(entry != nullptr, kNotYourRally);
    Json* march = marches::findSlot(c, (*entry)["queueid"].asInt());
    require(march != nullptr, kNotYourRally);
    sendMemberHome(c, *march);
    leave(war, c.uid);
    tellSides(c, war, "UPDATE");
    return {{"queue", city::describeQueue(*march)}, {"warid", c.params["warid"]}};
}

/// "rt" of a rally march: the leader's calls the rally off, a member's leaves it.
void recall(Context& c, Json& march) {
    Json& war = requireWar(c, march["warid"]);
    require(war["state"].asString() == kRally, marches::kNotMarching);
    if (march["march_type"].asInt() == familyOf(war).leaderWaits) {
        callOff(c, war);
        return;
    }
    sendMemberHome(c, march);
    leave(war, c.uid);
    tellSides(c, war, "UPDATE");
}

/// "rt" of the leader's march once the rally strikes, which takes the recall item as any march on its way does: the
/// whole rally turns home, every march from where it is, and the war is over. A member's march goes where the rally
/// goes.
void recallStrike(Context& c, Json& march) {
    Json& war = requireWar(c, march["warid"]);
    require(war["leader"].asString() == c.uid, kNotYourRally);
    marches::payForRecall(c);
    forEachMarch(c, war, [&](Context& owner, Json& striking) {
        marches::turnBack(owner, striking);
        striking["warid"] = 0;
        striking["recall"] = 1;
        // The leader's own is told by the answer to his recall, and the push that goes with it.
        if (owner.uid != c.uid) marches::announce(owner, striking);
    });
    tellSides(c, war, "DEL");
    const Json id = war["id"];
    wars(c).erase(id);
}

/// The Rally Banners that the slot numbered from 1 costs: none for the first three, then one, doubling every three.
int64_t bannersFor(int64_t slotNumber) {
    const int64_t step = (slotNumber - 1) / 3;
    return step < 1 ? 0 : int64_t{1} << (step - 1);
}

bool inRally(const Json& war, const std::string& uid) {
    return war["leader"].asString() == uid || war["members"].find("uid", uid) != nullptr;
}

/// Where the first locked place of the war is among its places; their count where none is locked.
size_t firstLockedSlot(const Json& war) {
    const Json& slots = war["slots"];
    size_t index = 0;
    while (index < slots.size() && slots.at(index)["status"].asInt() != -1) ++index;
    return index;
}

/// The place that an unlock opens: kept for the player ("slot_type" 1), or open to any member.
Json openedSlot(Context& c) {
    return c.params["slot_type"].asInt() == 1 ? Json{{"status", 1}, {"uid", c.uid}, {"nickname", marches::nameOf(c)}}
                                              : Json{{"status", 0}};
}

/// "eatml": Rally Banners open the first locked place, for any member ("slot_type" 0) or kept for the player (1),
/// who may hold one such place while he is not in the rally.
Json unlockSlot(Context& c) {
    Json& war = requireWar(c, c.params["warid"]);
    require(war["state"].asString() == kRally && war["alliance"].asString() == alliance::allianceOf(c), kNotYourRally);
    if (c.params["slot_type"].asInt() == 1)
        require(!inRally(war, c.uid) && war["slots"].find("uid", c.uid) == nullptr, kAlreadyJoined);
    const size_t index = firstLockedSlot(war);
    require(index < war["slots"].size(), kNoLockedSlot);
    if (const int64_t cost = bannersFor(static_cast<int64_t>(index) + 1); cost > 0) {
        items::take(c, kRallyBanner, cost);
        items::pushBag(c);
    }
    war["slots"].begin()[index] = openedSlot(c);
    tellSides(c, war, "UPDATE");
    return {
        {"flag", 1}, {"warid", war["id"]}, {"slot_type", c.params["slot_type"]}, {"war_data", describe(c, war, true)}};
}

/// The wars of the lord's alliance on one side, which the alliance badge counts.
int64_t warCount(Context& c, bool attacker) {
    const std::string own = alliance::allianceOf(c);
    if (own.empty()) return 0;
    int64_t count = 0;
    for (const auto& [id, war] : std::as_const(wars(c)).members()) count += sideOf(c, war, attacker) == own ? 1 : 0;
    return count;
}

const tips::Counters kWarCounters({
    {"alliance_war_attack_nums", [](Context& c) { return Json(warCount(c, true)); }},
    {"alliance_war_defense_nums", [](Context& c) { return Json(warCount(c, false)); }},
});

/// "gawl": the wars of the player's alliance, on the side asked for.
Json warList(Context& c) {
    const std::string own = alliance::allianceOf(c);
    Json list = Json::array();
    if (!own.empty()) {
        advanceWars(c, own);
        const bool attacking = c.params["war_tag"].asInt() == 0;
        for (auto& [id, war] : wars(c).members()) {
            if (sideOf(c, war, attacking) == own) list.push(describe(c, war, attacking));
        }
    }
    return {{"alliance_war_list", list}, {"page", c.params["page"].asInt()}, {"war_tag", c.params["war_tag"].asInt()}};
}

/// "gawd": the marches of one war of the player's alliance.
Json warDetail(Context& c) {
    const std::string own = alliance::allianceOf(c);
    advanceWars(c, own);
    // A war that the player's alliance fights on neither side shows him nothing of its marches.
    if (Json* found = findWar(c, c.params["warid"]); found && !own.empty()) {
        const bool attacker = sideOf(c, *found, true) == own;
        if (attacker || sideOf(c, *found, false) == own) return detailOf(c, *found, attacker);
    }
    return wholePage("queue_list", Json::array()).merge({{"warid", c.params["warid"].asInt()}});
}

/// The rules of each family's marches; each comes home as its family's own march type.
const bool kRulesRegistered = [] {
    for (const Family* family : kFamilies) {
        const int32_t back = family->back;
        for (const marches::Rules& rules : {
                 marches::Rules{{family->leaderWaits}, back, callRally, step, recall},
                 marches::Rules{.types = {family->toRallyPoint},
                 .back = back,
                 .depart = joinRally,
                 .arrive = step,
                 .recall = recall,
                 .hasten = hastenJoin},
                 marches::Rules{{family->atRallyPoint}, back, nullptr, step, recall},
                 marches::Rules{.types = {family->leaderStrikes, family->memberStrikes},
                 .back = back,
                 .arrive = step,
                 .recall = recallStrike,
                 .hasten = hastenStrike},
                 marches::Rules{{back}},
             })
            marches::KindRegistration{rules};
    }
    return true;
}();

const Registration kRallies({
    .name = "rallies",
    .commands =
        {
            {"eatml", unlockSlot},
            {"atd", dismissRally},
            {"atr", recallFromRally},
            {"gawl", warList},
            {"gawd", warDetail},
            {"swdu", watchDetail},
        },
    // The place that an unlock opens, as the war keeps it.
    .gifts = {{"eatml",
               [](Context& c) {
                   const Json& war = requireWar(c, c.params["warid"]);
                   const size_t index = firstLockedSlot(war);
                   require(index < war["slots"].size(), kNoLockedSlot);
                   return Json::array(
                       {stateDue("world/wars." + c.params["warid"].asString() + ".slots." + std::to_string(index),
                                 openedSlot(c))});
               }}},
    .onNewWorld = seedRally,
    .onTimePassed =
        [](Context& c) {
            answerCalls(c);
            gatherForIdleOfficers(c);
        },
});

}  // namespace

int64_t rallies::staminaAsked(Context& c, const Json& tile) {
    const int64_t type = c.params["march_type"].asInt();
    if (type == kAgainstMonster.leaderWaits) return tile["monster_cfg"]["stamina_need"].asInt();
    if (type == kAgainstMonster.toRallyPoint) return requireWar(c, c.params["warid"])["stamina_need"].asInt();
    return 0;
}

Json rallies::gatheredAt(Context& leader) {
    Json troops = Json::object();
    for (auto& [id, war] : wars(leader).members()) {
        if (!war.has("id") || war["leader"].asString() != leader.uid || war["state"].asString() != kRally) continue;
        const Family& family = familyOf(war);
        forEachMarch(leader, war, [&](Context&, Json& march) {
            const int64_t type = march["march_type"].asInt();
            if (type != family.leaderWaits && type != family.atRallyPoint) return;
            for (const auto& [troop, count] : march["march_content"].members())
                troops[troop] = troops[troop].asInt() + count.asInt();
        });
    }
    return troops;
}

void rallies::leaveAlliance(Context& lord, const std::string& allianceId) {
    // The wars that his game holds as a member's: those that the alliance fights on either side. He is no longer told
    // of them, so they leave his list now.
    std::vector<Json> told;
    for (const auto& [id, war] : std::as_const(wars(lord)).members()) {
        if (war.has("id") && (war["alliance"].asString() == allianceId || war["def_alliance"].asString() == allianceId))
            told.push_back(war["id"]);
    }
    for (const std::string& key : wars(lord).keys()) {
        Json* war = findWar(lord, Json(key));
        if (!war || (*war)["alliance"].asString() != allianceId || (*war)["state"].asString() != kRally) continue;
        if ((*war)["leader"].asString() == lord.uid) {
            if (marches::findSlot(lord, (*war)["queueid"].asInt())) callOff(lord, *war);
            continue;
        }
        const Json* entry = (*war)["members"].find("uid", lord.uid);
        if (!entry) continue;
        if (Json* march = marches::findSlot(lord, (*entry)["queueid"].asInt());
            march && (*march)["warid"] == (*war)["id"])
            sendMemberHome(lord, *march);
        leave(*war, lord.uid);
        tellSides(lord, *war, "UPDATE");
    }
    for (const Json& id : told) lord.push("paw", {{"operation", "DEL"}, {"war_id", id}});
    rallies::tellWarsOf(lord);
}

void rallies::tellWarsOf(Context& lord) {
    // The wars on his city are defended by the alliance that he is of now: the one that defended it hears that they
    // are gone from its list, the one that defends it now that they are in it. Both sides see his rank as it is.
    for (const std::string& key : wars(lord).keys()) {
        Json* war = findWar(lord, Json(key));
        if (war && ((*war)["defender"].asString() == lord.uid || (*war)["leader"].asString() == lord.uid))
            tellSides(lord, *war, "UPDATE");
    }
}

}  // namespace sandbox
