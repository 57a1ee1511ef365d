/*
 * Turns battle pass replies into records, expanding the level table to one config per level and
 * then picking the first collectable one. The order in BPRewardData::fromValueMap() matters,
 * because the pick needs the fields and the configs.
 */
#include "Classes/Data/Quest/BattlePassData.h"

#include <algorithm>
#include <cctype>

#include "Classes/Config/RewardContent.h"
#include "Classes/Data/Quest/QuestData.h"

void BPRewardData::fromValueMap(const ValueMap& map) {
    readFields(map);
    readLevels(try_get_value_vector(map, "bp_level_config"));
    findRewardLevel();
}

void BPRewardData::readLevels(const ValueVector& rows) {
    BpRewardConfigs_.clear();
    forEachValueMapVector(rows, [&](const ValueMap& row) {
        const std::vector<int32_t> span = toIntVector(try_get_value_vector(row, "level"));
        if (span.empty()) return;
        const int64_t from = span.front();
        // A "level" of [3, 5] gives levels 3, 4 and 5, which share one reward object; [3] gives
        // only 3, and [5, 3] none. The sum is made in 64 bits, so the cap cannot overflow.
        const int64_t to = std::min<int64_t>(span.size() > 1 ? span[1] : from, from + kMaxLevelsPerRow - 1);
        const auto reward = rewardOf(row, "reward");
        for (int64_t level = from; level <= to; ++level) {
            BpRewardConfigs_.push_back(std::make_shared<BpRewardConfig>(
                BpRewardConfig{static_cast<int32_t>(level), reward, try_get_int_value(row, "special_lv"),
                               try_get_int_value(row, "season_gold")}));
        }
    });
}

void BPRewardData::findRewardLevel() {
    RewardLevels_.clear();
    // Flags go by position, not by level number. With levels 1 to 3 reached and flags "210", level
    // 2 is picked if RewardTimes_ is 5, otherwise level 3.
    for (size_t i = 0; i < BpRewardConfigs_.size(); ++i) {
        const int32_t level = BpRewardConfigs_[i]->level;
        if (level > Level_) continue;
        // A character that is no digit reads as 0, as a text without a number does.
        const char mark = i < RewardFlag_.size() ? RewardFlag_[i] : '0';
        const int32_t flag = std::isdigit(static_cast<unsigned char>(mark)) ? mark - '0' : 0;
        if (flag == 0 || (flag == 1 && RewardTimes_ == kRewardTimesAgain)) {
            RewardLevels_.push_back(level);
            return;
        }
    }
}

void BPTaskData::fromValueMap(const ValueMap& map) {
    readFields(map);
    reward_ = rewardOf(map, "reward");
}
