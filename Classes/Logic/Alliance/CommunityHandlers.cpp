// Help, gifts, the guide and messages, and the alliance monster.

#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceGuide.h"
#include "Classes/Data/Alliance/AllianceHelpData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceHandlers.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

AllianceDataManager& allianceStore() { return *AllianceDataManager::getInstance(); }

// Help

void readHelpPage(const ValueMap& reply) {
    // The page may be null. The reply is then dropped, but the callers still post their
    // notifications.
    if (auto page = allianceStore().getHelpPageData()) page->fromValueMap(reply);
}

// Without "list" the held page stays as it was and nothing is posted.
struct GetAllianceHelpListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        readHelpPage(reply);
        notify(note::kUiGetAllianceHelpListOk);
    }
};

struct CallAllianceHelpHandler : PostsReply<note::kUiCallAllianceHelpOk, "flag"> {};

// The answer to giving help carries the help list again, so the page is refilled before anything
// is posted and listeners read the new list. The list notification goes out ahead of the outcome.
// Without "list" the outcome is not posted either.
struct DoAllianceHelpHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        readHelpPage(reply);
        notify(note::kUiGetAllianceHelpListOk);
        notify(note::kUiDoAllianceHelpOk);
        postInfoAndSoundEvents(note::kUiDoAllianceHelpOk, reply);
    }
};

// The march queue goes into GameUser before the two notifications, so a listener that reads the
// queues from there finds the new one. Only the first notification carries the reply.
struct ResourceHelpHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        GameUser::getInstance()->addMarchQueue(reply);
        notify(note::kUiMarchQueuesUpdated, reply);
        notify(note::kUiResourceHelpOk);
    }
};

// Gifts

void readGiftLevels(const ValueMap& reply) {
    // Shared by the list and the reward replies, which both carry the level and experience of the
    // alliance's gifts. The clean-up reply and the push do not pass through here, so they leave
    // these four values as they were.
    auto& gifts = allianceStore();
    gifts.setGiftLevelMax(try_get_int_value(reply, "alliance_gift_level_max"));
    gifts.setGiftLevel(try_get_int_value(reply, "alliance_gift_level"));
    gifts.setGiftExp(try_get_longlong_value(reply, "alliance_gift_exp"));
    gifts.setGiftExpMax(try_get_longlong_value(reply, "alliance_gift_exp_max"));
}

// Shared by the list and the clean-up replies. Count, page number and page size are set before the
// gifts themselves are added.
void readGiftPage(const ValueMap& reply) {
    auto& gifts = allianceStore();
    gifts.setGiftsCount(try_get_int_value(reply, "item_count"));
    gifts.setGiftsCurrentPage(try_get_int_value(reply, "page"));
    gifts.setGiftsPerPage(try_get_int_value(reply, "per_page_limit"));
    gifts.addAllianceGiftDatas(try_get_value_vector(reply, "list"));
}

// Takes the levels, the page and the batch values from one reply, and posts only after the store
// holds them all. A reply without "list" changes none of them.
struct GetAllianceGiftListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        readGiftLevels(reply);
        readGiftPage(reply);
        allianceStore().setGiftBatchNum(try_get_int_value(reply, "batch_num"));
        allianceStore().setGiftBatchPush(try_get_int_value(reply, "push"));
        // The page number travels along, so a listener can tell which page has arrived.
        // AllianceGiftItemPushHandler posts the same name without it, so a listener must cope with
        // both forms.
        notify(note::kUiGetAllianceGiftListOk, ValueMap{{note::kGiftPageKey, try_get_int_value(reply, "page")}});
    }
};

// Refreshes the one gift in "gift_item" together with the levels and the batch number. The gift
// count and the page values stay, since this reply is not read for them.
struct AllianceGiftRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "gift_item")) return;
        readGiftLevels(reply);
        allianceStore().updateAllianceGiftData(try_get_value_map(reply, "gift_item"));
        allianceStore().setGiftBatchNum(try_get_int_value(reply, "batch_num"));
        notify(note::kUiAllianceGiftRewardOk, reply);
        postInfoAndSoundEvents(note::kUiAllianceGiftRewardOk, reply);
    }
};

// Clean-up answers with a gift page, read just as the list reply is. It posts its own name and not
// the list's, so a screen has to listen for both to follow the gifts.
struct CleanUpAllianceGiftHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        readGiftPage(reply);
        notify(note::kUiCleanupAllianceGiftOk);
    }
};

