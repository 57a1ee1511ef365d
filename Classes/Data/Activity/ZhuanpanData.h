#pragma once

#include <memory>
#include <vector>

#include "Classes/Constants/Record.h"

class RewardContent;

/// The prize wheel: its time window, texts, costs, counters and prizes, and those of its high-roller variant. Times
/// are milliseconds of the server clock.
class ZhuanpanData {
    RECORD(ZhuanpanData);
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Background, "background");
    FIELD(std::string, Image, "image");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Json, "json");
    FIELD(std::string, MoreIcon, "more_icon");
    FIELD(int32_t, CostA, "cost_a");
    FIELD(int32_t, CostB, "cost_b");
    FIELD(int32_t, CostC1, "cost_c1");
    FIELD(int32_t, CostC10, "cost_c10");
    FIELD(int32_t, AKey, "a_key");
    FIELD(bool, HighRollerMode, "high_roller_mode");
    FIELD(int32_t, FreeTimes, "free_times");
    FIELD(int32_t, Chip, "chip");
    FIELD(int32_t, Mode, "mode");

public:
    /// The wheel modes, as the server and the stored setting name them.
    static constexpr int32_t kNoStoredMode = -1;
    static constexpr int32_t kNormalMode = 0;
    static constexpr int32_t kRandomMode = 1;
    static constexpr int32_t kRollerMode = 2;

    /// Also chooses the player's stored wheel mode, the first time a wheel is read.
    void fromValueMap(const ValueMap& map);

    std::shared_ptr<RewardContent> getRandomRewardContent() const { return randomReward_; }
    std::shared_ptr<RewardContent> getHighRewardContent() const { return highReward_; }
    std::vector<int32_t> getHighRollerRewardFlags() const { return highRollerRewardFlags_; }

private:
    std::vector<int32_t> highRollerRewardFlags_;
    std::shared_ptr<RewardContent> randomReward_;
    std::shared_ptr<RewardContent> highReward_;
};
