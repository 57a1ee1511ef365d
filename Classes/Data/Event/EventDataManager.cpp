/*
 * Stores the server's events, past events and leaderboards and hands them to the screens. Current
 * and coming events use the same helpers: replace installs a fresh map and passes the rows to
 * addTo, which uses find to choose between refilling a record and making one. The current map is
 * made by initData, while the coming one stays null until its first event or list. Member scores
 * are sorted when they are read, and camp rows when they are added.
 */
#include "Classes/Data/Event/EventDataManager.h"

#include <stdexcept>

#include "Classes/Constants/Numbers.h"

void EventDataManager::initData() { events_ = std::make_shared<Events>(); }

void EventDataManager::destroyData() {
    events_.reset();
    destroyEventHistoryData();
    allianceMembers_.clear();
    kingdomMembers_.clear();
}

void EventDataManager::destroyEventHistoryData() { history_.clear(); }

void EventDataManager::resetAllData() {
    guard_([&] {
        // destroyData leaves events_ null, so initData must follow it for getEventInfoDatas to
        // give an empty map again.
        destroyData();
        initData();
        // They hold the last player's scores and camps too.
        comingEvents_.reset();
        eventReachedDatas.clear();
    });
}

EventInfoData::Ptr EventDataManager::find(const EventsPtr& events, int32_t scheduleId) {
    // A null map counts as an empty one, which lets the getters run before the first list has
    // come.
    if (!events) return nullptr;
    for (const auto& [id, event] : *events) {
        if (event->getScheduleId() == scheduleId) return event;
    }
    return nullptr;
}

void EventDataManager::addTo(EventsPtr& events, const ValueMap& event) {
    if (!containsKey(event, "schedule_id")) throw std::out_of_range("an event without \"schedule_id\"");
    // The map is passed by reference so that the first event can create it for the caller.
    if (!events) events = std::make_shared<Events>();
    const int32_t scheduleId = try_get_int_value(event, "schedule_id");
    auto record = find(events, scheduleId);
    if (!record) record = std::make_shared<EventInfoData>();
    record->fromValueMap(event);
    // A refilled event already has its key in the map; emplace then leaves the entry alone, and it
    // holds this same record.
    events->emplace(scheduleId, record);
}

void EventDataManager::replace(EventsPtr& events, const ValueVector& list) {
    guard_([&] {
        // Starting from a new map means that find meets no old records, so the events in a map
        // handed out earlier are not refilled either.
        events = std::make_shared<Events>();
        forEachValueMapVector(list, [&](const ValueMap& event) { addTo(events, event); });
    });
}

void EventDataManager::addEventReachedDatas(const ValueVector& list) {
    guard_([&] { readRows(list, eventReachedDatas); });
}

std::vector<std::shared_ptr<EventHistoryData>> EventDataManager::getEventHistoryDatas() const {
    std::vector<std::shared_ptr<EventHistoryData>> records;
    for (const auto& [id, record] : history_) records.push_back(record);
    // Sorts the copied pointers, since the map itself is ordered by id. Events with the same end
    // time come in no fixed order.
    std::ranges::sort(records, std::greater(), &EventHistoryData::getEndTime);
    return records;
}

std::shared_ptr<EventHistoryData> EventDataManager::getEventHistoryData(int32_t id) const {
    const auto found = history_.find(id);
    return found == history_.end() ? nullptr : found->second;
}

void EventDataManager::addEventHistoryData(const ValueMap& event) {
    if (!containsKey(event, "id")) return;
    history_.emplace(try_get_int_value(event, "id"), makeRecord<EventHistoryData>(event));
}

void EventDataManager::addEventHistoryDatas(const ValueVector& list) {
    guard_([&] {
        // The clearing is what lets a new list change a past event: emplace alone would keep the
        // old record. If a list repeats an id, its first row wins.
        destroyEventHistoryData();
        forEachValueMapVector(list, [&](const ValueMap& event) { addEventHistoryData(event); });
    });
}

// Sorts the held rows in place and returns a reference to them, so a later reply changes what the
// caller sees.
const std::vector<EventMemberScore>& EventDataManager::getEventMemberScores() {
    sortByScore(allianceMembers_);
    return allianceMembers_;
}

const std::vector<KingdomMemberScore>& EventDataManager::getKingdomEventMemberScores() {
    sortByScore(kingdomMembers_);
    return kingdomMembers_;
}

void EventDataManager::addEventMemberScores(const ValueVector& list) {
    guard_([&] { readRows(list, allianceMembers_); });
}

void EventDataManager::addKingdomEventMemberScores(const ValueVector& list) {
    guard_([&] { readRows(list, kingdomMembers_); });
}

void EventDataManager::addEventCampMemberScores(const ValueVector& list) {
    guard_([&] {
        // Taken before the loop, because the vector grows with each row. With 50 rows held,
        // positions 1 and 2 of the new page become 51 and 52. A leaderboard that starts afresh
        // needs resetCampMembersInfo first, or its rows are counted on from the old ones.
        const auto held = static_cast<int32_t>(campMembers_.size());
        forEachValueMapVector(list, [&](const ValueMap& row) {
            auto& member = campMembers_.emplace_back();
            member.fromValueMap(row);
            member.setIndex(num_to_int(saturatingAdd(member.getIndex(), held)));
        });
        std::ranges::sort(campMembers_, std::less(), &EventCampMemberScore::getIndex);
    });
}

// The rows are kept in position order, so the last one has the highest position and the next page
// follows on from it.
std::string EventDataManager::getEventCampMemberLastone() const {
    return campMembers_.empty() ? "" : campMembers_.back().getUid();
}

std::string EventDataManager::getKingdomMemberLastone() const {
    return kingdomMembers_.empty() ? "" : kingdomMembers_.back().getId();
}

EventDataManager::EventDataManager() = default;
EventDataManager::~EventDataManager() = default;
