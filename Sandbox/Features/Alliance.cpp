// The alliances, which all players share.
//
// world("alliances"): by id, the profile as the client reads it, with "members" (by user id: "id", "nickname",
// "privilege", "power", "online_status", "seen": when the lord last played, and "jointime": when he joined, both in
// seconds), "modify_short_n" (1 once its short name has been changed), "applicants" (by application id: "id", "uid",
// "nickname", "power"), "helps" (by help id: "id", "uid", "nickname", "queue_type", "queue_id", "queue_content",
// "help", "help_max") and "guides" (by guide id: "id", "uid", "nickname", "guide_title", "guide_content", "status",
// "createtime" and, once approved, "updatetime"), and "points", the loyalty points that the shop spends
// (AllianceShop.cpp). player["user"]["alliance_id"] and
// ["alliance_shortname"] name the player's alliance, for mail and chat too. player["alliance_joined"]: 1 once the
// first join's reward is given. player["alliance_news_seen"]: the id of the newest of his alliance's news that the
// lord has read.

#include "Sandbox/Features/Alliance.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/AllianceBlacklists.h"
#include "Sandbox/Features/AllianceGifts.h"
#include "Sandbox/Features/AllianceRecruiting.h"
#include "Sandbox/Features/Annals.h"
#include "Sandbox/Features/Chat.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Events.h"
#include "Sandbox/Features/Helps.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Lord.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Profile.h"
#include "Sandbox/Features/Rallies.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Research.h"
#include "Sandbox/Features/Strongholds.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Text.h"

