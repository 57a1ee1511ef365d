#pragma once

#include <memory>

#include "Classes/Constants/Record.h"

class RewardContent;

/// The player's battle pass of the season: level, points, the rewards of each level and how far they are collected.
class BPRewardData {
public:
    /// The reward of one level.
    struct BpRewardConfig {
        int32_t level = 0;
        std::shared_ptr<RewardContent> reward;
        int32_t specialLevel = 0;
        int32_t seasonGold = 0;
    };
    using Configs = std::vector<std::shared_ptr<BpRewardConfig>>;

    /// The reward times at which a level whose flag reads 1 can be collected again.
    static constexpr int32_t kRewardTimesAgain = 5;
    /// The most levels that one row of the level table may stand for.
    static constexpr int64_t kMaxLevelsPerRow = 1000;

    virtual ~BPRewardData() = default;

    RECORD(BPRewardData);
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, Exp, "exp");
    FIELD(int32_t, ExpMax, "exp_max");
    FIELD(int32_t, RewardTimes, "reward_times");
    /// One digit per level reward, in the table's order.
    FIELD(std::string, RewardFlag, "reward_flag");
    FIELD(int32_t, MySeasonGold, "season_gold");
    FIELD(int32_t, ShopType, "shop_type");
    FIELD(std::vector<int32_t>, LeaderType, "leader_type");
    FIELD(int64_t, QuestUpdateTime, "quest_updatetime");
    FIELD(int32_t, FreshHours, "time");
    PROPERTY(Configs, BpRewardConfigs);
    /// The next level whose reward can be collected, if any.
    PROPERTY(std::vector<int32_t>, RewardLevels);

    void fromValueMap(const ValueMap& map);
    std::string getName() const { return ""; }
    std::shared_ptr<RewardContent> getRewardContent() const { return nullptr; }

private:
    void readLevels(const ValueVector& rows);
    void findRewardLevel();
};

/// A task of the season.
class BPTaskData {
public:
    virtual ~BPTaskData() = default;

    RECORD(BPTaskData);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, St, "st");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Step, "step");
    FIELD(int32_t, StepMax, "step_max");
    /// Its difficulty.
    FIELD(int32_t, Hard, "hard");

    void fromValueMap(const ValueMap& map);
    std::shared_ptr<RewardContent> getRewardContent() const { return reward_; }

private:
    std::shared_ptr<RewardContent> reward_;
};

/// How often an item of the season's shop has been bought.
class BPShopData {
public:
    virtual ~BPShopData() = default;

    RECORD(BPShopData);
    FIELD(int32_t, ShopId, "shop_id");
    FIELD(int32_t, Nums, "nums");
};

/// The holder of a leaderboard's title.
class BPBoardData {
public:
    virtual ~BPBoardData() = default;

    RECORD(BPBoardData);
    FIELD(std::string, Uid, "uid");
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceShortname, "alliance_shortname");
    FIELD(int32_t, TitleId, "title");
    FIELD(int32_t, LeaderType, "leader_type");
};

/// The last leaderboard asked for.
class BPRankData {
public:
    struct RankListInfo {
        RECORD(RankListInfo);
        FIELD(std::string, Uid, "uid");
        FIELD(int32_t, Rank, "rank");
        FIELD(int64_t, Value, "value");
        FIELD(std::string, Nickname, "nickname");
        FIELD(std::string, AllianceId, "alliance_id");
        FIELD(std::string, AllianceName, "alliance_name");
        FIELD(std::string, AllianceShortName, "alliance_short_name");
    };

    virtual ~BPRankData() = default;

    RECORD(BPRankData);
    FIELD(int32_t, LeaderType, "leader_type");
    FIELD(int32_t, RankDateType, "rank_date_type");
    FIELD(int32_t, MyRank, "my_rank");
    FIELD(int64_t, RankTime, "rank_time");
    FIELD(int64_t, NextRankTime, "next_rank_time");
    FIELD(std::vector<std::shared_ptr<RankListInfo>>, BpRankListInfos, "list");
};
