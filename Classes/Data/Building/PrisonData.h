#pragma once

#include "Classes/Constants/Record.h"

enum class PrisonStatus : int32_t { Held = 0, InQueue = 2 };

/// Another player's hero in the city's prison. Its times are server milliseconds.
class PrisonData {
    RECORD(PrisonData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, CaptureUid, "capture_uid");
    FIELD(int32_t, CaptureServerId, "capture_server_id");
    FIELD(std::string, HeroName, "hero_name");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceShortName, "alliance_short_name");
    FIELD(int32_t, Head, "head");
    FIELD(int32_t, Level, "level");
    FIELD(double, Bounty, "bounty");
    FIELD(int64_t, CaptureTime, "capture_time");
    FIELD(int64_t, ExecuteTime, "execute_time");
    FIELD(int64_t, ReleaseTime, "release_time");
    FIELD(int32_t, QueueId, "queueid");
    FIELD(int64_t, QueueStartTime, "queue_starttime");
    FIELD(int64_t, QueueEndTime, "queue_endtime");
    FIELD(PrisonStatus, Status, "status");
    FIELD(int32_t, X, "x");
    FIELD(int32_t, Y, "y");
    FIELD(int32_t, WorldServerId, "world_server_id");
    /// Whether the hero may be executed at all.
    FIELD(bool, Execute, "execute");

    bool canExecute() const;
    bool canRelease() const;
    bool isShowExecuteTime() const;
    /// Only while no countdown to the execution runs.
    bool isShowReleaseTime() const;
    /// The seconds left of the countdown that `status` shows, and its whole length.
    int64_t getDiffTime(PrisonStatus status) const;
    int64_t getTotalTime(PrisonStatus status) const;

private:
    /// The start and end of that countdown; both are now if there is none.
    std::pair<int64_t, int64_t> countdown(PrisonStatus status, int64_t now) const;
};

/// A hero whom a player has executed, or has lost.
class GraveData {
    RECORD(GraveData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, HeroName, "hero_name");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceShortName, "alliance_short_name");
    FIELD(int32_t, AllianceRank, "alliance_privilege");
    FIELD(int32_t, VipLevel, "vip");
    FIELD(int32_t, Head, "hero_head");
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, UpdateTime, "updatetime");
    FIELD(int32_t, Type, "type");
};