namespace sandbox {
namespace {

constexpr int32_t kLeader = 5;
constexpr int32_t kNewcomer = 1;
constexpr int32_t kMemberMax = 50;
constexpr int64_t kPerPage = 10;
/// The loyalty points with which an alliance starts, for its first stock of the shop.
constexpr int64_t kFoundingPoints = 5000;
/// The annals' record of a founding: its title, and its text with the founder, the tag and the name.
constexpr char kFoundedAllianceTitle[] = "600442";
constexpr char kFoundedAllianceText[] = "600443";
/// How long the leader of an alliance whom nobody plays takes to let an applicant in: two minutes.
constexpr int64_t kLeaderAnswerSeconds = 120;

// Refusal codes
constexpr int32_t kInAlliance = 120001;
constexpr int32_t kNoAlliance = 120002;
constexpr int32_t kNoSuchAlliance = 120003;
constexpr int32_t kClosed = 120004;
constexpr int32_t kFull = 120005;
constexpr int32_t kNameTaken = 120006;
constexpr int32_t kBadName = 120007;
constexpr int32_t kBadAllianceText = 120029;
constexpr size_t kLongestGuideTitle = 64;
constexpr size_t kLongestGuide = 500;
constexpr int32_t kNotAllowed = 120008;
constexpr int32_t kNoSuchMember = 120009;
constexpr int32_t kNoSuchApplication = 120025;
constexpr int32_t kInvitationNotFound = 120023;
/// The job to call help for, a building, a research, a healing or a forging, is not in the player's queues, or has
/// ended.
constexpr int32_t kNoSuchWork = 120026;
constexpr int32_t kNoSuchHelp = 120027;
constexpr int32_t kNoSuchGuide = 120028;
/// The job has called for help already.
constexpr int32_t kHelpCalledAlready = 120031;
constexpr int32_t kTooManyApplications = 120010;
/// The player's application to that alliance waits already.
constexpr int32_t kAppliedAlready = 120017;
constexpr int32_t kLeaderStays = 120011;
/// The alliance has the player on its blacklist.
constexpr int32_t kBarred = 69;

// The privileges of the "rank" table that the commands need.
constexpr int32_t kAnswerApplications = 1601;
constexpr int32_t kPromote = 1602;
constexpr int32_t kDemote = 1603;
constexpr int32_t kRemove = 1604;
constexpr int32_t kChangeFlag = 1613;
constexpr int32_t kEditHeadline = 1614;

Json& alliances(Context& c) { return c.world("alliances"); }

// The news kinds of the "alliancenews_des" table that the alliance writes.
constexpr int32_t kNewsJoined = 2;
constexpr int32_t kNewsLeft = 3;
constexpr int32_t kNewsPromoted = 20;
constexpr int32_t kNewsDemoted = 21;

/// Adds an entry of a news kind to the alliance's news, with the names and figures that its text shows.
void writeNews(Context& c, const std::string& allianceId, int32_t kind, Json localParams, int64_t kingdomTitle = 0) {
    if (allianceId.empty()) return;
    Json& written = c.world("alliance_news")[allianceId];
    if (!written.isArray()) written = Json::array();
    Json params{{"local_params", std::move(localParams)}};
    if (kingdomTitle > 0) params["kingdom_title_id"] = kingdomTitle;
    written.push({{"id", c.nextId("alliance_news")}, {"news_id", kind}, {"timestamp", c.now}, {"params", params}});
}

Json& requireAlliance(Context& c, const std::string& id) {
    Json& alliance = alliances(c)[id];
    require(!id.empty() && alliance.has("id"), kNoSuchAlliance);
    return alliance;
}

Json& ownAlliance(Context& c) {
    const std::string id = alliance::allianceOf(c);
    require(!id.empty(), kNoAlliance);
    return requireAlliance(c, id);
}

int64_t privilegeOf(Context& c) { return ownAlliance(c)["members"][c.uid]["privilege"].asInt(); }

/// A privilege that the "rank" table does not list is everyone's.
void requirePrivilege(Context& c, int32_t privilege) {
    const int64_t rank = privilegeOf(c);
    if (privilege == kLeader) return require(rank >= kLeader, kNotAllowed);
    const auto& ranks = c.table("rank");
    if (!ranks.has(privilege)) return;
    require(ranks[privilege]["rank" + std::to_string(std::clamp<int64_t>(rank, 1, kLeader))].asInt() == 1, kNotAllowed);
}

/// What a member gives to the alliance's power: the lord's power now, or for a lord whom nobody plays, what the
/// member table holds.
int64_t memberPower(Context& c, const std::string& uid, const Json& member) {
    return c.hasPlayer(uid) ? c.as(uid).player["user"]["power"].asInt() : member["power"].asInt();
}

/// What an alliance weighs among the others: its members' power and the enemy troops that they have slain.
struct Weight {
    int64_t power = 0;
    int64_t kills = 0;
};

Weight weightOf(Context& c, const Json& alliance) {
    Weight weight;
    for (const auto& [uid, member] : alliance["members"].members()) {
        weight.power += memberPower(c, uid, member);
        if (c.hasPlayer(uid)) {
            Context lord = c.as(uid);
            weight.kills += ranks::deed(lord, "kills");
        }
    }
    return weight;
}

/// Every alliance's weight, by id.
using Weights = std::map<std::string, Weight>;

Weights weightsOf(Context& c) {
    Weights all;
    for (const auto& [id, alliance] : std::as_const(alliances(c)).members()) all[id] = weightOf(c, alliance);
    return all;
}

/// The alliance's place among all alliances by a figure, from 1; of two alike the older one first.
int64_t placeAmong(const Weights& all, const std::string& id, int64_t Weight::*figure) {
    const int64_t own = all.at(id).*figure;
    const auto older = [&](const std::string& other) {
        return other.size() != id.size() ? other.size() < id.size() : other < id;
    };
    return 1 + std::ranges::count_if(all, [&](const auto& other) {
               const int64_t theirs = other.second.*figure;
               return other.first != id && (theirs > own || (theirs == own && older(other.first)));
           });
}

/// The profile as the client reads it, whole: without the member and applicant tables; its power the sum of its
/// members' power now and its kills the sum of what they have slain, with its places among all alliances by both
/// (unplaced in kills, -1, while it has slain none); its leader's name and face as he stands now; its texts, "" where
/// the officers have written none; whether its short name was ever changed; and the entry that bars it on the blacklist
/// of the viewer's own alliance, 0 for none.
Json profile(Context& c, const Json& alliance, const Weights& all) {
    Json shown = alliance;
    shown.erase("members");
    shown.erase("applicants");
    shown.erase("helps");
    shown.erase("guides");
    shown.erase("annual_alliance_rank");
    const std::string id = alliance["id"].asString();
    if (!all.contains(id)) {
        Weights with = all;
        with[id] = weightOf(c, alliance);
        return profile(c, alliance, with);
    }
    const Weight weight = all.at(id);
    shown["member"] = alliance["members"].size();
    shown["power"] = weight.power;
    shown["kills"] = weight.kills;
    shown["power_rank"] = placeAmong(all, id, &Weight::power);
    shown["kills_rank"] = weight.kills > 0 ? placeAmong(all, id, &Weight::kills) : -1;
    shown["gift_level"] = alliance_gifts::level(c, id);
    shown["gift_exp"] = alliance_gifts::experience(c, id);
    const std::string leader = alliance["leader"].asString();
    const bool led = !leader.empty() && c.hasPlayer(leader);
    const Context lord = led ? c.as(leader) : c;
    shown["leader_nickname"] = alliance::lordName(c, leader, alliance["leader_nickname"]);
    shown["leader_head"] = led ? std::as_const(lord.player)["user"]["head"].asInt() : 0;
    shown["leader_custom_head"] = led ? custom_head::shown(std::as_const(lord.player)) : "";
    for (const char* text : {"announcement", "news_announcement", "slogan"}) shown[text] = alliance[text].asString();
    shown["modify_short_n"] = alliance["modify_short_n"].asInt();
    const std::string own = alliance::allianceOf(c);
    shown["black_id"] = own.empty() ? 0 : blacklists::entryOfAlliance(c, own, id);
    return shown;
}

Json profile(Context& c, const Json& alliance) { return profile(c, alliance, weightsOf(c)); }

Json membership(Context& c) {
    const std::string id = alliance::allianceOf(c);
    if (id.empty()) return {{"id", c.uid}, {"alliance_id", ""}, {"privilege", 0}};
    const Json& member = alliances(c)[id]["members"][c.uid];
    return {{"id", c.uid},
            {"alliance_id", id},
            {"privilege", member["privilege"]},
            {"joined_alliance", 1},
            {"contribution", c.player["user"]["contribution"].asInt()},
            {"jointime", member["jointime"].asInt()}};
}

Json myApplications(Context& c) {
    Json list = Json::array();
    for (const auto& [id, alliance] : alliances(c).members()) {
        for (const auto& [applicationId, application] : alliance["applicants"].members()) {
            if (application["uid"] == c.uid)
                list.push({{"id", application["id"]}, {"uid", c.uid}, {"alliance_id", id}});
        }
    }
    return list;
}

/// Tells every other member how the alliance stands now.
void tellMembers(Context& c, const Json& alliance) {
    const Json shown = profile(c, alliance);
    for (const auto& [uid, member] : alliance["members"].members()) {
        if (uid != c.uid && c.hasPlayer(uid)) c.as(uid).push("pai", {{"alliance_info", shown}});
    }
}

/// The invitations of every alliance, kept by the recruiting feature: by alliance id, each {"id", "invited_uid", ...}.
Json& sentInvitations(Context& c) { return c.world("alliance_invitations"); }

/// Whether that alliance's invitation `letterId` names the player: one that its officers sent, or its invitation
/// letter in the player's mail.
bool isInvitedBy(Context& c, const std::string& allianceId, int64_t letterId) {
    if (letterId <= 0) return false;
    if (mail::isInvitation(c, allianceId, letterId)) return true;
    Json& sent = sentInvitations(c)[allianceId];
    if (!sent.isArray()) return false;
    const Json* letter = sent.find("id", letterId);
    return letter && (*letter)["invited_uid"] == c.uid;
}

/// Takes back the invitations that name the player; of one alliance only when `allianceId` is given.
size_t dropInvitations(Context& c, const std::string& allianceId = "") {
    size_t dropped = 0;
    for (auto& [id, sent] : sentInvitations(c).members()) {
        if (!sent.isArray() || (!allianceId.empty() && id != allianceId)) continue;
        dropped += sent.eraseIf([&](const Json& letter) { return letter["invited_uid"] == c.uid; });
    }
    return dropped;
}

void setAllianceOf(Context& player, const Json& alliance) {
    const std::string former = alliance::allianceOf(player);
    const std::string formerTag = player.player["user"]["alliance_shortname"].asString();
    player.player["user"]["alliance_id"] = alliance.isNull() ? "" : alliance["id"].asString();
    player.player["user"]["alliance_shortname"] = alliance.isNull() ? "" : alliance["short_name"].asString();
    if (alliance::allianceOf(player) != former) events::changedAlliance(player, former);
    // The contacts panels name him with his alliance's tag.
    if (player.player["user"]["alliance_shortname"].asString() != formerTag) chat::tellPanelsShowing(player);
}

void addMember(Context& player, Json& alliance, int64_t privilege) {
    require(alliance["members"].size() < static_cast<size_t>(alliance["member_max"].asInt(kMemberMax)), kFull);
    const Json& user = player.player["user"];
    alliance["members"][player.uid] = {{"id", player.uid},
                                       {"nickname", user["nickname"]},
                                       {"power", user["power"]},
                                       {"privilege", privilege},
                                       {"online_status", 0},
                                       {"seen", player.nowSeconds()},
                                       {"jointime", player.nowSeconds()}};
    // A member applies nowhere else, and is invited nowhere; the alliance's own invitations are answered.
    dropInvitations(player);
    mail::answerInvitations(player, alliance["id"].asString());
    for (auto& [id, other] : alliances(player).members()) {
        Json& applicants = other["applicants"];
        for (const std::string& key : applicants.keys()) {
            if (applicants[key]["uid"] == player.uid) applicants.erase(key);
        }
    }
    setAllianceOf(player, alliance);
    rallies::tellWarsOf(player);
}

void removeMember(Context& c, Json& alliance, const std::string& uid) {
    alliance["members"].erase(uid);
    Context member = uid == c.uid ? c : c.as(uid);
    // His calls for help leave with him: his former allies neither see them nor help them, and his jobs may call for
    // help again in the alliance that he joins next.
    Json& helps = alliance["helps"];
    for (const std::string& key : helps.keys()) {
        if (helps[key]["uid"] != uid) continue;
        city::markHelped(member, helps[key]["queue_id"].asInt(), 0);
        helps.erase(key);
    }
    setAllianceOf(member, nullptr);
    // Nor does he stay in its rallies, nor his troops in his former allies' cities or the places that it holds, nor
    // theirs in his city.
    rallies::leaveAlliance(member, alliance["id"].asString());
    helps::leaveAlliance(member);
    strongholds::leaveAlliance(member);
    // The alliance's gifts that he had yet to open go with it: opened later, they would pay another alliance's shop.
    alliance_gifts::leaveAlliance(member);
    if (uid != c.uid) member.push("pai", {{"alliance_member_info", membership(member)}});
}

void dissolve(Context& c, const std::string& id) {
    Json& alliance = alliances(c)[id];
    for (const std::string& uid : alliance["members"].keys()) removeMember(c, alliance, uid);
    alliances(c).erase(id);
}

Json joinReply(Context& c, const Json& alliance) {
    return {{"alliance_info", profile(c, alliance)}, {"alliance_member_info", membership(c)}};
}

/// The gold that the lord's first alliance brings, the data table's first-join reward; none after it.
int64_t firstJoinReward(Context& c) {
    return std::as_const(c.player)["alliance_joined"].asInt() > 0
               ? 0
               : std::max<int64_t>(c.table("data_config")["max_num_5"]["k5"].asInt(), 0);
}

void rewardFirstJoin(Context& c) {
    if (c.player["alliance_joined"].asInt() > 0) return;
    const int64_t reward = firstJoinReward(c);
    c.player["alliance_joined"] = 1;
    if (reward <= 0) return;
    city::give(c, city::kDiamonds, reward);
    // The menu flies the diamonds in from the join.
    if (c.isOnline()) {
        c.push("pmui", {{"tips", {{"join_alliance_reward", {{"rss", {{std::to_string(city::kDiamonds), reward}}}}}}}});
    }
}

/// Lets the lord in as a newcomer, whichever way he came: the alliance's news tell of it, its other members are told
/// how it stands now, and his first alliance brings its reward.
void welcome(Context& lord, Json& alliance) {
    addMember(lord, alliance, kNewcomer);
    writeNews(lord, alliance["id"].asString(), kNewsJoined, Json::array({lord.player["user"]["nickname"]}));
    tellMembers(lord, alliance);
    rewardFirstJoin(lord);
}

/// Whether the officer answers applications, as the "rank" table says of his rank.
bool answersApplications(Context& c, const Json& alliance, const std::string& uid) {
    const auto& ranks = c.table("rank");
    const int64_t rank = std::clamp<int64_t>(alliance["members"][uid]["privilege"].asInt(), 1, kLeader);
    return !ranks.has(kAnswerApplications) || ranks[kAnswerApplications]["rank" + std::to_string(rank)].asInt() == 1;
}

/// Tells the alliance's officers who answer applications how many wait.
void tellApplicants(Context& c, const Json& alliance) {
    for (const auto& [uid, member] : alliance["members"].members()) {
        if (uid == c.uid || !c.hasPlayer(uid) || !answersApplications(c, alliance, uid)) continue;
        Context officer = c.as(uid);
        tips::recount(officer);
    }
}

// Names

// Two spellings of the same letters are one name: a name is kept, and compared, in the one form of names.
bool isNameTaken(Context& c, const char* key, const std::string& name) {
    const std::string wanted = composed(name);
    for (const auto& [id, alliance] : alliances(c).members()) {
        if (composed(alliance[key].asString()) == wanted) return true;
    }
    return false;
}

bool isLegalName(const std::string& name) {
    constexpr size_t kShortest = 3;
    constexpr size_t kLongest = 20;
    const std::string kept = composed(name);
    return isTyped(Json(kept), kLongest, Typed::kName) && characterCount(kept).value_or(0) >= kShortest &&
           name.front() != ' ' && name.back() != ' ';
}

bool isLegalShortName(const std::string& shortName) {
    static const std::regex kAllowed(R"([a-zA-Z0-9\.\,\?\:\@\!\*\&\~\#\$\%\^\+\-\=\|]{3,4})");
    return std::regex_match(shortName, kAllowed);
}

/// A name as the form founds it: what the lord typed, without the white space at its ends.
std::string asFounded(const std::string& typed) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const size_t first = typed.find_first_not_of(kWhiteSpace);
    return first == std::string::npos ? "" : typed.substr(first, typed.find_last_not_of(kWhiteSpace) - first + 1);
}

// The form checks the text in its box as the lord types it; the checks judge the name that the founding would hold.
Json checkName(Context& c) {
    const std::string typed = c.params["alliance_name"].asString();
    const std::string name = asFounded(typed);
    return {{"legal", isLegalName(name) && !isNameTaken(c, "name", name)}, {"alliance_name", typed}};
}

Json checkShortName(Context& c) {
    const std::string typed = c.params["alliance_short_name"].asString();
    const std::string name = asFounded(typed);
    return {{"legal", isLegalShortName(name) && !isNameTaken(c, "short_name", name)}, {"alliance_short_name", typed}};
}

Json makeAlliance(Context& c, const std::string& name, const std::string& shortName, const Json& details) {
    const std::string id = std::to_string(c.nextId("alliance"));
    Json& alliance = alliances(c)[id];
    alliance = Json{{"id", id},
                    {"name", name},
                    {"short_name", shortName},
                    {"leader", c.uid},
                    {"leader_nickname", c.player["user"]["nickname"]},
                    {"member_max", kMemberMax},
                    {"is_open", 1},
                    {"language", "en"},
                    {"gift_level", 1},
                    {"points", kFoundingPoints},
                    {"createtime", c.nowSeconds()},
                    {"members", Json::object()},
                    {"applicants", Json::object()}}
                   .merge(details);
    addMember(c, alliance, kLeader);
    annals::record(c, kFoundedAllianceTitle, kFoundedAllianceText, Json::array(),
                   Json::array({c.player["user"]["nickname"], shortName, name}));
    return alliance;
}

// Joining, creating and leaving

/// The gold that founding an alliance costs, as the form shows it: the coin that it pictures, the lord's diamonds here.
int64_t foundingGold(Context& c) { return std::max<int64_t>(c.table("data_config")["max_num_8"]["k9"].asInt(), 0); }

std::string foundingPrice(Context& c) {
    return fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds), foundingGold(c));
}

