#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Widgets/TableView.h"

// The rows of any table view: each cell holds one content widget under the row tag. Lists that are TableViewLayers
// reach these through the members below; a table that a window or a panel owns calls them itself.
namespace game::ui {

/// The tag of a row's content under its cell, and its z-order there.
constexpr int32_t kTableRowTag = 100;
constexpr int32_t kTableRowZOrder = 500;

/// The content of a cell when it is of class Row; null otherwise.
template <class Row = engine::Widget>
Row* tableRowOf(engine::TableViewCell* cell) {
    return cell ? dynamic_cast<Row*>(cell->getChildByTag(kTableRowTag)) : nullptr;
}

/// The rows of class Row that the table shows, in its order of cells.
template <class Row>
std::vector<Row*> tableRows(const engine::TableView* table) {
    std::vector<Row*> rows;
    if (!table) return rows;
    for (engine::TableViewCell* cell : table->getUsedCells()) {
        if (Row* row = tableRowOf<Row>(cell)) rows.push_back(row);
    }
    return rows;
}

/// The cell for the row at `index`: a reused cell with its content, or a new one holding what `make` gives (nothing
/// when it gives null). The content rests at the cell's bottom-left corner, shown, under the row tag, and is named
/// "Row_<index + 1>". `content` receives it, or null.
engine::TableViewCell* tableRowCell(engine::TableView* table, int32_t index,
                                    const std::function<engine::Widget*()>& make, engine::Widget** content);

/// A new table of `size` over `source`: a vertical list filled from the top, anchored at its lower left; null when it
/// cannot be made.
engine::TableView* topDownTable(engine::TableViewDataSource* source, const engine::Size& size);

/// The content as a row of class Row for the index, or null when it is none or the index lies outside the records.
template <class Row, class Records>
Row* rowForRecord(engine::Widget* content, int32_t index, const Records& records) {
    auto* row = dynamic_cast<Row*>(content);
    return row && index >= 0 && static_cast<size_t>(index) < records.size() ? row : nullptr;
}

/// tableRowCell() for rows of one class, each made by `Row::create()`: the row to fill, or null when the cell holds
/// none or the index lies outside the records. `cell` receives the cell to return.
template <class Row, class Records>
Row* tableRow(engine::TableView* table, int32_t index, const Records& records, engine::TableViewCell** cell) {
    engine::Widget* content = nullptr;
    *cell = tableRowCell(
        table, index, [] { return Row::create(); }, &content);
    return rowForRecord<Row>(content, index, records);
}

}  // namespace game::ui

