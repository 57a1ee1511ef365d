/*
 * Reads a calendar's progress and sorts both entry lists; ActivityDataManager compares their sizes
 * and contents with the calendar's row to decide whether to show it.
 */
#include "Classes/Data/Activity/CheckinData.h"

#include <algorithm>

#include "Classes/Data/Activity/ActivityReaders.h"

void CheckinData::fromValueMap(const ValueMap& map) {
    readFields(map);
    rewards = readRewardList(map, "reward");
    userPara = toIntVector(try_get_value_vector(map, "user_para"));
    std::ranges::sort(userPara);
    userReward = toIntVector(try_get_value_vector(map, "user_reward"));
    std::ranges::sort(userReward);
}