Json create(Context& c) {
    require(alliance::allianceOf(c).empty(), kInAlliance);
    const std::string name = composed(c.params["alliance_name"].asString());
    const std::string shortName = c.params["alliance_shortname"].asString();
    require(isLegalName(name) && isLegalShortName(shortName), kBadName);
    require(!isNameTaken(c, "name", name) && !isNameTaken(c, "short_name", shortName), kNameTaken);
    city::pay(c, foundingPrice(c));
    const Json& alliance = makeAlliance(c, name, shortName,
                                        {{"banner1", c.params["banner1"].asInt()},
                                         {"banner2", c.params["banner2"].asInt()},
                                         {"banner3", c.params["banner3"].asInt()},
                                         {"language", c.params["language"].asString("en")}});
    // The founder's alliance is his first as much as one that he joins.
    rewardFirstJoin(c);
    tips::recount(c);
    return joinReply(c, alliance);
}

Json join(Context& c) {
    require(alliance::allianceOf(c).empty(), kInAlliance);
    Json& alliance = requireAlliance(c, c.params["alliance_id"].asString());
    require(blacklists::entryOfUser(c, alliance["id"].asString(), c.uid) == 0, kBarred);
    // An invitation of this alliance that names the player opens it when it is closed.
    require(alliance["is_open"].asInt() >= 1 ||
                isInvitedBy(c, alliance["id"].asString(), c.params["from_invited_letter_id"].asInt()),
            kClosed);
    // The game takes the letter named in the reply out of its mail: only a letter of the player's mail is named.
    const int64_t letterId = c.params["from_invited_letter_id"].asInt();
    const bool letter = mail::isInvitation(c, alliance["id"].asString(), letterId);
    mail::answerInvitation(c, alliance["id"].asString(), letterId);
    welcome(c, alliance);
    tips::recount(c);
    return joinReply(c, alliance).merge({{"from_invited_letter_id", letter ? letterId : 0}});
}

/// The lord's application as the alliance keeps it, under a new id: who he is, how strong, and when he sent it.
Json applicationOf(Context& c) {
    const int64_t id = c.nextId("alliance_applicant");
    return {{"id", id},
            {"uid", c.uid},
            {"nickname", c.player["user"]["nickname"]},
            {"power", c.player["user"]["power"]},
            {"time", c.nowSeconds()}};
}

Json apply(Context& c) {
    require(alliance::allianceOf(c).empty(), kInAlliance);
    Json& alliance = requireAlliance(c, c.params["alliance_id"].asString());
    require(blacklists::entryOfUser(c, alliance["id"].asString(), c.uid) == 0, kBarred);
    const Json mine = myApplications(c);
    require(!mine.find("alliance_id", alliance["id"]), kAppliedAlready);
    require(mine.size() < static_cast<size_t>(c.table("data_config")["max_num"]["k3"].asInt()), kTooManyApplications);
    const Json application = applicationOf(c);
    alliance["applicants"][application["id"].asInt()] = application;
    tellApplicants(c, alliance);
    return {{"alliance_applicant", myApplications(c)}};
}

/// A leader whom nobody plays lets the player in once an application of his has waited long enough: the first one
/// sent of those that have, to an alliance with room for him.
void answerForIdleLeaders(Context& c) {
    if (!alliance::allianceOf(c).empty()) return;
    Json* chosen = nullptr;
    int64_t chosenTime = 0;
    for (auto& [id, alliance] : alliances(c).members()) {
        const std::string leader = alliance["leader"].asString();
        if (leader.empty() || !c.hasPlayer(leader) || c.as(leader).isOnline()) continue;
        if (alliance["members"].size() >= static_cast<size_t>(alliance["member_max"].asInt(kMemberMax))) continue;
        for (const auto& [applicationId, application] : alliance["applicants"].members()) {
            const int64_t sent = application["time"].asInt();
            if (application["uid"] != c.uid || c.nowSeconds() - sent < kLeaderAnswerSeconds) continue;
            if (!chosen || sent < chosenTime) {
                chosen = &alliance;
                chosenTime = sent;
            }
        }
    }
    if (!chosen) return;
    welcome(c, *chosen);
    c.push("pai", joinReply(c, *chosen));
}

Json cancelApplication(Context& c) {
    const int64_t applicationId = c.params["applicant_id"].asInt();
    for (auto& [id, alliance] : alliances(c).members()) {
        const Json& application = alliance["applicants"][applicationId];
        if (application["uid"] != c.uid) continue;
        alliance["applicants"].erase(applicationId);
        return {{"alliance_id", id}, {"applicant_id", applicationId}};
    }
    refuse(status::kLogicError, kNoSuchApplication);
}

/// The page of the list that the request asks for; `number` gives it for a request that names none.
Json page(Context& c, const Json& all, const char* listKey, std::optional<int64_t> asked = std::nullopt) {
    const int64_t number = std::max<int64_t>(0, asked ? *asked : c.params["page"].asInt());
    Json list = Json::array();
    for (size_t i = number * kPerPage; i < all.size() && list.size() < kPerPage; ++i) list.push(all.at(i));
    return {{listKey, list}, {"page", number}, {"per_page_limit", kPerPage}, {"item_count", all.size()}};
}

Json myApplicationPage(Context& c) {
    Json letters = Json::array();
    for (const Json& application : myApplications(c)) {
        const Json& alliance = alliances(c)[application["alliance_id"]];
        letters.push(
            profile(c, alliance).merge({{"applicant_id", application["id"]}, {"alliance_id", alliance["id"]}}));
    }
    return page(c, letters, "list");
}

/// The invitations that wait for the answer of a lord without an alliance, each its letter's id and its alliance:
/// those that officers sent and those that came in the mail, of alliances that stand.
std::vector<std::pair<int64_t, std::string>> openInvitations(Context& c) {
    std::vector<std::pair<int64_t, std::string>> open;
    // A member has joined: no invitation waits for him.
    if (!alliance::allianceOf(c).empty()) return open;
    const Json& all = std::as_const(alliances(c));
    for (const auto& [id, sent] : std::as_const(sentInvitations(c)).members()) {
        if (!sent.isArray() || !all[id].has("id")) continue;
        for (const Json& letter : sent) {
            if (letter["invited_uid"] == c.uid) open.emplace_back(letter["id"].asInt(), id);
        }
    }
    for (auto& [letterId, id] : mail::openInvitations(c)) {
        if (all[id].has("id")) open.emplace_back(letterId, std::move(id));
    }
    return open;
}

/// "galbbi": the invitations that name the player, each with its alliance.
Json myInvitationPage(Context& c) {
    Json letters = Json::array();
    for (const auto& [letterId, id] : openInvitations(c)) {
        letters.push(profile(c, alliances(c)[id]).merge({{"letter_id", letterId}, {"alliance_id", id}}));
    }
    return page(c, letters, "list");
}

/// "rai": refuses an alliance's invitation of the player; one that does not name the player cannot be found.
Json refuseInvitation(Context& c) {
    const std::string id = c.params["alliance_id"].asString();
    require(isInvitedBy(c, id, c.params["operating_letter_id"].asInt()), kInvitationNotFound);
    const int64_t letterId = c.params["operating_letter_id"].asInt();
    mail::answerInvitation(c, id, letterId);
    sentInvitations(c)[id].eraseIf([&](const Json& letter) { return letter["id"].asInt() == letterId; });
    tips::recount(c);
    return {{"alliance_id", id}};
}

Json quit(Context& c) {
    Json& alliance = ownAlliance(c);
    const std::string id = alliance["id"].asString();
    if (alliance["members"].size() == 1) {
        dissolve(c, id);
        tips::recount(c);
        return {{"flag", true}};
    }
    require(privilegeOf(c) < kLeader, kLeaderStays);
    removeMember(c, alliance, c.uid);
    writeNews(c, id, kNewsLeft, Json::array({c.player["user"]["nickname"]}));
    tellMembers(c, alliance);
    // What his badge counted of the alliance is his no more.
    tips::recount(c);
    return {{"flag", true}};
}

Json dismiss(Context& c) {
    requirePrivilege(c, kLeader);
    dissolve(c, alliance::allianceOf(c));
    tips::recount(c);
    c.pushAfterReply("pai", {{"alliance_member_info", membership(c)}});
    return {{"flag", true}};
}

// Profiles and lists

/// Every alliance's profile, the most powerful first.
std::vector<Json> rankedProfiles(Context& c) {
    const Weights all = weightsOf(c);
    std::vector<Json> profiles;
    for (const auto& [id, alliance] : alliances(c).members()) profiles.push_back(profile(c, alliance, all));
    std::ranges::sort(profiles,
                      [](const Json& a, const Json& b) { return a["power_rank"].asInt() < b["power_rank"].asInt(); });
    return profiles;
}

/// The codes that name one language, as the alliances' language picker names them: simplified and traditional Chinese
/// each go by three. Any other code is a language of its own.
constexpr std::string_view kCodesOfOneLanguage[][3] = {{"zh-CHS", "zh", "cn"}, {"zh-CHT", "zh-tw", "zh-hk"}};

/// The language that a code names, as the first of its codes.
std::string_view languageOfCode(std::string_view code) {
    for (const auto& codes : kCodesOfOneLanguage) {
        if (std::ranges::find(codes, code) != std::end(codes)) return codes[0];
    }
    return code;
}

