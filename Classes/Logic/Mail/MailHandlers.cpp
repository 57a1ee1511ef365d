/*
 * Applies the server's answers and pushes about mail to the client. addMailReplies enters the
 * handlers in a table under the names of the replies, and the handler found there gets the reply
 * as a ValueMap. Handlers that change stored data do so before they notify, so that a screen which
 * reads MailDataManager on the notification finds the new state. Several return without a
 * notification when a key they depend on is absent. Besides notifications, some post info or sound
 * events for the player.
 */
#include "Classes/Logic/Mail/MailHandlers.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Controller/MailController.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

MailDataManager& mailStore() { return *MailDataManager::getInstance(); }

// MailType's values double as the folder numbers of the protocol, so they cannot be renumbered on
// the client alone. folderNumber in MailManager.cpp is the way back.
MailType folderOf(const ValueMap& map) { return static_cast<MailType>(try_get_int_value(map, "type")); }

bool isPlayer(const std::string& uid) { return uid == GameUser::getInstance()->getId(); }

/// Adds shared messages to the chat list of their channel; a channel that is none of them takes nothing.
void addChatMessages(int32_t channel, const ValueVector& messages) {
    const auto chat = ChatDataManager::getInstance();
    forEachValueMapVector(messages, [&](const ValueMap& message) {
        chat->addMessageData(static_cast<ChatDataManager::Channel>(channel), message);
    });
}

/// The overview's keys, in folder order.
constexpr std::pair<const char*, MailType> kFolderKeys[] = {
    {"inbox", MailType::kInbox},
    {"battle_report", MailType::kBattleReport},
    {"alliance", MailType::kAlliance},
    {"system", MailType::kSystem},
    {"official", MailType::kOfficial},
    {"saved", MailType::kSaved},
    {"gather_report", MailType::kGatherReport},
    {"message", MailType::kMessage},
};

/// Files a pushed mail, and the player's own also in its thread's history.
void filePushedMail(const ValueMap& item) {
    mailStore().addMailDataAndSort(item);
    // The history takes a list, so the single mail is wrapped in one. Mails from others reach only
    // the store's mail list here.
    if (isPlayer(try_get_string_value(item, "owner")))
        mailStore().addHistoryMailListData(folderOf(item), try_get_int_value(item, "reply_id"),
                                           ValueVector{Value(item)});
}

std::vector<int32_t> idsOf(const ValueMap& reply) { return toIntVector(try_get_value_vector(reply, "ids")); }

struct GetLetterOverviewHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        for (const auto& [key, folder] : kFolderKeys) {
            // A folder that the reply leaves out keeps the count it had, instead of dropping to
            // zero.
            if (containsKey(reply, key)) mailStore().setMailCount(folder, try_get_int_value(reply, key));
        }
        notify(note::kUiGetLetterOverviewOk);
    }
};

struct GetLetterByNewTypeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without its folder a page cannot be filed, so the reply is dropped whole and no screen
        // is told to refresh.
        if (!containsKey(reply, "type") || !isValueVector(reply, "list")) return;
        mailStore().addMailListData(folderOf(reply), try_get_value_vector(reply, "list"),
                                    try_get_int_value(reply, "count"));
        // The 0 stands where a thread's reply id would go: this names the list of the folder
        // itself, while GetLetterGroupHandler passes the id of its thread.
        notify(note::kUiMailListUpdated, ValueMap{{kMailListKey, mailListName(folderOf(reply), 0)}});
    }
};

struct GetLetterGroupHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Both lists have to be present before either is stored, so a thread is never filled with
        // its mails but without its history.
        if (!containsKey(reply, "type") || !containsKey(reply, "reply_id") || !isValueVector(reply, "list") ||
            !isValueVector(reply, "history_list"))
            return;
        const int32_t replyId = try_get_int_value(reply, "reply_id");
        mailStore().addMailListData(folderOf(reply), replyId, try_get_value_vector(reply, "list"),
                                    try_get_int_value(reply, "count"));
        mailStore().addHistoryMailListData(folderOf(reply), replyId, try_get_value_vector(reply, "history_list"));
        // Posted once, after both lists are in, so that a listener does not draw the thread half
        // updated.
        notify(note::kUiMailListUpdated, ValueMap{{kMailListKey, mailListName(folderOf(reply), replyId)}});
    }
};

struct PushLetterHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!isValueMap(reply, "letter_item")) return;
        const ValueMap item = try_get_value_map(reply, "letter_item");
        filePushedMail(item);
        // The notification carries no data, so its listeners turn to the store; the info event
        // after it brings the mail itself.
        notify(note::kUiNewMailPushed);
        postInfoEvent(note::kUiNewMailPushed, item);
    }
};

