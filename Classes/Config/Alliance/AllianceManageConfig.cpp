/*
 * Parses the ranks that may see a menu entry and filters the released entries by the player's
 * current rank.
 */
#include "Classes/Config/Alliance/AllianceManageConfig.h"

#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<AllianceManageConfig>;

void AllianceManageConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    // A refilled row must drop its former ranks first. "4|5" then yields the ranks 4 and 5, while
    // an empty column leaves the set empty and hides the entry from all ranks.
    ranks_.clear();
    if (Rank_.empty()) return;
    for (const int32_t rank : getIntVectorFromString(Rank_, "|")) ranks_.insert(rank);
}

bool AllianceManageConfig::canShow() const { return isShownToRank(player::AllianceRank::call()); }

AllianceManageConfig::Ptr AllianceManageConfig::getAllianceManageConfigByKey(int32_t key) {
    return table().findIf([key](const AllianceManageConfig& row) { return row.getKey() == key; });
}

void AllianceManageConfig::getAllAllianceManageConfigs(List& out) {
    for (const Ptr& row : table().released(Released::AllianceManage)) {
        if (row->canShow()) out.push_back(row);
    }
    out = sortedBy(std::move(out), &AllianceManageConfig::getOrder);
}
