// The tamed bull's training, the seasonal tree's gifts and the reward for sharing a post.
//
// player["bull"]: {"status", "train_points", "train_countdown", "pro_resource", "pro_update_time", "pro_end_time",
// "pos", "guide"} as the client's bull record reads it (milliseconds). A developed city has a bull in training and two
// training fodders in the bag; each training (free once the last one's rest is over, for gems or for a fodder) gives
// it one point, and once its points reach the target of the "new_monster" row it starts working for the seconds of the
// "new_monster_work" row ("k1"). Set to bring in one of that row's resources ("k2" stone, "k4" wood), it brings in
// kBullYieldPerHour of it an hour from the start of its work until its work ends; a harvest gives what it brought in
// since the moment that "pro_update_time" keeps, which it moves on by what it gave.
//
// player["tree"]: {"end", "claimed"}: the tree's season ends a minute after the city is founded (milliseconds); its
// gifts may then be claimed once, until a week later.
//
// player["feed"]: {"feed", "share_id", "type", "reward_item_index"}: the post on offer and its four rewards, of which
// the server draws one once the post is shared (type 1); a shared post's reward is given once.

#include <algorithm>
#include <array>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

constexpr int32_t kNoBullInTraining = 31;
constexpr int32_t kUnknownTraining = 32;
constexpr int32_t kBullResting = 33;
constexpr int32_t kNoBull = 34;
constexpr int32_t kBullNotWorking = 35;
constexpr int32_t kNotABullResource = 36;
constexpr int64_t kWild = 0;
constexpr int64_t kTaming = 1;
constexpr int64_t kProducing = 2;
/// The training types of "ot": 0 is free once the last training's rest is over, 1 pays gems, 2 spends the fodder.
constexpr int64_t kFreeTraining = 0;
constexpr int64_t kGemTraining = 1;
constexpr int64_t kItemTraining = 2;
/// The types of "sots" that place the bull ("pos"), and the one that records its guide step ("guide").
constexpr int64_t kLastPlacingType = 1;
constexpr int64_t kGuideStepType = 2;
constexpr int64_t kBullFodderCount = 2;
constexpr int64_t kBullYieldPerHour = 3000;

constexpr int32_t kTreeSeasonOn = 41;
constexpr int32_t kTreeGiftsClaimed = 42;
constexpr int64_t kTreeSeasonMs = kMinuteMs;
constexpr int64_t kTreeGiftsLastMs = 7 * kDayMs;
constexpr int64_t kTreeFood = 2000;
constexpr int64_t kTreeFodder = 1;

constexpr int32_t kFeedShared = 43;
constexpr int32_t kNoSuchFeed = 44;
constexpr std::array<int64_t, 4> kFeedRewards{1010103, 1010105, 1020102, 1020806};

Json& bull(Context& c) { return c.player["bull"]; }

const Json& bullRow(const Context& c) { return c.table("data_config")["new_monster"]; }

const Json& bullWorkRow(const Context& c) { return c.table("data_config")["new_monster_work"]; }

/// A bull with none of a trained one's figures, wild or just taken in.
Json freshBull(int64_t status) {
    return {{"status", status},
            {"train_points", 0},
            {"train_countdown", 0},
            {"pro_resource", 0},
            {"pro_update_time", 0},
            {"pro_end_time", 0},
            {"pos", ""},
            {"guide", 0}};
}

/// The bull as the client reads it: one not yet tamed is still wild.
Json describeBull(Context& c) {
    const Json& ox = std::as_const(c.player)["bull"];
    return {{"user_ox", ox.isNull() ? freshBull(kWild) : ox}};
}

void tameBull(Context& c) {
    bull(c) = freshBull(kTaming);
    items::give(c, bullRow(c)["k6"].asInt(), kBullFodderCount);
}

Json getBull(Context& c) { return describeBull(c); }

/// The bull as a training leaves it: a point more, and a rest before the next free one; once its points reach the
/// target, it starts working.
Json trainedBull(Context& c, Json ox) {
    const Json& row = bullRow(c);
    ox["train_points"] = ox["train_points"].asInt() + 1;
    ox["train_countdown"] = c.now + row["k2"].asInt() * kSecondMs;
    if (ox["train_points"].asInt() >= row["k1"].asInt()) {
        ox["status"] = kProducing;
        ox["pro_update_time"] = c.now;
        ox["pro_end_time"] = c.now + bullWorkRow(c)["k1"].asInt() * kSecondMs;
    }
    return ox;
}

Json trainBull(Context& c) {
    Json& ox = bull(c);
    require(ox["status"].asInt() == kTaming, kNoBullInTraining);
    const Json& row = bullRow(c);
    const int64_t type = c.params["train_type"].asInt();
    if (type == kFreeTraining) {
        require(c.now >= ox["train_countdown"].asInt(), kBullResting);
    } else if (type == kItemTraining) {
        items::take(c, row["k6"].asInt(), 1);
    } else {
        require(type == kGemTraining, kUnknownTraining);
        city::pay(c, std::to_string(city::kDiamonds) + ";" + std::to_string(row["k4"].asInt()));
    }
    ox = trainedBull(c, ox);
    items::pushBag(c);
    return describeBull(c);
}

/// Where the bull stands (its pen is "1", its work place "2"), or the step of its guide that the player reached.
Json placeBull(Context& c) {
    Json& ox = bull(c);
    require(!ox.isNull(), kNoBull);
    const int64_t type = c.params["type"].asInt();
    if (type >= 0 && type <= kLastPlacingType) {
        ox["pos"] = c.params["pos"].asString();
    } else if (type == kGuideStepType) {
        ox["guide"] = c.params["guide"].asInt();
    }
    return describeBull(c);
}

