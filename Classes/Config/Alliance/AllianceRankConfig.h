#pragma once

#include "Classes/Config/Table.h"

/// An alliance privilege, and the member ranks that hold it.
class AllianceRankConfig : public TableRow<AllianceRankConfig> {
public:
    static constexpr TableSource kTable{.name = "rank", .required = "id"};

    RECORD(AllianceRankConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Rank1, "rank1");
    FIELD(int32_t, Rank2, "rank2");
    FIELD(int32_t, Rank3, "rank3");
    FIELD(int32_t, Rank4, "rank4");
    FIELD(int32_t, Rank5, "rank5");
    FIELD(int32_t, Order, "order");
    /// The lowest rank that holds it. If none does, this is 0, which every member reaches.
    PROPERTY(int32_t, RankMin);

    void fromValueMap(const ValueMap& row);

    static void loadAllianceRankConfig() { table().load(); }
    static void addRankConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getAllianceRankConfig(int32_t id) { return table().find(id); }
    static int32_t getMinRank(int32_t id);
    /// Replaces `out` by the released privileges, in their order.
    static void getAllianceRankConfigs(List& out);
};
