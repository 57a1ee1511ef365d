#pragma once

#include <memory>

#include "Classes/Constants/Record.h"
#include "Classes/Data/User/IQueue.h"

class RewardContent;

/// The reward that `key` describes, or null when the key is missing or the reward empty.
std::shared_ptr<RewardContent> rewardOf(const ValueMap& map, std::string_view key);

/// A quest of the general list. Reading a map again keeps what it leaves out.
class QuestData {
public:
    virtual ~QuestData() = default;

    RECORD(QuestData);
    /// Also the id of its row of the quest table.
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Status, "st");
    FIELD(int32_t, Claimed, "claim");
    FIELD(int32_t, Current, "p");
    FIELD(int32_t, Total, "p_max");
    /// From the quest's row.
    PROPERTY(int32_t, ViewOrder);

    void fromValueMap(const ValueMap& map);
    std::shared_ptr<RewardContent> getRewardContent() const { return reward_; }
    /// The text key of its row's name; empty without a row.
    std::string getName() const;

private:
    std::shared_ptr<RewardContent> reward_;
};

/// A timed quest of the daily, alliance or VIP pool, which runs from its start to its end. Times are milliseconds.
class DailyQuestData : public IQueue {
public:
    RECORD(DailyQuestData);
    FIELD(int32_t, QuestId, "quest_id");
    FIELD(int32_t, QuestQualityId, "quest_quality_id");
    FIELD(int32_t, TotalTime, "total_time");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Name, "name");
    PROPERTY(ValueMap, Reward);

    void fromValueMap(const ValueMap& map);
    const std::string& getUserId() const { return UID_; }
    void setUserId(std::string uid) { UID_ = std::move(uid); }
};

/// A quest of the chapter that the player is in.
class ChapterQuestData {
public:
    /// Done, with its reward not yet collected.
    static constexpr int32_t kRewardWaiting = 1;

    virtual ~ChapterQuestData() = default;

    RECORD(ChapterQuestData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UserId, "uid");
    FIELD(int32_t, QuestId, "quest_id");
    /// The chapter.
    FIELD(int32_t, Grade, "grade");
    FIELD(int32_t, Status, "status");
    FIELD(int32_t, Param, "param");

    void fromValueMap(const ValueMap& map);
    std::shared_ptr<RewardContent> getRewardContent() const { return reward_; }

private:
    std::shared_ptr<RewardContent> reward_;
};

/// A small timed event in the player's city.
class CityMiniEventData {
public:
    virtual ~CityMiniEventData() = default;

    RECORD(CityMiniEventData);
    FIELD(int32_t, EventId, "event_id");
    FIELD(int32_t, EventStatus, "event_status");
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int64_t, UpdateTime, "update_time");

    void fromValueMap(const ValueMap& map);
    std::shared_ptr<RewardContent> getRewardContent() const { return reward_; }

private:
    std::shared_ptr<RewardContent> reward_;
};

/// A task of the daily list that unlocks beasts.
class BeastUnlockQuestData {
public:
    /// Its reward collected.
    static constexpr int32_t kCollected = 2;

    virtual ~BeastUnlockQuestData() = default;

    RECORD(BeastUnlockQuestData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UserId, "uid");
    FIELD(int32_t, TaskId, "quest_id");
    FIELD(int32_t, Status, "status");
    FIELD(int32_t, Param, "param");
    FIELD(int64_t, TodayEndTime, "today_end_time");

    void fromValueMap(const ValueMap& map);
    std::shared_ptr<RewardContent> getRewardContent() const { return reward_; }

private:
    std::shared_ptr<RewardContent> reward_;
};

/// A quest on the world map for the player's lord.
class LordQuestData {
public:
    enum Status : int32_t { kUnfinished = 0, kClaimable = 1, kReceived = 2 };

    virtual ~LordQuestData() = default;

    RECORD(LordQuestData);
    FIELD(int32_t, UniqueId, "id");
    FIELD(int32_t, MapId, "map_id");
    FIELD(int32_t, Status, "status");
    /// Its row of the lord quest table.
    FIELD(int32_t, LordQuestId, "lord_id");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int32_t, PosX, "x");
    FIELD(int32_t, PosY, "y");

    void fromValueMap(const ValueMap& map);

    std::shared_ptr<RewardContent> rewardContent;
    std::shared_ptr<RewardContent> marchRewardContent;
};

/// The player's group of lord quests at one level.
class LordQuestInfoGroupData {
public:
    using List = std::vector<std::shared_ptr<LordQuestData>>;

    virtual ~LordQuestInfoGroupData() = default;

    RECORD(LordQuestInfoGroupData);
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, LevelMax, "level_max");
    FIELD(int32_t, QuestUpgradeNum, "quest_upgrade");
    FIELD(int32_t, MonsterUpgradeNum, "monster_upgrade");
    FIELD(int64_t, RefreshTime, "refresh_time");

    void fromValueMap(const ValueMap& map);
    List getLordQuestVecs() const { return quests_; }
    int32_t getLordQuestTotalTaskCount() const { return static_cast<int32_t>(quests_.size()); }
    /// The resource that an upgrade costs, and its amount.
    std::pair<int32_t, int32_t> getResourceUpgradeObj() const { return upgradeCost_; }

    /// None of the quests is finished yet (also with none).
    bool isHaveUnFinishTask() const { return all(LordQuestData::kUnfinished); }
    /// Every reward is received (also with none).
    bool isFinishAllTask() const { return all(LordQuestData::kReceived); }
    /// Some quest waits for its reward to be claimed.
    bool isHaveCanReceived() const;

private:
    bool all(int32_t status) const;

    std::pair<int32_t, int32_t> upgradeCost_;
    List quests_;
};
