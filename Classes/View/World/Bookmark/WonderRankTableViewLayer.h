#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

/// One alliance of a ranking: its place, name and score. It takes no touches.
class WonderRankWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/ranking_new_04_1";
    enum Kind : int32_t { kWonderRank = 2, kSituationRank = 3 };

    /// One row of a ranking.
    struct ListInfo {
        /// Whose row it is; the wonder rankings fill it with the alliance.
        std::string id;
        std::string allianceId;
        std::string extraText;
        std::string allianceShortName;
        std::string allianceName;
        int32_t rank = 0;
        /// Points, or for the situation ranking a duration in seconds.
        int64_t score = 0;
        int32_t kind = kWonderRank;
        int32_t titleId = 1;
    };

    static WonderRankWidget* create() { return createScreen<WonderRankWidget>(); }

    bool init();
    void updateList(const ListInfo& row);
    bool onTouchBegan(engine::Touch*, engine::Event*) { return false; }

    const ListInfo& getInfo() const { return info; }

private:
    engine::Widget* body = nullptr;
    ListInfo info;
};

/// The alliances of the wonder ranking or of the battle situation, as the world model holds them.
class WonderRankTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 70;
    static constexpr float kBottomBorder = 150;
    static constexpr float kTopGap = 90;
    enum Type : int32_t { kWonderRanking = 1, kSituationRanking = 2 };

    static WonderRankTableViewLayer* create() { return createScreen<WonderRankTableViewLayer>(); }

    bool init();
    void resetOriginTopHeight();
    void addTopHeight(int32_t height);
    /// Rebuilds the rows of the ranking; another type empties the list.
    void updateList(int32_t type);

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    const std::vector<WonderRankWidget::ListInfo>& getRows() const { return rowInfos; }
    float getTopBorder() const { return topBorder; }

private:
    std::vector<WonderRankWidget::ListInfo> rowInfos;
};
