// The lord's profile and the hero: names, heads, the headline, skill points and their resets, and the hero presets.
//
// player["lord"]: {"nickname", "head", "headlines"}. world("nicknames"): each lord's name, in lower case, to its
// player. player["general"] is the player feature's record; this one keeps its name, head, points and "skill_tree"
// (skill id to level). player["hero_presets"]: {"slot_max", "list"}, each preset {"id", "status", "name",
// "hero_skill"}, and "resting": by hero id, the builds ("hero_skill") that each preset keeps of a hero resting in the
// hall, by preset id.

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Sandbox/Features/Lord.h"

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/BattlePass.h"
#include "Sandbox/Features/Chat.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Forge.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Research.h"
#include "Sandbox/Features/Vip.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Text.h"

namespace sandbox {
namespace {

constexpr int32_t kLordFirstHero = 75900;
constexpr int32_t kLordFirstHead = 1;
constexpr int32_t kHeroHeads = 18;
constexpr int32_t kStartingSkillPoints = 5;
constexpr int32_t kStartingMonsterPoints = 2;
/// The slots that a lord may fill, and the presets that he holds at first.
constexpr int32_t kPresetSlots = 3;
constexpr int32_t kFirstPresets = 2;
constexpr int32_t kShortestName = 3;
constexpr int32_t kLongestName = 12;
/// What the profile's box lets a lord type as the line under his name.
constexpr size_t kLongestHeadline = 50;
constexpr size_t kLongestPresetName = 20;
constexpr int32_t kFrameFactor = 10000;
/// A dead hero's status while he may be revived, and once he may not.
constexpr int32_t kDeadHero = 3;
constexpr int32_t kDeadForGood = 4;
/// A hero revived stands at home.
constexpr int32_t kRevivedHero = 0;
constexpr int32_t kGraveyard = 102800;

constexpr int32_t kHeroRename = 1000040;
constexpr int32_t kHeroPortrait = 1000041;
constexpr int32_t kLordRename = 1000042;
constexpr int32_t kLordHead = 1000043;
constexpr int32_t kSkillReset = 1000050;
constexpr int32_t kPhoenixFeather = 1000120;
constexpr int32_t kPresetActivation = 1000210;
constexpr int32_t kPresetReset = 1000212;

// A preset's "status": one that may be activated, the active one, and one that can be neither activated nor reset.
constexpr int32_t kIdlePreset = 0;
constexpr int32_t kActivePreset = 1;

// The refusal codes, whose texts the client shows.
constexpr int32_t kLordBadName = 121001;
constexpr int32_t kLordNameTaken = 121002;
constexpr int32_t kBadHead = 121003;
constexpr int32_t kSkillLocked = 121005;
constexpr int32_t kTooFewPoints = 121006;
constexpr int32_t kNoSuchPreset = 121007;
constexpr int32_t kHeroAlive = 121009;
constexpr int32_t kTooLittleLoyalty = 123003;
constexpr int32_t kPresetNotUsable = 121013;
constexpr int32_t kBadHeadline = 121015;
constexpr int32_t kBadPresetName = 121016;

Json& lord(Context& c) { return c.player["lord"]; }
Json& hero(Context& c) { return c.player["general"]; }
Json& presets(Context& c) { return c.player["hero_presets"]["list"]; }
void renewPresetBuilds(Context& c);

std::string asciiLowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

/// The key of a name among the lords' names: two spellings of the same letters, in either case, are one name.
std::string lowered(const std::string& name) { return asciiLowered(composed(name)); }

/// The characters of a name, as the keyboard counts them; none for one that no keyboard types.
int64_t lengthOf(const Json& name) {
    return isTyped(name, kLongestName, Typed::kName) ? static_cast<int64_t>(characterCount(name.asString()).value_or(0))
                                                     : 0;
}

/// The form in which a name and a key that an older sandbox kept compare: that one kept a name under its letters
/// lowered as they were typed, accents apart or not, so that the accented capitals of a name read as their small
/// letters.
std::string olderKeyForm(const std::string& text) { return composed(asciiLowered(decomposed(text))); }

/// The lord whose name reads as this one, or null. An older sandbox kept a name that was typed with its accents apart
/// under that spelling, which the key of the same name as most keyboards type it misses: such keys, which are not in
/// the composed form, are compared by their letters too.
const Json& ownerOf(Context& c, const std::string& name) {
    const Json& names = std::as_const(c.world("nicknames"));
    const Json& owner = names[lowered(name)];
    // A name without accents is the same in every form.
    if (!owner.isNull() || std::ranges::all_of(name, [](unsigned char byte) { return byte < 0x80; })) return owner;
    const std::string form = olderKeyForm(name);
    for (const auto& [stored, older] : names.members()) {
        if (stored != composed(stored) && olderKeyForm(stored) == form) return older;
    }
    return owner;
}

bool isFree(Context& c, const std::string& name) {
    const Json& owner = ownerOf(c, name);
    return owner.isNull() || owner.asString() == c.uid;
}

/// Whether a name, in the one form of names, is of a length and a shape that a lord or hero may bear: no space at
/// either end.
bool isWellFormed(const std::string& name) {
    const int64_t length = lengthOf(Json(name));
    return length >= kShortestName && length <= kLongestName && name.front() != ' ' && name.back() != ' ';
}

std::string requireName(Context& c, const char* member, bool unique) {
    // Kept in the one form of names, as it reads.
    const std::string name = composed(c.params[member].asString());
    require(isWellFormed(name), kLordBadName);
    require(!unique || isFree(c, name), kLordNameTaken);
    return name;
}

/// Takes `cost` of the lord's alliance loyalty, refusing when he holds less; his membership tells what is left.
void payLoyalty(Context& c, int64_t cost) {
    Json& held = c.player["user"]["contribution"];
    require(held.asInt() >= cost, kTooLittleLoyalty);
    held = held.asInt() - cost;
    alliance::tell(c);
}

/// Buys the use of an item at its price: in diamonds while the lord holds enough, else in alliance loyalty where the
/// item has a price in it, as the game's confirmation offers whichever of the two he can pay. Short of both, the
/// refusal names the loyalty that the alliance price asks for, or the diamonds where it has none.
void payPrice(Context& c, int32_t itemId) {
    const Json& item = c.table("item").require(itemId);
    const int64_t price = item["price"].asInt();
    const int64_t loyalty = item["price_alliance"].asInt();
    if ((price > 0 && city::amount(c, city::kDiamonds) >= price) || loyalty <= 0) {
        city::pay(c, fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds), price));
        return;
    }
    payLoyalty(c, loyalty);
}

