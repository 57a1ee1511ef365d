/*
 * Holds one row for each mix of materials, with six counts beside six rates. Rows come from the
 * table's load and are found by id or walked as a whole; there is no function here for adding a
 * single row.
 */
#pragma once

#include "Classes/Config/Table.h"

/// For a mix of materials, counted by quality, the chance of each quality of the forged piece.
class RateEquipmentConfig : public TableRow<RateEquipmentConfig> {
public:
    static constexpr TableSource kTable{.name = "rate_equipment", .loading = Loading::Preloaded};

    RECORD(RateEquipmentConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Num1, "num1");
    FIELD(int32_t, Num2, "num2");
    FIELD(int32_t, Num3, "num3");
    FIELD(int32_t, Num4, "num4");
    FIELD(int32_t, Num5, "num5");
    FIELD(int32_t, Num6, "num6");
    // The rates are kept as text and default to "0" rather than to empty text, so a rate that was
    // never filled still reads as a number.
    FIELD(std::string, Rate1, "rate1", "0");
    FIELD(std::string, Rate2, "rate2", "0");
    FIELD(std::string, Rate3, "rate3", "0");
    FIELD(std::string, Rate4, "rate4", "0");
    FIELD(std::string, Rate5, "rate5", "0");
    FIELD(std::string, Rate6, "rate6", "0");

    static void loadRateEquipmentConfig() { table().load(); }
    static Ptr getRateEquipmentConfig(int32_t id) { return table().find(id); }
    static const Rows& getRateEquipmentConfigs() { return table().all(); }
};
