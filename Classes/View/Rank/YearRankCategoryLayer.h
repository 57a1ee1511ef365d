#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Rank/RankTabPanel.h"
#include "Engine/Core/NotificationCenter.h"

/// The yearly leaderboards' categories, of lords and of alliances, each with its yearly first place; a tap opens the
/// yearly board, and the bar under them explains the yearly ranking.
class YearRankCategoryLayer : public RankTabPanel {
public:
    static YearRankCategoryLayer* create() { return createScreen<YearRankCategoryLayer>(); }
    ~YearRankCategoryLayer() override;

    bool init();
    /// Chooses the tab and asks for its yearly first places; nothing while they are on their way.
    void updateCategory(RankTab chosen);
    /// The yearly first places that were asked for have come.
    void onFirstRankingListUpdated(engine::Payload payload);
    /// The wait ended without them.
    void onWaitEnded(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    engine::Widget* getExplanation() const { return explanationWidget; }

private:
    engine::Widget* explanationWidget = nullptr;
};
