// The blacklists of the alliances: the players and the alliances that an alliance bars.
//
// world("alliance_blacklists"): by alliance id, "users" (entries "id", "user_id") and "alliances" (entries "id",
// "alliance_id", and the alliance as it stood when it was listed, for one that has since gone). A listed player may
// neither join nor apply; the lists show the players and alliances as they stand now.

#include "Sandbox/Features/AllianceBlacklists.h"

#include <algorithm>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/CustomHead.h"

namespace sandbox {
namespace {

constexpr int64_t kBlacklistPerPage = 10;
/// The privilege of the "rank" table that keeps the lists: the one that removes members.
constexpr int32_t kBlacklistKeeping = 1604;

// Refusal codes
constexpr int32_t kBlacklistNoAlliance = 120002;
constexpr int32_t kBlacklistNoSuchAlliance = 120003;
constexpr int32_t kBlacklistNotAllowed = 120024;
constexpr int32_t kBlacklistNoSuchPlayer = 120022;
constexpr int32_t kBlacklistAlreadyListed = 120018;
constexpr int32_t kBlacklistNoSuchEntry = 120019;

Json& blacklistsOf(Context& c, const std::string& allianceId) { return c.world("alliance_blacklists")[allianceId]; }

/// The player's own alliance, for an officer who may keep its lists.
std::string blacklistKeeperAlliance(Context& c) {
    const std::string id = alliance::allianceOf(c);
    require(!id.empty(), kBlacklistNoAlliance);
    alliance::requirePrivilege(c, kBlacklistKeeping);
    return id;
}

int64_t blacklistEntryIn(const Json& list, const char* key, const std::string& id) {
    const Json* entry = list.find(key, id);
    return entry ? (*entry)["id"].asInt() : 0;
}

/// A lord's name as the others read it.
std::string blacklistNameOf(Context& lord) { return lord.player["user"]["nickname"].asString("Lord " + lord.uid); }

Json blacklistedUser(Context& c, const Json& entry) {
    const std::string uid = entry["user_id"].asString();
    Context lord = c.as(uid);
    const Json& user = lord.player["user"];
    return {{"id", entry["id"]},
            {"user_id", uid},
            {"server_id", user["sid"]},
            {"nickname", blacklistNameOf(lord)},
            {"alliance_id", user["alliance_id"]},
            {"alliance_shortname", user["alliance_shortname"]},
            {"head", user["head"].asInt()},
            {"custom_head", custom_head::shown(lord.player)},
            {"power", user["power"].asInt()}};
}

/// An alliance as the list shows it: as it stands, or as it stood when listed if it has gone.
Json blacklistedAlliance(Context& c, const Json& entry) {
    const Json& now = c.world("alliances")[entry["alliance_id"].asString()];
    const Json& shown = now.has("id") ? now : entry["alliance"];
    Json listed = shown.pick({"name", "short_name", "leader", "leader_nickname", "banner1", "banner2", "banner3"});
    listed["leader_nickname"] = alliance::lordName(c, listed["leader"].asString(), listed["leader_nickname"]);
    listed["id"] = entry["id"];
    listed["alliance_id"] = entry["alliance_id"];
    return listed;
}

Json blacklistPage(Context& c, const Json& all, Json (*show)(Context&, const Json&)) {
    const int64_t number = std::max<int64_t>(0, c.params["page"].asInt());
    Json list = Json::array();
    for (size_t i = number * kBlacklistPerPage; i < all.size() && list.size() < kBlacklistPerPage; ++i)
        list.push(show(c, all.at(i)));
    return {{"list", list},
            {"page", number},
            {"per_page_limit", kBlacklistPerPage},
            {"item_count", static_cast<int64_t>(all.size())}};
}

Json userBlacklistPage(Context& c) {
    const std::string id = alliance::allianceOf(c);
    require(!id.empty(), kBlacklistNoAlliance);
    return blacklistPage(c, blacklistsOf(c, id)["users"], blacklistedUser);
}

Json allianceBlacklistPage(Context& c) {
    const std::string id = alliance::allianceOf(c);
    require(!id.empty(), kBlacklistNoAlliance);
    return blacklistPage(c, blacklistsOf(c, id)["alliances"], blacklistedAlliance);
}

Json blacklistUser(Context& c) {
    const std::string id = blacklistKeeperAlliance(c);
    const std::string uid = c.params["black_uid"].asString();
    require(!uid.empty() && c.hasPlayer(uid), kBlacklistNoSuchPlayer);
    Context lord = c.as(uid);
    require(uid != c.uid && alliance::allianceOf(lord) != id, kBlacklistNotAllowed);
    Json& users = blacklistsOf(c, id)["users"];
    require(blacklistEntryIn(users, "user_id", uid) == 0, kBlacklistAlreadyListed);
    const int64_t entry = c.nextId("alliance_blacklist");
    users.push({{"id", entry}, {"user_id", uid}});
    // Barred from the alliance, he is let in neither on an application nor on an invitation that waits.
    alliance::turnAway(c, id, uid);
    return {{"success", true}, {"id", entry}, {"black_uid", uid}, {"black_nickname", blacklistNameOf(lord)}};
}

Json blacklistAlliance(Context& c) {
    const std::string id = blacklistKeeperAlliance(c);
    const std::string other = c.params["black_alliance_id"].asString();
    const Json& listed = c.world("alliances")[other];
    require(!other.empty() && listed.has("id"), kBlacklistNoSuchAlliance);
    require(other != id, kBlacklistNotAllowed);
    Json& entries = blacklistsOf(c, id)["alliances"];
    require(blacklistEntryIn(entries, "alliance_id", other) == 0, kBlacklistAlreadyListed);
    const int64_t entry = c.nextId("alliance_blacklist");
    entries.push({{"id", entry},
                  {"alliance_id", other},
                  {"alliance",
                   listed.pick({"name", "short_name", "leader", "leader_nickname", "banner1", "banner2", "banner3"})}});
    return {{"success", true}, {"id", entry}, {"black_alliance_id", other}, {"black_alliance_name", listed["name"]}};
}

/// Takes the entry off the list; the reply is the first page as it stands then, with the name of what was lifted.
Json liftBlacklistEntry(Context& c, const char* listKey, const char* nameKey) {
    const std::string id = blacklistKeeperAlliance(c);
    Json& list = blacklistsOf(c, id)[listKey];
    const Json* entry = list.find("id", c.params["id"].asInt());
    require(entry != nullptr, kBlacklistNoSuchEntry);
    const bool users = std::string_view(listKey) == "users";
    const Json lifted = users ? blacklistedUser(c, *entry) : blacklistedAlliance(c, *entry);
    const int64_t entryId = (*entry)["id"].asInt();
    list.eraseIf([&](const Json& each) { return each["id"].asInt() == entryId; });
    Json reply = users ? userBlacklistPage(c) : allianceBlacklistPage(c);
    reply[nameKey] = lifted[users ? "nickname" : "name"];
    return reply;
}

const Registration kAllianceBlacklists({
    .name = "alliance_blacklists",
    .commands =
        {
            {"gablbu", userBlacklistPage},
            {"gablba", allianceBlacklistPage},
            {"aablbu", blacklistUser},
            {"aablba", blacklistAlliance},
            {"rablbu", [](Context& c) { return liftBlacklistEntry(c, "users", "black_nickname"); }},
            {"rablba", [](Context& c) { return liftBlacklistEntry(c, "alliances", "black_alliance_name"); }},
        },
});

}  // namespace

int64_t blacklists::entryOfUser(Context& c, const std::string& allianceId, const std::string& uid) {
    if (allianceId.empty()) return 0;
    return blacklistEntryIn(blacklistsOf(c, allianceId)["users"], "user_id", uid);
}

int64_t blacklists::entryOfAlliance(Context& c, const std::string& allianceId, const std::string& otherId) {
    if (allianceId.empty()) return 0;
    return blacklistEntryIn(blacklistsOf(c, allianceId)["alliances"], "alliance_id", otherId);
}

}  // namespace sandbox
