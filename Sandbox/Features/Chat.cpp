// Chat, rooms, contacts, the blacklist and comment boards.
//
// world("chat"): "world" (the last messages of the world channel), "alliances" (alliance id to the last messages of its
// channel), "rooms" (room id to {"room_id", "room_name", "room_information", "owner", "members": uid to privilege,
// "marked": uid to the level of a silenced or barred lord who is no longer a member,
// "messages"}).
// world("comments"): board owner to {"list": comments, newest last; "subscribers": uid to true}.
// player["chat"]: "private" (partner to messages), "contacts" (uid to true), "sent" and "received" (contact
// invitations, uid to time), "blacklist" (entries {"id", "black_uid", "nickname", "head", "power"}), "unread" (a
// private partner "p:UID" or a room "r:ID" to the number of its messages not read yet), "chatter" ({"next", "count"}:
// when the lords whom nobody plays speak next to this player, and how often they have), "notices" (the notices of rooms
// that closed or put him out while he was away, each as its push tells it, told as he comes). A message is {"id",
// "uid", "nickname", "a_shortname", "a_id", "head", "custom_head", "message", "timestamp" (seconds), "type",
// "chat_params", "local_params", ...}: the id and the times are decimal texts, as are "chat_params" and "local_params"
// (JSON).

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Chat.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Features/Vip.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Text.h"

