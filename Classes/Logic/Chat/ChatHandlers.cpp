/*
 * Turns the server's answers about chat messages, rooms and contacts into stored data and
 * notifications. addChatUserReplies binds a short command key to a handler type; a success then
 * runs onSuccess and a refusal onError. The message handlers share storeMessages, which fills
 * ChatDataManager before they notify, so that a listener finds the new messages there. The room
 * handlers keep nothing here and pass the reply on to listeners, while the contact list goes to
 * UserDataManager first.
 */
#include "Classes/Logic/Chat/ChatHandlers.h"

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/MiniGameSceneNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

using Channel = ChatDataManager::Channel;
using Store = void (ChatDataManager::*)(Channel, const ValueMap&);

/// Hands each message of the reply's "chat_list" to the store of its "chat_channel"; false if the reply has neither.
bool storeMessages(const ValueMap& reply, Store store) {
    // Both keys are needed: with one of them missing nothing is stored. An empty list still gives
    // true, so the caller posts its notifications.
    if (!containsKey(reply, "chat_channel") || !containsKey(reply, "chat_list")) return false;
    const auto channel = static_cast<Channel>(try_get_int_value(reply, "chat_channel"));
    ChatDataManager* chat = ChatDataManager::getInstance();
    forEachValueMapVector(reply, "chat_list", [&](const ValueMap& message) { (chat->*store)(channel, message); });
    return true;
}

struct GetChatMessageListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (storeMessages(reply, &ChatDataManager::addMessageData)) notify(note::kUiMessageUpdated, reply);
    }
};

struct SendChatMessageHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!storeMessages(reply, &ChatDataManager::addMessageData)) return;
        notify(note::kUiMessageUpdated, reply);
        // Revoking posts the same name, so the answer key tells listeners which command succeeded.
        notify(note::kUiMessageSent, ValueMap{{note::kMessageAnswerKey, note::kSendMessageCommand}});
        const std::string self = GameUser::getInstance()->getId();
        // The list may hold other players' messages, so each uid is compared with the user's own.
        // The return leaves one message, not the loop: for uids 7, 9, 7 and the own id 7, the two
        // posts below go out twice.
        forEachValueMapVector(reply, "chat_list", [&](const ValueMap& message) {
            if (!containsKey(message, "uid") || try_get_string_value(message, "uid") != self) return;
            notify(note::kUiPuzzleGameShare);
            postInfoAndSoundEvents(note::kUiMessageSent, reply);
        });
    }
    void onError(int32_t, const ValueMap&) override {
        notify(note::kUiMessageSentError, ValueMap{{note::kMessageAnswerKey, note::kSendMessageCommand}});
    }
};

struct RevokeChatMessageHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // A revoked message changes an entry instead of adding one, hence the other store
        // function.
        if (!storeMessages(reply, &ChatDataManager::updateMessageData)) return;
        notify(note::kUiMessageUpdated, reply);
        notify(note::kUiMessageSent, ValueMap{{note::kMessageAnswerKey, note::kRevokeMessageCommand}});
    }
};

/// Posts the reply, or the error reply's map on failure.
template <Literal kOk, Literal kFailed>
struct PostsOutcome : PostsReply<kOk> {
    void onError(int32_t, const ValueMap& reply) override { notify(kFailed.text, reply); }
};

struct CreateChatRoomHandler : PostsOutcome<note::kUiCreateRoomOk, note::kUiCreateRoomFailed> {};
struct JoinChatRoomHandler : PostsOutcome<note::kUiJoinRoomOk, note::kUiJoinRoomFailed> {};
struct GetRoomMemberHandler : PostsReply<note::kUiGetRoomMember> {};

// The default -1 matches none of the tested values 1, 2 and 3, so a reply without a tip announces
// nothing.
int32_t tipsOf(const ValueMap& reply) { return try_get_int_value(reply, "tips_type", -1); }

struct GetContactRoomListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (tipsOf(reply) == 1) postInfoEvent(note::kContactOnlineNotice);
        if (tipsOf(reply) == 2) postInfoEvent(note::kContactInviteAccept);
        notify(note::kUiGetContactRoomListOk, reply);
    }
};

struct PendingContactHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The list is posted before the tip here, the reverse of GetContactRoomListHandler.
        notify(note::kUiContactPendingListOk, reply);
        if (tipsOf(reply) == 3) postInfoEvent(note::kNewContactInvite);
    }
};

struct GetChatContactsListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "chat_contacts_list")) return;
        UserDataManager::getInstance()->addContactsData(reply);
        // Carries no reply: listeners read the contacts from UserDataManager, which is why they
        // are stored first.
        notify(note::kUiGetContactsOk);
    }
};

struct InviteContactHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        notify("ui_add_contact_ok", reply);
        WindowController::getInstance()->showAlertWindow("W10012", "W60036");
    }
};

// Both share the notification of PendingContactHandler, so a listener of the pending list also
// hears of changes to it.
struct DeletePostContactHandler : PostsReply<note::kUiContactPendingListOk> {};
struct DealPendingContactHandler : PostsReply<note::kUiContactPendingListOk> {};
struct DeleteContactHandler : ResponseHandler {};

}  // namespace

void addChatUserReplies(ReplyTable& replies) {
    replies.add<GetChatMessageListHandler>("egcml");
    replies.add<SendChatMessageHandler>("escm");
    replies.add<RevokeChatMessageHandler>("ercm");
    replies.add<CreateChatRoomHandler>("eccro");
    replies.add<JoinChatRoomHandler>("ejcr");
    replies.add<GetContactRoomListHandler>("eocr");
    replies.add<GetRoomMemberHandler>("egcrm");
    replies.add<GetChatContactsListHandler>("egccl");
    replies.add<InviteContactHandler>("eccir");
    replies.add<PendingContactHandler>("egccpi");
    replies.add<DeletePostContactHandler>("eccird");
    replies.add<DealPendingContactHandler>("eccire");
    replies.add<DeleteContactHandler>("edcc");
    // Adds the social group too, so a caller of this function need not call addSocialReplies as
    // well.
    addSocialReplies(replies);
}
