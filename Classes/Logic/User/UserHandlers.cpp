/*
 * Applies the replies that concern the player to the game's data and tells the screens what
 * changed. addUserReplies binds reply names to handler structs; their onSuccess checks for the key
 * it needs, writes to GameUser or another data holder, and posts a note. The main menu's push is
 * the largest: MainUIHandler passes queues to applyUserQueues and counters to applyTips, while
 * TowerHandler takes a smaller push through the same announceAlarms and storeTips. Replies are
 * often partial, so a missing key generally means that the stored value stays as it is.
 */
#include "Classes/Logic/User/UserHandlers.h"

#include <algorithm>
#include <optional>

#include "Classes/Config/AnnalsConfig.h"
#include "Classes/Config/IdleGuideDesc.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/SettingNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"

namespace {

GameUser& user() { return *GameUser::getInstance(); }

/// A count of the tower's map, if it is there as a plain value.
std::optional<int32_t> countOf(const ValueMap& tower, std::string_view key) {
    // An empty result means the count was not sent, which announceAlarms must be able to tell from
    // a count of 0.
    if (!isBaseType(tower, key)) return std::nullopt;
    return try_get_int_value(tower, key);
}

// Starts or ends the alarms from the tower's counts. An alarm ends only on a count that was really
// sent as 0. With hostile 0 and clash 2, the enemy alarm starts; with hostile 0 and clash 0, it
// ends; with hostile 0 and no clash, neither note is posted and the alarm stays as it was.
void announceAlarms(const ValueMap& tower) {
    const auto hostile = countOf(tower, "hostile");
    const auto clash = countOf(tower, "clash");
    const auto friendly = countOf(tower, "friendly");
    if (hostile.value_or(0) >= 1 || clash.value_or(0) > 0) notify(note::kUiNewAlarmEnemyStarted);
    // Comparing an empty optional with 0 gives false, so both counts have to be present and zero.
    // Using value_or(0) here would end a running alarm whenever a push left the counts out.
    if (hostile == 0 && clash == 0) notify(note::kUiNewAlarmEnemyFinished);
    if (friendly.value_or(0) >= 1) notify(note::kUiNewAlarmFriendStarted);
    // The friendly alarm depends on its own count alone and can start or end whatever the enemy
    // counts are.
    if (friendly == 0) notify(note::kUiNewAlarmFriendFinished);

    const ValueMap counts{{"clash", try_get_int_value(tower, "clash")},
                          {"friendly", try_get_int_value(tower, "friendly")},
                          {"hostile", try_get_int_value(tower, "hostile")}};
    // All three counts are tested, so a tower with friendly 2 and nothing hostile is logged as
    // well.
    const bool anyAbove = std::ranges::any_of(counts, [](const auto& count) { return count.second.asInt() > 0; });
    if (anyAbove) VAZIZO::getInstance()->logGameEventByHttp("flash_red", counts, "", "", "");
}

/// Stores the main menu's counters, stamped with the server's time unless the server stamped them.
void storeTips(ValueMap tips) {
    // emplace does nothing when the key exists, which is what keeps the server's own stamp.
    // Assigning with [] would overwrite it. The map is taken by value, so the caller's copy is not
    // stamped.
    tips.emplace("updatetime", server_timestamp());
    user().addTips(tips);
}

// Each queue is handled on its own: a push that holds only research_queue leaves building and
// march queues untouched and posts only the research note.
void applyUserQueues(const ValueMap& reply) {
    const ValueMap queues = try_get_value_map(reply, "queue");
    if (containsKey(queues, "building_queue")) {
        BuildingDataManager::getInstance()->addBuildingQueues(try_get_value_vector(queues, "building_queue"));
        notify(note::kUiBuildingQueuesUpdated);
    }
    if (containsKey(queues, "research_queue")) {
        BuildingDataManager::getInstance()->addResearchQueues(try_get_value_vector(queues, "research_queue"));
        notify(note::kUiResearchQueuesUpdated);
    }
    if (containsKey(queues, "march_queue")) {
        forEachValueMapVector(queues, "march_queue", [](const ValueMap& march) { user().addMarchQueue(march); });
        // The marches are added one by one first; the lord quest update then gets the whole queue
        // map, and the note gets the whole reply.
        user().addUpdateMarchQueueForLordQuest(queues);
        notify(note::kUiMarchQueuesUpdated, reply);
    }
}

// Goes through the parts of the tips map that need more than storing, then stores the whole map.
// The notes in between go out before storeTips has run, so a listener cannot yet count on finding
// these tips in GameUser.
void applyTips(const ValueMap& reply) {
    const ValueMap tips = try_get_value_map(reply, "tips");
    if (containsKey(tips, "quest_recommend")) {
        QuestDataManager::getInstance()->addRecommendQuest(try_get_value_map(tips, "quest_recommend"));
    }
    // The type is read from the reply itself and quest_completed from the tips inside it. Both
    // must be plain values, and a completed count of 0 posts nothing.
    if (isBaseType(reply, "type") && try_get_int_value(reply, "type") == 7 && isBaseType(tips, "quest_completed") &&
        try_get_int_value(tips, "quest_completed") > 0) {
        notify(note::kUiNewTaskCompleted);
    }
    if (containsKey(tips, "tower")) announceAlarms(try_get_value_map(tips, "tower"));
    if (containsKey(tips, "new_purchase_giftbag")) {
        // The bag travels with the note, so the listener can show it without a lookup.
        const ValueMap bag = try_get_value_map(tips, "new_purchase_giftbag");
        RechargeDataManager::getInstance()->addGiftBagData(bag);
        notify(note::kUiGiftBagPushed, bag);
    }
    // Both chat counts must be present, since the note hands over the tips as they are; one count
    // alone is stored below but not announced.
    if (containsKey(tips, "chat_online_contacts_nums") && containsKey(tips, "chat_unread_message_nums")) {
        notify(note::kUiBottomNumPushed, tips);
    }
    storeTips(tips);
}

struct MainUIHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Queues and tips are applied before the closing note, which is posted even if the reply
        // has neither.
        if (containsKey(reply, "queue")) applyUserQueues(reply);
        if (containsKey(reply, "tips")) applyTips(reply);
        notify(note::kUiMainUiUpdated);
    }
};