/// A change costs its item, or the item's price.
void payForChange(Context& c, int32_t itemId) {
    if (c.params["use_item"].asBool()) {
        items::take(c, itemId, 1);
        items::pushBag(c);
        return;
    }
    payPrice(c, itemId);
}

// --- The profile

/// The camps that the lord keeps in the events.
Json campsOf(Context& c) {
    Json camps = Json::array();
    for (const std::string& event : c.player["events"].keys()) {
        if (const int64_t camp = c.player["events"][event]["camp"].asInt(); camp > 0) camps.push(camp);
    }
    return camps;
}

/// Every statistic that a profile holds. What the sandbox never plays stays 0: traps in battle (no battle uses them),
/// cities destroyed, heroes who escaped, diamonds sent to allies, the power of quests (whose tables give none) and
/// translations.
constexpr std::string_view kStatistics =
    "battle_win battle_fail attack_win attack_fail defense_win defense_fail battle_rate scout kills "
    "destroy_trap lose_troop lose_trap battle_troop_rate enter_hospital_troop enter_enemy_hospital_troop "
    "destroy_city be_destroy_city kill_monster troop_power trap_power building_power task_power "
    "research_power general_power be_kills capture_hero execute_hero escape_hero escape_self_hero "
    "capture_self_hero execute_self_hero help_wood help_iron help_food help_gold help_stone bounty "
    "help_diamond alliance_help gather_total join_events correct_translate rank_power rank_kills "
    "rank_battle_troop_rate rank_destroy_city rank_battle_win rank_battle_rate rank_alliance_war_win "
    "rank_alliance_war_rate rank_capture_hero rank_execute_hero rank_bounty rank_destroy_trap "
    "rank_correct_translate rank_gather_total rank_kill_monster";
constexpr std::string_view kRankPrefix = "rank_";

/// What the profile's statistics count of the lord, but the ranks: the deeds, the power and its parts (what the
/// buildings, the research, the troops and the traps give, and the hero's levels with what a developed lord came
/// with), the heroes taken, the graves and the events joined; and the alliance wars that his rallies won and lost, by
/// which alone he is ranked.
Json countsOf(Context& c) {
    const Json& user = std::as_const(c.player)["user"];
    const Json& graves = std::as_const(c.player)["graves"];
    Json counts = ranks::deedStatistics(c);
    const int64_t warsWon = ranks::deed(c, "alliance_war_win");
    const int64_t wars = warsWon + ranks::deed(c, "alliance_war_fail");
    counts["alliance_war_win"] = warsWon;
    counts["alliance_war_rate"] = wars > 0 ? 100.0 * static_cast<double>(warsWon) / static_cast<double>(wars) : 0.0;
    int64_t hero = user["power"].asInt();
    for (const char* part : {"building_power", "research_power", "troop_power", "trap_power"}) {
        counts[part] = user[part].asInt();
        hero -= user[part].asInt();
    }
    return counts.merge({{"power", user["power"].asInt()},
                         {"power_total", user["power"].asInt()},
                         {"general_power", hero},
                         {"be_kills", static_cast<int64_t>(graves["bekill_list"].size())},
                         {"capture_hero", ranks::deed(c, "capture_hero")},
                         {"execute_hero", static_cast<int64_t>(graves["execute_list"].size())},
                         {"join_events", static_cast<int64_t>(campsOf(c).size())}});
}

