#pragma once

#include <memory>
#include <vector>

#include "Classes/Data/Reward.h"

/// The rewards of a list member, one for each element, in order; an element that is no map gives an empty reward.
std::vector<std::shared_ptr<RewardContent>> readRewardList(const ValueMap& map, std::string_view key);
