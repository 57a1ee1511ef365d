// The lord's hero grows: experience and levels, with the power and points that each level brings, and energy, which
// regenerates by the second.
//
// player["general"] (the player feature's record) gains "exp", "exp_max", "physical", "physical_max", "energy_speed"
// (energy a second) and "last_update_time" (ms, when "physical" was taken). Every record of the hero that the game is
// told carries the lord's power as "power", which the hero's screens show.

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Forge.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Lord.h"

namespace sandbox::heroes {
namespace {

/// A new lord starts with most of the energy that hunting takes, which comes back slowly: a point every fifty
/// seconds.
constexpr int64_t kStartingEnergy = 60;
constexpr int64_t kFullEnergy = 100;
constexpr double kEnergySpeed = 0.02;
constexpr int64_t kPowerPerLevel = 150;
constexpr int64_t kSkillPointsPerLevel = 1;
/// Monster hunt points come every other level.
constexpr int64_t kMonsterPointEvery = 2;
constexpr int64_t kExperienceStep = 100;
constexpr int64_t kExperienceOffset = 4;
/// A hero without a row of its own stops here.
constexpr int64_t kDefaultTopLevel = 30;

Json& hero(Context& c) { return c.player["general"]; }

int64_t topLevel(Context& c) {
    const Json& row = c.table("hero")[hero(c)["hero_id"]];
    return row.isNull() ? kDefaultTopLevel : row["max_level"].asInt();
}

/// Energy a second: the hero's own speed raised by the player's percent of the energy effect, as the client counts.
double energySpeed(Context& c) {
    constexpr int32_t kEnergySpeedEffect = 6020;
    return hero(c)["energy_speed"].asDouble() * (100 + effects::total(c, kEnergySpeedEffect)) / 100;
}

}  // namespace

int64_t energyNow(Context& c) {
    const Json& general = hero(c);
    const double elapsed = static_cast<double>(c.now - general["last_update_time"].asInt()) / kSecondMs;
    const double regained = std::max(0.0, elapsed) * energySpeed(c);
    return std::min(general["physical_max"].asInt(),
                    general["physical"].asInt() + static_cast<int64_t>(std::floor(regained)));
}

namespace {

/// Takes the energy regained by now into the record, and gives it the new amount. The part of a point that is on its
/// way stays on its way: the update time moves back by it, so that taking or giving energy never slows its return.
void setEnergy(Context& c, int64_t amount) {
    Json& general = hero(c);
    const int64_t max = general["physical_max"].asInt();
    const double speed = energySpeed(c);
    int64_t since = c.now;
    if (energyNow(c) < max && amount < max && speed > 0) {
        const double elapsed = std::max<double>(0, c.now - general["last_update_time"].asInt()) / kSecondMs;
        const double partial = elapsed * speed - std::floor(elapsed * speed);
        since -= static_cast<int64_t>(partial / speed * kSecondMs);
    }
    general["physical"] = std::clamp<int64_t>(amount, 0, max);
    general["last_update_time"] = since;
    c.pushAfterReply("eghi", describe(c));
}

void settle(Json& general, int64_t level) {
    if (!general.has("exp")) general["exp"] = 0;
    if (!general.has("exp_max")) general["exp_max"] = experienceFor(level);
}

void create(Context& c) {
    Json& general = hero(c);
    settle(general, general["level"].asInt());
    general.merge({{"physical", kStartingEnergy},
                   {"physical_max", kFullEnergy},
                   {"energy_speed", kEnergySpeed},
                   {"last_update_time", c.now}});
}

}  // namespace

int64_t experienceFor(int64_t level) { return kExperienceStep * level * (level + kExperienceOffset); }

/// The levels that the hero's record reaches with the experience that it holds, one after another: up to the top,
/// and none while a level asks for an item, which holds the experience until the item is spent.
std::vector<int64_t> levelsReached(const Json& general, int64_t top) {
    std::vector<int64_t> levels;
    if (!general["upgrade_item"].asString().empty()) return levels;
    int64_t level = general["level"].asInt();
    int64_t experience = general["exp"].asInt();
    int64_t needed = general["exp_max"].asInt();
    while (level < top && experience >= needed) {
        experience -= needed;
        needed = experienceFor(++level);
        levels.push_back(level);
    }
    return levels;
}

/// The points that a level gives of the hero's skills (`monster` false) or of his beasts'.
int64_t pointsOfLevel(int64_t level, bool monster) {
    return monster ? (level % kMonsterPointEvery == 0 ? 1 : 0) : kSkillPointsPerLevel;
}

void addExperience(Context& c, int64_t amount) {
    Json& general = hero(c);
    settle(general, general["level"].asInt());
    general["exp"] = general["exp"].asInt() + amount;
    int64_t skillPoints = 0;
    int64_t monsterPoints = 0;
    for (const int64_t level : levelsReached(general, topLevel(c))) {
        const int64_t levelMonsterPoints = pointsOfLevel(level, true);
        general["exp"] = general["exp"].asInt() - general["exp_max"].asInt();
        general["level"] = level;
        general["exp_max"] = experienceFor(level);
        general["skill_point"] = general["skill_point"].asInt() + pointsOfLevel(level, false);
        general["monster_point"] = general["monster_point"].asInt() + levelMonsterPoints;
        skillPoints += pointsOfLevel(level, false);
        monsterPoints += levelMonsterPoints;
        c.player["user"]["power"] = c.player["user"]["power"].asInt() + kPowerPerLevel * level;
        // The whole hero as he stands at the level, which the client takes in as it takes the hero's record.
        c.push("pgl", describe(c).merge({{"add_power", kPowerPerLevel * level},
                                         {"add_skill_point", kSkillPointsPerLevel},
                                         {"add_monster_point", levelMonsterPoints}}));
    }
    // Each preset is a build of the lord's points, and earns what he earns.
    if (skillPoints > 0 || monsterPoints > 0) lord::givePresetsPoints(c, skillPoints, monsterPoints);
    c.pushAfterReply("eghi", describe(c));
}

LevelPoints pointsOfHeldLevels(Context& c) {
    Json general = std::as_const(hero(c));
    settle(general, general["level"].asInt());
    general.erase("upgrade_item");
    LevelPoints points;
    for (const int64_t level : levelsReached(general, topLevel(c))) {
        points.skill += pointsOfLevel(level, false);
        points.monster += pointsOfLevel(level, true);
    }
    return points;
}

void capLevel(Context& c, int32_t item, int64_t count) {
    Json& general = hero(c);
    settle(general, general["level"].asInt());
    general["exp"] = general["exp_max"];
    general["upgrade_item"] = fmt::format("{};{}", item, count);
    c.push("eghi", describe(c));
}

void addEnergy(Context& c, int64_t amount) { setEnergy(c, energyNow(c) + amount); }

void spendEnergy(Context& c, int64_t amount) {
    const int64_t now = energyNow(c);
    require(now >= amount, kNotEnoughEnergy);
    if (amount > 0) setEnergy(c, now - amount);
}

Json atRest(const Json& record) {
    // A hero whom no prison holds was taken at no time, by nobody, and no bounty is offered for him; one who never
    // died has no revival running; a level that waits for no item names none.
    static const Json kNothingBefell = {{"capture_time", 0},
                                        {"arrester_world_server_id", 0},
                                        {"arrester_uid", ""},
                                        {"arrester_nickname", ""},
                                        {"arrester_alliance_shortname", ""},
                                        {"arrester_x", 0},
                                        {"arrester_y", 0},
                                        {"arrester_server_id", 0},
                                        {"bounty", 0},
                                        {"execute", 0},
                                        {"execute_time", 0},
                                        {"release_time", 0},
                                        {"revive_starttime", 0},
                                        {"revive_endtime", 0},
                                        {"upgrade_item", ""}};
    return kNothingBefell.with(record);
}

namespace {

/// A captive's record names his keeper as the keeper is now: his name, his alliance's tag and where his city stands,
/// which a rename, a new alliance or a teleport of the keeper change after the capture.
Json withKeeper(Context& c, Json record) {
    const std::string keeper = record["arrester_uid"].asString();
    if (keeper.empty() || !c.hasPlayer(keeper)) return record;
    const Context lord = c.as(keeper);
    const Json& user = std::as_const(lord.player)["user"];
    const Json& village = std::as_const(lord.player)["village"];
    const std::string name = user["nickname"].asString();
    record.merge({{"arrester_nickname", name.empty() ? "Lord " + keeper : name},
                  {"arrester_alliance_shortname", alliance::shortNameOf(c, user["alliance_id"].asString())},
                  {"arrester_x", village["x"].asInt()},
                  {"arrester_y", village["y"].asInt()}});
    return record;
}

}  // namespace

Json describe(Context& c) {
    // The hero's screens show the lord's power as it is now, which his buildings, research and troops change too.
    return withKeeper(c, atRest(hero(c)))
        .merge({{"target_id", c.uid},
                {"equipment", forge::describeWorn(c)},
                {"power", c.player["user"]["power"].asInt()}});
}

namespace {

const Registration kHeroGrowth({
    .name = "hero_growth",
    .operations =
        {
            // Energy regained or spent, as a potion or a hunt gives and takes it; a negative amount spends it.
            {"give energy",
             [](Context& c) {
                 const int64_t amount = c.params["amount"].asInt();
                 if (amount >= 0)
                     addEnergy(c, amount);
                 else
                     spendEnergy(c, -amount);
                 return Json{{"physical", hero(c)["physical"]}};
             }},
            {"give hero experience", [](Context& c) { addExperience(c, c.params["amount"].asInt()); }},
            {"hero level capped",
             [](Context& c) { capLevel(c, int32_t(c.params["item"].asInt()), c.params["count"].asInt()); }},
        },
    .onNewPlayer = create,
    .onDevelop = [](Context& c) { settle(hero(c), hero(c)["level"].asInt()); },
    // After the player feature's, which puts the record in; it carries the lord's power as it is now, as every other
    // does.
    .onJoin =
        [](Context& c, Json& reply) {
            reply["general"] = withKeeper(c, atRest(reply["general"]));
            reply["general"]["power"] = c.player["user"]["power"].asInt();
        },
});

}  // namespace
}  // namespace sandbox::heroes
