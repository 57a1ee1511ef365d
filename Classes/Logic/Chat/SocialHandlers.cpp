/*
 * Handles the social answers and pushes: blacklist, profile comments, Facebook sharing, rating,
 * invitations and recalls. A handler with data to keep writes it to GameUser, ActivityDataManager
 * or FacebookLikeUrl before any notification, so that listeners read the new state. Comments live
 * in two lists per profile, the board and the conversation, and commentListsOf lets deletions and
 * pushed changes reach both. Several handlers drop a reply that lacks a key they need; the recall
 * data handler instead takes absence as an order to clear.
 */
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CommentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Chat/ChatHandlers.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/FacebookSDK.h"

namespace {

GameUser& socialUser() { return *GameUser::getInstance(); }
ActivityDataManager& socialActivities() { return *ActivityDataManager::getInstance(); }

/// Replaces the blacklist, and posts `kName` with the reply first if there is one.
template <Literal... kName>
struct StoresBlacklist : ResponseHandler {
    // The fold posts once for each name given, so with an empty pack, as in BlalcklistHandler,
    // just the common update notification follows the store.
    void onSuccess(const ValueMap& reply) override {
        socialUser().updateBlacklistDatas(reply);
        (notify(kName.text, reply), ...);
        notify(note::kUiBacklistUpdated);
    }
};

struct BlalcklistHandler : StoresBlacklist<> {};
struct AddBlacklistHandler : StoresBlacklist<note::kUiAddBlacklist> {};
struct DeleteBlacklistHandler : StoresBlacklist<note::kUiDeleteBlacklist> {};

/// A page of a profile's board or of the conversation with its owner.
template <void (GameUser::*kAdd)(const std::string&, const ValueMap&), Literal kName>
struct StoresComments : ResponseHandler {
    // The uid decides whose list gets the page, so a reply without target_uid is ignored. kAdd
    // picks the board or the conversation.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "target_uid")) return;
        (socialUser().*kAdd)(try_get_string_value(reply, "target_uid"), reply);
        notify(kName.text, reply);
    }
};

struct GetUserCommentListHandler : StoresComments<&GameUser::addUserComments, note::kUiGetUserCommentListOk> {};
struct GetUserCommentSessionHandler
    : StoresComments<&GameUser::addUserCommentSession, note::kUiGetUserCommentSessionOk> {};

struct WriteUserCommentHandler : PostsReply<note::kUiWriteUserCommentOk, "flag"> {
    void onError(int32_t, const ValueMap& reply) override { notify(note::kUiWriteUserCommentFail, reply); }
};

/// The board and the conversation of a profile, those of them that are held.
std::vector<std::shared_ptr<UserCommentList>> commentListsOf(const std::string& uid) {
    std::vector<std::shared_ptr<UserCommentList>> lists;
    // The loop variable is a copy, since the elements of an initializer list are const; the copy
    // can then be moved into the result. Leaving out nulls lets the callers use each list without
    // a check, and a profile with neither list held gives an empty result.
    for (auto list : {socialUser().getUserCommentList(uid), socialUser().getUserCommentSession(uid)}) {
        if (list) lists.push_back(std::move(list));
    }
    return lists;
}

void removeComment(const ValueMap& reply) {
    const int32_t id = try_get_int_value(reply, "comment_id");
    // The id is tried on both lists, as the same comment can stand in either. With neither held,
    // nothing happens.
    for (const auto& list : commentListsOf(try_get_string_value(reply, "comment_uid"))) list->removeComment(id);
}

struct DeleteUserCommentHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Both keys are tested before removeComment, which reads them without a check of its own.
        if (!containsKey(reply, "comment_id") || !containsKey(reply, "comment_uid")) return;
        removeComment(reply);
        notify(note::kUiDeleteUserCommentOk);
    }
};

struct SubscribeUserComment : Posts<"ui_subscribe_user_comment_ok"> {};

struct PushUserCommentSyncHandler : ResponseHandler {
    void onSuccess(const ValueMap& push) override {
        if (!containsKey(push, "sync_type") || !containsKey(push, "comment_id") || !containsKey(push, "comment_uid"))
            return;
        // Sync types other than ADD and DELETE are ignored without a notification.
        const std::string type = try_get_string_value(push, "sync_type");
        if (type == "ADD") {
            for (const auto& list : commentListsOf(try_get_string_value(push, "comment_uid"))) {
                // A push without comment_item changes no list, yet the notification below still
                // goes out with the push, so a listener can't take it as proof of a stored
                // comment.
                if (containsKey(push, "comment_item")) list->addCommentAndSort(try_get_value_map(push, "comment_item"));
            }
            notify(note::kUiSyncAddUserCommentOk, push);
        } else if (type == "DELETE") {
            removeComment(push);
            notify(note::kUiSyncDeleteUserCommentOk);
        }
    }
};