/// Whether the alliance declares the language of the code, under whichever of its codes.
bool declaresLanguage(const Json& alliance, const std::string& code) {
    return languageOfCode(alliance["language"].asString()) == languageOfCode(code);
}

/// Whether the alliance speaks the language of the code: it declares that language, or every language ("all").
bool speaksLanguage(const Json& alliance, const std::string& code) {
    return declaresLanguage(alliance, code) || alliance["language"].asString() == "all";
}

/// A name as the search compares it: in the one form of names, its letters small.
std::string searchForm(std::string_view text) {
    std::string form = composed(text);
    std::ranges::transform(form, form.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return form;
}

Json list(Context& c) {
    const std::string keywords = c.params["keywords"].asString();
    // The list without keywords is the browse list; a search of no text (spaces only) is refused.
    require(!c.params.has("keywords") || keywords.find_first_not_of(" \t") != std::string::npos);
    // The list is the player's language's ("lang", the game's own): the alliances that speak it, or every language
    // ("all"), come first, the others after them, each part the most powerful first.
    std::vector<Json> profiles = rankedProfiles(c);
    if (const std::string language = c.params["lang"].asString(); !language.empty()) {
        std::stable_partition(profiles.begin(), profiles.end(),
                              [&](const Json& alliance) { return speaksLanguage(alliance, language); });
    }
    // Each profile names the entry that bars it on the blacklist of the player's own alliance, which its search shows.
    // The keywords find a name or a tag in either case and either spelling of the same letters.
    const std::string wanted = searchForm(keywords);
    Json found = Json::array();
    for (Json& alliance : profiles) {
        const bool matches = searchForm(alliance["name"].asString()).find(wanted) != std::string::npos ||
                             searchForm(alliance["short_name"].asString()).find(wanted) != std::string::npos;
        if (!keywords.empty() && !matches) continue;
        found.push(std::move(alliance));
    }
    Json reply = page(c, found, "alliance_list");
    reply["alliance_applicant"] = myApplications(c);
    if (!keywords.empty()) reply["keywords"] = keywords;
    return reply;
}

/// With the yearly ranking places that the alliance holds ("annual_alliance_rank": {"type", "rank",
/// "image_resource_id"}): none, since no year's ranking ends here.
Json info(Context& c) {
    const Json& alliance = requireAlliance(c, c.params["alliance_id"].asString());
    return {{"alliance", profile(c, alliance)}, {"annual_alliance_rank", Json::array()}};
}

/// Alliances with room that would let the player in (none that has him on its blacklist), those that take members at
/// once first and then by their members; each with its rank in power among all alliances, and unranked in kills.
std::vector<Json> recommendations(Context& c) {
    std::vector<Json> open;
    for (Json& alliance : rankedProfiles(c)) {
        if (alliance["member"].asInt() < alliance["member_max"].asInt(kMemberMax) &&
            blacklists::entryOfUser(c, alliance["id"].asString(), c.uid) == 0)
            open.push_back(std::move(alliance));
    }
    std::ranges::stable_sort(open, [](const Json& a, const Json& b) {
        const int64_t openA = std::min<int64_t>(a["is_open"].asInt(), 1);
        const int64_t openB = std::min<int64_t>(b["is_open"].asInt(), 1);
        return openA != openB ? openA > openB : a["member"].asInt() > b["member"].asInt();
    });
    return open;
}

/// "gralbf": the recommendations that speak one language ("" for any), as the list puts them first, best first in
/// what the player prefers: 0 power, 1 kills, 2 gift level, 3 activity (members).
Json filteredRecommendList(Context& c) {
    const Json& filter = c.params["filter"];
    const std::string language = filter["language"].asString();
    static constexpr const char* kOrderKeys[] = {"power", "kills", "gift_level", "member"};
    const int64_t order = std::clamp<int64_t>(filter["order_param"].asInt(), 0, 3);
    std::vector<Json> chosen;
    for (const Json& alliance : recommendations(c)) {
        if (language.empty() || speaksLanguage(alliance, language)) chosen.push_back(alliance);
    }
    const char* key = kOrderKeys[order];
    std::ranges::stable_sort(chosen, [key](const Json& a, const Json& b) { return a[key].asInt() > b[key].asInt(); });
    Json list = Json::array();
    for (Json& alliance : chosen) list.push(std::move(alliance));
    return {{"alliance_list", list}};
}

Json recommend(Context& c) {
    const std::vector<Json> open = recommendations(c);
    if (!alliance::allianceOf(c).empty() || open.empty() || open.front()["is_open"].asInt() < 1) return Json::object();
    // Offered in its leader's name.
    return {{"alliance", open.front()}, {"invite_uid", open.front()["leader"]}};
}

Json recommendList(Context& c) {
    Json list = Json::array();
    for (Json& alliance : recommendations(c)) list.push(std::move(alliance));
    return {{"alliance_list", list}};
}

// Members, applicants and ranks

/// The online states that a member may choose ("saos"): shown to every ally, kept from the ranks up to the third, or
/// kept from all but the leader. Any other value keeps nothing.
constexpr int64_t kOnlineKeptFromLowerRanks = 1;
constexpr int64_t kOnlineKeptFromOfficers = 2;

/// Whether the member's choice keeps his online state from the viewer: by the viewer's rank in the member's alliance,
/// none for a lord of another.
bool withholdsOnlineState(Context& viewer, Context& lord, const Json& member) {
    const int64_t rank = alliance::allianceOf(viewer) == alliance::allianceOf(lord) ? alliance::rankOf(viewer) : 0;
    switch (member["online_status"].asInt()) {
        case kOnlineKeptFromLowerRanks: return rank <= 3;
        case kOnlineKeptFromOfficers: return rank < kLeader;
        default: return false;
    }
}

/// A member as the list shows it: the figures of the lord's own record, whether the lord plays now and since when
/// not, and how many troops of allies the city holds of how many it may.
Json listedMember(Context& c, const Json& member) {
    Json listed = member;
    const std::string uid = member["id"].asString();
    if (!c.hasPlayer(uid)) return listed;
    Context lord = c.as(uid);
    const Json& user = lord.player["user"];
    listed["nickname"] = user["nickname"];
    listed["power"] = user["power"].asInt();
    listed["head"] = user["head"].asInt();
    listed["custom_head"] = custom_head::shown(lord.player);
    listed["headlines"] = std::as_const(lord.player)["lord"]["headlines"].asString();
    listed["server_id"] = kServerId;
    listed["kills"] = ranks::deed(lord, "kills");
    listed["original_world_server_id"] = user["original_world_server_id"].asInt();
    listed["server_name"] = c.words("Kingdom #{0}", {std::to_string(user["original_world_server_id"].asInt())});
    const bool online = uid == c.uid || lord.isOnline();
    listed["online"] = online ? 1 : 0;
    listed["offline_time"] = online ? c.nowSeconds() : member["seen"].asInt(c.nowSeconds());
    // A member who keeps his online state from the lower ranks (or from all but the leader) keeps it from them
    // here too, and from every lord of another alliance: they learn neither whether he plays nor since when not.
    if (uid != c.uid && withholdsOnlineState(c, lord, member)) {
        listed["online"] = 0;
        listed["offline_time"] = 0;
    }
    int64_t troops = 0;
    const Json reinforcing = helps::reinforcingTroops(lord);
    for (const auto& [soldier, count] : reinforcing.members()) troops += count.asInt();
    listed["reinforce"] = troops;
    listed["reinforce_max"] = helps::roomFor(lord);
    // Where the member's city stands, which the caravan heads for; "pos" 1 says that it stands on the map and that the
    // member lets his allies' kingdom maps pin it.
    const world::Place city = world::cityOf(lord);
    const bool placed = world::exists(city) && preferences::showsPosition(lord);
    listed["x"] = city.x;
    listed["y"] = city.y;
    listed["world_server_id"] = city.serverId;
    listed["pos"] = placed ? 1 : 0;
    listed.erase("seen");
    return listed;
}

Json members(Context& c) {
    const Json& alliance = requireAlliance(c, c.params["alliance_id"].asString());
    Json list = Json::array();
    for (const auto& [uid, member] : alliance["members"].members()) list.push(listedMember(c, member));
    return {{"alliance_id", alliance["id"]}, {"alliance_member_list", list}};
}

Json onlineStatus(Context& c) {
    ownAlliance(c)["members"][c.uid]["online_status"] = c.params["online_status"].asInt();
    return {{"online_status", c.params["online_status"].asInt()}};
}

/// The applications, each with its lord's name, face, headline, power and kills as they stand now.
Json applicantPage(Context& c) {
    Json listed = Json::array();
    for (Json application : ownAlliance(c)["applicants"].values()) {
        const std::string uid = application["uid"].asString();
        application["nickname"] = alliance::lordName(c, uid, application["nickname"]);
        if (c.hasPlayer(uid))
            application.merge(
                recruiting::searchResult(c, uid).pick({"head", "custom_head", "headlines", "power", "kills"}));
        listed.push(std::move(application));
    }
    return page(c, listed, "alliance_applicant");
}

Json applicants(Context& c) {
    requirePrivilege(c, kAnswerApplications);
    return applicantPage(c);
}

Json answerApplicant(Context& c) {
    requirePrivilege(c, kAnswerApplications);
    Json& alliance = ownAlliance(c);
    const Json application = alliance["applicants"][c.params["applicant_id"].asInt()];
    require(application.has("uid"), kNoSuchApplication);
    alliance["applicants"].erase(c.params["applicant_id"].asInt());
    Context applicant = c.as(application["uid"]);
    if (c.params["approve"].asBool() && alliance::allianceOf(applicant).empty()) {
        welcome(applicant, alliance);
        applicant.push("pai", joinReply(applicant, alliance));
    }
    // One application fewer waits for every officer who answers them.
    tellApplicants(c, alliance);
    tips::recount(c);
    return applicantPage(c);
}

Json& requireMember(Context& c, const std::string& uid) {
    Json& member = ownAlliance(c)["members"][uid];
    require(member.has("id") && uid != c.uid, kNoSuchMember);
    return member;
}

Json changePrivilege(Context& c) {
    Json& member = requireMember(c, c.params["target_id"].asString());
    const int64_t privilege = c.params["privilege"].asInt();
    require(privilege >= 1 && privilege < privilegeOf(c) && member["privilege"].asInt() < privilegeOf(c), kNotAllowed);
    // The rank window confirms the rank that the member holds as well: nothing changes, so nothing is told.
    if (privilege == member["privilege"].asInt()) return {{"target_id", member["id"]}, {"privilege", privilege}};
    const bool promotes = privilege > member["privilege"].asInt();
    requirePrivilege(c, promotes ? kPromote : kDemote);
    member["privilege"] = privilege;
    writeNews(c, alliance::allianceOf(c), promotes ? kNewsPromoted : kNewsDemoted,
              Json::array({c.player["user"]["nickname"],
                           alliance::lordName(c, member["id"].asString(), member["nickname"]), privilege}));
    Context target = c.as(member["id"]);
    target.push("pai", {{"alliance_member_info", membership(target)}});
    rallies::tellWarsOf(target);
    return {{"target_id", member["id"]}, {"privilege", privilege}};
}

Json transferLeadership(Context& c) {
    requirePrivilege(c, kLeader);
    Json& member = requireMember(c, c.params["target_id"].asString());
    Json& alliance = ownAlliance(c);
    member["privilege"] = kLeader;
    alliance["members"][c.uid]["privilege"] = kNewcomer;
    alliance["leader"] = member["id"];
    alliance["leader_nickname"] = alliance::lordName(c, member["id"].asString(), member["nickname"]);
    tellMembers(c, alliance);
    Context target = c.as(member["id"]);
    target.push("pai", joinReply(target, alliance));
    rallies::tellWarsOf(target);
    rallies::tellWarsOf(c);
    // The former leader answers applications no more: his badge counts none from now on.
    tips::recount(c);
    return joinReply(c, alliance);
}

Json kick(Context& c) {
    requirePrivilege(c, kRemove);
    const std::string uid = c.params["target_id"].asString();
    require(requireMember(c, uid)["privilege"].asInt() < privilegeOf(c), kNotAllowed);
    Json& alliance = ownAlliance(c);
    const Json nickname = alliance::lordName(c, uid, alliance["members"][uid]["nickname"]);
    removeMember(c, alliance, uid);
    writeNews(c, alliance["id"].asString(), kNewsLeft, Json::array({nickname}));
    tellMembers(c, alliance);
    return {{"target_id", uid}, {"flag", true}};
}

// Settings: the reply says only that they are taken; the push that follows carries them.

/// The item that a rename or a new flag spends: held, or bought at its price for it.
constexpr int32_t kRenameItem = 1000080;
constexpr const char* kBannerParts[] = {"banner1", "banner2", "banner3"};

/// A rename sends the value that stays as "": only a value that is given changes.
bool renames(const Context& c, const char* key) { return c.params.has(key) && !c.params[key].asString().empty(); }

/// What the request's settings leave in the alliance: each text as it is typed, a name given, the mark of a short name
/// changed, the recruitment and each part of the flag.
Json settingsAsked(const Context& c) {
    Json asked = Json::object();
    for (const char* key : {"announcement", "news_announcement", "slogan", "language"}) {
        if (c.params.has(key)) asked[key] = c.params[key].asString();
    }
    for (const char* key : {"name", "short_name"}) {
        if (renames(c, key)) asked[key] = composed(c.params[key].asString());
    }
    if (renames(c, "short_name")) asked["modify_short_n"] = 1;
    for (const char* key : {"is_open", "banner1", "banner2", "banner3"}) {
        if (c.params.has(key)) asked[key] = c.params[key].asInt();
    }
    return asked;
}

Json settings(Context& c) {
    Json& alliance = ownAlliance(c);
    const bool rename = renames(c, "name") || renames(c, "short_name");
    const bool flags = std::ranges::any_of(kBannerParts, [&](const char* part) { return c.params.has(part); });
    // Whether applicants must wait for an answer is set by the officers who answer them, as the menu offers it.
    requirePrivilege(c, rename                    ? kLeader
                        : flags                   ? kChangeFlag
                        : c.params.has("is_open") ? kAnswerApplications
                                                  : kEditHeadline);
    require(!(c.params.has("name") || c.params.has("short_name")) || rename, kBadName);
    if (renames(c, "name")) {
        const std::string name = composed(c.params["name"].asString());
        require(isLegalName(name), kBadName);
        require(!isNameTaken(c, "name", name), kNameTaken);
    }
    if (renames(c, "short_name")) {
        const std::string shortName = c.params["short_name"].asString();
        require(isLegalShortName(shortName), kBadName);
        require(!isNameTaken(c, "short_name", shortName), kNameTaken);
    }
    // A new flag is bought as a new name is, with a charter, held or bought for it; the flag that it has is no change.
    const bool reflags = std::ranges::any_of(kBannerParts, [&](const char* part) {
        return c.params.has(part) && c.params[part].asInt() != alliance[part].asInt();
    });
    if (rename || reflags) items::spend(c, kRenameItem, items::count(c, kRenameItem) < 1);
    // What the officers' boxes let them type.
    constexpr struct {
        const char* key;
        size_t longest;
        Typed kind;
    } kTexts[] = {{"announcement", 500, Typed::kLines},
                  {"news_announcement", 500, Typed::kLines},
                  {"slogan", 20, Typed::kLine},
                  {"language", 16, Typed::kName}};
    for (const auto& text : kTexts) {
        if (c.params.has(text.key)) require(isTyped(c.params[text.key], text.longest, text.kind), kBadAllianceText);
    }
    alliance.merge(settingsAsked(c));
    if (renames(c, "short_name")) {
        for (const auto& [uid, member] : alliance["members"].members()) {
            Context player = uid == c.uid ? c : c.as(uid);
            setAllianceOf(player, alliance);
        }
    }
    c.pushAfterReply("pai", {{"alliance_info", profile(c, alliance)}});
    tellMembers(c, alliance);
    return {{"flag", true}};
}

// Statistics and news

/// The alliance's figures: its members' deeds summed (the battles' share won and the ratio of kills to losses from
/// the sums), the heroes that they have taken and executed and lost to the executioner, the bounties that they have
/// won, the gifts that they have opened, and the helps that their calls were given, in all and as the share in percent
/// of the helps that the calls could take, and the wars that its members' rallies won and lost, with the share won in
/// percent. It holds no cities or traps destroyed and no heroes escaped, which its battles never bring; no time on the
/// kingdom's throne, which nobody counts here; and no corrected translations, which nobody makes.
Json figuresOf(Context& c, const Json& alliance) {
    static constexpr const char* kSummed[] = {
        "kills",        "lose_troop",   "battle_win",   "battle_fail",       "gather_total",
        "kill_monster", "capture_hero", "execute_hero", "execute_self_hero", "bounty"};
    Json figures = Json::object();
    for (const char* key : kSummed) figures[key] = 0;
    figures.merge({{"alliance_war_win", 0}, {"alliance_war_fail", 0}});
    for (const auto& [uid, member] : alliance["members"].members()) {
        if (!c.hasPlayer(uid)) continue;
        Context lord = c.as(uid);
        const Json counts = lord::counts(lord);
        for (const char* key : kSummed) figures[key] += counts[key].asInt();
        for (const char* war : {"alliance_war_win", "alliance_war_fail"}) figures[war] += ranks::deed(lord, war);
    }
    figures.merge(ranks::battleStatistics(figures["battle_win"].asInt(), figures["battle_fail"].asInt()));
    const int64_t wars = figures["alliance_war_win"].asInt() + figures["alliance_war_fail"].asInt();
    figures["alliance_war_rate"] =
        wars > 0 ? 100.0 * figures["alliance_war_win"].asDouble() / static_cast<double>(wars) : 0.0;
    figures["kills_rate"] = figures["kills"].asDouble() / std::max(figures["lose_troop"].asDouble(), 1.0);
    int64_t helps = 0;
    int64_t room = 0;
    for (const auto& [id, help] : alliance["helps"].members()) {
        helps += help["help"].asInt();
        room += help["help_max"].asInt();
    }
    figures["alliance_help"] = helps;
    figures["alliance_help_rate"] = room > 0 ? 100.0 * static_cast<double>(helps) / static_cast<double>(room) : 0.0;
    figures["opened_gift"] = alliance_gifts::opened(c, alliance["id"].asString());
    return figures;
}

/// The figures by which the alliances are placed, each under its rank's key.
constexpr std::pair<const char*, const char*> kPlacedFigures[] = {
    {"rank_kills", "kills"},
    {"rank_kills_rate", "kills_rate"},
    {"rank_battle_win", "battle_win"},
    {"rank_battle_rate", "battle_rate"},
    {"rank_alliance_war_win", "alliance_war_win"},
    {"rank_alliance_war_rate", "alliance_war_rate"},
    {"rank_capture_hero", "capture_hero"},
    {"rank_execute_hero", "execute_hero"},
    {"rank_bounty", "bounty"},
    {"rank_alliance_help", "alliance_help"},
    {"rank_alliance_help_rate", "alliance_help_rate"},
    {"rank_gather_total", "gather_total"},
    {"rank_kill_monster", "kill_monster"},
};

/// The alliance's figures with its place among all alliances in each that is placed, from 1; 0 where it has none of
/// it.
Json statistics(Context& c) {
    const Json& alliance = requireAlliance(c, c.params["alliance_id"].asString());
    const std::string id = alliance["id"].asString();
    Json powers = Json::array();
    for (const auto& [uid, member] : alliance["members"].members()) {
        const Json listed = listedMember(c, member);
        powers.push({{"id", uid}, {"nickname", listed["nickname"]}, {"power", listed["power"]}});
    }
    std::map<std::string, Json> everyones;
    for (const auto& [otherId, other] : std::as_const(alliances(c)).members()) everyones[otherId] = figuresOf(c, other);
    Json figures = everyones[id];
    for (const auto& placed : kPlacedFigures) {
        const char* key = placed.second;
        const double own = figures[key].asDouble();
        const auto above = std::ranges::count_if(
            everyones, [&](const auto& other) { return other.first != id && other.second[key].asDouble() > own; });
        figures[placed.first] = own > 0 ? static_cast<int64_t>(above) + 1 : 0;
    }
    figures["rank_power"] = profile(c, alliance)["power_rank"];
    // The figures that the statistics page shows only to members are kept from other lords.
    if (alliance::allianceOf(c) != id) {
        for (const Json& line : c.table("alliance_stats")) {
            if (line["lock"].asInt() == 1) figures.erase(line["key"].asString());
        }
    }
    return {{"alliance_id", id}, {"statistics", figures}, {"power_list", powers}};
}

/// The news of every alliance: by alliance id, the entries oldest first.
const Json& newsOf(Context& c, const std::string& allianceId) { return c.world("alliance_news")[allianceId]; }

/// The player's alliance's news, newest first.
Json news(Context& c) {
    ownAlliance(c);
    const Json& written = newsOf(c, alliance::allianceOf(c));
    Json newest = Json::array();
    if (written.isArray()) {
        for (size_t i = written.size(); i > 0; --i) newest.push(written.at(i - 1));
    }
    // What the lord has read counts on his badge no more.
    if (!newest.empty() && std::as_const(c.player)["alliance_news_seen"] != newest.at(0)["id"]) {
        c.player["alliance_news_seen"] = newest.at(0)["id"];
        tips::recount(c);
    }
    return page(c, newest, "news_list");
}

// The rest answers from the data file (Data/alliance.json): for a member where it is about the own alliance.

Json memberReply(Context& c, const char* command) {
    ownAlliance(c);
    return c.canned(command);
}

// Help: each help takes a minute off the asker's job, up to the request's most helps.

constexpr int32_t kHelpsPerRequest = 5;
constexpr int64_t kHelpSeconds = 60;
/// How long a call waits before the members whom nobody plays answer it.
constexpr int64_t kIdleHelpSeconds = 4;
/// The helps of a day that count toward a member's contribution; it starts again each day.
constexpr int64_t kHelpContributionPerDay = 30;

/// The player's help contribution of the day, started again when a new day has come.
Json& helpContribution(Context& c) {
    Json& counter = c.player["alliance_help"];
    const int64_t day = c.now / kDayMs;
    if (counter["day"].asInt(-1) != day) counter = {{"given", 0}, {"day", day}};
    return counter;
}

/// Whether the job that made the call still runs: its queue runs and carries the call, as it does from the call until
/// the job ends (a new job of the queue carries none). An ended job's call is helped no more and offered to nobody.
bool isOpen(Context& c, const Json& help) {
    const std::string uid = help["uid"].asString();
    if (!c.hasPlayer(uid)) return false;
    Context owner = c.as(uid);
    for (const auto& [list, queues] : std::as_const(owner.player)["queue"].members()) {
        for (const Json& queue : queues) {
            if (queue["id"] == help["queue_id"]) return queue["status"].asInt() != 0 && queue["help_id"] == help["id"];
        }
    }
    return false;
}

/// Whether the member has helped the call: a member helps each call of another once.
bool hasHelped(const Json& help, const std::string& uid) {
    return help["helpers"].isArray() && help["helpers"].contains(uid);
}

Json helpPage(Context& c, std::optional<int64_t> number = std::nullopt) {
    Json& alliance = ownAlliance(c);
    Json open = Json::array();
    for (const auto& [id, help] : alliance["helps"].members()) {
        // A call that the player has helped is no longer his to help.
        if (help["help"].asInt() >= help["help_max"].asInt() || hasHelped(help, c.uid) || !isOpen(c, help)) continue;
        Json call = help;
        call.erase("helpers");
        const std::string caller = help["uid"].asString();
        call["privilege"] = alliance["members"][caller]["privilege"].asInt(kNewcomer);
        call["nickname"] = alliance::lordName(c, caller, help["nickname"]);
        call["head"] = c.hasPlayer(caller) ? std::as_const(c.as(caller).player)["user"]["head"].asInt() : 0;
        open.push(std::move(call));
    }
    const int64_t day = helpContribution(c)["day"].asInt();
    return page(c, open, "list", number)
        .merge({{"contribution", helpContribution(c)["given"].asInt()},
                {"contribution_max", kHelpContributionPerDay},
                {"contribution_start", day * kDayMs},
                {"contribution_count_down", (day + 1) * kDayMs}});
}

/// What the job of a call is, as the help list shows it by its kind: the building and the level that it goes to, the
/// technology and the level that it reaches, the troops that are healed, or the piece that the forge makes.
Json jobOf(Context& c, const std::string& list, const Json& queue) {
    if (list == city::kResearchQueues) {
        const auto techId = static_cast<int32_t>(queue["techid"].asInt());
        const auto levels = research::levels(c);
        const auto held = levels.find(techId);
        return {{"tech_id", techId}, {"tech_lv", (held == levels.end() ? 0 : held->second) + 1}};
    }
    if (list == city::kHospitalQueues) return queue["content"].isObject() ? queue["content"] : Json::object();
    if (list == city::kForgeQueues)
        return {{"equipment_id", queue["equipment_id"].asInt()},
                {"equipment_quality", queue["equipment_quality"].asInt()}};
    for (const city::Building& building : city::buildings(c)) {
        if (building.id == queue["building_id"].asInt())
            return {{"building_id", building.type}, {"building_lv", building.level + 1}};
    }
    return Json::object();
}

/// The call for help with the lord's job as the alliance's list keeps it, under a new id: none given yet, of the most
/// that a call takes.
Json callOf(Context& c, const std::string& list, const Json& queue) {
    const int64_t id = c.nextId("alliance_help");
    return {{"id", id},
            {"uid", c.uid},
            {"nickname", c.player["user"]["nickname"]},
            {"queue_type", c.params["queue_type"].asInt()},
            {"queue_id", queue["id"].asInt()},
            {"queue_content", jobOf(c, list, queue).dump()},
            {"help", 0},
            {"help_max", kHelpsPerRequest},
            {"time", c.nowSeconds()}};
}

Json callHelp(Context& c) {
    Json& alliance = ownAlliance(c);
    const int64_t queueId = c.params["queue_id"].asInt();
    std::string list;
    const Json* queue = city::findQueue(c, queueId, &list);
    require(queue && (*queue)["status"].asInt() != 0, kNoSuchWork);
    for (const auto& [id, help] : alliance["helps"].members()) {
        require(help["uid"] != c.uid || help["queue_id"].asInt() != queueId || !isOpen(c, help), kHelpCalledAlready);
    }
    const Json call = callOf(c, list, *queue);
    const int64_t id = call["id"].asInt();
    alliance["helps"][id] = call;
    city::markHelped(c, queueId, id);
    return {{"flag", true}, {"help_id", id}};
}

/// The call as the lord's help leaves it, one more help and he among its helpers; null where he may not help it: his
/// own, full, helped by him already or of a job that has ended.
Json helpedCall(Context& c, const Json& help) {
    if (help["uid"] == c.uid || help["help"].asInt() >= help["help_max"].asInt() || hasHelped(help, c.uid) ||
        !isOpen(c, help))
        return Json();
    Json helped = help;
    helped["help"] = help["help"].asInt() + 1;
    if (!helped["helpers"].isArray()) helped["helpers"] = Json::array();
    helped["helpers"].push(c.uid);
    return helped;
}

/// The day's contribution once so many more helps are given, which stops at the day's most.
int64_t contributionAfter(const Json& counter, int64_t helps) {
    return std::min(counter["given"].asInt() + helps, kHelpContributionPerDay);
}

/// Whether the lord gave the call his help: not his own, not full, and not helped by him already.
bool helpOne(Context& c, Json& help) {
    Json helped = helpedCall(c, help);
    if (helped.isNull()) return false;
    help = std::move(helped);
    ranks::countDeed(c, "alliance_help", 1);
    Json& counter = helpContribution(c);
    counter["given"] = contributionAfter(counter, 1);
    Context owner = c.as(help["uid"]);
    city::speedUp(owner, help["queue_id"].asInt(), kHelpSeconds);
    tips::tell(owner, tips::Tip::kHelpedByAlly, {{"nickname", marches::nameOf(c)}});
    return true;
}

/// The members whom nobody plays answer the player's calls that have waited a while, each once.
void answerCallsForIdleMembers(Context& c) {
    const std::string id = alliance::allianceOf(c);
    if (id.empty()) return;
    // Looked at first without being touched, as mostly none of the player's calls has waited long enough.
    const auto due = [&](const Json& help) {
        return help["uid"] == c.uid && c.nowSeconds() - help["time"].asInt() >= kIdleHelpSeconds;
    };
    const auto calls = std::as_const(alliances(c))[id]["helps"].members();
    if (std::ranges::none_of(calls, [&](const auto& call) { return due(call.second); })) return;
    Json& alliance = alliances(c)[id];
    for (auto& [key, help] : alliance["helps"].members()) {
        if (help["uid"] != c.uid || c.nowSeconds() - help["time"].asInt() < kIdleHelpSeconds) continue;
        for (const std::string& uid : alliance["members"].keys()) {
            if (help["help"].asInt() >= help["help_max"].asInt()) break;
            if (uid == c.uid || !c.hasPlayer(uid) || hasHelped(help, uid)) continue;
            Context member = c.as(uid);
            if (member.isOnline()) continue;
            helpOne(member, help);
        }
    }
}

Json giveHelp(Context& c) {
    Json& helps = ownAlliance(c)["helps"];
    const int64_t id = c.params["help_id"].asInt();
    int64_t given = 0;
    if (c.params["mode"].asInt() == 1) {
        for (auto& [key, help] : helps.members()) given += helpOne(c, help) ? 1 : 0;
    } else {
        require(helps[id].has("id"), kNoSuchHelp);
        given += helpOne(c, helps[id]) ? 1 : 0;
    }
    tips::recount(c);
    // The toast tells how many calls this help answered; the list that it sends again is its first page.
    return helpPage(c, 0).with({{"help_times", given}});
}

// The guide: entries that members write and officers approve or remove.

/// The guide's entries, each naming its writer and showing his face as they are now, with its state ("guide_status": 0
/// waiting, 1 approved) and the time of its last change ("updatetime": its writing or its approval).
Json guidePage(Context& c, const std::string& allianceId) {
    Json listed = Json::array();
    for (Json guide : requireAlliance(c, allianceId)["guides"].values()) {
        const std::string writer = guide["uid"].asString();
        guide["nickname"] = alliance::lordName(c, writer, guide["nickname"]);
        guide["head"] = c.hasPlayer(writer) ? std::as_const(c.as(writer).player)["user"]["head"].asInt() : 0;
        guide["guide_status"] = guide["status"].asInt();
        guide["updatetime"] = guide["updatetime"].asInt(guide["createtime"].asInt());
        listed.push(std::move(guide));
    }
    return page(c, listed, "alliance_guide_list");
}

Json writeGuide(Context& c) {
    // As long as the announcements that the officers write.
    require(isTyped(c.params["guide_title"], kLongestGuideTitle, Typed::kLine) &&
                isTyped(c.params["guide_content"], kLongestGuide, Typed::kLines),
            kBadAllianceText);
    Json& alliance = ownAlliance(c);
    const int64_t id = c.nextId("alliance_guide");
    alliance["guides"][id] = {{"id", id},
                              {"uid", c.uid},
                              {"nickname", c.player["user"]["nickname"]},
                              {"guide_title", c.params["guide_title"]},
                              {"guide_content", c.params["guide_content"]},
                              {"status", 0},
                              {"createtime", c.nowSeconds()}};
    return guidePage(c, alliance["id"].asString());
}

Json manageGuide(Context& c) {
    requirePrivilege(c, kEditHeadline);
    Json& guides = ownAlliance(c)["guides"];
    const int64_t id = c.params["guide_id"].asInt();
    require(guides[id].has("id"), kNoSuchGuide);
    if (c.params["approve"].asBool()) {
        guides[id]["status"] = 1;
        guides[id]["updatetime"] = c.nowSeconds();
    } else {
        guides.erase(id);
    }
    return guidePage(c, alliance::allianceOf(c));
}

void seed(Context& c) {
    struct Seed {
        const char* name;
        const char* shortName;
        int32_t open;
        int32_t members;
        const char* language;
        int32_t banner;
    };
    // Two open alliances to join at once, and one that takes applications.
    for (const Seed& seed : {Seed{"Iron Wardens", "IRW", 1, 3, "en", 1}, Seed{"Amber Coast", "AMB", 1, 2, "fr", 2},
                             Seed{"Silent Pines", "SPN", 0, 2, "en", 3}}) {
        Context leader = c.createPlayer();
        const Json& alliance = makeAlliance(leader, seed.name, seed.shortName,
                                            {{"is_open", seed.open},
                                             {"language", seed.language},
                                             {"announcement", "Welcome, all."},
                                             {"banner1", seed.banner},
                                             {"banner2", seed.banner + 1},
                                             {"banner3", seed.banner + 2}});
        const std::string id = alliance["id"].asString();
        // The sample letters name the alliance that they speak for by the tag that it was founded with.
        c.world("seeded_alliances")[seed.shortName] = id;
        for (int32_t i = 1; i < seed.members; ++i) {
            Context member = c.createPlayer();
            addMember(member, alliances(c)[id], kNewcomer);
        }
    }
}

// Reports

/// "rch": a lord reports the picture that another lord shows in place of his portrait. The report stands while that
/// lord still shows the picture reported: "status" 1 sent, 3 expired once he shows another or none, 2 for a lord who is
/// not there to report.
Json reportPicture(Context& c) {
    constexpr int32_t kSent = 1;
    constexpr int32_t kFailed = 2;
    constexpr int32_t kExpired = 3;
    const std::string uid = c.params["target_uid"].asString();
    if (uid.empty() || uid == c.uid || !c.hasPlayer(uid)) return {{"status", kFailed}};
    const Context lord = c.as(uid);
    const std::string shown = custom_head::shown(std::as_const(lord.player));
    return {{"status", !shown.empty() && shown == c.params["target_custom_head"].asString() ? kSent : kExpired}};
}

// The counters of the main menu's alliance badge

/// 1 once the lord has had the first join's reward, or while he is in an alliance: the menu offers the reward until
/// then.
Json joinedCount(Context& c) {
    return std::as_const(c.player)["alliance_joined"].asInt() > 0 || !alliance::allianceOf(c).empty() ? 1 : 0;
}

/// The calls of the lord's allies that he may still help.
Json helpCount(Context& c) {
    const std::string id = alliance::allianceOf(c);
    if (id.empty()) return 0;
    int64_t count = 0;
    for (const auto& [key, help] : std::as_const(alliances(c))[id]["helps"].members()) {
        if (help["uid"] != c.uid && help["help"].asInt() < help["help_max"].asInt() && !hasHelped(help, c.uid) &&
            isOpen(c, help))
            ++count;
    }
    return count;
}

Json applicantCount(Context& c) {
    const std::string id = alliance::allianceOf(c);
    if (id.empty()) return 0;
    const Json& alliance = std::as_const(alliances(c))[id];
    return answersApplications(c, alliance, c.uid) ? alliance["applicants"].size() : 0;
}

/// The alliance's news written since the lord last read them.
Json newsCount(Context& c) {
    const std::string id = alliance::allianceOf(c);
    if (id.empty()) return 0;
    const Json& written = std::as_const(c.world("alliance_news"))[id];
    const int64_t seen = std::as_const(c.player)["alliance_news_seen"].asInt();
    int64_t count = 0;
    for (size_t i = written.size(); i > 0 && written.at(i - 1)["id"].asInt() > seen; --i) ++count;
    return count;
}

/// The alliances' invitations that wait for the lord's answer, as the join screen lists them.
Json invitationCount(Context& c) { return static_cast<int64_t>(openInvitations(c).size()); }

const tips::Counters kAllianceCounters({
    {"joined_alliance", joinedCount},
    {"alliance_help_times", helpCount},
    {"alliance_applicant_nums", applicantCount},
    {"alliance_news_nums", newsCount},
    {"alliance_invite_nums", invitationCount},
});

/// Only a member's join reply has a membership.
void describe(Context& c, Json& reply) {
    if (!alliance::allianceOf(c).empty()) reply["alliance_member_info"] = membership(c);
}

const Registration kAlliance({
    .name = "alliance",
    .commands =
        {
            {"ca", create},
            {"can", checkName},
            {"casn", checkShortName},
            {"ja", join},
            {"aja", apply},
            {"caja", cancelApplication},
            {"gaabs", myApplicationPage},
            {"qa", quit},
            {"ad", dismiss},
            {"gal", list},
            {"gai", info},
            {"gra", recommend},
            {"gral", recommendList},
            {"gralbf", filteredRecommendList},
            {"gaml", members},
            {"saos", onlineStatus},
            {"gaal", applicants},
            {"maa", answerApplicant},
            {"mamp", changePrivilege},
            {"atl", transferLeadership},
            {"akm", kick},
            {"as", settings},
            {"gas", statistics},
            {"gan", news},
            {"rai", refuseInvitation},
            {"galbbi", myInvitationPage},
            {"rch", reportPicture},
            {"swlu",
             [](Context&) {
                 return Json{{"success", true}};
             }},
            {"gahl", [](Context& c) { return helpPage(c); }},
            {"cah", callHelp},
            {"dah", giveHelp},
            {"wag", writeGuide},
            {"gagl", [](Context& c) { return guidePage(c, c.params["alliance_id"].asString()); }},
            {"mag", manageGuide},
            {"gamel", [](Context& c) { return memberReply(c, "gamel"); }},
        },
    .operations = {{"give loyalty",
                    [](Context& c) {
                        alliance::giveLoyalty(c, c.params["amount"].asInt());
                        alliance::tell(c);
                    }},
                   // A leader whom nobody plays hands the lead to the member "target_id", as his "atl" would.
                   {"hand leadership", transferLeadership}},
    // The founding's gold, which a lord in an alliance already does not pay.
    .prices = {{"ca",
                [](Context& c) {
                    if (!alliance::allianceOf(c).empty() || foundingGold(c) == 0) return Json();
                    return Json(foundingPrice(c));
                }}},
    // The gems of the lord's first alliance, and a new alliance's points.
    .gifts = {{"ja",
               [](Context& c) {
                   Json goods = Json::array();
                   if (const int64_t gems = firstJoinReward(c); gems > 0)
                       goods.push(goodOf("resources", static_cast<int64_t>(city::kDiamonds), gems));
                   return goods;
               }},
              {"ca",
               [](Context& c) {
                   Json goods = Json::array({goodOf("alliance points", {}, kFoundingPoints)});
                   if (const int64_t gems = firstJoinReward(c); gems > 0)
                       goods.push(goodOf("resources", static_cast<int64_t>(city::kDiamonds), gems));
                   return goods;
               }},
              // The application that the alliance keeps, the settings that it takes, the call that it lists and the
              // calls that a help answers.
              {"aja",
               [](Context& c) {
                   const Json application = applicationOf(c);
                   return Json::array(
                       {stateDue(fmt::format("world/alliances.{}.applicants.{}", c.params["alliance_id"].asString(),
                                             application["id"].asInt()),
                                 application)});
               }},
              {"as",
               [](Context& c) {
                   const Json& alliance = ownAlliance(c);
                   const std::string id = alliance["id"].asString();
                   const Json asked = settingsAsked(c);
                   Json dues = Json::array();
                   for (const auto& [key, value] : asked.members())
                       dues.push(stateDue(fmt::format("world/alliances.{}.{}", id, key), value));
                   // A new short name is every member's, the lord's own and the others'.
                   if (asked.has("short_name")) {
                       for (const std::string& uid : alliance["members"].keys()) {
                           const std::string lord = uid == c.uid ? std::string("player") : "player/" + uid;
                           dues.push(stateDue(lord + ".user.alliance_shortname", asked["short_name"]));
                       }
                   }
                   return dues;
               }},
              {"cah",
               [](Context& c) {
                   const std::string id = ownAlliance(c)["id"].asString();
                   std::string list;
                   const Json* queue = city::findQueue(c, c.params["queue_id"].asInt(), &list);
                   require(queue != nullptr, kNoSuchWork);
                   const Json call = callOf(c, list, *queue);
                   Json dues = Json::array(
                       {stateDue(fmt::format("world/alliances.{}.helps.{}", id, call["id"].asInt()), call)});
                   const Json& queues = std::as_const(c.player)["queue"][list];
                   for (size_t index = 0; index < queues.size(); ++index) {
                       if (&queues.at(index) == queue)
                           dues.push(stateDue(fmt::format("player.queue.{}.{}.help_id", list, index), call["id"]));
                   }
                   return dues;
               }},
              {"dah",
               [](Context& c) {
                   Json& alliance = ownAlliance(c);
                   const std::string id = alliance["id"].asString();
                   Json& helps = alliance["helps"];
                   std::vector<std::string> asked;
                   if (c.params["mode"].asInt() == 1) {
                       asked = helps.keys();
                   } else {
                       asked.push_back(c.params["help_id"].asString());
                       require(helps[asked.front()].has("id"), kNoSuchHelp);
                   }
                   Json dues = Json::array();
                   int64_t given = 0;
                   for (const std::string& key : asked) {
                       Json helped = helpedCall(c, helps[key]);
                       if (helped.isNull()) continue;
                       ++given;
                       dues.push(stateDue(fmt::format("world/alliances.{}.helps.{}", id, key), helped));
                       // The caller's job ends the help's time sooner; one that it finishes, a building's, is idle.
                       const std::string caller = helped["uid"].asString();
                       Context owner = c.as(caller);
                       if (const auto cut = city::cutOf(owner, helped["queue_id"].asInt(), kHelpSeconds)) {
                           const std::string path = fmt::format("player/{}.{}", caller, cut->path);
                           if (!cut->done) {
                               dues.push(stateDue(path + ".endtime", cut->endtime));
                           } else if (cut->inMs) {
                               dues.push(stateDue(path + ".status", 0));
                           }
                       }
                   }
                   // The day's contribution and the lord's deeds count the helps given, none where the request gives
                   // none.
                   if (given > 0) {
                       dues.push(stateDue("player.alliance_help.given", contributionAfter(helpContribution(c), given)));
                       dues.push(stateDue("player.deeds.alliance_help", ranks::deedAfter(c, "alliance_help", given)));
                   }
                   return dues;
               }}},
    .onNewWorld = seed,
    // A member is seen while playing, and the list tells the others since when not. Leaders whom nobody plays answer
    // applications.
    .onTimePassed =
        [](Context& c) {
            answerForIdleLeaders(c);
            answerCallsForIdleMembers(c);
            const std::string id = alliance::allianceOf(c);
            if (id.empty() || !c.isOnline()) return;
            const Json& member = std::as_const(alliances(c))[id]["members"][c.uid];
            if (!member.has("id") || member["seen"] == c.nowSeconds()) return;
            alliances(c)[id]["members"][c.uid]["seen"] = c.nowSeconds();
        },
    .onJoin = describe,
});

}  // namespace

