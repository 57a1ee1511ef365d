#pragma once

#include "Classes/Config/RewardContent.h"

/// The reward in a member of a reply; null if that is absent or empty.
inline std::shared_ptr<RewardContent> readReward(const ValueMap& map, std::string_view key) {
    const ValueMap& reward = try_get_value_map(map, key);
    return reward.empty() ? nullptr : RewardContent::getRewardContent(reward);
}
