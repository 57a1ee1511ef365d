// The activities: the puzzle game, free energy, and the offers that are only shown. What each activity is (its times,
// texts, costs and prizes) is read from Data/activity.json.
//
// player["puzzle"]: level id to {"puzzle_select_id", "puzzle_overview_id", "pass_time", "timestamp"}.
// player["free_energy"]: {"day", "used"}.

#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Secrets.h"

namespace sandbox {
namespace {

constexpr int64_t kFreeEnergyTimes = 3;

// The refusal codes, whose texts the client shows.
constexpr int32_t kBadSignature = 2;
constexpr int32_t kNoSuchLevel = 131006;
constexpr int32_t kNoEnergyLeft = 131007;

int64_t today(Context& c) { return utcDate(c.now); }

/// Adds each resource of a reward's "rss".
void payOut(Context& c, const Json& reward) {
    for (const auto& [resource, amount] : reward["rss"].members())
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
}

// The puzzle game: the best run of each level, and its reward the first time it is passed.

Json describeLevels(Context& c) { return {{"user_puzzle_game", c.player["puzzle"].values()}}; }

const Json& requireLevel(Context& c) {
    const Json& level = c.table("puzzle_select")[c.params["puzzle_select_id"]];
    require(!level.isNull(), kNoSuchLevel);
    return level;
}

/// The chapter whose content holds the level, or 0.
int64_t chapterOf(Context& c, const Json& levelId) {
    for (const Json& chapter : c.table("puzzle_overview")) {
        if (chapter["content"].split('|').contains(levelId.asString())) return chapter["id"].asInt();
    }
    return 0;
}

Json levelReward(Context& c) { return c.canned("gpgd")["reward_content"]; }

/// A result counts only with the game's signature over the level, the time taken and the moment.
Json finishPuzzle(Context& c) {
    const std::string signedText =
        fmt::format("k={}&ps={}&pt={}&t={}", secrets::kPuzzleSecret, c.params["puzzle_select_id"].asInt(),
                    c.params["pass_time"].asInt(), c.params["timestamp"].asInt());
    require(isSameSecret(md5Hex(signedText), c.params["s"].asString()), kBadSignature);
    const Json& level = requireLevel(c);
    Json& run = c.player["puzzle"][level["id"]];
    const bool isFirstPass = run.isNull();
    const int64_t passTime = c.params["pass_time"].asInt();
    if (isFirstPass || passTime < run["pass_time"].asInt()) {
        run = {{"puzzle_select_id", level["id"].asInt()},
               {"puzzle_overview_id", chapterOf(c, level["id"])},
               {"pass_time", passTime},
               {"timestamp", c.now}};
    }
    Json reply = describeLevels(c).with({{"puzzle_select_id", level["id"].asInt()}});
    if (isFirstPass) {
        payOut(c, levelReward(c));
        reply["reward_content"] = levelReward(c);
    }
    return reply;
}

Json getPuzzleReward(Context& c) {
    return {{"puzzle_select_id", requireLevel(c)["id"].asInt()}, {"reward_content", levelReward(c)}};
}

Json getPuzzleRank(Context& c) {
    const Json& level = requireLevel(c);
    Json ranks = Json::array();
    for (const std::string& uid : c.getPlayerIds()) {
        const Json run = c.as(uid).player["puzzle"][level["id"]];
        if (run.isNull()) continue;
        ranks.push(run.pick({"pass_time", "timestamp"})
                       .with({{"uid", uid}, {"nickname", c.as(uid).player["user"]["nickname"]}}));
    }
    return {{"puzzle_select_id", level["id"].asInt()}, {"target_rank", c.params["target_rank"]}, {"rank_list", ranks}};
}

// Free energy, a few times a day.

Json describeFreeEnergy(Context& c) {
    Json& own = c.player["free_energy"];
    if (own["day"].asInt() != today(c)) own = {{"day", today(c)}, {"used", 0}};
    return {{"free_energy_times", kFreeEnergyTimes}, {"free_energy_times_used", own["used"].asInt()}};
}

Json claimFreeEnergy(Context& c) {
    require(describeFreeEnergy(c)["free_energy_times_used"].asInt() < kFreeEnergyTimes, kNoEnergyLeft);
    c.player["free_energy"]["used"] += 1;
    return describeFreeEnergy(c);
}

/// The activities that arrive unasked.
void announce(Context& c) {
    c.push("egpgi", describeLevels(c));
    c.push("ear", c.canned("ear"));
}

const Registration kActivities({
    .name = "activities",
    .commands = {{"pgr", finishPuzzle}, {"gpgd", getPuzzleReward}, {"gpgr", getPuzzleRank}, {"gfer", claimFreeEnergy}},
    .onLoggedIn = announce,
});

}  // namespace
}  // namespace sandbox
