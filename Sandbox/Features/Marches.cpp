// The player's marches: troops that go out to a tile, gather there, camp, or fight a monster or a city by the simplest
// rule (power against power), come home with what they carry, and leave a report in the mail.
//
// player["marches"]: "slots", the march slots as the client reads them ({"id", "uid", "identity", "status",
// "march_type", "startX", "startY", "from_server", "endX", "endY", "to_server", "march_content", "general", the
// leading lord's "head", his hero's "hero_name" and "level", the "beast" that goes with it and its quality "beast_qua",
// each in square brackets (empty without one), "starttime", "endtime" in milliseconds, the "attack_science" that it
// takes with it, the "approximate_seed" by which a watchtower's estimates of it are off, the "position_param" where its
// walk starts on its line, the rally ("warid") and the wonder ("wonder_id") that it is for, "complete_marchtype", the
// type that it went out as once it is home, ...}); "carry", by slot id, the resources that a march brings home and the
// report that it files on coming home. world("map")["marching"]: the players who have marches out.

#include "Sandbox/Features/Marches.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Events.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/MailReports.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/ProfileSkins.h"
#include "Sandbox/Features/Rallies.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Research.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/Warehouse.h"
#include "Sandbox/Features/World.h"

namespace sandbox::marches {
namespace {

using world::Place;

// The march types, as the client numbers them.
enum Type : int32_t {
    kIdle = 0,
    kToCamp = 1,
    kToGather = 3,
    kAttackCity = 4,
    kGathering = 5,
    kBackFromAttack = 7,
    kBackFromCamp = 8,
    kBackFromGathering = 10,
    kCamping = 13,
    kBackFromBattle = 14,
    kHuntBeast = 24,
    kBackFromHunt = 25,
    kHuntMonster = 60,
};

struct Kind {
    Type out;
    Type back;
};
/// The marches that go out, and what each turns into on the way home.
constexpr Kind kKinds[] = {{kToCamp, kBackFromCamp},        {kToGather, kBackFromGathering},
                           {kAttackCity, kBackFromAttack},  {kHuntBeast, kBackFromHunt},
                           {kHuntMonster, kBackFromBattle}, {kCamping, kBackFromCamp},
                           {kGathering, kBackFromGathering}};
constexpr Type kHomeward[] = {kBackFromAttack, kBackFromCamp, kBackFromGathering, kBackFromBattle, kBackFromHunt};

constexpr int32_t kSlots = 3;
/// Identity of an ordinary slot, and of the slot that lord quests use.
constexpr int32_t kOrdinary = 1;
constexpr int32_t kLordQuest = 4;

// The refusal codes of these kinds.
constexpr int32_t kTileTaken = 140007;
constexpr int32_t kNoSuchAvatar = 140125;
constexpr int32_t kBeastAway = 140015;

/// A beast's "status", as its record keeps it: at home and free (0 or below), or out with a march.
constexpr int32_t kBeastAtHome = 0;
constexpr int32_t kMarchingBeast = 1;

// The simplest rules of war.
constexpr int64_t kLordPowerPerLevel = 200;
constexpr double kWinnersLoss = 0.05;
constexpr double kLosersLoss = 0.3;
constexpr double kLootShare = 0.1;
constexpr int32_t kHoardLevels = 8;
constexpr int64_t kHoardLoad = 10000;
/// Units of the lightest resource that a gathering troop loads in a second, by the tile's level.
constexpr double kGatherPerLevel = 0.5;
/// The effect that raises the gathering speed, by a percent.
constexpr int32_t kGatheringSpeed = 2080;
constexpr int64_t kCampMs = 8 * kHourMs;
/// The item that calls a march home from its way.
constexpr int32_t kRecallItem = 1000000;
/// How far a watchtower's estimates of a march are off, in percent of its troops.
constexpr int64_t kLeastEstimate = 80;
constexpr int64_t kMostEstimate = 120;

Json& marching(Context& c) { return c.world("map")["marching"]; }

/// The share by which a watchtower misjudges the troops of a march that sets out now, its own for each march and drawn
/// apart from the world's chance, which it leaves as it was.
double estimateOf(Context& c, const Json& march) {
    const std::string digest = md5Hex(fmt::format("{}/{}/{}", c.uid, march["id"].asInt(), c.now));
    const int64_t draw = std::stoll(digest.substr(0, 4), nullptr, 16) % (kMostEstimate - kLeastEstimate + 1);
    return static_cast<double>(kLeastEstimate + draw) / 100;
}

/// The sciences that a march takes with it: its lord's researched levels, by science id.
Json sciencesOf(Context& c) {
    Json sciences = Json::object();
    for (const auto& [id, level] : research::levels(c)) sciences[std::to_string(id)] = level;
    return sciences;
}

/// What a march holds that only some marches set, as an idle slot or a march that has none of it holds it: no rally,
/// wonder, beast, science or attachment, its counts exact, and no march made up for the map.
void fillWhole(Json& march) {
    static const Json kUnset{{"process", 0},
                             {"isFake", false},
                             {"fakeScale", 1.0},
                             {"warid", 0},
                             {"wonder_id", 0},
                             {"approximate_seed", 0},
                             {"position_param", 0.0},
                             {"beast", ""},
                             {"beast_qua", ""},
                             {"attack_science", Json::object()},
                             {"attachment", Json::object()}};
    for (const auto& [key, value] : kUnset.members()) {
        if (!march.has(key)) march[key] = value;
    }
}

Json newSlot(Context& c, int32_t identity) {
    Json slot{{"id", c.nextId("queue")}, {"uid", c.uid},
              {"identity", identity},    {"status", 0},
              {"march_type", kIdle},     {"boost_map", city::noBoosts()}};
    fillWhole(slot);
    return slot;
}

const Kind* kindOf(int64_t type) {
    for (const Kind& kind : kKinds) {
        if (kind.out == type) return &kind;
    }
    return nullptr;
}

/// The rules that other files give, by march type.
std::map<int64_t, Rules>& registry() {
    static std::map<int64_t, Rules> rules;
    return rules;
}

const Rules* rulesOf(int64_t type) {
    const auto found = registry().find(type);
    return found == registry().end() ? nullptr : &found->second;
}

bool isHomeward(int64_t type) {
    if (std::ranges::find(kHomeward, type) != std::end(kHomeward)) return true;
    const Rules* rules = rulesOf(type);
    return rules && !rules->arrive;
}

/// The type that a march on its way home went out as; the type itself for one that was not on its way home.
int64_t outwardOf(int64_t back) {
    for (const Kind& kind : kKinds) {
        if (kind.back == back) return kind.out;
    }
    for (const auto& [type, rules] : registry()) {
        if (rules.back == back) return type;
    }
    return back;
}

int64_t backOf(int64_t type) {
    if (const Kind* kind = kindOf(type)) return kind->back;
    const Rules* rules = rulesOf(type);
    return rules && rules->back ? rules->back : kBackFromBattle;
}

/// A march as it shows: its lord's name, alliance and hero as they are now, which a rename or a new alliance
/// reaches while it is out.
Json withOwnersLook(Context& owner, const Json& march) {
    if (march["status"].asInt() != kBusy) return march;
    const Json own = alliance::ownerOnMap(owner);
    Json shown = march.with({{"nickname", nameOf(owner)},
                             {"aid", own["alliance_id"].asString()},
                             {"a_name", own["alliance_name"].asString()},
                             {"alliance_shortname", own["alliance_short_name"].asString()}});
    if (march["general"].asBool()) shown["hero_name"] = prison::heroName(owner);
    return shown;
}

/// Tells the player's march list, and the map, which takes a march off when it is home.
/// The other lords who play and watch where the march goes or whence it came see it on their maps as it is now
/// (`described`), or, where it has ended (`described` null), see it go.
void tellWatchers(Context& c, const Json& march, const Json& described) {
    const world::Place from = startOf(march);
    const world::Place to = endOf(march);
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        Context viewer = c.as(uid);
        if (!viewer.isOnline() || (!world::watches(viewer, from) && !world::watches(viewer, to))) continue;
        if (!described.isNull()) {
            viewer.push("pmmq", {{"march_data", Json::array({described})}});
        } else {
            viewer.push("pemq", {{"queues", Json::array({march.pick({"id", "uid"})})}});
        }
    }
}

/// The player's march slots as his own lists tell them: each march out under his name, alliance and hero as they are
/// now.
Json describeOwn(Context& c) {
    Json described = Json::array();
    for (const Json& slot : slots(c)) described.push(city::describeQueue(withOwnersLook(c, slot)));
    return described;
}

/// The game keeps its lord-quest marches in a table of their own, which only the march list whole refreshes: the main
/// screen's push brings the list as the lord-quest slot goes out, arrives and comes home, so that the game never takes
/// that slot for free while it is out.
void tellLordQuestSlot(Context& c, const Json& march) {
    if (march["identity"].asInt() == kLordQuest) c.push("pmui", {{"queue", {{"march_queue", describeOwn(c)}}}});
}

void tell(Context& c, const Json& march) {
    tellLordQuestSlot(c, march);
    const Json described = city::describeQueue(withOwnersLook(c, march));
    if (march["status"].asInt() == kBusy) tellWatchers(c, march, described);
    if (march["status"].asInt() == kBusy)
        return c.push("pmu", described.with({{"march_data", Json::array({described})}}));
    c.push("pmu", described);
    c.push("pemq", {{"queues", Json::array({march.pick({"id", "uid"})})}});
}

Json failure(int32_t subtype, const char* topic, const char* tips) {
    return {{"type", mail::kBattleReport}, {"subtype", subtype}, {"topic", topic}, {"params", {{"tips", tips}}}};
}

/// Why a march failed, as its report names the cause.
constexpr int32_t kTargetGone = 1;
constexpr int32_t kTileTakenBefore = 4;

/// The report of a march that failed on arriving, by its cause, which gives the report its words.
Json marchFailed(int32_t cause) {
    constexpr int32_t kMarchFailed = 11;
    return {{"type", mail::kBattleReport},
            {"subtype", kMarchFailed},
            {"topic", "March failed"},
            {"params", {{"error_cause", cause}}}};
}

void fileAtTarget(Context& c, const Json& march, Json report) { fileReport(c, endOf(march), std::move(report)); }

/// The resource that a gathering report names, by the client's numbers of resources, which are not those of the
/// map's tiles: 4 wood, 5 iron, 6 food, 7 silver, 8 gold, 9 stone.
int32_t reportedResourceType(int64_t resource) {
    switch (resource) {
        case city::kWood: return 4;
        case city::kIron: return 5;
        case city::kFood: return 6;
        case city::kGold: return 7;
        case city::kDiamonds: return 8;
        case city::kStone: return 9;
        default: return 0;
    }
}

/// Gathering starts, or the march turns back when the field is gone or taken.
void startGathering(Context& c, Json& march, const Place& target) {
    Json tile = world::tileAt(c, target);
    const bool free = tile["occupied"].asString().empty() && tile.has("wild_value");
    if (!free || tile["type"].asInt() != march["target_map_type"].asInt()) {
        // A field that another march holds is taken; one that is no longer there, or another kind now, is gone.
        const bool taken = tile["type"].asInt() == march["target_map_type"].asInt() && tile.has("wild_value");
        fileAtTarget(c, march, marchFailed(taken ? kTileTakenBefore : kTargetGone));
        return turnHome(c, march, target);
    }
    const int32_t resource = static_cast<int32_t>(tile["wild_rss_id"].asInt(city::kFood));
    const double weight = std::max<double>(c.table("resources_tier")[resource]["load"].asDouble(1), 1);
    const int64_t capacity = static_cast<int64_t>(loadOf(c, march["march_content"]) / weight);
    const int64_t amount = std::min(capacity, tile["wild_value"].asInt());
    const double bonus = effects::total(c, kGatheringSpeed);
    const double speed = kGatherPerLevel * tile["level"].asInt(1) / weight * (1 + bonus / 100);
    const int64_t seconds = std::max<int64_t>(static_cast<int64_t>(std::ceil(amount / speed)), 1);
    // The report names the speed and the bonus with which the march gathers, whatever changes while it does.
    carry(c, march["id"]) = {{"resource", resource}, {"amount", amount}, {"tile", tile},
                             {"seconds", seconds},   {"speed", speed},   {"bonus", bonus}};
    march["march_type"] = kGathering;
    march["starttime"] = c.now;
    march["endtime"] = c.now + seconds * kSecondMs;
    world::putTile(c, target,
                   tile.with({{"occupied", c.uid},
                              {"occupied_name", nameOf(c)},
                              {"wild_gather_time", c.nowSeconds()},
                              {"wild_gather_value", amount},
                              {"wild_gather_speed", speed}}));
}

/// What gathering has loaded by now; the field keeps the rest, and is gone when nothing is left.
void stopGathering(Context& c, Json& march, const Place& target) {
    Json& load = carry(c, march["id"]);
    const double share = std::clamp(static_cast<double>(c.now - march["starttime"].asInt()) /
                                        std::max<int64_t>(march["endtime"].asInt() - march["starttime"].asInt(), 1),
                                    0.0, 1.0);
    const int64_t gathered = static_cast<int64_t>(std::floor(load["amount"].asInt() * share));
    Json tile = load["tile"];
    const int64_t left = tile["wild_value"].asInt() - gathered;
    for (const char* key : {"occupied", "occupied_name", "wild_gather_time", "wild_gather_value", "wild_gather_speed"})
        tile.erase(key);
    world::putTile(c, target, left > 0 ? tile.with({{"wild_value", left}}) : Json());
    load["rss"] = Json::object();
    load["rss"][load["resource"]] = gathered;
    // The hero who led the march, if one went, is named on the report.
    const bool general = march["general"].asBool();
    ranks::countDeed(c, "gathered", gathered);
    events::scoreWay(c, events::kGatheringWay, gathered);
    load["report"] = {{"type", mail::kGatherReport},
                      {"subtype", 4},
                      {"topic", "Gathering report"},
                      {"x", target.x},
                      {"y", target.y},
                      {"params",
                       {{"to_server", target.serverId},
                        {"res_type", reportedResourceType(load["resource"].asInt())},
                        {"level", tile["level"]},
                        {"res_value", gathered},
                        {"resource_tile_id", tile["resource_tile_id"]},
                        {"gather_speed", std::round(load["speed"].asDouble() * 100) / 100},
                        {"gather_time", static_cast<int64_t>(std::round(load["seconds"].asInt() * share))},
                        {"troops", march["march_content"]},
                        {"gather_buf", load["bonus"].asDouble()},
                        {"general", general},
                        {"head", general ? c.player["general"]["hero_head"].asInt(1) : -1},
                        {"nickname", general ? prison::heroName(c) : ""}}}};
    turnHome(c, march, target);
}

void camp(Context& c, Json& march, const Place& target) {
    if (!world::tileAt(c, target).isNull()) {
        fileAtTarget(c, march, marchFailed(kTileTakenBefore));
        return turnHome(c, march, target);
    }
    world::putTile(c, target, {{"type", world::kCamp}, {"occupied", c.uid}, {"occupied_name", nameOf(c)}});
    march["march_type"] = kCamping;
    march["starttime"] = c.now;
    march["endtime"] = c.now + kCampMs;
    // The lord hears that his troops hold the camp: whence they came, where it is, who leads them and how many.
    constexpr int32_t kCampOccupied = 10;
    const Place home = world::cityOf(c);
    const bool general = march["general"].asBool();
    fileAtTarget(c, march,
                 {{"type", mail::kBattleReport},
                  {"subtype", kCampOccupied},
                  {"topic", "Camp occupied"},
                  {"params",
                   {{"def_troops", march["march_content"]},
                    {"general", general},
                    {"head", general ? c.player["general"]["hero_head"].asInt(1) : -1},
                    {"level", general ? c.player["general"]["level"].asInt(1) : 0},
                    {"nickname", general ? prison::heroName(c) : ""},
                    {"from_x", home.x},
                    {"from_y", home.y},
                    {"from_server", home.serverId},
                    {"to_x", target.x},
                    {"to_y", target.y},
                    {"to_server", target.serverId}}}});
}

void breakCamp(Context& c, const Place& target) {
    if (world::tileAt(c, target)["occupied"].asString() == c.uid) world::putTile(c, target, {});
}

/// Shows every player on the map the battle at a march's target, while the march waits to turn home.
void showBattle(Context& c, const Json& march, const Place& target, const Json& extra = Json::object()) {
    Json battle{
        {"uid", c.uid},  {"queue_id", march["id"]},      {"march_type", march["march_type"]},           {"x", target.x},
        {"y", target.y}, {"to_server", target.serverId}, {"march_image", march["march_image"].asInt(0)}};
    for (const char* key : {"beast", "beast_qua", "battle_status"}) {
        if (march.has(key)) battle[key] = march[key];
    }
    c.pushToEveryone("pba", battle.with(extra));
}

/// The energy that so many attacks in a row on the monster take, each the monster's energy less the player's
/// reduction; a fight to the end is one attack's.
int64_t huntEnergy(Context& c, const Json& tile, int64_t rounds) {
    constexpr int32_t kMonsterEnergyReduction = 6040;
    const double reduction = effects::total(c, kMonsterEnergyReduction);
    const auto cost = static_cast<int64_t>((100 - reduction) * static_cast<double>(tile["energy"].asInt()) / 100);
    return std::max<int64_t>(cost, 0) * std::max<int64_t>(rounds, 1);
}

bool isHunt(int64_t type) { return type == kHuntBeast || type == kHuntMonster; }

/// The energy that a hunt that the request asks for takes, for its rounds.
int64_t huntEnergyAsked(Context& c, const Json& tile) {
    return huntEnergy(c, tile, c.params["attack_monster_round"].asInt(-1));
}

/// The monster loses the march's power each round; slain, it leaves a hoard.
void hunt(Context& c, Json& march, const Place& target) {
    const Json tile = world::tileAt(c, target);
    if (tile["monster_id"].asInt() == 0) {
        fileAtTarget(c, march, monsterGone(march["target_monster"]));
        return turnHome(c, march, target);
    }
    const MonsterFight fight = fightMonster(c, target, powerOf(c, march), march["attack_monster_round"].asInt(-1));
    if (fight.slain) {
        takeDrops(c, fight);
        ranks::countDeed(c, "monsters", 1);
        events::scoreWay(c, events::kSlayingWay, 1);
        // The highest level slain opens the next level to the monster search, and finishes the hunting quests.
        ranks::recordBest(c, "monster_level", fight.tile["level"].asInt(1));
        Json& village = c.player["village"];
        const int64_t best = village["kill_monster_level"].asInt();
        village["kill_monster_level"] = std::max(best, ranks::deed(c, "monster_level"));
        // The game's monster search reaches a level higher as soon as it hears of the new best.
        if (village["kill_monster_level"].asInt() > best) {
            c.push("ppower",
                   {{"power", c.player["user"]["power"]}, {"kill_monster_level", village["kill_monster_level"]}});
        }
    }
    // The share of the monster's full health, as its report counts it.
    const int64_t health = std::max<int64_t>(fight.tile["health_max"].asInt(), 1);
    showBattle(c, march, target,
               {{"hero_head", c.player["general"]["hero_head"].asInt(1)},
                {"damage_percent", static_cast<double>(fight.health - fight.left) / static_cast<double>(health)},
                {"monster_dead", fight.slain},
                {"monster_health", fight.left}});
    fileAtTarget(c, march, reports::completed(c, monsterReport(c, fight, march), march));
    turnHome(c, march, target);
}

/// The struck city shows the clash in the attacker's skin for a while, and a defeated one burns in his defeat skin.
void markStruckCity(Context& c, const Place& target, bool won) {
    constexpr int32_t kBurning = 2;
    Json marks{{"attack_time", c.nowSeconds()}, {"attack_ani", skins::worn(c, skins::kMarchSkin)}};
    if (won) {
        marks.merge({{"be_attack_status", kBurning},
                     {"be_attack_time", c.nowSeconds()},
                     {"be_attack_ani", skins::worn(c, skins::kDefeatSkin)}});
    }
    world::markTile(c, target, marks);
}

/// The report of an attack that found the city under a shield, and fought nothing.
Json shieldedCityReport(Context& c, const Json& tile);

/// Power against power: the winner loses few, the loser many; a winner carries off a share of the city's goods.
void attackCity(Context& c, Json& march, const Place& target) {
    const Json tile = world::tileAt(c, target);
    if (tile["type"].asInt() != world::kCity || tile["occupied"].asString() == c.uid) {
        fileAtTarget(c, march, nothingToFight(c, march["target_uid"], "The tile was empty when your troops arrived."));
        return turnHome(c, march, target);
    }
    // A lord who has joined the alliance of the city's lord on the way strikes no ally: his troops turn home whole.
    const std::string own = alliance::allianceOf(c);
    if (const std::string lord = tile["occupied"].asString(); !own.empty() && c.hasPlayer(lord)) {
        Context defender = c.as(lord);
        if (alliance::allianceOf(defender) == own) {
            fileAtTarget(c, march,
                         nothingToFight(c, march["target_uid"], "The city was an ally's when your troops arrived."));
            return turnHome(c, march, target);
        }
    }
    // A city under a shield is not fought: the march files why and turns home with all of its troops.
    if (tile["is_guard"].asInt() > 0) {
        fileAtTarget(c, march, shieldedCityReport(c, tile));
        return turnHome(c, march, target);
    }
    const int64_t power = powerOf(c, march);
    const int64_t defence = tile["power"].asInt();
    const bool won = wins(power, defence);
    Json troops = march["march_content"];
    const Json before = troops;
    const Json lost = lose(troops, lossesOf(won));
    // The fallen that the hospital has beds for lie there until they are healed.
    march["march_content"] = troops;
    const Json wounded = army::admitWounded(c, lost);
    const std::string defender = tile["occupied"].asString();
    const Json loot = won ? plunder(c, defender, loadOf(c, troops)) : Json::object();
    carry(c, march["id"])["rss"] = loot;
    // The lord of a fallen city, when he is in it, is taken to the winner's prison, and the captives of its own prison
    // go home.
    if (won && c.hasPlayer(defender)) {
        Context owner = c.as(defender);
        prison::cityFalls(c, owner);
    }
    int64_t fallen = 0;
    for (const auto& [id, count] : lost.members()) fallen += count.asInt();
    const DefenceLoss defended = defenceLoses(c, defender, won, fallen);
    markStruckCity(c, target, won);
    march["battle_status"] = won ? 1 : 2;
    showBattle(c, march, target);
    const CityBattle battle{.leader = c, .tile = tile, .power = power, .defence = defence, .won = won};
    const Json report =
        reports::completed(c,
                           cityBattleReport(battle, march, soldiersReport(before, lost, wounded, defended.fallen), loot,
                                            defended.soldiers),
                           march);
    fileAtTarget(c, march, report);
    reports::fileLosses(c, target, report["params"]["contents"]["att"]["soldiers"]);
    fileDefenceReport(c, defender, report);
    afterCityBattle(c, march, defender, lost, wounded, won);
    turnHome(c, march, target);
}

/// Takes one step of a march whose time is up: arriving, finishing its work, or coming home.
void step(Context& c, Json& march) {
    const int64_t type = march["march_type"].asInt();
    const Place target = endOf(march);
    if (isHomeward(type)) return arriveHome(c, march);
    if (const Rules* rules = rulesOf(type)) return rules->arrive(c, march);
    switch (type) {
        case kToCamp: return camp(c, march, target);
        case kCamping: breakCamp(c, target); return turnHome(c, march, target);
        case kToGather: return startGathering(c, march, target);
        case kGathering: return stopGathering(c, march, target);
        case kAttackCity: return attackCity(c, march, target);
        case kHuntBeast:
        case kHuntMonster: return hunt(c, march, target);
        default: return turnHome(c, march, target);
    }
}

bool hasMarchesOut(Context& c) {
    for (const Json& slot : slots(c)) {
        if (slot["status"].asInt() == kBusy) return true;
    }
    return false;
}

void updateMarching(Context& c) {
    Json& list = marching(c);
    list.eraseIf([&](const Json& uid) { return uid.asString() == c.uid; });
    if (hasMarchesOut(c)) list.push(c.uid);
}

void advance(Context& c) {
    bool changed = false;
    for (Json& march : slots(c)) {
        while (march["status"].asInt() == kBusy && march["endtime"].asInt() <= c.now) {
            const int64_t type = march["march_type"].asInt();
            step(c, march);
            // The march that is home is done, and named by the type that it went out as; a leg on the way is not.
            if (march["status"].asInt() == kBusy) {
                march.erase("complete_marchtype");
            } else {
                march["complete_marchtype"] = outwardOf(type);
            }
            tell(c, march);
            changed = true;
        }
    }
    if (changed) updateMarching(c);
}

// --- Requests.

Json completeMarch(Context& c) { return city::describeQueue(withOwnersLook(c, requireSlot(c, c.params["queueid"]))); }

/// Calls a march home. Troops that stay where they went (gathering, camped, stationed) come home for nothing; a march
/// on its way takes the recall item, bought at its price where the lord holds none. The map hears it turn.
/// The march that a recall asks for, which must be on its way out or there.
Json& requireRecalled(Context& c) {
    Json& march = requireSlot(c, c.params["queueid"]);
    require(march["status"].asInt() == kBusy && !isHomeward(march["march_type"].asInt()), kNotMarching);
    return march;
}

/// Whether a recall turns the march back where it is, on the recall item: any march but one whose kind calls it home
/// by a rule of its own, a gathering or a camp.
bool turnsBackOnItem(int64_t type) {
    const Rules* rules = rulesOf(type);
    return !(rules && rules->recall) && type != kGathering && type != kCamping;
}

Json recall(Context& c) {
    Json& march = requireRecalled(c);
    const int64_t type = march["march_type"].asInt();
    const Place target = endOf(march);
    if (turnsBackOnItem(type)) {
        payForRecall(c);
        turnBack(c, march);
    } else if (const Rules* rules = rulesOf(type); rules && rules->recall) {
        rules->recall(c, march);
    } else if (type == kGathering) {
        stopGathering(c, march, target);
    } else {
        breakCamp(c, target);
        turnHome(c, march, target);
    }
    if (march["status"].asInt() == kBusy) march["recall"] = 1;
    tell(c, march);
    return city::describeQueue(withOwnersLook(c, march));
}

/// The place to which a request moves the city.
Place placeAsked(Context& c) {
    return {static_cast<int32_t>(c.params["x"].asInt()), static_cast<int32_t>(c.params["y"].asInt()),
            static_cast<int32_t>(c.params["server_id"].asInt(kServerId))};
}

Json moveCity(Context& c) {
    const Place target = placeAsked(c);
    require(target.serverId == kServerId && world::exists(target) && !world::isInWarZone(target), kCannotGo);
    require(world::tileAt(c, target).isNull(), kTileTaken);
    require(!hasMarchesOut(c), kMarchesOut);
    items::spendTeleport(c, static_cast<int32_t>(c.params["itemid"].asInt()), c.params["purchase"].asBool());
    relocate(c, target);
    Json reply{{"x", target.x},
               {"y", target.y},
               {"server_id", target.serverId},
               {"original_world_server_id", c.player["user"]["original_world_server_id"].asInt(kServerId)},
               // The lord moved the city himself: no other power moved it.
               {"be_teleport", 0},
               {"village", c.player["village"]}};
    // The teleport used, of which the move gives nothing more.
    if (c.params["itemid"].asInt() > 0)
        reply.merge({{"item_id", c.params["itemid"]}, {"item_nums", 1}, {"reward_content", Json::object()}});
    return reply;
}

/// Sets a march avatar that the lord holds over a march that is out, or takes it off with 0; the map hears it first.
Json setAvatar(Context& c) {
    Json& march = requireSlot(c, c.params["march_queue_id"]);
    const int64_t avatar = c.params["avatar"].asInt();
    require(march["status"].asInt() == kBusy, kNotMarching);
    require(avatar == 0 || skins::holdsMarchAvatar(c, avatar), kNoSuchAvatar);
    march["avatar"] = avatar;
    tell(c, march);
    return {{"flag", true}, {"march_queue_id", march["id"]}, {"avatar", march["avatar"]}};
}

void create(Context& c) {
    for (int32_t index = 0; index < kSlots; ++index) slots(c).push(newSlot(c, kOrdinary));
    slots(c).push(newSlot(c, kLordQuest));
}

const Registration kMarches({
    .name = "marches",
    .commands =
        {
            {"m", sendMarch},
            {"mc", completeMarch},
            {"rt", recall},
            {"mm", moveCity},
            {"gmq",
             [](Context& c) {
                 return Json{{"march_queue", describeOwn(c)}};
             }},
            {"smav", setAvatar},
            {"gmdl",
             [](Context& c) {
                 return Json{
                     {"march_type", c.params["march_type"]}, {"target_uid", c.params["target_uid"]}, {"percent", 0}};
             }},
        },
    // A lord whom nobody plays attacks a city with troops of his, at the place of the march request's "endX", "endY"
    // and "to_server".
    .operations = {{"attack city", [](Context& c) { return sendAttack(c, targetOf(c.params), c.params["troops"]); }},
                   // The lord's city moves to a free tile nearby, as his random teleport would move it.
                   {"random teleport", moveRandomly},
                   // Every monster up to the "level" within the world search's reach of the player's city falls, as
                   // to the hunts of other lords: each leaves its trophy.
                   {"monsters slain around city",
                    [](Context& c) {
                        const int64_t level = c.params["level"].asInt();
                        while (const auto monster = world::nearestMonster(c, world::cityOf(c), level)) {
                            const int64_t health = world::tileAt(c, *monster)["health"].asInt();
                            fightMonster(c, *monster, std::max<int64_t>(health, 1), 1);
                        }
                    }}},
    .gifts =
        {// The march on its way with the troops asked for, and the troops that stay at home.
         {"m",
          [](Context& c) {
              const Json& slot = requireIdleSlot(c, c.params["queueid"]);
              const Json troops = troopsSent(c, c.params["march_content"], true);
              Json dues = slotDues(
                  c, slot["id"],
                  routeOf(c, static_cast<int32_t>(c.params["march_type"].asInt()), targetOf(c.params), troops));
              for (const auto& [id, count] : troops.members()) {
                  dues.push(stateDue(fmt::format("player.army.troops.{}", id),
                                     army::troops(c, static_cast<int32_t>(Json(id).asInt())) - count.asInt()));
              }
              // A hunt, a rally on a monster called or joined and a march whose kind takes energy (the lord's
              // quest) take their energy of what the hero has regained by now, which his record then holds: it may
              // hold more than before, as it held what he had when his energy was last taken.
              const Place target = targetOf(c.params);
              const Json tile = world::tileAt(c, target);
              const int64_t type = c.params["march_type"].asInt();
              const Rules* rules = rulesOf(type);
              const int64_t energy = isHunt(type)                             ? huntEnergyAsked(c, tile)
                                     : rules && rules->energyAsked != nullptr ? rules->energyAsked(c, target)
                                                                              : rallies::staminaAsked(c, tile);
              if (energy > 0) {
                  const int64_t left = heroes::energyNow(c) - energy;
                  dues.push(stateDue("player.general.physical", left));
                  dues.push(goodOf("energy", Json(), left - std::as_const(c.player)["general"]["physical"].asInt()));
              }
              return dues;
          }},
         // A march that the recall item turns back where it is; the others' recalls take nothing.
         {"rt",
          [](Context& c) {
              const Json& march = requireRecalled(c);
              if (!turnsBackOnItem(march["march_type"].asInt())) return Json();
              return slotDues(c, march["id"], turnedBack(c, march));
          }},
         // The place that the city is moved to.
         {"mm",
          [](Context& c) {
              const Place target = placeAsked(c);
              return Json::array({stateDue("player.village.x", target.x), stateDue("player.village.y", target.y)});
          }}},
    .onNewPlayer = create,
    .onTimePassed = advance,
    .onJoin =
        [](Context& c, Json& reply) {
            // Slots kept from before a march held all of its members get the rest as they are told.
            for (Json& slot : slots(c)) fillWhole(slot);
            reply["queue"]["march_queue"] = describeOwn(c);
        },
});

}  // namespace

