// The lord quest board: the lord quest level, the progress towards the next one, the time of the next renewal, and
// the claiming of finished quests' rewards.
//
// player["lord_quest_group"]: {"level", "quest_upgrade" (rewards claimed at this level), "monster_upgrade",
// "refresh_time"}. The quests themselves are player["lord_quests"], which the world's feature starts
// (WorldMonsters.cpp); this one adds the rest of the first board to them. An unfinished quest has its target on the
// world map; the lord's march to it (of the lord quests' own slot, without troops) finishes it there, and comes home
// with the march's reward ("march_reward_content").

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/LordQuests.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

constexpr int32_t kFirstLevel = 1;
constexpr int32_t kLordQuestLevels = 10;
/// Refusals: no such quest, a quest not in the state that the request needs, a level not reached.
constexpr int32_t kNoSuchQuest = 151021;
constexpr int32_t kWrongQuestState = 151002;
constexpr int32_t kLevelNotReached = 151003;
constexpr int32_t kUnfinished = 0;
constexpr int32_t kClaimable = 1;
constexpr int32_t kReceived = 2;
/// How far from the city a renewed quest's target may stand, and how many tiles are tried for it.
constexpr int32_t kTargetReach = 10;
constexpr int kTargetAttempts = 40;

/// The rest of the first board: a stranded caravan already brought home, whose reward waits, and a quest further out.
struct SeedQuest {
    int32_t lordId;
    int32_t status;
    int32_t dx;
    int32_t dy;
    int32_t itemId;
    int32_t count;
};
constexpr SeedQuest kSeedLordQuests[] = {{203, kClaimable, -8, 10, 1010101, 3}, {104, kUnfinished, 12, -6, 1020101, 2}};

/// When a board of the level is next renewed: its quests last the level's quest time.
int64_t nextRenewal(Context& c, int64_t level) {
    return c.now + c.table("lord_level").find({{"level", level}})["quest_time"].asInt() * kSecondMs;
}

Json& groupOf(Context& c) {
    Json& group = c.player["lord_quest_group"];
    if (group.isNull()) {
        group = {{"level", kFirstLevel},
                 {"quest_upgrade", 0},
                 {"monster_upgrade", 0},
                 {"refresh_time", nextRenewal(c, kFirstLevel)}};
    }
    return group;
}

Json& questsOf(Context& c) {
    Json& quests = c.player["lord_quests"];
    if (quests.isNull()) quests = Json::array();
    return quests;
}

/// The food that the lord's march brings home from a quest's target, the more the finer the quest.
constexpr int64_t kMarchFoodPerQuality = 500;

Json marchReward(Context& c, int64_t lordId) {
    const int64_t quality = c.table("lord_quest")[lordId]["quality"].asInt();
    return {{"rss", {{std::to_string(city::kFood), kMarchFoodPerQuality * (quality + 1)}}}};
}

/// The quests as the board lists them: one whose target no march has reached brings nothing yet. Each lasts until the
/// board is renewed, which takes away the quests still to do and keeps the others for the next board.
Json listedQuests(Context& c) {
    Json quests = questsOf(c);
    const Json& renewal = groupOf(c)["refresh_time"];
    for (Json& quest : quests) {
        if (!quest.has("march_reward_content")) quest["march_reward_content"] = Json::object();
        quest["end_time"] = renewal;
    }
    return quests;
}

/// The group as every lord quest reply sends it.
Json groupReply(Context& c) {
    const Json& group = groupOf(c);
    return {{"level", group["level"]},
            {"level_max", kLordQuestLevels},
            {"quest_upgrade", group["quest_upgrade"]},
            {"monster_upgrade", group["monster_upgrade"]},
            {"refresh_time", group["refresh_time"]},
            {"res_upgrade", "{}"},
            {"user_lord_map_list", listedQuests(c)}};
}