// Does the tower part of applyTips only: a recommended quest or gift bag in this push would be
// stored as part of the tips but not acted on.
struct TowerHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "tips")) {
            const ValueMap& tips = try_get_value_map(reply, "tips");
            if (containsKey(tips, "tower")) announceAlarms(try_get_value_map(tips, "tower"));
            storeTips(tips);
        }
        notify(note::kUiMainUiUpdated);
    }
};

struct MessageTipsHandler : PostsReply<note::kUiMessageTipsUpdated, "type"> {};
struct PushSystemNoticeHandler : PostsReply<note::kUiSystemNoticeUpdated> {};
struct GetReinforcementInfoHandler : PostsReply<"ui_get_reinforcement_info"> {};
/// The bounty now offered for the player's captured hero goes on the hero's record.
struct BountyForCaptureHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without a captured hero's record or a bounty in the reply, nothing is stored, yet the
        // closing note below is still posted so that the screen gets its answer. The containsKey
        // test also guards the at() call.
        if (const auto hero = user().getGeneral(); hero && containsKey(reply, "bounty")) {
            hero->fromValueMap({{"bounty", reply.at("bounty")}});
            notify(note::kUiHeroInfoUpdated);
        }
        notify("ui_bounty_for_capture_ok");
    }
};
struct EchoSettingHandler : Posts<note::kUiSettingLanguageOk, "language"> {};

struct ResourceUpdateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "resource")) return;
        user().getResource()->fromValueVector(try_get_value_vector(reply, "resource"));
        notify(note::kUiResourceUpdated);
    }
};

struct PushPowerHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "power")) return;
        // The power belongs to the player's own lord record, found by the player's id. If that
        // record is not there yet, the push is dropped.
        const auto lord = user().getLordInfo(user().getId());
        if (!lord) return;
        lord->setPower(try_get_longlong_value(reply, "power"));
        notify(note::kUiLordInfoUpdated);
        const auto village = user().getVillage();
        // The monster level is optional, but it is read only in a push that also carries power;
        // one without power has already returned.
        if (containsKey(reply, "kill_monster_level") && village) {
            village->setKilledMonsterLevel(try_get_int_value(reply, "kill_monster_level"));
        }
    }
};

struct PushUserSimpleInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "contribution")) user().setContribution(try_get_int_value(reply, "contribution"));
    }
};

struct AddFavoriteMaxHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The server always sends the limit; without it there is nothing to store, but the screens may refresh.
        if (containsKey(reply, "favorite_max")) user().setFavoriteMax(try_get_int_value(reply, "favorite_max"));
        notify(note::kUiFavoriteMaxUpdate);
    }
};

