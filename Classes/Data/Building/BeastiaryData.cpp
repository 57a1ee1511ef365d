/*
 * Reads a beast and sums its evolved bonuses by id, and answers questions about levels from the
 * configuration. The experience in the level rows is a running total, so progress within a level
 * is found by subtracting.
 */
#include "Classes/Data/Building/BeastiaryData.h"

#include "Classes/Config/Beast/SuperBeastLevelConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Constants/Numbers.h"

namespace {

constexpr int32_t kLevelCapColumn = 9;

SuperBeastLevelConfig::Ptr levelRow(int32_t level, int32_t type) {
    return SuperBeastLevelConfig::table().findIf(
        [&](const auto& row) { return row.getLevel() == level && row.getType() == type; });
}

// Gives 0 when no released row matches, which getLevelMaxExp relies on.
int64_t releasedExp(int64_t level, int32_t type) {
    int64_t exp = 0;
    for (const auto& row : SuperBeastLevelConfig::table().released(Released::SuperBeastLv)) {
        if (row->getLevel() == level && row->getType() == type) exp = row->getExp();
    }
    return exp;
}

}  // namespace

void BeastiaryData::fromValueMap(const ValueMap& map) {
    readFields(map);
    totals_.clear();
    for (const EvolveProperty& property : OrignalEvolveProperty_) {
        // Two bonuses of id 7 with 1.5 and 2 become one of 3.5, which keeps the other fields of
        // the first.
        const auto [total, isFirst] = totals_.try_emplace(property.getId(), property);
        if (!isFirst) total->second.setValue(total->second.getValue() + property.getValue());
    }
}

int32_t BeastiaryData::getLevelExp(int32_t level, int32_t exp, int32_t type) {
    const auto row = levelRow(level, type);
    // With 250 in all and a row that starts at 200, 50 is left.
    return row ? num_to_int(int64_t{exp} - row->getExp()) : 0;
}

int32_t BeastiaryData::getLevelMaxExp(int32_t level, int32_t type) {
    // If the next level is not released, the difference is 0 minus this level's total, and max
    // turns it into 0.
    return std::max(0, num_to_int(releasedExp(level + int64_t{1}, type) - releasedExp(level, type)));
}

bool BeastiaryData::needEvolution(int32_t level, int32_t quality, int32_t type) {
    const auto row = levelRow(level, type);
    return row && row->getQuality() != quality;
}

bool BeastiaryData::isReachMaxLv(int32_t level, int32_t) {
    // Without the limits the cap is 0, so every level from 0 up counts as the highest.
    const auto limits = ConfigManager::getInstance()->getDataConfig("max_num_5");
    return (limits ? limits->getValue(kLevelCapColumn) : 0) <= level;
}
