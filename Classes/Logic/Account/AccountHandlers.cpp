/*
 * Handles the server's replies about accounts: binding and unbinding, PIN codes, the device lock
 * and the Facebook friend and gift features. addAccountReplies ties each handler to the name of
 * its reply. A handler checks that the fields it needs are there, brings GameUser,
 * LocalDataManager or ActivityDataManager up to date, and then posts a note for the user
 * interface. That order matters, since whoever reacts to the note should find the new state
 * already stored.
 */
#include "Classes/Logic/Account/AccountHandlers.h"

#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/PinNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Account/LoginRequest.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Engine/Core/Log.h"

namespace {

bool isAboutFacebook(const ValueMap& reply) {
    return try_get_int_value(reply, "binding_type") == LoginRequest::kFacebook;
}

struct CheckAccountHandler : PostsStatus<note::kUiCheckAccountOk, note::kUiCheckAccountError> {};
struct CheckBindingAccountHandler : PostsStatus<note::kUiCheckBindingAccountOk, note::kUiCheckBindingAccountError> {};
struct ModifyPlatformEmailHandler : PostsStatus<note::kUiModifyEmailOk, note::kUiModifyEmailError> {};
struct SetPinCodeHandler : PostsStatus<note::kUiSetPinCodeOk, note::kUiSetPinCodeError> {
    void onSuccess(const ValueMap& reply) override {
        // Without a status the outcome is unknown, so the requested PIN is not taken and no note
        // is posted.
        if (!containsKey(reply, "status")) return;
        // The reply is not read for the PIN; it comes from what AccountManager remembers of the
        // request. It is stored only if the status is 0 and there was such a request.
        const std::optional<int32_t> pin = AccountManager::getInstance()->takeRequestedPinCode();
        // The new PIN is the client's as soon as the server keeps it, also when the page that asked has gone.
        if (try_get_int_value(reply, "status") == 0 && pin) GameUser::getInstance()->setPinCode(*pin);
        // The base class runs last, so GameUser already has the new PIN when the note goes out.
        PostsStatus::onSuccess(reply);
    }
};
struct SetPinCodeExpireHandler : PostsReply<note::kUiSetPinCodeExpireOk> {};
struct DeviceLogoutHandler : Posts<note::kUiDeviceLogout> {};
// Overrides nothing, as does the handler below it: the reply gets just the base class's treatment,
// but still has an entry in the table.
struct RegisterHandler : ResponseHandler {};
struct EchoFbGoldGiftRewardHandler : ResponseHandler {};

// A reply ends in one of three ways: a status other than 0 posts the error note, a success with
// both binding fields posts the other one, and a reply lacking a needed field posts nothing.
struct BindingAccountHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "status")) return;
        if (try_get_int_value(reply, "status") != 0) return notify(note::kUiBindingAccountError, reply);
        if (!containsKey(reply, "binding_type") || !containsKey(reply, "binding_account")) return;
        // Facebook is the one binding written to local data here. For other types the interface is
        // told, but no account is stored.
        if (isAboutFacebook(reply)) {
            const std::string account = try_get_string_value(reply, "binding_account");
            LocalDataManager::getInstance()->setUserBindedFacebook(account);
            // The id is all that a Facebook login sends, so it is a credential.
            engine::log("bind facebook account success: %s", "<redacted>");
        }
        notify(note::kUiBindingAccountOk, reply);
    }
};

// No status is read: a reply that names the binding type counts as a finished unbinding. Local
// data changes for Facebook alone, while the note is posted for other types too.
struct UnBindAccountHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "binding_type")) return;
        if (isAboutFacebook(reply)) LocalDataManager::getInstance()->setUserBindedFacebook("");
        notify(note::kUiUnbindAccountOk, reply);
    }
};

struct DeviceLockTurnOnHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!isBaseType(reply, "status")) return;
        if (try_get_int_value(reply, "status") != 0) return notify(note::kUiDeviceLockTurnOnError, reply);
        // The lock is tied to this device's own id, which is created if there is none yet; the
        // reply does not supply it. It is set before the note, so a screen that redraws on it sees
        // the lock as on.
        GameUser::getInstance()->setDeviceLock(DeviceUtil::getInstance()->getOrNewDeviceUID());
        notify(note::kUiDeviceLockTurnOnOk, reply);
    }
};