struct PushLogOpenHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        LogController::getInstance()->setOperationLogEnabled(try_get_bool_value(reply, "log_open"));
    }
};

// Tells the game that the account is in use elsewhere, then shows an alert with its close button
// hidden, whose button leaves the game.
struct LoginByOtherDeviceHandler : ResponseHandler {
    void onSuccess(const ValueMap& /*reply*/) override {
        notify(note::kLoginByOtherDevice);
        WindowController::getInstance()->showAlertWindow(
            "W10000", "W60084", engine::call([] {
                // The exit is handed to the scheduler, so that exitGame runs on the main thread
                // whichever thread the button's action runs on.
                engine::Scheduler::getInstance()->runOnMainThread([] { DeviceUtil::getInstance()->exitGame(); });
            }),
            {.buttonText = "B100244", .hideClose = true});
    }
};

struct UserGuideStepUpdateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // A reply without a step must not reach setGuide, or the stored guide step would be
        // replaced by a value the server never sent.
        if (!VERIFY(containsKey(reply, "guide"))) return;
        user().setGuide(try_get_int_value(reply, "guide"));
        notify("ui_guide_updated");
    }
};

struct UserTriggerGuideStepUpdateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "trigger_guide_list")) return;
        user().setUserTriggerMarksList(try_get_value_vector(reply, "trigger_guide_list"));
        notify("ui_trigger_guide_updated");
    }
};

struct IdleGuideHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "idle_item")) return;
        IdleGuideDesc::addCurrentIdleGuideDesc(try_get_value_map(reply, "idle_item"));
        notify(note::kUiIdleGuideUpdate);
    }
};

// Answers both a name check and a real rename. With flag true and check true, only the check note
// goes out; with flag true and check false, the rename note and the alert come first and the check
// note follows; with flag false, only the check note is posted, and its listener has the reply to
// read the flag from.
struct GetServerKingdomNameHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "flag")) return;
        if (try_get_bool_value(reply, "flag") && !try_get_bool_value(reply, "check")) {
            notify(note::kModifyServerNameOk, reply);
            WindowController::getInstance()->showAlertWindow("W10012", "W40029");
        }
        notify(note::kCheckServerNameOk, reply);
    }
};

struct GetAnnalsDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "list")) {
            // The old rows are cleared first, because the loop only adds and would otherwise
            // repeat them on each reply. An empty list thus empties the annals, while a reply
            // without a list keeps them.
            AnnalsConfig::resetList();
            forEachValueMapVector(reply, "list", [](const ValueMap& row) { AnnalsConfig::addAnnalsConfig(row); });
        }
        notify(note::kUiGetAnnalsOk);
    }
};

struct CDKeyHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Posted before the reward is looked at, so a code without reward_content still reports
        // success and merely shows no popup.
        notify(note::kUiCdkeyExchangeOk);
        if (!containsKey(reply, "reward_content")) return;
        CommonPopupLayer::showCDKeyReward(reply);
    }
};

}  // namespace

// Called from UserManager::init to fill its table. A handler may serve several names:
// PushPowerHandler answers both ppower and pcsl, so a change to it affects both.
void addUserReplies(ReplyTable& replies) {
    replies.add<BountyForCaptureHandler>("ebfc");
    replies.add<CDKeyHandler>("egecr");
    replies.add<UserGuideStepUpdateHandler>("eugsu");
    replies.add<EchoSettingHandler>("esetting");
    replies.add<IdleGuideHandler>("eig");
    replies.add<GetServerKingdomNameHandler>("essn");
    replies.add<GetAnnalsDataHandler>("ega");
    replies.add<UserTriggerGuideStepUpdateHandler>("eutgsu");
    replies.add<GetReinforcementInfoHandler>("egri");
    replies.add<ResourceUpdateHandler>("pr");
    replies.add<MainUIHandler>("pmui");
    replies.add<TowerHandler>("pmui_tower");
    replies.add<MessageTipsHandler>("pmt");
    replies.add<AddFavoriteMaxHandler>("pfmu");
    replies.add<PushPowerHandler>("ppower", "pcsl");
    replies.add<PushSystemNoticeHandler>("pn");
    replies.add<PushLogOpenHandler>("plo");
    replies.add<LoginByOtherDeviceHandler>("plbnd");
    replies.add<PushUserSimpleInfoHandler>("pusi");
}
