#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Config/RankDesc.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Rank/RankRowWidget.h"
#include "Classes/View/Rank/RankRows.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/TableViewLayer.h"

/// One place of a leaderboard: its medal or number, the lord's or alliance's name and the score. A tap opens the
/// profile behind it.
class RankWidget : public RankRowWidget {
public:
    /// One row as shown.
    struct RankInfo {
        int32_t rank = 0;
        std::string score;
        std::string name;
        game::rank::Holder holder;
    };
    using ItemClicked = std::function<void(int32_t kind, const std::string& uid, const std::string& allianceId)>;

    static constexpr char kLayout[] = "new/ranking_new_04_1";

    static RankWidget* create() { return createScreen<RankWidget>(); }
    static float getHeight() { return 70; }
    ~RankWidget() override;

    bool init();
    void updateRank(const RankInfo& info);
    bool onClick(engine::Touch* touch);

    const RankInfo& getInfo() const { return info; }

    ItemClicked onItemClicked = [](int32_t, const std::string&, const std::string&) {};

private:
    RankInfo info;
};

/// The rows of one leaderboard, as the rank manager holds them, in a recycled table.
class RankTableViewLayer : public TableViewLayer {
public:
    static RankTableViewLayer* create() { return createScreen<RankTableViewLayer>(); }
    ~RankTableViewLayer() override;

    bool init();
    /// Rebuilds the rows of the board; a board that the tables do not know leaves them as they are.
    void updateRank(RankTab tab, int32_t type, bool yearly);
    void onItemClicked(int32_t kind, const std::string& uid, const std::string& allianceId);

    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    const std::vector<RankWidget::RankInfo>& getRows() const { return rows; }

private:
    std::vector<RankWidget::RankInfo> rows;
};

/// One of the first three places: a large row on the place's background, with the medal and the lord's portrait or the
/// alliance's flag.
class NewRankWidget : public RankRowWidget {
public:
    static constexpr char kLayout[] = "new/ranking_item_list_flag_1";

    static NewRankWidget* create() { return createScreen<NewRankWidget>(); }
    static float getHeight() { return 110; }
    ~NewRankWidget() override;

    bool init();
    void updateRank(const RankWidget::RankInfo& info);
    bool onClick(engine::Touch* touch);

    const RankWidget::RankInfo& getInfo() const { return info; }

    RankWidget::ItemClicked onItemClicked = [](int32_t, const std::string&, const std::string&) {};

private:
    RankWidget::RankInfo info;
};

/// The rows of one leaderboard with the first three as large rows, in a scrolling panel that is rebuilt for each board.
class NewRankListScrollLayer : public ScrollLayer {
public:
    /// How many rows at the top are large ones.
    static constexpr size_t kLargeRows = 3;

    static NewRankListScrollLayer* create() { return createScreen<NewRankListScrollLayer>(); }
    ~NewRankListScrollLayer() override;

    bool init();
    void updateRank(RankTab tab, int32_t type, bool yearly);
    void refreshUIView();
    void onItemClicked(int32_t kind, const std::string& uid, const std::string& allianceId);
    bool onClick(engine::Touch* touch) override;

    const std::vector<RankWidget::RankInfo>& getRows() const { return rows; }
    float getContentHeight() const { return actualHeight; }
    /// The row widget of a place, counted from 0; null beyond the list.
    engine::Widget* getRowWidget(size_t index) const;

private:
    std::vector<RankWidget::RankInfo> rows;
};

namespace game::rank {
/// The rows of a board by ascending place; false, and the rows as they were, for a board that the tables do not know.
bool rankRows(RankTab tab, int32_t type, bool yearly, std::vector<RankWidget::RankInfo>& rows);
}  // namespace game::rank
