/*
 * Sends the event requests and registers the handlers for their answers in init(). Nothing is
 * returned to the caller: the answers arrive later, fill the data stores and are announced by
 * notifications. The literal reply codes are the request's code with an "e" in front, as with
 * "gei" and "egei".
 */
#include "Classes/Logic/Event/EventManager.h"

#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Logic/Event/EventHandlers.h"

void EventManager::init() { addEventReplies(replies_); }

void EventManager::doGetEventInfo(int32_t eventId) { send("gei", {{"event_id", eventId}}); }

void EventManager::doGetEventHistory() { send("geh"); }

void EventManager::doGetMemberScores(const std::string& allianceId, int32_t scheduleId) {
    send("gaaed", {{"alliance_id", allianceId}, {"schedule_id", scheduleId}});
}

// Names no schedule, unlike doGetMemberScores().
void EventManager::doGetKingdomMemberScores(const std::string& allianceId) {
    send(cmd::kGetKingdomMemberScores, {{"alliance_id", allianceId}});
}

void EventManager::doGetKingdomEventRank(int32_t scheduleId) { send("gker", {{"schedule_id", scheduleId}}); }

// The schedule goes under event_schedule_id here and in doGetEventCampMemberInfo(), but under
// schedule_id in the other requests, so the keys cannot be swapped.
void EventManager::doJoinCamp(int32_t campId, int32_t eventId, int32_t scheduleId) {
    send("geca", {{"camp_id", campId}, {"event_id", eventId}, {"event_schedule_id", scheduleId}});
}

void EventManager::doGetEventCampMemberInfo(int32_t campId, int32_t scheduleId, const std::string& uid) {
    send("ggecr", {{"camp_id", campId}, {"event_schedule_id", scheduleId}, {"uid", uid}});
}

void EventManager::doGetKingdomMemberInfo(int32_t scheduleId, const std::string& uid) {
    send("gkem", {{"schedule_id", scheduleId}, {"uid", uid}});
}
