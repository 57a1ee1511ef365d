/*
 * Sends the requests for chat, chat rooms, contacts, the blacklist, comments on players,
 * invitations and sharing. A method maps its arguments to the keys of its command and passes them
 * to send, without keeping state or checking them. Subscribing and unsubscribing share one command
 * and go through a helper that adds the direction. The commands come partly as literals and partly
 * from the cmd and note constants, so a search for a command has to cover both.
 */
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Logic/User/UserManager.h"

namespace {

// These numbers go into the request as they are, so renumbering them would change what is asked
// for. The enum is unscoped, which lets a value turn into a number without a cast.
enum SubscribeType : int32_t { kSubscribe = 0, kUnsubscribe = 1 };

// A free function, so it uses sendRequest instead of the manager's own send.
void sendSubscription(SubscribeType type, const std::string& uid) {
    sendRequest("suc", {{"subscribe_type", type}, {"subscribe_uid", uid}});
}

}  // namespace

// The channel, room and private partner are all sent on every call, whichever of them applies to
// the channel.
void UserManager::doGetMessageList(int32_t channel, const std::string& roomId, const std::string& privateUid) {
    send("gcml", {{"chat_channel", channel}, {"chat_room_id", roomId}, {"private_chat_uid", privateUid}});
}

// Takes the same address as doGetMessageList. The last three parameters are all strings, so a
// swapped pair still compiles and would send the message to the wrong address.
void UserManager::doSendMessage(int32_t channel, const char* message, const std::string& roomId,
                                const std::string& privateUid, const std::string& chatParams) {
    // The command comes from the note constants and not from cmd, unlike most named commands in
    // this code.
    send(note::kSendMessageCommand, {{"chat_channel", channel},
                                     {"chat_message", message},
                                     {"chat_room_id", roomId},
                                     {"private_chat_uid", privateUid},
                                     {"chat_params", chatParams}});
}

void UserManager::doCreateChatRoom(const std::string& roomName, const std::string& roomInformation) {
    send("ccro", {{"room_name", roomName}, {"room_information", roomInformation}});
}

// Joins by the room's name, whereas leaving, deleting and listing members go by its id; the two
// are not interchangeable.
void UserManager::doJoinChatRoom(const std::string& roomName) { send("jcr", {{"room_name", roomName}}); }

void UserManager::doDeleteChatRoom(const std::string& roomId) { send("dcr", {{"room_id", roomId}}); }

void UserManager::doLeaveChatRoom(const std::string& roomId) { send("lcr", {{"room_id", roomId}}); }

// The text goes under "information", while doCreateChatRoom uses "room_information" for its own.
void UserManager::doUpdateRoomWelcomeMsg(const std::string& roomId, const std::string& information) {
    send("scri", {{"room_id", roomId}, {"information", information}});
}

void UserManager::doGetRoomMember(const std::string& roomId) { send("gcrm", {{"room_id", roomId}}); }

// `operation` selects the change and operationParams goes with it; both are sent even if an
// operation has no use for the second.
void UserManager::doModifyRoomMemberPri(const std::string& roomId, const std::string& targetUid, int32_t operation,
                                        int32_t operationParams) {
    send("mcrmp", {{"room_id", roomId},
                   {"target_uid", targetUid},
                   {"operation", operation},
                   {"operation_params", operationParams}});
}

void UserManager::doContactInvite(const std::string& targetId) { send("ccir", {{"target_id", targetId}}); }

void UserManager::doGetContactPending() { send("gccpi"); }

// Takes back a request by its target, without an operation code; answering a pending request is
// the method below.
void UserManager::doCancelPostPending(const std::string& targetId) { send("ccird", {{"target_id", targetId}}); }

// Accepting and refusing share this request, and the operation's number alone tells them apart, so
// a wrong number gives the opposite answer.
void UserManager::doAcceptOrCancelPending(const std::string& targetId, int32_t operation) {
    send("ccire", {{"target_id", targetId}, {"operation", operation}});
}

void UserManager::doGetContactsList() { send("gccl"); }

void UserManager::doGetContactRoomList() { send("ocr"); }

void UserManager::doDeleteContact(const std::string& targetId) { send("dcc", {{"target_id", targetId}}); }

// Adding goes by the player's uid, but removing below goes by numeric ids, so the uid used here
// can't be passed there.
void UserManager::doAddBlacklist(const std::string& blackUid) { send("ab", {{"black_uid", blackUid}}); }

void UserManager::doGetBlacklistInfo() { send("gb"); }

// Takes several entries at once and sends them as one list; an empty vector is sent as an empty
// list and not skipped.
void UserManager::doDeleteBlacklistInfo(const std::vector<int32_t>& ids) { send("db", {{"ids", ids}}); }

void UserManager::doGetUserCommentList(const std::string& targetUid, int32_t targetServerId, int64_t lastCommentTime) {
    send("gucl", {{"target_uid", targetUid},
                  {"target_server_id", targetServerId},
                  {"last_comment_time", Value(lastCommentTime).asInt()}});
}

void UserManager::doGetUserCommentSession(const std::string& targetUid) { send("gucs", {{"target_uid", targetUid}}); }

// Names the target by uid and server together, as the comment list request does.
void UserManager::doWriteUserComment(const std::string& targetUid, int32_t targetServerId, const std::string& comment) {
    send("wuc", {{"target_uid", targetUid}, {"target_server_id", targetServerId}, {"comment", comment}});
}

// A comment is named by three values, its id, uid and server, and all of them have to come from
// the same comment.
void UserManager::doDeleteUserComment(const std::string& commentUid, int32_t commentId, int32_t commentServerId) {
    send("duc", {{"comment_id", commentId}, {"comment_uid", commentUid}, {"comment_server_id", commentServerId}});
}

void UserManager::doSubscribeUserComment(const std::string& uid) { sendSubscription(kSubscribe, uid); }

// Same request as subscribing, with subscribe_type 1 instead of 0.
void UserManager::doUnsubscribeUserComment(const std::string& uid) { sendSubscription(kUnsubscribe, uid); }

void UserManager::doGetLimitInviteData() { send("gid"); }

void UserManager::doSendLimitInviteCode(const std::string& code) { send("sic", {{"invite_code", code}}); }

void UserManager::doGetRecallRewardData() { send("gbin"); }

// This command and the friend list's below are taken from the note constants, although they are
// sent as requests.
void UserManager::doGetRecallReward() { send(note::kRecallRewardCommand); }

void UserManager::doGetRecallFriendList() { send(note::kRecallFriendListCommand); }

void UserManager::doSendRecallBackCode(const std::string& code) { send("sbc", {{"back_code", code}}); }

void UserManager::doFacebookLike() { send(cmd::kFacebookLike); }

void UserManager::doGetShareFeedReward(int32_t shareId) { send("fbs", {{"share_id", shareId}}); }