struct PushLetterListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!isValueVector(reply, "letter_item_list")) return;
        bool first = true;
        forEachValueMapVector(reply, "letter_item_list", [&](const ValueMap& item) {
            filePushedMail(item);
            // exchange yields true only the first time, so a push of three mails files all three
            // but posts one info event, with the first of them. The notification waits until the
            // whole list is filed.
            if (std::exchange(first, false)) postInfoEvent(note::kUiNewMailPushed, item);
        });
        notify(note::kUiNewMailPushed);
    }
};

struct MailReadHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "ids")) return;
        bool changed = false;
        for (const int32_t id : idsOf(reply)) {
            const auto mail = mailStore().getMailData_(id);
            // Mails that are not held or already viewed do not count as a change; if the reply
            // names no others, nothing is posted.
            if (!mail || mail->getViewed() == 1) continue;
            // Set before the thread check below, so a thread that keeps its unread mark still
            // makes the screens refresh.
            changed = true;
            // A thread stays unread until its messages are read.
            if (!mail->isFolderShowing()) mail->setViewed(1);
        }
        if (changed) notify(note::kUiMailUpdate, reply);
    }
};

struct MailSaveHandler : Posts<note::kUiMailUpdate, "ids"> {};

struct MailCancelSaveHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "ids")) return;
        for (const int32_t id : idsOf(reply)) {
            const auto mail = mailStore().getMailData_(id);
            // Only the mark is taken off; the mail itself stays in the store.
            if (mail && mail->getArchived() == 1) mail->setArchived(0);
        }
        // Unlike the answer to reading, this goes out without the ids, so listeners have to look
        // at the mails' own state.
        notify(note::kUiMailUpdate);
    }
};

struct MailDeleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "ids")) return;
        for (const int32_t id : idsOf(reply)) mailStore().removeMailData(id);
        // The mails are gone from the store by now, so the reply goes along to tell listeners
        // which ids were removed.
        notify(note::kUiMailDelete, reply);
        postInfoAndSoundEvents(note::kUiMailDelete, reply);
    }
};

struct LetterReadAllHandler : PostsReply<note::kUiLetterReadAllOk> {};

/// The server keeps the mails whose attachment is still to collect: only those that its reply names go.
struct LetterDeleteAllHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        for (const int32_t id : idsOf(reply)) mailStore().removeMailData(id);
        notify(note::kUiMailDelete, reply);
        // Only the sound is posted here, where MailDeleteHandler also posts the info event.
        postSoundEvent(note::kUiMailDelete);
    }
};

struct LetterGetAttachmentRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "letter_id")) return;
        const auto mail = mailStore().getMailData_(try_get_int_value(reply, "letter_id"));
        // For a mail that is not held there is nothing to mark, and neither the notification nor
        // the events go out.
        if (!mail) return;
        mail->setAttachment(try_get_value_map(reply, "attachment"));
        // The attached mark is what canDelete in MailManager.cpp looks at: with it set, the mail
        // can be deleted although its attachment is not empty.
        mail->setAttached(1);
        // Has to follow both setters, since it passes the changed mail on to its saved copy.
        mailStore().updateSavedMail(mail);
        notify(note::kUiMailAttachmentRewardUpdate, ValueMap{{"letter_id", mail->getId()}});
        postInfoAndSoundEvents(note::kUiMailAttachmentRewardUpdate, reply);
    }
};

/// The mails that the reply names are collected, and so are their saved copies.
struct LetterGetAttachmentRewardAllHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Only the mark is set; the attachment's contents stay as they were, whereas the answer
        // for a single letter replaces them too.
        for (const int32_t id : idsOf(reply)) {
            if (const auto mail = mailStore().getMailData_(id)) {
                mail->setAttached(1);
                mailStore().updateSavedMail(mail);
            }
        }
        // Posted even if none of the named mails is held, so a screen waiting for the answer still
        // gets it.
        notify(note::kUiLetterGetAttachmentRewardAllOk, reply);
        postInfoEvent(note::kUiMailAttachmentRewardUpdate, reply);
    }
};

/// A letter sent: the screen's own notification, then the toast and sound of any letter.
template <Literal kName>
struct LetterSentHandler : ResponseHandler {
    // The name is a template argument, so each kind of letter tells its own screen, while the
    // events share kUiMailWrite.
    void onSuccess(const ValueMap& reply) override {
        notify(kName.text);
        postInfoAndSoundEvents(note::kUiMailWrite, reply);
    }
};

// Adds the failure to a sent letter: the reply goes to the screen with kUiMailFail. Alliance
// letters derive from LetterSentHandler directly and do not get this.
template <Literal kName>
struct PersonalLetterHandler : LetterSentHandler<kName> {
    void onError(int32_t, const ValueMap& reply) override { notify(note::kUiMailFail, reply); }
};

