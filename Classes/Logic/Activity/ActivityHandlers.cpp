/*
 * Takes the server's replies about activities, stores what they carry in the shared
 * ActivityDataManager and then tells the UI through notifications. addActivityUserReplies ties a
 * reply code to a handler type, and that handler's onSuccess or onError runs the rest. Storing
 * normally comes before notifying, so that an observer who reads the data manager finds the new
 * state; the puzzle reward is the exception. The handlers keep no fields of their own, so whatever
 * must outlast a reply lives in the data managers.
 */
#include "Classes/Logic/Activity/ActivityHandlers.h"

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/MiniGameListNames.h"
#include "Classes/Constants/Names/MiniGameSceneNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/View/UIManager.h"

namespace {

ActivityDataManager& activities() { return *ActivityDataManager::getInstance(); }

// Check-in calendars

/// Rebuilds the calendars from "calendar_list"; false, with nothing changed, without one.
bool rebuildCalendars(const ValueMap& reply) {
    // A missing key and an empty list mean different things. Without the key the stored calendars
    // stay and the caller stays silent; an empty list clears them and still returns true, so the
    // caller announces the change.
    if (!containsKey(reply, "calendar_list")) return false;
    const ValueVector& calendars = try_get_value_vector(reply, "calendar_list");
    if (calendars.empty()) {
        activities().clearCheckinDatas();
    } else {
        activities().addCheckinDatas(calendars);
    }
    return true;
}

// Posts no payload, so observers have to read the calendars from the data manager.
struct GetCheckinDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (rebuildCalendars(reply)) notify(note::kUiCalendarStatusUpdated);
    }
};

// Differs from GetCheckinDataHandler in passing the reply on with the notification, so that
// observers can read its other keys too.
struct UnlockCalendarHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (rebuildCalendars(reply)) notify(note::kUiCalendarStatusUpdated, reply);
    }
};

struct GetCalendarRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // A reply without a calendar list ends here, so neither the alert nor the reward events
        // follow.
        if (!rebuildCalendars(reply)) return;
        const int32_t calendarId = try_get_int_value(reply, "calendar_id");
        // The search runs on the rebuilt list, so it asks whether the claimed calendar is still
        // there. With calendar_id 7 and a new list of 3 and 5 the result is false. The containsKey
        // test comes first so that the fallback value of a missing id is never compared with a
        // record.
        const bool isShown = containsKey(reply, "calendar_id") &&
                             std::ranges::any_of(activities().getCheckinDatas(),
                                                 [&](auto& record) { return record->getId() == calendarId; });
        notify(note::kUiCalendarStatusUpdated, reply);
        // The alert is an addition, not an alternative: the reward events below are posted whether
        // or not the calendar is still listed.
        if (!isShown) {
            WindowController::getInstance()->showAlertWindow("W10000", "W60097");
        }
        postInfoAndSoundEvents(note::kUiCalendarGetRewardOk, reply);
    }
};

// The prize wheel

struct GetZhuanpanInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Fetched ahead of the update, because the last check compares the earlier mode with the
        // one in the reply.
        const auto before = activities().getZhuanpanData();
        if (containsKey(reply, "start_time")) {
            activities().addZhuanpanData(reply);
            notify(note::kUiZhuanpanDataChange);
        } else {
            // This branch posts no data change; only the mode check below can still notify.
            activities().clearZhuanpanData();
        }
        // Posts only when the mode flips. An earlier false and a true in the reply post it, two
        // equal values do not, and neither does the first load, which has no earlier record. The
        // check stands outside the branches above, so it also applies after a clear.
        if (before && containsKey(reply, "high_roller_mode") &&
            before->getHighRollerMode() != try_get_bool_value(reply, "high_roller_mode"))
            notify(note::kUiOpenZhuanpanBizhongMode);
    }
};

struct GetZhuanpanRollHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The two keys are independent: new wheel data is stored even when the reply has no
        // "select", and it is stored first so that the roll's observers find it in place.
        if (containsKey(reply, "zhuanpan_data"))
            activities().addZhuanpanData(try_get_value_map(reply, "zhuanpan_data"));
        if (containsKey(reply, "select")) notify(note::kUiRollZhuanpanOk, reply);
    }
    // A refused spin must stop the wheel that turns for it.
    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override { notify(note::kUiRollZhuanpanError); }
};

struct GetZhuanpanResetHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "zhuanpan_data"))
            activities().addZhuanpanData(try_get_value_map(reply, "zhuanpan_data"));
        // Posted even when the reply brought no wheel data, since success alone confirms the
        // reset.
        notify(note::kUiResetZhuanpanOk);
    }
};

// Treasure rolls

