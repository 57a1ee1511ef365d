#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/Alliance/PageScrollDataSource.h"
#include "Engine/Core/Singleton.h"

class MarchQueue;

/// The pages of the watch tower's list of marches on their way to the city.
class SentryAlarmPageData : public PageScrollDataSource {
public:
    using Marches = std::vector<std::shared_ptr<MarchQueue>>;
    using Pages = std::map<int32_t, Marches>;

    PROPERTY(int32_t, Type);

    int32_t getPerPageCount() const override { return PerPageCount_; }
    int32_t getTotalCount() const override { return TotalCount_; }
    int32_t getCurrentPage() const override { return CurrentPage_; }
    void setPerPageCount(int32_t count) override { PerPageCount_ = count; }
    void setTotalCount(int32_t count) override { TotalCount_ = count; }
    void setCurrentPage(int32_t page) override { CurrentPage_ = page; }

    /// Reads one page, and forgets those more than five pages away from it.
    void fromValueMap(const ValueMap& map);
    /// Empty for a page that is not held.
    const Marches& getPage(int32_t page) const;
    bool hasPage(int32_t page) const { return pages_.contains(page); }
    const Pages& getPages() const { return pages_; }
    /// The marches that the tower shows, those of page 0.
    const Marches& getMarchQueue() const { return getPage(0); }

private:
    int32_t PerPageCount_{};
    int32_t TotalCount_{};
    int32_t CurrentPage_{};
    Pages pages_;
};

/// Holds the watch tower's pages.
class BattleDataManager : public engine::Singleton<BattleDataManager> {
public:
    void init() { alarms_ = std::make_shared<SentryAlarmPageData>(); }
    /// Replaced as a whole by a reset: fetch it again after a new login.
    std::shared_ptr<SentryAlarmPageData> getSentryAlarmPageData() const { return alarms_; }
    void resetAllData();

private:
    Guard guard_{"BattleDataManager"};
    std::shared_ptr<SentryAlarmPageData> alarms_;
};