void seedBoard(Context& c) {
    groupOf(c);
    const world::Place city = world::cityOf(c);
    for (const SeedQuest& seed : kSeedLordQuests) {
        const world::Place target{city.x + seed.dx, city.y + seed.dy, city.serverId};
        // The target of a quest still to do stands on the map, where the tile is free.
        const bool placed = seed.status == kUnfinished && world::exists(target) && world::tileAt(c, target).isNull();
        if (placed) {
            world::putTile(c, target,
                           {{"type", world::kLordQuestTarget}, {"level", 1}, {"lord_quest_id", seed.lordId}});
        }
        Json& quest = questsOf(c).push(
            {{"id", c.nextId("lord_quest")},
             {"map_id", placed ? world::tileId(target) : 0},
             {"status", seed.status},
             {"lord_id", seed.lordId},
             {"x", city.x + seed.dx},
             {"y", city.y + seed.dy},
             {"reward_content", {{"item_array", Json::array({{{"id", seed.itemId}, {"nums", seed.count}}})}}}});
        // The caravan already home brought what a march brings.
        if (seed.status == kClaimable) quest["march_reward_content"] = marchReward(c, seed.lordId);
    }
}

Json& questById(Context& c) {
    Json* quest = questsOf(c).find("id", c.params["id"]);
    require(quest != nullptr, kNoSuchQuest);
    return *quest;
}

Json board(Context& c) { return groupReply(c); }

/// The quality of a new quest, by the weights of the level's "quest_select" ("quality;weight|quality;weight").
int64_t drawQuality(Context& c, const std::string& select) {
    std::vector<std::pair<int64_t, int64_t>> weights;
    int64_t total = 0;
    for (const Json& part : Json(select).split('|')) {
        const Json pair = part.split(';');
        if (pair.size() < 2 || pair.at(1).asInt() <= 0) continue;
        weights.emplace_back(pair.at(0).asInt(), pair.at(1).asInt());
        total += pair.at(1).asInt();
    }
    if (total == 0) return 0;
    int64_t draw = c.random(0, total - 1);
    for (const auto& [quality, weight] : weights) {
        if (draw < weight) return quality;
        draw -= weight;
    }
    return weights.back().first;
}

/// A quest of the quality for the board's level: one of the "lord_quest" rows of that quality whose level the board
/// has reached, of whatever type, by their weights; 0 where none is.
int64_t drawQuest(Context& c, int64_t quality, int64_t level) {
    std::vector<std::pair<int64_t, int64_t>> weights;
    int64_t total = 0;
    for (const Json& row : c.table("lord_quest")) {
        if (row["quality"].asInt() != quality || row["level"].asInt() > level || row["weight"].asInt() <= 0) continue;
        weights.emplace_back(row["id"].asInt(), row["weight"].asInt());
        total += row["weight"].asInt();
    }
    if (total == 0) return 0;
    int64_t draw = c.random(0, total - 1);
    for (const auto& [id, weight] : weights) {
        if (draw < weight) return id;
        draw -= weight;
    }
    return weights.back().first;
}

/// A free tile round the city for a new quest's target, of the parity that tiles have.
bool freeTarget(Context& c, const world::Place& city, world::Place& found) {
    for (int attempt = 0; attempt < kTargetAttempts; ++attempt) {
        const int32_t dx = static_cast<int32_t>(c.random(-kTargetReach, kTargetReach));
        int32_t dy = static_cast<int32_t>(c.random(-kTargetReach, kTargetReach));
        if ((dx + dy) % 2 != 0) dy += dy < kTargetReach ? 1 : -1;
        const world::Place place{city.x + dx, city.y + dy, city.serverId};
        if ((dx == 0 && dy == 0) || !world::exists(place) || world::isInWarZone(place)) continue;
        if (!world::tileAt(c, place).isNull()) continue;
        found = place;
        return true;
    }
    return false;
}

/// The quest's target is where the client goes next: only an unfinished one has one.
Json goTo(Context& c) {
    require(questById(c)["status"].asInt() == kUnfinished, kWrongQuestState);
    return groupReply(c);
}

/// A level's "require_type": raised with claimed rewards, with resources (its content the cost), or with beasts raised.
constexpr int32_t kPaidLevel = 2;
constexpr int32_t kBeastLevel = 3;

/// Where the group counts what a level that is not paid for asks for.
const char* countedAs(int32_t type) { return type == kBeastLevel ? "monster_upgrade" : "quest_upgrade"; }

/// How many a level that is not paid for asks for: type 1 names the count itself, type 3 the beast's level, then the
/// count.
int64_t countNeeded(const Json& row) {
    const std::string content = row["require_content"].asString();
    const size_t last = content.rfind(';');
    return std::atoll(content.substr(last == std::string::npos ? 0 : last + 1).c_str());
}