/// Keeps the treasure of "treasure_data", if the reply has one.
void updateTreasure(const ValueMap& reply) {
    if (containsKey(reply, "treasure_data")) activities().addTreasureData(try_get_value_map(reply, "treasure_data"));
}

struct GetTreasureInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // A missing "start_time" means there is no treasure activity to keep. The stored data is
        // cleared and the handler returns without posting.
        if (!containsKey(reply, "start_time")) {
            activities().clearTreasureData();
            return;
        }
        activities().addTreasureData(reply);
        notify(note::kUiTreasureDataChange);
    }
};

struct GetTreasureRollHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        updateTreasure(reply);
        if (containsKey(reply, "select")) notify(note::kUiRollTreasureOk, reply);
    }
    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override { notify(note::kUiRollTreasureError); }
};

struct GetTreasureLuckLogHandler : PostsReply<note::kUiGetTreasureLucklogOk, "list"> {};

struct GetTreasureTimesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Must precede the notification, which carries no payload and so leaves observers to read
        // the stored treasure.
        updateTreasure(reply);
        notify(note::kUiTreasureTimesOk);
    }
};

// The puzzle game

/// Rebuilds the levels from "user_puzzle_game", if the reply has it, and says so in any case.
void updatePuzzleLevels(const ValueMap& reply) {
    if (containsKey(reply, "user_puzzle_game"))
        activities().addMiniGameDatas(try_get_value_vector(reply, "user_puzzle_game"));
    notify(note::kUiGetPuzzleGameInfoOk);
}

struct GetPuzzleGameInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override { updatePuzzleLevels(reply); }
};

struct GetPuzzleGameRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Its observers still see the levels of before the finish.
        notify(note::kUiGetPuzzleRewardOk, reply);
        // Posts kUiGetPuzzleGameInfoOk as well, so one reward reply gives two notifications, the
        // reward first and the levels second.
        updatePuzzleLevels(reply);
    }
};

struct GetPuzzleGameRewardInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        activities().addMiniGameRewardData(reply);
        notify(note::kUiGetPuzzleGameRewardInfo, reply);
    }
};

struct GetPuzzleGameRankHandler : PostsReply<note::kUiGetPuzzleGameRank> {};

// Other activities

struct GetAdRewardHandler : ResponseHandler {
    // Stores the whole reply and posts nothing.
    void onSuccess(const ValueMap& reply) override { activities().addAdRewardData(reply); }
};

struct GetChristmasTreeRewardHandler : PostsReply<note::kUiGetChristmasTreeRewardOk, "reward_content"> {};

struct GetFreeEnergyRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        UserDataManager& user = *UserDataManager::getInstance();
        // Each counter is replaced only if its key is present, so a reply with one of them leaves
        // the other as it was.
        if (containsKey(reply, "free_energy_times"))
            user.freeEnergyTimes = try_get_int_value(reply, "free_energy_times");
        if (containsKey(reply, "free_energy_times_used"))
            user.freeEnergyTimesUsed = try_get_int_value(reply, "free_energy_times_used");
        // The message and the three notifications do not depend on the keys above; they follow the
        // counters so that observers read the new values.
        UIManager::getInstance()->showInfo("claim_energy_success", Value(ValueMap()));
        notify(note::kUiUseItemOk);
        notify(note::kUiPushItemList);
        notify(note::kUiItemListUpdated);
    }
};

}  // namespace

void addActivityUserReplies(ReplyTable& replies) {
    replies.add<GetCheckinDataHandler>("egc");
    replies.add<GetCalendarRewardHandler>("ecar");
    replies.add<UnlockCalendarHandler>("ecu");
    replies.add<GetZhuanpanRollHandler>("ezr");
    replies.add<GetZhuanpanResetHandler>("erzhrm");
    replies.add<GetZhuanpanInfoHandler>("egzi");
    replies.add<GetTreasureInfoHandler>("egti");
    replies.add<GetTreasureRollHandler>("etr");
    replies.add<GetTreasureLuckLogHandler>("egtll");
    replies.add<GetTreasureTimesHandler>("egttr");
    // The puzzle codes are easy to confuse: "epgr" is the reward, "egpgr" the rank, "egpgd" the
    // reward info and "egpgi" the levels.
    replies.add<GetPuzzleGameRewardHandler>("epgr");
    replies.add<GetPuzzleGameRewardInfoHandler>("egpgd");
    replies.add<GetPuzzleGameRankHandler>("egpgr");
    replies.add<GetPuzzleGameInfoHandler>("egpgi");
    replies.add<GetChristmasTreeRewardHandler>("egcti");
    // The claim is answered with the claimed record.
    replies.add<GetChristmasTreeRewardHandler>("ectr");
    replies.add<GetFreeEnergyRewardHandler>("egfer");
    replies.add<GetAdRewardHandler>("ear");
}