/// The base of recycled lists: one table view of rows of one size, each row's content cloned from `cellTemplate`.
/// A subclass sets the geometry and the template, answers numberOfCellsInTableView() and tableCellAtIndex() (with
/// prepareCell()), implements onClick() and calls initTableView(). While a window shows, the list takes no touches.
class TableViewLayer : public TouchChainNode, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int32_t kContentZOrder = 400;
    static constexpr int32_t kRowZOrder = game::ui::kTableRowZOrder;
    /// The tag of a row's content under its cell.
    static constexpr int32_t kRowTag = game::ui::kTableRowTag;
    static constexpr float kStatusInterval = 1.0f / 30;

    TableViewLayer();
    ~TableViewLayer() override;

    virtual bool onClick(engine::Touch* touch) = 0;
    /// The parent, when it owns a touch chain.
    virtual TouchChainOwner* getOwner();
    virtual float getActualHeight() { return actualHeight; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    // Taps go through the touch chain, not through the table.
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellHighlight(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
    /// A new border rebuilds the geometry; the same one does nothing.
    virtual void setTopBorder(int32_t border);
    virtual void setBottomBorder(int32_t border);
    virtual int32_t getOnClickEffect() { return kClickEffect; }
    /// Lets the list take touches exactly while no window of the main scene shows.
    virtual void updateTableViewStatus(float seconds);
    virtual engine::RefVector<engine::TableViewCell> getUsedCells();
    /// The rows of class Row on show, in the table's order of cells.
    template <class Row>
    std::vector<Row*> shownRows() {
        return game::ui::tableRows<Row>(tableView);
    }
    /// Offers a tap to the visible rows of class Row on show, until one takes it; true when one did.
    template <class Row>
    bool clickShownRows(engine::Touch* touch) {
        for (Row* row : shownRows<Row>()) {
            if (row->isVisible() && row->onClick(touch)) return true;
        }
        return false;
    }
    /// Lays the table out for the geometry, reloads it, and polls the windows every 1/30 s.
    virtual void initTableView();
    /// The geometry of a list as large as the visible screen, between the two borders, its rows as wide as the list
    /// and `rowHeight` high (or, where each row has a height of its own, a height that stands for them).
    void fitVisibleScreen(float rowHeight, float top, float bottom);
    /// Shows the records after a change: the rows `contentHeight` high in all (some height even for none, which the
    /// table needs), the table laid out the first time and then reloaded, keeping the rows at the top where they are.
    void reloadRows(float contentHeight);
    virtual void resetTableView();
    /// Reloads, keeping the rows at the top of the view where they are.
    virtual void resetTableViewAndHoldPosition();
    /// Lays the table out again after the data changed, keeping the rows at the top of the view where they are.
    void initTableViewAndHoldPosition();
    /// Restores a position saved with the two getters below after the data changed.
    virtual void resetTableViewLocateToPosition(engine::Vec2 offset, engine::Size size);
    /// Zero before the table exists or while it shows no row.
    virtual engine::Vec2 getLastScrollOffset();
    virtual engine::Size getLastScrollContentSize();
    /// Broken geometry is logged; the layout goes ahead with it.
    virtual void checkProperties();
    /// A clone of the template; null without one.
    virtual engine::Widget* createItem(int32_t index);

    void onExit() override;
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool touchesCancelled(const engine::Touches& touches, engine::Event* event) override;
    bool isMoving() override;

    bool onClickWrapper(engine::Touch* touch) { return withClickSound(onClick(touch), getOnClickEffect()); }

protected:
    /// The first steps of every tableCellAtIndex(): a reused cell or a new one with the row's content, which is placed
    /// at the cell's origin, shown, named "Row_<index + 1>" and recorded in `itemWidgets`. `content` receives the
    /// content to fill; null when there is no template.
    engine::TableViewCell* prepareCell(engine::TableView* table, int32_t index, engine::Widget** content);
    /// For lists that lay themselves out (initTableView() makes a vertical list that takes no touches while a window
    /// shows): the layer and its table of `size`, from its lower left corner, rows filled from the top, loaded.
    /// False without a table.
    bool makeTable(const engine::Size& size, engine::TableView::Direction direction);
    /// prepareCell() for rows of one widget class over a list of records: the row to fill for the index, or null when
    /// the cell holds no such row or the index lies outside the records. `cell` receives the cell to return.
    template <class Row, class Records>
    Row* prepareRow(engine::TableView* table, int32_t index, const Records& records, engine::TableViewCell** cell) {
        engine::Widget* content = nullptr;
        *cell = prepareCell(table, index, &content);
        return game::ui::rowForRecord<Row>(content, index, records);
    }

    engine::TableView* tableView = nullptr;
    float actualHeight = 0;
    float width = 0;
    float height = 0;
    float topBorder = 0;
    float bottomBorder = 0;
    float cellWidth = 0;
    float cellHeight = 0;
    /// The content of the rows on show, by row.
    std::unordered_map<int32_t, engine::Widget*> itemWidgets;
    engine::Ref<engine::Widget> cellTemplate;

private:
    bool hasUsedCells() const;
    /// Puts the content at the offset, kept within the rows that there are.
    void holdAt(engine::Vec2 offset);
};
