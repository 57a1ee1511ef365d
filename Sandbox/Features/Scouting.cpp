// Scouting: a march without troops goes out to a tile, sees what lies there and comes home; the scout report is filed
// when it arrives, and the lord whose city or march it saw is told.

#include <string>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Helps.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/Rallies.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Strongholds.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

using world::Place;

// The scouting marches, by what they scout, and the way home.
constexpr int32_t kScoutCity = 6;
constexpr int32_t kScoutCamp = 27;
constexpr int32_t kScoutField = 28;
constexpr int32_t kScoutKingdomCity = 43;
constexpr int32_t kScoutWonder = 78;
constexpr int32_t kBackFromScouting = 9;

constexpr int32_t kNothingToScout = 140008;
constexpr int32_t kGoldScoutEffect = 2130;
constexpr int32_t kWatchtower = 100300;

constexpr int32_t kScoutReport = 7;
constexpr int32_t kScouted = 9;
constexpr int32_t kScoutFailed = 50;

bool isScouting(int64_t type) {
    for (int32_t scouting : {kScoutCity, kScoutCamp, kScoutField, kScoutKingdomCity, kScoutWonder}) {
        if (scouting == type) return true;
    }
    return false;
}

/// The troops of the list that the army describes, by id, without the types of which there are none.
Json countsOf(const Json& list, const char* idKey, const char* countKey) {
    Json counts = Json::object();
    for (const Json& entry : list) {
        if (entry[countKey].asInt() > 0) counts[entry[idKey].asString()] = entry[countKey].asInt();
    }
    return counts;
}

/// The traps as the report lists them: those that there are.
Json trapsOf(Context& owner) {
    Json traps = Json::array();
    for (const Json& trap : army::describeTraps(owner)) {
        if (trap["trap_nums"].asInt() > 0) traps.push(trap.pick({"trap_id", "trap_nums"}));
    }
    return traps;
}

/// The lord's hero as the report tells him: at home, away with a march, or held in another lord's prison.
constexpr int32_t kLordHome = 0;
constexpr int32_t kScoutingLordAway = 2;
constexpr int32_t kLordCaptured = 3;
constexpr int32_t kLordDead = 4;
/// The hero's status as his owner's record keeps it (Prison.cpp, Marches.cpp).
constexpr int64_t kHeroAway = 1;
constexpr int64_t kHeroCaptured = 2;

int32_t lordStatus(Context& owner) {
    switch (owner.player["general"]["status"].asInt()) {
        case 0: return kLordHome;
        case kHeroAway: return kScoutingLordAway;
        case kHeroCaptured: return kLordCaptured;
        default: return kLordDead;
    }
}

/// The beasts that guard the wall, with their levels and qualities.
Json wallBeasts(Context& owner) {
    Json beasts = Json::array();
    for (const auto& [field, id] : owner.player["guards"].members()) {
        const Json& beast = owner.player["beasts"][id];
        if (beast.isNull()) continue;
        beasts.push({{"id", beast["beast_id"]}, {"level", beast["level"]}, {"quality", beast["quality"]}});
    }
    return beasts;
}

/// The city's running buffs: by status, the seconds that each has left.
Json cityBuffs(Context& owner) {
    Json buffs = Json::object();
    for (const Json& buff : effects::runningBuffs(owner))
        buffs[buff["buff_type"].asString()] = buff["endtime"].asInt() - owner.nowSeconds();
    return buffs;
}

/// What the scouts see of a lord's city.
Json sightOfCity(Context& owner) {
    owner.passTime();
    Json resources = Json::object();
    for (const int32_t resource : {city::kStone, city::kWood, city::kIron, city::kFood, city::kGold})
        resources[resource] = city::amount(owner, resource);
    Json buildings = Json::array();
    for (const city::Building& building : city::buildings(owner)) {
        if (building.isBuilt()) buildings.push({{"id", building.type}, {"level", building.level}});
    }
    Json reinforcers = Json::array();
    for (const Json& march : helps::reinforcementsOf(owner)) reinforcers.push(march["nickname"]);
    const int32_t status = lordStatus(owner);
    const Json hospital = army::describeHospital(owner)["content"];
    return {{"def_troops", countsOf(army::describeBarracks(owner), "soldier_id", "soldier_nums")},
            {"traps", trapsOf(owner)},
            {"hospital", hospital},
            {"reinforce", helps::reinforcingTroops(owner)},
            {"reinforce_user", reinforcers},
            {"rally", rallies::gatheredAt(owner)},
            {"building", buildings},
            {"beast", wallBeasts(owner)},
            {"city_buf", cityBuffs(owner)},
            {"lord",
             {{"home", status == kLordHome},
              {"name", prison::heroName(owner)},
              {"lv", owner.player["general"]["level"].asInt(1)},
              {"status", status}}},
            {"rss", resources}};
}