/// The profile's statistics: every key, the lord's counts, and his place among all lords in each that is ranked (1
/// the most; 0 for none of it).
Json statisticsOf(Context& c) {
    const Json own = countsOf(c);
    std::vector<Json> others;
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        Context other = c.as(uid);
        others.push_back(countsOf(other));
    }
    Json statistics = Json::object();
    for (const Json& name : Json(kStatistics).split(' ')) {
        const std::string key = name.asString();
        if (!key.starts_with(kRankPrefix)) {
            statistics[key] = own[key].isNull() ? Json(0) : own[key];
            continue;
        }
        const std::string counted(key.substr(kRankPrefix.size()));
        const double mine = own[counted].asDouble();
        const auto above =
            std::ranges::count_if(others, [&](const Json& other) { return other[counted].asDouble() > mine; });
        statistics[key] = mine > 0 ? static_cast<int64_t>(above) + 1 : 0;
    }
    // The total, which the profile lists above its parts.
    statistics["power_total"] = own["power_total"];
    return statistics;
}

Json describeLord(Context& c) {
    const Json& village = c.player["village"];
    const Json onMap = alliance::ownerOnMap(c);
    const int64_t vipLevel = vip::activeLevel(c);
    Json titles = world::kingdomTitles(c, c.uid);
    // The first that he holds in the kingdom that he is in now: a king's own before any other.
    int64_t titleHere = 0;
    for (const Json& title : titles) {
        if (titleHere == 0 && title["world_server_id"] == c.player["user"]["world_server_id"])
            titleHere = title["kingdom_title"].asInt();
    }
    // Beside them, the titles of the boards whose ranking he heads.
    for (const Json& title : battle_pass::titlesOf(c, c.uid)) titles.push(title);
    Json described = lord(c).with({{"target_id", c.uid},
                                   {"server_id", kServerId},
                                   {"world_server_id", kServerId},
                                   {"x", village["x"]},
                                   {"y", village["y"]},
                                   {"power", c.player["user"]["power"].asInt()},
                                   {"custom_head", custom_head::shown(c.player)},
                                   {"loyalty", c.player["user"]["contribution"].asInt()},
                                   {"vip", vipLevel},
                                   {"vip_status", vipLevel > 0 ? 1 : 0},
                                   {"cemetery_lv", city::level(c, kGraveyard)},
                                   {"kingdom_titles", titles},
                                   {"kingdom_title", titleHere},
                                   // Cities bear no names of their own.
                                   {"city_name", ""},
                                   {"buff", effects::runningBuffs(c)},
                                   // No yearly ranking has ended yet, so no places in one are held.
                                   {"annual_user_rank", Json::array()},
                                   {"my_annual_user_rank", Json::array()},
                                   {"user_camp_ids", campsOf(c)},
                                   {"statistics", statisticsOf(c)}});
    if (!onMap.empty()) {
        described.merge({{"aid", onMap["alliance_id"]},
                         {"alliance_shortname", onMap["alliance_short_name"]},
                         {"alliance_name", onMap["alliance_name"]},
                         {"privilege", onMap["privilege"]}});
    }
    return described;
}

/// The lord's profile as his own game reads it: with the level of his scouts, which go out once the Scouting
/// research has a level and show more with each. The game takes a profile of its own lord without it for level 0.
Json describeOwn(Context& c) {
    return describeLord(c).with(
        {{"scout_level", static_cast<int64_t>(research::effects(c)[research::kScoutingEffect])}});
}

Json lordInfo(Context& c) {
    const Json target = c.params["target_id"].asString().empty() ? Json(c.uid) : c.params["target_id"];
    if (target.asString() == c.uid) return describeOwn(c);
    require(c.hasPlayer(target), kGeneralError);
    Context other = c.as(target);
    return describeLord(other);
}

Json heroInfo(Context& c) {
    const Json target = c.params["target_id"].asString().empty() ? Json(c.uid) : c.params["target_id"];
    require(c.hasPlayer(target), kGeneralError);
    Context other = c.as(target);
    return heroes::describe(other);
}

Json rename(Context& c) {
    const std::string name = requireName(c, "nickname", true);
    // The name that the lord bears already is no change, and costs nothing.
    if (name == lord(c)["nickname"].asString()) return {{"nickname", name}};
    payForChange(c, kLordRename);
    // An older sandbox kept a name under its key as it was typed.
    const std::string before = lord(c)["nickname"].asString();
    c.world("nicknames").erase(lowered(before));
    c.world("nicknames").erase(asciiLowered(before));
    c.world("nicknames")[lowered(name)] = c.uid;
    lord(c)["nickname"] = name;
    c.player["user"]["nickname"] = name;
    chat::tellPanelsShowing(c);
    return {{"nickname", name}};
}

Json checkLordName(Context& c) {
    // A name that the rename would refuse is none that may be used.
    const std::string name = c.params["nickname"].asString();
    return {{"nickname", name}, {"flag", isWellFormed(composed(name)) && isFree(c, name)}};
}

Json renameHero(Context& c) {
    const std::string name = requireName(c, "hero_name", false);
    if (name == hero(c)["hero_name"].asString()) return {{"hero_name", name}};
    payForChange(c, kHeroRename);
    hero(c)["hero_name"] = name;
    return {{"hero_name", name}};
}

