/*
 * Reads a list member into rewards without filtering, so a reward's position matches its
 * element's; CheckinData uses it.
 */
#include "Classes/Data/Activity/ActivityReaders.h"

std::vector<std::shared_ptr<RewardContent>> readRewardList(const ValueMap& map, std::string_view key) {
    std::vector<std::shared_ptr<RewardContent>> rewards;
    for (const Value& reward : try_get_value_vector(map, key)) {
        rewards.push_back(RewardContent::getRewardContent(reward.asValueMap()));
    }
    return rewards;
}
