/*
 * Fills item records from maps: an item needs all its required keys, while a box reads whatever it
 * is given.
 */
#include "Classes/Data/User/Item.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Reward.h"

bool Item::isWhole(const ValueMap& map) {
    return containsKey(map, "id") && containsKey(map, "uid") && containsKey(map, "item_id") &&
           containsKey(map, "item_nums");
}

void Item::fromValueMap(const ValueMap& map) {
    if (VERIFY(isWhole(map))) readFields(map);
}

void ItemBoxData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // Without the key, RewardContent_ keeps its earlier value.
    if (containsKey(map, "reward_content")) RewardContent_ = readReward(map, "reward_content");
}
