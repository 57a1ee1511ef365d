/*
 * Runs a small list layer of numbered rows inside a test host and checks how it reuses cells,
 * handles touches and keeps its scroll position. The layer supplies the row count and fills a row
 * when the table asks for it, and it counts the rows built and the rows clicked. Tests change its
 * row count, borders or offset, call a reload where one is needed, and compare offsets and used
 * cells. Offsets grow upwards: the smallest one shows the first rows, the largest the last.
 */
#include "Classes/View/Widget/TableViewLayer.h"

#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ListHost.h"
#include "Tests/Support/SceneTest.h"

using engine::TouchPhase;
using engine::Vec2;

/// A list of numbered rows of 640 x 100 in a window of 600 points, above a bottom border of 100.
class NumberedTableLayer : public TableViewLayer {
public:
    CREATE_WITH_INIT(NumberedTableLayer)
    bool init(int32_t rows) {
        this->rows = rows;
        // These fields have to be set before initTableView(), which builds the table from them:
        // 700 less the border of 100 gives the window of 600.
        height = 700;
        bottomBorder = 100;
        cellWidth = 640;
        cellHeight = 100;
        cellTemplate = engine::Layout::create();
        cellTemplate->setName("row");
        cellTemplate->setContentSize({cellWidth, cellHeight});
        auto* label = engine::Text::create();
        label->setName("Label_row");
        cellTemplate->addChild(label);
        initTableView();
        return true;
    }

    int32_t numberOfCellsInTableView(engine::TableView*) override { return rows; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override {
        engine::Widget* content = nullptr;
        engine::TableViewCell* cell = prepareCell(table, index, &content);
        // The text is written on every request, because a reused cell still carries the number of
        // the row it showed before. Without a template there is no content to fill.
        if (content) content->findWidget<engine::Text>("Label_row")->setString(std::to_string(index));
        return cell;
    }
    engine::Widget* createItem(int32_t index) override {
        // Counts rows that are built, not rows that are shown, so reuse can be seen as a count
        // that stays small.
        ++made;
        return TableViewLayer::createItem(index);
    }
    bool onClick(engine::Touch* touch) override {
        // The map holds the rows now in cells, so a row that has scrolled away cannot be hit.
        for (const auto& [index, row] : itemWidgets) {
            if (row->hitTest(touch->getLocation())) clicked.push_back(index);
        }
        return true;
    }

    engine::TableView* table() const { return tableView; }
    const std::unordered_map<int32_t, engine::Widget*>& rowWidgets() const { return itemWidgets; }
    engine::Widget* rowTemplate() const { return cellTemplate; }
    void dropTemplate() { cellTemplate = nullptr; }

    int32_t rows = 0;
    int32_t made = 0;
    std::vector<int32_t> clicked;
};

namespace {

class TableViewLayerTest : public test::SceneTest {
protected:
    NumberedTableLayer* list(int32_t rows) { return host->host(NumberedTableLayer::create(rows), 100); }
    /// Scrolls the whole list through, a third of the window at a time.
    static void scrollThrough(NumberedTableLayer* layer) {
        engine::TableView* table = layer->table();
        const float end = table->maxContainerOffset().y;
        // For 100 rows the content is 10,000 high, so y runs from 600 - 10,000 = -9,400 towards 0
        // in steps of 200. A step is less than the window, so no row is jumped over.
        for (float y = table->minContainerOffset().y; y < end; y += 200) table->setContentOffset({0, y});
    }

