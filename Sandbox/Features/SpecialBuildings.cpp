// What the city's special buildings keep: the prison's captives, the graves, the temples, the portraits, the march
// presets, the wall's guards and the beasts.
//
// player["prison"]: "captures", the captive heroes ({"id", "capture_uid", "hero_name", ...}).
// player["graves"]: "execute_list" and "bekill_list", the heroes that the player executed and lost.
// player["temples"]: the ids of the active temples, composed with "tc" for the offerings of their "cost".
// player["avatars"]: the ids of the portraits bought in the hall. player["presets"]: presets_id to preset.
// player["guards"]: field_id to monster_id. player["beasts"]: beast_id to the record of a beast that the player has
// raised; player["beast_feeding"]: {"free_num", "starttime"}, the free feedings left and the time in milliseconds at
// which they renew.

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "Sandbox/Features/SpecialBuildings.h"

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/ProfileSkins.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/SuperBeasts.h"
#include "Sandbox/Text.h"

namespace sandbox {
namespace {

constexpr int32_t kTemple = 103300;
constexpr int32_t kHallOfFaces = 103500;
constexpr int32_t kBestiary = 103100;
constexpr int32_t kCityRename = 1000045;
constexpr int32_t kRuneOfReturn = 1000404;
constexpr int32_t kRuneOfChange = 1000406;
constexpr int32_t kBindingRune = 1000403;
/// The locked attributes that double a roll's price, at most.
constexpr int64_t kMostLockedRunes = 30;
constexpr int32_t kPresetCount = 3;
constexpr int32_t kFeedingExp = 100;
/// The "type" of an "ub" that opens a building without its item.
constexpr int32_t kFreeUnlock = 0;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoSuchThing = 111001;
constexpr int32_t kBadCaptiveName = 111010;
/// As long as a hero's own name may be.
constexpr size_t kLongestCaptiveName = 12;
constexpr int32_t kBuildingTooLow = 111002;
constexpr int32_t kNotYet = 111003;
constexpr int32_t kSpent = 111004;
constexpr int32_t kAllLocked = 111011;

// A preset's "status": locked, saved, or open and blank.
constexpr int32_t kEmptyPreset = 0;
constexpr int32_t kFilledPreset = 1;
constexpr int32_t kBlankPreset = 2;
// The items that saving a saved preset and resetting one cost, bought for their price where the player has none.
constexpr int32_t kPresetSaveItem = 1000411;
constexpr int32_t kPresetResetItem = 1000412;
// A beast's "status": at home, out with a march, or guarding the wall. A beast that is not raised has no record.
constexpr int32_t kIdleBeast = 0;
constexpr int32_t kGuardingBeast = 2;
/// The beast that a developed lord has raised: the grey wolf.
constexpr int32_t kDevelopedBeast = 800001;

/// A beast's record as it is raised: at home, at its first level and quality.
Json newBeast(int64_t type) {
    return {{"beast_id", type}, {"status", kIdleBeast}, {"level", 1}, {"exp", 0}, {"quality", 1}};
}

void requireBuilding(Context& c, int32_t type, int64_t level = 1) {
    require(city::level(c, type) >= level, kBuildingTooLow);
}

/// A member of the state of the player whom "target_uid" names: this one when it names nobody.
const Json& targetsState(Context& c, const char* member) {
    const std::string target = c.params["target_uid"].asString();
    if (target.empty() || target == c.uid || !c.hasPlayer(target)) return c.player[member];
    return c.as(target).player[member];
}

// --- The prison and the graves

/// Takes the items of an "item;count|item;count" cost.
void takeCost(Context& c, const Json& cost) {
    for (const Json& part : cost.split('|')) {
        const Json pair = part.split(';');
        if (pair.size() == 2) items::take(c, static_cast<int32_t>(pair.at(0).asInt()), pair.at(1).asInt());
    }
}

Json& buildingCaptures(Context& c) { return c.player["prison"]["captures"]; }

Json& requireCapture(Context& c) {
    Json* capture = buildingCaptures(c).find("id", c.params["capture_id"]);
    require(capture != nullptr, kNoSuchThing);
    return *capture;
}

Json captureList(Context& c) {
    const Json captures = targetsState(c, "prison")["captures"];
    Json list = Json::array();
    for (const Json& capture : captures) list.push(prison::describeCapture(c, capture));
    return {{"target_server_id", c.params["target_server_id"]},
            {"target_uid", c.params["target_uid"]},
            {"capture_list", list}};
}

/// The captive leaves the prison; his hero goes home to his owner, and the bounty offered for him is the keeper's.
Json letGo(Context& c) {
    const Json capture = requireCapture(c);
    buildingCaptures(c).eraseIf([&](const Json& held) { return held["id"] == capture["id"]; });
    const std::string owner = capture["capture_uid"].asString();
    if (c.hasPlayer(owner)) {
        Context other = c.as(owner);
        if (other.player["general"]["arrester_uid"].asString() == c.uid) prison::setFree(other, &c);
    }
    return {{"capture_id", capture["id"]}};
}

/// An execution waits for its time; the executed lord goes to the executioner's graves, and his hero dies.
Json execute(Context& c) {
    const Json capture = prison::describeCapture(c, requireCapture(c));
    require(capture["execute"].asBool() && capture["execute_time"].asInt() <= c.now, kNotYet);
    const std::string owner = capture["capture_uid"].asString();
    // The grave names the executed hero's lord, as he is called whenever it is looked at.
    Json grave = capture.pick({"hero_name", "nickname", "alliance_short_name", "level"})
                     .merge({{"hero_head", capture["head"]},
                             {"updatetime", c.nowSeconds()},
                             {"alliance_privilege", 0},
                             {"vip", 0},
                             {"type", 1}});
    if (c.hasPlayer(owner)) {
        Context other = c.as(owner);
        grave = prison::graveRecord(other, capture["hero_name"].asString(), capture["head"].asInt(),
                                    capture["level"].asInt(), 1, c.nowSeconds());
    }
    c.player["graves"]["execute_list"].push(grave.merge({{"id", c.nextId("grave")}}));
    buildingCaptures(c).eraseIf([&](const Json& held) { return held["id"] == capture["id"]; });
    if (c.hasPlayer(owner)) {
        Context other = c.as(owner);
        if (other.player["general"]["arrester_uid"].asString() == c.uid) {
            prison::heroDies(other, c);
            ranks::countDeed(other, "execute_self_hero", 1);
        }
    }
    return {{"capture_id", capture["id"]}};
}

/// The name that a rename gives its captive: refused where it is empty, too long or no name.
std::string captiveNameAsked(Context& c) {
    const std::string name = c.params["hero_name"].asString();
    require(!name.empty() && isTyped(c.params["hero_name"], kLongestCaptiveName, Typed::kName), kBadCaptiveName);
    return name;
}

/// A captive's new name costs the rename item, or its price in diamonds.
Json renameCapture(Context& c) {
    const std::string name = captiveNameAsked(c);
    Json& capture = requireCapture(c);
    if (c.params["use_item"].asBool()) {
        items::take(c, kCityRename, 1);
        items::pushBag(c);
    } else {
        city::pay(c, fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds),
                                 c.table("item").require(kCityRename)["price"].asInt()));
    }
    capture["hero_name"] = name;
    return c.params.pick({"capture_id", "hero_name"});
}

