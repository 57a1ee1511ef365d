#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

/// A leaderboard of the season: the title that it awards and, once somebody holds it, the holder's name.
class BpRankItemWidget : public UIWidget {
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
class BpRankListLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 130;

    static BpRankListLayer* create() { return createScreen<BpRankListLayer>(); }

    bool init();
    void updateList(int32_t);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;
    bool touchesBegan(const engine::Touches&, engine::Event*) override { return false; }

    const std::vector<BpRankItemWidget::ListInfo>& getItems() const { return items; }

private:
    std::vector<BpRankItemWidget::ListInfo> items;
};