struct DeviceLockTurnOffHandler : PostsStatus<note::kUiDeviceLockTurnOffOk, note::kUiDeviceLockTurnOffError> {
    void onSuccess(const ValueMap& reply) override {
        // A reply without a usable status changes neither the lock nor the screen, because the
        // base class is not reached.
        if (!isBaseType(reply, "status")) return;
        // The lock is gone for the client as soon as the server drops it, also when the screen that asked has gone.
        if (try_get_int_value(reply, "status") == 0) GameUser::getInstance()->setDeviceLock("");
        // Called for success and failure alike, with the lock already cleared in the first case.
        PostsStatus::onSuccess(reply);
    }
};

struct PushRegisterConfirmEmailHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The bindings are stored before the note, which carries no data: its listeners have to
        // read them from LocalDataManager.
        storeBoundAccounts(try_get_value_vector(reply, "user_platform"));
        notify(note::kUiPushRegisterConfirmEmail);
    }
};

struct FBAccountHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The binding is required, and without it the invitation fields are not read either. Those
        // two are optional, and a missing one leaves its earlier value in place.
        if (!isBaseType(reply, "facebook_binding")) return;
        LocalDataManager::getInstance()->setUserLinkedFBAccount(try_get_string_value(reply, "facebook_binding"));
        ActivityDataManager& activities = *ActivityDataManager::getInstance();
        if (containsKey(reply, "facebook_invite_count"))
            activities.setFbInviteNum(try_get_int_value(reply, "facebook_invite_count"));
        if (containsKey(reply, "facebook_invite_uid"))
            activities.setFbInviteMe(try_get_string_value(reply, "facebook_invite_uid"));
        notify(note::kUiLinkFbAccountOk);
    }
};

// Stores nothing itself: the whole reply travels with the note, and only when it has the list of
// friends.
struct PushFbFriendInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (isValueVector(reply, "facebook_friends")) notify(note::kUiGetFbFriendList, reply);
    }
};

// Works like the friend list above: the note carries the reply, and a reply without its list is
// dropped.
struct EchoFbSendGoldHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (isValueVector(reply, "list")) notify(note::kUiGetSendFbGoldTimeOk, reply);
    }
};

struct EchoFbGoldGiftHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The three parts are independent, so a reply may bring just the count and leave the
        // maximum and the gifts as they were. The note is posted even if none of them came.
        ActivityDataManager& activities = *ActivityDataManager::getInstance();
        if (containsKey(reply, "reward_times")) activities.setFbGoldRewardNum(try_get_int_value(reply, "reward_times"));
        if (containsKey(reply, "reward_times_max"))
            activities.setFbGoldRewardMax(try_get_int_value(reply, "reward_times_max"));
        if (containsKey(reply, "gift_list")) activities.addGetFbGoldDatas(try_get_value_vector(reply, "gift_list"));
        notifyLater(note::kUiFbGoldGiftUpdated);
    }
};

}  // namespace

// Stores the email and Facebook accounts from a list of platforms; elements of other types, or
// without a platform id, are passed over. If a type occurs twice the last one stays, and a type
// that is not in the list keeps the account stored before.
void storeBoundAccounts(const ValueVector& platforms) {
    forEachValueMapVector(platforms, [](const ValueMap& platform) {
        if (!containsKey(platform, "platform_id")) return;
        const std::string id = try_get_string_value(platform, "platform_id");
        const int32_t type = try_get_int_value(platform, "type");
        if (type == LoginRequest::kEmail) LocalDataManager::getInstance()->setUserBindedEmail(id);
        if (type == LoginRequest::kFacebook) LocalDataManager::getInstance()->setUserBindedFacebook(id);
    });
}

// The handlers are local to this source file, so this function is the way for the reply table to
// reach them. A new handler has no effect until it is added here under the name of its reply.
void addAccountReplies(ReplyTable& replies) {
    replies.add<BindingAccountHandler>("eba");
    replies.add<CheckBindingAccountHandler>("ecba");
    replies.add<RegisterHandler>("erfg");
    replies.add<UnBindAccountHandler>("euba");
    replies.add<CheckAccountHandler>("echecka");
    replies.add<DeviceLogoutHandler>("edl");
    replies.add<ModifyPlatformEmailHandler>("empe");
    replies.add<PushRegisterConfirmEmailHandler>("prce");
    replies.add<SetPinCodeHandler>("espc");
    replies.add<SetPinCodeExpireHandler>("espet");
    replies.add<DeviceLockTurnOnHandler>("edlon");
    replies.add<DeviceLockTurnOffHandler>("edloff");
    replies.add<FBAccountHandler>("pfbb");
    replies.add<PushFbFriendInfoHandler>("efgfi");
    replies.add<EchoFbSendGoldHandler>("efsg");
    replies.add<EchoFbGoldGiftHandler>("efggmg");
    replies.add<EchoFbGoldGiftRewardHandler>("efgmgr");
}
