/*
 * Reads those activity records that need more than their plain fields: rewards, number lists and
 * the gold club's offers.
 */
#include "Classes/Data/Activity/ActivityRecords.h"

#include "Classes/Data/Reward.h"

void AdRewardData::fromValueMap(const ValueMap& map) {
    // The shared offer fields and the record's own are read by two separate calls, and both are
    // needed.
    RewardOfferFields::readFields(map);
    readFields(map);
    reward_ = readReward(map, "reward_content");
}

void FBShareFeedData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // Has to follow readFields, which sets Type_. For a type other than 1 the index becomes -1,
    // whatever the map holds.
    RewardItemIndex_ = Type_ == kItemRewardType ? try_get_int_value(map, "reward_item_index") : kNoRewardItem;
    reward_ = readReward(map, "reward_content");
}

void GoldclubData::fromValueMap(const ValueMap& map) {
    readFields(map);
    effectIds = toIntVector(try_get_value_vector(map, "effect_ids"));
    effectValues.clear();
    for (const Value& value : try_get_value_vector(map, "effect_values")) effectValues.push_back(value.asFloat());
    rewards = toIntVector(try_get_value_vector(map, "reward"));
    rewardItems = toIntVector(try_get_value_vector(map, "reward_item"));
    // Without a list here the former offers stay, although the effects and rewards above are
    // already replaced.
    if (!isValueVector(map, "purchase_cfg")) return;
    purchaseCfgs.clear();
    forEachValueMapVector(map, "purchase_cfg", [&](const ValueMap& entry) {
        PurchaseCfg offer;
        offer.fromValueMap(entry);
        purchaseCfgs.try_emplace(offer.getProductId(), std::move(offer));
    });
}