namespace {

/// Sends a march out from the city as `setOut` does, and leaves the lords who watch its way to be told once the march
/// is whole (`tellSetOut`).
void leave(Context& c, Json& march, int32_t type, const Place& target, Json troops);
void tellSetOut(Context& c, const Json& march);

/// The beast that goes with a march, as the game names the beasts chosen for it ("beast"): the first of them that the
/// lord keeps, which must be at home and free, and is out with the march until it is home. Gives it as the map reads
/// it on the march, its id and its quality each in square brackets.
Json takeBeast(Context& c) {
    Json shown{{"beast", ""}, {"beast_qua", ""}};
    if (!c.params["beast"].isArray()) return shown;
    for (const Json& id : c.params["beast"]) {
        if (std::as_const(c.player)["beasts"][id].isNull()) continue;
        Json& beast = c.player["beasts"][id];
        require(beast["status"].asInt() <= kBeastAtHome, kBeastAway);
        beast["status"] = kMarchingBeast;
        return {{"beast", fmt::format("[{}]", id.asInt())},
                {"beast_qua", fmt::format("[{}]", beast["quality"].asInt())}};
    }
    return shown;
}

/// The beast that went with a march, by the id in the square brackets of its "beast", is at home and free again.
void freeBeast(Context& c, const Json& march) {
    const std::string shown = march["beast"].asString();
    if (shown.size() < 3 || shown.front() != '[' || shown.back() != ']') return;
    const Json id = shown.substr(1, shown.size() - 2);
    if (std::as_const(c.player)["beasts"][id].isNull()) return;
    Json& beast = c.player["beasts"][id];
    if (beast["status"].asInt() == kMarchingBeast) beast["status"] = kBeastAtHome;
}

bool isStronghold(const Json& tile) {
    const int64_t type = tile["type"].asInt();
    return type == world::kWonder || type == world::kKingdomCity;
}

}  // namespace

