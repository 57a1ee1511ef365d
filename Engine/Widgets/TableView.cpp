#include "Engine/Widgets/TableView.h"

namespace engine {
namespace {

/// Ends the updating for a source that reloads the table whenever it is asked for a cell.
constexpr int32_t kMaxUpdatePasses = 4;

}  // namespace

bool TableView::init(TableViewDataSource* source, Size viewSize) {
    source_ = source;
    setDirection(Direction::Vertical);
    return PanZoomView::init(viewSize);
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    PanZoomView::setDelegate(delegate);
    tableDelegate_ = delegate;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (std::exchange(order_, order) != order) reloadIfLoaded();
}

void TableView::setDirection(Direction direction) {
    const bool wasHorizontal = isHorizontal();
    PanZoomView::setDirection(direction);
    if (isHorizontal() != wasHorizontal) reloadIfLoaded();
}

void TableView::setViewSize(Size size) {
    const float growth = size.height - getViewSize().height;
    PanZoomView::setViewSize(size);
    if (!loaded_ || growth == 0) return;
    if (isTopDown()) getContainer()->setPositionY(getContentOffset().y + growth);
    fitContentToRows();
    getContainer()->setPosition(meetBoards(getContentOffset()));
    // The cells wait for the next frame: the caller may be about to reload them from other data.
    Scheduler::getInstance()->runOnMainThread(this, [this] { updateCells(); });
}

void TableView::onEnter() {
    PanZoomView::onEnter();
    if (!loaded_) reloadData();
}

void TableView::reloadIfLoaded() {
    if (loaded_) reloadData();
}

void TableView::reloadData() {
    loaded_ = reloadWanted_ = true;
    updateCells();
}

void TableView::updateCellAtIndex(int32_t index) {
    if (updating_ || !used_.contains(index)) return;
    recycle(index);
    updateCells();
}

TableViewCell* TableView::dequeueCell() {
    if (spare_.empty()) return nullptr;
    TableViewCell* cell = spare_.back();
    cell->retain();
    cell->autorelease();
    spare_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(int32_t index) const {
    const auto found = used_.find(index);
    return found == used_.end() ? nullptr : found->second.get();
}

RefVector<TableViewCell> TableView::getUsedCells() const {
    RefVector<TableViewCell> cells;
    for (const auto& [index, cell] : used_) cells.push_back(cell);
    return cells;
}

// Rows

void TableView::fitContentToRows() {
    const Size view = getViewSize();
    const double total = starts_.back();
    // Short content rests at the top, so a bottom-up table is never shorter than its view.
    setContentSize(isHorizontal() ? Size(total, view.height)
                                  : Size(view.width, isTopDown() ? total : std::max<double>(total, view.height)));
}

double TableView::distanceFromStart(Vec2 containerPoint) const {
    if (isHorizontal()) return containerPoint.x;
    return isTopDown() ? starts_.back() - containerPoint.y : containerPoint.y;
}

int32_t TableView::rowAt(double distance) const {
    return static_cast<int32_t>(std::ranges::upper_bound(starts_, distance) - starts_.begin()) - 1;
}

void TableView::onScrolled() {
    updateCells();
    PanZoomView::onScrolled();
}

void TableView::updateCells() {
    cellsStale_ = true;
    if (std::exchange(updating_, true)) return;
    const Ref<TableView> keep = this;
    for (int32_t pass = 0; cellsStale_ && pass < kMaxUpdatePasses; ++pass) {
        if (std::exchange(reloadWanted_, false)) loadRows();
        cellsStale_ = reloadWanted_;
        showRowsInView();
    }
    updating_ = false;
}

void TableView::loadRows() {
    while (!used_.empty()) recycle(used_.rbegin()->first);
    starts_.resize(1);
    if (TableViewDataSource* source = source_.get()) {
        const int32_t count = source->numberOfCellsInTableView(this);
        for (int32_t index = 0; index < count; ++index) {
            const Size size = source->tableCellSizeForIndex(this, index);
            starts_.push_back(starts_.back() + std::max(isHorizontal() ? size.width : size.height, 0.0f));
        }
    }
    fitContentToRows();
    setContentOffset({0, isTopDown() ? minContainerOffset().y : 0});
}

void TableView::showRowsInView() {
    const double one = distanceFromStart(-getContentOffset());
    const double other = distanceFromStart(getViewSize().toVec2() - getContentOffset());
    const int32_t first = std::max(rowAt(std::min(one, other)), 0);
    const auto end = std::min(
        static_cast<int32_t>(std::ranges::lower_bound(starts_, std::max(one, other)) - starts_.begin()), getRowCount());
    while (!used_.empty() && used_.begin()->first < first) recycle(used_.begin()->first);
    while (!used_.empty() && used_.rbegin()->first >= end) recycle(used_.rbegin()->first);
    for (int32_t index = first; index < end && !reloadWanted_; ++index) {
        if (!used_.contains(index)) showRow(index);
    }
}

void TableView::showRow(int32_t index) {
    TableViewDataSource* source = source_.get();
    // The data may have shrunk since the reload.
    if (!source || index >= source->numberOfCellsInTableView(this)) return;
    TableViewCell* cell = source->tableCellAtIndex(this, index);
    if (!cell) return;
    const double start = starts_[index];
    cell->index_ = index;
    cell->setAnchorPoint(anchors::kBottomLeft);
    cell->setPosition(isHorizontal() ? Vec2(start, 0)
                                     : Vec2(0, isTopDown() ? starts_.back() - starts_[index + 1] : start));
    used_[index] = cell;
    if (!cell->getParent()) addChild(cell);
}

void TableView::recycle(int32_t index) {
    const Ref<TableViewCell> cell = std::move(used_.extract(index).mapped());
    if (cell == highlighted_) unhighlight();
    if (auto* delegate = tableDelegate_.get()) delegate->tableCellWillRecycle(this, cell);
    cell->index_ = TableViewCell::kNoIndex;
    // Without clean-up: the content's timers go on when the cell is used again.
    cell->removeFromParent(false);
    spare_.push_back(cell);
}

// Touches

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!touches_.empty() && touches_.front()->getReferenceCount() > 1) return false;
    if (!PanZoomView::onTouchBegan(touch, event)) return false;
    if (isMoving()) return true;
    highlighted_ = cellAtIndex(rowAt(distanceFromStart(getContainer()->convertTouchToNodeSpace(touch))));
    if (auto* delegate = tableDelegate_.get(); delegate && highlighted_)
        delegate->tableCellHighlight(this, highlighted_);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    PanZoomView::onTouchMoved(touch, event);
    if (touchMoved_) unhighlight();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    PanZoomView::onTouchEnded(touch, event);
    const Ref<TableViewCell> cell = highlighted_;
    unhighlight();
    if (!cell || !getViewRect().contains(touch->getLocation())) return;
    if (auto* delegate = tableDelegate_.get()) delegate->tableCellTouched(this, cell);
}

void TableView::unhighlight() {
    const Ref<TableViewCell> cell = std::exchange(highlighted_, nullptr);
    if (auto* delegate = tableDelegate_.get(); delegate && cell) delegate->tableCellUnhighlight(this, cell);
}

}  // namespace engine
