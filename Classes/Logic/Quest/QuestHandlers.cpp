/*
 * Stores the quest and battle pass replies in QuestDataManager and tells the rest of the game what
 * changed. In nearly all handlers the data is written first and the notifications follow, so that
 * a listener that reads the manager sees the new state; the radar march handler stores nothing and
 * just passes its reply on. Handlers that differ only in the names they post share a template,
 * which takes those names as arguments. `addQuestUserReplies` links the handlers to the names of
 * their replies, and a handler left out of it would not be reached through that table.
 */
#include "Classes/Logic/Quest/QuestHandlers.h"

#include "Classes/Constants/Names/ChapterNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/LordQuestNames.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

QuestDataManager& quests() { return *QuestDataManager::getInstance(); }

// The general quests

struct GetQuestListHandler : ResponseHandler {
    // The battle pass status comes in the same reply as the quest list, so both readers run before
    // the one notification.
    void onSuccess(const ValueMap& reply) override {
        quests().fromValueMap(reply);
        quests().readBpStatus(reply);
        notify(note::kUiQuestListUpdated);
    }
};

struct QuestClaimRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().fromValueMap(reply);
        notify(note::kUiQuestInfoUpdated);
        postInfoEvent(note::kUiQuestClaimRewardOk, reply);
    }
};

// The timed quests

/// Reads the timed-quest block and posts the list's change, then `kDone` unless it is empty.
template <Literal kDone>
struct StoresTimedQuests : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().addTimedQuests(reply);
        notify(note::kUiTickTaskListUpdated);
        // `sizeof` counts the terminating zero: "" gives 1 and posts nothing more, while
        // "ui_tick_task_started" gives 21 and is posted. The choice is made at compile time.
        if constexpr (sizeof(kDone.text) > 1) notify(kDone.text);
    }
};

struct GetDailyQuestListHandler : StoresTimedQuests<""> {};
struct StartDailyQuestHandler : StoresTimedQuests<"ui_tick_task_started"> {};

struct RefreshDailyQuestHandler : StoresTimedQuests<note::kUiTickTaskRefreshed> {
    void onSuccess(const ValueMap& reply) override {
        // The qualified name calls the base's version, which stores the quests and posts both the
        // list's change and the refresh. An unqualified call would come back here without end.
        StoresTimedQuests::onSuccess(reply);
        // A reply with `item_id` also announces the use of an item, ahead of the refresh's own
        // text and sound.
        if (containsKey(reply, "item_id")) {
            postInfoEvent(note::kUiUseItemOk, reply);
            postSoundEvent(note::kUiUseItemOk);
        }
        postInfoAndSoundEvents(note::kUiTickTaskRefreshed, reply);
    }
};

struct DailyQuestCompletedHander : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!isValueMap(reply, "daily_quest_list")) return;
        quests().addTimedQuests(try_get_value_map(reply, "daily_quest_list"));
        notify(note::kUiTickTaskListUpdated);
        notify(note::kUiTickTaskCompleted);
        if (!isBaseType(reply, "type")) return;
        static constexpr std::array kToasts{note::kUiDailyTaskComplete, note::kUiAllianceTaskComplete,
                                            note::kUiVipTaskComplete};
        const int32_t type = try_get_int_value(reply, "type");
        // `type` is the index into `kToasts`: 1 posts `kUiAllianceTaskComplete`, while -1 or 3
        // posts no toast. By then the quests have been stored and announced in either case.
        if (type >= 0 && type < std::ssize(kToasts)) postInfoEvent(kToasts[type]);
    }
};

/// A claimed reward; the VIP box's share is announced only where `kWithVipBox`.
template <bool kWithVipBox>
struct StoresTimedReward : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without the quest list nothing is stored, and even a reward in the reply goes
        // unannounced.
        if (!containsKey(reply, "daily_quest_list")) return;
        quests().addTimedQuests(try_get_value_map(reply, "daily_quest_list"));
        const ValueMap& reward = try_get_value_map(reply, "reward");
        // The box goes out ahead of the list's change, with its own map as the payload and not the
        // whole reply. Where `kWithVipBox` is false, the first operand already ends the test.
        if (kWithVipBox && isValueMap(reply, "reward") && isValueMap(reward, "vip_box"))
            notify(note::kUiTickTaskVipBoxReward, try_get_value_map(reward, "vip_box"));
        notify(note::kUiTickTaskListUpdated);
        notify(note::kUiTickTaskListRewardClaimed);
        postInfoAndSoundEvents(note::kUiTickTaskListRewardClaimed, reply);
    }
};

struct DailyQuestRewardHandler : StoresTimedReward<true> {};
struct DailyQuestRewardVipHandler : StoresTimedReward<false> {};

// The chapters and the city's events

struct GetChapterQuestListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().parseChapterQuestData(reply);
        notify(note::kChapterQuestDataChange);
    }
};

struct ChapterQuestRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().parseChapterQuestData(reply);
        // The chapters are stored in any case, but the button's refresh is posted only with a
        // reward map. Its payload is a copy of the whole reply.
        if (isValueMap(reply, "reward")) notify(note::kUiChapterRewardGetRefreshBtn, ValueMap(reply));
    }
};

struct GetCityMiniEventInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().addCityMiniEventDatas(reply);
        notify(note::kCityMiniEventStatusUpdated);
    }
};

