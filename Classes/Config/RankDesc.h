#pragma once

#include "Classes/Config/Table.h"

enum class RankTab : int32_t { Player = 0, Alliance = 1 };

/// A leaderboard. ConfigManager finds and lists them.
class RankDesc : public TableRow<RankDesc> {
public:
    /// How a score is written.
    enum class ValueType : int32_t { Integer = 0, Decimal = 1, Seconds = 2 };

    static constexpr TableSource kTable{.name = "leaderboard_des", .loading = Loading::Preloaded};

    RECORD(RankDesc);
    FIELD(int32_t, Id, "id");
    FIELD(RankTab, Tab, "tab");
    FIELD(int32_t, Type, "type");
    FIELD(ValueType, ValueType, "value_type");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Year, "year");
    FIELD(int32_t, Top6, "top6", -1);
    FIELD(int32_t, Icon, "icon");

    bool isYear() const { return Year_ > 0; }

    static void loadRankDesc() { table().load(); }
    static void addRandDesc(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
};
