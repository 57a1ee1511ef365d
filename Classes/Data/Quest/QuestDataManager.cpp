/*
 * Sorts the server's replies into the quest stores and looks records up in them. The general
 * quests live in three kinds of list, recommended, completed and accepted by category, with index_
 * beside them for lookups by id; fromValueMap rebuilds the lists and the index together. Most
 * other parse methods test for a key first and leave the matching part alone when the reply lacks
 * it. Timed, chapter and beast quests are maps by record id, so a search by quest or task id scans
 * them.
 */
#include "Classes/Data/Quest/QuestDataManager.h"

#include <algorithm>

#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Plugin/ValueReads.h"

using game::map::getOrDefault;

namespace {

/// A quest without a row of the quest table goes first.
int64_t completedOrder(const QuestData& quest) {
    const auto row = QuestDetail::getQuestDetail(quest.getId());
    return row ? row->getRecommendedOrder() : std::numeric_limits<int64_t>::min();
}

// Callers test for the key first, so that a reply without it keeps their old list instead of
// replacing it.
template <class Record>
std::vector<std::shared_ptr<Record>> readList(const ValueMap& reply, std::string_view key) {
    return makeRecords<Record>(try_get_value_vector(reply, key));
}

}  // namespace

void QuestDataManager::resetAllData() {
    // The battle pass stays until its own replies replace it: every quest list sets its status, and its screens ask
    // for the pass as they open. The chapter, mini-event, beast-unlock and lord quests go, since the menus and the city
    // show them at once and only their own screens ask for them again.
    guard_([&] {
        recommended_.clear();
        completed_.clear();
        // The categories stay as keys with empty lists, so a reader of the accepted quests has to
        // expect a category without quests.
        for (auto& [category, quests] : accepted_) quests.clear();
        // The index shares ownership of the records. If it were left filled, getQuestData(id)
        // would still find quests that the lists have dropped.
        index_.clear();
        for (DailyQuests& pool : pools_) pool.clear();
        chapterQuests_.clear();
        chapterReward_ = nullptr;
        chapterCompleteNums_ = 0;
        beastQuests_.clear();
        beastReward_ = nullptr;
        VipBoxCurrentPoints_ = 0;
        RefreshTime_ = VipBoxRefresh_ = 0;
        lordQuestMapRefreshPending = false;
        cityMiniEventDatas.clear();
        lordQuestInfoGroupData = nullptr;
        markCurLordQuestMapAxisMap.clear();
        // This and kNoChapterQuest below are the values that mean "none", the same as the members
        // start with; 0 would read as an id.
        pendingChapterRewardId = -1;
        chapterRewardSource.clear();
        claimingChapterQuestId = kNoChapterQuest;
        beastUnlockTodayEndTime = 0;
    });
}

void QuestDataManager::fromValueMap(const ValueMap& reply) {
    guard_([&] {
        // The index goes first because addQuestDatas adds to it with emplace, which does not
        // overwrite: an old record would otherwise hide the new one of the same id.
        index_.clear();
        // The reply is a full picture of the general quests: a list that it leaves out ends up
        // empty, not unchanged.
        recommended_.clear();
        if (containsKey(reply, "recommend")) addQuestDatas(recommended_, try_get_value_vector(reply, "recommend"));
        completed_.clear();
        if (containsKey(reply, "completed")) {
            addQuestDatas(completed_, try_get_value_vector(reply, "completed"));
            // addQuestDatas has already sorted by view order. This second sort is stable, so
            // quests that share a recommended order keep their view order: two with order 5 and
            // views 2 and 1 come out as view 1, then view 2.
            std::ranges::stable_sort(completed_, {}, [](const auto& quest) { return completedOrder(*quest); });
        }
        for (auto& [category, quests] : accepted_) quests.clear();
        for (const auto& [category, quests] : try_get_value_map(reply, "accepted")) {
            // A category seen for the first time gets its list here, through operator[].
            addQuestDatas(accepted_[category], quests.asValueVector());
        }
    });
}