Json graves(Context& c) {
    const Json& graves = targetsState(c, "graves");
    auto described = [&](const char* list) {
        Json shown = Json::array();
        const Json records = graves[list].values();
        for (const Json& record : records) shown.push(prison::describeGrave(c, record));
        return shown;
    };
    return {{"target_uid", c.params["target_uid"]},
            {"execute_list", described("execute_list")},
            {"bekill_list", described("bekill_list")}};
}

// --- Temples and portraits

/// A list of the ids of what the lord has composed, as a new one leaves it.
Json withComposed(const Json& ids, int64_t id) {
    Json list = ids.isNull() ? Json::array() : ids;
    list.push(id);
    return list;
}

Json templeList(Context& c) {
    Json list = Json::array();
    for (const Json& id : c.player["temples"]) list.push({{"temple_id", id}});
    return {{"temple_list", list}};
}

Json composeTemple(Context& c) {
    const Json& temple = c.table("temple").require(c.params["temple_id"]);
    requireBuilding(c, kTemple, temple["building_lv"].asInt());
    require(!c.player["temples"].contains(temple["id"].asInt()), kSpent);
    takeCost(c, temple["cost"]);
    items::pushBag(c);
    c.player["temples"] = withComposed(c.player["temples"], temple["id"].asInt());
    // The answer names the temple composed, which the temple's window lights up.
    return templeList(c).with({{"temple_id", temple["id"].asInt()}});
}

