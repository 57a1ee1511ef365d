#include "Classes/Data/Event/EventScores.h"

namespace {

void readMaps(const ValueVector& list, std::vector<ValueMap>& rows) {
    rows.clear();
    for (const Value& element : list) {
        if (element.isMap()) rows.push_back(element.asValueMap());
    }
}

}  // namespace

void readRankRewards(const ValueVector& list, EventRankRewards& rewards) {
    rewards.clear();
    for (const Value& element : list) {
        if (!element.isMap() || !containsKey(element.asValueMap(), "reward_content")) continue;
        const ValueMap& band = element.asValueMap();
        rewards.push_back(std::make_shared<EventRankRewardContent>(
            RewardContent::getRewardContent(try_get_value_map(band, "reward_content")), try_get_int_value(band, "min"),
            try_get_int_value(band, "max")));
    }
}

void EventHistoryData::fromValueMap(const ValueMap& map) {
    readFields(map);
    const std::pair<const char*, std::vector<ValueMap>*> rowLists[] = {
        {"user_rank_data", &userRows},
        {"alliance_rank_data", &allianceRows},
        {"kingdom_rank_data", &kingdomRows},
        {"camp_rank_data", &campRows},
    };
    for (const auto& [key, rows] : rowLists) {
        if (containsKey(map, key)) readMaps(try_get_value_vector(map, key), *rows);
    }
    const std::pair<const char*, EventRankRewards*> rewardLists[] = {
        {"rank_reward_solo", &soloRankRewards},
        {"alliance_rank_reward", &allianceRankRewards},
        {"rank_reward_kingdom", &kingdomRankRewards},
        {"rank_reward_camp", &campRankRewards},
    };
    for (const auto& [key, rewards] : rewardLists) {
        if (containsKey(map, key)) readRankRewards(try_get_value_vector(map, key), *rewards);
    }
}
