// The players whom an alliance's officers may invite: the lords of the realm without an alliance, a page at a time; and
// the invitations that the officers have sent and not withdrawn.
//
// world("alliance_invitations"): by alliance id, the invitations in the order sent, each {"id", "invited_uid",
// "nickname", "head", "custom_head", "headlines", "power", "kills"} as the lord stood when invited. Reads the players'
// "user", their alliances and the privileges of the "rank" table.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Features/AllianceRecruiting.h"

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/AllianceBlacklists.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Ranks.h"

namespace sandbox {
namespace {

constexpr int64_t kRecruitsPerPage = 10;
/// The building whose level is the city's.
constexpr int32_t kRecruitsHeadquarters = 100000;
constexpr int32_t kInvitePrivilege = 1600;
/// How long a lord whom nobody plays takes to take up an invitation.
constexpr int64_t kInviteeAnswerSeconds = 8;

// Refusal codes
constexpr int32_t kRecruitingNoAlliance = 120002;
constexpr int32_t kRecruitingNotAllowed = 120008;
constexpr int32_t kRecruitingNoSuchLord = 120022;
constexpr int32_t kNoSuchInvitation = 120023;

std::string recruitingAllianceOf(Context& c) {
    const std::string id = alliance::allianceOf(c);
    require(!id.empty(), kRecruitingNoAlliance);
    return id;
}

void requireInvitePrivilege(Context& c, const std::string& allianceId) {
    const int64_t rank = c.world("alliances")[allianceId]["members"][c.uid]["privilege"].asInt();
    const auto& ranks = c.table("rank");
    require(ranks[kInvitePrivilege]["rank" + std::to_string(std::clamp<int64_t>(rank, 1, 5))].asInt() == 1,
            kRecruitingNotAllowed);
}

Json& invitations(Context& c, const std::string& allianceId) {
    Json& sent = c.world("alliance_invitations")[allianceId];
    if (!sent.isArray()) sent = Json::array();
    return sent;
}

/// The id of the alliance's pending invitation of the lord; 0 for none.
int64_t invitationOf(Context& c, const std::string& allianceId, const std::string& uid) {
    const Json* found = invitations(c, allianceId).find("invited_uid", uid);
    return found ? (*found)["id"].asInt() : 0;
}

/// "gpipl": a page of the lords without an alliance, as the player search lists them, but for those on the alliance's
/// blacklist, whom it would not invite. For other lords the list asks for the page after the one shown; past the last
/// page it starts again from the first.
Json possibleRecruits(Context& c) {
    const std::string allianceId = recruitingAllianceOf(c);
    std::vector<std::string> free;
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        Context lord = c.as(uid);
        if (alliance::allianceOf(lord).empty() && blacklists::entryOfUser(c, allianceId, uid) == 0) free.push_back(uid);
    }
    int64_t page = std::max<int64_t>(0, c.params["page"].asInt());
    if (page * kRecruitsPerPage >= static_cast<int64_t>(free.size())) page = 0;
    Json list = Json::array();
    for (size_t i = page * kRecruitsPerPage; i < free.size() && list.size() < kRecruitsPerPage; ++i)
        list.push(recruiting::searchResult(c, free[i]));
    return {{"list", list}, {"page", page}};
}

/// "iam": an invitation of a lord without an alliance, once; a lord invited already, in an alliance, or on the
/// alliance's blacklist, who could not take it up, is no success.
Json invite(Context& c) {
    const std::string allianceId = recruitingAllianceOf(c);
    requireInvitePrivilege(c, allianceId);
    const std::string uid = c.params["target_uid"].asString();
    require(c.hasPlayer(uid) && uid != c.uid, kRecruitingNoSuchLord);
    Context lord = c.as(uid);
    if (!alliance::allianceOf(lord).empty() || invitationOf(c, allianceId, uid) > 0 ||
        blacklists::entryOfUser(c, allianceId, uid) > 0)
        return {{"target_uid", uid}, {"success", false}};
    const Json found = recruiting::searchResult(c, uid);
    invitations(c, allianceId)
        .push(found.pick({"nickname", "head", "custom_head", "headlines", "power", "kills"})
                  .merge({{"id", c.nextId("alliance_invitation")}, {"invited_uid", uid}, {"time", c.nowSeconds()}}));
    // A lord who plays is offered the alliance at once, in the name of the officer who invited him.
    if (lord.isOnline())
        lord.push("egiba", {{"alliance", alliance::profileOf(lord, allianceId)}, {"invite_uid", c.uid}});
    return {{"target_uid", uid}, {"success", true}};
}

/// "gail": a page of the alliance's invitations, newest first, each lord's name, face, headline, power and kills as
/// they stand now.
Json invitedPage(Context& c) {
    const Json sent = invitations(c, recruitingAllianceOf(c));
    const int64_t page = std::max<int64_t>(0, c.params["page"].asInt());
    const int64_t count = static_cast<int64_t>(sent.size());
    Json list = Json::array();
    for (int64_t i = count - 1 - page * kRecruitsPerPage;
         i >= 0 && static_cast<int64_t>(list.size()) < kRecruitsPerPage; --i) {
        Json invitation = sent.at(static_cast<size_t>(i));
        const std::string uid = invitation["invited_uid"].asString();
        if (c.hasPlayer(uid))
            invitation.merge(recruiting::searchResult(c, uid).pick(
                {"nickname", "head", "custom_head", "headlines", "power", "kills"}));
        list.push(std::move(invitation));
    }
    return {{"list", list}, {"page", page}, {"per_page_limit", kRecruitsPerPage}, {"item_count", count}};
}

/// "dai": withdraws an invitation of the alliance.
Json withdrawInvitation(Context& c) {
    const std::string allianceId = recruitingAllianceOf(c);
    requireInvitePrivilege(c, allianceId);
    const int64_t id = c.params["invited_id"].asInt();
    require(invitations(c, allianceId).eraseIf([id](const Json& sent) { return sent["id"].asInt() == id; }) > 0,
            kNoSuchInvitation);
    return {{"invited_id", id}};
}

/// Lords whom nobody plays take up the invitations of the player's alliance once these have waited a while; one whom
/// the alliance has put on its blacklist may not, as a lord who plays may not.
void joinInvitingAlliance(Context& c) {
    const std::string allianceId = alliance::allianceOf(c);
    if (allianceId.empty()) return;
    std::vector<std::string> joining;
    for (const Json& sent : invitations(c, allianceId)) {
        const std::string uid = sent["invited_uid"].asString();
        if (c.nowSeconds() - sent["time"].asInt() < kInviteeAnswerSeconds || !c.hasPlayer(uid)) continue;
        Context lord = c.as(uid);
        if (!lord.isOnline() && alliance::allianceOf(lord).empty() && blacklists::entryOfUser(c, allianceId, uid) == 0)
            joining.push_back(uid);
    }
    for (const std::string& uid : joining) {
        Context lord = c.as(uid);
        try {
            alliance::enlist(lord, allianceId);
        } catch (const Refusal&) {
            return;  // The alliance is full: the others wait for room.
        }
    }
}

const Registration kAllianceRecruiting({
    .name = "alliance_recruiting",
    .commands = {{"gpipl", possibleRecruits}, {"iam", invite}, {"gail", invitedPage}, {"dai", withdrawInvitation}},
    .onTimePassed = joinInvitingAlliance,
});

}  // namespace

Json recruiting::searchResult(Context& c, const std::string& uid) {
    Context lord = c.as(uid);
    const Json& player = std::as_const(lord.player);
    const Json& user = player["user"];
    const std::string own = alliance::allianceOf(c);
    return {{"user_id", uid},
            {"server_id", kServerId},
            {"nickname", user["nickname"].asString("Lord " + uid)},
            {"headlines", player["lord"]["headlines"].asString()},
            {"alliance_id", user["alliance_id"].asString()},
            {"alliance_shortname", user["alliance_shortname"].asString()},
            {"head", user["head"].asInt()},
            {"custom_head", custom_head::shown(player)},
            {"stronghold_lv", city::level(lord, kRecruitsHeadquarters)},
            {"power", user["power"].asInt()},
            {"kills", ranks::deed(lord, "kills")},
            {"invited_id", own.empty() ? 0 : invitationOf(c, own, uid)},
            {"black_id", own.empty() ? 0 : blacklists::entryOfUser(c, own, uid)}};
}

}  // namespace sandbox