Json sendMarch(Context& c) {
    Json& march = requireIdleSlot(c, c.params["queueid"]);
    const int64_t type = c.params["march_type"].asInt();
    const Kind* kind = kindOf(type);
    const Rules* rules = rulesOf(type);
    require((kind != nullptr && type != kCamping && type != kGathering) || (rules && rules->depart), kCannotGo);
    const Place target = targetOf(c.params);
    const Place home = world::cityOf(c);
    require(world::exists(target) && !(target == home), kCannotGo);
    require(world::distance(home, target) <= kReach, kTooFar);
    const bool general = c.params["general"].asBool();
    for (const Json& other : slots(c)) {
        require(!general || other["status"].asInt() != kBusy || !other["general"].asBool(), kLordAway);
    }
    // Nor does a hero who is held captive or dead lead a march.
    require(!general || !prison::heroIsLost(c), kLordAway);
    const Json tile = world::tileAt(c, target);
    const bool hunting = isHunt(type);
    if (hunting) require(tile["monster_id"].asInt() != 0 && tile["monster_cfg"]["attack_type"].asInt() == 0, kCannotGo);
    // An alliance's monster is its own members' to hunt.
    if (hunting && tile.has("summoned_by")) require(tile["summoned_by"] == alliance::allianceOf(c), kCannotGo);
    if (type == kToGather) require(tile.has("wild_value") && tile["occupied"].asString().empty(), kTileTaken);
    const bool alone = (hunting && general) || (rules && rules->withoutTroops);
    // The beast leaves ahead of the troops, so that the barracks told of them tell it away too.
    const Json beast = takeBeast(c);
    leave(c, march, static_cast<int32_t>(type), target, takeTroops(c, c.params["march_content"], alone));
    march.merge(beast);
    march.merge(aimAt(tile));
    // The lord who leads it shows on the march: his portrait, name and level.
    march.merge({{"general", general ? 1 : 0},
                 {"head", general ? c.player["lord"]["head"].asInt(1) : 0},
                 {"hero_name", general ? prison::heroName(c) : ""},
                 {"level", general ? c.player["general"]["level"].asInt(1) : 0},
                 // A wonder and the kingdom city are rows of the wonders' table.
                 {"wonder_id", isStronghold(tile) ? tile["sopid"].asInt() : 0},
                 {"target_monster", tile["monster_id"]},
                 {"attack_monster_round", c.params["attack_monster_round"].asInt(-1)}});
    // A march to a field shows the resource that it goes for.
    if (type == kToGather) march["attachment"] = {{"rss_id", tile["wild_rss_id"].asInt(city::kFood)}};
    if (rules) rules->depart(c, march, tile);
    // The lords who watch its way see it set out with its lord, its beast and its target.
    tellSetOut(c, march);
    if (general) sendLordOut(c, true);
    // After the lord has gone out, so that the hero's record that follows the reply tells both.
    if (hunting) heroes::spendEnergy(c, huntEnergyAsked(c, tile));
    updateMarching(c);
    tellLordQuestSlot(c, march);
    return city::describeQueue(march);
}

