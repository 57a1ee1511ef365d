#pragma once

#include <memory>
#include <vector>

#include "Classes/Constants/Record.h"

class RewardContent;

/// The player's progress in one check-in calendar. Times are milliseconds of the server clock.
class CheckinData {
    RECORD(CheckinData);
    /// The calendar's row of CheckinConfig.
    FIELD(int32_t, Id, "calendar_id");
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int64_t, BuyTimeEnd, "time_end");
    FIELD(int32_t, Days, "days");
    /// A date written as 20240301.
    FIELD(int32_t, Today, "last_day");

public:
    std::vector<std::shared_ptr<RewardContent>> rewards;
    /// Entries of the calendar's para list, ascending.
    std::vector<int32_t> userPara;
    std::vector<int32_t> userReward;

    void fromValueMap(const ValueMap& map);
};
