#pragma once

#include "Classes/Constants/Record.h"

class CasinoDesc;

/// The player's chips and free plays in the casino.
class CasinoData {
    RECORD(CasinoData);
    /// Counts by chip type.
    FIELD(ValueMap, Chips, "chips");
    FIELD(int32_t, FreeTimes, "free_times");
    FIELD(int64_t, NextFreeTimestamp, "next_free_timestamp");
    FIELD(int32_t, ChipConvertFlag, "chip_convert_flag");

    /// The chips that this lottery takes.
    int64_t getChip(const std::shared_ptr<CasinoDesc>& lottery) const;

    /// Null before the first casino reply.
    static std::shared_ptr<CasinoData> getCasinoData();
    static void setCasinoData(const ValueMap& reply);
    static void resetCasinoData();
};