Json sendAttack(Context& c, const Place& target, const Json& troops) {
    const Json* free = nullptr;
    for (const Json& slot : slots(c)) {
        if (slot["identity"].asInt() == kOrdinary && slot["status"].asInt() != kBusy) {
            free = &slot;
            break;
        }
    }
    require(free != nullptr, kNoFreeSlot);
    const Json params{
        {"queueid", (*free)["id"]},     {"march_type", kAttackCity}, {"endX", target.x}, {"endY", target.y},
        {"to_server", target.serverId}, {"march_content", troops},   {"general", 0}};
    Context asked = c.as(c.uid, params);
    return sendMarch(asked);
}

KindRegistration::KindRegistration(Rules rules) {
    for (int32_t type : rules.types) registry()[type] = rules;
}

Json& slots(Context& c) { return c.player["marches"]["slots"]; }
Json lordsMarching(Context& c) { return std::as_const(c.world("map"))["marching"]; }
Json& carry(Context& c, const Json& slotId) { return c.player["marches"]["carry"][slotId]; }

Json* findSlot(Context& c, int64_t id) { return slots(c).find("id", id); }

Json asShown(Context& owner, const Json& march) { return withOwnersLook(owner, march); }

Json& requireSlot(Context& c, const Json& id) {
    Json* slot = slots(c).find("id", id);
    require(slot != nullptr, kNotMarching);
    return *slot;
}

