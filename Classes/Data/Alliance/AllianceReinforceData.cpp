/*
 * Turns the embassy's soldier counts into barrack rows marked as unlocked, keyed by the numeric
 * soldier id, and starts each read from an empty map.
 */
#include "Classes/Data/Alliance/AllianceReinforceData.h"

#include <cstdlib>

#include "Classes/Data/Battle/BarrackData.h"

void AllianceReinforceData::fromValueMap(const ValueMap& map) {
    readFields(map);
    Soldiers_.clear();
    for (const auto& [soldier, count] : try_get_value_map(map, "soldiers")) {
        if (count.asLongLong() < 1) continue;
        auto row = std::make_shared<BarrackData>();
        row->setSoldierId(std::atoi(soldier.c_str()));
        row->setSoldierNums(count.asInt());
        row->setUnlock(1);
        Soldiers_[row->getSoldierId()] = row;
    }
}