std::string alliance::allianceOf(Context& c) { return std::as_const(c.player)["user"]["alliance_id"].asString(); }

void alliance::requirePrivilege(Context& c, int32_t privilege) { sandbox::requirePrivilege(c, privilege); }

int64_t alliance::rankOf(Context& player) {
    const std::string id = allianceOf(player);
    return id.empty() ? 0 : std::as_const(alliances(player))[id]["members"][player.uid]["privilege"].asInt();
}

void alliance::enlist(Context& player, const std::string& allianceId) {
    require(allianceOf(player).empty(), kInAlliance);
    welcome(player, requireAlliance(player, allianceId));
}

void alliance::turnAway(Context& officer, const std::string& allianceId, const std::string& uid) {
    Json& alliance = requireAlliance(officer, allianceId);
    Json& applicants = alliance["applicants"];
    for (const std::string& key : applicants.keys()) {
        if (applicants[key]["uid"] == uid) applicants.erase(key);
    }
    Json& sent = sentInvitations(officer)[allianceId];
    if (sent.isArray()) sent.eraseIf([&](const Json& letter) { return letter["invited_uid"] == uid; });
    tellApplicants(officer, alliance);
    tips::recount(officer);
}

Json& alliance::ownAlliance(Context& c) { return sandbox::ownAlliance(c); }

