#pragma once

#include <map>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Event/EventInfoData.h"
#include "Engine/Core/Singleton.h"

/// The events that the client knows: the current and the announced ones by schedule id, the past ones, the member
/// leaderboards of the last detail replies, the rank lists of the last kingdom-event rank reply and the stages that
/// were reached last. A list reply installs a new event map, so that a map handed out earlier stays as it was.
class EventDataManager : public engine::Singleton<EventDataManager> {
public:
    EventDataManager();
    ~EventDataManager();
    using Events = std::map<int32_t, EventInfoData::Ptr>;
    using EventsPtr = std::shared_ptr<Events>;

    void init() { initData(); }
    void initData();
    void initEventHistoryData() {}
    void destroyData();
    void destroyEventHistoryData();
    /// At a new login: the current and coming events, the history, the stages reached and the alliance and kingdom
    /// member lists. The leaderboards of camps and kingdoms stay.
    void resetAllData();

    EventsPtr getEventInfoDatas() const { return events_; }
    /// Null until the first event list.
    EventsPtr getComingEventInfoDatas() const { return comingEvents_; }
    EventInfoData::Ptr getEventInfoData(int32_t scheduleId) const { return find(events_, scheduleId); }
    EventInfoData::Ptr getComingEventInfoData(int32_t scheduleId) const { return find(comingEvents_, scheduleId); }
    /// Adds an event or refills the one of its "schedule_id"; throws std::out_of_range without one.
    void addEventInfoData(const ValueMap& event) { addTo(events_, event); }
    void addComingEventInfoData(const ValueMap& event) { addTo(comingEvents_, event); }
    /// Replaces the whole map.
    void addEventInfoDatas(const ValueVector& list) { replace(events_, list); }
    void addComingEventInfoDatas(const ValueVector& list) { replace(comingEvents_, list); }

    void addEventReachedDatas(const ValueVector& list);

    /// The latest end first.
    std::vector<std::shared_ptr<EventHistoryData>> getEventHistoryDatas() const;
    std::shared_ptr<EventHistoryData> getEventHistoryData(int32_t id) const;
    /// An id already held keeps its record.
    void addEventHistoryData(const ValueMap& event);
    void addEventHistoryDatas(const ValueVector& list);

    /// Sorted by score first.
    const std::vector<EventMemberScore>& getEventMemberScores();
    const std::vector<KingdomMemberScore>& getKingdomEventMemberScores();
    /// In position order.
    const std::vector<EventCampMemberScore>& getEventCampMemberScores() const { return campMembers_; }
    void addEventMemberScores(const ValueVector& list);
    /// One page replaces the one before.
    void addKingdomEventMemberScores(const ValueVector& list);
    /// Appends a page, counting its positions on from the rows already held.
    void addEventCampMemberScores(const ValueVector& list);
    /// The cursors of the next page: the id of the last row held, or "".
    std::string getEventCampMemberLastone() const;
    std::string getKingdomMemberLastone() const;
    void resetCampMembersInfo() { campMembers_.clear(); }
    void resetKingdomMembersInfo() { kingdomMembers_.clear(); }

    bool hasNextKingdomMembers = false;
    bool hasNextCampMembers = false;
    std::vector<KingdomRankData> kingdomRankDatas;
    std::vector<KingdomAllianceRankData> kingdomAllianceRankDatas;
    std::vector<UserRankData> userRankDatas;
    std::vector<CampRankData> campRankDatas;
    std::vector<EventReachedData> eventReachedDatas;

private:
    static EventInfoData::Ptr find(const EventsPtr& events, int32_t scheduleId);
    static void addTo(EventsPtr& events, const ValueMap& event);
    void replace(EventsPtr& events, const ValueVector& list);

    EventsPtr events_;
    EventsPtr comingEvents_;
    std::map<int32_t, std::shared_ptr<EventHistoryData>> history_;
    std::vector<EventMemberScore> allianceMembers_;
    std::vector<KingdomMemberScore> kingdomMembers_;
    std::vector<EventCampMemberScore> campMembers_;
    Guard guard_{"EventDataManager"};
};
