#pragma once

#include "Classes/View/Toolkit/Rewards.h"

// What the battle pass's screens share of how they show rewards and season gold.

namespace game::battle_pass {

/// The picture of season gold, the currency of the season's shop.
inline constexpr char kSeasonGoldIcon[] = "icon_bpgold_181000";

/// A reward of a level: goods and equipment-like kinds in the framed slot, the count written apart.
inline constexpr game::ui::RewardSlot kRewardSlot{
    .plain = {0, 1, 3, 5}, .framed = {2, 4, 6, 7}, .levelNamed = {2, 3, 6, 7}, .named = false};

}  // namespace game::battle_pass
