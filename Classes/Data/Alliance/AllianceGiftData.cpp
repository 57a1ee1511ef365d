/*
 * Fills a gift from a server map and draws its item and reward from the content that comes with
 * it.
 */
#include "Classes/Data/Alliance/AllianceGiftData.h"

#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Reward.h"
#include "Classes/Plugin/RapidJSONUtil.h"

void AllianceGiftData::fromValueMap(const ValueMap& map) {
    readFields(map);
    ExpireTime_ = saturatingMultiply(ExpireTime_, int64_t{1000});
    if (map.contains("status")) Status_ = try_get_int_value(map, "status");
    const Value content = RapidJSONUtil::getValueFromJsonString(GiftContent_);
    if (content.isMap()) {
        const ValueMap& item = try_get_value_map(content.asValueMap(), "item");
        if (!item.empty()) {
            // Only the first entry counts: {"item": {"12": 3}} gives item 12 and count 3.
            const auto& [id, count] = *item.begin();
            ItemId_ = std::atoi(id.c_str());
            ItemCount_ = count.asInt();
        }
    }
    reward_ = readReward(map, "reward_content");
}