Json& requireIdleSlot(Context& c, const Json& id) {
    Json& slot = requireSlot(c, id);
    require(slot["status"].asInt() != kBusy, kNoFreeSlot);
    return slot;
}

Place startOf(const Json& march) {
    return {static_cast<int32_t>(march["startX"].asInt()), static_cast<int32_t>(march["startY"].asInt()),
            static_cast<int32_t>(march["from_server"].asInt())};
}

Place endOf(const Json& march) {
    return {static_cast<int32_t>(march["endX"].asInt()), static_cast<int32_t>(march["endY"].asInt()),
            static_cast<int32_t>(march["to_server"].asInt())};
}

Place targetOf(const Json& params) {
    return {static_cast<int32_t>(params["endX"].asInt()), static_cast<int32_t>(params["endY"].asInt()),
            static_cast<int32_t>(params["to_server"].asInt(kServerId))};
}

std::string nameOf(Context& c) {
    const std::string name = c.player["user"]["nickname"].asString();
    return name.empty() ? "Lord " + c.uid : name;
}

namespace {

int64_t sumOf(Context& c, const Json& troops, const char* column) {
    int64_t sum = 0;
    for (const auto& [id, count] : troops.members()) sum += c.table("arms_des")[id][column].asInt() * count.asInt();
    return sum;
}

}  // namespace

int64_t powerOf(Context& c, const Json& march) {
    const int64_t lord = march["general"].asBool() ? c.player["general"]["level"].asInt(1) * kLordPowerPerLevel : 0;
    return army::powerOf(c, march["march_content"]) + lord;
}

int64_t loadOf(Context& c, const Json& troops) { return sumOf(c, troops, "load"); }

double speedOf(Context& c, const Json& march) {
    double speed = 0;
    for (const auto& [id, count] : march["march_content"].members()) {
        const double troop = c.table("arms_des")[id]["speed"].asDouble();
        if (count.asInt() > 0 && troop > 0) speed = speed == 0 ? troop : std::min(speed, troop);
    }
    return speed > 0 ? speed : c.table("march")[march["march_type"]]["speed"].asDouble(1);
}

/// The barracks as they stand after troops left or came home: those at home and those out, by type, as the answer
/// to the soldiers' record tells them.
void tellBarracks(Context& c) { c.push("egsi", army::describeSoldiers(c)); }

Json troopsSent(Context& c, const Json& asked, bool lordAlone) {
    Json troops = Json::object();
    int64_t total = 0;
    for (const auto& [id, count] : asked.members()) total += std::max<int64_t>(count.asInt(), 0);
    require(total <= marchSize(c), kTooManyTroops);
    for (const auto& [id, count] : asked.members()) {
        const int32_t soldier = static_cast<int32_t>(Json(id).asInt());
        require(c.table("arms_des").has(id) && count.asInt() >= 0 && count.asInt() <= army::troops(c, soldier),
                kNoTroops);
        if (count.asInt() > 0) troops[id] = count.asInt();
    }
    require(!troops.empty() || lordAlone, kNoTroops);
    return troops;
}

Json takeTroops(Context& c, const Json& asked, bool lordAlone) {
    Json troops = troopsSent(c, asked, lordAlone);
    for (const auto& [id, count] : troops.members())
        army::giveTroops(c, static_cast<int32_t>(Json(id).asInt()), -count.asInt());
    return troops;
}

Json lose(Json& troops, double share) {
    Json lost = Json::object();
    for (auto& [id, count] : troops.members()) {
        const int64_t losses = static_cast<int64_t>(std::floor(count.asInt() * share));
        lost[id] = losses;
        count = count.asInt() - losses;
    }
    return lost;
}

Json soldiersReport(const Json& before, const Json& lost, const Json& wounded, int64_t slain) {
    int64_t troops = 0;
    for (const auto& [id, count] : before.members()) troops += count.asInt();
    Json soldiers = Json::object();
    // What the shares leave over of the slain, by rounding down, goes to the first troop type.
    int64_t left = slain;
    for (const auto& [id, count] : before.members()) {
        const int64_t kills = troops > 0 ? slain * count.asInt() / troops : 0;
        left -= kills;
        // Of those who fell, the wounded lie in hospital, and the rest are dead: the report's losses.
        const int64_t fell = lost[id].asInt();
        soldiers[id] = {{"kills", kills},
                        {"losses", fell - wounded[id].asInt()},
                        {"wounded", wounded[id].asInt()},
                        {"survive", count.asInt() - fell}};
    }
    if (left > 0 && troops > 0) {
        Json& first = soldiers[before.keys().front()];
        first["kills"] = first["kills"].asInt() + left;
    }
    return soldiers;
}

