#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

/// A row of the battle pass's tab lists: a layout of its own, hung by its lower-left corner, the row as large as it.
class BpListRow : public UIWidget {
protected:
    /// Loads the layout into `slot` and makes it the row's root: once, or afresh when `fresh` (a fill that starts
    /// from a clean layout, the old one removed). False, and the row left empty, without it.
    bool loadRow(engine::Widget*& slot, const char* layout, bool fresh);
};

/// The shape of the battle pass's tab lists: one row of class `Row` a record (`Row::ListInfo`), each row as high as
/// the list says, between the screen's bands and its bottom, filled by the row's `updateList`. A row that answers
/// `onClick` is offered the screen's taps, and one that answers `onTouchBegan` the touches as they begin, in the
/// order of the rows on show, until one takes it.
template <class Row>
class BpListLayer : public TableViewLayer {
public:
    using ListInfo = typename Row::ListInfo;

    int32_t numberOfCellsInTableView(engine::TableView*) override { return static_cast<int32_t>(items.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t) override {
        return {table ? table->getViewSize().width : width, rowHeight};
    }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override {
        engine::Widget* row = nullptr;
        engine::TableViewCell* cell = prepareCell(table, index, &row);
        updateItem(row, index);
        return cell;
    }
    engine::Widget* createItem(int32_t) override { return Row::create(); }
    /// Fills the row from the record of its index; nothing for an index outside the records.
    void updateItem(engine::Widget* row, int32_t index) {
        auto* shown = dynamic_cast<Row*>(row);
        if (shown && index >= 0 && static_cast<size_t>(index) < items.size())
            shown->updateList(items[static_cast<size_t>(index)]);
    }
    bool onClick(engine::Touch* touch) override {
        if constexpr (requires(Row & row, engine::Touch * tap) { row.onClick(tap); }) {
            return clickShownRows<Row>(touch);
        } else {
            return false;
        }
    }
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override {
        if constexpr (requires(Row & row, engine::Touch * tap) { row.onTouchBegan(tap, event); }) {
            if (touches.empty()) return false;
            for (Row* row : shownRows<Row>()) {
                if (row->onTouchBegan(touches[0], event)) return true;
            }
        }
        return false;
    }

    const std::vector<ListInfo>& getItems() const { return items; }

protected:
    /// The list fills the screen's width, under the resource bar, the banner, the tab bar and `band` (the tab's own
    /// header), above the border `bottom`; each row is `row` high, the table's cells start `firstCell` high.
    void initList(float band, float bottom, float row, float firstCell);
    /// Rebuilds the table over `items`; an empty list is `emptyHeight` high.
    void showItems(float emptyHeight = 0) {
        actualHeight = items.empty() ? emptyHeight : rowHeight * static_cast<float>(items.size());
        initTableView();
    }

    std::vector<ListInfo> items;

private:
    float rowHeight = 0;
};

template <class Row>
void BpListLayer<Row>::initList(float band, float bottom, float row, float firstCell) {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder =
        getUIResourceMenuHeight() + BattlepassLayer::topWidgetHeight() + BattlepassLayer::btnsWidgetHeight() + band;
    bottomBorder = bottom;
    cellWidth = width;
    rowHeight = row;
    cellHeight = firstCell;
}