Json alliance::profileOf(Context& c, const std::string& allianceId) {
    return profile(c, requireAlliance(c, allianceId));
}

namespace {

Json card(Context& c, const Json& alliance) {
    return profile(c, alliance)
        .pick({"id", "name", "short_name", "leader_nickname", "member", "power", "banner1", "banner2", "banner3"});
}

}  // namespace

Json alliance::cardOf(Context& c) { return card(c, sandbox::ownAlliance(c)); }

Json alliance::cardOf(Context& c, const std::string& allianceId) {
    const Json& alliance = std::as_const(alliances(c))[allianceId];
    return allianceId.empty() || !alliance.has("id") ? Json() : card(c, alliance);
}

void alliance::giveLoyalty(Context& player, int64_t amount) {
    Json& loyalty = player.player["user"]["contribution"];
    loyalty = std::max<int64_t>(0, loyalty.asInt() + amount);
    if (player.isOnline()) player.push("pusi", {{"contribution", loyalty.asInt()}});
}

void alliance::tell(Context& player) {
    const std::string id = allianceOf(player);
    Json news{{"alliance_member_info", membership(player)}};
    if (!id.empty()) news["alliance_info"] = profile(player, alliances(player)[id]);
    player.push("pai", news);
}

std::string alliance::seeded(Context& c, const std::string& foundedAs) {
    const std::string id = std::as_const(c.world("seeded_alliances"))[foundedAs].asString();
    if (!id.empty()) return std::as_const(alliances(c))[id].isNull() ? "" : id;
    // A world seeded before its alliances were noted: the one that bears the tag.
    for (const auto& [other, record] : std::as_const(alliances(c)).members()) {
        if (record["short_name"].asString() == foundedAs) return other;
    }
    return "";
}