/// The board's current level row, or null at a level that has none.
const Json& levelRow(Context& c) { return c.table("lord_level").find({{"level", groupOf(c)["level"]}}); }

/// Raises the level when the current level's requirement is met: rewards claimed (type 1), resources paid (type 2)
/// or beasts beaten (type 3).
Json upgradeLordQuest(Context& c) {
    Json& group = groupOf(c);
    const int32_t level = group["level"].asInt();
    require(level < kLordQuestLevels, kLevelNotReached);
    const Json& row = levelRow(c);
    require(!row.isNull(), kLevelNotReached);
    const int32_t type = row["require_type"].asInt();
    if (type == kPaidLevel) {
        city::pay(c, row["require_content"].asString());
    } else {
        require(group[countedAs(type)].asInt() >= countNeeded(row), kLevelNotReached);
    }
    group["level"] = level + 1;
    group["quest_upgrade"] = 0;
    group["monster_upgrade"] = 0;
    return groupReply(c);
}

/// A level raised by a count (of rewards claimed, or beasts raised) is reached as soon as the count is met: the game
/// offers its upgrade button only for a level paid with resources.
void raiseWhenCounted(Context& c) {
    const Json& row = levelRow(c);
    if (row.isNull() || groupOf(c)["level"].asInt() >= kLordQuestLevels) return;
    const int32_t type = row["require_type"].asInt();
    if (type != kPaidLevel && groupOf(c)[countedAs(type)].asInt() >= countNeeded(row)) upgradeLordQuest(c);
}

/// Claims a finished quest's reward: its items go to the bag and the quest counts towards the next level, which the
/// claim that completes the count reaches.
Json claim(Context& c) {
    Json& quest = questById(c);
    require(quest["status"].asInt() == kClaimable, kWrongQuestState);
    for (const Json& item : quest["reward_content"]["item_array"])
        items::give(c, item["id"].asInt(), item["nums"].asInt());
    items::pushBag(c);
    quest["status"] = kReceived;
    Json& group = groupOf(c);
    group["quest_upgrade"] = group["quest_upgrade"].asInt() + 1;
    raiseWhenCounted(c);
    return groupReply(c);
}

/// The board stands at the level, as a lord who claimed every reward and raised each level before it: each step's
/// claims are counted and its price paid, as its raise would pay it. The open board is told.
Json reachLevel(Context& c) {
    const int64_t wanted = std::min<int64_t>(c.params["level"].asInt(), kLordQuestLevels);
    while (groupOf(c)["level"].asInt() < wanted) {
        const Json& row = levelRow(c);
        require(!row.isNull(), kLevelNotReached);
        const int32_t type = row["require_type"].asInt();
        if (type != kPaidLevel) groupOf(c)[countedAs(type)] = countNeeded(row);
        upgradeLordQuest(c);
    }
    c.push("eguli", groupReply(c));
    return groupReply(c);
}

// The march to a quest's target

/// The march type that the client sends to a lord quest's target, and what it turns into on the way home.
constexpr int32_t kToLordQuest = 80;
constexpr int32_t kBackFromLordQuest = 81;

/// The player's unfinished quest whose target stands at a place, or null.
Json* questAt(Context& c, const world::Place& place) {
    for (Json& quest : questsOf(c)) {
        if (quest["status"].asInt() == kUnfinished && quest["x"].asInt() == place.x && quest["y"].asInt() == place.y)
            return &quest;
    }
    return nullptr;
}

/// The energy that the lord's hit on the target of his quest there takes: the quest's; none where no quest waits.
int64_t questEnergy(Context& c, const world::Place& target) {
    const Json* quest = questAt(c, target);
    return quest ? c.table("lord_quest")[(*quest)["lord_id"]]["energy"].asInt() : 0;
}

/// Only to the target of one of the player's own quests that is still to do; the lord's hit takes the quest's energy.
void departForQuest(Context& c, Json& march, const Json& tile) {
    require(tile["type"].asInt() == world::kLordQuestTarget, marches::kCannotGo);
    require(questAt(c, marches::endOf(march)) != nullptr, marches::kCannotGo);
    heroes::spendEnergy(c, questEnergy(c, marches::endOf(march)));
}

