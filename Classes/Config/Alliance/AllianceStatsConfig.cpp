/*
 * Sorts the released statistics lines by their order, then splits them into sections by type order
 * and appends those to the caller's list.
 */
#include "Classes/Config/Alliance/AllianceStatsConfig.h"

#include "Classes/Config/TableDefinition.h"

template class Table<AllianceStatsConfig>;

void AllianceStatsConfig::getAllAllianceStatsConfigs(std::vector<List>& out) {
    const List lines = sortedBy(table().released(Released::AllianceStats), &AllianceStatsConfig::getOrder);
    for (List& section : groupedBy(lines, &AllianceStatsConfig::getTypeOrder)) out.push_back(std::move(section));
}
