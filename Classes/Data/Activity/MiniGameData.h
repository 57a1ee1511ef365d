#pragma once

#include <memory>

#include "Classes/Config/RewardContent.h"

/// The player's best run of one level of the puzzle game. The finish time is in milliseconds of the server clock.
class MiniGameData {
    RECORD(MiniGameData);
    FIELD(int32_t, PuzzleSelectId, "puzzle_select_id");
    FIELD(int32_t, PuzzleOverviewId, "puzzle_overview_id");
    FIELD(int32_t, PassTime, "pass_time");
    FIELD(int64_t, FinishTime, "timestamp");
};

/// The reward of one level of the puzzle game.
struct MiniGameRewardData {
    std::shared_ptr<RewardContent> rewardContent;

    /// A map without "reward_content" leaves the reward as it was.
    void fromValueMap(const ValueMap& map) {
        if (containsKey(map, "reward_content"))
            rewardContent = RewardContent::getRewardContent(try_get_value_map(map, "reward_content"));
    }
};
