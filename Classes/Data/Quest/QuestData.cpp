/*
 * Fills the quest records from key-value maps. A record takes its plain fields by key, then what
 * needs more work: rewards built through RewardContent, costs and rewards that arrive as JSON
 * text, and nested quests. QuestData also looks up its config row, so its id must be read before
 * that. The group of lord quests answers its status questions from the list it has read.
 */
#include "Classes/Data/Quest/QuestData.h"

#include <algorithm>

#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Plugin/RapidJSONUtil.h"

std::shared_ptr<RewardContent> rewardOf(const ValueMap& map, std::string_view key) {
    const ValueMap& reward = try_get_value_map(map, key);
    return reward.empty() ? nullptr : RewardContent::getRewardContent(reward);
}

void QuestData::fromValueMap(const ValueMap& map) {
    mergeFields(map);
    // The merge comes first because the row is found by the Id_ it sets. Without a row the order
    // is 0, ahead of the positive ones.
    const auto row = QuestDetail::getQuestDetail(Id_);
    ViewOrder_ = row ? row->getViewOrder() : 0;
    reward_ = rewardOf(map, "reward_content");
}

std::string QuestData::getName() const {
    const auto row = QuestDetail::getQuestDetail(Id_);
    return row ? row->getName() : "";
}

void DailyQuestData::fromValueMap(const ValueMap& map) {
    VERIFY(containsKey(map, "id"));
    readFields(map);
    setId(try_get_int_value(map, "id"));
    setUserId(try_get_string_value(map, "uid"));
    // The map gives seconds and the record keeps milliseconds: 1700000000 becomes 1700000000000. A
    // product too large for 64 bits stops at the limit instead of wrapping round.
    setStartTime(saturatingMultiply(try_get_longlong_value(map, "starttime"), int64_t{1000}));
    setEndTime(saturatingMultiply(try_get_longlong_value(map, "endtime"), int64_t{1000}));
    setStatus(try_get_int_value(map, "status"));
    if (isBaseType(map, "reward")) {
        const Value reward = RapidJSONUtil::getValueFromJsonString(try_get_string_value(map, "reward"));
        if (reward.isMap()) {
            for (const auto& [key, value] : reward.asValueMap()) Reward_.emplace(key, value);
        }
    }
    readBoostInfo(map);
}

void ChapterQuestData::fromValueMap(const ValueMap& map) {
    readFields(map);
    reward_ = rewardOf(map, "reward");
}

void CityMiniEventData::fromValueMap(const ValueMap& map) {
    readFields(map);
    reward_ = rewardOf(map, "reward_content");
}

void BeastUnlockQuestData::fromValueMap(const ValueMap& map) {
    readFields(map);
    reward_ = rewardOf(map, "reward");
}

void LordQuestData::fromValueMap(const ValueMap& map) {
    VERIFY(containsKey(map, "id"));
    mergeFields(map);
    // A reward is replaced only when the map brings an object for it, so reading a partial map
    // again keeps the earlier one.
    if (isValueMap(map, "reward_content"))
        rewardContent = RewardContent::getRewardContent(try_get_value_map(map, "reward_content"));
    if (isValueMap(map, "march_reward_content"))
        marchRewardContent = RewardContent::getRewardContent(try_get_value_map(map, "march_reward_content"));
}

void LordQuestInfoGroupData::fromValueMap(const ValueMap& map) {
    mergeFields(map);
    if (containsKey(map, "res_upgrade")) {
        const Value costs = RapidJSONUtil::getValueFromJsonString(try_get_string_value(map, "res_upgrade"));
        if (costs.isMap()) {
            for (const auto& [resource, amount] : costs.asValueMap()) {
                // The key names the resource and the value its amount: {"3": 500} gives the pair
                // (3, 500).
                upgradeCost_ = {Value(resource).asInt(), amount.asInt()};
            }
        }
    }
    if (containsKey(map, "user_lord_map_list")) {
        quests_.clear();
        forEachValueMapVector(map, "user_lord_map_list",
                              [&](const ValueMap& quest) { quests_.push_back(makeRecord<LordQuestData>(quest)); });
    }
}

// With statuses 0 and 2 in one group, isHaveUnFinishTask and isFinishAllTask are both false, so
// neither is the opposite of the other.
bool LordQuestInfoGroupData::all(int32_t status) const {
    return std::ranges::all_of(quests_, [&](const auto& quest) { return quest->getStatus() == status; });
}

bool LordQuestInfoGroupData::isHaveCanReceived() const {
    return std::ranges::any_of(quests_,
                               [](const auto& quest) { return quest->getStatus() == LordQuestData::kClaimable; });
}