    test::ListHost* host = add(test::ListHost::create());
};

TEST_F(TableViewLayerTest, TenThousandRowsMakeNoMoreCellsThanAHundred) {
    NumberedTableLayer* small = list(100);
    scrollThrough(small);
    // The first list gives up its number 100 in the touch chain before the second is hosted under
    // the same number.
    host->removeTouchChainNode(100);
    small->removeFromParent();
    NumberedTableLayer* large = list(10'000);
    scrollThrough(large);

    EXPECT_EQ(large->made, small->made);
    // The window of 600 points shows at most 7 rows of 100 at once.
    EXPECT_LE(large->made, 8);
    EXPECT_EQ(large->rowWidgets().size(), large->getUsedCells().size());
    for (engine::TableViewCell* cell : large->getUsedCells()) {
        EXPECT_EQ(large->rowWidgets().at(cell->getIndex()), cell->getChildByTag(TableViewLayer::kRowTag));
    }
}

TEST_F(TableViewLayerTest, RowsAreClonesOfTheTemplate) {
    NumberedTableLayer* layer = list(20);
    // At rest the window of 600 holds exactly six rows of 100; a seventh appears only between two
    // rows.
    ASSERT_EQ(layer->getUsedCells().size(), 6u);
    for (engine::TableViewCell* cell : layer->getUsedCells()) {
        auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(TableViewLayer::kRowTag));
        ASSERT_TRUE(row);
        EXPECT_NE(row, layer->rowTemplate());
        // Journeys and tests find a row by its place in the list.
        EXPECT_EQ(row->getName(), "Row_" + std::to_string(cell->getIndex() + 1));
        EXPECT_EQ(row->getLocalZOrder(), TableViewLayer::kRowZOrder);
        EXPECT_EQ(cell->getLocalZOrder(), TableViewLayer::kRowZOrder);
        EXPECT_FALSE(row->isTouchEnabled());
        EXPECT_EQ(row->findWidget<engine::Text>("Label_row")->getString(), std::to_string(cell->getIndex()));
    }
    // The template's own label is still empty, which shows that the numbers were written on the
    // clones.
    EXPECT_EQ(layer->rowTemplate()->findWidget<engine::Text>("Label_row")->getString(), "");
    EXPECT_EQ(layer->table()->getLocalZOrder(), TableViewLayer::kContentZOrder);
    EXPECT_EQ(layer->table()->getPosition(), Vec2(0, 100));

    // Without a template a row has no content.
    layer->dropTemplate();
    EXPECT_EQ(layer->createItem(0), nullptr);
    expectFault("TableViewLayer.cpp");
}

TEST_F(TableViewLayerTest, ATapIsAClickAndADragOrATapInTheBorderIsNot) {
    NumberedTableLayer* layer = list(50);
    // Row 0 is at the top of the window, which reaches from 100 to 700.
    tap({320, 650});
    EXPECT_THAT(layer->clicked, testing::ElementsAre(0));
    EXPECT_TRUE(host->endedTaken);

    layer->clicked.clear();
    tap({320, 50});
    EXPECT_TRUE(layer->clicked.empty());
    EXPECT_FALSE(host->endedTaken);

    const Vec2 before = layer->table()->getContentOffset();
    drag({320, 300}, {320, 600});
    EXPECT_TRUE(layer->clicked.empty());
    EXPECT_TRUE(host->endedTaken);
    EXPECT_GT(layer->table()->getContentOffset().y, before.y + 100);

    // Also when the finger comes back to where it began.
    seconds(3);
    touch(TouchPhase::Began, {320, 300});
    for (int step = 1; step <= 4; ++step) touch(TouchPhase::Moved, {320, 300 + 40.0f * step});
    // The finger goes up to 460 and back to 300, so start and end are the same point. The layer
    // has to remember that it was dragged; comparing the two ends would make this a click.
    for (int step = 3; step >= 0; --step) touch(TouchPhase::Moved, {320, 300 + 40.0f * step});
    touch(TouchPhase::Ended, {320, 300});
    EXPECT_TRUE(layer->clicked.empty());
    EXPECT_TRUE(host->endedTaken);
}

TEST_F(TableViewLayerTest, AReloadCanKeepTheRowsAtTheTopWhereTheyAre) {
    NumberedTableLayer* layer = list(20);
    engine::TableView* table = layer->table();
    // 20 rows are 2000 high, so the offset goes from 600 - 2000 = -1400 to -950, which puts the
    // top of the window 450 below the start of the list, in row 4. Three more rows add 300 to the
    // height, and the offset must fall by as much, to -1250, to keep that row there.
    table->setContentOffset({0, table->getContentOffset().y + 450});
    const Vec2 offset = layer->getLastScrollOffset();
    const engine::Size size = layer->getLastScrollContentSize();
    const int32_t topRow = layer->getUsedCells().front()->getIndex();

    layer->rows += 3;
    layer->resetTableViewAndHoldPosition();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, offset.y - 300));
    EXPECT_EQ(layer->getUsedCells().front()->getIndex(), topRow);