bool wins(int64_t power, int64_t defence) { return power > defence; }

double lossesOf(bool won) { return won ? kWinnersLoss : kLosersLoss; }

Json plunder(Context& c, const std::string& defender, int64_t room) {
    Json loot = Json::object();
    if (!c.hasPlayer(defender)) return loot;
    Context other = c.as(defender);
    other.passTime();
    for (int32_t resource : {city::kFood, city::kWood, city::kStone, city::kIron}) {
        // What the warehouse keeps is none of the loot.
        const int64_t open =
            std::max<int64_t>(city::amount(other, resource) - warehouse::protectedAmount(other, resource), 0);
        const int64_t taken = std::min<int64_t>(room, open * kLootShare);
        if (taken <= 0) continue;
        city::give(other, resource, -taken);
        loot[resource] = taken;
        room -= taken;
    }
    tips::tellResources(other, loot, false);
    return loot;
}

/// The alliance of the lord who holds a tile, empty for a tile that no lord holds or a lord without one.
std::string allianceAt(Context& c, const Json& tile) {
    const std::string uid = tile["occupied"].asString();
    if (uid.empty() || !c.hasPlayer(uid)) return "";
    Context holder = c.as(uid);
    return alliance::allianceOf(holder);
}

namespace {

/// What the lord did that ended his magic shield, as the report of its end says: the marches that end it as they set
/// out, against lords and their strongholds. A hunt, a gathering and a reinforcement leave it up.
constexpr int32_t kShieldBrokenByAttack = 1;
constexpr int32_t kShieldBrokenByScout = 2;
constexpr int32_t kShieldBrokenByRally = 3;
struct ShieldBreakers {
    int32_t cause;
    std::vector<int32_t> types;
};
const ShieldBreakers kShieldBreakers[] = {
    {kShieldBrokenByAttack, {2, 4, 29, 31, 67}},
    {kShieldBrokenByScout, {6, 27, 28, 43, 78}},
    // The leader's rally as it gathers and strikes, and a member's march to it, but not a rally on a monster.
    {kShieldBrokenByRally, {15, 16, 18, 19, 32, 33, 35, 36, 44, 45, 68, 70, 71, 79}},
};

int32_t shieldBrokenBy(int32_t type) {
    for (const ShieldBreakers& breakers : kShieldBreakers) {
        if (std::ranges::find(breakers.types, type) != breakers.types.end()) return breakers.cause;
    }
    return 0;
}

/// The lord's magic shield ends, and he has the report of its end at his city.
void breakShield(Context& c, int32_t cause) {
    const Json ended = effects::endShield(c);
    if (!ended.isNull())
        reports::fileShieldNotice(c, reports::kShieldFell, ended["buff_type"].asInt(), {{"type", cause}});
}

void leave(Context& c, Json& march, int32_t type, const Place& target, Json troops) {
    const Place home = world::cityOf(c);
    // The march shows the tag of its lord's alliance, and whose alliance it goes to.
    const Json own = alliance::ownerOnMap(c);
    march.merge({{"aid", own["alliance_id"].asString()},
                 {"a_name", own["alliance_name"].asString()},
                 {"alliance_shortname", own["alliance_short_name"].asString()},
                 {"target_aid", allianceAt(c, world::tileAt(c, target))}});
    march.merge(routeOf(c, type, target, std::move(troops)));
    march.merge({{"general", 0},
                 {"head", 0},
                 {"hero_name", ""},
                 {"level", 0},
                 {"recall", 0},
                 {"battle_status", 0},
                 {"nickname", nameOf(c)},
                 // The look that the lord's marches wear; an avatar is set over each march afresh.
                 {"march_image", skins::worn(c, skins::kMarchLook)},
                 {"avatar", 0},
                 {"beast", ""},
                 {"beast_qua", ""},
                 {"target_uid", ""},
                 {"target_name", ""},
                 {"target_map_type", 0},
                 {"wonder_id", 0},
                 {"warid", 0},
                 {"attachment", Json::object()},
                 {"attack_science", sciencesOf(c)},
                 {"approximate_seed", estimateOf(c, march)},
                 {"position_param", 0},
                 {"process", 0},
                 // The sandbox makes up no marches for show.
                 {"isFake", false},
                 {"fakeScale", 1},
                 {"starttime", c.now}});
    march.erase("complete_marchtype");
    march["endtime"] = c.now + world::marchTime(home, target, speedOf(c, march));
    city::clearBoosts(march);
    tellBarracks(c);
    if (const int32_t cause = shieldBrokenBy(type)) breakShield(c, cause);
}

void tellSetOut(Context& c, const Json& march) {
    tellWatchers(c, march, city::describeQueue(withOwnersLook(c, march)));
}

}  // namespace

Json routeOf(Context& c, int32_t type, const Place& target, Json troops) {
    const Place home = world::cityOf(c);
    return {{"status", kBusy},  {"march_type", type},           {"startX", home.x},
            {"startY", home.y}, {"from_server", home.serverId}, {"endX", target.x},
            {"endY", target.y}, {"to_server", target.serverId}, {"march_content", std::move(troops)}};
}

Json slotDues(Context& c, const Json& slotId, const Json& members) {
    const Json& all = std::as_const(c.player)["marches"]["slots"];
    const Json* slot = all.find("id", slotId);
    require(slot != nullptr, kNotMarching);
    const auto index = slot - all.begin();
    Json dues = Json::array();
    for (const auto& [key, value] : members.members())
        dues.push(stateDue(fmt::format("player.marches.slots.{}.{}", index, key), value));
    return dues;
}

Json aimAt(const Json& tile) {
    return {{"target_uid", tile["occupied"].asString()},
            {"target_name", tile["occupied_name"].asString()},
            {"target_map_type", tile["type"].asInt()}};
}

void setOut(Context& c, Json& march, int32_t type, const Place& target, Json troops, const Json& aim) {
    leave(c, march, type, target, std::move(troops));
    march.merge(aim);
    // Its own lord learns of it from the answer to his request; the lords who watch its way see it set out.
    tellSetOut(c, march);
}

void turnHome(Context& c, Json& march, const Place& from) {
    march["march_type"] = backOf(march["march_type"].asInt());
    march["startX"] = from.x;
    march["startY"] = from.y;
    march["from_server"] = from.serverId;
    const Place home = world::cityOf(c);
    march["endX"] = home.x;
    march["endY"] = home.y;
    march["to_server"] = home.serverId;
    march["position_param"] = 0;
    march["starttime"] = c.now;
    march["endtime"] = c.now + world::marchTime(from, home, speedOf(c, march));
    city::clearBoosts(march);
}

Json turnedBack(Context& c, const Json& march) {
    // Part of the way there, the way home is as long as the way out has been, and starts where the march turned: that
    // share short of the target, on the line from the target home.
    const int64_t start = march["starttime"].asInt();
    const int64_t length = std::max<int64_t>(march["endtime"].asInt() - start, 1);
    const int64_t travelled = std::clamp<int64_t>(c.now - start, 0, length);
    const Place from = endOf(march);
    const Place home = world::cityOf(c);
    return {{"march_type", backOf(march["march_type"].asInt())},
            {"startX", from.x},
            {"startY", from.y},
            {"from_server", from.serverId},
            {"endX", home.x},
            {"endY", home.y},
            {"to_server", home.serverId},
            {"position_param", 1 - static_cast<double>(travelled) / static_cast<double>(length)},
            {"starttime", c.now},
            {"endtime", c.now + travelled}};
}

void turnBack(Context& c, Json& march) {
    const Json back = turnedBack(c, march);
    turnHome(c, march, endOf(march));
    march.merge(back);
}

void payForRecall(Context& c) { items::spend(c, kRecallItem, items::count(c, kRecallItem) < 1); }

void arriveHome(Context& c, Json& march) {
    if (march["general"].asBool()) sendLordOut(c, false);
    freeBeast(c, march);
    for (const auto& [id, count] : march["march_content"].members()) {
        army::giveTroops(c, static_cast<int32_t>(Json(id).asInt()), count.asInt());
    }
    march["march_content"] = Json::object();
    tellBarracks(c);
    const Json load = carry(c, march["id"]);
    for (const auto& [resource, amount] : load["rss"].members()) {
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    }
    if (load["rss"].isObject()) tips::tellResources(c, load["rss"], true);
    if (load.has("report")) mail::send(c, load["report"]);
    c.player["marches"]["carry"].erase(march["id"]);
    tellWatchers(c, march, Json());
    march = Json{{"id", march["id"]}, {"uid", c.uid},        {"identity", march["identity"]},
                 {"status", 0},       {"march_type", kIdle}, {"march_content", Json::object()},
                 {"starttime", 0},    {"endtime", 0},        {"boost_map", city::noBoosts()}};
    fillWhole(march);
}

