/*
 * Feeds a table from the stored rows: showRows measures them once, and the size queries are
 * answered from those heights. Since cells are recycled, tableCellAtIndex writes the record into
 * its widget on every request.
 */
#include "Classes/View/Lord/BoostRowsTableViewLayer.h"

#include "Classes/Constants/Guard.h"
#include "Engine/Widgets/TableView.h"

// The heights run parallel to the rows, so a change to the rows needs this call before the table
// asks for sizes again.
void BoostRowsTableViewLayer::showRows() {
    heights.clear();
    for (const BoostItemWidget::Info& row : rows) heights.push_back(BoostItemWidget::getHeight(row.type));
    resetTableView();
}

engine::Size BoostRowsTableViewLayer::tableCellSizeForIndex(engine::TableView* table, int32_t index) {
    const float rowWidth = table ? table->getViewSize().width : width;
    // An index outside the measured rows gets the default cell height.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < heights.size())) return {rowWidth, cellHeight};
    return {rowWidth, heights[static_cast<size_t>(index)]};
}

engine::TableViewCell* BoostRowsTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = prepareRow<BoostItemWidget>(table, index, rows, &cell)) {
        row->setEnabled(false);
        row->setTouchEnabled(false);
        updateItem(row, rows[static_cast<size_t>(index)]);
    }
    return cell;
}

engine::Widget* BoostRowsTableViewLayer::createItem(int32_t) { return BoostItemWidget::create(); }

void BoostRowsTableViewLayer::updateItem(engine::Widget* widget, const BoostItemWidget::Info& info) {
    if (auto* row = dynamic_cast<BoostItemWidget*>(widget)) row->updateInfo(info);
}
