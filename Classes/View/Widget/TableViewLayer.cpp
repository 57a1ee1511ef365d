/*
 * Supplies the rows of recycled table views and a base layer for lists built on them. The free
 * functions make or reuse a cell with one content widget; TableViewLayer adds geometry, scroll
 * position, touch handling and a record of its rows in itemWidgets. The geometry must be set
 * before initTableView(), which makes the table if there is none, lays it out and loads it. Later
 * reloads go through the reset methods, some of which save the offset and hand it to holdAt().
 * Touches pass the checks in touchesEnded() before they reach the subclass's onClick().
 */
#include "Classes/View/Widget/TableViewLayer.h"

#include <algorithm>

#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Widget.h"

using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Touches;
using engine::Vec2;

namespace game::ui {

engine::TableViewCell* tableRowCell(TableView* table, int32_t index, const std::function<engine::Widget*()>& make,
                                    engine::Widget** content) {
    engine::Widget* row = nullptr;
    TableViewCell* cell = table->dequeueCell();
    if (cell) {
        row = tableRowOf(cell);
    } else {
        cell = TableViewCell::create();
        cell->setLocalZOrder(kTableRowZOrder);
        // `make` runs for a new cell only. When it gives null, the cell is still returned, without
        // content, and a later reuse of that cell does not try again.
        row = make ? make() : nullptr;
        if (row) cell->addChild(row);
    }
    if (row) {
        // A reused row still bears the name of its former index, so the name is set on every pass;
        // index 0 gives "Row_1".
        row->setName("Row_" + std::to_string(index + 1));
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        row->setPosition({});
        row->setLocalZOrder(kTableRowZOrder);
        row->setVisible(true);
        row->setTag(kTableRowTag);
    }
    if (content) *content = row;
    return cell;
}

TableView* topDownTable(engine::TableViewDataSource* source, const Size& size) {
    TableView* table = TableView::create(source, size);
    if (!table) return nullptr;
    table->setDirection(TableView::Direction::Vertical);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    table->setAnchorPoint(engine::anchors::kBottomLeft);
    return table;
}

}  // namespace game::ui

TableViewLayer::TableViewLayer() {
    setTouchChainEnabled(true);
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    // The list starts as large as the visible screen. The cell sizes stay 0 until a subclass or
    // fitVisibleScreen() sets them.
    width = visible.width;
    height = visible.height;
    actualHeight = visible.height;
}

TableViewLayer::~TableViewLayer() { tableView = nullptr; }

bool TableViewLayer::makeTable(const Size& size, TableView::Direction direction) {
    setContentSize(size);
    setAnchorPoint(engine::anchors::kBottomLeft);
    tableView = TableView::create(this, size);
    if (!tableView) return false;
    tableView->setDirection(direction);
    tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    tableView->setAnchorPoint(engine::anchors::kBottomLeft);
    tableView->setPosition({0, 0});
    // The delegate is set before the load, so that it is in place when the first cells are made.
    tableView->setDelegate(this);
    addChild(tableView);
    tableView->reloadData();
    return true;
}

TouchChainOwner* TableViewLayer::getOwner() { return dynamic_cast<TouchChainOwner*>(getParent()); }

Size TableViewLayer::tableCellSizeForIndex(TableView*, int32_t) { return {cellWidth, cellHeight}; }

void TableViewLayer::checkProperties() {
    VERIFY(width > 0);
    VERIFY(height > 0);
    VERIFY(actualHeight > 0);
    VERIFY(cellWidth > 0);
    VERIFY(cellHeight > 0);
}

void TableViewLayer::initTableView() {
    checkProperties();
    // The borders are cut from the height, and the table is raised by the lower one: a height of
    // 960 with borders of 100 at the top and 60 at the bottom gives a view 800 high at y = 60.
    const Size view(width, height - topBorder - bottomBorder);
    setContentSize(view);
    if (!tableView) {
        tableView = TableView::create(this, getContentSize());
        addChild(tableView);
    }
    tableView->setViewSize(view);
    tableView->setDirection(engine::ScrollDirection::Vertical);
    tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    tableView->setLocalZOrder(kContentZOrder);
    tableView->setAnchorPoint(engine::anchors::kBottomLeft);
    tableView->setPosition({0, bottomBorder});
    tableView->setDelegate(this);
    tableView->reloadData();
    schedule(&TableViewLayer::updateTableViewStatus, engine::Timing(kStatusInterval));
}

void TableViewLayer::fitVisibleScreen(float rowHeight, float top, float bottom) {
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    width = visible.width;
    height = visible.height;
    cellWidth = width;
    cellHeight = rowHeight;
    topBorder = top;
    bottomBorder = bottom;
}

void TableViewLayer::reloadRows(float contentHeight) {
    // An empty list passes 0 here, and checkProperties() demands a height above 0, hence the least
    // value of 1.
    actualHeight = std::max(contentHeight, 1.0f);
    if (tableView) {
        resetTableViewAndHoldPosition();
    } else {
        initTableView();
    }
}

engine::Widget* TableViewLayer::createItem(int32_t) {
    if (!VERIFY(cellTemplate)) return nullptr;
    return cellTemplate->clone();
}