void announce(Context& owner, const Json& march) {
    tell(owner, march);
    updateMarching(owner);
}

void track(Context& c) { updateMarching(c); }

/// The title of a city battle's report, by its "title_flag": an attack or a rally, won or lost, or the defence, held
/// or broken.
constexpr int32_t kAttackWon = 0;
constexpr int32_t kAttackLost = 1;
constexpr int32_t kDefenceHeld = 2;
constexpr int32_t kDefenceBroken = 3;
constexpr int32_t kRallyWon = 4;
constexpr int32_t kRallyLost = 5;
/// The kind of a city battle's report, by its "battle_status", which its list names it by: the attacker's report of
/// an attack or a rally, or the defender's.
constexpr int32_t kAttackReport = 1;
constexpr int32_t kDefenceReport = 2;
constexpr int32_t kRallyReport = 3;
constexpr int32_t kRallyDefenceReport = 4;

namespace {

/// A side of a city battle: the lord who fought it as he is now, or, for a side that no lord of the server holds, as
/// the tile names it.
Json sideOf(Context& c, const Json& uid, const Json& tile) {
    if (!uid.asString().empty() && c.hasPlayer(uid)) {
        Context lord = c.as(uid);
        return reports::lordSide(lord);
    }
    return {{"uid", tile["occupied"]},
            {"name", tile["occupied_name"]},
            {"head", tile["head"]},
            {"x", tile["x"]},
            {"y", tile["y"]}};
}

}  // namespace

Json cityBattleReport(const CityBattle& battle, const Json& march, const Json& soldiers, const Json& loot,
                      const Json& defenders) {
    const Json& tile = battle.tile;
    const int32_t status = battle.rally ? kRallyReport : kAttackReport;
    // The attacking side is the lord who led the fight; the defending side the lord who holds the city.
    Json report = {{"type", mail::kBattleReport},
                   {"subtype", 12},
                   {"topic", battle.rally ? "Rally report" : "Battle report"},
                   {"params",
                    {{"battle_status", status},
                     {"battle_new_status", status},
                     {"battle_type", battle.rally ? 2 : 1},
                     // Every march that fought files it, on the attacking side, won or lost.
                     {"battle_flag", 1},
                     {"title_flag",
                      battle.rally ? (battle.won ? kRallyWon : kRallyLost) : (battle.won ? kAttackWon : kAttackLost)},
                     {"attack_server_id", world::cityOf(battle.leader).serverId},
                     {"defense_server_id", tile["server_id"]},
                     {"error", 0},
                     {"loot", {{"rss", loot}}},
                     {"contents",
                      {{"att", sideOf(battle.leader, Json(battle.leader.uid), tile)
                                   .with({{"power", battle.power},
                                          {"reduce_power", reports::powerLost(battle.leader, soldiers)},
                                          {"general", march["general"].asBool()},
                                          {"soldiers", soldiers}})},
                       {"def", sideOf(battle.leader, tile["occupied"], tile)
                                   .with({{"power", battle.defence},
                                          {"reduce_power", reports::powerLost(battle.leader, defenders)}})}}}}}};
    if (!defenders.empty()) report["params"]["contents"]["def"]["soldiers"] = defenders;
    return report;
}

namespace {

Json shieldedCityReport(Context& c, const Json& tile) {
    // The battle that was not fought, and why.
    constexpr int32_t kNotFought = 6;
    constexpr int32_t kTargetShielded = 2;
    return {{"type", mail::kBattleReport},
            {"subtype", 12},
            {"topic", "Battle report"},
            {"params",
             {{"battle_status", kAttackReport},
              {"battle_new_status", kAttackReport},
              {"battle_type", 1},
              {"battle_flag", 1},
              {"title_flag", kNotFought},
              {"attack_server_id", world::cityOf(c).serverId},
              {"defense_server_id", tile["server_id"]},
              {"error", kTargetShielded},
              {"contents",
               {{"att", {{"uid", c.uid}, {"name", nameOf(c)}}},
                {"def",
                 {{"uid", tile["occupied"]}, {"name", tile["occupied_name"]}, {"x", tile["x"]}, {"y", tile["y"]}}}}}}}};
}

}  // namespace

void fileDefenceReport(Context& attacker, const std::string& defender, const Json& report,
                       const std::optional<world::Place>& at) {
    if (!attacker.hasPlayer(defender)) return;
    Context owner = attacker.as(defender);
    Json shown = report;
    Json& params = shown["params"];
    const bool rally = params["battle_type"].asInt() == 2;
    const bool held = params["title_flag"].asInt() == (rally ? kRallyLost : kAttackLost);
    const int32_t status = rally ? kRallyDefenceReport : kDefenceReport;
    params.merge({{"battle_flag", 0},
                  {"title_flag", held ? kDefenceHeld : kDefenceBroken},
                  {"battle_status", status},
                  {"battle_new_status", status}});
    const Place place = at.value_or(world::cityOf(owner));
    const Json soldiers = params["contents"]["def"]["soldiers"];
    fileReport(owner, place, std::move(shown));
    reports::fileLosses(owner, place, soldiers);
}

/// The number of troops of a count map.
int64_t headcount(const Json& troops) {
    int64_t count = 0;
    for (const auto& [id, amount] : troops.members()) count += amount.asInt();
    return count;
}

void afterCityBattle(Context& c, Json& march, const std::string& defender, const Json& lost, const Json& wounded,
                     bool won) {
    ranks::countDeed(c, "losses", headcount(lost));
    ranks::countDeed(c, won ? "attack_win" : "attack_fail", 1);
    if (!c.hasPlayer(defender)) return;
    Context winner = c.as(defender);
    ranks::countDeed(winner, "kills", headcount(lost));
    ranks::countDeed(winner, "enter_enemy_hospital_troop", headcount(wounded));
    if (won || !march["general"].asBool()) return;
    prison::heroLosesBattle(winner, c);
    march["general"] = 0;
}

DefenceLoss defenceLoses(Context& attacker, const std::string& defender, bool attackerWon, int64_t slew) {
    if (!attacker.hasPlayer(defender)) return {};
    Context owner = attacker.as(defender);
    Json troops = owner.player["army"]["troops"];
    const Json before = troops;
    const Json lost = lose(troops, lossesOf(!attackerWon));
    for (const auto& [id, count] : lost.members()) {
        army::giveTroops(owner, static_cast<int32_t>(Json(id).asInt()), -count.asInt());
    }
    const Json wounded = army::admitWounded(owner, lost);
    tellBarracks(owner);
    ranks::countDeed(owner, "losses", headcount(lost));
    ranks::countDeed(owner, attackerWon ? "defense_fail" : "defense_win", 1);
    ranks::countDeed(attacker, "kills", headcount(lost));
    ranks::countDeed(attacker, "enter_enemy_hospital_troop", headcount(wounded));
    return {headcount(lost), soldiersReport(before, lost, wounded, slew)};
}

Json nothingToFight(Context& c, const Json& targetUid, const char* tips) {
    Json report = failure(52, "Nothing to fight", tips);
    if (!targetUid.asString().empty() && c.hasPlayer(targetUid)) {
        Context lord = c.as(targetUid);
        const Json side = reports::lordSide(lord);
        report["params"].merge({{"nickname", side["name"]}, {"a_shortname", side["a_shortname"]}});
    }
    return report;
}

Json monsterGone(const Json& monsterId) {
    Json report = failure(51, "Monster hunt failed", "The monster was gone when your troops arrived.");
    report["params"].merge({{"monster_id", monsterId}, {"dra_monster", 0}, {"title_flag", 0}});
    return report;
}