/// The march that holds a tile, and its owner's view of it.
Json sightOfHolder(Context& c, const Place& place, const std::string& holder) {
    if (!c.hasPlayer(holder)) return {};
    Context owner = c.as(holder);
    for (const Json& march : marches::slots(owner)) {
        if (march["status"].asInt() == marches::kBusy && marches::endOf(march) == place)
            return {{"def_troops", march["march_content"]}};
    }
    return {};
}

/// The scout report: who holds the tile and what the scouts saw.
Json scoutReport(Context& c, const Json& tile, const Place& place) {
    const std::string holder = tile["occupied"].asString();
    Json params{{"lv", city::level(c, kWatchtower)},
                {"unscount", 0},
                {"map_type", tile["type"]},
                {"head", tile["head"].asInt(1)},
                {"nickname", tile["occupied_name"]},
                {"power", tile["power"].asInt()},
                {"approximate_seed", 0},
                {"battle_locale_sid", place.serverId}};
    const strongholds::Stronghold* stronghold = strongholds::at(c, place);
    if (c.hasPlayer(holder) && !stronghold) {
        Context owner = c.as(holder);
        params["a_shortname"] = owner.player["user"]["alliance_shortname"].asString();
        params["power"] = owner.player["user"]["power"].asInt();
        params.merge(tile["type"].asInt() == world::kCity ? sightOfCity(owner) : sightOfHolder(c, place, holder));
    }
    // A stronghold's garrison, occupiers and the allies who reinforce them, whoever holds it.
    if (stronghold) {
        // Where no lord holds it, the report names its garrison.
        if (tile["occupied_name"].asString().empty()) params["nickname"] = c.words(stronghold->garrisonName);
        params["a_shortname"] = tile["alliance_short_name"].asString();
        params.merge(strongholds::sightOf(c, *stronghold, place));
    }
    if (tile.has("wild_value")) params["rss"] = {{tile["wild_rss_id"].asString(), tile["wild_value"]}};
    return {{"type", mail::kBattleReport}, {"subtype", kScoutReport}, {"topic", "Scout report"}, {"params", params}};
}

// The scouted place, as the notice of a scouting tells it.
constexpr int32_t kScoutedCity = 0;
constexpr int32_t kScoutedCamp = 1;

/// The lord whose city or troops were scouted hears who came: the notice is signed by the scout's lord.
void tellScouted(Context& c, const Json& tile, const Place& place) {
    const std::string holder = tile["occupied"].asString();
    if (!c.hasPlayer(holder) || holder == c.uid) return;
    Context owner = c.as(holder);
    const Place home = world::cityOf(c);
    tips::tell(owner, tips::Tip::kScouted, {{"nickname", marches::nameOf(c)}});
    mail::send(owner,
               mail::signedBy(c, {{"type", mail::kBattleReport},
                                  {"subtype", kScouted},
                                  {"topic", "You were scouted"},
                                  {"params",
                                   {{"bescout_nickname", marches::nameOf(owner)},
                                    {"bescout_a_shortname", owner.player["user"]["alliance_shortname"].asString()},
                                    {"head", c.player["lord"]["head"].asInt(1)},
                                    {"bescount_x", place.x},
                                    {"bescount_y", place.y},
                                    {"world_server_id", place.serverId},
                                    {"power", c.player["user"]["power"].asInt()},
                                    {"type", tile["type"].asInt() == world::kCity ? kScoutedCity : kScoutedCamp},
                                    {"unscount", 0},
                                    {"user_visiable", 1},
                                    {"x", home.x},
                                    {"y", home.y}}}}));
}

