/*
 * A record that fromValueMap fills from one server map and that is then read through getters. The
 * declared fields are single values taken by key, while the prizes and integer lists are plain
 * members with readers of their own.
 */
#pragma once

#include <memory>
#include <vector>

#include "Classes/Constants/Record.h"

class RewardContent;

/// The treasure chest activity: free rolls, roll costs, the points bar, the big prize, the rewards for roll counts and
/// for ranks. Times are milliseconds of the server clock.
class TreasureData {
    RECORD(TreasureData);
    FIELD(std::string, Name, "name");
    FIELD(std::string, Json, "json");
    FIELD(std::string, MoreIcon, "more_icon");
    FIELD(std::string, Background, "background");
    FIELD(std::string, Image, "image");
    FIELD(std::string, TreasureChest, "treasure_chest");
    FIELD(int32_t, TreasurePoint, "treasure_point");
    FIELD(int32_t, Point, "point");
    FIELD(std::string, CostD1, "cost_d1");
    FIELD(std::string, CostD10, "cost_d10");
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, CloseTime, "close_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int32_t, SpinFree, "spin_free");
    FIELD(int32_t, FreeTimes, "free_times");
    FIELD(int64_t, NextFreeTimestamp, "next_free_timestamp");
    FIELD(std::string, BigRewardChances, "big_reward_chances");
    FIELD(int32_t, RollNum, "roll_times");
    FIELD(std::string, RankNames, "rank_names");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Chips, "chips");
    FIELD(int32_t, DKey, "d_key");

public:
    // Both lists are assigned whole at each read, so a change made to them from outside lasts only
    // until the next fromValueMap.
    std::vector<int32_t> rollRewardRequestTimes;
    std::vector<int32_t> rollRewardFlags;

    void fromValueMap(const ValueMap& map);

    std::shared_ptr<RewardContent> getRandomRewardContent() const { return randomReward_; }
    std::shared_ptr<RewardContent> getBigRewardContent() const { return bigReward_; }
    // The vector is a copy, so adding or removing entries leaves this record as it was, but its
    // elements are the same shared reward objects.
    std::vector<std::shared_ptr<RewardContent>> getRollRewardContent() const { return rollRewards_; }
    std::vector<std::shared_ptr<RewardContent>> getRankRewardContent() const { return rankRewards_; }

private:
    // Null, like the prize below, until fromValueMap runs; a later read assigns the pointers anew.
    std::shared_ptr<RewardContent> randomReward_;
    std::shared_ptr<RewardContent> bigReward_;
    std::vector<std::shared_ptr<RewardContent>> rollRewards_;
    std::vector<std::shared_ptr<RewardContent>> rankRewards_;
};