// A quest whose id is already in the target is updated in place, so holders of the record see the
// new values; others are appended. Each item must carry an id, or the call throws.
void QuestDataManager::addQuestDatas(QuestList& target, const ValueVector& items) {
    for (const Value& item : items) {
        const ValueMap& quest = item.asValueMap();
        if (!containsKey(quest, "id")) throw std::invalid_argument("addQuestDatas: a quest without an id");
        auto record = getQuestData(target, try_get_int_value(quest, "id"));
        if (!record) record = target.emplace_back(std::make_shared<QuestData>());
        record->fromValueMap(quest);
        // A quest that stands in two lists has a record in each, and the index keeps the one read
        // first. In fromValueMap the recommended list is read before the completed one, and that
        // before the accepted.
        index_.emplace(record->getId(), record);
    }
    // Sorted once after the whole batch, since the view orders are known only when the records are
    // filled. Equal orders keep their place.
    std::ranges::stable_sort(target, {}, [](const auto& quest) { return quest->getViewOrder(); });
}

void QuestDataManager::addRecommendQuest(const ValueMap& quest) {
    guard_([&] {
        recommended_.clear();
        addQuestDatas(recommended_, {Value(quest)});
    });
}

std::shared_ptr<QuestData> QuestDataManager::getQuestData(const QuestList& list, int32_t id) {
    const auto found = std::ranges::find(list, id, [](const auto& quest) { return quest->getId(); });
    return found == list.end() ? nullptr : *found;
}

std::shared_ptr<QuestData> QuestDataManager::getQuestData(int32_t id) const { return getOrDefault(index_, id); }

void QuestDataManager::addTimedQuests(const ValueMap& block) {
    // The names follow the order of Mission, because the loop uses one number for both: 1 is
    // "alliance" here and kAlliance there. A new pool needs its name at the same position.
    static constexpr std::array<const char*, kMissions> kPools{"daily", "alliance", "vip"};
    for (int32_t pool = kDaily; pool < kMissions; ++pool) {
        // An empty vector still counts and empties its pool, while a missing key leaves the pool
        // as it is.
        if (isValueVector(block, kPools[pool]))
            addDailyQuestDatas(Mission(pool), try_get_value_vector(block, kPools[pool]));
    }
    if (isBaseType(block, "daily_quest_refresh")) RefreshTime_ = try_get_longlong_value(block, "daily_quest_refresh");
    if (isBaseType(block, "daily_quest_vip_box_refresh"))
        VipBoxRefresh_ = try_get_longlong_value(block, "daily_quest_vip_box_refresh");
    if (isBaseType(block, "daily_quest_vip_box_points"))
        VipBoxCurrentPoints_ = try_get_int_value(block, "daily_quest_vip_box_points");
}

void QuestDataManager::addDailyQuestDatas(Mission pool, const ValueVector& quests) {
    guard_([&] {
        DailyQuests& records = pools_[pool];
        records.clear();
        forEachValueMapVector(quests, [&](const ValueMap& quest) {
            // Quests without an id are skipped here, whereas addQuestDatas throws for them.
            // DailyQuestData::fromValueMap relies on the id being present.
            if (containsKey(quest, "id")) updateRecord(records[try_get_int_value(quest, "id")], quest);
        });
    });
}

std::shared_ptr<DailyQuestData> QuestDataManager::getPoolQuest(Mission pool, int32_t id) const {
    return getOrDefault(getQuestsOfType(pool), id);
}

const QuestDataManager::DailyQuests& QuestDataManager::getQuestsOfType(Mission type) const {
    // The type is checked before it is used as an index: kMissions is 3, one past the last of the
    // three pools.
    if (type == kDaily || type == kAlliance) return pools_[type];
    VERIFY(type == kVip);
    return pools_[kVip];
}

