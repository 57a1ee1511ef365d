/*
 * Reads an invitation level and builds its two rewards.
 */
#include "Classes/Config/InviteConfig.h"

#include "Classes/Config/RewardContent.h"
#include "Classes/Config/TableDefinition.h"

template class Table<InviteConfig>;

void InviteConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    // Built even from an empty map, so that callers get an object without a null check.
    RewardContent_ = RewardContent::getRewardContent(try_get_value_map(row, "reward"));
    RewardContentExtra_ = RewardContent::getRewardContent(try_get_value_map(row, "reward_extra"));
}
