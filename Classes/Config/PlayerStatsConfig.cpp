#include "Classes/Config/PlayerStatsConfig.h"

#include "Classes/Config/TableDefinition.h"

template class Table<PlayerStatsConfig>;

void PlayerStatsConfig::getAllPlayerStatsConfigs(std::vector<List>& out) {
    const List statistics = sortedBy(table().released(Released::PlayerStats), &PlayerStatsConfig::getOrder);
    for (List& section : groupedBy(statistics, &PlayerStatsConfig::getTypeOrder)) out.push_back(std::move(section));
}