Json writeHeadline(Context& c) {
    require(isTyped(c.params["headlines"], kLongestHeadline, Typed::kLine), kBadHeadline);
    lord(c)["headlines"] = c.params["headlines"].asString();
    return {{"headlines", lord(c)["headlines"]}};
}

/// A head is a portrait of the avatar hall plus 10000 times a frame; those of the hall's shop must have been bought.
/// A head value of a portrait and a frame that everyone has or the lord has bought in the hall.
void requireUsableHead(Context& c, int64_t head) {
    const Table& hall = c.table("avatarhall");
    const auto isUsable = [&](int64_t id, int64_t type) {
        const Json& row = hall[id];
        return !row.isNull() && row["type"].asInt() == type &&
               (row["lock"].asInt() == 0 || c.player["avatars"].contains(id));
    };
    require(isUsable(head % kFrameFactor, 0) && (head / kFrameFactor == 0 || isUsable(head / kFrameFactor, 1)),
            kBadHead);
}

Json changeHead(Context& c) {
    const int64_t head = c.params["head"].asInt();
    requireUsableHead(c, head);
    const bool pictureShown = !custom_head::shown(c.player).empty();
    if (head == lord(c)["head"].asInt() && !pictureShown) return {{"head", head}};
    payForChange(c, kLordHead);
    lord(c)["head"] = head;
    // A portrait chosen is shown in place of an uploaded picture.
    if (!std::as_const(c.player)["custom_head"]["used"].isNull()) c.player["custom_head"]["worn"] = false;
    // The user record carries it too, as the lists of other lords read it.
    c.player["user"]["head"] = head;
    return {{"head", head}};
}

/// The portrait that a request gives the hero.
int64_t heroHeadAsked(Context& c) { return c.params["hero_head"].asInt(); }

Json changeHeroHead(Context& c) {
    const int64_t head = heroHeadAsked(c);
    require(head >= kLordFirstHead && head <= kHeroHeads, kBadHead);
    if (head == hero(c)["hero_head"].asInt()) return {{"hero_head", head}, {"hero_id", hero(c)["hero_id"]}};
    payForChange(c, kHeroPortrait);
    hero(c)["hero_head"] = head;
    return {{"hero_head", head}, {"hero_id", hero(c)["hero_id"]}};
}

/// A hero alive again, or in a fallen one's place, has no revival running.
void endRevival(Json& general) {
    general.erase("revive_starttime");
    general.erase("revive_endtime");
}

/// A dead hero comes back while his time for revival lasts, paid for with the revival item's price in diamonds or in
/// loyalty, or with the item.
Json reviveHero(Context& c) {
    Json& general = hero(c);
    require(general["status"].asInt() == kDeadHero, kHeroAlive);
    const Json& feather = c.table("item").require(kPhoenixFeather);
    if (c.params["purchase_by_contribution"].asBool()) {
        payLoyalty(c, feather["price_alliance"].asInt());
    } else if (c.params["purchase"].asBool()) {
        city::pay(c, fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds), feather["price"].asInt()));
    } else {
        items::take(c, kPhoenixFeather, 1);
        items::pushBag(c);
    }
    general["status"] = kRevivedHero;
    endRevival(general);
    return heroes::describe(c);
}

/// A dead hero makes way for a new one of the same kind, with the chosen portrait, at the first level and with the
/// starting points: the figures of the lord's record that a recruit takes up.
Json recruited(Context& c) {
    const Json& general = hero(c);
    require(general["status"].asInt() == kDeadHero || general["status"].asInt() == kDeadForGood, kHeroAlive);
    const int64_t head = c.params["head"].asInt();
    require(head >= kLordFirstHead && head <= kHeroHeads, kBadHead);
    return {{"hero_head", head},
            {"status", 0},
            {"level", 1},
            {"exp", 0},
            {"exp_max", heroes::experienceFor(1)},
            {"skill_point", kStartingSkillPoints},
            {"monster_point", kStartingMonsterPoints},
            {"skill_tree", Json::object()}};
}

Json recruitHero(Context& c) {
    Json& general = hero(c);
    general.merge(recruited(c));
    endRevival(general);
    // The level at which the fallen hero waited for an item is not the recruit's, nor are his presets' builds.
    general.erase("upgrade_item");
    renewPresetBuilds(c);
    return heroes::describe(c);
}

// --- Skills

/// The pool of points that a skill draws on.
const char* poolOf(const Json& skill) { return skill["type1"].asInt() == 0 ? "skill_point" : "monster_point"; }

/// Entry `index` of a ";" list of numbers, 0 past its end.
int64_t entryOf(const Json& skill, const char* column, int64_t index) {
    const std::string text = skill[column].asString();
    if (text.empty()) return 0;
    const Json entries = skill[column].split(';');
    return index >= 0 && index < static_cast<int64_t>(entries.size()) ? entries.at(static_cast<size_t>(index)).asInt()
                                                                      : 0;
}

