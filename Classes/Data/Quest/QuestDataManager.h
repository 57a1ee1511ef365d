#pragma once

#include <array>
#include <list>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/Quest/BattlePassData.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/Singleton.h"

/// Every kind of quest that the server reports: the general list, the timed pools, the chapters and the city's
/// events, the battle pass, the lord's quests and those that unlock beasts. A login starts with none of them. The
/// getters hand out what the store holds, for the main thread.
class QuestDataManager : public engine::Singleton<QuestDataManager> {
public:
    QuestDataManager();
    ~QuestDataManager();
    using QuestList = std::vector<std::shared_ptr<QuestData>>;
    using AcceptedQuests = std::map<std::string, QuestList>;
    using DailyQuests = RecordMap<DailyQuestData>;
    /// The pools of timed quests.
    enum Mission : int32_t { kDaily = 0, kAlliance = 1, kVip = 2, kMissions };

    // The battle pass's season. The status is -1 after a quest list that does not tell it.
    PROPERTY(int32_t, BpStatus);
    PROPERTY(int64_t, BpStartTime);
    PROPERTY(int64_t, BpEndTime);
    PROPERTY(std::string, BpBanner);
    PROPERTY(int32_t, BpRewardSt);
    PROPERTY(int32_t, BpQuestNum);
    PROPERTY(int64_t, LeaderboardTitleRefreshTime);
    // The timed pools' clocks.
    PROPERTY(int64_t, RefreshTime);
    PROPERTY(int64_t, VipBoxRefresh);
    PROPERTY(int32_t, VipBoxCurrentPoints);

    void init() {}
    /// Clears everything that belongs to the player, for the next login.
    void resetAllData();

    // The general quests
    void fromValueMap(const ValueMap& reply);
    /// Reads quests into a list, one record per id, and orders it for display.
    void addQuestDatas(QuestList& target, const ValueVector& items);
    void addRecommendQuest(const ValueMap& quest);
    static std::shared_ptr<QuestData> getQuestData(const QuestList& list, int32_t id);
    std::shared_ptr<QuestData> getQuestData(int32_t id) const;
    bool hasQuestData(int32_t id) const { return getQuestData(id) != nullptr; }
    const QuestList& getRecommendQuests() const { return recommended_; }
    const QuestList& getCompletedQuests() const { return completed_; }
    const AcceptedQuests& getAcceptedQuestMaps() const { return accepted_; }

    // The timed quests
    /// Reads the pools and clocks that a reply's timed-quest block carries; the others stay.
    void addTimedQuests(const ValueMap& block);
    void addDailyQuests(const ValueVector& quests) { addDailyQuestDatas(kDaily, quests); }
    void addAllianceQuests(const ValueVector& quests) { addDailyQuestDatas(kAlliance, quests); }
    void addVIPQuests(const ValueVector& quests) { addDailyQuestDatas(kVip, quests); }
    const DailyQuests& getDailyQuests() const { return pools_[kDaily]; }
    const DailyQuests& getAllianceQuests() const { return pools_[kAlliance]; }
    const DailyQuests& getVIPQuests() const { return pools_[kVip]; }
    std::shared_ptr<DailyQuestData> getDailyQuest(int32_t id) const { return getPoolQuest(kDaily, id); }
    std::shared_ptr<DailyQuestData> getAllianceQuest(int32_t id) const { return getPoolQuest(kAlliance, id); }
    std::shared_ptr<DailyQuestData> getVIPQuest(int32_t id) const { return getPoolQuest(kVip, id); }
    /// The VIP pool for a kind that is none of the three.
    const DailyQuests& getQuestsOfType(Mission type) const;

    // The chapters
    void parseChapterQuestData(const ValueMap& reply);
    void addChapterQuestData(const ValueMap& quest);
    RecordMap<ChapterQuestData> getChapterQuestData() const { return chapterQuests_; }
    /// The same in place, for a look that changes nothing and calls nothing out.
    const RecordMap<ChapterQuestData>& chapterQuests() const { return chapterQuests_; }
    std::shared_ptr<ChapterQuestData> getChapterQuestData(int32_t id) const;
    std::shared_ptr<ChapterQuestData> getChapterQuestDataByQuestId(int32_t questId, int32_t grade) const;
    std::shared_ptr<RewardContent> getChapterRewardContent() const { return chapterReward_; }
    int32_t getChapterCompleteNums() const { return chapterCompleteNums_; }
    /// No chapter quests are left.
    bool isAllChapterComplete() const { return chapterQuests_.empty(); }
    bool isChapterComplete() const;
    /// Of the quest with the smallest id; -1 without one.
    int32_t getCurrentChapterQuestGrade() const;
    int32_t getCurrentChapterQuestId() const;
    int32_t getUnCollectRewardNum() const;

