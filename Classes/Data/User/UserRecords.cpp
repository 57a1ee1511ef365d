/*
 * Reads the records that need more than a plain field copy: seconds become milliseconds, and a
 * reward is cut down to one item to show. The prize records share readPrize for that.
 */
#include "Classes/Data/User/UserRecords.h"

#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

// Saturates instead of overflowing, so an enormous time cannot wrap round to the past. 5 becomes
// 5000.
int64_t secondsAsMs(const ValueMap& map, std::string_view key) {
    return saturatingMultiply(try_get_longlong_value(map, key), kMsPerSecond);
}

}  // namespace

bool ItemPrize::readPrize(const ValueMap& map) {
    if (!containsKey(map, "reward_content")) return false;
    RewardContent_ = try_get_value_map(map, "reward_content");
    const ValueMap& items = try_get_value_map(RewardContent_, "item");
    if (items.empty()) return false;
    // The map's key is the item id as text: {"101": 3} gives item 101 and number 3. Further items
    // remain only in RewardContent_.
    ItemId_ = Value(items.begin()->first).asInt();
    ItemNum_ = items.begin()->second.asInt();
    return true;
}

void OnlinePrizeData::fromValueMap(const ValueMap& map) {
    if (!containsKey(map, "id")) return;
    readFields(map);
    Status_ = try_get_int_value(map, "status", -1);
    StartTime_ = secondsAsMs(map, "starttime");
    EndTime_ = secondsAsMs(map, "endtime");
    readPrize(map);
}

void SecretPrizeData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // A gift without its reward is one claimed or faded: there is none.
    const value_reads::OptionalReads rewardOrNone;
    // A reward that names no item passes both tests and leaves HasSecret_ unchanged.
    if (!containsKey(map, "reward_content")) HasSecret_ = false;
    if (readPrize(map)) HasSecret_ = true;
}

bool SecretPrizeData::canGetReward() const { return HasSecret_ && EndTime_ >= server_timestamp(); }

void TameBullOXData::fromValueMap(const ValueMap& map) {
    readFields(map);
    if (OX_bullox_pos_.empty()) OX_bullox_pos_ = '0';
}

void VipData::fromValueMap(const ValueMap& map) {
    readFields(map);
    StartTime_ = secondsAsMs(map, "starttime");
    EndTime_ = secondsAsMs(map, "endtime");
    // Must follow readFields, which sets BuildingFreeTime_.
    GameUser::getInstance()->setFreeTime(BuildingFreeTime_);
}
