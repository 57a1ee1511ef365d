// The online prize, a reward for time in the game, and the secret prize, a gift that can be claimed until it fades.
//
// player["prizes"]: "online", {"tier", "start", "end", "status", "register"} (milliseconds; status 0 counting down, 1
// ready) of the prize in hand, which the tiers below deal out one after the other, over and over; "register" is set on
// the chest that asks for a bound account before it opens; "register_next", set until the chest after the one in hand
// is dealt as such, as it is for a developed city's lord; "secret", {"id", "end", "item", "nums", "claimed"}; "seen",
// the last time that time passed for the lord (milliseconds). The online prize counts the time played: a countdown
// stands still while the lord is away.

#include <array>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Account.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

constexpr int32_t kNotDueYet = 13;
constexpr int32_t kPrizesNothingToClaim = 21;
constexpr int64_t kCountingDown = 0;
constexpr int64_t kReady = 1;
/// The types of an online prize: one for the time played, and one that opens only for a bound account.
constexpr int64_t kTimePrize = 0;
constexpr int64_t kRegisterPrize = 1;

struct OnlineTier {
    int64_t seconds;
    int64_t item;
    int64_t nums;
};
constexpr std::array<OnlineTier, 4> kOnlineTiers{{
    {30, 1010103, 2},
    {300, 1020102, 3},
    {900, 1010105, 2},
    {1800, 1040401, 1},
}};
/// The developed city's secret gift and how long it lasts.
constexpr int64_t kSecretItem = 1010306;
constexpr int64_t kSecretNums = 2;
constexpr int64_t kSecretMs = 2 * kHourMs;

Json& prizes(Context& c) { return c.player["prizes"]; }

/// A reward of one stack, as both the prize records and the reward lists read it.
Json rewardOf(int64_t item, int64_t nums) {
    Json one = Json::object();
    one[std::to_string(item)] = nums;
    return {{"item", one}, {"item_array", Json::array({{{"id", item}, {"nums", nums}}})}};
}

const OnlineTier& tierOf(const Json& online) {
    return kOnlineTiers[static_cast<size_t>(online["tier"].asInt()) % kOnlineTiers.size()];
}

void startOnline(Context& c, int64_t tier) {
    const OnlineTier& next = kOnlineTiers[static_cast<size_t>(tier) % kOnlineTiers.size()];
    prizes(c)["online"] = {{"tier", tier},
                           {"start", c.now},
                           {"end", c.now + next.seconds * kSecondMs},
                           {"status", kCountingDown},
                           {"register", prizes(c)["register_next"].asBool()}};
    prizes(c).erase("register_next");
}

/// The record as "eopc" and "egopr" carry it; its times are in seconds. The end is told as the first whole second at
/// or after it, so that a client that asks once the told time has come finds the prize due.
Json describeOnline(Context& c) {
    const Json& online = prizes(c)["online"];
    const OnlineTier& tier = tierOf(online);
    return {{"id", online["tier"].asInt() + 1},
            {"prize_id", online["tier"].asInt() % static_cast<int64_t>(kOnlineTiers.size()) + 1},
            {"type", online["register"].asBool() ? kRegisterPrize : kTimePrize},
            {"status", online["status"].asInt()},
            {"starttime", online["start"].asInt() / kSecondMs},
            {"endtime", (online["end"].asInt() + kSecondMs - 1) / kSecondMs},
            {"reward_content", rewardOf(tier.item, tier.nums)}};
}

/// "opc": the countdown is over.
Json completeOnline(Context& c) {
    Json& online = prizes(c)["online"];
    require(!online.isNull() && online["end"].asInt() <= c.now, kNotDueYet);
    online["status"] = kReady;
    return describeOnline(c);
}

/// "gopr": the ready prize, once; the next one starts counting down.
Json claimOnline(Context& c) {
    const Json online = prizes(c)["online"];
    require(!online.isNull() && online["end"].asInt() <= c.now, kPrizesNothingToClaim);
    require(!online["register"].asBool() || account::hasBoundAddress(c), kPrizesNothingToClaim);
    const OnlineTier& tier = tierOf(online);
    items::give(c, static_cast<int32_t>(tier.item), tier.nums);
    items::pushBag(c);
    startOnline(c, online["tier"].asInt() + 1);
    return {{"prize", describeOnline(c)}, {"prize_reward", rewardOf(tier.item, tier.nums)}};
}

Json describeSecret(Context& c) {
    const Json& secret = prizes(c)["secret"];
    Json info{{"secret_prize_id", secret["id"].asInt()}, {"datetime", secret["end"].asInt()}};
    // A claimed or faded gift is sent without its reward, which tells the client that there is none.
    if (!secret["claimed"].asBool() && secret["end"].asInt() > c.now)
        info["reward_content"] = rewardOf(secret["item"].asInt(), secret["nums"].asInt());
    return info;
}

/// "gspr": the secret gift, once, before it fades.
Json claimSecret(Context& c) {
    Json& secret = prizes(c)["secret"];
    require(!secret.isNull() && secret["id"].asInt() == c.params["secret_prize_id"].asInt() &&
                !secret["claimed"].asBool() && c.now <= secret["end"].asInt(),
            kPrizesNothingToClaim);
    items::give(c, static_cast<int32_t>(secret["item"].asInt()), secret["nums"].asInt());
    items::pushBag(c);
    secret["claimed"] = true;
    return {{"secret_prize_info", describeSecret(c)},
            {"reward_content", rewardOf(secret["item"].asInt(), secret["nums"].asInt())}};
}

/// Time that passes for a lord who is not in the game moves a running countdown's start and end on by as much.
void countTimePlayed(Context& c) {
    const Json& prize = std::as_const(c.player)["prizes"]["online"];
    const int64_t seen = std::as_const(c.player)["prizes"]["seen"].asInt(c.now);
    if (!c.isOnline() && !prize.isNull() && prize["status"].asInt() == kCountingDown && prize["end"].asInt() > seen) {
        Json& online = prizes(c)["online"];
        online["start"] += c.now - seen;
        online["end"] += c.now - seen;
    }
    prizes(c)["seen"] = c.now;
}

void givePrizes(Context& c) {
    startOnline(c, 0);
    prizes(c)["seen"] = c.now;
}

void giveSecret(Context& c) {
    prizes(c)["secret"] = {{"id", c.nextId("secret_prize")},
                           {"end", c.now + kSecretMs},
                           {"item", kSecretItem},
                           {"nums", kSecretNums},
                           {"claimed", false}};
}

/// A developed city's lord has played long without binding the account: the chest after the one in hand waits for it.
void giveDeveloped(Context& c) {
    prizes(c)["register_next"] = true;
    giveSecret(c);
}

/// The prizes reach the client as the replies that would carry them.
void pushPrizes(Context& c) {
    if (!prizes(c)["online"].isNull()) c.push("eopc", describeOnline(c));
    if (!prizes(c)["secret"].isNull()) c.push("egspi", describeSecret(c));
}

const Registration kPrizes({
    .name = "prizes",
    .commands = {{"opc", completeOnline}, {"gopr", claimOnline}, {"gspr", claimSecret}},
    .onNewPlayer = givePrizes,
    .onDevelop = giveDeveloped,
    .onTimePassed = countTimePlayed,
    .onLoggedIn = pushPrizes,
});

}  // namespace
}  // namespace sandbox