MonsterFight fightMonster(Context& c, const Place& target, int64_t power, int64_t rounds) {
    MonsterFight fight{.tile = world::tileAt(c, target), .power = power};
    const int64_t most = rounds > 0 ? std::min(rounds, kMostRounds) : kMostRounds;
    fight.health = fight.tile["health"].asInt();
    fight.left = fight.health;
    while (fight.rounds < most && fight.left > 0) {
        fight.left -= power;
        ++fight.rounds;
    }
    fight.left = std::max<int64_t>(fight.left, 0);
    fight.slain = fight.left == 0;
    if (fight.slain) {
        const int32_t level = static_cast<int32_t>(std::clamp<int64_t>(fight.tile["level"].asInt(), 1, kHoardLevels));
        world::putTile(c, target,
                       {{"type", world::kTrophy},
                        {"level", level},
                        {"resource_tile_id", world::kHoardBase + level},
                        {"wild_value", kHoardLoad * level}});
        // One of the drops that the monster's window shows, and nothing besides.
        const Json drops = fight.tile["monster_cfg"]["icon_reward"].split(';');
        if (!drops.empty()) {
            const Json& drop = drops.at(static_cast<size_t>(c.random(0, static_cast<int64_t>(drops.size()) - 1)));
            fight.items[drop.asString()] = 1;
        }
    } else {
        // Every map that shows the monster hears of its wounds, as its hunter's report counts them.
        world::markTile(c, target, {{"health", fight.left}, {"updatetime", c.nowSeconds()}});
    }
    return fight;
}

/// The monster's side of its report: its pack as so many troops of the first tier as its power is worth, in proportion
/// to the health that it had; those that fell in the fight are by the row's rate its wounded, the rest its dead, and it
/// kills none.
Json monsterSide(Context& c, const MonsterFight& fight) {
    constexpr const char* kPackTroop = "200101";
    const Json& tile = fight.tile;
    const int64_t fullHealth = std::max<int64_t>(tile["health_max"].asInt(), 1);
    const int64_t fullPower = tile["monster_cfg"]["power"].asInt();
    const int64_t troopPower = std::max<int64_t>(c.table("arms_des")[kPackTroop]["power"].asInt(), 1);
    const auto troops = [&](int64_t health) { return fullPower * health / fullHealth / troopPower; };
    const int64_t before = troops(fight.health);
    const int64_t survived = troops(fight.left);
    const int64_t fallen = before - survived;
    const int64_t wounded = fallen * tile["monster_cfg"]["wounded_rate"].asInt() / 100;
    return {
        {"name", tile["monster_cfg"]["name"]},
        {"power", fullPower * fight.health / fullHealth},
        {"reduce_power", fallen * troopPower},
        {"soldiers",
         {{kPackTroop, {{"kills", 0}, {"losses", fallen - wounded}, {"wounded", wounded}, {"survive", survived}}}}}};
}

void takeDrops(Context& c, const MonsterFight& fight) {
    for (const auto& [id, count] : fight.items.members())
        items::give(c, static_cast<int32_t>(Json(id).asInt()), count.asInt());
    if (!fight.items.empty()) items::pushBag(c);
}

int64_t packFallen(Context& c, const MonsterFight& fight) {
    const Json pack = monsterSide(c, fight);
    int64_t fallen = 0;
    for (const auto& [id, soldier] : pack["soldiers"].members())
        fallen += soldier["losses"].asInt() + soldier["wounded"].asInt();
    return fallen;
}

Json monsterReport(Context& c, const MonsterFight& fight, const Json& march, std::optional<int64_t> slew) {
    const Json& tile = fight.tile;
    Json reward{{"uid", c.uid}};
    // The monster leaves no resources but its hoard, which is gathered.
    if (fight.slain) reward.merge({{"rss", Json::object()}, {"item", fight.items}});
    // The report of a monster that the map draws as a beast of the hunts lists each hunter's share by his name.
    const bool beast = tile["type"].asInt() == world::kDragon;
    Json shares = Json::array();
    if (beast) shares.push(reward.with({{"nickname", nameOf(c)}}));
    // The pack that fell to the hunters is what their troops slew.
    const int64_t slain = slew.value_or(packFallen(c, fight));
    return {{"type", mail::kBattleReport},
            {"subtype", 24},
            {"topic", "Monster hunt"},
            {"params",
             {{"monster_id", tile["monster_id"]},
              {"dra_monster", beast ? 1 : 0},
              // Won when the monster fell.
              {"title_flag", fight.slain ? kAttackWon : kAttackLost},
              // The lord whose mail it is attacked.
              {"battle_flag", 1},
              {"attack_server_id", world::cityOf(c).serverId},
              {"defense_server_id", tile["server_id"]},
              {"hero_head", c.player["general"]["hero_head"].asInt(1)},
              {"hero_name", prison::heroName(c)},
              {"attack_round", fight.rounds},
              {"health", fight.left},
              {"health_max", tile["health_max"]},
              {"health_reduce", fight.health - fight.left},
              {"reward", reward},
              {"rally_reward", shares},
              {"contents",
               {{"att", reports::lordSide(c).with({{"power", fight.power},
                                                   {"soldiers", soldiersReport(march["march_content"], Json::object(),
                                                                               Json::object(), slain)}})},
                {"def", monsterSide(c, fight)}}}}}};
}

void fileReport(Context& c, const Place& at, Json report) { mail::send(c, report.with({{"x", at.x}, {"y", at.y}})); }

Json describeShown(Context& c, const std::function<bool(const world::Place&)>& shown) {
    Json list = Json::array();
    const Json uids = marching(c);
    for (const Json& uid : uids) {
        if (!c.hasPlayer(uid)) continue;
        Context owner = c.as(uid);
        if (owner.uid != c.uid) owner.passTime();
        for (const Json& march : slots(owner)) {
            if (march["status"].asInt() == kBusy && (shown(startOf(march)) || shown(endOf(march))))
                list.push(withOwnersLook(owner, march));
        }
    }
    return list;
}

// The lord is away while a march leads him, and in the city again once it is home; the client hears it as the lord's
// record.
void sendLordOut(Context& c, bool out) {
    constexpr int32_t kInTown = 0;
    constexpr int32_t kAway = 1;
    // A hero who was taken or fell while his march was out does not come home with it.
    if (!out && c.player["general"]["status"].asInt() != kAway) return;
    c.player["general"]["status"] = out ? kAway : kInTown;
    c.push("eghi", {{"target_id", c.uid}, {"status", c.player["general"]["status"]}});
}

// The march size, as the client counts it from the same effects.
int64_t marchSize(Context& c) {
    constexpr int32_t kSizeEffects[] = {2040, 10031, 2041};
    constexpr int32_t kPercentShow = 1;
    double value = 0;
    double percent = 0;
    for (const int32_t id : kSizeEffects) {
        const bool isPercent = c.table("effect")[id]["show_type"].asInt() == kPercentShow;
        (isPercent ? percent : value) += effects::total(c, id);
    }
    return static_cast<int64_t>(std::trunc(value * (percent + 100) / 100));
}

bool hasten(Context& c, int64_t marchId, int64_t percent) {
    Json* march = findSlot(c, marchId);
    if (march == nullptr || (*march)["status"].asInt() != kBusy || percent <= 0) return false;
    const int64_t type = (*march)["march_type"].asInt();
    if (type == kGathering || type == kCamping) return false;
    const int64_t left = std::max<int64_t>((*march)["endtime"].asInt() - c.now, 0);
    const int64_t taken = left * std::min<int64_t>(percent, 100) / 100;
    if (const Rules* rules = rulesOf(type); rules && rules->hasten) {
        rules->hasten(c, *march, taken);
        return true;
    }
    city::recordBoost(c, *march, taken, 1);
    (*march)["endtime"] = c.now + left - taken;
    tell(c, *march);
    return true;
}

void relocate(Context& c, const Place& target) {
    const Place home = world::cityOf(c);
    world::putTile(c, home, {});
    c.player["village"]["x"] = target.x;
    c.player["village"]["y"] = target.y;
    world::putTile(c, target, {{"type", world::kCity}, {"occupied", c.uid}});
    // The others see the city leave its tile for the new one.
    for (const std::string& playerId : c.getPlayerIds()) {
        if (playerId == c.uid) continue;
        c.as(playerId).push("pmc", {{"fromX", home.x},
                                    {"fromY", home.y},
                                    {"fromServer", home.serverId},
                                    {"toX", target.x},
                                    {"toY", target.y},
                                    {"toServer", target.serverId}});
    }
}

Json moveRandomly(Context& c) {
    constexpr int32_t kTries = 64;
    constexpr int32_t kSpread = 60;
    const Place home = world::cityOf(c);
    if (hasMarchesOut(c)) return {{"success", false}};
    for (int32_t attempt = 0; attempt < kTries; ++attempt) {
        const Place target{home.x + static_cast<int32_t>(c.random(-kSpread, kSpread)),
                           home.y + static_cast<int32_t>(c.random(-kSpread, kSpread)), home.serverId};
        if (!world::exists(target) || world::isInWarZone(target) || !world::tileAt(c, target).isNull()) continue;
        relocate(c, target);
        return {{"success", true}, {"world_server_id", target.serverId}, {"x", target.x}, {"y", target.y}};
    }
    return {{"success", false}};
}

}  // namespace sandbox::marches
