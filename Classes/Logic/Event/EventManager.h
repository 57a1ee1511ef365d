#pragma once

#include "Classes/Logic/FeatureManager.h"

/// Sends the requests about events: their list and history, the member and rank lists of their leaderboards, and
/// joining or leaving a camp. The replies fill EventDataManager.
class EventManager : public FeatureManager<EventManager> {
public:
    void init();

    void doGetEventInfo(int32_t eventId);
    void doGetEventHistory();
    void doGetMemberScores(const std::string& allianceId, int32_t scheduleId);
    void doGetKingdomMemberScores(const std::string& allianceId);
    void doGetKingdomEventRank(int32_t scheduleId);
    /// Camp 0 leaves the event's camp.
    void doJoinCamp(int32_t campId, int32_t eventId, int32_t scheduleId);
    // The member pages: `uid` is the id of the last row held, empty for the first page.
    void doGetEventCampMemberInfo(int32_t campId, int32_t scheduleId, const std::string& uid);
    void doGetKingdomMemberInfo(int32_t scheduleId, const std::string& uid);
};