    // The same through a saved position.
    layer->rows += 3;
    layer->resetTableView();
    layer->resetTableViewLocateToPosition(offset, size);
    // The saved pair comes from the list of 20 rows and there are now 26, so the difference is 6 *
    // 100 = 600.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, offset.y - 600));

    // An empty list has no position to keep.
    layer->rows = 0;
    layer->resetTableViewAndHoldPosition();
    EXPECT_EQ(layer->getLastScrollOffset(), Vec2());
    EXPECT_EQ(layer->getLastScrollContentSize(), engine::Size());
}

TEST_F(TableViewLayerTest, ABorderRebuildsTheGeometryAndLeavingForgetsTheRows) {
    NumberedTableLayer* layer = list(20);
    layer->setTopBorder(50);
    // 700 less the bottom border of 100 and the top border of 50 leaves 550.
    EXPECT_EQ(layer->table()->getViewSize(), engine::Size(640, 550));
    EXPECT_EQ(layer->getContentSize(), engine::Size(640, 550));
    layer->setBottomBorder(0);
    EXPECT_EQ(layer->table()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(layer->getOwner(), host);

    // Keeps the layer alive after it leaves its parent, so that its state can still be read below.
    const engine::Ref<NumberedTableLayer> kept = layer;
    EXPECT_TRUE(layer->isScheduled(&TableViewLayer::updateTableViewStatus));
    host->removeTouchChainNode(100);
    layer->removeFromParent();
    EXPECT_TRUE(layer->rowWidgets().empty());
    EXPECT_FALSE(layer->isScheduled(&TableViewLayer::updateTableViewStatus));
}

// Rows taken away below a list scrolled to its end: the rows at the top cannot stay where they were, and the list
// shows its last rows rather than nothing; a list that becomes shorter than its window shows its rows from the top.
TEST_F(TableViewLayerTest, AReloadThatTakesRowsAwayStillShowsRows) {
    NumberedTableLayer* layer = list(20);
    engine::TableView* table = layer->table();
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        // The inner loop leaves three rows behind, so the second pass has to start again from 20.
        layer->rows = 20;
        layer->resetTableView();
        table->setContentOffset({0, table->maxContainerOffset().y});
        const Vec2 offset = layer->getLastScrollOffset();
        const engine::Size size = layer->getLastScrollContentSize();
        // With 8 rows the content is 800 high and keeping the old top would need an offset of
        // 1200, beyond the largest offset of 0, so it stops at 0 and rows 2 to 7 show. With 3 rows
        // the content of 300 is lower than the window, and the offset of 600 - 300 = 300 puts it
        // at the top.
        for (const auto& [rows, shown] : {std::pair{8, 6}, std::pair{3, 3}}) {
            layer->rows = rows;
            if (saved) {
                layer->resetTableView();
                layer->resetTableViewLocateToPosition(offset, size);
            } else {
                layer->resetTableViewAndHoldPosition();
            }
            EXPECT_EQ(layer->getUsedCells().size(), static_cast<size_t>(shown)) << rows;
            if (rows == 8) EXPECT_EQ(table->getContentOffset(), Vec2(0, table->maxContainerOffset().y));
            if (rows == 3) EXPECT_EQ(table->getContentOffset(), Vec2(0, table->minContainerOffset().y));
        }
    }
}

}  // namespace