/// What the levels from `from` up to `to` cost: entry i of "skill_point" is the price of level i + 1.
int64_t costOf(const Json& skill, int64_t from, int64_t to) {
    int64_t cost = 0;
    for (int64_t level = from; level < to; ++level) cost += entryOf(skill, "skill_point", level);
    return cost;
}

/// The level to which a request learns its skill: the one that "skill_add_points" names.
int64_t levelAsked(Context& c) { return c.params["skill_add_points"].asInt(); }

/// Raises a skill of a build (the hero, or a preset's "hero_skill") to the level that "skill_add_points" names,
/// paying each new level's points, and gives the level. The hero's own level must reach what the new level asks for.
int64_t learn(Context& c, Json& build) {
    const Json& skill = c.table("skill").require(c.params["skill_id"]);
    // The hall shows a resting hero's tree too; a build learns only what is the leading hero's own.
    require(skill["hero_id"].asInt() == hero(c)["hero_id"].asInt(), kSkillLocked);
    const int64_t target = levelAsked(c);
    Json& tree = build["skill_tree"];
    for (const Json& part : skill["condition"].split('|')) {
        const Json pair = part.split(';');
        require(pair.size() < 2 || tree[pair.at(0)].asInt() >= pair.at(1).asInt(), kSkillLocked);
    }
    const int64_t current = tree[skill["id"]].asInt();
    require(target > current && target <= skill["lv_max"].asInt(), kSkillLocked);
    require(hero(c)["level"].asInt() >= entryOf(skill, "hero_lv", target - 1), kSkillLocked);
    const char* pool = poolOf(skill);
    const int64_t cost = costOf(skill, current, target);
    require(build[pool].asInt() >= cost, kTooFewPoints);
    build[pool] -= cost;
    tree[skill["id"]] = target;
    return target;
}

Json learnSkill(Context& c) {
    Json& general = hero(c);
    const int64_t level = learn(c, general);
    effects::refresh(c);
    return {{"node", {{c.params["skill_id"].asString(), level}}},
            {"skill_point", general["skill_point"]},
            {"monster_point", general["monster_point"]}};
}

/// Returns the points spent on one tree: reset type 0 is the skills, any other the monster hunt.
/// The tree that a reset of skills empties: the lord's skills (0) or his beasts' (1).
int64_t resetType(Context& c) { return c.params["reset_type"].asInt() == 0 ? 0 : 1; }

/// Whether the skill is of the tree that the reset empties.
bool isOfReset(Context& c, const std::string& id, int64_t type) {
    return c.table("skill")[id]["type1"].asInt() == type;
}

/// The points that a reset of skills gives back: what every skill learned in its tree cost.
int64_t pointsGivenBack(Context& c, int64_t type) {
    const Json& tree = std::as_const(hero(c))["skill_tree"];
    int64_t points = 0;
    for (const std::string& id : tree.keys()) {
        if (isOfReset(c, id, type)) points += costOf(c.table("skill")[id], 0, tree[id].asInt());
    }
    return points;
}

Json resetSkills(Context& c) {
    const int64_t type = resetType(c);
    const int32_t itemId = kSkillReset + static_cast<int32_t>(type);
    Json& general = hero(c);
    Json& tree = general["skill_tree"];
    const auto learned = [&](const std::string& id) { return isOfReset(c, id, type); };
    // A tree with nothing learned has nothing to give back, and costs nothing.
    if (std::ranges::none_of(tree.keys(), learned)) return {{"general", heroes::describe(c)}, {"skill", tree}};
    payForChange(c, itemId);
    general[type == 0 ? "skill_point" : "monster_point"] += pointsGivenBack(c, type);
    for (const std::string& id : tree.keys()) {
        if (learned(id)) tree.erase(id);
    }
    effects::refresh(c);
    Json reply{{"general", heroes::describe(c)}, {"skill", tree}};
    if (c.params["use_item"].asBool()) reply["item_id"] = itemId;
    return reply;
}

/// A hero's effects count while he stands by the city or leads a march: not while he lies dead.
bool heroCounts(const Json& general) {
    const int64_t status = general["status"].asInt();
    return status == 0 || status == 1;
}

/// What the hero's learned skills grant: each of a skill's effects at its value for the level learned, the skill's
/// "value" cell holding one ";" list of values a level for each effect, "|" between them.
effects::Amounts skillsGrant(Context& c) {
    effects::Amounts amounts;
    const Json& general = std::as_const(c.player)["general"];
    if (!heroCounts(general)) return amounts;
    for (const auto& [id, level] : general["skill_tree"].members()) {
        const Json& skill = c.table("skill")[id];
        const Json ids = skill["effect"].split('|');
        const Json values = skill["value"].split('|');
        for (size_t effect = 0; effect < ids.size() && effect < values.size(); ++effect) {
            const Json levels = values.at(effect).split(';');
            const int64_t index = level.asInt() - 1;
            if (index < 0 || index >= static_cast<int64_t>(levels.size())) continue;
            amounts[static_cast<int32_t>(ids.at(effect).asInt())] += levels.at(static_cast<size_t>(index)).asDouble();
        }
    }
    return amounts;
}

