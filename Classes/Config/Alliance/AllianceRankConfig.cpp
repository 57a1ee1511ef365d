/*
 * Derives the lowest rank that holds a privilege from the row's five rank columns, and lists the
 * released privileges in order.
 */
#include "Classes/Config/Alliance/AllianceRankConfig.h"

#include "Classes/Config/TableDefinition.h"

template class Table<AllianceRankConfig>;

void AllianceRankConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    const auto marks = {Rank1_, Rank2_, Rank3_, Rank4_, Rank5_};
    const auto* lowest = std::ranges::find_if(marks, [](int32_t mark) { return mark > 0; });
    // The position of the first positive mark, counted from 1: marks 0, 0, 0, 1, 1 give rank 4.
    RankMin_ = lowest == marks.end() ? 0 : static_cast<int32_t>(lowest - marks.begin()) + 1;
}

int32_t AllianceRankConfig::getMinRank(int32_t id) {
    // An unknown id also yields 0, the same answer as a privilege that no rank holds.
    const Ptr row = getAllianceRankConfig(id);
    return row ? row->getRankMin() : 0;
}

void AllianceRankConfig::getAllianceRankConfigs(List& out) {
    out = sortedBy(table().released(Released::AllianceRank), &AllianceRankConfig::getOrder);
}
