#pragma once

#include "Classes/Config/RankDesc.h"
#include "Classes/Logic/FeatureManager.h"

/// Sends the requests for the leaderboards of a rank tab: its first places and the rows of one leaderboard, each in a
/// normal and a yearly kind. The replies fill RankDataManager.
class RankManager : public FeatureManager<RankManager> {
public:
    void init();

    void doGetFirstRankList(RankTab tab);
    void doGetRankList(RankTab tab, int32_t type);
    void doGetYearRankList(RankTab tab, int32_t type);
    void doGetYearFirstRankList(RankTab tab);
};
