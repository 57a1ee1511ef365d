#pragma once

#include <cstdint>
#include <string>

#include "Classes/Config/RankDesc.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class NewRankListScrollLayer;
class RankTableViewLayer;

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine

/// One leaderboard: every ranked lord or alliance of a category in order, under a line with the player's own place
/// and, for a yearly board, the time left to the next yearly ranking. Opened by the category screens.
class RankLayer : public TouchChainMiddleLayer {
public:
    static RankLayer* create() { return createScreen<RankLayer>(); }
    ~RankLayer() override;

    bool init();
    /// Asks for the board; while one is on its way, another is not asked for.
    void updateRank(RankTab tab, int32_t type, const std::string& nameKey, bool yearly);
    /// The board that was asked for has come.
    void onRankDataUpdated(engine::Payload payload);
    void updateMyRank();
    void update(float seconds) override;
    bool onClick(engine::Touch*) override { return false; }

    bool isLoading() { return isBusy(this); }
    RankTableViewLayer* getTableList() const { return tableList; }
    NewRankListScrollLayer* getScrollList() const { return scrollList; }
    engine::Widget* getHeader() const { return headerWidget; }

private:
    std::string countdownText() const;

    engine::Widget* rootWidget = nullptr;
    engine::Widget* headerWidget = nullptr;
    RankTableViewLayer* tableList = nullptr;
    NewRankListScrollLayer* scrollList = nullptr;
    engine::ColorLayer* dimMask = nullptr;
    RankTab tab = RankTab::Player;
    int32_t type = 0;
    bool yearly = false;
    int32_t frameCount = 0;
    bool newLayout = false;
};
