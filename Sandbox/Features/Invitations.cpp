// The two activities that reward players for bringing others into the game: the invitation, in which a player hands
// out a code for others to enter, and the recall, in which a lord who was away for a week or more enters the code of
// the friend who called them back. Every use of a code raises its owner's score, and each threshold that the score
// passes pays its reward once. The thresholds, rewards, points and the welcome-back gift come from
// Data/invitations.json; both activities run from a start that the world keeps.
//
// player["invite"] and player["recall"]: "by" (whose code the player entered), "friends" (the players who entered the
// player's code), "score", "paid" (how many thresholds have paid). player["recall"] also: "last_seen" (the last time
// the player was here), "login_time" (the latest login), "returned" ({"login_time", "leave_days", "stronghold_lv"} of a
// lord who came back), "claimed" (the welcome-back gift). world("invitations"): "start".

#include <map>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Ranks.h"

namespace sandbox {
namespace {

constexpr int64_t kRunningDays = 30;
constexpr int64_t kClaimDays = 7;
/// A lord who stayed away this long counts as returning.
constexpr int64_t kLapseDays = 7;
/// How long a returning lord may claim the welcome-back gift.
constexpr int64_t kGiftDays = 7;
/// A developed city's lord came back after this long.
constexpr int64_t kDevelopedLeaveDays = 30;
constexpr int32_t kInviteHeadquarters = 100000;

// The refusal codes, whose texts the client shows.
constexpr int32_t kUnknownCode = 161001;
constexpr int32_t kOwnCode = 161002;
constexpr int32_t kCodeEntered = 161003;
constexpr int32_t kActivityOver = 161004;
constexpr int32_t kNotReturning = 161005;
constexpr int32_t kGiftClaimed = 161006;

/// What tells the two activities apart.
struct CodeActivity {
    /// The player's member, and the code's own.
    const char* member;
    const char* prefix;
    /// The parameter that carries an entered code.
    const char* parameter;
    /// Where the data file keeps the thresholds and rewards: the template's member (empty for its top) and their names.
    const char* section;
    const char* scores;
    const char* rewards;
    /// Only lords who came back may enter a code.
    bool forReturning;
};

constexpr CodeActivity kInvitation{"invite", "INV", "invite_code", "", "invite_limit_score", "invite_limit_reward",
                                   false};
constexpr CodeActivity kRecall{"recall", "RCL", "back_code", "back_limit", "back_limit_score", "back_limit_reward",
                               true};

std::string codeOf(const CodeActivity& activity, const std::string& uid) { return activity.prefix + uid; }

/// The player whose code it is, or "".
std::string ownerOf(const Context& c, const CodeActivity& activity, const std::string& code) {
    const std::string prefix = activity.prefix;
    if (code.size() <= prefix.size() || code.compare(0, prefix.size(), prefix) != 0) return "";
    const std::string uid = code.substr(prefix.size());
    return c.hasPlayer(uid) ? uid : "";
}

Json& stateOf(const Context& c, const CodeActivity& activity) { return c.player[activity.member]; }

int64_t startTime(const Context& c) { return c.world("invitations")["start"].asInt(); }
int64_t endTime(const Context& c) { return startTime(c) + kRunningDays * kDayMs; }
int64_t closeTime(const Context& c) { return endTime(c) + kClaimDays * kDayMs; }

/// The activity's thresholds and rewards, and the rest of what the data file says of it.
Json templateOf(const Context& c, const CodeActivity& activity) {
    Json canned = c.canned(activity.parameter == kInvitation.parameter ? "gid" : "gbin");
    return *activity.section ? canned[activity.section] : canned;
}

/// What a score pays of the thresholds that have not paid yet: how many have paid then, and their rewards, an item
/// each.
struct Payment {
    int64_t paid = 0;
    std::map<int32_t, int64_t> rewards;
};
Payment paymentAt(const Context& owner, const CodeActivity& activity, const Json& state, int64_t score) {
    const Json rules = templateOf(owner, activity);
    const Json& scores = rules[activity.scores];
    const Json& rewards = rules[activity.rewards];
    Payment payment{.paid = state["paid"].asInt()};
    for (auto index = static_cast<size_t>(payment.paid); index < scores.size(); ++index) {
        if (score < scores.at(index).asInt()) break;
        if (index < rewards.size()) payment.rewards[static_cast<int32_t>(rewards.at(index).asInt())] += 1;
        payment.paid = static_cast<int64_t>(index + 1);
    }
    return payment;
}

/// Pays each threshold that the score has reached and that has not paid yet.
void payThresholds(Context& owner, const CodeActivity& activity) {
    Json& state = stateOf(owner, activity);
    const Payment payment = paymentAt(owner, activity, state, state["score"].asInt());
    for (const auto& [item, count] : payment.rewards) items::give(owner, item, count);
    if (payment.paid != state["paid"].asInt()) state["paid"] = payment.paid;
    // The owner, who may be playing, sees the reward in the bag.
    if (!payment.rewards.empty()) items::pushBag(owner);
}

void addScore(Context& owner, const CodeActivity& activity, int64_t points) {
    stateOf(owner, activity)["score"] += points;
    payThresholds(owner, activity);
}

/// A recalled lord's points for the recaller: the data file's entries, in the order of the events that earn them.
int64_t recallPoints(const Context& c, size_t event) {
    const Json rules = templateOf(c, kRecall);
    return event < rules["scores_cfg"].size() ? rules["scores_cfg"].at(event)["point"].asInt() : 0;
}
constexpr size_t kReturnEvent = 0;
constexpr size_t kGiftEvent = 1;

/// A player as the friend lists show them.
Json describeFriend(Context& c, const std::string& uid) {
    Context them = c.as(uid);
    const Json& user = them.player["user"];
    return {{"uid", uid},
            {"nickname", user["nickname"].asString()},
            {"power", user["power"].asInt()},
            {"headlines", them.player["lord"]["headlines"].asString()},
            {"kills", ranks::deed(them, "kills")},
            {"head", them.player["lord"]["head"].asInt()},
            {"alliance_shortname", user["alliance_shortname"].asString()}};
}

Json friendsOf(Context& c, const CodeActivity& activity) {
    Json list = Json::array();
    const Json friends = stateOf(c, activity)["friends"];
    for (const Json& uid : friends) list.push(describeFriend(c, uid.asString()));
    return list;
}

/// The one who handed the player the code that they entered, as a list of none or one.
Json inviterOf(Context& c, const CodeActivity& activity) {
    Json list = Json::array();
    const std::string by = stateOf(c, activity)["by"].asString();
    if (!by.empty()) list.push(describeFriend(c, by));
    return list;
}

bool isReturning(const Context& c) { return c.player["recall"]["returned"].isObject(); }

/// The player whose code the player enters, while the activity runs, once and for a code of another.
std::string entered(Context& c, const CodeActivity& activity, const std::string& code) {
    require(c.now < endTime(c), kActivityOver);
    require(!activity.forReturning || isReturning(c), kNotReturning);
    require(!stateOf(c, activity).has("by"), kCodeEntered);
    const std::string owner = ownerOf(c, activity, code);
    require(!owner.empty(), kUnknownCode);
    require(owner != c.uid, kOwnCode);
    return owner;
}

/// What the code's owner earns by its being entered: a recall's points of a return, an invitation's one.
int64_t pointsOfEntry(const Context& c, const CodeActivity& activity) {
    return activity.forReturning ? recallPoints(c, kReturnEvent) : 1;
}

/// What entering the code leaves: the player names its owner, whose friends count the player, whose score has the
/// entry's points and whose bag the rewards of the thresholds that the score passes.
Json dueOfEntry(Context& c, const CodeActivity& activity) {
    const std::string owner = entered(c, activity, c.params[activity.parameter].asString());
    Context them = c.as(owner);
    const Json& theirs = std::as_const(stateOf(them, activity));
    const std::string path = fmt::format("player/{}.{}", owner, activity.member);
    const int64_t score = theirs["score"].asInt() + pointsOfEntry(c, activity);
    Json dues = Json::array({stateDue(fmt::format("player.{}.by", activity.member), owner),
                             stateDue(fmt::format("{}.friends.{}", path, theirs["friends"].size()), c.uid),
                             stateDue(path + ".score", score)});
    const Payment payment = paymentAt(them, activity, theirs, score);
    if (payment.paid != theirs["paid"].asInt()) dues.push(stateDue(path + ".paid", payment.paid));
    for (const auto& [item, count] : payment.rewards) {
        dues.push(stateDue(fmt::format("player/{}.bag.{}.item_nums", owner, item), items::count(them, item) + count));
    }
    return dues;
}

/// Enters another player's code, once, and names that player.
Json enterCode(Context& c, const CodeActivity& activity, const std::string& code) {
    const std::string owner = entered(c, activity, code);
    stateOf(c, activity)["by"] = owner;
    Context them = c.as(owner);
    stateOf(them, activity)["friends"].push(c.uid);
    addScore(them, activity, pointsOfEntry(c, activity));
    const Json& user = them.player["user"];
    return {{activity.parameter, code},
            {"nickname", user["nickname"].asString()},
            {"alliance_shortname", user["alliance_shortname"].asString()}};
}

Json times(const Context& c) {
    return {{"start_time", startTime(c)}, {"end_time", endTime(c)}, {"close_time", closeTime(c)}};
}

Json describeInvitation(Context& c) {
    const Json& state = stateOf(c, kInvitation);
    return templateOf(c, kInvitation)
        .merge(times(c))
        .merge({{"self_invite_code", codeOf(kInvitation, c.uid)},
                {"score", state["score"].asInt()},
                {"user_invite", friendsOf(c, kInvitation)},
                {"user_response_invite", inviterOf(c, kInvitation)}});
}

/// The welcome-back gift while it may be claimed, else null.
Json describeGift(Context& c) {
    const Json& recall = c.player["recall"];
    if (!isReturning(c) || recall["claimed"].asBool()) return nullptr;
    const Json& returned = recall["returned"];
    const int64_t end = returned["login_time"].asInt() + kGiftDays * kDayMs;
    if (c.now >= end) return nullptr;
    return returned.with(c.canned("gbin")["back_reward"])
        .merge({{"start_time", returned["login_time"]}, {"end_time", end}, {"close_time", end}});
}

/// When the lord came back, as the code's box tells him: his return after his absence, else his latest login.
int64_t cameBack(const Context& c) {
    const Json& recall = c.player["recall"];
    return isReturning(c) ? recall["returned"]["login_time"].asInt() : recall["login_time"].asInt();
}

Json describeRecall(Context& c) {
    const Json& state = stateOf(c, kRecall);
    Json reply{{"back_limit", templateOf(c, kRecall)
                                  .merge(times(c))
                                  .merge({{"self_invite_code", codeOf(kInvitation, c.uid)},
                                          {"self_back_code", codeOf(kRecall, c.uid)},
                                          {"score", state["score"].asInt()},
                                          {"login_time", cameBack(c)}})}};
    if (Json gift = describeGift(c); !gift.isNull()) reply["back_reward"] = gift;
    return reply;
}

Json describeRecallFriends(Context& c) {
    return {{"user_back", friendsOf(c, kRecall)}, {"user_response_back", inviterOf(c, kRecall)}};
}

/// Pays the welcome-back gift, once; the friend who recalled the lord earns the points of the claim.
void claimInvitationGift(Context& c) {
    require(isReturning(c), kNotReturning);
    const Json gift = describeGift(c);
    require(!gift.isNull(), kGiftClaimed);
    const Json& reward = gift["reward"];
    for (const auto& [resource, amount] : reward["rss"].members())
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    for (const Json& item : reward["item_array"])
        items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
    // The claim's reply tells nothing of the gift: the bag does.
    if (!reward["item_array"].empty()) items::pushBag(c);
    c.player["recall"]["claimed"] = true;
    const std::string by = c.player["recall"]["by"].asString();
    if (!by.empty()) {
        Context recaller = c.as(by);
        addScore(recaller, kRecall, recallPoints(c, kGiftEvent));
    }
}

void markReturned(Context& c, int64_t leaveDays) {
    c.player["recall"]["returned"] = {
        {"login_time", c.now}, {"leave_days", leaveDays}, {"stronghold_lv", city::level(c, kInviteHeadquarters)}};
}

/// A lord who comes back after a week or more is a returning lord from then on.
void greetInvitee(Context& c) {
    Json& recall = c.player["recall"];
    const int64_t away = c.now - recall["last_seen"].asInt(c.now);
    if (!isReturning(c) && away >= kLapseDays * kDayMs) markReturned(c, away / kDayMs);
    recall["last_seen"] = c.now;
    recall["login_time"] = c.now;
}

/// A developed city's lord came back a while ago, and has handed both codes to a friend: the first player who has not
/// entered a code yet enters this one's.
void developInvitations(Context& c) {
    c.player["recall"]["last_seen"] = c.now;
    markReturned(c, kDevelopedLeaveDays);
    for (const CodeActivity* activity : {&kInvitation, &kRecall}) {
        for (const std::string& uid : c.getPlayerIds()) {
            if (uid == c.uid) continue;
            Context other = c.as(uid);
            if (stateOf(other, *activity).has("by")) continue;
            if (activity->forReturning && !isReturning(other)) continue;
            enterCode(other, *activity, codeOf(*activity, c.uid));
            break;
        }
    }
}

const Registration kInvitations({
    .name = "invitations",
    .commands =
        {
            {"gid", describeInvitation},
            {"sic", [](Context& c) { return enterCode(c, kInvitation, c.params[kInvitation.parameter].asString()); }},
            {"gbin", describeRecall},
            {"gbpl", describeRecallFriends},
            {"sbc", [](Context& c) { return enterCode(c, kRecall, c.params[kRecall.parameter].asString()); }},
            {"gbr", claimInvitationGift},
        },
    // The code's owner named, and his friends and score as the entry leaves them.
    .gifts = {{"sic", [](Context& c) { return dueOfEntry(c, kInvitation); }},
              {"sbc", [](Context& c) { return dueOfEntry(c, kRecall); }}},
    .onNewWorld = [](Context& c) { c.world("invitations")["start"] = c.now - kDayMs; },
    .onDevelop = developInvitations,
    // Only a session keeps the player seen: time that passes for a player away from the game is their absence.
    .onTimePassed =
        [](Context& c) {
            if (c.isOnline()) c.player["recall"]["last_seen"] = c.now;
        },
    .onLoggedIn = greetInvitee,
});

}  // namespace
}  // namespace sandbox
