#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/PagedList.h"
#include "Engine/Core/Singleton.h"

class MarchQueue;

/// What the watch tower's pages carry besides the marches.
class SentryAlarmFields {
public:
    RECORD(SentryAlarmFields);
    FIELD(int32_t, Type, "type");
};

/// The pages of the watch tower's list of marches on their way to the city.
class SentryAlarmPageData : public PagedList<MarchQueue, SentryAlarmFields> {
public:
    using Marches = Page;

    SentryAlarmPageData() : PagedList("list") {}

    /// Reads one page, and forgets those more than five pages away from it.
    void fromValueMap(const ValueMap& map);
    /// The marches that the tower shows, those of page 0.
    const Marches& getMarchQueue() const { return getPage(0); }
};

/// Holds the watch tower's pages.
class BattleDataManager : public engine::Singleton<BattleDataManager> {
public:
    BattleDataManager();
    ~BattleDataManager();
    void init() { alarms_ = std::make_shared<SentryAlarmPageData>(); }
    /// Replaced as a whole by a reset: fetch it again after a new login.
    std::shared_ptr<SentryAlarmPageData> getSentryAlarmPageData() const { return alarms_; }
    void resetAllData();

private:
    Guard guard_{"BattleDataManager"};
    std::shared_ptr<SentryAlarmPageData> alarms_;
};
