#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Rank/RankTabPanel.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Core/NotificationCenter.h"

class NewRankTopCategoryScrollLayer;

/// The entry to the leaderboards: the lords' and the alliances' categories, each with its first place, and a tap on
/// one opens its board. With the new look the featured categories come first, as cards over a bar that opens the
/// whole table.
class RankCategoryLayer : public RankTabPanel {
public:
    static RankCategoryLayer* create() { return createScreen<RankCategoryLayer>(); }
    ~RankCategoryLayer() override;

    bool init();
    /// Chooses the tab and asks for its first places; nothing while they are on their way.
    void updateCategory(RankTab chosen);
    /// The first places that were asked for have come.
    void onFirstRankingListUpdated(engine::Payload payload);
    /// The wait ended without them.
    void onWaitEnded(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    NewRankTopCategoryScrollLayer* getTopCategories() const { return topCategories; }
    engine::Widget* getBottomBar() const { return bottomBar; }
    bool isNewLayout() const { return newLayout; }

private:
    /// The table in place of the cards and their bar.
    void showWholeTable();
    void chooseTab(RankTab chosen);

    NewRankTopCategoryScrollLayer* topCategories = nullptr;
    engine::Widget* bottomBar = nullptr;
    bool newLayout = false;
    PoolList pool;
};