struct GetCityMiniEventUpdateHandle : ResponseHandler {
    // The manager gets the whole reply, while listeners get just the map under `city_mini_event`.
    // `GetCityMiniEventInfoHandler` posts the same name without a payload, so a listener has to
    // cope with both.
    void onSuccess(const ValueMap& reply) override {
        quests().updateCityMiniEventData(reply);
        notify(note::kCityMiniEventStatusUpdated, ValueMap(try_get_value_map(reply, "city_mini_event")));
    }
};

// The battle pass

template <Literal kName>
struct StoresBattlePass : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().addBPDatas(reply);
        notify(kName.text);
    }
};

struct GetBattlePassInfoHandler : StoresBattlePass<note::kUiBattlePassInfoUpdated> {};
struct GetBpLevelRewardHandler : StoresBattlePass<note::kUiBattlePassLevelRewardGet> {};
struct BuyBPShopHandler : StoresBattlePass<note::kUiBattlePassShopBuyOk> {};

struct GetBattlePassRankListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().addBPRankDatas(reply);
        notify(note::kUiBattlePassRankUpdated);
    }
};

struct GetBpTaskRewardHandler : ResponseHandler {
    // Reads the same status as `GetQuestListHandler` does, and so posts that handler's
    // notification as well as the battle pass's own.
    void onSuccess(const ValueMap& reply) override {
        quests().addBPDatas(reply);
        quests().readBpStatus(reply);
        notify(note::kUiBattlePassTaskUpdated);
        notify(note::kUiQuestListUpdated);
    }
};

// The lord's quests and those that unlock beasts

/// Replaces the lord's group; `kFailed` is posted on an error, if given.
template <Literal kDone, Literal kFailed = "">
struct StoresLordQuests : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().parseLordQuestData(reply);
        notify(kDone.text);
    }
    // `GetLordQuestInfoHandler` leaves `kFailed` empty, so its failure posts nothing here. The
    // general error notifications of `ResponseHandler::deliver` do not depend on this choice.
    void onError(int32_t, const ValueMap&) override {
        if constexpr (sizeof(kFailed.text) > 1) notify(kFailed.text);
    }
};

struct GetLordQuestInfoHandler : StoresLordQuests<note::kUiGetUserLordQuestGroupinfoOk> {};
struct GetLordQuestGoToHandler
    : StoresLordQuests<note::kUiGotoLordQuestRefreshInfoOk, note::kUiGotoLordQuestRefreshInfoError> {};
struct LordQuestDrawRewardHandler : StoresLordQuests<note::kUiGetLordQuestRewardOk, note::kUiGetLordQuestRewardError> {
};
// No required keys are given, and a fold of `&&` over nothing is true, so each successful reply is
// posted, whatever it holds.
struct PushLordQuestRadarMarchOKHandler : PostsReply<note::kUiGetPushRadarMarchCompleteTriggerOk> {};

struct GetBeastUnlockQuestListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        quests().parseBeastUnlockQuestData(reply);
        notify(note::kUiPushItemList);
        notify(note::kBeastUnlockQuestDataChange);
        notify(note::kUiBeastCommonFreshTopflag);
    }
};

struct BeastUnlockQuestRewardHandler : ResponseHandler {
    // A success without a `reward_object` map still announces the items, the top flag and the
    // buildings; only the reward's status and sound are left out.
    void onSuccess(const ValueMap& reply) override {
        quests().parseBeastUnlockQuestData(reply);
        notify(note::kUiPushItemList);
        notify(note::kUiBeastCommonFreshTopflag);
        if (isValueMap(reply, "reward_object")) {
            notify(note::kUiBeastClickGetrewardStatusUpdated);
            postSoundEvent(note::kUiCalendarGetRewardOk, reply);
        }
        notify(note::kBuildingUpdated);
    }
};

}  // namespace

// The strings are the names under which the replies arrive, so they must match the server's
// exactly. The prize and tame-bull handlers join the same table through the last call.
void addQuestUserReplies(ReplyTable& replies) {
    replies.add<GetQuestListHandler>("egql");
    replies.add<QuestClaimRewardHandler>("egcr");
    replies.add<GetDailyQuestListHandler>("egdql");
    replies.add<StartDailyQuestHandler>("esdq");
    replies.add<RefreshDailyQuestHandler>("erdq");
    replies.add<DailyQuestCompletedHander>("edqc");
    replies.add<DailyQuestRewardHandler>("edqr");
    replies.add<DailyQuestRewardVipHandler>("edqrbvf");
    replies.add<GetChapterQuestListHandler>("egcql");
    replies.add<ChapterQuestRewardHandler>("ecqdr");
    replies.add<GetCityMiniEventInfoHandler>("egcmei");
    replies.add<GetCityMiniEventUpdateHandle>("escmes");
    replies.add<GetBattlePassInfoHandler>("egbp");
    replies.add<GetBattlePassRankListHandler>("egbprl");
    replies.add<GetBpLevelRewardHandler>("ebplr");
    replies.add<GetBpTaskRewardHandler>("ebpqr");
    replies.add<BuyBPShopHandler>("ebbpi");
    replies.add<GetLordQuestInfoHandler>("eguli");
    replies.add<GetLordQuestGoToHandler>("ermgt");
    replies.add<LordQuestDrawRewardHandler>("edlqr");
    replies.add<PushLordQuestRadarMarchOKHandler>("prmct");
    replies.add<GetBeastUnlockQuestListHandler>("egbuq");
    replies.add<BeastUnlockQuestRewardHandler>("edbuqr");
    addPrizeReplies(replies);
}