namespace sandbox {
namespace {

enum Channel : int32_t { kWorld = 0, kChatAlliance = 1, kRoom = 2, kPrivate = 3 };
/// A line of the system, whose text is its "local_id" filled with its "local_params", under the system's name; its
/// sender is the system's, whose lines offer no lord to see, write to or block.
constexpr int32_t kSystemLine = 1;
constexpr int32_t kAllianceCard = 2;
constexpr const char* kSystemSender = "SYSTEM";
constexpr size_t kKeptMessages = 100;
/// The answer to an invitation: 0 accepts it, 1 refuses it.
constexpr int32_t kAcceptInvitation = 0;
/// What "tips_type" tells a player about contacts.
enum Tip : int32_t { kContactOnline = 1, kContactAccepted = 2, kNewInvitation = 3 };

// The refusal codes, whose texts the client shows.
constexpr int32_t kEmptyMessage = 600001;
constexpr int32_t kNoSuchRoom = 600002;
constexpr int32_t kNotInRoom = 600003;
constexpr int32_t kNoSuchPlayer = 600004;
constexpr int32_t kRoomNameTaken = 600005;
constexpr int32_t kNotOwner = 600006;
constexpr int32_t kNoSuchMessage = 600007;
constexpr int32_t kChatNoAlliance = 600008;
constexpr int32_t kNoInvitation = 600009;
constexpr int32_t kNoSuchComment = 600010;
constexpr int32_t kNoSuchChannel = 600011;
constexpr int32_t kMessageTooLong = 600012;
constexpr int32_t kNoRight = 600013;
constexpr int32_t kBadRoomName = 600014;
constexpr int32_t kBadRoomInformation = 600015;
constexpr int32_t kMessageOverloaded = 600016;
constexpr int32_t kTooManyRooms = 600017;
constexpr int32_t kSilencedInRoom = 600018;
constexpr int32_t kTooLateToRecall = 600019;
constexpr int32_t kBlacklistFull = 600020;
constexpr int32_t kMemberNotInRoom = 600021;
constexpr int32_t kContactAlready = 600022;
/// How long a lord may recall what he said, as the bubble's menu offers it.
constexpr int64_t kRecallSeconds = 180;
/// The chat rooms that one lord may own at once: more than any player keeps up with, few enough that the rooms' names
/// are quickly compared.
constexpr int64_t kMostOwnedRooms = 20;
/// Room levels: lower is more. The creator holds the owner's; one who joins is a plain member.
enum RoomLevel : int32_t {
    kOwnerLevel = 0,
    kAdminLevel = 1,
    kModeratorLevel = 2,
    kMemberLevel = 3,
    kSilenced = 4,
    kChatBarred = 5
};
/// What a moderation operation sets a member to, and the kick.
struct RoomRight {
    int32_t operation;
    int32_t level;
};
constexpr RoomRight kRoomRights[] = {
    {32900, kAdminLevel}, {32901, kModeratorLevel}, {32902, kSilenced}, {32904, kChatBarred}};
constexpr int32_t kKickOperation = 32903;
/// The operation that a room's notice names when its owner has closed it.
constexpr int32_t kRoomClosed = -1;
/// The longest message, in characters, and what the chat's boxes of a room let a player type.
constexpr size_t kLongestMessage = 500;
/// What the comment box of a lord's board takes.
constexpr size_t kLongestComment = 500;
constexpr size_t kLongestRoomName = 64;
constexpr size_t kLongestRoomInformation = 256;
/// What a line carries besides its text (a shared report, a place), as a JSON text.
constexpr size_t kLongestChatParams = 4096;
/// The lords whom nobody plays speak to a player this often, the first time a minute after he came.
constexpr int64_t kChatterMs = 40 * kSecondMs;
constexpr int64_t kFirstChatterMs = 60 * kSecondMs;
/// A lord whom nobody plays answers an invitation this long after it came.
constexpr int64_t kInvitationAnswerMs = 5 * kSecondMs;
constexpr const char* kChatterLines[] = {
    "Riders were seen near the iron hills this morning.", "Who trades stone for food? My granaries run low.",
    "The kingdom city stands quiet. Too quiet.",          "Well met, lords. May your harvests be rich.",
    "Keep your walls manned tonight, friends.",           "My scouts found a hoard in the eastern woods.",
    "Does anyone know when the next rally musters?",      "Iron is cheap at the market this week.",
};

std::string nicknameOf(Context& c) { return c.player["user"]["nickname"].asString("Lord " + c.uid); }

/// What a bubble shows of its sender, as he stands now: his name, face, VIP badge, the ids of the titles that kings
/// gave him (icons beside his name) and the one that he holds in the kingdom that he is in now, 0 for none.
Json describeLook(Context& c) {
    const int64_t vipLevel = vip::activeLevel(c);
    Json ids = Json::array();
    int64_t titleHere = 0;
    for (const Json& title : world::kingdomTitles(c, c.uid)) {
        ids.push(title["kingdom_title"].asInt());
        if (title["world_server_id"] == std::as_const(c.player)["user"]["world_server_id"])
            titleHere = title["kingdom_title"].asInt();
    }
    return {{"nickname", nicknameOf(c)},
            {"head", std::as_const(c.player)["user"]["head"].asInt()},
            {"custom_head", custom_head::shown(std::as_const(c.player))},
            {"vip", vipLevel},
            {"vip_status", vipLevel > 0 ? 1 : 0},
            {"kingdom_titles", std::move(ids)},
            {"title", titleHere}};
}

Json describeSender(Context& c) {
    return describeLook(c).merge({{"uid", c.uid},
                                  {"a_shortname", c.player["user"]["alliance_shortname"].asString()},
                                  {"a_id", alliance::allianceOf(c)}});
}

Json& chatOf(const Context& c);
Json contactsAndRooms(Context& c);
Json roomMembers(Context& c);

/// A lord who plays sees his contacts panel as it stands once his contacts, his rooms or what waits in them changed:
/// the panel, and the chat window's counters that add up its rows, fill again from each list that arrives. One list a
/// command is enough, and it is the latest; a notice that it brings (a contact online, an invitation taken up) stays.
void tellPanel(Context& lord) {
    if (!lord.isOnline()) return;
    Json panel = contactsAndRooms(lord);
    const bool amended = lord.amendPush({"eocr"}, [&](std::string&, Json& told) {
        if (told.has("tips_type")) panel["tips_type"] = told["tips_type"];
        told = panel;
    });
    if (!amended) lord.push("eocr", std::move(panel));
}

// Unread messages

int64_t unreadTotal(Context& c) {
    int64_t total = 0;
    for (const auto& [key, count] : chatOf(c)["unread"].members()) total += count.asInt();
    return total;
}

/// What the player's bottom menu shows of the chat: how many contacts are online and how many messages wait for him.
Json unreadTips(Context& c) {
    int64_t online = 0;
    for (const std::string& uid : chatOf(c)["contacts"].keys()) {
        if (c.hasPlayer(uid) && c.as(uid).isOnline()) ++online;
    }
    return {{"tips", {{"chat_online_contacts_nums", online}, {"chat_unread_message_nums", unreadTotal(c)}}}};
}

void tellUnread(Context& c) { c.pushAfterReply("pmui", unreadTips(c)); }

bool hasBlocked(Context& reader, const std::string& uid) {
    for (const Json& entry : std::as_const(chatOf(reader))["blacklist"]) {
        if (entry["black_uid"].asString() == uid) return true;
    }
    return false;
}

void countUnread(Context& reader, const std::string& conversation) {
    Json& count = chatOf(reader)["unread"][conversation];
    count = count.asInt() + 1;
    tellUnread(reader);
    tellPanel(reader);
}

void markRead(Context& c, const std::string& conversation) {
    if (!chatOf(c)["unread"].has(conversation)) return;
    chatOf(c)["unread"].erase(conversation);
    tellUnread(c);
    tellPanel(c);
}

Json& chatOf(const Context& c) { return c.player["chat"]; }
Json& rooms(Context& c) { return c.world("chat")["rooms"]; }

Json& requireRoom(Context& c, const Json& roomId) {
    Json& room = rooms(c)[roomId.asString()];
    require(room.isObject(), kNoSuchRoom);
    return room;
}

Json& requireMember(Context& c, const Json& roomId) {
    Json& room = requireRoom(c, roomId);
    require(room["members"].has(c.uid), kNotInRoom);
    return room;
}

const std::string& requirePartner(Context& c, const std::string& partner) {
    require(!partner.empty() && partner != c.uid && c.hasPlayer(partner), kNoSuchPlayer);
    return partner;
}

Json& listAt(Json& slot) {
    if (slot.isNull()) slot = Json::array();
    return slot;
}

Json& allianceMessages(Context& c) {
    const std::string alliance = alliance::allianceOf(c);
    require(!alliance.empty(), kChatNoAlliance);
    return listAt(c.world("chat")["alliances"][alliance]);
}

/// The partner of the private conversation that the request names.
std::string partnerOf(const Context& c) { return c.params["private_chat_uid"].asString(); }

/// The list that a channel's messages are kept in; a private one is the conversation with `partner`.
Json& messagesOf(Context& c, int64_t channel, const std::string& partner) {
    switch (channel) {
        case kWorld: return listAt(c.world("chat")["world"]);
        case kChatAlliance: return allianceMessages(c);
        case kRoom: return listAt(requireMember(c, c.params["chat_room_id"])["messages"]);
        case kPrivate: return listAt(chatOf(c)["private"][requirePartner(c, partner)]);
        default: refuse(status::kLogicError, kNoSuchChannel);
    }
}

void keepLast(Json& messages) {
    if (messages.size() <= kKeptMessages) return;
    const size_t dropped = messages.size() - kKeptMessages;
    size_t index = 0;
    messages.eraseIf([&](const Json&) { return index++ < dropped; });
}

/// A message of `channel` as the readers' games take it: with what stands of its sender now (his name, face, VIP badge
/// and titles, his alliance, its tag and whether it lets anyone in at once, and the buffs that run in his city); a
/// plain message has no system text ("local_id" "", with no arguments: "local_params" ""), and one that stands has
/// been revoked at "0".
Json asShown(Context& c, const Json& message, int64_t channel) {
    Json shown = Json{{"local_id", ""}, {"local_params", ""}, {"revoke_time", "0"}}.merge(message);
    const std::string sender = message["uid"].asString();
    const bool known = !sender.empty() && c.hasPlayer(sender);
    // The menu of a line offers to join, apply to or invite into its sender's alliance: the one that he is in now. A
    // line of an alliance's channel stays the alliance's, which its members' games list alone.
    if (known && channel != kChatAlliance) {
        Context lord = c.as(sender);
        shown["a_id"] = alliance::allianceOf(lord);
        shown["a_shortname"] = "";
    }
    const std::string allianceId = shown["a_id"].asString();
    shown["a_is_open"] = alliance::isOpen(c, allianceId);
    // The tag as the alliance bears it now; one that is gone keeps the tag of its day.
    if (const std::string tag = alliance::shortNameOf(c, allianceId); !tag.empty()) shown["a_shortname"] = tag;
    if (known) {
        Context lord = c.as(sender);
        shown.merge(describeLook(lord));
    }
    shown["buff"] = known ? effects::runningBuffs(c.as(sender)) : Json::array();
    // A shared report's card names its sides as they stand now, while its sharer keeps the report.
    if (shown.has("report")) {
        const Json card = mail::reportCard(c, shown["report"]["uid"].asString(), shown["report"]["letter_id"]);
        if (!card.isNull()) shown["local_params"] = Json::array({card}).dump();
        shown.erase("report");
    }
    // An alliance's card shows its names, leader, members and power as they stand, while the alliance stands.
    if (message["type"].asInt() == kAllianceCard) {
        const Json spoken = Json::parse(message["local_params"].asString()).value_or(Json::array());
        const Json card =
            spoken.isArray() && spoken.size() > 0 ? alliance::cardOf(c, spoken.at(0)["id"].asString()) : Json();
        if (!card.isNull()) shown["local_params"] = Json::array({card}).dump();
    }
    return shown;
}

Json reply(Context& c, int64_t channel, const Json& messages, const std::string& partner) {
    Json shown = Json::array();
    for (const Json& message : messages) shown.push(asShown(c, message, channel));
    return {{"chat_channel", channel},
            {"chat_room_id", c.params["chat_room_id"].asString()},
            {"private_chat_uid", partner},
            {"chat_list", std::move(shown)}};
}

/// The players who see a channel's messages besides the sender, and the copy of the list that each of them keeps.
std::vector<std::string> audience(Context& c, int64_t channel, const std::string& partner) {
    std::vector<std::string> others;
    if (channel == kWorld) {
        for (const std::string& id : c.getPlayerIds()) {
            if (id != c.uid && c.as(id).isOnline()) others.push_back(id);
        }
    } else if (channel == kChatAlliance) {
        for (const std::string& id : alliance::membersOf(c, alliance::allianceOf(c))) {
            if (id != c.uid) others.push_back(id);
        }
    } else if (channel == kRoom) {
        for (const std::string& id : requireRoom(c, c.params["chat_room_id"])["members"].keys()) {
            if (id != c.uid) others.push_back(id);
        }
    } else if (channel == kPrivate) {
        others.push_back(partner);
    }
    return others;
}

/// A room or private list asked for without its room or partner, as the client does when the chat window closes, or the
/// alliance list of a player without one, names no conversation: it is answered with an empty list, not refused.
bool namesNoConversation(Context& c, int64_t channel) {
    if (channel == kChatAlliance) return alliance::allianceOf(c).empty();
    if (channel == kRoom) return c.params["chat_room_id"].asString().empty();
    if (channel == kPrivate) return partnerOf(c).empty();
    return false;
}

Json getMessages(Context& c) {
    const int64_t channel = c.params["chat_channel"].asInt();
    const std::string partner = partnerOf(c);
    if (namesNoConversation(c, channel)) return reply(c, channel, Json::array(), partner);
    Json listed = reply(c, channel, messagesOf(c, channel, partner), partner);
    if (channel == kPrivate) markRead(c, "p:" + partner);
    if (channel == kRoom) markRead(c, "r:" + c.params["chat_room_id"].asString());
    return listed;
}

/// A message is told to the others as a message list of its channel; their own copy of a private one is kept too.
void tellOthers(Context& c, int64_t channel, const Json& message, const std::string& command,
                const std::string& partner) {
    for (const std::string& other : audience(c, channel, partner)) {
        Context them = c.as(other);
        Json content = reply(c, channel, Json::array({message}), partner);
        if (channel == kPrivate) {
            Json& theirs = listAt(chatOf(them)["private"][c.uid]);
            if (Json* known = theirs.find("id", message["id"])) {
                *known = message;
            } else {
                theirs.push(message);
                keepLast(theirs);
            }
            content["private_chat_uid"] = c.uid;
        }
        them.push(command, content);
        // A room's row in the contacts panel shows its last word, which a recall takes back.
        if (command == "ercm" && channel == kRoom) tellPanel(them);
        // The game hides what a lord whom the reader blocked says, so none of it waits for him.
        if (command != "egcml" || hasBlocked(them, c.uid)) continue;
        if (channel == kPrivate) countUnread(them, "p:" + c.uid);
        if (channel == kRoom) countUnread(them, "r:" + c.params["chat_room_id"].asString());
    }
}

Json postMessage(Context& c, Json fields) {
    const int64_t channel = c.params["chat_channel"].asInt();
    const std::string partner = partnerOf(c);
    Json& messages = messagesOf(c, channel, partner);
    // A member whom the room's moderators silenced or barred reads the room but says nothing in it.
    if (channel == kRoom)
        require(requireRoom(c, c.params["chat_room_id"])["members"][c.uid].asInt() < kSilenced, kSilencedInRoom);
    Json message = describeSender(c).merge(
        {{"id", std::to_string(c.nextId("chat_message"))}, {"room_id", c.params["chat_room_id"].asString()}});
    message.merge(std::move(fields));
    message["timestamp"] = std::to_string(c.nowSeconds());
    messages.push(message);
    keepLast(messages);
    tellOthers(c, channel, message, "egcml", partner);
    // The speaker's own row of the room shows his word as its last, as it does for the others.
    if (channel == kRoom) tellPanel(c);
    return reply(c, channel, Json::array({message}), partner);
}

Json sendMessage(Context& c) {
    const std::string text = c.params["chat_message"].asString();
    require(text.find_first_not_of(" \t") != std::string::npos, kEmptyMessage);
    require(isTyped(c.params["chat_message"], kLongestMessage, Typed::kLines), kMessageTooLong);
    const Json& carried = c.params["chat_params"];
    require(carried.isNull() || isTyped(carried, kLongestChatParams, Typed::kLines), kMessageOverloaded);
    return postMessage(c, {{"message", text}, {"type", 0}, {"chat_params", c.params["chat_params"].asString()}});
}

/// The partner of the player's private conversation that holds the message; empty where none does.
std::string partnerHolding(Context& c, const Json& messageId) {
    for (const auto& [partner, messages] : std::as_const(chatOf(c))["private"].members()) {
        if (messages.isArray() && messages.find("id", messageId)) return partner;
    }
    return {};
}

/// "rcm" names the channel, the room of a room's message and the message: a private message is found among the
/// player's conversations. A lord recalls only what he said himself, and only while the menu offers it.
Json revokeMessage(Context& c) {
    const int64_t channel = c.params["chat_channel"].asInt();
    const Json messageId = c.params["chat_message_id"].asString();
    const std::string partner = channel == kPrivate ? partnerHolding(c, messageId) : "";
    require(channel != kPrivate || !partner.empty(), kNoSuchMessage);
    Json* message = messagesOf(c, channel, partner).find("id", messageId);
    require(message && (*message)["uid"] == c.uid, kNoSuchMessage);
    require(c.nowSeconds() - (*message)["timestamp"].asInt() <= kRecallSeconds, kTooLateToRecall);
    (*message)["revoke_time"] = std::to_string(c.now);
    tellOthers(c, channel, *message, "ercm", partner);
    if (channel == kRoom) tellPanel(c);
    return reply(c, channel, Json::array({*message}), partner);
}

// Rooms

Json describeRoom(const Json& room) { return room.pick({"room_id", "room_name", "room_information", "owner"}); }

Json createRoom(Context& c) {
    const std::string name = c.params["room_name"].asString();
    require(!name.empty(), kEmptyMessage);
    require(isTyped(c.params["room_name"], kLongestRoomName, Typed::kName), kBadRoomName);
    require(c.params["room_information"].isNull() ||
                isTyped(c.params["room_information"], kLongestRoomInformation, Typed::kLines),
            kBadRoomInformation);
    int64_t owned = 0;
    for (const auto& [id, room] : rooms(c).members()) {
        require(room["room_name"] != name, kRoomNameTaken);
        owned += room["owner"] == c.uid;
    }
    if (owned >= kMostOwnedRooms) refuse(status::kLogicError, kTooManyRooms, Json::array({kMostOwnedRooms}));
    const std::string id = std::to_string(c.nextId("chat_room"));
    Json& room = rooms(c)[id];
    room = {{"room_id", id},
            {"room_name", name},
            {"room_information", c.params["room_information"].asString()},
            {"owner", c.uid},
            {"members", {{c.uid, kOwnerLevel}}},
            {"messages", Json::array()}};
    tellPanel(c);
    return describeRoom(room);
}

/// A member who is silenced or barred keeps his mark with the room when he leaves it or is put out, and finds it when
/// he joins it again: only those who moderate the room lift it.
void leaveMembers(Json& room, const std::string& uid) {
    if (const int64_t level = room["members"][uid].asInt(); level >= kSilenced) room["marked"][uid] = level;
    room["members"].erase(uid);
}

Json joinRoom(Context& c) {
    for (auto& [id, room] : rooms(c).members()) {
        if (room["room_name"] != c.params["room_name"]) continue;
        if (!room["members"].has(c.uid)) {
            room["members"][c.uid] = std::as_const(room)["marked"][c.uid].asInt(kMemberLevel);
            if (room.has("marked")) room["marked"].erase(c.uid);
            tellPanel(c);
        }
        return describeRoom(room);
    }
    refuse(status::kLogicError, kNoSuchRoom);
}

Json& requireOwnRoom(Context& c) {
    Json& room = requireRoom(c, c.params["room_id"]);
    require(room["owner"] == c.uid, kNotOwner);
    return room;
}

/// A lord who is no longer in a room has nothing left to read in it: its messages leave his unread count. True if
/// they were counted.
bool forgetRoom(Context& member, const Json& room) {
    const std::string conversation = "r:" + room["room_id"].asString();
    if (!chatOf(member)["unread"].has(conversation)) return false;
    chatOf(member)["unread"].erase(conversation);
    return true;
}

/// A lord who is no longer in the room hears why, and his game leaves it: at once, or as he comes if he is away, so
/// that his game lets go of the room that it may keep as its own channel, which it would ask for again and again.
void tellPutOut(Context& c, const std::string& uid, const Json& room, int32_t operation) {
    Context member = c.as(uid);
    const bool counted = forgetRoom(member, room);
    Json notice = describeRoom(room).with({{"operation", operation}});
    if (!member.isOnline()) {
        listAt(chatOf(member)["notices"]).push(std::move(notice));
        return;
    }
    member.push("pcrmpn", std::move(notice));
    if (counted) member.push("pmui", unreadTips(member));
    tellPanel(member);
}

void deleteRoom(Context& c) {
    const Json room = requireOwnRoom(c);
    rooms(c).erase(c.params["room_id"].asString());
    for (const std::string& uid : room["members"].keys()) {
        if (uid != c.uid) tellPutOut(c, uid, room, kRoomClosed);
    }
    if (forgetRoom(c, room)) tellUnread(c);
    tellPanel(c);
}

void leaveRoom(Context& c) {
    Json& room = requireMember(c, c.params["room_id"]);
    leaveMembers(room, c.uid);
    if (forgetRoom(c, room)) tellUnread(c);
    if (room["members"].empty()) rooms(c).erase(c.params["room_id"].asString());
    tellPanel(c);
}

/// The owner and the room's admins word its welcome.
void setWelcome(Context& c) {
    require(isTyped(c.params["information"], kLongestRoomInformation, Typed::kLines), kBadRoomInformation);
    Json& room = requireMember(c, c.params["room_id"]);
    require(room["members"][c.uid].asInt() <= kAdminLevel, kNoRight);
    room["room_information"] = c.params["information"].asString();
}

/// A moderator or more sets a member of less authority: the mark of the operation, or back to a plain member when
/// "operation_params" is 1; or kicks him out.
void setMemberRights(Context& c) {
    Json& room = requireMember(c, c.params["room_id"]);
    const std::string member = c.params["target_uid"].asString();
    require(room["members"].has(member), kMemberNotInRoom);
    const int64_t own = room["members"][c.uid].asInt();
    require(own <= kModeratorLevel && own < room["members"][member].asInt(), kNoRight);
    const int64_t operation = c.params["operation"].asInt();
    if (operation == kKickOperation) {
        leaveMembers(room, member);
        tellPutOut(c, member, room, kKickOperation);
    } else {
        const auto right = std::ranges::find(kRoomRights, operation, &RoomRight::operation);
        require(right != std::end(kRoomRights), kNoRight);
        // Nobody hands out more authority than his own.
        require(right->level > own, kNoRight);
        room["members"][member] = c.params["operation_params"].asInt() == 1 ? kMemberLevel : right->level;
    }
    // The room manager whence the change came shows its members as they stand: it asks for them only as its tab is
    // chosen, and the change has no answer of its own.
    c.push("egcrm", roomMembers(c));
}

Json describePlayer(Context& c, const std::string& uid) {
    Context them = c.as(uid);
    Json& user = them.player["user"];
    return {{"uid", uid},
            {"nickname", nicknameOf(them)},
            {"head", user["head"].asInt()},
            {"alliance_id", user["alliance_id"].asString()},
            {"alliance_shortname", user["alliance_shortname"].asString()},
            {"custom_head", custom_head::shown(them.player)}};
}

Json roomMembers(Context& c) {
    Json& room = requireMember(c, c.params["room_id"]);
    Json members = Json::array();
    for (const auto& [uid, privilege] : room["members"].members()) {
        members.push(
            describePlayer(c, uid).merge({{"privilege", privilege.asInt()}, {"chat_privilege", privilege.asInt()}}));
    }
    return {{"room_id", room["room_id"]}, {"members", members}};
}

Json roomList(Context& c) {
    Json list = Json::array();
    for (const auto& [id, room] : rooms(c).members()) {
        if (room["members"].has(c.uid)) list.push(describeRoom(room));
    }
    return {{"room_list", list}};
}

/// The messages that wait for the player in each conversation that holds any: "p:UID" or "r:ID" to their number.
std::map<std::string, int64_t> unreadCounts(Context& c) {
    std::map<std::string, int64_t> counts;
    for (const auto& [conversation, count] : std::as_const(chatOf(c))["unread"].members())
        counts[conversation] = count.asInt();
    return counts;
}

/// The messages of a conversation that wait for the player.
int64_t unreadOf(const std::map<std::string, int64_t>& counts, const std::string& conversation) {
    const auto found = counts.find(conversation);
    return found == counts.end() ? 0 : found->second;
}

/// The places a player can share to: the contacts, with their alliance and whether they are online, and the rooms.
Json contactsAndRooms(Context& c) {
    const std::map<std::string, int64_t> unread = unreadCounts(c);
    Json contacts = Json::array();
    for (const std::string& uid : chatOf(c)["contacts"].keys()) {
        Context them = c.as(uid);
        contacts.push({{"target_id", uid},
                       {"target_nickname", nicknameOf(them)},
                       {"name", nicknameOf(them)},
                       {"alliance_shortname", them.player["user"]["alliance_shortname"].asString()},
                       {"online", them.isOnline() ? 1 : 0},
                       {"unread_message_nums", unreadOf(unread, "p:" + uid)}});
    }
    Json chatRooms = Json::array();
    for (const auto& [id, room] : rooms(c).members()) {
        if (!room["members"].has(c.uid)) continue;
        // The last word said in the room, not recalled and not by a lord whom the player blocked (whose words his
        // game hides), as the contacts panel shows it under the room's name.
        Json last = Json::array();
        const Json& said = room["messages"];
        for (size_t i = said.size(); i-- > 0 && last.empty();) {
            const Json& word = said.at(i);
            if (word["revoke_time"].asString("0") == "0" && !hasBlocked(c, word["uid"].asString()))
                last.push(asShown(c, word, kRoom));
        }
        chatRooms.push({{"id", room["room_id"]},
                        {"name", room["room_name"]},
                        {"create_uid", room["owner"]},
                        {"unread_message_nums", unreadOf(unread, "r:" + id)},
                        {"last_message", last}});
    }
    return roomList(c).merge({{"chat_contacts_list", contacts}, {"chat_room_list", chatRooms}});
}

// Contacts

Json contactList(Context& c) {
    Json list = Json::array();
    // Each contact under his rank in his alliance, which the lists that pick a contact show beside his name.
    for (const std::string& uid : chatOf(c)["contacts"].keys()) {
        Context them = c.as(uid);
        list.push(describePlayer(c, uid).merge({{"id", list.size() + 1}, {"privilege", alliance::rankOf(them)}}));
    }
    return {{"chat_contacts_list", list}};
}

/// An invitation as the pending panel shows it: who, with his alliance's tag and his head.
Json describeChatInvitation(Context& c, const std::string& uid) { return describePlayer(c, uid); }

Json pendingList(Context& c) {
    Json received = Json::array();
    Json sent = Json::array();
    for (const std::string& uid : chatOf(c)["received"].keys()) received.push(describeChatInvitation(c, uid));
    for (const std::string& uid : chatOf(c)["sent"].keys()) sent.push(describeChatInvitation(c, uid));
    return {{"received_invites", received}, {"sent_invites", sent}};
}

/// The player asks the lord to be his contact; the lord hears of it at once.
void sendChatInvitation(Context& c, const std::string& target) {
    Context them = c.as(target);
    chatOf(c)["sent"][target] = c.now;
    chatOf(them)["received"][c.uid] = c.now;
    them.push("egccpi", pendingList(them).merge({{"tips_type", kNewInvitation}}));
}

/// The game says that the invitation went and is waiting to be taken up: to a contact, none goes.
Json inviteToChat(Context& c) {
    const std::string target = requirePartner(c, c.params["target_id"].asString());
    require(!chatOf(c)["contacts"].has(target), kContactAlready);
    sendChatInvitation(c, target);
    return {{"target_id", target}};
}

/// The other side of an invitation hears that it is gone, so that his pending panel and its count are current.
void tellPending(Context& c, const std::string& uid) {
    if (!c.hasPlayer(uid)) return;
    if (Context them = c.as(uid); them.isOnline()) them.push("egccpi", pendingList(them));
}

Json cancelInvitation(Context& c) {
    const std::string target = c.params["target_id"].asString();
    const bool invited = chatOf(c)["sent"].has(target);
    chatOf(c)["sent"].erase(target);
    if (c.hasPlayer(target)) chatOf(c.as(target))["received"].erase(c.uid);
    if (invited) tellPending(c, target);
    return pendingList(c);
}

/// Two lords become each other's contacts; an invitation between them either way is taken up with it, so that neither
/// pending panel lists one to a contact.
void makeContacts(Context& c, Context& them) {
    for (Context* lord : {&c, &them}) {
        const std::string other = lord == &c ? them.uid : c.uid;
        chatOf(*lord)["contacts"][other] = true;
        chatOf(*lord)["sent"].erase(other);
        chatOf(*lord)["received"].erase(other);
    }
}

Json answerInvitation(Context& c) {
    const std::string inviter = c.params["target_id"].asString();
    require(chatOf(c)["received"].has(inviter), kNoInvitation);
    Context them = c.as(inviter);
    chatOf(c)["received"].erase(inviter);
    chatOf(them)["sent"].erase(c.uid);
    if (c.params["operation"].asInt() == kAcceptInvitation) {
        makeContacts(c, them);
        them.push("eocr", contactsAndRooms(them).merge({{"tips_type", kContactAccepted}}));
        tellPanel(c);
    } else {
        // A private chat opens from the contacts panel only: what the lord refused wrote to her waits no more.
        markRead(c, "p:" + inviter);
    }
    tellPending(c, inviter);
    return pendingList(c);
}

/// Both lords lose the contact; the other's contacts panel and his count of contacts online hear of it at once. Their
/// private chat opens from the contacts panel only, so what each wrote to the other waits for him no more.
void deleteContact(Context& c) {
    const std::string target = c.params["target_id"].asString();
    const bool known = chatOf(c)["contacts"].has(target);
    chatOf(c)["contacts"].erase(target);
    markRead(c, "p:" + target);
    if (known) tellPanel(c);
    if (!c.hasPlayer(target)) return;
    Context them = c.as(target);
    chatOf(them)["contacts"].erase(c.uid);
    if (std::as_const(chatOf(them))["unread"].has("p:" + c.uid)) chatOf(them)["unread"].erase("p:" + c.uid);
    if (!known || !them.isOnline()) return;
    tellPanel(them);
    them.push("pmui", unreadTips(them));
}

// The blacklist

/// Takes what a lord said in the player's rooms out of her unread counts, as her game hides it once she blocks him:
/// of the latest messages of a room that its count holds (the others', but those of the lords whom she blocks), his.
/// True if a count changed.
bool forgetRoomWordsOf(Context& c, const std::string& uid) {
    bool changed = false;
    Json& unread = chatOf(c)["unread"];
    for (const std::string& conversation : unread.keys()) {
        if (!conversation.starts_with("r:")) continue;
        const Json& said = std::as_const(rooms(c))[conversation.substr(2)]["messages"];
        int64_t left = unread[conversation].asInt();
        int64_t his = 0;
        for (size_t i = said.size(); i-- > 0 && left > 0;) {
            const std::string from = said.at(i)["uid"].asString();
            if (from == c.uid || (from != uid && hasBlocked(c, from))) continue;
            --left;
            his += from == uid;
        }
        if (his == 0) continue;
        changed = true;
        if (const int64_t rest = unread[conversation].asInt() - his; rest > 0) {
            unread[conversation] = rest;
        } else {
            unread.erase(conversation);
        }
    }
    return changed;
}

/// The blocked lords, each as he stands now: his name, tag, face and power.
Json blacklist(Context& c) {
    Json shown = Json::array();
    for (Json entry : listAt(chatOf(c)["blacklist"])) {
        const std::string uid = entry["black_uid"].asString();
        if (c.hasPlayer(uid)) {
            Context them = c.as(uid);
            const Json& user = std::as_const(them.player)["user"];
            entry.merge({{"nickname", nicknameOf(them)},
                         {"a_shortname", user["alliance_shortname"].asString()},
                         {"head", user["head"].asInt()},
                         {"custom_head", custom_head::shown(std::as_const(them.player))},
                         {"power", user["power"].asInt()}});
        }
        shown.push(std::move(entry));
    }
    return {{"blacklist", shown}};
}

Json block(Context& c) {
    const std::string target = requirePartner(c, c.params["black_uid"].asString());
    if (!listAt(chatOf(c)["blacklist"]).find("black_uid", target)) {
        // As many lords as the game lets a player block, by the data table's row that its block button reads.
        const int64_t places = c.table("data_config")["max_num_1"]["k2"].asInt();
        if (static_cast<int64_t>(chatOf(c)["blacklist"].size()) >= places)
            refuse(status::kLogicError, kBlacklistFull, Json::array({places}));
        Context them = c.as(target);
        chatOf(c)["blacklist"].push({{"id", c.nextId("blacklist")},
                                     {"black_uid", target},
                                     {"nickname", nicknameOf(them)},
                                     {"a_shortname", them.player["user"]["alliance_shortname"].asString()},
                                     {"head", them.player["user"]["head"].asInt()},
                                     {"custom_head", custom_head::shown(them.player)},
                                     {"power", them.player["user"]["power"].asInt()}});
        // The player's game hides what the blocked lord said to him, so none of it waits for him any longer.
        Json& unread = chatOf(c)["unread"];
        const bool privateRead = unread.has("p:" + target);
        unread.erase("p:" + target);
        if (forgetRoomWordsOf(c, target) || privateRead) tellUnread(c);
        // A room's last word in the contacts panel is never his.
        tellPanel(c);
    }
    Context them = c.as(target);
    return blacklist(c).merge({{"black_uid", target},
                               {"nickname", nicknameOf(them)},
                               {"alliance_shortname", them.player["user"]["alliance_shortname"].asString()}});
}

/// Lifts the entries of "ids"; the reply names the players whose blocks were lifted.
Json unblock(Context& c) {
    const Json before = blacklist(c)["blacklist"];
    Json lifted = Json::array();
    for (const Json& id : c.params["ids"]) {
        const Json* entry = before.find("id", id);
        if (!entry) continue;
        lifted.push({{"nickname", (*entry)["nickname"]}, {"alliance_shortname", (*entry)["a_shortname"]}});
        chatOf(c)["blacklist"].eraseIf([&](const Json& kept) { return kept["id"] == id; });
    }
    if (!lifted.empty()) tellPanel(c);
    return blacklist(c).merge({{"del_list", lifted}});
}

// Comment boards

Json& boardOf(Context& c, const std::string& owner) { return c.world("comments")[owner]; }

/// A comment as the readers' games take it: with its writer as he stands now (his name, face, VIP, alliance, banner
/// and rank in it, and the buffs that run in his city). A comment carries nothing besides its text ("chat_params" ""),
/// and none is translated.
Json commentShown(Context& c, const Json& comment) {
    Json shown = comment;
    const std::string writer = comment["sender_uid"].asString();
    if (!shown.has("language")) shown["language"] = "en";
    shown.merge({{"chat_params", ""}, {"translated_message", ""}, {"translated_language", ""}});
    if (writer.empty() || !c.hasPlayer(writer)) return shown;
    Context lord = c.as(writer);
    const std::string allianceId = alliance::allianceOf(lord);
    const int64_t vipLevel = vip::activeLevel(lord);
    shown.merge({{"nickname", nicknameOf(lord)},
                 {"head", std::as_const(lord.player)["user"]["head"].asInt()},
                 {"custom_head", custom_head::shown(std::as_const(lord.player))},
                 {"vip", vipLevel},
                 {"vip_status", vipLevel > 0 ? 1 : 0},
                 {"alliance_id", allianceId},
                 {"alliance_shortname", std::as_const(lord.player)["user"]["alliance_shortname"].asString()},
                 {"privilege", alliance::rankOf(lord)},
                 {"buff", effects::runningBuffs(lord)}});
    shown.merge(alliance::bannerOf(c, allianceId));
    return shown;
}

Json commentsShown(Context& c, const Json& comments) {
    Json shown = Json::array();
    for (const Json& comment : comments) shown.push(commentShown(c, comment));
    return shown;
}

/// "gucl": a board's comments, newest first. "last_comment_time" is the oldest that the reader's board holds, and asks
/// for those before it; a time that is no point of the board (0, or none after its oldest comment, as the game's is:
/// it cuts any time in milliseconds to 2147483647) asks for the board as it stands, so that a board opened again
/// shows what was written on it since. The screen shows as many as the board keeps.
Json comments(Context& c) {
    const std::string owner = c.params["target_uid"].asString();
    const int64_t before = c.params["last_comment_time"].asInt();
    const Json list = boardOf(c, owner)["list"];
    const bool point = list.size() > 0 && before > list.at(0)["comment_time"].asInt();
    Json page = Json::array();
    for (size_t i = list.size(); i-- > 0;) {
        if (!point || list.at(i)["comment_time"].asInt() < before) page.push(list.at(i));
    }
    return {{"target_uid", owner}, {"list", commentsShown(c, page)}};
}

/// "gucs": the thread of a board, the comments written on it oldest first, its owner's answers among them. It is the
/// set that the board's pushes ("pucs", named by the board's owner) keep current in the reader's thread, so what
/// arrived while it was open is there when it is opened again.
Json thread(Context& c) {
    const std::string owner = c.params["target_uid"].asString();
    return {{"target_uid", owner}, {"list", commentsShown(c, std::as_const(c.world("comments"))[owner]["list"])}};
}

void tellBoard(Context& c, const std::string& owner, Json sync) {
    // The owner hears of every change, and so does every reader of the board, its writer included: a writer's own
    // board and thread show a new comment only when this arrives.
    std::vector<std::string> readers = boardOf(c, owner)["subscribers"].keys();
    if (std::ranges::find(readers, owner) == readers.end()) readers.push_back(owner);
    sync["target_uid"] = owner;
    if (sync.has("comment_item")) sync["comment_item"] = commentShown(c, sync["comment_item"]);
    for (const std::string& reader : readers) {
        if (reader == c.uid) {
            c.pushAfterReply("pucs", sync);
        } else if (c.hasPlayer(reader)) {
            c.as(reader).push("pucs", sync);
        }
    }
}

Json writeComment(Context& c) {
    // The owner writes on the own board as well.
    const std::string target = c.params["target_uid"].asString();
    const std::string owner = target == c.uid ? target : requirePartner(c, target);
    const std::string text = c.params["comment"].asString();
    require(text.find_first_not_of(" \t\n") != std::string::npos, kEmptyMessage);
    require(isTyped(c.params["comment"], kLongestComment, Typed::kLines), kMessageTooLong);
    Json comment = {{"id", c.nextId("comment")}, {"server_id", kServerId},
                    {"sender_uid", c.uid},       {"sender_server_id", kServerId},
                    {"nickname", nicknameOf(c)}, {"head", c.player["user"]["head"].asInt()},
                    {"content", text},           {"language", c.language().empty() ? "en" : c.language()},
                    {"comment_time", c.now}};
    Json& board = listAt(boardOf(c, owner)["list"]);
    board.push(comment);
    // A board keeps its latest comments, as the chat keeps its latest messages.
    keepLast(board);
    tellBoard(c, owner,
              {{"sync_type", "ADD"}, {"comment_id", comment["id"]}, {"comment_uid", owner}, {"comment_item", comment}});
    return {{"flag", true}, {"target_uid", owner}, {"comment", commentShown(c, comment)}};
}

Json deleteComment(Context& c) {
    const std::string owner = c.params["comment_uid"].asString();
    const Json id = c.params["comment_id"];
    Json& list = boardOf(c, owner)["list"];
    const Json* comment = list.find("id", id);
    require(comment && (owner == c.uid || (*comment)["sender_uid"] == c.uid), kNoSuchComment);
    list.eraseIf([&](const Json& known) { return known["id"] == id; });
    tellBoard(c, owner, {{"sync_type", "DELETE"}, {"comment_id", id}, {"comment_uid", owner}});
    return {{"comment_id", id}, {"comment_uid", owner}};
}

void subscribe(Context& c) {
    Json& subscribers = boardOf(c, c.params["subscribe_uid"].asString())["subscribers"];
    if (c.params["subscribe_type"].asInt() == 0) {
        subscribers[c.uid] = true;
    } else {
        subscribers.erase(c.uid);
    }
}

// The lords whom nobody plays

/// A lord of the player's kingdom whom nobody plays, or of his alliance when `ally`, and one whom the player has not
/// blocked when he is to write to the player himself; empty when there is none.
std::string unplayedLord(Context& c, bool ally, int64_t turn, bool toThePlayer = false) {
    std::vector<std::string> lords;
    const std::vector<std::string> candidates =
        ally ? alliance::membersOf(c, alliance::allianceOf(c)) : c.getPlayerIds();
    for (const std::string& uid : candidates) {
        if (uid != c.uid && c.hasPlayer(uid) && !c.as(uid).isOnline() && !letters::isPlayed(c, uid) &&
            !(toThePlayer && hasBlocked(c, uid)))
            lords.push_back(uid);
    }
    if (lords.empty()) return {};
    return lords[static_cast<size_t>(turn) % lords.size()];
}

void speak(Context& c, const std::string& lord, Json where, int64_t turn) {
    Context speaker = c.as(lord, where);
    // Each lord has his own turn of phrase, so that two of them do not take up the same line in turn.
    size_t voice = 0;
    for (const char letter : lord) voice += static_cast<unsigned char>(letter);
    const char* line = kChatterLines[(voice * voice / 3 + static_cast<size_t>(turn)) % std::size(kChatterLines)];
    postMessage(speaker, {{"message", line}, {"type", 0}, {"chat_params", ""}});
}

/// Now and then a lord whom nobody plays speaks in the kingdom's channel; every second time one of the player's allies
/// in the alliance's, and every third time one writes to the player himself, asking to be his contact if he is not.
/// A lord whom nobody plays takes up the player's invitation a few seconds after it came.
void answerInvitations(Context& c) {
    for (const std::string& lord : chatOf(c)["sent"].keys()) {
        if (!c.hasPlayer(lord) || c.as(lord).isOnline() || letters::isPlayed(c, lord)) continue;
        if (c.now - chatOf(c)["sent"][lord].asInt() < kInvitationAnswerMs) continue;
        Context them = c.as(lord);
        makeContacts(c, them);
        c.push("egccpi", pendingList(c));
        c.push("eocr", contactsAndRooms(c).merge({{"tips_type", kContactAccepted}}));
    }
}

void chatter(Context& c) {
    answerInvitations(c);
    Json& state = chatOf(c)["chatter"];
    if (state["next"].isNull()) {
        state["next"] = c.now + kFirstChatterMs;
        return;
    }
    if (state["next"].asInt() > c.now) return;
    state["next"] = c.now + kChatterMs;
    const int64_t turn = state["count"].asInt() + 1;
    state["count"] = turn;
    if (const std::string lord = unplayedLord(c, false, turn); !lord.empty())
        speak(c, lord, {{"chat_channel", kWorld}}, turn);
    if (turn % 2 == 0 && !alliance::allianceOf(c).empty()) {
        if (const std::string ally = unplayedLord(c, true, turn); !ally.empty())
            speak(c, ally, {{"chat_channel", kChatAlliance}}, turn + 1);
    }
    if (turn % 3 == 0) {
        const std::string lord = unplayedLord(c, false, turn + 1, true);
        if (lord.empty()) return;
        speak(c, lord, {{"chat_channel", kPrivate}, {"private_chat_uid", c.uid}}, turn + 2);
        // One who writes to a lord that he does not know yet asks to be his contact.
        const Json& chat = std::as_const(chatOf(c));
        if (chat["contacts"].has(lord) || chat["sent"].has(lord) || chat["received"].has(lord)) return;
        Context writer = c.as(lord);
        sendChatInvitation(writer, c.uid);
    }
}

/// The first two lords whom nobody plays are a developed city's contacts, and the first has a room where he has said a
/// line, of which the player is a member.
void knowEachOther(Context& c, const std::string& lord, int64_t turn) {
    if (chatOf(c)["contacts"].keys().size() >= 2) return;
    chatOf(c)["contacts"][lord] = true;
    chatOf(c.as(lord))["contacts"][c.uid] = true;
    if (chatOf(c)["contacts"].keys().size() > 1) return;
    const std::string id = std::to_string(c.nextId("chat_room"));
    rooms(c)[id] = {{"room_id", id},
                    {"room_name", "Traders' Hall"},
                    {"room_information", "Fair prices, fair words."},
                    {"owner", lord},
                    {"members", {{lord, kOwnerLevel}, {c.uid, kMemberLevel}}},
                    {"messages", Json::array()}};
    speak(c, lord, {{"chat_channel", kRoom}, {"chat_room_id", id}}, turn);
}

/// A developed city's kingdom has talked before the player came: each lord whom nobody plays has said a line in the
/// kingdom's channel and in his alliance's.
void talkBefore(Context& c) {
    int64_t turn = 0;
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid || c.as(uid).isOnline() || letters::isPlayed(c, uid)) continue;
        speak(c, uid, {{"chat_channel", kWorld}}, turn++);
        Context lord = c.as(uid);
        if (!alliance::allianceOf(lord).empty()) speak(c, uid, {{"chat_channel", kChatAlliance}}, turn++);
        knowEachOther(c, uid, turn);
    }
}