TableViewCell* TableViewLayer::prepareCell(TableView* table, int32_t index, engine::Widget** content) {
    engine::Widget* row = nullptr;
    TableViewCell* cell = game::ui::tableRowCell(
        table, index, [&] { return createItem(index); }, &row);
    if (row) {
        // The list takes the taps, not its rows.
        row->setEnabled(false);
        row->setTouchEnabled(false);
        // A plain pointer that does not keep the row alive; tableCellWillRecycle() and onExit()
        // take it out again.
        itemWidgets[index] = row;
    }
    if (content) *content = row;
    return cell;
}

void TableViewLayer::tableCellWillRecycle(TableView*, TableViewCell* cell) {
    const engine::Node* row = game::ui::tableRowOf(cell);
    if (!row) return;
    // The entry is looked up by widget, not by index. If another row has since been recorded under
    // the same index, that newer entry stays.
    const auto entry = std::ranges::find_if(itemWidgets, [&](const auto& item) { return item.second == row; });
    if (entry != itemWidgets.end()) itemWidgets.erase(entry);
}

void TableViewLayer::setTopBorder(int32_t border) {
    const auto value = static_cast<float>(border);
    if (value == topBorder) return;
    topBorder = value;
    // This also makes the table when there is none yet, so the other geometry has to be set before
    // a border is changed.
    initTableView();
}

void TableViewLayer::setBottomBorder(int32_t border) {
    const auto value = static_cast<float>(border);
    if (value == bottomBorder) return;
    bottomBorder = value;
    initTableView();
}

void TableViewLayer::updateTableViewStatus(float) {
    if (!tableView) return;
    // Without a main scene the table keeps the touch setting that it had.
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        tableView->setTouchEnabled(!scene->isChildWindowShowing());
    }
}

engine::RefVector<TableViewCell> TableViewLayer::getUsedCells() {
    return tableView ? tableView->getUsedCells() : engine::RefVector<TableViewCell>();
}

bool TableViewLayer::hasUsedCells() const { return tableView && !tableView->getUsedCells().empty(); }

void TableViewLayer::resetTableView() {
    if (tableView) tableView->reloadData();
}

void TableViewLayer::resetTableViewAndHoldPosition() {
    if (!tableView) return;
    // With no row on show there is no position to keep, and a plain reload is enough.
    if (!hasUsedCells()) return tableView->reloadData();
    const Vec2 offset = tableView->getContentOffset();
    const float before = tableView->getContentSize().height;
    tableView->reloadData();
    // The offset moves by the change in content height, which keeps the distance from the top of
    // the content. At offset -600 with content 1000 high, growth to 1200 gives -600 + 1000 - 1200
    // = -800.
    holdAt({offset.x, offset.y + before - tableView->getContentSize().height});
}

void TableViewLayer::holdAt(Vec2 offset) {
    // Where rows went away below the view, the rows at its top cannot stay: it shows the last rows, or all of them from
    // the top when they no longer fill it, rather than the empty room past the end.
    const float top = tableView->minContainerOffset().y;
    // Content shorter than the view can put the least offset above the greatest, and std::clamp
    // needs its bounds in order. With a least of 100 and a greatest of 0, both bounds become 100
    // and the rows stay at the top.
    const float bottom = std::max(top, tableView->maxContainerOffset().y);
    tableView->setContentOffset({offset.x, std::clamp(offset.y, top, bottom)}, false);
}

void TableViewLayer::initTableViewAndHoldPosition() {
    // Offset and size are read before initTableView(), because its reload replaces the content
    // they describe. If no row was on show both are zero, and holdAt() brings the resulting offset
    // into range.
    const Vec2 offset = getLastScrollOffset();
    const Size size = getLastScrollContentSize();
    initTableView();
    resetTableViewLocateToPosition(offset, size);
}

void TableViewLayer::resetTableViewLocateToPosition(Vec2 offset, Size size) {
    if (!tableView) return;
    holdAt({offset.x, offset.y + size.height - tableView->getContentSize().height});
}

Vec2 TableViewLayer::getLastScrollOffset() { return hasUsedCells() ? tableView->getContentOffset() : Vec2(); }

Size TableViewLayer::getLastScrollContentSize() { return hasUsedCells() ? tableView->getContentSize() : Size(); }

void TableViewLayer::onExit() {
    // The pointers are dropped when the layer leaves, so none of them can outlast its row here.
    itemWidgets.clear();
    unschedule(&TableViewLayer::updateTableViewStatus);
    TouchChainNode::onExit();
}

bool TableViewLayer::isMoving() { return tableView && tableView->isMoving(); }

bool TableViewLayer::touchesBegan(const Touches&, engine::Event*) {
    checkProperties();
    return false;
}

bool TableViewLayer::touchesMoved(const Touches& touches, engine::Event*) {
    checkProperties();
    // A move is claimed only while the table is scrolling.
    return takesTouches(touches) && isMoving();
}

bool TableViewLayer::touchesCancelled(const Touches& touches, engine::Event*) {
    checkProperties();
    return takesTouches(touches) && isMoving();
}

bool TableViewLayer::touchesEnded(const Touches& touches, engine::Event*) {
    checkProperties();
    if (!takesTouches(touches)) return false;
    // The end of a drag is taken, and is no click.
    if (isMoving()) return true;
    engine::Touch* touch = touches[0];
    // Rows can reach past the edge of the view, so a tap outside the view's rectangle must not
    // count as a click on one of them.
    if (!tableView || !tableView->getViewRect().contains(touch->getLocation())) return false;
    return clickOrGuide(touch, [&] { return onClickWrapper(touch); });
}