/// The offerings of a developed lord: enough for the first blessings, too few for the finest.
constexpr std::array<std::pair<int32_t, int64_t>, 3> kDevelopedOfferings = {
    {{1080101, 12}, {1080102, 3}, {1080103, 1}}};

void developTemples(Context& c) {
    for (const auto& [item, count] : kDevelopedOfferings) items::give(c, item, count);
}

Json composeAvatar(Context& c) {
    const Json& avatar = c.table("avatarhall").require(c.params["icon_id"]);
    requireBuilding(c, kHallOfFaces, avatar["building_lv"].asInt());
    require(avatar["lock"].asInt() != 0 && !c.player["avatars"].contains(avatar["id"].asInt()), kSpent);
    takeCost(c, avatar["cost"]);
    items::pushBag(c);
    c.player["avatars"] = withComposed(c.player["avatars"], avatar["id"].asInt());
    // The hall's list learns of the new portrait from the answer, with the state of the uploaded one.
    return {{"icon_id", avatar["id"].asInt()},
            {"image_resources_list", skins::imageResources(c)},
            {"custom_head_info", custom_head::describe(c)}};
}

// --- March presets and the wall's guards

Json& preset(Context& c, const Json& id) {
    require(id.asInt() >= 1 && id.asInt() <= kPresetCount, kNoSuchThing);
    Json& stored = c.player["presets"][id];
    // The first preset is open from the start; the others wait for their item.
    if (stored.isNull())
        stored = {
            {"presets_id", id.asInt()}, {"uid", c.uid}, {"status", id.asInt() == 1 ? kBlankPreset : kEmptyPreset}};
    // Each preset is a record of its own, whatever its place among the lord's.
    if (!stored.has("id")) stored["id"] = c.nextId("march_preset");
    return stored;
}

/// The lowest preset still locked, or null.
Json* lockedPreset(Context& c) {
    for (int32_t id = 1; id <= kPresetCount; ++id) {
        if (Json& stored = preset(c, id); stored["status"].asInt() == kEmptyPreset) return &stored;
    }
    return nullptr;
}

Json marchPresets(Context& c) {
    // An opening item that the lord bought, or was given, opens its preset by the time that the barracks looks.
    if (presets::openWithHeldItems(c)) items::pushBag(c);
    Json list = Json::array();
    for (int32_t id = 1; id <= kPresetCount; ++id) list.push(preset(c, id));
    return {{"presets_march_data_list", list}};
}

/// One of the item from the bag, or its price in diamonds.
void spendPresetItem(Context& c, int32_t itemId) {
    if (items::count(c, itemId) >= 1) {
        items::take(c, itemId, 1);
        items::pushBag(c);
        return;
    }
    const Json& item = c.table("item").require(itemId);
    city::pay(c, std::to_string(city::kDiamonds) + ";" + std::to_string(item["price"].asInt()));
}

/// A reset opens the preset again, blank, as the same record.
/// A preset as its reset leaves it: blank, under its ids.
Json blankPreset(Context& c, const Json& stored) {
    return {{"id", stored["id"]}, {"presets_id", stored["presets_id"]}, {"uid", c.uid}, {"status", kBlankPreset}};
}

