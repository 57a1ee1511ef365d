/*
 * Keeps the battle pass leaderboards in a table keyed by leader type rather than by row id, and
 * hands out a single board only through the release check.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A battle pass leaderboard, stored under its leader type.
class BpBoardConfig : public TableRow<BpBoardConfig> {
public:
    static constexpr TableSource kTable{.name = "bp_leaderboard"};

    RECORD(BpBoardConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, TitleId, "title_id");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Tips, "tips");
    FIELD(int32_t, Time, "time");
    FIELD(int32_t, LeaderboardId, "leaderboard_id");
    FIELD(int32_t, AvatarhallId, "avatarhall_id");
    FIELD(int32_t, LeaderType, "leader_type");

    int32_t tableKey() const { return LeaderType_; }

    static void loadBpBoardConfig() { table().load(); }
    static Ptr getBpBoardConfig(int32_t leaderType) {
        // The release check is made with the leader type as well, not with `Id`. The full list
        // above skips this check.
        return table().findReleased(leaderType, Released::BpLeaderboard);
    }
    static const Rows& getBpBoardConfigs() { return table().all(); }
};
