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

/// One leaderboard category: its name, who holds first place and with what score. A tap opens its board.
class RankCategoryWidget : public RankRowWidget {
public:
    /// One category as shown.
    struct CategoryInfo {
        int32_t type = 0;
        std::string score;
        std::string name;
        std::string firstName;
        /// Who holds first place; only the cards fill it, with the board's tab as its kind.
        game::rank::Holder holder;
    };
    using ItemClicked = std::function<void(int32_t type, const std::string& nameKey)>;

    static constexpr char kLayout[] = "new/ranking_new_02_1";

    static RankCategoryWidget* create() { return createScreen<RankCategoryWidget>(); }
    static float getHeight() { return 90; }
    ~RankCategoryWidget() override;

    bool init();
    void updateCategory(const CategoryInfo& info);
    bool onClick(engine::Touch* touch);

    const CategoryInfo& getInfo() const { return info; }

    ItemClicked onItemClicked = [](int32_t, const std::string&) {};

private:
    CategoryInfo info;
};

/// Every category of a tab, normal or yearly, with its first place, in a recycled table.
class RankCategoryTableViewLayer : public TableViewLayer {
public:
    static RankCategoryTableViewLayer* create() { return createScreen<RankCategoryTableViewLayer>(); }
    ~RankCategoryTableViewLayer() override;

    bool init();
    void updateCategory(RankTab tab, bool yearly);
    void onItemClicked(int32_t type, const std::string& nameKey);

    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    const std::vector<RankCategoryWidget::CategoryInfo>& getCategories() const { return categories; }

private:
    std::vector<RankCategoryWidget::CategoryInfo> categories;
    RankTab tab = RankTab::Player;
    bool yearly = false;
};

/// A featured category as a card: its name, its first place's name and portrait or flag. A tap opens its board.
class NewRankCategoryWidget : public RankRowWidget {
public:
    static constexpr char kLayout[] = "new/ranking_item_avatar_flag_1";

    static NewRankCategoryWidget* create() { return createScreen<NewRankCategoryWidget>(); }
    static float getWidth() { return 220; }
    static float getHeight() { return 240; }
    ~NewRankCategoryWidget() override;

    bool init();
    void updateCategory(const RankCategoryWidget::CategoryInfo& info);
    bool onClick(engine::Touch* touch);

    const RankCategoryWidget::CategoryInfo& getInfo() const { return info; }

    RankCategoryWidget::ItemClicked onItemClicked = [](int32_t, const std::string&) {};

private:
    RankCategoryWidget::CategoryInfo info;
};

/// The featured categories of a tab as cards, two to a row, spread over the panel.
class NewRankTopCategoryScrollLayer : public ScrollLayer {
public:
    static NewRankTopCategoryScrollLayer* create() { return createScreen<NewRankTopCategoryScrollLayer>(); }
    ~NewRankTopCategoryScrollLayer() override;

    bool init();
    void updateCategory(RankTab tab, bool yearly);
    void refreshUIView();
    void onItemClicked(int32_t type, const std::string& nameKey);
    bool onClick(engine::Touch* touch) override;

    const std::vector<RankCategoryWidget::CategoryInfo>& getCategories() const { return categories; }
    float getListHeight() const { return listHeight; }
    std::vector<NewRankCategoryWidget*> getCards() const;

private:
    std::vector<RankCategoryWidget::CategoryInfo> categories;
    RankTab tab = RankTab::Player;
    bool yearly = false;
    float listHeight = 0;
};

namespace game::rank {
/// The categories of a tab and kind with their first places: all of them for the table, the featured ones for the
/// cards, which also carry who holds first place and show a stand-in where nobody does.
std::vector<RankCategoryWidget::CategoryInfo> categoryRows(RankTab tab, bool yearly, bool featured);
/// Where card `index` of `count` stands in a list area of the given width and height: two to a row, spread evenly
/// down the area when it has room, else 2 points apart.
engine::Vec2 cardPosition(size_t index, size_t count, float areaWidth, float areaHeight);
}  // namespace game::rank
