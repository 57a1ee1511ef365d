// The kingdom city in the war for it. While no alliance holds it, the kingdom's own garrison does; during the war a
// lord's march or rally that beats those who hold it takes it for his alliance and stays there, occupying it, with the
// allies who come to reinforce it, until the war ends, they are sent home, or another alliance beats them. The
// alliance that holds it when the war ends crowns its leader (Kingdoms.cpp).
//
// world("kingdoms")[id]["city"]: "alliance", the alliance that holds the city (none while the garrison does);
// "garrison", what is left of the garrison's troops by soldier id (the whole garrison while absent); "troops", the
// marches stationed there, {"uid", "queueid"}, the occupier's first.

#include <algorithm>
#include <string>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/World.h"

namespace sandbox::kingdomcity {
namespace {

using world::Place;

// The march types on the kingdom city.
constexpr int32_t kAttackKingdomCity = 31;
constexpr int32_t kBackFromCityAttack = 37;
constexpr int32_t kOccupyingCity = 38;
constexpr int32_t kReinforceCity = 39;
constexpr int32_t kStationedInCity = 40;
constexpr int32_t kBackFromReinforcingCity = 41;

// The refusal codes.
constexpr int32_t kNoAlliance = 140121;
constexpr int32_t kHeldByOwnAlliance = 140122;
constexpr int32_t kNotHeldByOwnAlliance = 140123;
constexpr int32_t kNotTheKingdomCity = 140124;

/// The garrison that holds the city at the start of every war: forty militia and forty slingers, whom the troops that
/// a new lord starts with can beat.
Json garrisonTroops() { return {{"200101", 40}, {"200201", 40}}; }
constexpr const char* kGarrisonName = "Royal Garrison";

/// A march error report, as the other marches file them.
Json notFought(const char* tips) {
    return {
        {"type", mail::kBattleReport}, {"subtype", 52}, {"topic", "Nothing to fight"}, {"params", {{"tips", tips}}}};
}

Json& cityRecord(Context& c, int32_t kingdom) { return kingdoms::warOf(c, kingdom)["city"]; }

Json garrisonOf(Context& c, int32_t kingdom) {
    const Json& city = cityRecord(c, kingdom);
    return city.has("garrison") ? city["garrison"] : garrisonTroops();
}

int64_t powerOfTroops(Context& c, const Json& troops) {
    int64_t power = 0;
    for (const auto& [id, count] : troops.members()) power += c.table("arms_des")[id]["power"].asInt() * count.asInt();
    return power;
}

int64_t headcount(const Json& troops) {
    int64_t count = 0;
    for (const auto& [id, number] : troops.members()) count += number.asInt();
    return count;
}

bool isStationedType(int64_t type) { return type == kOccupyingCity || type == kStationedInCity; }

/// Every march stationed in the city now, with its owner.
template <class Visit>
void forEachStationed(Context& c, int32_t kingdom, Visit visit) {
    const Json entries = cityRecord(c, kingdom)["troops"];
    const Place city = kingdomcity::placeOf(kingdom);
    for (const Json& entry : entries) {
        if (!c.hasPlayer(entry["uid"])) continue;
        Context owner = c.as(entry["uid"]);
        Json* march = marches::findSlot(owner, entry["queueid"].asInt());
        if (march && (*march)["status"].asInt() == marches::kBusy && isStationedType((*march)["march_type"].asInt()) &&
            marches::endOf(*march) == city)
            visit(owner, *march);
    }
}

/// The power that holds the city: the garrison's, or that of the alliance's troops there.
int64_t defenceOf(Context& c, int32_t kingdom) {
    if (kingdomcity::holderOf(c, kingdom).empty()) return powerOfTroops(c, garrisonOf(c, kingdom));
    int64_t power = 0;
    forEachStationed(c, kingdom, [&](Context& owner, Json& march) { power += marches::powerOf(owner, march); });
    return power;
}

/// The march stays in the city until the war ends.
void station(Context& c, Json& march, int32_t type) {
    const int32_t kingdom = marches::endOf(march).serverId;
    march["march_type"] = type;
    march["starttime"] = c.now;
    march["endtime"] = kingdoms::warOf(c, kingdom)["endtime"];
    Json& troops = cityRecord(c, kingdom)["troops"];
    if (!troops.find("queueid", march["id"])) troops.push({{"uid", c.uid}, {"queueid", march["id"]}});
}

/// The march leaves the city for home.
void leaveCity(Context& c, Json& march) {
    const Place at = marches::endOf(march);
    cityRecord(c, at.serverId)["troops"].eraseIf(
        [&](const Json& entry) { return entry["uid"].asString() == c.uid && entry["queueid"] == march["id"]; });
    marches::turnHome(c, march, at);
}

// --- The marches' rules.

void requireTheCity(const Json& march) {
    const Place target = marches::endOf(march);
    require(target == kingdomcity::placeOf(target.serverId), kNotTheKingdomCity);
}

void attackDeparts(Context& c, Json& march, const Json&) {
    requireTheCity(march);
    kingdomcity::requireEnemyCity(c, marches::endOf(march));
}

void attackArrives(Context& c, Json& march) {
    kingdomcity::assault(c, marches::endOf(march), {{c.uid, march["id"].asInt()}}, false);
}

void reinforceCityDeparts(Context& c, Json& march, const Json&) {
    requireTheCity(march);
    const Place target = marches::endOf(march);
    require(kingdoms::atWar(c, target.serverId), kingdoms::kNotAtWar);
    const std::string own = alliance::allianceOf(c);
    require(!own.empty(), kNoAlliance);
    require(kingdomcity::holderOf(c, target.serverId) == own, kNotHeldByOwnAlliance);
}

void reinforceCityArrives(Context& c, Json& march) {
    const Place at = marches::endOf(march);
    const std::string own = alliance::allianceOf(c);
    if (!kingdoms::atWar(c, at.serverId) || own.empty() || kingdomcity::holderOf(c, at.serverId) != own) {
        marches::fileReport(c, at,
                            notFought("The kingdom city was no longer your alliance's when your troops arrived."));
        return marches::turnHome(c, march, at);
    }
    station(c, march, kStationedInCity);
}

const marches::KindRegistration kAttackRules(
    {.types = {kAttackKingdomCity}, .back = kBackFromCityAttack, .depart = attackDeparts, .arrive = attackArrives});
const marches::KindRegistration kOccupyingRules(
    {.types = {kOccupyingCity}, .back = kBackFromCityAttack, .arrive = leaveCity, .recall = leaveCity});
const marches::KindRegistration kReinforceRules({.types = {kReinforceCity},
                                                 .back = kBackFromReinforcingCity,
                                                 .depart = reinforceCityDeparts,
                                                 .arrive = reinforceCityArrives});
const marches::KindRegistration kStationedRules(
    {.types = {kStationedInCity}, .back = kBackFromReinforcingCity, .arrive = leaveCity, .recall = leaveCity});
const marches::KindRegistration kHomeFromCity({.types = {kBackFromCityAttack, kBackFromReinforcingCity}});

}  // namespace

Place placeOf(int32_t kingdom) { return {world::kKingdomCityX, world::kKingdomCityY, kingdom}; }

std::string holderOf(Context& c, int32_t kingdom) { return cityRecord(c, kingdom)["alliance"].asString(); }

void endWar(Context& c, int32_t kingdom) {
    std::vector<std::pair<std::string, int64_t>> stationed;
    forEachStationed(c, kingdom,
                     [&](Context& owner, Json& march) { stationed.emplace_back(owner.uid, march["id"].asInt()); });
    for (const auto& [uid, queueId] : stationed) {
        Context owner = c.as(uid);
        if (Json* march = marches::findSlot(owner, queueId)) {
            leaveCity(owner, *march);
            marches::announce(owner, *march);
        }
    }
    c.world("kingdoms")[kingdom].erase("city");
}

Json tileState(Context& c, int32_t kingdom) {
    Json troops = Json::array();
    std::string occupier;
    forEachStationed(c, kingdom, [&](Context& owner, Json& march) {
        if (occupier.empty()) occupier = owner.uid;
        troops.push({{"uid", owner.uid},
                     {"nickname", marches::nameOf(owner)},
                     {"troops", march["march_content"]},
                     {"privilege", alliance::rankOf(owner)},
                     {"hero_name", march["general"].asBool() ? marches::nameOf(owner) : ""},
                     {"level", owner.player["general"]["level"].asInt(1)}});
    });
    Json state{{"power", defenceOf(c, kingdom)}, {"kingdom_troops", troops}, {"occupied_name", kGarrisonName}};
    const std::string holder = holderOf(c, kingdom);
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

void requireEnemyCity(Context& c, const Place& place) {
    require(place == placeOf(place.serverId), kNotTheKingdomCity);
    require(kingdoms::atWar(c, place.serverId), kingdoms::kNotAtWar);
    const std::string own = alliance::allianceOf(c);
    require(!own.empty(), kNoAlliance);
    require(holderOf(c, place.serverId) != own, kHeldByOwnAlliance);
}

void assault(Context& c, const Place& target, const std::vector<Attacker>& attackers, bool rally) {
    if (attackers.empty()) return;
    const int32_t kingdom = target.serverId;
    Context leader = c.as(attackers.front().uid);
    const std::string own = alliance::allianceOf(leader);
    // Every march of the assault, as its owner keeps it.
    auto forEachAttacker = [&](auto visit) {
        for (const Attacker& attacker : attackers) {
            Context owner = c.as(attacker.uid);
            if (Json* march = marches::findSlot(owner, attacker.queueId)) visit(owner, *march);
        }
    };
    if (!kingdoms::atWar(c, kingdom) || own.empty()) {
        forEachAttacker([&](Context& owner, Json& march) {
            march.erase("warid");
            marches::fileReport(owner, target,
                                notFought("The war for the kingdom city was over when your troops arrived."));
            marches::turnHome(owner, march, target);
            marches::announce(owner, march);
        });
        return;
    }
    const std::string holder = holderOf(c, kingdom);
    // Allies who come to a city that their alliance took meanwhile stay there.
    if (holder == own) {
        forEachAttacker([&](Context& owner, Json& march) {
            march.erase("warid");
            station(owner, march, kOccupyingCity);
            marches::announce(owner, march);
        });
        return;
    }

    const Json tile = world::tileAt(c, target);
    int64_t power = 0;
    forEachAttacker([&](Context& owner, Json& march) { power += marches::powerOf(owner, march); });
    const int64_t defence = defenceOf(c, kingdom);
    const bool won = marches::wins(power, defence);
    const std::string defender = tile["occupied"].asString();

    // The defenders lose their share: the garrison, or the troops of the alliance that held the city, who go home
    // when beaten.
    int64_t defendersLost = 0;
    if (holder.empty()) {
        Json garrison = garrisonOf(c, kingdom);
        defendersLost = headcount(marches::lose(garrison, marches::lossesOf(!won)));
        cityRecord(c, kingdom)["garrison"] = won ? Json::object() : garrison;
    } else {
        std::vector<std::pair<std::string, int64_t>> beaten;
        forEachStationed(c, kingdom, [&](Context& owner, Json& march) {
            Json troops = march["march_content"];
            const Json lost = marches::lose(troops, marches::lossesOf(!won));
            army::admitWounded(owner, lost);
            march["march_content"] = troops;
            defendersLost += headcount(lost);
            ranks::countDeed(owner, "losses", headcount(lost));
            if (won) beaten.emplace_back(owner.uid, march["id"].asInt());
        });
        for (const auto& [uid, queueId] : beaten) {
            Context owner = c.as(uid);
            Json* march = marches::findSlot(owner, queueId);
            if (!march) continue;
            marches::fileReport(
                owner, target,
                notFought("Your troops were driven out of the kingdom city, and are on their way home."));
            leaveCity(owner, *march);
            marches::announce(owner, *march);
        }
        if (won) cityRecord(c, kingdom)["troops"] = Json::array();
    }
    ranks::countDeed(leader, "kills", defendersLost);

    const marches::CityBattle battle{
        .leader = leader, .tile = tile, .power = power, .defence = defence, .won = won, .rally = rally};
    forEachAttacker([&](Context& owner, Json& march) {
        Json troops = march["march_content"];
        const Json before = troops;
        const Json lost = marches::lose(troops, marches::lossesOf(won));
        const Json wounded = army::admitWounded(owner, lost);
        march["march_content"] = troops;
        march["battle_status"] = won ? 1 : 2;
        march.erase("warid");
        marches::fileReport(
            owner, target,
            marches::cityBattleReport(battle, march, marches::soldiersReport(before, lost, wounded), Json::object()));
        marches::afterCityBattle(owner, march, defender, lost, won);
        if (won) {
            station(owner, march, kOccupyingCity);
        } else {
            marches::turnHome(owner, march, target);
        }
        marches::announce(owner, march);
    });
    if (won) cityRecord(c, kingdom)["alliance"] = own;
}

}  // namespace sandbox::kingdomcity