Json skillsRead(Context& c) {
    const Json& general = std::as_const(c.player)["general"];
    return Json::array({general["skill_tree"], heroCounts(general)});
}

const effects::SourceRegistration kSkills("skill", skillsGrant, skillsRead);

// --- Presets

Json& requirePreset(Context& c, const Json& id) {
    Json* preset = presets(c).find("id", id);
    require(preset != nullptr, kNoSuchPreset);
    return *preset;
}

/// The name that a preset has until its lord gives it one, as it is stored.
constexpr char kPresetName[] = "Preset {}";

/// The presets with the places that the forge keeps for each; a name that no lord gave reads in the player's words.
Json describePresets(Context& c) {
    Json list = Json::array();
    for (const Json& preset : presets(c)) {
        Json described = preset.with({{"hero_equipment", forge::describePresetSet(c, preset["id"])}});
        if (const std::string id = std::to_string(preset["id"].asInt());
            preset["name"].asString() == fmt::format(kPresetName, id)) {
            described["name"] = c.words("Preset {0}", {id});
        }
        list.push(std::move(described));
    }
    return {{"slot_max", c.player["hero_presets"]["slot_max"]}, {"hero_presets", list}};
}

/// The points of a pool that the lord has earned: those that he holds and those that his own tree has spent.
int64_t earnedPoints(Context& c, const Json& general, const char* pool) {
    int64_t points = general[pool].asInt();
    for (const auto& [id, level] : general["skill_tree"].members()) {
        const Json& skill = c.table("skill")[id];
        if (std::string_view(poolOf(skill)) == pool) points += costOf(skill, 0, level.asInt());
    }
    return points;
}

/// A new build of the skills of the hero `general`, with every point that he has earned to spend.
Json newBuild(Context& c, const Json& general) {
    return {{"skill_point", earnedPoints(c, general, "skill_point")},
            {"monster_point", earnedPoints(c, general, "monster_point")},
            {"skill_tree", Json::object()}};
}

/// A new preset of the lord's skills, with every point that he has earned to spend.
Json newPreset(Context& c, int64_t id) {
    return {{"id", id},
            {"status", kIdlePreset},
            {"name", fmt::format(kPresetName, id)},
            {"hero_skill", newBuild(c, hero(c))}};
}

Json learnPresetSkill(Context& c) {
    Json& preset = requirePreset(c, c.params["presets_id"]);
    learn(c, preset["hero_skill"]);
    return {{"presets_id", preset["id"]}, {"status", preset["status"]}, {"hero_skill", preset["hero_skill"]}};
}

/// The preset screens learn of every change from the list that follows it.
void pushPresets(Context& c) { c.pushAfterReply("egpd", describePresets(c)); }

/// Every preset starts a new build of the leading hero, as one who has just come: with all that he has earned.
void renewPresetBuilds(Context& c) {
    const Json build = newBuild(c, hero(c));
    for (Json& preset : presets(c)) preset["hero_skill"] = build;
    pushPresets(c);
}

/// A preset's build is of the leading hero's skills, which its screens draw and count. As another hero takes the lead,
/// each preset keeps the build of the one who led for when he leads again, and takes up the newcomer's: the one that it
/// kept of him, or a new one with every point that he has earned.
void followLeader(Context& c, int64_t leaving) {
    Json& resting = c.player["hero_presets"]["resting"];
    const std::string coming = std::to_string(hero(c)["hero_id"].asInt());
    const Json kept = resting.has(coming) ? resting[coming] : Json::object();
    resting.erase(coming);
    Json& left = resting[std::to_string(leaving)];
    for (Json& preset : presets(c)) {
        const std::string id = std::to_string(preset["id"].asInt());
        left[id] = preset["hero_skill"];
        preset["hero_skill"] = kept.has(id) ? kept[id] : newPreset(c, preset["id"].asInt())["hero_skill"];
    }
    pushPresets(c);
}

/// A preset's change costs its item while the lord holds one, else its price in diamonds, else in loyalty.
void payForPreset(Context& c, int32_t itemId) {
    if (items::count(c, itemId) > 0) {
        items::take(c, itemId, 1);
        items::pushBag(c);
        return;
    }
    payPrice(c, itemId);
}

/// A preset's status once the preset `activated` is made active: that one active, the one that was active idle, and
/// any other as it stands.
Json statusOnActivation(const Json& preset, const Json& activated) {
    if (preset["id"] == activated) return kActivePreset;
    return preset["status"].asInt() == kActivePreset ? Json(kIdlePreset) : preset["status"];
}

/// The preset that an activation asks for, the one that it may make active.
Json presetToActivate(Context& c) {
    const Json& preset = requirePreset(c, c.params["presets_id"]);
    require(preset["status"].asInt() == kIdlePreset, kPresetNotUsable);
    return preset["id"];
}