bool alliance::signLetter(Context& recipient, Json& letter) {
    const std::string id = letter["owner_aid"].asString();
    const Json& record = std::as_const(alliances(recipient))[id];
    if (id.empty() || record.isNull()) return false;
    const std::string leaderName =
        alliance::lordName(recipient, record["leader"].asString(), record["leader_nickname"]);
    letter["ownername"] = leaderName;
    if (letter.has("owner_a_name")) letter["owner_a_name"] = record["name"];
    if (letter.has("owner_a_shortname")) letter["owner_a_shortname"] = record["short_name"];
    Json& params = letter["params"];
    if (params.has("member")) {
        const Json shown = profile(recipient, record);
        params.merge({{"leader_name", leaderName},
                      {"power", shown["power"]},
                      {"member", shown["member"]},
                      {"member_max", record["member_max"]},
                      {"language", record["language"]},
                      {"banner1", record["banner1"]},
                      {"banner2", record["banner2"]},
                      {"banner3", record["banner3"]}});
    }
    return true;
}

void alliance::writeNews(Context& c, int32_t kind, Json localParams, int64_t kingdomTitle) {
    sandbox::writeNews(c, allianceOf(c), kind, std::move(localParams), kingdomTitle);
}

int64_t alliance::isOpen(Context& c, const std::string& allianceId) {
    if (allianceId.empty()) return 0;
    return std::min<int64_t>(std::as_const(alliances(c))[allianceId]["is_open"].asInt(), 1);
}

