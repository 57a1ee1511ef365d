// The casino: its events, whose monsters the player attacks with free attacks or chips for prizes; the chest that a
// beaten monster leaves, whose boxes the player opens one by one; the halls that tickets open; and the chips.
//
// player["casino"]["user_casino"]: {"free_times", "chips" (chip type to count), "next_free_timestamp"}.
// player["casino"]["events"]: casino id to the player's progress in it: {"model", "times", "chest"}, the chest as the
// client reads it: {"status", "times" (picks left), "content": [{"type", "reward_content"}]}.
// player["casino"]["halls"]: the modes that tickets have opened, "1" and "2".

#include "Sandbox/Features/Casino.h"

#include <algorithm>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"

namespace sandbox::casino {
namespace {

constexpr int32_t kCasino = 102700;
/// The chips of every event, which the chip items give.
constexpr int32_t kChipType = 1040800;
constexpr int32_t kFreeAttacks = 1;
constexpr int64_t kDevelopedChips = 3000;

// An event's modes, and the tickets that open the two higher ones with the effects that say so.
constexpr int32_t kBasicMode = 0;
constexpr int32_t kIntermediateMode = 1;
constexpr int32_t kSeniorMode = 2;
constexpr int32_t kIntermediateTicket = 1020801;
constexpr int32_t kSeniorTicket = 1020802;
constexpr int32_t kIntermediateEffect = 15;
constexpr int32_t kSeniorEffect = 16;

// A chest's state, and the state of one of its boxes.
constexpr int32_t kChoosing = 0;
constexpr int32_t kClaimable = 1;
constexpr int32_t kClosedBox = 0;
constexpr int32_t kWonBox = 1;
constexpr int32_t kBombBox = 2;
constexpr int32_t kShownBox = 3;

/// A chest's boxes and the picks that the player has in it, by mode; and the chance in a hundred that a box of an
/// advanced chest holds a bomb, which ends the picking.
struct ChestShape {
    int32_t boxes;
    int32_t picks;
};
constexpr ChestShape kChestShapes[] = {{3, 2}, {25, 5}, {50, 8}};
constexpr int64_t kBombChance = 15;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoSuchCasino = 111001;
constexpr int32_t kBuildingTooLow = 111002;
constexpr int32_t kNotYet = 111003;
/// The day's free attack, or a box of the chest, that was taken already.
constexpr int32_t kSpent = 111004;
constexpr int32_t kNotEnoughChips = 111005;
constexpr int32_t kClosedCasino = 111006;
constexpr int32_t kHallClosed = 111007;

Json& state(Context& c) { return c.player["casino"]; }

Json& userCasino(Context& c) {
    Json& record = state(c)["user_casino"];
    if (record.isNull()) record = {{"chips", Json::object()}, {"free_times", kFreeAttacks}, {"next_free_timestamp", 0}};
    // Chips are never converted here: every event takes the one kind.
    if (!record.has("chip_convert_flag")) record["chip_convert_flag"] = 0;
    // A free attack a day.
    if (record["next_free_timestamp"].asInt() <= c.now) {
        record["free_times"] = kFreeAttacks;
        record["next_free_timestamp"] = c.now + kDayMs;
    }
    return record;
}

int64_t chips(Context& c) { return userCasino(c)["chips"][kChipType].asInt(); }

bool hallOpen(Context& c, int32_t mode) { return mode == kBasicMode || state(c)["halls"][mode].asBool(); }

/// The event's row as the player sees it: the canned row with the player's mode, progress and chest, which is empty
/// until a beaten monster leaves one; a box not yet opened holds no reward.
Json describeRow(Context& c, const Json& canned) {
    Json row = canned;
    const Json& progress = state(c)["events"][canned["id"]];
    row["model"] = progress["model"].asInt();
    row["times"] = progress["times"].asInt();
    row["chest"] = Json::object();
    if (!progress.has("chest")) return row;
    row["chest"] = progress["chest"];
    for (Json& box : row["chest"]["content"]) {
        if (!box.has("reward_content")) box["reward_content"] = Json::object();
    }
    return row;
}

Json describeCasino(Context& c) {
    Json table = c.canned("gcin");
    for (Json& row : table["casino_list"]) row = describeRow(c, row);
    return table.with({{"user_casino", userCasino(c)}});
}

/// The canned row of the event that the request names; refuses a casino that the player has not built, and an
/// event that is not there.
Json requireEvent(Context& c) {
    require(city::level(c, kCasino) >= 1, kBuildingTooLow);
    const Json table = c.canned("gcin");
    const Json* row = table["casino_list"].find("id", c.params["casino_id"]);
    require(row != nullptr, kNoSuchCasino);
    return *row;
}

Json& progressOf(Context& c, const Json& row) { return state(c)["events"][row["id"]]; }

template <class T>
T ofMode(int64_t mode, T basic, T intermediate, T senior) {
    if (mode == kIntermediateMode) return intermediate;
    return mode == kSeniorMode ? senior : basic;
}

/// One draw of the prize pool of the event's mode, as the client reads a reward.
Json drawPrize(Context& c, const Json& row, int64_t mode) {
    const Json table = c.canned("gcin");
    const Json pool = ofMode(mode, row["prize_basic"], row["prize_advance"], row["prize_senior"]);
    const Json* prize = table["casino_prize"].find("id", pool);
    require(prize != nullptr, kNoSuchCasino);
    const auto [id, count] = items::drawFrom(c, *prize);
    return {{"item_array", Json::array({{{"id", id}, {"nums", count}}})}};
}

void giveReward(Context& c, const Json& reward) {
    for (const Json& good : reward["item_array"]) {
        if (good["nums"].asInt() > 0) items::give(c, static_cast<int32_t>(good["id"].asInt()), good["nums"].asInt());
    }
}

/// The goods of a reward as `giveReward` gives them, as the spending replays list a gift.
void listReward(const Json& reward, Json& goods) {
    for (const Json& good : reward["item_array"]) {
        if (good["nums"].asInt() > 0) goods.push(goodOf("items", good["id"], good["nums"].asInt()));
    }
}

/// A closed chest of the mode's shape.
Json newChest(int64_t mode) {
    const ChestShape shape = kChestShapes[std::clamp<int64_t>(mode, kBasicMode, kSeniorMode)];
    Json content = Json::array();
    for (int32_t box = 0; box < shape.boxes; ++box) content.push({{"type", kClosedBox}});
    return {{"status", kChoosing}, {"times", shape.picks}, {"content", content}};
}

/// One attack on the event's monster, free or for its cost in chips: a prize, and at the last one the chest.
Json attack(Context& c) {
    const Json row = requireEvent(c);
    require(row["status"].asInt() == 0, kClosedCasino);
    Json& progress = progressOf(c, row);
    const int64_t mode = progress["model"].asInt();
    const int64_t timesMax = row["times_max"].asInt();
    require(progress["times"].asInt() < timesMax, kNotYet);
    Json& record = userCasino(c);
    if (c.params["is_free"].asBool()) {
        require(record["free_times"].asInt() > 0, kSpent);
        record["free_times"] -= 1;
    } else {
        const auto cost =
            static_cast<int64_t>(ofMode(mode, row["cost_basic"], row["cost_advance"], row["cost_senior"]).asDouble());
        require(chips(c) >= cost, kNotEnoughChips);
        record["chips"][kChipType] = chips(c) - cost;
    }
    const Json reward = drawPrize(c, row, mode);
    giveReward(c, reward);
    progress["times"] = progress["times"].asInt() + 1;
    if (progress["times"].asInt() >= timesMax) progress["chest"] = newChest(mode);
    items::pushBag(c);
    return {{"casino_item", describeRow(c, row)}, {"user_casino", record}, {"reward_content", reward}};
}

/// The event's chest as a pick of one of its closed boxes leaves it: a prize, or in an advanced chest perhaps a bomb,
/// which ends the picking. When the picks are spent, the other boxes show what they held.
Json pickedChest(Context& c, const Json& row, const Json& progress) {
    Json chest = progress["chest"];
    require(chest["status"].asInt(-1) == kChoosing, kNotYet);
    const int64_t index = c.params["casino_chest_index"].asInt(-1);
    Json& boxes = chest["content"];
    require(index >= 0 && static_cast<size_t>(index) < boxes.size(), kNoSuchCasino);
    Json& box = boxes[static_cast<int32_t>(index)];
    require(box["type"].asInt() == kClosedBox, kSpent);
    const int64_t mode = progress["model"].asInt();
    bool over = false;
    if (mode != kBasicMode && c.random(1, 100) <= kBombChance) {
        box = {{"type", kBombBox}};
        over = true;
    } else {
        // The prize waits in the chest until it is claimed.
        box = {{"type", kWonBox}, {"reward_content", drawPrize(c, row, mode)}};
        chest["times"] = chest["times"].asInt() - 1;
        over = chest["times"].asInt() <= 0;
    }
    if (over) {
        chest["status"] = kClaimable;
        for (Json& other : boxes) {
            if (other["type"].asInt() != kClosedBox) continue;
            other = {{"type", kShownBox}, {"reward_content", drawPrize(c, row, mode)}};
        }
    }
    return chest;
}

/// Opens one closed box of the chest, whose prize waits in it until the chest is claimed.
Json chooseBox(Context& c) {
    const Json row = requireEvent(c);
    Json& progress = progressOf(c, row);
    progress["chest"] = pickedChest(c, row, progress);
    return {{"casino_item", describeRow(c, row)}};
}

/// Gives the prizes of the opened boxes and starts the event's monster afresh.
/// The boxes of the chest that may be claimed now.
Json claimableChest(Context& c) {
    const Json& chest = progressOf(c, requireEvent(c))["chest"];
    require(chest["status"].asInt(-1) == kClaimable, kNotYet);
    return chest["content"];
}

Json claimChest(Context& c) {
    const Json boxes = claimableChest(c);
    Json& progress = progressOf(c, requireEvent(c));
    for (const Json& box : boxes) {
        if (box["type"].asInt() == kWonBox) giveReward(c, box["reward_content"]);
    }
    progress.erase("chest");
    progress["times"] = 0;
    items::pushBag(c);
    return describeCasino(c).with({{"casino_chest_reward", boxes}});
}

/// Moves the event to another mode, which must be open; a monster that was hit but not beaten starts afresh.
Json changeMode(Context& c) {
    const Json row = requireEvent(c);
    const int64_t mode = c.params["mode"].asInt(-1);
    require(mode >= kBasicMode && mode <= kSeniorMode, kNoSuchCasino);
    require(hallOpen(c, static_cast<int32_t>(mode)), kHallClosed);
    Json& progress = progressOf(c, row);
    if (!progress.has("chest")) progress["times"] = 0;
    progress["model"] = mode;
    return describeCasino(c);
}

effects::Amounts hallsGrant(Context& c) {
    effects::Amounts amounts;
    if (hallOpen(c, kIntermediateMode)) amounts[kIntermediateEffect] = 1;
    if (hallOpen(c, kSeniorMode)) amounts[kSeniorEffect] = 1;
    return amounts;
}

Json hallsRead(Context& c) { return Json::array({hallOpen(c, kIntermediateMode), hallOpen(c, kSeniorMode)}); }

const effects::SourceRegistration kHalls("item", hallsGrant, hallsRead);

/// A developed lord has played the casino: he has chips left and a ticket to its second hall.
void develop(Context& c) {
    userCasino(c)["chips"][kChipType] = kDevelopedChips;
    items::give(c, kIntermediateTicket, 1);
}

const Registration kCasinoFeature({
    .name = "casino",
    .commands =
        {
            {"gcin", describeCasino},
            {"cre", attack},
            {"ccc", chooseBox},
            {"ccr", claimChest},
            {"ccm", changeMode},
        },
    .operations =
        {
            // Chips as their items give them, or taken with a negative count, as far as the player holds.
            {"give casino chips", [](Context& c) { addChips(c, std::max(c.params["count"].asInt(), -chips(c))); }},
        },
    // The prize that an attack draws, drawn as the attack will draw it, the chest as a pick leaves it, and the prizes
    // that a chest holds.
    .gifts = {{"cre",
               [](Context& c) {
                   const Json row = requireEvent(c);
                   Json goods = Json::array();
                   listReward(drawPrize(c, row, progressOf(c, row)["model"].asInt()), goods);
                   return goods;
               }},
              {"ccc",
               [](Context& c) {
                   const Json row = requireEvent(c);
                   return Json::array({stateDue(fmt::format("player.casino.events.{}.chest", row["id"].dump()),
                                                pickedChest(c, row, progressOf(c, row)))});
               }},
              {"ccr",
               [](Context& c) {
                   Json goods = Json::array();
                   for (const Json& box : claimableChest(c)) {
                       if (box["type"].asInt() == kWonBox) listReward(box["reward_content"], goods);
                   }
                   return goods;
               }}},
    .onDevelop = develop,
});

}  // namespace

void addChips(Context& c, int64_t count) {
    userCasino(c)["chips"][kChipType] = chips(c) + count;
    // The casino's state as its reply gives it, so that an open lottery counts the new chips.
    c.push("egcin", describeCasino(c));
}

bool openHall(Context& c, int32_t itemId) {
    if (itemId != kIntermediateTicket && itemId != kSeniorTicket) return false;
    const int32_t mode = itemId == kIntermediateTicket ? kIntermediateMode : kSeniorMode;
    state(c)["halls"][mode] = true;
    effects::refresh(c);
    return true;
}

}  // namespace sandbox::casino
