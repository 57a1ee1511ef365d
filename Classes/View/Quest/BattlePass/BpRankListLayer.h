#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Quest/BattlePass/BpListLayer.h"

/// A leaderboard of the season: the title that it awards and, once somebody holds it, the holder's name.
class BpRankItemWidget : public BpListRow {
public:
    struct ListInfo {
        std::string uid;
        std::string allianceId;
        /// Empty while nobody holds the title.
        std::string nickname;
        std::string allianceShortName;
        int32_t titleId = 0;
        int32_t leaderboardId = 0;
    };

    static BpRankItemWidget* create() { return createScreen<BpRankItemWidget>(); }

    bool init();
    void updateList(const ListInfo& info);
    /// Opens the leaderboard's ranking.
    bool onClick(engine::Touch* touch);

    const ListInfo& getInfo() const { return info; }

private:
    engine::Widget* cellWidget = nullptr;
    ListInfo info;
};

/// The ranking tab of the battle pass: one cell a leaderboard of the season, in the season's order.
class BpRankListLayer : public BpListLayer<BpRankItemWidget> {
public:
    static constexpr float kRowHeight = 130;

    static BpRankListLayer* create() { return createScreen<BpRankListLayer>(); }

    bool init();
    void updateList(int32_t);
};
