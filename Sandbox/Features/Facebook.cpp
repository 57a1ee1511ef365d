// Friends from the social network: linking, invitations and daily gifts of gold.
//
// player["facebook"]: "id", "inviter", "invited" (a count), "next_gift" (friend to time), "gifts", "claims" (day to
// count). world("facebook"): "players" (social id to player) and "invitations" (request id to player). A developed
// city's lord finds two lords of the seeded alliances among his friends there, with the ids that the desktop's social
// network lists, so that the gold mine has friends to send gold to.

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Vip.h"

namespace sandbox {
namespace {

constexpr int64_t kGiftDiamonds = 10;
constexpr int64_t kClaimsPerDay = 10;
/// The social ids of the desktop's two friends.
constexpr const char* kSeededFriends[] = {"1001", "1002"};

Json& playerOf(Context& c, const Json& facebookId) { return c.world("facebook")["players"][facebookId]; }

void pushLink(Context& c) {
    Json& own = c.player["facebook"];
    c.push("pfbb", {{"facebook_binding", own["id"].asString()},
                    {"facebook_invite_count", own["invited"].asInt()},
                    {"facebook_invite_uid", own["inviter"].asString()}});
}

/// An empty id only unlinks.
void link(Context& c) {
    const std::string id = c.params["facebook_binding"].asString();
    playerOf(c, c.player["facebook"]["id"]) = nullptr;
    require(playerOf(c, id).isNull());
    if (!id.empty()) playerOf(c, id) = c.uid;
    c.player["facebook"]["id"] = id;
    pushLink(c);
}

void inviteFacebookFriends(Context& c) {
    Json& sender = c.world("facebook")["invitations"][c.params["invite_request_id"]];
    if (sender.isNull()) sender = c.uid;
}

void acceptInvitations(Context& c) {
    for (const Json& request : c.params["invite_request_ids"]) {
        const Json& sender = c.world("facebook")["invitations"][request];
        if (sender.isNull() || sender == c.uid || c.player["facebook"].has("inviter")) continue;
        c.player["facebook"]["inviter"] = sender;
        Context inviter = c.as(sender);
        inviter.player["facebook"]["invited"] += 1;
        pushLink(inviter);
        pushLink(c);
    }
}

Json listFriends(Context& c) {
    Json friends = Json::array();
    for (const Json& id : c.params["facebook_friend_ids"]) {
        if (playerOf(c, id).isNull()) continue;
        Context lord = c.as(playerOf(c, id));
        const Json& user = lord.player["user"];
        Json& entry = friends.push(
            {{"facebook_id", id}, {"uid", user["id"]}, {"timestamp", c.player["facebook"]["next_gift"][id].asInt()}});
        entry.merge(user.pick({"nickname", "power", "alliance_id", "alliance_shortname"}));
        // The VIP level that counts now, and the rank in the alliance, 0 without one.
        entry.merge({{"vip", vip::activeLevel(lord)}, {"privilege", alliance::rankOf(lord)}});
    }
    return {{"facebook_friends", friends}};
}

Json& claimsToday(Context& c) { return c.player["facebook"]["claims"][c.now / kDayMs]; }

Json describeGifts(Context& c) {
    return {{"reward_times", claimsToday(c).asInt()},
            {"reward_times_max", kClaimsPerDay},
            {"gift_list", c.player["facebook"]["gifts"].values()}};
}

Json sendGifts(Context& c) {
    Json times = Json::array();
    for (const Json& id : c.params["facebook_ids"]) {
        if (playerOf(c, id).isNull() || playerOf(c, id) == c.uid) continue;
        Json& nextGift = c.player["facebook"]["next_gift"][id];
        if (nextGift.asInt() <= c.now) {
            nextGift = c.now + kDayMs;
            Context receiver = c.as(playerOf(c, id));
            const Json gift = {
                {"id", c.nextId("facebook_gift")}, {"uid", c.uid}, {"diamond", kGiftDiamonds}, {"timestamp", nextGift}};
            // The sender's name and picture on the network as his game gave them, empty where it gave none.
            receiver.player["facebook"]["gifts"].push(
                gift.with({{"facebook_name", c.params["facebook_name"].asString()},
                           {"facebook_head_url", c.params["facebook_head_url"].asString()}}));
            receiver.push("efggmg", describeGifts(receiver));
        }
        times.push({{"facebook_id", id}, {"timestamp", nextGift}});
    }
    return {{"list", times}};
}

void claimGifts(Context& c) {
    c.player["facebook"]["gifts"].eraseIf([&](const Json& gift) {
        if (claimsToday(c).asInt() >= kClaimsPerDay) return false;
        claimsToday(c) += 1;
        city::give(c, city::kDiamonds, gift["diamond"].asInt());
        return true;
    });
    c.push("efggmg", describeGifts(c));
}

void dropExpiredGifts(Context& c) {
    c.player["facebook"]["gifts"].eraseIf([&](const Json& gift) { return gift["timestamp"].asInt() <= c.now; });
}

void greet(Context& c) {
    if (!c.player["facebook"]["id"].asString().empty()) pushLink(c);
    if (!c.player["facebook"]["gifts"].empty()) c.push("efggmg", describeGifts(c));
}

/// Links lords of the seeded alliances to the friends' social ids that nobody has yet.
void seedFriends(Context& c) {
    std::vector<std::string> lords;
    for (const auto& [id, alliance] : c.world("alliances").members()) {
        for (const std::string& uid : alliance::membersOf(c, id)) {
            if (uid != c.uid && c.hasPlayer(uid)) lords.push_back(uid);
        }
    }
    size_t next = 0;
    for (const char* socialId : kSeededFriends) {
        if (!playerOf(c, socialId).isNull()) continue;
        while (next < lords.size() && !c.as(lords[next]).player["facebook"]["id"].asString().empty()) ++next;
        if (next >= lords.size()) return;
        playerOf(c, socialId) = lords[next];
        c.as(lords[next]).player["facebook"]["id"] = socialId;
        ++next;
    }
}

const Registration kFacebook({
    .name = "facebook",
    .commands =
        {
            {"fbb", link},
            {"fbub", link},
            {"fif", inviteFacebookFriends},
            {"fifr", acceptInvitations},
            {"fgfi", listFriends},
            {"fsg", sendGifts},
            {"fggmg", describeGifts},
            {"fgmgr", claimGifts},
        },
    .onDevelop = seedFriends,
    .onTimePassed = dropExpiredGifts,
    .onLoggedIn = greet,
});

}  // namespace
}  // namespace sandbox