struct FacebookLikeHandler : Posts<note::kUiFacebookLikeOk> {};

struct PushFacebookLikeHandler : ResponseHandler {
    void onSuccess(const ValueMap& push) override {
        FacebookLikeUrl::setFacebookLikeUrl(push);
        notify(note::kUiPushFacebookLikeOk);
    }
};

struct ShareFacebookFeedHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "feed")) return;
        socialActivities().addFBShareFeedData(reply);
        notify(note::kUiShowFacebookFeedDialog, reply);
    }
};

struct RatingHandler : Posts<note::kUiRateOk> {};

struct PushRatingHandler : ResponseHandler {
    void onSuccess(const ValueMap& push) override {
        // Both members are needed before the button is switched on; otherwise the previous state
        // stays. Nothing is posted, so the button shows once something reads the user's data.
        if (!containsKey(push, "diamond") || !containsKey(push, "url")) return;
        socialUser().setShowRatingButton(true);
        socialUser().setRatingDiamond(try_get_int_value(push, "diamond"));
        socialUser().setRatingURL(try_get_string_value(push, "url"));
    }
};

struct GetLimitInviteDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "start_time")) return;
        socialActivities().addLimitInviteData(reply);
        notify(note::kUiGetLimitInviteData, reply);
        // Posted after the data is stored and without the reply, so a listener works from
        // ActivityDataManager.
        notify("ui_get_limit_invite_my_friend");
    }
};

struct GetInviteCodeSendHandler : PostsReply<note::kUiLimitInviteAddCodeOk, "nickname"> {};
struct GetRecallCodeSendHandler : PostsReply<note::kUiRecallAddCodeOk, "nickname"> {};

// The reply describes the whole state: a missing part clears what was stored, instead of leaving
// it. A reply with back_limit alone stores the limit data and wipes the reward data, and the
// notification follows in any case.
struct GetRecallDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "back_reward")) {
            socialActivities().addRecallRewardData(try_get_value_map(reply, "back_reward"));
        } else {
            socialActivities().clearRecallRewardData();
        }
        if (containsKey(reply, "back_limit")) {
            socialActivities().addRecallBackData(try_get_value_map(reply, "back_limit"));
        } else {
            socialActivities().clearRecallBackData();
        }
        notify(note::kUiGetRecallData);
    }
};

struct GetRecallFriendListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        socialActivities().addRecallFriendListData(reply);
        // GetRecallRewardHandler posts the same name; the value under kRecallAnswerKey tells a
        // listener whether the friend list or the reward was answered.
        notify(note::kUiGetRecallRewardOk, ValueMap{{note::kRecallAnswerKey, note::kRecallFriendListCommand}});
    }
};

struct GetRecallRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap&) override {
        notify(note::kUiGetRecallRewardOk, ValueMap{{note::kRecallAnswerKey, note::kRecallRewardCommand}});
    }
};

}  // namespace

// Pushes such as "pucs" and "pra" share the table with the answers to requests; the key alone
// selects the handler.
void addSocialReplies(ReplyTable& replies) {
    replies.add<BlalcklistHandler>("egb");
    replies.add<AddBlacklistHandler>("eab");
    replies.add<DeleteBlacklistHandler>("edb");
    replies.add<GetUserCommentListHandler>("egucl");
    replies.add<GetUserCommentSessionHandler>("egucs");
    replies.add<WriteUserCommentHandler>("ewuc");
    replies.add<DeleteUserCommentHandler>("educ");
    replies.add<SubscribeUserComment>("esuc");
    replies.add<PushUserCommentSyncHandler>("pucs");
    replies.add<FacebookLikeHandler>(cmd::kFacebookLikeReply);
    replies.add<PushFacebookLikeHandler>(cmd::kPushFacebookLike);
    replies.add<ShareFacebookFeedHandler>("efbs");
    replies.add<RatingHandler>("era");
    replies.add<PushRatingHandler>("pra");
    replies.add<GetLimitInviteDataHandler>("egid");
    replies.add<GetInviteCodeSendHandler>("esic");
    replies.add<GetRecallDataHandler>("egbin");
    replies.add<GetRecallCodeSendHandler>("esbc");
    replies.add<GetRecallFriendListHandler>("egbpl");
    replies.add<GetRecallRewardHandler>("egbr");
}
