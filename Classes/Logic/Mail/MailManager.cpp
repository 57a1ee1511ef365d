/*
 * Turns calls about mail into server commands, each a short name with a ValueMap of parameters.
 * Nothing is changed in the mail store here: the handlers that init registers do that once the
 * answer arrives, so init has to run before answers can be handled. Requests that name mails by id
 * go through doSendMailIdProtocal, while those for a folder or a thread send "type" or "reply_id"
 * instead. Deletion by id is the one request that first consults the held mails. Parameter keys
 * and command names belong to the protocol and cannot change on this side alone.
 */
#include "Classes/Logic/Mail/MailManager.h"

#include <algorithm>

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Mail/MailHandlers.h"

namespace {

// Also the value by which doSendMailIdProtocal recognises a deletion and adds the "saved"
// parameter.
constexpr char kDelete[] = "ld";
constexpr char kDeleteAll[] = "lda";
constexpr char kRead[] = "lr";
constexpr char kReadAll[] = "lra";
constexpr char kSave[] = "la";
constexpr char kCancelSave[] = "lu";
// Serves a list of ids as well as a whole folder; a single letter has the command "lgar" and an
// answer of its own.
constexpr char kCollectAll[] = "lgara";
constexpr char kWriteByUid[] = "wlbu";
constexpr char kContactList[] = "gcl";
constexpr char kSearchUser[] = "subn";

/// The contact list's type of a search by keyword, and the search's type for an invitation.
constexpr int32_t kContactKeywordSearch = 3;
constexpr int32_t kInvitationSearch = 1;

int32_t folderNumber(MailType type) { return static_cast<int32_t>(type); }

/// Deleting also says whether the player is looking at saved mail.
int32_t savedPage() { return LocalDataManager::getInstance()->getSavePage(); }

/// A mail whose attachment is still to be collected stays.
bool canDelete(const MailData& mail) { return mail.getAttachment().empty() || mail.getAttached() != 0; }

}  // namespace

void MailManager::init() { addMailReplies(replies_); }

void MailManager::doSendMailIdProtocal(const std::vector<int32_t>& ids, const char* command) {
    if (ids.empty()) return;
    ValueMap params{{"ids", ids}};
    // Compared as text: without the string_view, == would compare the addresses of two character
    // arrays.
    if (std::string_view(command) == kDelete) params["saved"] = savedPage();
    send(command, std::move(params));
}

void MailManager::doGetLetterOverview() { send("glo"); }

void MailManager::doGetMailByType(MailType type, int32_t lastMailId) {
    send("glbnt", {{"type", folderNumber(type)}, {"last_mail_id", lastMailId}});
}

void MailManager::doGetLetterGroup(MailType type, int32_t replyId, int32_t lastMailId) {
    send("glg", {{"type", folderNumber(type)}, {"reply_id", replyId}, {"last_mail_id", lastMailId}});
}

// Sending marks nothing as read; MailReadHandler does so for the ids that the answer names.
void MailManager::doReadMail(const std::vector<int32_t>& ids) { doSendMailIdProtocal(ids, kRead); }

void MailManager::doReadAllMail(MailType type) { send(kReadAll, {{"type", folderNumber(type)}}); }

// The same command as for a folder; the key "reply_id" in place of "type" limits it to one thread.
void MailManager::doReadAllMail(int32_t replyId) { send(kReadAll, {{"reply_id", replyId}}); }

void MailManager::doDeleteMail(const std::vector<int32_t>& ids) {
    std::vector<int32_t> kept;
    // For the ids 5, 6 and 7, with an attachment still to collect on 6 and 7 not held, only 5 is
    // sent. The caller is not told which ids were left out.
    std::ranges::copy_if(ids, std::back_inserter(kept), [](int32_t id) {
        const auto mail = MailDataManager::getInstance()->getMailData_(id);
        return mail && canDelete(*mail);
    });
    // If no id is kept, the empty list ends there and no request goes out.
    doSendMailIdProtocal(kept, kDelete);
}

// No mail is filtered out here. The server decides which ones go, and LetterDeleteAllHandler
// removes only those that it names.
void MailManager::doDeleteAllMail(MailType type) {
    send(kDeleteAll, {{"type", folderNumber(type)}, {"saved", savedPage()}});
}

void MailManager::doDeleteAllMail(int32_t replyId) {
    send(kDeleteAll, {{"reply_id", replyId}, {"saved", savedPage()}});
}

void MailManager::doSaveMail(const std::vector<int32_t>& ids) { doSendMailIdProtocal(ids, kSave); }

// Sends no ids, so the check for an empty list does not apply and the request always goes out.
void MailManager::doSaveMail(int32_t replyId) { send(kSave, {{"reply_id", replyId}}); }

