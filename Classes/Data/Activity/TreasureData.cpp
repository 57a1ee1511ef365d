/*
 * Fills the record from one server map: readFields takes the declared fields, and the lines after
 * it take the prizes and integer lists, which are not declared as fields.
 */
#include "Classes/Data/Activity/TreasureData.h"

#include "Classes/Data/Activity/ActivityReaders.h"

void TreasureData::fromValueMap(const ValueMap& map) {
    readFields(map);
    randomReward_ = readReward(map, "random_reward_contents");
    bigReward_ = readReward(map, "big_reward_content");
    rollRewards_ = readRewardList(map, "roll_reward_content");
    rankRewards_ = readRewardList(map, "rank_reward_content");
    rollRewardRequestTimes = toIntVector(try_get_value_vector(map, "roll_reward_request_times"));
    rollRewardFlags = toIntVector(try_get_value_vector(map, "roll_reward_flags"));
}