// The three parts are independent, so a reply may bring just the count or the reward and keep the
// known quests. When the quests do come, they replace the whole set.
void QuestDataManager::parseChapterQuestData(const ValueMap& reply) {
    if (containsKey(reply, "chapter_complete_nums"))
        chapterCompleteNums_ = try_get_int_value(reply, "chapter_complete_nums");
    if (containsKey(reply, "chapter_reward")) chapterReward_ = rewardOf(reply, "chapter_reward");
    if (containsKey(reply, "chapter_quests")) {
        chapterQuests_.clear();
        forEachValueMapVector(reply, "chapter_quests", [&](const ValueMap& quest) { addChapterQuestData(quest); });
    }
}

void QuestDataManager::addChapterQuestData(const ValueMap& quest) {
    chapterQuests_[try_get_int_value(quest, "id")] = makeRecord<ChapterQuestData>(quest);
}

std::shared_ptr<ChapterQuestData> QuestDataManager::getChapterQuestData(int32_t id) const {
    return getOrDefault(chapterQuests_, id);
}

std::shared_ptr<ChapterQuestData> QuestDataManager::getChapterQuestDataByQuestId(int32_t questId, int32_t grade) const {
    // The map is keyed by the record's own id, so this has to scan, and both the quest id and the
    // grade must match.
    return firstRecord(chapterQuests_, [&](const ChapterQuestData& quest) {
        return quest.getQuestId() == questId && quest.getGrade() == grade;
    });
}

bool QuestDataManager::isChapterComplete() const {
    // With 3 quests a count of 3 or more is complete and 2 is not. Without quests this is false,
    // although isAllChapterComplete is then true. std::ssize keeps the comparison signed.
    return !chapterQuests_.empty() && chapterCompleteNums_ >= std::ssize(chapterQuests_);
}

int32_t QuestDataManager::getCurrentChapterQuestGrade() const {
    return chapterQuests_.empty() ? -1 : chapterQuests_.begin()->second->getGrade();
}

int32_t QuestDataManager::getCurrentChapterQuestId() const {
    return chapterQuests_.empty() ? -1 : chapterQuests_.begin()->second->getQuestId();
}

int32_t QuestDataManager::getUnCollectRewardNum() const {
    return static_cast<int32_t>(std::ranges::count_if(chapterQuests_, [](const auto& entry) {
        return entry.second->getStatus() == ChapterQuestData::kRewardWaiting;
    }));
}

void QuestDataManager::addCityMiniEventDatas(const ValueMap& reply) {
    if (containsKey(reply, "list")) cityMiniEventDatas = readList<CityMiniEventData>(reply, "list");
}

void QuestDataManager::updateCityMiniEventData(const ValueMap& reply) {
    if (!containsKey(reply, "city_mini_event")) return;
    auto event = makeRecord<CityMiniEventData>(try_get_value_map(reply, "city_mini_event"));
    const auto same = std::ranges::find(cityMiniEventDatas, event->getEventId(),
                                        [](const auto& known) { return known->getEventId(); });
    if (same == cityMiniEventDatas.end()) {
        cityMiniEventDatas.push_back(std::move(event));
    } else {
        *same = std::move(event);
    }
}

std::shared_ptr<CityMiniEventData> QuestDataManager::getCityMiniEventDataById(int32_t eventId) const {
    const auto found =
        std::ranges::find(cityMiniEventDatas, eventId, [](const auto& event) { return event->getEventId(); });
    return found == cityMiniEventDatas.end() ? nullptr : *found;
}

void QuestDataManager::addBPDatas(const ValueMap& reply) {
    if (containsKey(reply, "battle_pass"))
        bpRewardData = makeRecord<BPRewardData>(try_get_value_map(reply, "battle_pass"));
    if (containsKey(reply, "battle_pass_quest")) {
        bpTaskDatas = readList<BPTaskData>(reply, "battle_pass_quest");
        // Ordered by hardness, then by id: a task with (1, 9) comes before one with (2, 3).
        std::ranges::sort(bpTaskDatas, {}, [](const auto& task) { return std::pair(task->getHard(), task->getId()); });
    }
    if (containsKey(reply, "battle_pass_leader_board"))
        bpBoardDatas = readList<BPBoardData>(reply, "battle_pass_leader_board");
    if (containsKey(reply, "battle_pass_shop")) bpShopDatas = readList<BPShopData>(reply, "battle_pass_shop");
    if (containsKey(reply, "leaderboard_title_refresh_time"))
        LeaderboardTitleRefreshTime_ = try_get_longlong_value(reply, "leaderboard_title_refresh_time");
}