Json resetMarchPreset(Context& c) {
    Json& stored = preset(c, c.params["presets_id"]);
    require(stored["status"].asInt() == kFilledPreset, kNotYet);
    spendPresetItem(c, kPresetResetItem);
    stored = blankPreset(c, stored);
    c.push("ppmds", stored);
    return {};
}

/// What a save of a preset sets, as one value to compare: the shares by soldier and the beasts in order of their ids,
/// whatever order they were sent in.
Json presetShape(const Json& preset) {
    std::map<int64_t, int64_t> shares;
    for (const Json& troop : preset["troops"]) shares[troop["solder_id"].asInt()] = troop["precent"].asInt();
    std::vector<int64_t> beasts;
    for (const Json& beast : preset["monster"]) beasts.push_back(beast.asInt());
    std::ranges::sort(beasts);
    Json troops = Json::object();
    for (const auto& [soldier, share] : shares) troops[soldier] = share;
    return {{"name", preset["name"].asString()},
            {"icon", preset["icon"].asInt()},
            {"hero_id", preset["hero_id"].asInt()},
            {"troops", troops},
            {"monster", beasts}};
}

/// Whether a save changes what the preset sets.
bool changesPreset(Context& c, const Json& stored) { return !presetShape(stored).sameText(presetShape(c.params)); }

/// The preset as a save leaves it: filled, with what the request sets where it changes anything.
Json savedPreset(Context& c, const Json& stored) {
    Json saved = changesPreset(c, stored) ? stored.with(c.params.pick({"name", "icon", "hero_id", "troops", "monster"}))
                                          : stored;
    saved["status"] = kFilledPreset;
    return saved;
}

/// A saved preset costs its item to change; a save that changes nothing, as the same save again, costs nothing.
Json updatePreset(Context& c) {
    Json& stored = preset(c, c.params["presets_id"]);
    require(stored["status"].asInt() != kEmptyPreset, kNotYet);
    if (stored["status"].asInt() == kFilledPreset && changesPreset(c, stored)) spendPresetItem(c, kPresetSaveItem);
    stored = savedPreset(c, stored);
    c.push("ppmds", stored);
    return {};
}

/// A developed lord keeps one preset, the cavalry and the archers without the lord, and has a second one open; a
/// grey wolf waits at home for a place on the wall.
void developPresets(Context& c) {
    c.player["beasts"][kDevelopedBeast] = newBeast(kDevelopedBeast);
    preset(c, 2) = {{"presets_id", 2}, {"uid", c.uid}, {"status", kBlankPreset}};
    preset(c, 1) = {{"presets_id", 1},
                    {"uid", c.uid},
                    {"status", kFilledPreset},
                    {"name", "Riders"},
                    {"icon", 3},
                    {"hero_id", 0},
                    {"troops", Json::array({Json{{"solder_id", 201305}, {"precent", 40}},
                                            Json{{"solder_id", 201205}, {"precent", 20}}})},
                    {"monster", Json::array()}};
}

}  // namespace

void presets::open(Context& c, int64_t count) {
    for (int64_t opened = 0; opened < count; ++opened) {
        Json* locked = lockedPreset(c);
        require(locked != nullptr, kSpent);
        (*locked)["status"] = kBlankPreset;
        c.push("ppmds", *locked);
    }
}

bool presets::openWithHeldItems(Context& c) {
    bool spent = false;
    while (items::count(c, kOpeningItem) > 0 && lockedPreset(c) != nullptr) {
        items::take(c, kOpeningItem, 1);
        open(c, 1);
        spent = true;
    }
    return spent;
}