void activatePreset(Context& c) {
    const Json id = presetToActivate(c);
    payForPreset(c, kPresetActivation);
    for (Json& preset : presets(c)) preset["status"] = statusOnActivation(preset, id);
    pushPresets(c);
}

/// A preset as its reset leaves it: as a new one, in the status that it had.
Json presetReset(Context& c, const Json& preset) {
    return newPreset(c, preset["id"].asInt()).with({{"status", preset["status"]}});
}

/// A reset empties the preset's places and gives back its points; an active preset stays active.
void resetPreset(Context& c) {
    Json& preset = requirePreset(c, c.params["presets_id"]);
    require(preset["status"].asInt() == kIdlePreset || preset["status"].asInt() == kActivePreset, kPresetNotUsable);
    // A preset that is as a new one already, with no equipment placed, has nothing to reset, and costs nothing.
    const Json fresh = presetReset(c, preset);
    if (preset.sameText(fresh) && std::as_const(c.player)["forge"]["presets"][preset["id"]].empty()) {
        pushPresets(c);
        return;
    }
    payForPreset(c, kPresetReset);
    Json& places = c.player["forge"]["presets"];
    if (places.isObject()) places.erase(preset["id"]);
    preset = fresh;
    pushPresets(c);
}

void renamePreset(Context& c) {
    require(isTyped(c.params["name"], kLongestPresetName, Typed::kName), kBadPresetName);
    requirePreset(c, c.params["presets_id"])["name"] = c.params["name"].asString();
    pushPresets(c);
}

/// A lord whose experience has reached the top of a locked level spends the items that the level asks for ("id;count"
/// in "upgrade_item") and goes up a level; the client hears it as a lord's level push.
Json unlockLevel(Context& c) {
    Json& general = hero(c);
    const Json cost = general["upgrade_item"].asString().empty() ? Json::array() : general["upgrade_item"].split(';');
    require(cost.size() == 2 && general["exp"].asInt() >= general["exp_max"].asInt(), kGeneralError);
    items::take(c, static_cast<int32_t>(cost[0].asInt()), cost[1].asInt());
    items::pushBag(c);
    // The held experience takes the hero on as any level does, with its points and power and its level's push.
    general.erase("upgrade_item");
    heroes::addExperience(c, 0);
    return Json::object();
}

void givePoints(Context& c, int64_t skillPoints, int64_t monsterPoints) {
    for (Json& preset : presets(c)) {
        Json& build = preset["hero_skill"];
        build["skill_point"] = build["skill_point"].asInt() + skillPoints;
        build["monster_point"] = build["monster_point"].asInt() + monsterPoints;
    }
    pushPresets(c);
}

// --- Hooks

void createLord(Context& c) {
    const std::string name = fmt::format("Lord{}", c.uid);
    lord(c) = {{"nickname", name}, {"head", kLordFirstHead}, {"headlines", ""}};
    c.world("nicknames")[lowered(name)] = c.uid;
    c.player["user"]["nickname"] = name;
    c.player["user"]["head"] = kLordFirstHead;
    hero(c).merge({{"hero_id", kLordFirstHero},
                   {"hero_name", "Aldric"},
                   {"hero_head", kLordFirstHead},
                   {"status", 0},
                   {"skill_point", kStartingSkillPoints},
                   {"monster_point", kStartingMonsterPoints},
                   {"skill_tree", Json::object()}});
    c.player["hero_presets"]["slot_max"] = kPresetSlots;
    presets(c) = Json::array();
    for (int64_t id = 1; id <= kFirstPresets; ++id)
        presets(c).push(newPreset(c, id).with({{"status", id == 1 ? kActivePreset : kIdlePreset}}));
}

/// A developed lord has bought the hall's golden frame, besides the plain one that everyone has.
void ownGoldenFrame(Context& c) {
    constexpr int64_t kGoldenFrame = 1001;
    if (!c.player["avatars"].contains(kGoldenFrame)) c.player["avatars"].push(kGoldenFrame);
}

