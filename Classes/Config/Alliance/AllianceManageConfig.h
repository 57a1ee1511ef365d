#pragma once

#include <set>

#include "Classes/Config/Table.h"

/// An entry of the alliance's management menu.
class AllianceManageConfig : public TableRow<AllianceManageConfig> {
public:
    static constexpr TableSource kTable{.name = "alliance_manage", .required = "id"};

    RECORD(AllianceManageConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    /// What the screens know the entry by. It has no column of its own.
    FIELD(int32_t, Key, "order");
    FIELD(std::string, Rank, "rank");

    void fromValueMap(const ValueMap& row);
    /// Whether the player's own rank sees this entry.
    bool canShow() const;
    bool isShownToRank(int32_t rank) const { return ranks_.contains(rank); }

    static void loadConfig() { table().load(); }
    static void addAllianceManageConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getAllianceManageConfig(int32_t id) { return table().find(id); }
    static Ptr getAllianceManageConfigByKey(int32_t key);
    /// Appends the released entries that the player sees, and sorts all of `out`.
    static void getAllAllianceManageConfigs(List& out);

private:
    std::set<int32_t> ranks_;
};