namespace {

Json guard(Context& c, int64_t field) {
    return {{"field_id", field}, {"monster_id", c.player["guards"][field].asInt()}};
}

/// The wall's places for beasts: "max_num_6"'s k7.
int64_t guardFields(Context& c) { return c.table("data_config")["max_num_6"]["k7"].asInt(); }

Json guards(Context& c) {
    Json list = Json::array();
    for (int64_t field = 1; field <= guardFields(c); ++field) list.push(guard(c, field));
    return {{"monster_defenses", list}};
}

int64_t requireField(Context& c) {
    const int64_t field = c.params["field_id"].asInt();
    require(field >= 1 && field <= guardFields(c), kNoSuchThing);
    return field;
}

/// The beast that guards the field goes home.
void sendGuardHome(Context& c, int64_t field) {
    const Json& guarding = c.player["guards"][field];
    if (!guarding.isNull() && c.player["beasts"].has(guarding)) c.player["beasts"][guarding]["status"] = kIdleBeast;
    c.player["guards"].erase(field);
}

Json placeGuard(Context& c) {
    const int64_t field = requireField(c);
    // A beast that the player has raised and that is at home.
    const Json& id = c.params["monster_id"];
    require(c.player["beasts"].has(id), kNoSuchThing);
    require(c.player["beasts"][id]["status"].asInt() == kIdleBeast, kSpent);
    sendGuardHome(c, field);
    c.player["beasts"][id]["status"] = kGuardingBeast;
    c.player["guards"][field] = id.asInt();
    return guard(c, field);
}

Json clearGuard(Context& c) {
    const int64_t field = requireField(c);
    sendGuardHome(c, field);
    return guard(c, field);
}

// --- Beasts

Json& beast(Context& c) {
    Json& record = c.player["beasts"][c.params["beast_id"]];
    require(!record.isNull(), kNoSuchThing);
    return record;
}

/// Every beast that the player has raised; none is raised by the list's asking, so none is added.
Json beastList(Context& c) { return superbeasts::describeAll(c); }

Json& feeding(Context& c) { return superbeasts::freeFeedings(c); }

/// A locked type opens free once its first level's prerequisites stand, or for the unlock item of its description.
Json unlockBuilding(Context& c, int32_t type) {
    if (c.params["type"].asInt() == kFreeUnlock) {
        require(city::meetsPrerequisites(c, type, 1), kBuildingTooLow);
    } else {
        const Json item = c.table("building_des").require(type)["unlock_item"].split(';');
        require(item.size() == 2, kNoSuchThing);
        items::take(c, static_cast<int32_t>(item.at(0).asInt()), item.at(1).asInt());
    }
    Json building = city::open(c, type);
    items::pushBag(c);
    return {{"building", building}};
}

/// "building_id" names the building type to open.
Json unlock(Context& c) {
    const Json& id = c.params["building_id"];
    c.table("building_des").require(id);
    return unlockBuilding(c, static_cast<int32_t>(id.asInt()));
}

/// A beast is raised as its first quality asks, as the unlock page lists it: the bestiary at that quality's level,
/// the beasts that it names raised before it, and its items, which it takes. From now on it has its record, at home.
Json unlockBeast(Context& c) {
    const Json& type = c.params["beast_id"];
    require(!c.player["beasts"].has(type), kSpent);
    const Json& row = c.table("smonster_quality")[type.asInt() + 1];
    require(!row.isNull() && row["type"].asInt() == type.asInt(), kNoSuchThing);
    requireBuilding(c, kBestiary, row["unlock_building"].asInt());
    for (const Json& other : row["unlock_monster"].split('|'))
        require(other.asString().empty() || c.player["beasts"].has(other), kNotYet);
    takeCost(c, row["unlock_item"]);
    items::pushBag(c);
    Json& record = c.player["beasts"][type];
    record = newBeast(type.asInt());
    return superbeasts::describe(record);
}

Json rollProperties(Context& c, const Json& record, int64_t quality, const Json& locked);

/// The next quality asks for its level of the beast and of the bestiary, and takes its items; its attributes come as
/// a first roll, on trial until the player keeps one.
/// The quality to which a beast is raised: the next.
int64_t nextQuality(const Json& record) { return record["quality"].asInt() + 1; }

Json raiseQuality(Context& c) {
    Json& record = beast(c);
    const Json& row = c.table("smonster_quality")[record["beast_id"].asInt() + record["quality"].asInt() + 1];
    require(!row.isNull(), kSpent);
    require(record["level"].asInt() >= row["unlock_level"].asInt(), kNotYet);
    requireBuilding(c, kBestiary, row["unlock_building"].asInt());
    takeCost(c, row["unlock_item"]);
    items::pushBag(c);
    record["quality"] = nextQuality(record);
    record["tmp_evolve_property"] = rollProperties(c, record, record["quality"].asInt(), Json::array());
    return superbeasts::describe(record);
}

/// A beast taken back to its quality before spends a Rune of Return, which the screen asks the lord to hold.
Json lowerQuality(Context& c) {
    Json& record = beast(c);
    require(record["quality"].asInt() > 1, kSpent);
    items::take(c, kRuneOfReturn, 1);
    items::pushBag(c);
    record["quality"] -= 1;
    return superbeasts::describe(record);
}

/// A beast's record as a free feeding leaves it, its experience given and its levels reached.
Json fedBeast(Context& c, const Json& record) {
    Json fed = record;
    superbeasts::addExperience(c, fed, kFeedingExp);
    return fed;
}

/// The free feedings left after one more.
int64_t feedingsLeft(const Json& free) { return free["free_num"].asInt() - 1; }

Json feedForFree(Context& c) {
    Json& record = beast(c);
    Json& free = feeding(c);
    require(free["free_num"].asInt() > 0, kSpent);
    superbeasts::requireCanGrow(c, record);
    free["free_num"] = feedingsLeft(free);
    record = fedBeast(c, record);
    return superbeasts::describe(record).with(free);
}

/// The effects of the row of one of the beast's qualities, each at a value drawn anew, as the evolve properties on
/// trial.
Json rollProperties(Context& c, const Json& record, int64_t quality, const Json& locked) {
    Json rolled = Json::array();
    const Json& row = c.table("smonster_quality")[record["beast_id"].asInt() + quality];
    // Each entry is "effect;least;best".
    Json effects = row["list_effects"].split('|');
    effects.eraseIf([&, index = int64_t{0}](const Json&) mutable { return index++ >= row["num_effects"].asInt(); });
    for (const Json& entry : effects) {
        const Json range = entry.split(';');
        const Json effect = range.at(0).asInt();
        const int64_t least = range.size() == 3 ? range.at(1).asInt() : 1;
        const int64_t best = range.size() == 3 ? range.at(2).asInt() : 10;
        const Json* kept = locked.find("id", effect);
        rolled.push(kept ? *kept
                         : Json{{"id", effect},
                                {"value", c.random(least, std::max(least, best))},
                                {"qua", quality},
                                {"lock", 0}});
    }
    return rolled;
}

Json& evolving(Context& c) { return beast(c); }

/// Where the state keeps the beast that the request names, as the spending replays name a part of it.
std::string beastPath(const Context& c) { return fmt::format("player.beasts.{}.", c.params["beast_id"].asString()); }

/// Whether a request speaks of a raised quality's first roll ("evolve_quality" -1) rather than of the new roll of a
/// quality that a Rune of Change opened, and the attributes on trial that it speaks of.
bool ofRaisedQuality(const Context& c) { return c.params["evolve_quality"].asInt(-1) == -1; }
const char* onTrial(const Context& c) { return ofRaisedQuality(c) ? "tmp_evolve_property" : "modify_evolve_property"; }

/// A quality that the beast has reached and whose row rolls attributes; the row's own quality is the one rolled.
int64_t requireReachedQuality(Context& c, const Json& record, const Json& quality) {
    const Json& row = c.table("smonster_quality")[record["beast_id"].asInt() + quality.asInt()];
    require(quality.asInt() >= 1 && quality.asInt() <= record["quality"].asInt() && !row.isNull() &&
                row["num_effects"].asInt() >= 1,
            kNoSuchThing);
    return quality.asInt();
}

/// The quality whose roll a request speaks of: the one just raised, or the one whose new roll a Rune of Change opened.
int64_t rolledQuality(Context& c, const Json& record) {
    return ofRaisedQuality(c) ? record["quality"].asInt()
                              : requireReachedQuality(c, record, c.params["evolve_quality"]);
}

/// The attributes on trial as a lock leaves them: those that the request names locked, the others open.
Json lockedAsAsked(const Context& c, const Json& properties) {
    Json locked = properties;
    for (Json& property : locked) property["lock"] = c.params["id"].contains(property["id"].asInt()) ? 1 : 0;
    return locked;
}

Json lockProperties(Context& c) {
    Json& record = evolving(c);
    record[onTrial(c)] = lockedAsAsked(c, record[onTrial(c)]);
    return superbeasts::describe(record).with(c.params.pick({"evolve_quality"}));
}

/// The attributes on trial that stay locked through a new roll.
Json lockedOnTrial(const Context& c, const Json& record) {
    Json locked = Json::array();
    for (const Json& property : record[onTrial(c)]) {
        if (property["lock"].asInt() != 0) locked.push(property);
    }
    return locked;
}

/// The attributes on trial as a new roll leaves them: those locked kept, the others drawn anew.
Json rerolled(Context& c, const Json& record, const Json& locked) {
    return rollProperties(c, record, rolledQuality(c, record), locked);
}

/// How many new rolls were bought once this one is: a roll that draws the values it replaces is still one that was
/// paid for.
int64_t rollsAfter(const Json& record) { return record["rolls"].asInt() + 1; }

/// A new roll costs two Binding Runes for each attribute that stays locked, one with none: those that the bag lacks
/// are bought at their price, as the screen confirms.
Json resetProperties(Context& c) {
    Json& record = evolving(c);
    const Json locked = lockedOnTrial(c, record);
    // A roll with every attribute locked would keep them all, and take its runes for nothing.
    require(locked.size() < record[onTrial(c)].size() || locked.empty(), kAllLocked);
    const int64_t cost = int64_t{1} << std::min<int64_t>(static_cast<int64_t>(locked.size()), kMostLockedRunes);
    const int64_t held = std::min(items::count(c, kBindingRune), cost);
    if (held < cost) {
        city::pay(c,
                  fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds),
                              c.table("item").require(kBindingRune)["price"].asInt()),
                  cost - held);
    }
    if (held > 0) items::take(c, kBindingRune, held);
    items::pushBag(c);
    record[onTrial(c)] = rerolled(c, record, locked);
    record["rolls"] = rollsAfter(record);
    return superbeasts::describe(record).with(c.params.pick({"evolve_quality"}));
}

