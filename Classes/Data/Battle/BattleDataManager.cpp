#include "Classes/Data/Battle/BattleDataManager.h"

#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/World/MarchQueue.h"

namespace {

/// How many pages on either side of the current one stay held.
constexpr int32_t kKeptPages = 5;

}  // namespace

void SentryAlarmPageData::fromValueMap(const ValueMap& map) {
    Type_ = try_get_int_value(map, "type");
    PerPageCount_ = try_get_int_value(map, "per_page_limit");
    TotalCount_ = try_get_int_value(map, "item_count");
    CurrentPage_ = try_get_int_value(map, "page");

    const int64_t page = CurrentPage_;
    std::erase_if(pages_, [&](const auto& held) { return std::abs(held.first - page) > kKeptPages; });
    pages_.erase(CurrentPage_);
    if (!isValueVector(map, "list")) return;
    Marches marches;
    forEachValueMapVector(map, "list",
                          [&](const ValueMap& march) { marches.push_back(makeRecord<MarchQueue>(march)); });
    pages_[CurrentPage_] = std::move(marches);
}

const SentryAlarmPageData::Marches& SentryAlarmPageData::getPage(int32_t page) const {
    static const Marches kNone;
    const auto found = pages_.find(page);
    return found == pages_.end() ? kNone : found->second;
}

void BattleDataManager::resetAllData() {
    guard_([this] { alarms_ = std::make_shared<SentryAlarmPageData>(); });
}