// One gift arrives by push. No total is read from it, so the held count is raised by one, for
// example from 7 to 8, until the next list or clean-up reply sets it again.
struct AllianceGiftItemPushHandler : ResponseHandler {
    void onSuccess(const ValueMap& push) override {
        allianceStore().setGiftsCount(allianceStore().getGiftsCount() + 1);
        allianceStore().addAllianceGiftData(push, false);
        notify(note::kUiGetAllianceGiftListOk);
    }
};

// The guide and messages: these post also when the list is missing.

template <Literal... kNames>
struct GuideHandler : ResponseHandler {
    // The names are template arguments, and the fold over the comma operator posts them from left
    // to right. Their order in the argument list is therefore the order of the notifications.
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "alliance_guide_list")) allianceStore().getAllianceGuidePageData()->fromValueMap(reply);
        (notify(kNames.text), ...);
    }
};

// Posts the write outcome first, then the list name that GetAllianceGuideListHandler uses, so a
// guide list already on screen hears of the new entry as well.
struct WriteAllianceGuideHandler : GuideHandler<"ui_write_alliance_guide_ok", "ui_get_alliance_guide_list_ok"> {};
struct GetAllianceGuideListHandler : GuideHandler<"ui_get_alliance_guide_list_ok"> {};
// May refill the same guide page as the two above but posts only its own name. A listener for the
// list name is not told.
struct ManageAllianceGuideHandler : GuideHandler<"ui_manage_alliance_guide_ok"> {};

struct GetAllianceMessageListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "alliance_message_list")) allianceStore().getMessagePageData()->fromValueMap(reply);
        // Both names go out on each reply, this one first. Nothing here records whether a list has
        // come before.
        notify("ui_first_get_alliance_message_list_ok");
        notify("ui_get_alliance_message_list_ok");
    }
};

// The alliance monster

struct GetAllianceMonsterInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        auto& monster = allianceStore();
        // A missing "monster", or one that is not a map, leaves the previous monster fields
        // untouched. The type is tested before asValueMap(), which expects a map.
        if (const auto found = reply.find("monster"); found != reply.end() && found->second.isMap()) {
            // A reference into the reply, not a copy; it is used only inside this block, while the
            // reply is alive.
            const ValueMap& current = found->second.asValueMap();
            monster.monsterId = try_get_int_value(current, "id");
            monster.monsterStatus = try_get_int_value(current, "status");
            monster.monsterHealth = try_get_longlong_value(current, "health");
            monster.monsterHealthMax = try_get_longlong_value(current, "health_max");
            monster.monsterStartTime = try_get_longlong_value(current, "start_time");
            monster.monsterEndTime = try_get_longlong_value(current, "end_time");
            monster.monsterWorldServerId = try_get_int_value(current, "world_server_id");
            monster.monsterX = try_get_int_value(current, "x");
            monster.monsterY = try_get_int_value(current, "y");
        }
        // Reads the outer reply, not the nested "monster" map, and runs even when no monster was
        // sent.
        monster.addAllianceMonsterConfig(reply);
        notify(note::kUiAllianceMonsterInfoUpdated);
    }
};

// The log goes into the store and the notification carries no data, so listeners read it from
// there. Compare the call history below, which takes the opposite way.
struct GetAllianceMonsterSoulLogHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        allianceStore().addAllianceMonsterSoulLog(reply);
        notify(note::kUiAllianceMonsterSoulLogUpdated);
    }
};

/// Stores nothing: the monster screen reads the history from the notification.
struct GetAllianceMonsterCallHistoryHandler : PostsReply<note::kUiAllianceMonsterCallHistoryList> {};

}  // namespace

// Ties the reply names to the handlers above. Those live in the unnamed namespace, so this
// function is the one way other sources reach them; a new handler takes effect only once it is
// added here. The names must match what the server sends, character for character.
void addCommunityReplies(ReplyTable& replies) {
    replies.add<WriteAllianceGuideHandler>("ewag");
    replies.add<GetAllianceMessageListHandler>("egamel");
    replies.add<GetAllianceGuideListHandler>("egagl");
    replies.add<ManageAllianceGuideHandler>("emag");
    replies.add<GetAllianceHelpListHandler>("egahl");
    replies.add<CallAllianceHelpHandler>("ecah");
    replies.add<DoAllianceHelpHandler>("edah");
    replies.add<ResourceHelpHandler>("erh");
    replies.add<GetAllianceGiftListHandler>("egagiftl");
    replies.add<AllianceGiftItemPushHandler>("pagi");
    replies.add<GetAllianceMonsterInfoHandler>("egami");
    replies.add<GetAllianceMonsterCallHistoryHandler>("egammh");
    replies.add<GetAllianceMonsterSoulLogHandler>("egamsl");
    replies.add<AllianceGiftRewardHandler>("eagr");
    replies.add<CleanUpAllianceGiftHandler>("ecag");
}
