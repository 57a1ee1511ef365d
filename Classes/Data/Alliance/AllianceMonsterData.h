#pragma once

#include "Classes/Constants/Record.h"

/// An alliance monster that can be summoned, as the server's list describes it.
class AllianceMonsterData {
public:
    RECORD(AllianceMonsterData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, AniIdle, "ani_idle");
    FIELD(std::string, BgImage, "bg_image");
    FIELD(std::string, ItemBox, "item_box");
    /// The souls that summoning it takes.
    FIELD(int32_t, Cost, "cost");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, RefreshTime, "refresh_time");
    FIELD(int64_t, ReleaseEnd, "release_end");
};

/// One member's line in the alliance monster's soul log.
class AllianceMonsterSoulLogData {
public:
    RECORD(AllianceMonsterSoulLogData);
    /// The member's player id.
    FIELD(std::string, Id, "id");
    FIELD(std::string, Nickname, "nickname");
    FIELD(int32_t, SoulTimes, "soul_times");
    FIELD(int32_t, Soul, "soul");
};
