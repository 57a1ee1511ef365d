#pragma once

#include "Classes/Constants/Record.h"

/// One row of a leaderboard.
class RankData {
    RECORD(RankData);
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, Rank, "rank");
    /// "int_value" as a 64-bit integer, or "float_value" as a double; none while no row named either.
    PROPERTY(Value, Point);
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, AllianceName, "alliance_name");
    FIELD(std::string, AllianceShortName, "alliance_short_name");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(std::string, FlagBanner1, "banner1");
    FIELD(std::string, FlagBanner2, "banner2");
    FIELD(std::string, FlagBanner3, "banner3");
    FIELD(int32_t, Head, "head");

    void fromValueMap(const ValueMap& row);
};

/// The holder of first place of one leaderboard.
class FirstRankData : public RankData {
    RECORD(FirstRankData);
    FIELD(int32_t, Type, "type");

    void fromValueMap(const ValueMap& row) {
        RankData::fromValueMap(row);
        readFields(row);
    }
};