/// The roll on trial is kept in place of the attributes of its quality, beside those of the other qualities: each
/// quality keeps what it brought.
Json saveProperties(Context& c) {
    Json& record = evolving(c);
    const char* trial = onTrial(c);
    require(!record[trial].empty(), kNotYet);
    const Json quality = record[trial].at(0)["qua"];
    Json saved = Json::array();
    for (const Json& property : record["evolve_property"]) {
        if (property["qua"] != quality) saved.push(property);
    }
    for (const Json& property : record[trial]) saved.push(property.pick({"id", "value", "qua"}));
    record["evolve_property"] = saved;
    record[trial] = Json::array();
    return superbeasts::describe(record).with(c.params.pick({"evolve_quality"}));
}

/// The attributes of the quality that a Rune of Change opens ("qua"), as its first new roll draws them.
Json openedRoll(Context& c, const Json& record) {
    return rollProperties(c, record, requireReachedQuality(c, record, c.params["qua"]), Json::array());
}

/// The evolved attributes of a quality that the beast has reached ("qua") are opened to a new roll with a Rune of
/// Change, which the screen asks the lord to hold.
Json activateModification(Context& c) {
    Json& record = evolving(c);
    // A quality that the beast has not reached, or that rolls nothing, is refused before the rune is taken.
    requireReachedQuality(c, record, c.params["qua"]);
    items::take(c, kRuneOfChange, 1);
    items::pushBag(c);
    record["modify_evolve_property"] = openedRoll(c, record);
    return superbeasts::describe(record).with({{"qua", c.params["qua"]}});
}