void QuestDataManager::readBpStatus(const ValueMap& reply) {
    // Reset before the early return, so that a status from an earlier reply cannot outlive one
    // that has none. The season's times, banner and counts stay.
    BpStatus_ = -1;
    if (!containsKey(reply, "battle_pass_status")) return;
    const ValueMap& status = try_get_value_map(reply, "battle_pass_status");
    // The current value is passed as the default, so a missing key changes nothing. For the status
    // that value is the -1 set above.
    BpStatus_ = try_get_int_value(status, "status", BpStatus_);
    BpStartTime_ = try_get_longlong_value(status, "start_time", BpStartTime_);
    BpEndTime_ = try_get_longlong_value(status, "end_time", BpEndTime_);
    BpBanner_ = try_get_string_value(status, "banner", BpBanner_);
    BpRewardSt_ = try_get_int_value(status, "reward_status", BpRewardSt_);
    BpQuestNum_ = try_get_int_value(status, "quest_nums", BpQuestNum_);
}

void QuestDataManager::parseLordQuestData(const ValueMap& reply) {
    // Both keys are required. A reply with just one of them is ignored and the known group stays;
    // otherwise a new group takes its place.
    if (containsKey(reply, "res_upgrade") && containsKey(reply, "user_lord_map_list"))
        lordQuestInfoGroupData = makeRecord<LordQuestInfoGroupData>(reply);
}

void QuestDataManager::parseBeastUnlockQuestData(const ValueMap& reply) {
    if (containsKey(reply, "today_end_time")) beastUnlockTodayEndTime = try_get_longlong_value(reply, "today_end_time");
    // Only the answer to a claim brings what it gave; the list's brings none.
    if ([&] {
            // This object lives only until the lambda returns, so it covers this one test and not
            // the reads that follow.
            const value_reads::OptionalReads onlyForAClaim;
            return containsKey(reply, "reward_object");
        }())
        beastReward_ = rewardOf(reply, "reward_object");
    if (containsKey(reply, "unlock_quest_list")) {
        beastQuests_.clear();
        forEachValueMapVector(reply, "unlock_quest_list",
                              [&](const ValueMap& quest) { addBeastUnlockQuestData(quest); });
    }
}

void QuestDataManager::addBeastUnlockQuestData(const ValueMap& quest) {
    beastQuests_[try_get_int_value(quest, "id")] = makeRecord<BeastUnlockQuestData>(quest);
}

std::shared_ptr<BeastUnlockQuestData> QuestDataManager::getBeastUnlockQuestDataByUniqueSqlId(int32_t id) const {
    return getOrDefault(beastQuests_, id);
}

std::shared_ptr<BeastUnlockQuestData> QuestDataManager::getBeastUnlockQuestDataByTaskId(int32_t taskId) const {
    return firstRecord(beastQuests_, [&](const BeastUnlockQuestData& quest) { return quest.getTaskId() == taskId; });
}

// Counts the tasks whose reward is already collected, unlike getUnCollectRewardNum, which counts
// chapter rewards still waiting.
int32_t QuestDataManager::getBeastFinishCollectRewardNum() const {
    return static_cast<int32_t>(std::ranges::count_if(
        beastQuests_, [](const auto& entry) { return entry.second->getStatus() == BeastUnlockQuestData::kCollected; }));
}

QuestDataManager::QuestDataManager() = default;
QuestDataManager::~QuestDataManager() = default;