void MailManager::doCancelSaveMail(const std::vector<int32_t>& ids) { doSendMailIdProtocal(ids, kCancelSave); }

void MailManager::doCancelSaveMail(int32_t replyId) { send(kCancelSave, {{"reply_id", replyId}}); }

// The answer brings the attachment back along with the letter's id, and
// LetterGetAttachmentRewardHandler stores it in the held mail.
void MailManager::doGetAttachmentReward(int32_t mailId) { send("lgar", {{"letter_id", mailId}}); }

void MailManager::doGetAttachmentRewards(const std::vector<int32_t>& ids) { doSendMailIdProtocal(ids, kCollectAll); }

void MailManager::doGetAllAttachmentReward(MailType type) { send(kCollectAll, {{"type", folderNumber(type)}}); }

void MailManager::doWritePersonalMail(const std::string& nickname, const std::string& topic, const std::string& message,
                                      const ValueMap& params) {
    send("wl", {{"target_nickname", nickname}, {"topic", topic}, {"message", message}, {"params", params}});
}

// Addresses the recipient by server and user id, so no nickname is needed; the variant for
// answering a mail relies on this one.
void MailManager::doWritePersonalMail(int32_t serverId, const std::string& userId, const std::string& topic,
                                      const std::string& message) {
    send(kWriteByUid, {{"server_id", serverId}, {"user_id", userId}, {"topic", topic}, {"message", message}});
}

void MailManager::doWritePersonalMail(const MailData::Ptr& mail, const std::string& message) {
    if (!mail) return;
    const GameUser& user = *GameUser::getInstance();
    // Both the server and the user id have to match. A mail whose owner has the player's id on
    // another server counts as someone else's, and the letter goes to that owner.
    const bool sentByPlayer = user.getServerId() == mail->getOwnerServerId() && user.getId() == mail->getOwnerId();
    if (sentByPlayer) {
        doWritePersonalMail(mail->getTargetServerId(), mail->getTargetId(), "From: " + mail->getOwnerName(), message);
    } else {
        doWritePersonalMail(mail->getOwnerServerId(), mail->getOwnerId(), "To: " + mail->getOwnerName(), message);
    }
}

void MailManager::doReplyMail(const std::string& topic, const std::string& message, int32_t replyId,
                              int32_t originalMailId, const ValueMap& params) {
    send("lre", {{"topic", topic},
                 {"message", message},
                 {"reply_id", replyId},
                 {"original_mail_id", originalMailId},
                 {"params", params}});
}

void MailManager::doAllianceMail(const std::string& topic, const std::string& message, const ValueMap& params) {
    send("wal", {{"topic", topic}, {"message", message}, {"params", params}});
}

void MailManager::doWriteKingMail(int32_t serverId, const std::string& topic, const std::string& message,
                                  const ValueMap& params) {
    send("skl", {{"server_id", serverId}, {"topic", topic}, {"message", message}, {"params", params}});
}

// The answer is shown at once by GetUserMailHandler and does not enter the store, so a later
// lookup by id will not find it through this request.
void MailManager::doGetUserMail(const std::string& target, int32_t mailId) {
    send("gld", {{"target", target}, {"letter_id", mailId}});
}

void MailManager::doGetBattleReportDetails(int32_t mailId, const std::string& target, int32_t page) {
    send("gbd", {{"mail_id", mailId}, {"page", page}, {"target", target}});
}

void MailManager::doShareBattleReport(int32_t channel, const std::string& roomId, const std::string& privateUid,
                                      int32_t mailId) {
    // The command is a shared constant because MailReportShareHandler names it in its
    // notifications, for success and failure alike.
    send(note::kReportShareCommand, {{"chat_channel", channel},
                                     {"chat_message", ""},
                                     {"chat_room_id", roomId},
                                     {"private_chat_uid", privateUid},
                                     {"letter_id", mailId}});
}

void MailManager::doGetContactList(int32_t type, int32_t page) { send(kContactList, {{"type", type}, {"page", page}}); }

// Sends the fixed type 3, which GetContactsListHandler looks for in the reply to post the search's
// own notification.
void MailManager::doGetContactList(const std::string& keyword, int32_t page) {
    send(kContactList, {{"keyword", keyword}, {"type", kContactKeywordSearch}, {"page", page}});
}

void MailManager::doSearchUserByNickName(const std::string& nickname) { send(kSearchUser, {{"nickname", nickname}}); }

// Differs from the plain search only by the added "type"; the results arrive in the same place, so
// one search should be answered before the other is sent.
void MailManager::doSearchUserForInvitation(const std::string& nickname) {
    send(kSearchUser, {{"nickname", nickname}, {"type", kInvitationSearch}});
}