bool isWorking(const Context& c, const Json& ox) {
    return ox["status"].asInt() == kProducing && c.now < ox["pro_end_time"].asInt();
}

/// What a working bull is set to bring in: one of the resources of its work. The choice costs nothing, and what the
/// bull has brought in since its last harvest stays: it comes as the resource that it is set to when harvested.
Json setBullProduce(Context& c) {
    Json& ox = bull(c);
    require(isWorking(c, ox), kBullNotWorking);
    const int64_t resource = c.params["pro_resource"].asInt();
    const Json& work = bullWorkRow(c);
    require(resource == work["k2"].asInt() || resource == work["k4"].asInt(), kNotABullResource);
    ox["pro_resource"] = resource;
    return describeBull(c);
}

/// What the bull brought in since it started working or was last harvested, until its work ended, goes to the city in
/// whole units; the time of a unit begun is harvested with the next.
Json harvestBull(Context& c) {
    Json& ox = bull(c);
    require(ox["status"].asInt() == kProducing && ox["pro_resource"].asInt() > 0, kBullNotWorking);
    const int64_t until = std::min(c.now, ox["pro_end_time"].asInt());
    const int64_t since = ox["pro_update_time"].asInt();
    const int64_t amount = until > since ? (until - since) * kBullYieldPerHour / kHourMs : 0;
    if (amount > 0) {
        city::give(c, static_cast<int32_t>(ox["pro_resource"].asInt()), amount);
        ox["pro_update_time"] = since + amount * kHourMs / kBullYieldPerHour;
    }
    return {{"resource_value", amount}, {"user_ox", ox}};
}

void plantTree(Context& c) { c.player["tree"] = {{"end", c.now + kTreeSeasonMs}, {"claimed", 0}}; }

/// A city that stood before the tree did gets its tree when it first looks at it.
Json& tree(Context& c) {
    if (c.player["tree"].isNull()) plantTree(c);
    return c.player["tree"];
}

Json treeGifts(Context& c) {
    Json food = Json::object();
    food[std::to_string(city::kFood)] = kTreeFood;
    return {{"rss", food}, {"item_array", Json::array({{{"id", bullRow(c)["k6"].asInt()}, {"nums", kTreeFodder}}})}};
}

/// The tree as its dialog reads it: the gifts, whether they are claimed, and until when they may be (milliseconds).
Json describeTree(Context& c) {
    return {{"reward_content", treeGifts(c)},
            {"reward_flag", tree(c)["claimed"].asInt()},
            {"christmas_timestamp", tree(c)["end"].asInt() + kTreeGiftsLastMs}};
}

Json getTree(Context& c) { return describeTree(c); }

Json claimTree(Context& c) {
    Json& gifts = tree(c);
    require(c.now >= gifts["end"].asInt(), kTreeSeasonOn);
    require(gifts["claimed"].asInt() == 0 && c.now < gifts["end"].asInt() + kTreeGiftsLastMs, kTreeGiftsClaimed);
    gifts["claimed"] = 1;
    city::give(c, city::kFood, kTreeFood);
    items::give(c, bullRow(c)["k6"].asInt(), kTreeFodder);
    items::pushBag(c);
    return describeTree(c);
}

Json describeFeed(Context& c) {
    Json items = Json::array();
    for (const int64_t item : kFeedRewards) items.push({{"id", item}, {"nums", 1}});
    Json reply = c.player["feed"];
    reply["reward_content"] = {{"item_array", items}};
    return reply;
}

/// A share id of 0 asks for the offer, which it makes if there is none; the offer's own id rewards its share.
Json shareFeed(Context& c) {
    Json& feed = c.player["feed"];
    const int64_t shareId = c.params["share_id"].asInt();
    if (feed.isNull() || (shareId == 0 && feed["type"].asInt() == 1)) {
        const int64_t id = c.nextId("feed");
        feed = {
            {"feed", c.url("/share/" + std::to_string(id))}, {"share_id", id}, {"type", 0}, {"reward_item_index", 0}};
    }
    if (shareId == 0) return describeFeed(c);
    require(shareId == feed["share_id"].asInt(), kNoSuchFeed);
    require(feed["type"].asInt() == 0, kFeedShared);
    const int64_t won = c.random(0, static_cast<int64_t>(kFeedRewards.size()) - 1);
    feed["type"] = 1;
    feed["reward_item_index"] = won;
    items::give(c, static_cast<int32_t>(kFeedRewards[static_cast<size_t>(won)]), 1);
    items::pushBag(c);
    return describeFeed(c);
}

/// The tree's switch ends with this player's season.
void treeSeason(Context& c, Json& config) {
    for (Json& function : config["function"]) {
        if (function["id"].asString() == "christmas_tree") function["end_time"] = tree(c)["end"].asInt();
    }
}

const Registration kCityDialogs({
    .name = "city-dialogs",
    .commands = {{"goi", getBull},
                 {"ot", trainBull},
                 {"sots", placeBull},
                 {"sopr", setBullProduce},
                 {"or", harvestBull},
                 {"gcti", getTree},
                 {"ctr", claimTree},
                 {"fbs", shareFeed}},
    // The point that a training gives the bull.
    .gifts = {{"ot", [](Context& c) { return Json::array({stateDue("player.bull", trainedBull(c, bull(c)))}); }}},
    .onNewPlayer = plantTree,
    .onDevelop = tameBull,
    .onConfig = treeSeason,
});

}  // namespace
}  // namespace sandbox
