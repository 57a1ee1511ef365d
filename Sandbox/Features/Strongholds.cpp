// The fight for the places that alliances hold, whatever their kind: the marches that attack, occupy and reinforce
// them, the troops stationed there, and the battles against their garrisons and holders.

#include "Sandbox/Features/Strongholds.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/Helps.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/MailReports.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/Ranks.h"

namespace sandbox::strongholds {
namespace {

using world::Place;

std::vector<const Stronghold*>& kinds() {
    static std::vector<const Stronghold*> all;
    return all;
}

/// The kind of stronghold that a march of this type goes to or stays in.
const Stronghold& kindOf(const Json& march) {
    const int64_t type = march["march_type"].asInt();
    for (const Stronghold* kind : kinds()) {
        for (int32_t own : {kind->attack, kind->occupying, kind->reinforce, kind->stationed}) {
            if (own == type) return *kind;
        }
    }
    refuse(status::kLogicError, marches::kCannotGo);
}

/// A march error report, as the other marches file them.
/// The report of a march that found nothing to fight, naming the place by what its tile shows, if it is there.
Json notFought(const char* tips, const Json& shown = Json::object()) {
    return {{"type", mail::kBattleReport},
            {"subtype", 52},
            {"topic", "Nothing to fight"},
            {"params",
             {{"nickname", shown["occupied_name"].asString()},
              {"a_shortname", shown["alliance_short_name"].asString()},
              {"tips", tips}}}};
}

/// The place as its tile shows it on the map, for the reports of what happened there: where the tile names no lord,
/// they name the garrison that defends it.
Json shownAt(Context& c, const Stronghold& kind, const Place& place) {
    Json tile = world::tileAt(c, place);
    if (tile["occupied_name"].asString().empty()) tile["occupied_name"] = c.words(kind.garrisonName);
    return tile;
}

Json garrisonOf(Context& c, const Stronghold& kind, const Place& place) {
    const Json& record = kind.record(c, place);
    const bool fought = record.has("garrison") && record["garrison_until"].asInt() == kind.until(c, place);
    return fought ? record["garrison"] : kind.garrison(c, place);
}

/// A march that held the place when it was struck, and what it lost there.
struct Defender {
    std::string uid;
    int64_t queueId = 0;
    Json before;
    Json lost;
    Json wounded;
};

int64_t headcount(const Json& troops) {
    int64_t count = 0;
    for (const auto& [id, number] : troops.members()) count += number.asInt();
    return count;
}

/// Every march stationed there now, with its owner.
template <class Visit>
void forEachStationed(Context& c, const Stronghold& kind, const Place& place, Visit visit) {
    const Json entries = kind.record(c, place)["troops"];
    for (const Json& entry : entries) {
        if (!c.hasPlayer(entry["uid"])) continue;
        Context owner = c.as(entry["uid"]);
        Json* march = marches::findSlot(owner, entry["queueid"].asInt());
        if (!march || (*march)["status"].asInt() != marches::kBusy || !(marches::endOf(*march) == place)) continue;
        const int64_t type = (*march)["march_type"].asInt();
        if (type == kind.occupying || type == kind.stationed) visit(owner, *march);
    }
}

/// The lord whose march came first of those stationed there; empty when none is.
std::string occupierOf(Context& c, const Stronghold& kind, const Place& place) {
    std::string occupier;
    forEachStationed(c, kind, place, [&](Context& owner, Json&) {
        if (occupier.empty()) occupier = owner.uid;
    });
    return occupier;
}

/// The soldiers of the marches that reinforce the holders there.
int64_t reinforcing(Context& c, const Stronghold& kind, const Place& place) {
    int64_t count = 0;
    forEachStationed(c, kind, place, [&](Context&, Json& march) {
        if (march["march_type"].asInt() == kind.stationed) count += headcount(march["march_content"]);
    });
    return count;
}

/// How many soldiers may reinforce the holders: the room of the embassy of their alliance's leader, none while no
/// alliance holds the place.
int64_t roomOf(Context& c, const Stronghold& kind, const Place& place) {
    const std::string holder = holderOf(c, kind, place);
    if (holder.empty()) return 0;
    const std::string leader = std::as_const(c.world("alliances"))[holder]["leader"].asString();
    if (leader.empty() || !c.hasPlayer(leader)) return 0;
    Context host = c.as(leader);
    return helps::roomFor(host);
}

/// The march stays there until the fight for it ends.
void station(Context& c, const Stronghold& kind, Json& march, int32_t type) {
    const Place at = marches::endOf(march);
    march["march_type"] = type;
    march["starttime"] = c.now;
    march["endtime"] = kind.until(c, at);
    Json& troops = kind.record(c, at)["troops"];
    if (!troops.find("queueid", march["id"])) troops.push({{"uid", c.uid}, {"queueid", march["id"]}});
}

/// The march leaves for home.
void leave(Context& c, const Stronghold& kind, Json& march) {
    const Place at = marches::endOf(march);
    kind.record(c, at)["troops"].eraseIf(
        [&](const Json& entry) { return entry["uid"].asString() == c.uid && entry["queueid"] == march["id"]; });
    marches::turnHome(c, march, at);
}

// --- The marches' rules, for every kind.

void requireKind(Context& c, const Stronghold& kind, const Place& place) {
    require(kind.isAt(c, place), kind.notThere);
}

void attackDeparts(Context& c, Json& march, const Json&) {
    const Stronghold& kind = kindOf(march);
    requireEnemy(c, kind, marches::endOf(march));
}

void attackArrives(Context& c, Json& march) {
    assault(c, marches::endOf(march), {{c.uid, march["id"].asInt()}}, false);
}

void reinforceDeparts(Context& c, Json& march, const Json&) {
    const Stronghold& kind = kindOf(march);
    const Place target = marches::endOf(march);
    requireKind(c, kind, target);
    requireOpen(c, kind, target);
    const std::string own = alliance::allianceOf(c);
    require(!own.empty(), kind.noAlliance);
    require(holderOf(c, kind, target) == own, kind.notHeldByOwnAlliance);
    require(reinforcing(c, kind, target) + headcount(march["march_content"]) <= roomOf(c, kind, target), kind.noRoom);
}

void reinforceArrives(Context& c, Json& march) {
    const Stronghold& kind = kindOf(march);
    const Place at = marches::endOf(march);
    const std::string own = alliance::allianceOf(c);
    if (kind.shut(c, at) != 0 || own.empty() || holderOf(c, kind, at) != own) {
        // The troops turn back, and their report names the place by those who hold it now.
        constexpr int32_t kReinforcementTurnedBack = 54;
        const Json shown = shownAt(c, kind, at);
        marches::fileReport(c, at,
                            {{"type", mail::kAlliance},
                             {"subtype", kReinforcementTurnedBack},
                             {"topic", "Reinforcements turned back"},
                             {"params",
                              {{"be_nickname", shown["occupied_name"]},
                               {"be_alliance_shortname", shown["alliance_short_name"].asString()},
                               {"be_x", at.x},
                               {"be_y", at.y},
                               {"be_world_server_id", at.serverId},
                               {"troops", march["march_content"]},
                               {"tips", own.empty() && kind.shut(c, at) == 0
                                            ? "Your troops had no alliance to hold it for when they arrived."
                                            : kind.lostOnArrival}}}});
        return marches::turnHome(c, march, at);
    }
    // Others who left at the same time may have filled the room.
    if (reinforcing(c, kind, at) + headcount(march["march_content"]) > roomOf(c, kind, at)) {
        marches::fileReport(
            c, at, notFought("There was no more room for your troops when they arrived.", shownAt(c, kind, at)));
        return marches::turnHome(c, march, at);
    }
    station(c, kind, march, kind.stationed);
}

void leaveFor(Context& c, Json& march) { leave(c, kindOf(march), march); }

}  // namespace

Registration::Registration(const Stronghold& kind) {
    kinds().push_back(&kind);
    marches::KindRegistration(
        {.types = {kind.attack}, .back = kind.backFromAttack, .depart = attackDeparts, .arrive = attackArrives});
    marches::KindRegistration(
        {.types = {kind.occupying}, .back = kind.backFromAttack, .arrive = leaveFor, .recall = leaveFor});
    marches::KindRegistration({.types = {kind.reinforce},
                               .back = kind.backFromReinforcing,
                               .depart = reinforceDeparts,
                               .arrive = reinforceArrives});
    marches::KindRegistration(
        {.types = {kind.stationed}, .back = kind.backFromReinforcing, .arrive = leaveFor, .recall = leaveFor});
    marches::KindRegistration({.types = {kind.backFromAttack, kind.backFromReinforcing}});
}

const Stronghold* at(Context& c, const Place& place) {
    for (const Stronghold* kind : kinds()) {
        if (kind->isAt(c, place)) return kind;
    }
    return nullptr;
}

const Stronghold* ofRally(int64_t leaderWaits) {
    for (const Stronghold* kind : kinds()) {
        if (kind->rallyWaits == leaderWaits) return kind;
    }
    return nullptr;
}

std::string holderOf(Context& c, const Stronghold& kind, const Place& place) {
    return kind.record(c, place)["alliance"].asString();
}

int64_t defenceOf(Context& c, const Stronghold& kind, const Place& place) {
    int64_t power = army::powerOf(c, garrisonOf(c, kind, place));
    forEachStationed(c, kind, place, [&](Context& owner, Json& march) { power += marches::powerOf(owner, march); });
    return power;
}

void sendHome(Context& c, const Stronghold& kind, const Place& place) {
    std::vector<std::pair<std::string, int64_t>> stationed;
    forEachStationed(c, kind, place,
                     [&](Context& owner, Json& march) { stationed.emplace_back(owner.uid, march["id"].asInt()); });
    for (const auto& [uid, queueId] : stationed) {
        Context owner = c.as(uid);
        if (Json* march = marches::findSlot(owner, queueId)) {
            leave(owner, kind, *march);
            marches::announce(owner, *march);
        }
    }
}

/// The beasts that went with a march, which the march names as a list of their ids in its text "beast", as the
/// place's troop list shows them beside their lord.
Json beastsWith(Context& owner, const Json& march) {
    Json beasts = Json::array();
    const Json ids = Json::parse(march["beast"].asString()).value_or(Json::array());
    if (!ids.isArray()) return beasts;
    for (const Json& id : ids) {
        const Json& beast = std::as_const(owner.player)["beasts"][id];
        if (!beast.isNull())
            beasts.push({{"id", beast["beast_id"]}, {"level", beast["level"]}, {"quality", beast["quality"]}});
    }
    return beasts;
}

Json stationedAt(Context& c, const Stronghold& kind, const Place& place) {
    Json stationed = Json::array();
    forEachStationed(c, kind, place, [&](Context&, Json& march) { stationed.push(march); });
    return stationed;
}

void leaveAlliance(Context& lord) {
    for (Json& march : marches::slots(lord)) {
        if (march["status"].asInt() != marches::kBusy) continue;
        const int64_t type = march["march_type"].asInt();
        for (const Stronghold* kind : kinds()) {
            if (type != kind->occupying && type != kind->stationed) continue;
            leave(lord, *kind, march);
            marches::announce(lord, march);
            break;
        }
    }
}

Json tileState(Context& c, const Stronghold& kind, const Place& place) {
    Json troops = Json::array();
    std::string occupier;
    forEachStationed(c, kind, place, [&](Context& owner, Json& march) {
        if (occupier.empty()) occupier = owner.uid;
        troops.push({{"uid", owner.uid},
                     {"nickname", marches::nameOf(owner)},
                     {"troops", march["march_content"]},
                     {"privilege", alliance::rankOf(owner)},
                     // The hero, where he leads the march: the window shows him only then.
                     {"hero_name", march["general"].asBool() ? prison::heroName(owner) : ""},
                     {"level", march["general"].asBool() ? owner.player["general"]["level"].asInt(1) : 0},
                     {"beast", march["beast"].asString()},
                     {"beast_list", beastsWith(owner, march)}});
    });
    Json state{{"power", defenceOf(c, kind, place)},
               {"kingdom_troops", troops},
               {"occupied_name", c.words(kind.garrisonName)},
               {"reinforce", reinforcing(c, kind, place)},
               {"reinforce_max", roomOf(c, kind, place)}};
    const std::string holder = holderOf(c, kind, place);
    const Json& alliance = c.world("alliances")[holder];
    if (holder.empty() || alliance.isNull()) return state;
    state.merge({{"occupied_alliance", holder},
                 {"alliance_id", holder},
                 {"alliance_short_name", alliance["short_name"]},
                 {"alliance_name", alliance["name"]},
                 {"a_banner1", alliance["banner1"]},
                 {"a_banner2", alliance["banner2"]},
                 {"a_banner3", alliance["banner3"]}});
    if (c.hasPlayer(occupier)) {
        Context owner = c.as(occupier);
        state.merge({{"occupied", occupier}, {"occupied_name", marches::nameOf(owner)}});
    }
    return state;
}

Json sightOf(Context& c, const Stronghold& kind, const Place& place) {
    // Troops by soldier id, added up.
    auto add = [](Json& sum, const Json& troops) {
        for (const auto& [id, count] : troops.members()) sum[id] = sum[id].asInt() + count.asInt();
    };
    Json defenders = Json::object();
    add(defenders, garrisonOf(c, kind, place));
    Json reinforcements = Json::object();
    Json reinforcers = Json::array();
    forEachStationed(c, kind, place, [&](Context& owner, Json& march) {
        if (march["march_type"].asInt() == kind.occupying) return add(defenders, march["march_content"]);
        add(reinforcements, march["march_content"]);
        reinforcers.push(marches::nameOf(owner));
    });
    return {{"def_troops", defenders}, {"reinforce", reinforcements}, {"reinforce_user", reinforcers}};
}

void requireOpen(Context& c, const Stronghold& kind, const Place& place) {
    if (const int32_t code = kind.shut(c, place)) refuse(status::kLogicError, code);
}

void requireEnemy(Context& c, const Stronghold& kind, const Place& place) {
    requireKind(c, kind, place);
    requireOpen(c, kind, place);
    const std::string own = alliance::allianceOf(c);
    require(!own.empty(), kind.noAlliance);
    require(holderOf(c, kind, place) != own, kind.heldByOwnAlliance);
}

void assault(Context& c, const Place& target, const std::vector<Attacker>& attackers, bool rally) {
    if (attackers.empty()) return;
    Context leader = c.as(attackers.front().uid);
    const std::string own = alliance::allianceOf(leader);
    // Every march of the assault, as its owner keeps it.
    auto forEachAttacker = [&](auto visit) {
        for (const Attacker& attacker : attackers) {
            Context owner = c.as(attacker.uid);
            if (Json* march = marches::findSlot(owner, attacker.queueId)) visit(owner, *march);
        }
    };
    const Stronghold* found = at(c, target);
    if (!found || found->shut(c, target) != 0 || own.empty()) {
        const char* tips = !found ? "There was nothing to fight there when your troops arrived."
                           : found->shut(c, target) != 0
                               ? found->overOnArrival
                               : "Your troops had no alliance to fight for when they arrived.";
        const Json shown = found ? shownAt(c, *found, target) : Json::object();
        forEachAttacker([&](Context& owner, Json& march) {
            march["warid"] = 0;
            marches::fileReport(owner, target, notFought(tips, shown));
            marches::turnHome(owner, march, target);
            marches::announce(owner, march);
        });
        return;
    }
    const Stronghold& kind = *found;
    const std::string holder = holderOf(c, kind, target);
    // Only the leader's allies hold the place for his alliance: a member who left it on the way goes home.
    const auto holdsFor = [&](Context& owner) { return alliance::allianceOf(owner) == own; };
    // Allies who come to a place that their alliance took meanwhile stay there.
    if (holder == own) {
        forEachAttacker([&](Context& owner, Json& march) {
            march["warid"] = 0;
            if (holdsFor(owner)) {
                station(owner, kind, march, kind.occupying);
            } else {
                marches::turnHome(owner, march, target);
            }
            marches::announce(owner, march);
        });
        return;
    }

    // The reports name the garrison where no lord holds the place.
    const Json tile = shownAt(c, kind, target);
    int64_t power = 0;
    forEachAttacker([&](Context& owner, Json& march) { power += marches::powerOf(owner, march); });
    const int64_t defence = defenceOf(c, kind, target);
    const bool won = marches::wins(power, defence);
    const std::string defender = occupierOf(c, kind, target);

    // The defenders lose their share: what is left of the garrison, and the troops of the alliance that held the
    // place, who go home when beaten.
    Json garrison = garrisonOf(c, kind, target);
    const Json garrisonBefore = garrison;
    const Json garrisonLost = marches::lose(garrison, marches::lossesOf(!won));
    int64_t defending = headcount(garrison) + headcount(garrisonLost);
    int64_t defendersLost = headcount(garrisonLost);
    Json& record = kind.record(c, target);
    record["garrison"] = won ? Json::object() : garrison;
    record["garrison_until"] = kind.until(c, target);
    std::vector<Defender> defenders;
    forEachStationed(c, kind, target, [&](Context& owner, Json& march) {
        Json troops = march["march_content"];
        Defender defender{.uid = owner.uid, .queueId = march["id"].asInt(), .before = troops};
        defender.lost = marches::lose(troops, marches::lossesOf(!won));
        march["march_content"] = troops;
        defender.wounded = army::admitWounded(owner, defender.lost);
        defending += headcount(defender.before);
        defendersLost += headcount(defender.lost);
        ranks::countDeed(owner, "losses", headcount(defender.lost));
        defenders.push_back(std::move(defender));
    });
    // The beaten holders go home.
    for (const Defender& defender : defenders) {
        Context owner = c.as(defender.uid);
        Json* march = won ? marches::findSlot(owner, defender.queueId) : nullptr;
        if (!march) continue;
        leave(owner, kind, *march);
        marches::announce(owner, *march);
    }
    if (won) kind.record(c, target)["troops"] = Json::array();
    ranks::countDeed(leader, "kills", defendersLost);
    // A rally is a war of the leader's alliance, won or lost.
    if (rally) ranks::countDeed(leader, won ? "alliance_war_win" : "alliance_war_fail", 1);

    const marches::CityBattle battle{
        .leader = leader, .tile = tile, .power = power, .defence = defence, .won = won, .rally = rally};
    // The defenders that fell, which each march slew by its share of the attackers' troops; what the shares leave
    // over by rounding down is the leader's, so that the marches' kills make up all who fell.
    int64_t attacking = 0;
    forEachAttacker([&](Context&, Json& march) { attacking += headcount(march["march_content"]); });
    const auto shareOf = [&](const Json& before) {
        return attacking > 0 ? defendersLost * headcount(before) / attacking : 0;
    };
    int64_t leftOver = defendersLost;
    forEachAttacker([&](Context&, Json& march) { leftOver -= shareOf(march["march_content"]); });
    // The attackers as the defenders' reports count them: the soldiers of all their marches.
    Json struck = Json::object();
    int64_t attackersLost = 0;
    std::vector<std::pair<std::string, Json>> filed;
    Json detail = Json::array();
    forEachAttacker([&](Context& owner, Json& march) {
        Json troops = march["march_content"];
        const Json before = troops;
        const int64_t kills = shareOf(before) + (owner.uid == leader.uid ? leftOver : 0);
        const Json lost = marches::lose(troops, marches::lossesOf(won));
        march["march_content"] = troops;
        const Json wounded = army::admitWounded(owner, lost);
        march["battle_status"] = won ? 1 : 2;
        march["warid"] = 0;
        const Json soldiers = marches::soldiersReport(before, lost, wounded, kills);
        for (const auto& [id, counts] : soldiers.members()) {
            Json& all = struck[id];
            for (const auto& [field, count] : counts.members()) all[field] = all[field].asInt() + count.asInt();
        }
        attackersLost += headcount(lost);
        Json report =
            reports::completed(owner, marches::cityBattleReport(battle, march, soldiers, Json::object()), march);
        // The detail names each march by its own lord.
        detail.push(reports::detailOf(reports::kAttackerSide, reports::lordSide(owner).with({{"soldiers", soldiers}})));
        filed.emplace_back(owner.uid, std::move(report));
        marches::afterCityBattle(owner, march, defender, lost, wounded, won);
        if (won && holdsFor(owner)) {
            station(owner, kind, march, kind.occupying);
        } else {
            marches::turnHome(owner, march, target);
        }
        marches::announce(owner, march);
    });
    if (won) {
        kind.record(c, target).merge({{"alliance", own}, {"since", c.now}});
        if (kind.taken) kind.taken(c, target);
    }
    // The defence as the attackers' reports count it: the garrison and every lord's troops that held the place, each
    // of whom slew the attackers by his share of those who defended. What the shares leave over by rounding down is
    // the garrison's, or the first holder's where none was left of it, so that they make up all who fell.
    const auto killsOf = [&](const Json& before) {
        return defending > 0 ? attackersLost * headcount(before) / defending : 0;
    };
    int64_t defenceLeftOver = attackersLost - killsOf(garrisonBefore);
    for (const Defender& defender : defenders) defenceLeftOver -= killsOf(defender.before);
    const bool garrisoned = headcount(garrisonBefore) > 0;
    Json held = marches::soldiersReport(garrisonBefore, garrisonLost, Json::object(),
                                        killsOf(garrisonBefore) + (garrisoned ? defenceLeftOver : 0));
    // The garrison has its row in the detail, by the name that the tile gives it, before the holders'.
    if (garrisoned) {
        detail.push(reports::detailOf(reports::kDefenderSide,
                                      {{"uid", ""}, {"name", c.words(kind.garrisonName)}, {"soldiers", held}}));
    }
    std::vector<Json> holders;
    for (const Defender& defender : defenders) {
        const bool first = !garrisoned && &defender == &defenders.front();
        const Json soldiers = marches::soldiersReport(defender.before, defender.lost, defender.wounded,
                                                      killsOf(defender.before) + (first ? defenceLeftOver : 0));
        for (const auto& [id, counts] : soldiers.members()) {
            Json& all = held[id];
            for (const auto& [field, count] : counts.members()) all[field] = all[field].asInt() + count.asInt();
        }
        Json side = Json::object();
        if (c.hasPlayer(defender.uid)) {
            Context owner = c.as(defender.uid);
            side = reports::lordSide(owner);
        }
        // He fought where his troops held the place.
        side.merge({{"x", target.x},
                    {"y", target.y},
                    {"soldiers", soldiers},
                    {"reduce_power", reports::powerLost(c, soldiers)}});
        detail.push(reports::detailOf(reports::kDefenderSide, side));
        holders.push_back(std::move(side));
    }
    for (auto& [uid, report] : filed) {
        Context owner = c.as(uid);
        if (uid != leader.uid && filed.front().first == leader.uid)
            reports::showLeadersHero(report, filed.front().second);
        // The defence fought where it held the place, whoever names it.
        Json& def = report["params"]["contents"]["def"];
        def.merge(
            {{"x", target.x}, {"y", target.y}, {"soldiers", held}, {"reduce_power", reports::powerLost(c, held)}});
        report["details"] = detail;
        marches::fileReport(owner, target, report);
        reports::fileLosses(owner, target, report["params"]["contents"]["att"]["soldiers"]);
    }
    // Every lord whose troops held the place has his report of the fight, as the defender: his own soldiers, and the
    // attackers that they slew, led as the leader's report shows them.
    if (filed.empty()) return;
    Json attacked = filed.front().second;
    attacked["params"]["contents"]["att"].merge(
        {{"soldiers", struck}, {"reduce_power", reports::powerLost(c, struck)}});
    for (size_t n = 0; n < defenders.size(); ++n) {
        if (!c.hasPlayer(defenders[n].uid)) continue;
        Json report = attacked;
        report["params"]["contents"]["def"] = holders[n].with({{"power", battle.defence}});
        marches::fileDefenceReport(leader, defenders[n].uid, report, target);
    }
}

}  // namespace sandbox::strongholds