    // The city's events
    void addCityMiniEventDatas(const ValueMap& reply);
    void updateCityMiniEventData(const ValueMap& reply);
    std::shared_ptr<CityMiniEventData> getCityMiniEventDataById(int32_t eventId) const;

    // The battle pass
    void addBPDatas(const ValueMap& reply);
    void addBPRankDatas(const ValueMap& reply) { bpRankData = makeRecord<BPRankData>(reply); }
    /// Reads the season's status from an object; the status is -1 when `reply` has none.
    void readBpStatus(const ValueMap& reply);

    // The lord's quests
    void parseLordQuestData(const ValueMap& reply);
    bool isHaveUnFinishTask() const { return lordQuestInfoGroupData && lordQuestInfoGroupData->isHaveUnFinishTask(); }
    bool isFinishAllTask() const { return lordQuestInfoGroupData && lordQuestInfoGroupData->isFinishAllTask(); }
    bool isHaveCanReceived() const { return lordQuestInfoGroupData && lordQuestInfoGroupData->isHaveCanReceived(); }
    void setMarkCurLordQuestMapAxisMap(const std::map<int32_t, engine::Vec2>& marks) {
        markCurLordQuestMapAxisMap = marks;
    }

    // The quests that unlock beasts
    void parseBeastUnlockQuestData(const ValueMap& reply);
    void addBeastUnlockQuestData(const ValueMap& quest);
    RecordMap<BeastUnlockQuestData> getBeastUnlockQuestDataMap() const { return beastQuests_; }
    std::shared_ptr<BeastUnlockQuestData> getBeastUnlockQuestDataByUniqueSqlId(int32_t id) const;
    std::shared_ptr<BeastUnlockQuestData> getBeastUnlockQuestDataByTaskId(int32_t taskId) const;
    std::shared_ptr<RewardContent> getBeastUnlockQuestDataRewardContent() const { return beastReward_; }
    int32_t getBeastFinishCollectRewardNum() const;

    // What the screens keep here, and read and write themselves.
    /// Set once the refresh item is spent, until the map is drawn again.
    bool lordQuestMapRefreshPending = false;
    std::shared_ptr<BPRewardData> bpRewardData;
    std::vector<std::shared_ptr<BPTaskData>> bpTaskDatas;
    std::vector<std::shared_ptr<BPShopData>> bpShopDatas;
    std::vector<std::shared_ptr<BPBoardData>> bpBoardDatas;
    std::shared_ptr<BPRankData> bpRankData;
    std::vector<std::shared_ptr<CityMiniEventData>> cityMiniEventDatas;
    std::shared_ptr<LordQuestInfoGroupData> lordQuestInfoGroupData;
    std::map<int32_t, engine::Vec2> markCurLordQuestMapAxisMap;
    /// The chapter whose opening dialogue waits for its reward to be claimed, -1 for none, and where its window was
    /// opened from.
    int32_t pendingChapterRewardId = -1;
    std::string chapterRewardSource;
    /// The chapter quest whose reward is being claimed.
    int32_t claimingChapterQuestId = kNoChapterQuest;
    int64_t beastUnlockTodayEndTime = 0;

    static constexpr int32_t kNoChapterQuest = -10;

private:
    void addDailyQuestDatas(Mission pool, const ValueVector& quests);
    std::shared_ptr<DailyQuestData> getPoolQuest(Mission pool, int32_t id) const;

    Guard guard_{"QuestDataManager"};
    QuestList recommended_;
    QuestList completed_;
    AcceptedQuests accepted_;
    std::map<int32_t, std::shared_ptr<QuestData>> index_;
    std::array<DailyQuests, kMissions> pools_;
    RecordMap<ChapterQuestData> chapterQuests_;
    std::shared_ptr<RewardContent> chapterReward_;
    int32_t chapterCompleteNums_ = 0;
    RecordMap<BeastUnlockQuestData> beastQuests_;
    std::shared_ptr<RewardContent> beastReward_;
};