/// The quest is done where its target stood, which leaves the map; the player is told, with what the march brings.
void reachQuest(Context& c, Json& march) {
    const world::Place target = marches::endOf(march);
    Json* quest = questAt(c, target);
    if (quest != nullptr) {
        const Json reward = marchReward(c, (*quest)["lord_id"].asInt());
        (*quest)["status"] = kClaimable;
        (*quest)["march_reward_content"] = reward;
        marches::carry(c, march["id"])["rss"] = reward["rss"];
        world::putTile(c, target, {});
        c.push("prmct", {{"lord_quest_id", (*quest)["lord_id"]},
                         {"map_id", world::tileId(target)},
                         {"march_reward_content", reward}});
    }
    marches::turnHome(c, march, target);
}

const marches::KindRegistration kLordQuestMarch({.types = {kToLordQuest},
                                                 .back = kBackFromLordQuest,
                                                 .depart = departForQuest,
                                                 .arrive = reachQuest,
                                                 .withoutTroops = true,
                                                 .energyAsked = questEnergy});
const marches::KindRegistration kBackFromQuest({.types = {kBackFromLordQuest}});

/// Whether the lord's march is on its way to a quest's target, which the quest waits for.
bool awaited(Context& c, const Json& quest) {
    return std::ranges::any_of(std::as_const(marches::slots(c)), [&](const Json& march) {
        const world::Place end = marches::endOf(march);
        return march["march_type"].asInt() == kToLordQuest && end.x == quest["x"].asInt() &&
               end.y == quest["y"].asInt();
    });
}

}  // namespace

void lordquests::renew(Context& c) {
    Json& group = groupOf(c);
    Json kept = Json::array();
    for (const Json& quest : questsOf(c)) {
        // A reward that waits stays, and so does a quest whose target the lord's march has set out for: the energy
        // that the march took is not spent for nothing.
        if (quest["status"].asInt() == kClaimable || (quest["status"].asInt() == kUnfinished && awaited(c, quest))) {
            kept.push(quest);
        } else if (quest["status"].asInt() == kUnfinished && quest["map_id"].asInt() != 0) {
            world::putTile(c, world::placeOf(quest["map_id"].asInt()), {});
        }
    }
    const Json& level = c.table("lord_level").find({{"level", group["level"]}});
    const int64_t amount = level.isNull() ? 0 : level["quest_amount"].asInt();
    const world::Place city = world::cityOf(c);
    while (static_cast<int64_t>(kept.size()) < amount) {
        world::Place target;
        if (!freeTarget(c, city, target)) break;
        const int64_t quality = drawQuality(c, level["quest_select"].asString());
        const int64_t lordId = drawQuest(c, quality, group["level"].asInt());
        if (lordId == 0) break;
        world::putTile(c, target, {{"type", world::kLordQuestTarget}, {"level", 1}, {"lord_quest_id", lordId}});
        kept.push({{"id", c.nextId("lord_quest")},
                   {"map_id", world::tileId(target)},
                   {"status", kUnfinished},
                   {"lord_id", lordId},
                   {"x", target.x},
                   {"y", target.y},
                   {"reward_content", {{"item_array", Json::array({{{"id", 1010101}, {"nums", quality + 1}}})}}}});
    }
    questsOf(c) = std::move(kept);
    group["refresh_time"] = nextRenewal(c, group["level"].asInt());
    // The board that is open draws the new quests, as it draws every answer of the group.
    c.pushAfterReply("eguli", groupReply(c));
}

namespace {

const Registration kLordQuests({
    .name = "lordquests",
    // After the world's feature has put the first quest near the new city.
    .order = 20,
    .commands = {{"guli", board}, {"dlqr", claim}, {"rmgt", goTo}, {"luwcr", upgradeLordQuest}},
    .operations = {{"reach lord quest level", reachLevel}},
    .onNewPlayer = seedBoard,
    // The board renews itself when its countdown runs out, as its renewal item renews it.
    .onTimePassed =
        [](Context& c) {
            const Json& group = std::as_const(c.player)["lord_quest_group"];
            if (!group.isNull() && group["refresh_time"].asInt() <= c.now) lordquests::renew(c);
        },
});

}  // namespace
}  // namespace sandbox