/// A lord who logs in sees at once what waited for him, and his contacts who play now see him online.
void comeOnline(Context& c) {
    c.push("pmui", unreadTips(c));
    if (chatOf(c).has("notices")) {
        for (const Json& notice : std::as_const(chatOf(c))["notices"]) c.push("pcrmpn", notice);
        chatOf(c).erase("notices");
    }
    for (const std::string& uid : chatOf(c)["contacts"].keys()) {
        if (!c.hasPlayer(uid)) continue;
        Context contact = c.as(uid);
        if (!contact.isOnline()) continue;
        contact.push("eocr", contactsAndRooms(contact).merge({{"tips_type", kContactOnline}}));
        contact.push("pmui", unreadTips(contact));
    }
}

const Registration kChat({
    .name = "chat",
    .commands =
        {
            {"gcml", getMessages},
            {"scm", sendMessage},
            {"rcm", revokeMessage},
            {"ccro", createRoom},
            {"jcr", joinRoom},
            {"dcr", deleteRoom},
            {"lcr", leaveRoom},
            {"scri", setWelcome},
            {"mcrmp", setMemberRights},
            {"gcrm", roomMembers},
            {"ocr", contactsAndRooms},
            {"gccl", contactList},
            {"ccir", inviteToChat},
            {"gccpi", pendingList},
            {"ccird", cancelInvitation},
            {"ccire", answerInvitation},
            {"dcc", deleteContact},
            {"gb", blacklist},
            {"ab", block},
            {"db", unblock},
            {"gucl", comments},
            {"gucs", thread},
            {"wuc", writeComment},
            {"duc", deleteComment},
            {"suc", subscribe},
        },
    .onDevelop = talkBefore,
    .onTimePassed = chatter,
    .onLoggedIn = comeOnline,
});

}  // namespace

