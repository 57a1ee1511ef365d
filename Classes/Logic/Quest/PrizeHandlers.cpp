/*
 * Turns the replies about online prizes, secret prizes and the tame bull into stored data and
 * notifications. The handlers first write their part of the reply into UserDataManager and then
 * notify, so that a listener reading the manager finds the new values. `addPrizeReplies` at the
 * end ties each handler to the name of the reply that triggers it. Only the two handlers of prize
 * rewards post a notification of their own on an error.
 */
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/Quest/QuestHandlers.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

UserDataManager& users() { return *UserDataManager::getInstance(); }

/// Stores the prize of `kPrize` and announces the reward of `kReward`, if the reply has them.
template <void (UserDataManager::*kStore)(const ValueMap&), Literal kPrize, Literal kReward>
struct StoresPrizeReward : ResponseHandler {
    // The prize gates the reward: a reply with `kReward` but no `kPrize` stores and announces
    // nothing, and one with `kPrize` alone is stored without an announcement.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, kPrize.text)) return;
        (users().*kStore)(try_get_value_map(reply, kPrize.text));
        if (!containsKey(reply, kReward.text)) return;
        const ValueMap reward = try_get_value_map(reply, kReward.text);
        notify(note::kUiGetOnlinePrizeRewardOk, reward);
        postInfoEvent(note::kUiGetOnlinePrizeRewardOk, reward);
    }
    // Both kinds of prize post this same notification. `ResponseHandler::deliver` adds its general
    // one afterwards for the statuses 300, 400 and 500.
    void onError(int32_t, const ValueMap&) override { notify(note::kUiOnlinePrizeRewardError); }
};

struct GetOnlinePrizeRewardHandler : StoresPrizeReward<&UserDataManager::addOnlinePrizeData, "prize", "prize_reward"> {
};
struct GetSecretPrizeRewardHandler
    : StoresPrizeReward<&UserDataManager::addSecretPrizeData, "secret_prize_info", "reward_content"> {};

struct OnlinePrizeCompleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Here the reply itself is the prize's record, not a map under a key, so an `id` at its
        // top level shows that there is something to store.
        if (!containsKey(reply, "id")) return;
        users().addOnlinePrizeData(reply);
        notify(note::kUiOnlinePrizeCompleted);
    }
};

struct GetSecretPrizeInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        users().addSecretPrizeData(reply);
        notify(note::kUiOnlinePrizeCompleted);
    }
};

/// Replaces the bull from "user_ox", if the reply has it.
struct StoresBull : ResponseHandler {
    // The notifications go out even when the reply has no `user_ox`; the stored bull is then left
    // as it was.
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "user_ox")) users().addTameBullOXData(try_get_value_map(reply, "user_ox"));
        notify(note::kUiPushItemList);
        notify(note::kUiGetTameBulloxDataOk);
    }
};

struct GetTameBullOXDataInfoHandler : StoresBull {};
struct SetTameBullOXTrainStatusHandler : StoresBull {};
struct DoTameBullOXWorkHandler : StoresBull {};
struct DoTameBullOXProductResourceHandler : StoresBull {};

struct GetTameBullOXHarvestHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without this key the value of an earlier harvest stays in place, and the notifications
        // below still go out.
        if (containsKey(reply, "resource_value"))
            users().harvestResourceValue = try_get_int_value(reply, "resource_value");
        if (containsKey(reply, "user_ox")) users().addTameBullOXData(try_get_value_map(reply, "user_ox"));
        notify(note::kUiPushItemList);
        notify(note::kUiGetTameBulloxHarvestOk);
        notify(note::kUiGetTameBulloxDataOk);
    }
};

}  // namespace

void addPrizeReplies(ReplyTable& replies) {
    replies.add<GetOnlinePrizeRewardHandler>("egopr");
    replies.add<OnlinePrizeCompleteHandler>("eopc");
    replies.add<GetSecretPrizeInfoHandler>("egspi");
    replies.add<GetSecretPrizeRewardHandler>("egspr");
    replies.add<GetTameBullOXDataInfoHandler>("egoi");
    replies.add<SetTameBullOXTrainStatusHandler>("esots");
    replies.add<DoTameBullOXWorkHandler>("eot");
    replies.add<DoTameBullOXProductResourceHandler>("esopr");
    replies.add<GetTameBullOXHarvestHandler>("eor");
}
