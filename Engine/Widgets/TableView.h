#pragma once

#include <map>

#include "Engine/Widgets/PanZoomView.h"

namespace engine {

class TableView;

/// The holder of one row's content, reused for other rows.
class TableViewCell : public Node {
public:
    static constexpr int32_t kNoIndex = -1;

    CREATE_WITH_INIT(TableViewCell)
    /// The row that it shows.
    int32_t getIndex() const { return index_; }

private:
    friend class TableView;
    int32_t index_ = kNoIndex;
};

/// Supplies a table's rows.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int32_t numberOfCellsInTableView(TableView* table) = 0;
    /// Should reuse the table's dequeueCell() if that gives one. Null leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int32_t index) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int32_t /*index*/) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* /*table*/) { return {}; }
};

/// Hears of what happens to a table's cells.
class TableViewDelegate : public PanZoomViewDelegate {
public:
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

/// A list, vertical and top-down at first, that has cells only for the rows in view. Only a reload looks at every row,
/// and only at its size.
class TableView : public PanZoomView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    CREATE_WITH_INIT(TableView)
    /// The rows are loaded by reloadData(), or else when the table enters the scene.
    bool init(TableViewDataSource* source, Size viewSize);

    void setDataSource(TableViewDataSource* source) { source_ = source; }
    TableViewDataSource* getDataSource() const { return source_.get(); }
    void setDelegate(TableViewDelegate* delegate);
    void setVerticalFillOrder(VerticalFillOrder order);
    void setDirection(Direction direction) override;
    void setViewSize(Size size) override;

    /// Recycles every cell, asks for the rows again, and shows row 0.
    void reloadData();
    /// Asks again for one row, if it is in view.
    void updateCellAtIndex(int32_t index);
    /// A cell to reuse, or null.
    TableViewCell* dequeueCell();
    /// Null unless the row is in view.
    TableViewCell* cellAtIndex(int32_t index) const;
    /// In row order.
    RefVector<TableViewCell> getUsedCells() const;

    void onEnter() override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchesDropped() override { unhighlight(); }
    void onScrolled() override;

private:
    bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
    bool isTopDown() const { return !isHorizontal() && order_ == VerticalFillOrder::TopDown; }
    int32_t getRowCount() const { return static_cast<int32_t>(starts_.size()) - 1; }
    double distanceFromStart(Vec2 containerPoint) const;
    int32_t rowAt(double distance) const;
    void reloadIfLoaded();
    void loadRows();
    void fitContentToRows();
    void updateCells();
    void showRowsInView();
    void showRow(int32_t index);
    void recycle(int32_t index);
    void unhighlight();

    WeakInterface<TableViewDataSource> source_;
    WeakInterface<TableViewDelegate> tableDelegate_;
    VerticalFillOrder order_ = VerticalFillOrder::TopDown;
    std::vector<double> starts_{0};  // each row's distance from the start of row 0, then the total
    std::map<int32_t, Ref<TableViewCell>> used_;
    RefVector<TableViewCell> spare_;
    Ref<TableViewCell> highlighted_;
    bool loaded_ = false;
    // What the source or the delegate asks for while the cells are being updated is done after that.
    bool updating_ = false;
    bool cellsStale_ = false;
    bool reloadWanted_ = false;
};

}  // namespace engine