const Registration kLord({
    .name = "lord",
    .commands =
        {
            {"gu", lordInfo},
            {"ghi", heroInfo},
            {"mun", rename},
            {"cn", checkLordName},
            {"mhn", renameHero},
            {"muhl", writeHeadline},
            {"muh", changeHead},
            {"mhh", changeHeroHead},
            {"rhe", reviveHero},
            {"rher", recruitHero},
            {"lsp", learnSkill},
            {"rsp", resetSkills},
            {"plsp", learnPresetSkill},
            {"pa", activatePreset},
            {"pre", resetPreset},
            {"psn", renamePreset},
            {"uhl", unlockLevel},
        },
    // The points that a reset of skills gives back, and those of the levels that a level's item lets the hero reach.
    // The names that a rename leaves.
    .gifts = {{"mun",
               [](Context& c) {
                   const std::string name = requireName(c, "nickname", true);
                   return Json::array({stateDue("player.lord.nickname", name), stateDue("player.user.nickname", name)});
               }},
              {"mhn",
               [](Context& c) {
                   return Json::array({stateDue("player.general.hero_name", requireName(c, "hero_name", false))});
               }},
              // The hero's new portrait, and a hero revived: at home, with no revival running.
              {"mhh", [](Context& c) { return Json::array({stateDue("player.general.hero_head", heroHeadAsked(c))}); }},
              {"rhe",
               [](Context&) {
                   return Json::array({stateDue("player.general.status", kRevivedHero),
                                       stateDue("player.general.revive_endtime", Json())});
               }},
              // The level that a skill is learned to.
              {"lsp",
               [](Context& c) {
                   return Json::array({stateDue(
                       fmt::format("player.general.skill_tree.{}", c.params["skill_id"].asString()), levelAsked(c))});
               }},
              {"plsp",
               [](Context& c) {
                   const Json& list = presets(c);
                   const Json* preset = list.find("id", c.params["presets_id"]);
                   if (!preset) return Json();
                   return Json::array({stateDue(fmt::format("player.hero_presets.list.{}.hero_skill.skill_tree.{}",
                                                            preset - list.begin(), c.params["skill_id"].asString()),
                                                levelAsked(c))});
               }},
              // A hero recruited: the figures that he takes up, no revival nor item awaited, and a new build in
              // each preset.
              {"rher",
               [](Context& c) {
                   const Json recruit = recruited(c);
                   Json dues = Json::array();
                   for (const auto& [field, value] : recruit.members())
                       dues.push(stateDue("player.general." + field, value));
                   for (const char* gone : {"revive_endtime", "upgrade_item"})
                       dues.push(stateDue(fmt::format("player.general.{}", gone), Json()));
                   const Json build = newBuild(c, hero(c).with(recruit));
                   for (size_t index = 0; index < presets(c).size(); ++index)
                       dues.push(stateDue(fmt::format("player.hero_presets.list.{}.hero_skill", index), build));
                   return dues;
               }},
              // The status of each preset once one is made active.
              {"pa",
               [](Context& c) {
                   const Json activated = presetToActivate(c);
                   Json dues = Json::array();
                   size_t index = 0;
                   for (const Json& preset : presets(c))
                       dues.push(stateDue(fmt::format("player.hero_presets.list.{}.status", index++),
                                          statusOnActivation(preset, activated)));
                   return dues;
               }},
              // A preset reset, with no equipment placed.
              {"pre",
               [](Context& c) {
                   const Json& list = presets(c);
                   const Json* preset = list.find("id", c.params["presets_id"]);
                   if (!preset) return Json();
                   Json dues = Json::array({stateDue(fmt::format("player.hero_presets.list.{}", preset - list.begin()),
                                                     presetReset(c, *preset))});
                   const std::string placed = (*preset)["id"].asString();
                   if (!std::as_const(c.player)["forge"]["presets"][placed].empty())
                       dues.push(stateDue(fmt::format("player.forge.presets.{}", placed), Json()));
                   return dues;
               }},
              // The points that a reset of skills gives back, and those of the levels that a level's item lets the
              // hero reach.
              {"rsp",
               [](Context& c) {
                   const int64_t type = resetType(c);
                   return Json::array(
                       {goodOf(type == 0 ? "skill points" : "monster points", {}, pointsGivenBack(c, type))});
               }},
              {"uhl",
               [](Context& c) {
                   const heroes::LevelPoints points = heroes::pointsOfHeldLevels(c);
                   return Json::array(
                       {goodOf("skill points", {}, points.skill), goodOf("monster points", {}, points.monster)});
               }}},
    .onNewPlayer = createLord,
    .onDevelop = ownGoldenFrame,
    .onLoggedIn = [](Context& c) { c.push("egpd", describePresets(c)); },
});

}  // namespace

void lord::changeLook(Context& c, int64_t head, bool custom) {
    require(!custom || !c.player["custom_head"]["used"].asString().empty(), kBadHead);
    requireUsableHead(c, head);
    // The look that the lord shows already is no change, and costs nothing.
    const bool shown = !custom_head::shown(c.player).empty();
    Json& look = c.player["lord"];
    if (head == look["head"].asInt() && custom == shown) {
        tellProfile(c);
        return;
    }
    if (items::count(c, kLordHead) > 0) {
        items::take(c, kLordHead, 1);
        items::pushBag(c);
    } else {
        payPrice(c, kLordHead);
    }
    look["head"] = head;
    // A portrait of the hall is shown in place of the uploaded picture, which stays his to wear again.
    c.player["custom_head"]["worn"] = custom;
    c.player["user"]["head"] = head;
    tellProfile(c);
}

void lord::tellProfile(Context& c) { c.push("egu", describeOwn(c)); }

Json lord::counts(Context& lord) { return countsOf(lord); }

Json lord::camps(Context& lord) { return campsOf(lord); }

void lord::givePresetsPoints(Context& c, int64_t skillPoints, int64_t monsterPoints) {
    givePoints(c, skillPoints, monsterPoints);
}

void lord::presetsFollowLeader(Context& c, int64_t leavingHeroId) { followLeader(c, leavingHeroId); }
void lord::tellPresets(Context& c) { pushPresets(c); }

}  // namespace sandbox
