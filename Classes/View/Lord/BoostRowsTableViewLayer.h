#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Lord/BoostItemWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"

/// A list of boost rows, each as high as its kind, that takes no taps.
class BoostRowsTableViewLayer : public TableViewLayer {
public:
    bool onClick(engine::Touch*) override { return false; }
    int32_t numberOfCellsInTableView(engine::TableView*) override { return static_cast<int32_t>(rows.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    void updateItem(engine::Widget* widget, const BoostItemWidget::Info& info);

    const std::vector<BoostItemWidget::Info>& getRows() const { return rows; }

protected:
    /// Measures the rows and reloads the list.
    void showRows();

    std::vector<BoostItemWidget::Info> rows;
    std::vector<float> heights;
};
