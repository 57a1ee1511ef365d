#pragma once

#include "Classes/Constants/Record.h"

/// A wonder of the world map, with its owner and state. Times are server milliseconds.
class WonderInfoData {
    RECORD(WonderInfoData);
    FIELD(int32_t, Id, "id");
    /// Its WonderBattleConfig row.
    FIELD(int32_t, WonderId, "wonder_id");
    FIELD(int32_t, Status, "status");
    FIELD(std::string, AllianceName, "alliance_name");
    FIELD(std::string, AllianceShortName, "alliance_short_name");
    FIELD(int32_t, Banner1, "banner1");
    FIELD(int32_t, Banner2, "banner2");
    FIELD(int32_t, Banner3, "banner3");
    FIELD(int64_t, WonderStatusTime, "wonder_status_time");
    FIELD(int64_t, WonderCloseTime, "wonder_close_time");
};

/// An alliance's place in the wonder ranking or in the situation ranking of a battle.
class SutiationRankData {
    RECORD(SutiationRankData);
    FIELD(int32_t, Rank, "rank");
    FIELD(int64_t, Score, "score");
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, AllianceName, "alliance_name");
    FIELD(std::string, AllianceShortName, "alliance_short_name");
};
using WonderRankData = SutiationRankData;