struct MailWriteHandler : PersonalLetterHandler<note::kUiMailWrite> {};
// A letter addressed by user id is announced exactly like one addressed by nickname, so the
// writing screen needs only one listener.
struct WriteLetterByUidHandler : PersonalLetterHandler<note::kUiMailWrite> {};
struct MailReplyHandler : PersonalLetterHandler<note::kUiMailReply> {};

struct MailAllianceHandler : LetterSentHandler<note::kUiMailAlliance> {
    void onSuccess(const ValueMap& reply) override {
        // The server answers a letter it did not send with "flag" false.
        if (containsKey(reply, "flag") && !try_get_bool_value(reply, "flag")) return;
        // The qualified name runs the base's version; a plain onSuccess(reply) would call this
        // method again without end.
        LetterSentHandler::onSuccess(reply);
    }
};

struct GetBattleDetailsHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The details go into the page object that the store hands out, and the notification
        // carries none of them, so the screen has to read that object.
        mailStore().getBattleReportDetailPageData().fromValueMap(reply);
        notify(note::kUiGetBattleReportDetailListOk);
    }
};

struct GetContactsListHandler : ResponseHandler {
    // Has to match kContactKeywordSearch in MailManager.cpp: the type sent with the request is
    // compared with the one in the reply.
    static constexpr int32_t kKeywordSearch = 3;

    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "type")) return;
        mailStore().addContactPageData(reply);
        notify(note::kUiGetContactListOk);
        // A search posts this in addition to the general notification, so listeners of the contact
        // list hear of searches too.
        if (try_get_int_value(reply, "type") == kKeywordSearch) notify(note::kUiGetContactSearchListOk);
    }
};

struct SearchUserByNickNameHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        // Answers both the plain search and the one for an invitation, which use the same command;
        // the notification does not tell them apart.
        mailStore().addUserSearchResults(try_get_value_vector(reply, "list"));
        notify(note::kUiSearchUserByNicknameOk);
    }
};

struct MailReportShareHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "chat_channel") || !containsKey(reply, "chat_list")) return;
        const ValueVector& messages = try_get_value_vector(reply, "chat_list");
        addChatMessages(try_get_int_value(reply, "chat_channel"), messages);
        notify(note::kUiMessageUpdated, reply);
        // The command's name goes along so that a listener can tell the answer to a shared report
        // from that to another chat message.
        notify(note::kUiMessageSent, ValueMap{{note::kMessageAnswerKey, note::kReportShareCommand}});
        forEachValueMapVector(messages, [&](const ValueMap& message) {
            // Only the player's own messages raise the toast and sound. With two messages in the
            // list, one of them the player's, the events are posted once.
            if (isPlayer(try_get_string_value(message, "uid"))) postInfoAndSoundEvents(note::kUiMessageSent, reply);
        });
    }
    // Carries the same key and command as the success, so that whoever waits for the share can
    // match either outcome.
    void onError(int32_t, const ValueMap&) override {
        notify(note::kUiMessageSentError, ValueMap{{note::kMessageAnswerKey, note::kReportShareCommand}});
    }
};

/// A mail shown from outside the mail screens; it is not stored.
struct GetUserMailHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        auto mail = std::make_shared<MailData>();
        mail->fromValueMap(reply);
        MailController::showSharedReport(mail);
    }
};

}  // namespace

// A command's answer bears its name with an "e" in front: "ld" from MailManager comes back as
// "eld". The pushes "pl" and "pll" answer no request and have no such prefix. A new request needs
// its handler added here under the name the server uses.
void addMailReplies(ReplyTable& replies) {
    replies.add<MailDeleteHandler>("eld");
    replies.add<MailReadHandler>("elr");
    replies.add<MailSaveHandler>("ela");
    replies.add<MailCancelSaveHandler>("elu");
    replies.add<MailWriteHandler>("ewl");
    replies.add<MailReplyHandler>("elre");
    replies.add<MailAllianceHandler>("ewal");
    replies.add<LetterGetAttachmentRewardAllHandler>("elgara");
    replies.add<LetterGetAttachmentRewardHandler>("elgar");
    replies.add<GetBattleDetailsHandler>("egbd");
    replies.add<WriteLetterByUidHandler>("ewlbu");
    replies.add<GetContactsListHandler>("egcl");
    replies.add<GetLetterOverviewHandler>("eglo");
    replies.add<GetLetterByNewTypeHandler>("eglbnt");
    replies.add<LetterReadAllHandler>("elra");
    replies.add<LetterDeleteAllHandler>("elda");
    replies.add<PushLetterHandler>("pl");
    replies.add<PushLetterListHandler>("pll");
    replies.add<GetLetterGroupHandler>("eglg");
    replies.add<SearchUserByNickNameHandler>("esubn");
    replies.add<MailReportShareHandler>("ebrs");
    replies.add<GetUserMailHandler>("egld");
}