Json alliance::bannerOf(Context& c, const std::string& allianceId) {
    const Json& alliance = std::as_const(alliances(c))[allianceId];
    Json banner = Json::object();
    for (const char* part : {"banner1", "banner2", "banner3"}) banner[part] = alliance[part].asInt();
    return banner;
}

std::string alliance::nameOf(Context& c, const std::string& allianceId) {
    return allianceId.empty() ? "" : std::as_const(alliances(c))[allianceId]["name"].asString();
}

std::string alliance::lordName(Context& c, const std::string& uid, const Json& kept) {
    if (uid.empty() || !c.hasPlayer(uid)) return kept.asString();
    const Context lord = uid == c.uid ? c : c.as(uid);
    return std::as_const(lord.player)["user"]["nickname"].asString("Lord " + uid);
}

std::string alliance::shortNameOf(Context& c, const std::string& allianceId) {
    return allianceId.empty() ? "" : std::as_const(alliances(c))[allianceId]["short_name"].asString();
}

std::vector<std::string> alliance::membersOf(Context& c, const std::string& allianceId) {
    return allianceId.empty() ? std::vector<std::string>() : alliances(c)[allianceId]["members"].keys();
}

Json alliance::ownerOnMap(Context& owner) {
    const std::string id = allianceOf(owner);
    if (id.empty()) return Json::object();
    const Json& alliance = alliances(owner)[id];
    return {{"occupied_alliance", id},
            {"alliance_id", id},
            {"alliance_short_name", alliance["short_name"]},
            {"alliance_name", alliance["name"]},
            {"is_open", alliance["is_open"].asInt()},
            {"privilege", alliance["members"][owner.uid]["privilege"].asInt()}};
}

}  // namespace sandbox