const Registration kSpecialBuildings({
    .name = "special-buildings",
    .commands =
        {
            {"gcal", captureList},
            {"rca", letGo},
            {"ec", execute},
            {"mchn", renameCapture},
            {"gci", graves},
            {"gtl", templeList},
            {"tc", composeTemple},
            {"cir", composeAvatar},
            {"gpmd", marchPresets},
            {"pmr", resetMarchPreset},
            {"pmu", updatePreset},
            {"gmdi", guards},
            {"mdfa", placeGuard},
            {"mdfca", clearGuard},
            {"gbl", beastList},
            {"ub", unlock},
            {"usb", unlockBeast},
            {"usbq", raiseQuality},
            {"rsbq", lowerQuality},
            {"gsbff", [](Context& c) { return feeding(c); }},
            {"fsb", feedForFree},
            {"lsbtep", lockProperties},
            {"rsbtep", resetProperties},
            {"ssbtep", saveProperties},
            {"abepm", activateModification},
        },
    // What a save and a reset leave in their preset, what a beast's purchases leave in its record, and what the
    // temple, the hall and the prison leave.
    .gifts =
        {{"pmu",
          [](Context& c) {
              const Json saved = savedPreset(c, preset(c, c.params["presets_id"]));
              const std::string path = fmt::format("player.presets.{}.", c.params["presets_id"].asString());
              Json dues = Json::array();
              for (const char* part : {"status", "name", "icon", "hero_id", "troops", "monster"})
                  dues.push(stateDue(path + part, saved[part]));
              return dues;
          }},
         {"pmr",
          [](Context& c) {
              return Json::array({stateDue(fmt::format("player.presets.{}", c.params["presets_id"].asString()),
                                           blankPreset(c, preset(c, c.params["presets_id"])))});
          }},
         {"usbq",
          [](Context& c) {
              return Json::array({stateDue(fmt::format("player.beasts.{}.quality", c.params["beast_id"].asString()),
                                           nextQuality(beast(c)))});
          }},
         {"usb",
          [](Context& c) {
              return Json::array({stateDue(fmt::format("player.beasts.{}", c.params["beast_id"].asString()),
                                           newBeast(c.params["beast_id"].asInt()))});
          }},
         {"fsb",
          [](Context& c) {
              const Json fed = fedBeast(c, beast(c));
              const std::string path = beastPath(c);
              return Json::array({stateDue(path + "exp", fed["exp"]), stateDue(path + "level", fed["level"]),
                                  stateDue("player.beast_feeding.free_num", feedingsLeft(feeding(c)))});
          }},
         {"lsbtep",
          [](Context& c) {
              Json& record = evolving(c);
              return Json::array({stateDue(beastPath(c) + onTrial(c), lockedAsAsked(c, record[onTrial(c)]))});
          }},
         {"rsbtep",
          [](Context& c) {
              Json& record = evolving(c);
              return Json::array({stateDue(beastPath(c) + onTrial(c), rerolled(c, record, lockedOnTrial(c, record))),
                                  stateDue(beastPath(c) + "rolls", rollsAfter(record))});
          }},
         {"abepm",
          [](Context& c) {
              return Json::array({stateDue(beastPath(c) + "modify_evolve_property", openedRoll(c, evolving(c)))});
          }},
         {"tc",
          [](Context& c) {
              const Json& temple = c.table("temple").require(c.params["temple_id"]);
              return Json::array({stateDue("player.temples", withComposed(c.player["temples"], temple["id"].asInt()))});
          }},
         {"cir",
          [](Context& c) {
              const Json& avatar = c.table("avatarhall").require(c.params["icon_id"]);
              return Json::array({stateDue("player.avatars", withComposed(c.player["avatars"], avatar["id"].asInt()))});
          }},
         {"mchn",
          [](Context& c) {
              const Json& captures = buildingCaptures(c);
              for (size_t index = 0; index < captures.size(); ++index) {
                  if (captures.at(index)["id"] == c.params["capture_id"])
                      return Json::array(
                          {stateDue(fmt::format("player.prison.captures.{}.hero_name", index), captiveNameAsked(c))});
              }
              return Json();
          }}},
    .onDevelop =
        [](Context& c) {
            developPresets(c);
            developTemples(c);
        },
});

}  // namespace
}  // namespace sandbox
