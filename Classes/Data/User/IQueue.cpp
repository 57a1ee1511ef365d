/*
 * Computes the duration and progress of a timed job and reads its state from server maps.
 * readQueue takes the id, then the progress members, then the speed-ups; the time getters combine
 * the actual span with the unboosted span kept in BoostInfo_. Sums, differences and unit
 * conversions saturate instead of overflowing.
 */
#include "Classes/Data/User/IQueue.h"

#include <algorithm>

#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"

void BoostInfo::fromValueMap(const ValueMap& map) {
    // All three members must be present; otherwise the earlier speed-ups stay untouched.
    if (!containsKey(map, "starttime") || !containsKey(map, "endtime") || !containsKey(map, "content")) return;
    *this = {try_get_longlong_value(map, "starttime"), try_get_longlong_value(map, "endtime"), {}};
    forEachValueMapVector(map, "content", [this](const ValueMap& boost) {
        content.emplace_back(try_get_longlong_value(boost, "t"), try_get_longlong_value(boost, "s"));
    });
}

// Without speed-ups both boost times are 0, so the span is 0 and the actual total is used instead.
int64_t IQueue::getOriginalTotalTime() const {
    const int64_t unboosted = saturatingSubtract(BoostInfo_.endTime, BoostInfo_.startTime);
    return unboosted > 0 ? unboosted : getActualTotalTime();
}

// An end before the start counts as a length of 0.
int64_t IQueue::getActualTotalTime() const { return std::max<int64_t>(saturatingSubtract(EndTime_, StartTime_), 0); }

int64_t IQueue::getReducedTime() const {
    int64_t sum = 0;
    for (const auto& boost : BoostInfo_.content) sum = saturatingAdd(sum, boost.second);
    return sum;
}

float IQueue::getCompletePercent() const {
    const int64_t total = getOriginalTotalTime();
    if (total <= 0) return 0;
    // The total is the unboosted span, so time taken off must count as elapsed. With a total of
    // 100000 ms, 30000 ms since the start and 20000 ms taken off, the result is 50 percent.
    const int64_t elapsed = saturatingAdd(saturatingSubtract(server_timestamp(), StartTime_), getReducedTime());
    return static_cast<float>(elapsed) / static_cast<float>(total) * 100;
}

bool IQueue::mayAskForHelp(int32_t helped) { return AllianceDataManager::getInstance()->hasAlliance() && helped == 0; }

void IQueue::readQueue(const ValueMap& map, int64_t msPerUnit) {
    Id_ = try_get_int_value(map, "id", Id_);
    readProgress(map, msPerUnit);
    readBoostInfo(map);
}

void IQueue::readProgress(const ValueMap& map, int64_t msPerUnit) {
    const auto time = [&](const char* key, int64_t known) {
        // Only a value from the map is scaled; the known one is already in milliseconds. With 1000
        // per unit, a "starttime" of 1700 becomes 1700000.
        return containsKey(map, key) ? saturatingMultiply(try_get_longlong_value(map, key), msPerUnit) : known;
    };
    UID_ = try_get_string_value(map, "uid", UID_);
    Status_ = try_get_int_value(map, "status", Status_);
    StartTime_ = time("starttime", StartTime_);
    EndTime_ = time("endtime", EndTime_);
}

void IQueue::readBoostInfo(const ValueMap& map) {
    if (containsKey(map, "boost_map")) {
        BoostInfo_.fromValueMap(try_get_value_map(map, "boost_map"));
    } else if (containsKey(map, "boost_info")) {
        const Value parsed = RapidJSONUtil::getValueFromJsonString(try_get_string_value(map, "boost_info"));
        BoostInfo_.fromValueMap(parsed.asValueMap());
    } else {
        // Unlike the progress members, speed-ups are not kept when the map has neither form: they
        // are cleared.
        BoostInfo_.reset();
    }
}
