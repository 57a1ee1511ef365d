/*
 * Receives the server's replies and pushes about events. addEventReplies() ties each reply code to
 * a handler type, and the handler's onSuccess() reads the reply, stores what it holds and then
 * posts a notification. Most data goes to EventDataManager, while the kingdom battle goes to
 * WorldDataManager and the room notice is only passed on. Storing comes before posting so that
 * listeners find the new rows.
 */
#include "Classes/Logic/Event/EventHandlers.h"

#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

EventDataManager& eventStore() { return *EventDataManager::getInstance(); }

using AddList = void (EventDataManager::*)(const ValueVector&);

/// Hands the list under `kKey` to the store and posts, when the reply has the list; else does nothing.
template <Literal kKey, AddList kAdd, Literal kName>
struct StoresList : ResponseHandler {
    // The key, the store's method and the notification are template arguments, so a reply of this
    // shape needs only a type that names the three. A list that is present but empty still reaches
    // the store and is still posted.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, kKey.text)) return;
        (eventStore().*kAdd)(try_get_value_vector(reply, kKey.text));
        notify(kName.text);
    }
};

/// The same for a page of members, with the flag that says whether the server has a further page.
template <Literal kKey, AddList kAdd, Literal kNextKey, bool EventDataManager::*kHasNext, Literal kName>
struct StoresPage : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, kKey.text)) return;
        (eventStore().*kAdd)(try_get_value_vector(reply, kKey.text));
        // The flag is set before the notification, so a listener that decides whether to ask for
        // another page sees the new value. When the reply lacks the flag, the old value stays.
        if (containsKey(reply, kNextKey.text)) eventStore().*kHasNext = try_get_bool_value(reply, kNextKey.text);
        notify(kName.text);
    }
};

struct GetAllianceActivityEventDetailHandler
    : StoresList<"alliance_member_score", &EventDataManager::addEventMemberScores,
                 note::kUiGetAllianceActivityEventDetailOk> {};

struct GetEventHistoryHandler
    : StoresList<"list", &EventDataManager::addEventHistoryDatas, note::kUiGetEventHistoryOk> {};

// Reads the same key as GetAllianceActivityEventDetailHandler but fills the kingdom scores.
// GetKingdomMemberHandler fills them too, from another key and with a flag for further pages,
// which this one leaves untouched.
struct GetKingdomEventAllianceDetailHandler
    : StoresList<"alliance_member_score", &EventDataManager::addKingdomEventMemberScores,
                 note::kUiKingdomEventAllianceDetailUpdated> {};

struct GetEventCampMemberHandler
    : StoresPage<"camp_member_score", &EventDataManager::addEventCampMemberScores, "camp_member_score_next",
                 &EventDataManager::hasNextCampMembers, note::kUiGetCampMemberOk> {};

struct GetKingdomMemberHandler
    : StoresPage<"kingdom_member_score", &EventDataManager::addKingdomEventMemberScores, "kingdom_member_score_next",
                 &EventDataManager::hasNextKingdomMembers, note::kUiGetKingdomMemberOk> {};

/// A reply without a list empties the events.
struct GetEventInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        eventStore().addEventInfoDatas(try_get_value_vector(reply, "event_info"));
        eventStore().addComingEventInfoDatas(try_get_value_vector(reply, "new_coming_event_info"));
        notify(note::kUiGetEventInfoOk);
    }
};

struct PushEventStateRewardHandler : ResponseHandler {
    // Works in two stages: event_info alone refreshes the events without a notification, and only
    // a reply that also has a list stores the reached stages and posts. A list without event_info
    // is ignored.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "event_info")) return;
        eventStore().addEventInfoDatas(try_get_value_vector(reply, "event_info"));
        if (!containsKey(reply, "list")) return;
        eventStore().addEventReachedDatas(try_get_value_vector(reply, "list"));
        notify(note::kUiReachEventStageReward, reply);
    }
};

struct PushEventStateRoomNoticeHandler : ResponseHandler {
    // Stores nothing: the same reply goes out under two names, first the kick notice and then the
    // room notice.
    void onSuccess(const ValueMap& reply) override {
        notify(note::kUiRoomKickNotice, reply);
        notify(note::kUiRoomNoticeEvent, reply);
    }
};

/// Each list in the order received; a missing one stays empty.
struct GetKingdomEventRankHandler : ResponseHandler {
    // The four rank lists are filled before the single notification, so a listener can read them
    // together.
    void onSuccess(const ValueMap& reply) override {
        EventDataManager& events = eventStore();
        readRows(try_get_value_vector(reply, "kingdom_rank_data"), events.kingdomRankDatas);
        readRows(try_get_value_vector(reply, "alliance_rank_data"), events.kingdomAllianceRankDatas);
        readRows(try_get_value_vector(reply, "user_rank_data"), events.userRankDatas);
        readRows(try_get_value_vector(reply, "camp_rank_data"), events.campRankDatas);
        notify(note::kUiGetKingdomEventRankOk);
    }
};

/// Joining (a camp above 0) or leaving (0) an event's camp.
struct GetCampsJoinHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "event_schedule_id")) return;
        const int32_t camp = try_get_int_value(reply, "camp_id");
        const int32_t schedule = try_get_int_value(reply, "event_schedule_id");
        // Leaving only clears the camp on the event already held, and an unknown schedule changes
        // nothing. The notification at the end is posted in both cases.
        if (camp == 0) {
            if (const auto event = eventStore().getEventInfoData(schedule)) event->setCampId(0);
        } else if (camp > 0) {
            // The event comes again, with its camp; one that cannot be filed is no answer.
            const ValueMap& event = try_get_value_map(reply, "single_event");
            // This return also skips the notification, so listeners hear of a join only once the
            // event has been handed to the store. For camp 2 and schedule 31, the event is filed
            // first and then schedule_id 31 and camp_id 2 are posted.
            if (!containsKey(event, "schedule_id")) return;
            eventStore().addEventInfoData(event);
        }
        notify(note::kUiUpdateAddCampOk, {{"schedule_id", schedule}, {"camp_id", camp}});
    }
};

struct GetWorldKindomBattleEventInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        WorldDataManager& world = *WorldDataManager::getInstance();
        // The store gets the whole reply rather than a list under one key, and so do the
        // listeners.
        world.addKingdomBattleInfoGroupData(reply);
        notify(note::kUiKingdomBattleEventIng, reply);
        // The main menu shows the kingdom battle window when it sees this.
        world.hasKingdomBattleEvent = true;
    }
};

}  // namespace

// The codes are the server's names for its replies and must match them exactly. The kingdom member
// scores take theirs from a shared constant instead of a literal.
void addEventReplies(ReplyTable& replies) {
    replies.add<GetAllianceActivityEventDetailHandler>("egaaed");
    replies.add<GetEventHistoryHandler>("egeh");
    replies.add<GetEventInfoHandler>("egei");
    replies.add<GetKingdomEventAllianceDetailHandler>(cmd::kGetKingdomMemberScoresReply);
    replies.add<PushEventStateRewardHandler>("pesrb");
    replies.add<PushEventStateRoomNoticeHandler>("pcrmpn");
    replies.add<GetKingdomEventRankHandler>("egker");
    replies.add<GetCampsJoinHandler>("egeca");
    replies.add<GetEventCampMemberHandler>("eggecr");
    replies.add<GetKingdomMemberHandler>("egkem");
    replies.add<GetWorldKindomBattleEventInfoHandler>("pkbl");
}