Json chat::post(Context& c, Json fields) { return postMessage(c, std::move(fields)); }

void chat::tellPanelsShowing(Context& c) {
    // Read without writing: a lord who never chatted keeps no chat of his own.
    std::set<std::string> watchers;
    for (const std::string& uid : std::as_const(c.player)["chat"]["contacts"].keys()) watchers.insert(uid);
    for (const auto& [id, room] : std::as_const(c.world("chat"))["rooms"].members()) {
        if (!room["members"].has(c.uid)) continue;
        for (const std::string& uid : room["members"].keys()) watchers.insert(uid);
    }
    tellPanel(c);
    watchers.erase(c.uid);
    for (const std::string& uid : watchers) {
        if (!c.hasPlayer(uid)) continue;
        Context them = c.as(uid);
        tellPanel(them);
    }
}

void chat::announce(Context& c, const std::string& localId, const Json& localParams) {
    Json line{{"id", std::to_string(c.nextId("chat_message"))},
              {"uid", kSystemSender},
              {"nickname", ""},
              {"a_shortname", ""},
              {"a_id", ""},
              {"room_id", ""},
              {"message", ""},
              {"type", kSystemLine},
              {"local_id", localId},
              {"local_params", localParams.dump()},
              {"chat_params", ""},
              {"timestamp", std::to_string(c.nowSeconds())}};
    Json& messages = listAt(c.world("chat")["world"]);
    messages.push(line);
    keepLast(messages);
    const Json told{{"chat_channel", kWorld},
                    {"chat_room_id", ""},
                    {"private_chat_uid", ""},
                    {"chat_list", Json::array({asShown(c, line, kWorld)})}};
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) {
            c.push("egcml", told);
        } else if (Context lord = c.as(uid); lord.isOnline()) {
            lord.push("egcml", told);
        }
    }
}

}  // namespace sandbox