/// The scouts arrive: they report what lies there, or that the target has gone, and turn home.
void arrive(Context& c, Json& march) {
    const Place place = marches::endOf(march);
    const Json tile = world::tileAt(c, place);
    const bool gone = tile.isNull() || tile["type"].asInt() != march["target_map_type"].asInt();
    // A city under a shield is not scouted.
    if (gone || tile["is_guard"].asInt() > 0) {
        // The lord whom the scouts set out to see, by his name and his alliance's tag now.
        Json target{{"nickname", march["target_name"]}, {"a_shortname", ""}};
        if (const Json& uid = march["target_uid"]; !uid.asString().empty() && c.hasPlayer(uid)) {
            Context lord = c.as(uid);
            target = {{"nickname", marches::nameOf(lord)},
                      {"a_shortname", lord.player["user"]["alliance_shortname"].asString()}};
        }
        marches::fileReport(
            c, place,
            {{"type", mail::kBattleReport},
             {"subtype", kScoutFailed},
             {"topic", "Scouting failed"},
             {"params", target.with({{"tips", gone ? "The target was gone before the scouts arrived."
                                                   : "The target was under a shield when the scouts arrived."}})}});
    } else {
        marches::fileReport(c, place, scoutReport(c, tile, place));
        tellScouted(c, tile, place);
    }
    marches::turnHome(c, march, place);
}

/// The price that the tile names, in gold, where it names one.
int64_t scoutingPrice(const Json& tile) {
    return tile["scout_effect_id"].asInt() == kGoldScoutEffect ? tile["scout_effect_value"].asInt() : 0;
}

/// Whom the scouts go to see, and the map that the request names.
Json scoutsAim(Context& c, const Json& tile) { return marches::aimAt(tile).with({{"map_id", c.params["map_id"]}}); }

/// "s": sends the scouts out of an idle slot. The client names no march type for a tile that has nothing to scout.
Json scout(Context& c) {
    Json& march = marches::requireIdleSlot(c, c.params["queueid"]);
    const int64_t type = c.params["march_type"].asInt(-1);
    const Place target = marches::targetOf(c.params);
    const Json tile = world::tileAt(c, target);
    require(isScouting(type) && !tile.isNull(), kNothingToScout);
    require(!(target == world::cityOf(c)) && tile["occupied"].asString() != c.uid, kNothingToScout);
    require(world::distance(world::cityOf(c), target) <= marches::kReach, marches::kTooFar);
    // The kingdom city and the wonders are scouted only while they are fought for.
    if (const strongholds::Stronghold* held = strongholds::at(c, target)) strongholds::requireOpen(c, *held, target);
    if (const int64_t price = scoutingPrice(tile); price > 0) {
        require(city::amount(c, city::kGold) >= price, city::kNotEnoughResources);
        city::give(c, city::kGold, -price);
    }
    marches::setOut(c, march, static_cast<int32_t>(type), target, Json::object(), scoutsAim(c, tile));
    ranks::countDeed(c, "scout", 1);
    marches::track(c);
    return city::describeQueue(march);
}

const marches::KindRegistration kScouts({
    .types = {kScoutCity, kScoutCamp, kScoutField, kScoutKingdomCity, kScoutWonder},
    .back = kBackFromScouting,
    .arrive = arrive,
});
const marches::KindRegistration kScoutsComingHome({.types = {kBackFromScouting}});

const Registration kScouting({
    .name = "scouting",
    .commands = {{"s", scout}},
    .prices = {{"s",
                [](Context& c) {
                    const int64_t price = scoutingPrice(world::tileAt(c, marches::targetOf(c.params)));
                    return price > 0 ? Json(fmt::format("{};{}", city::kGold, price)) : Json();
                }}},
    // The scouts on their way to the tile, without troops.
    .gifts = {{"s",
               [](Context& c) {
                   const Json& march = marches::requireIdleSlot(c, c.params["queueid"]);
                   const Place target = marches::targetOf(c.params);
                   return marches::slotDues(c, march["id"],
                                            marches::routeOf(c, static_cast<int32_t>(c.params["march_type"].asInt(-1)),
                                                             target, Json::object())
                                                .merge(scoutsAim(c, world::tileAt(c, target))));
               }}},
});

}  // namespace
}  // namespace sandbox
