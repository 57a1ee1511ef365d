#pragma once

#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/BoostItemWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"

/// The lower half of a lord's page: the titles, yearly-rank avatars and camps that the lord holds, on the player's own
/// page the city's active buffs, and the lord's statistics by the tabs of the statistics table.
class LordInfoTableViewLayer : public TableViewLayer {
public:
    static LordInfoTableViewLayer* create() { return createScreen<LordInfoTableViewLayer>(); }

    bool init();
    /// Builds the rows for the lord anew; without a record of the lord the list stays as it is.
    void updateLordInfo(const std::string& uid);
    /// The rows of the city's buffs, from the player's own data.
    std::vector<BoostItemWidget::Info> getCityBuffInfos() const;

    bool onClick(engine::Touch*) override { return false; }
    int32_t numberOfCellsInTableView(engine::TableView*) override { return static_cast<int32_t>(rows.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    void updateItem(engine::Widget* widget, const BoostItemWidget::Info& info);

    const std::vector<BoostItemWidget::Info>& getRows() const { return rows; }

private:
    void addStatistics(const std::string& uid);

    std::vector<BoostItemWidget::Info> rows;
    std::vector<float> heights;
};
