#pragma once

#include "Classes/Config/Table.h"

/// A line of the alliance's statistics page.
class AllianceStatsConfig : public TableRow<AllianceStatsConfig> {
public:
    static constexpr TableSource kTable{.name = "alliance_stats", .required = "id"};

    RECORD(AllianceStatsConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, TypeOrder, "type_order");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Key, "key");
    /// 1 if only the alliance's own members see the line.
    FIELD(int32_t, Lock, "lock");

    static void loadConfig() { table().load(); }
    static void addAllianceStatsConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getAllianceStatsConfig(int32_t id) { return table().find(id); }
    /// Appends one list of released lines for each section.
    static void getAllAllianceStatsConfigs(std::vector<List>& out);
};
