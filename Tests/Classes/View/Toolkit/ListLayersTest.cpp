/*
 * Checks how a layer is hung in a panel's touch chain and how a table that fills from the top is
 * made. The panel refuses clicks itself, so a tap sent through the scene reaches the counter of
 * the probe that hangs in it. The table test supplies its own rows and reads their places in the
 * world after some frames have run.
 */
#include "Classes/View/Toolkit/ListLayers.h"

#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Layout.h"
#include "Tests/Classes/View/ListHost.h"
#include "Tests/Support/SceneTest.h"

using engine::Vec2;

namespace {

/// A full-screen panel whose own widgets take no click.
class ListLayersPanel : public TouchChainMiddleLayer {
public:
    CREATE_WITH_INIT(ListLayersPanel)
    bool init() {
        setContentSize({640, 1136});
        return true;
    }
    // Refusing the click leaves it to the layers in the panel's chain.
    bool onClick(engine::Touch*) override { return false; }
};

/// A layer of 200 x 100 that counts its clicks; made hidden and deaf, as a layer is before it is hung.
class ListLayersProbe : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(ListLayersProbe)
    bool init() {
        setContentSize({200, 100});
        // Both switches start off, so that finding them on later shows that hanging the layer did
        // it.
        setVisible(false);
        setTouchChainEnabled(false);
        return true;
    }
    bool onClick(engine::Touch*) override {
        ++clicks;
        return true;
    }
    int32_t clicks = 0;
};

/// Rows of 640 x 100, numbered by their names.
class ListLayersRows : public engine::TableViewDataSource {
public:
    explicit ListLayersRows(int32_t rows) : rows_(rows) {}
    int32_t numberOfCellsInTableView(engine::TableView*) override { return rows_; }
    engine::Size tableCellSizeForIndex(engine::TableView*, int32_t) override { return {640, 100}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override {
        engine::Widget* row = nullptr;
        // The helper names the rows from one: index 0 becomes "Row_1", which the table test looks
        // for.
        engine::TableViewCell* cell = game::ui::tableRowCell(
            table, index,
            [] {
                auto* content = engine::Layout::create();
                content->setContentSize({640, 100});
                return content;
            },
            &row);
        return cell;
    }

private:
    int32_t rows_;
};

class ListLayersTest : public test::SceneTest {
protected:
    ListLayersTest() {
        host = add(test::ListHost::create());
        panel = host->host(ListLayersPanel::create(), 10);
    }

    test::ListHost* host = nullptr;
    ListLayersPanel* panel = nullptr;
};

TEST_F(ListLayersTest, AHungLayerStaysWhereItStandsShowsAndTakesTheTapsOfItsPanel) {
    auto* layer = ListLayersProbe::create();
    layer->setPosition({100, 300});
    // Hands back the layer it was given, and uses the one number 7 both as drawing order and as
    // touch priority, so what lies on top is also asked in that order.
    EXPECT_EQ(game::ui::hangInChain(panel, layer, 7), layer);

    EXPECT_EQ(layer->getParent(), panel);
    EXPECT_EQ(layer->getLocalZOrder(), 7);
    EXPECT_EQ(layer->getTouchChainPriority(), 7);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->isTouchChainEnabled());
    EXPECT_EQ(layer->getPosition(), Vec2(100, 300));
    ASSERT_EQ(panel->getTouchChainNodes().size(), 1u);
    EXPECT_EQ(panel->getTouchChainNodes()[0].get(), layer);

    // The point is 50 right of and 50 above the layer's position, inside its 200 x 100.
    tap({150, 350});
    EXPECT_EQ(layer->clicks, 1);
}

TEST_F(ListLayersTest, AListLayerIsHungAtItsPanelsLowerLeft) {
    auto* list = ListLayersProbe::create();
    // Anchor and position are set to something else first, so that the test can see both being
    // reset.
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition({100, 300});
    game::ui::hangListLayer(panel, list, game::ui::kListPriority);

    EXPECT_EQ(list->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(list->getPosition(), Vec2(0, 0));
    EXPECT_EQ(list->getLocalZOrder(), game::ui::kListPriority);
    EXPECT_EQ(list->getTouchChainPriority(), game::ui::kListPriority);
    // Inside only after the move: the layer then covers 0 to 200 by 0 to 100. Centred on 100, 300
    // it would have covered heights 250 to 350 and missed this tap.
    tap({50, 50});
    EXPECT_EQ(list->clicks, 1);
}

TEST_F(ListLayersTest, ATopDownTableShowsItsFirstRowAtTheTop) {
    // The table gets a plain pointer to this source, which therefore has to outlive its use of the
    // rows.
    ListLayersRows rows(12);
    engine::TableView* table = game::ui::topDownTable(&rows, {640, 400});
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getDirection(), engine::TableView::Direction::Vertical);
    EXPECT_EQ(table->getAnchorPoint(), Vec2(0, 0));
    add(table);
    table->reloadData();
    frames();

    const auto shown = game::ui::tableRows<engine::Widget>(table);
    ASSERT_FALSE(shown.empty());
    const engine::Widget* first = nullptr;
    const engine::Widget* highest = shown.front();
    // Finds the first row by name and the highest one by place, separately, so that neither search
    // leans on the order in which the table lists its rows.
    for (const engine::Widget* row : shown) {
        if (row->getName() == "Row_1") first = row;
        if (row->convertToWorldSpace({}).y > highest->convertToWorldSpace({}).y) highest = row;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, highest);
    // The table is 400 high and a row 100, so the lower edge of the top row lies at 300.
    EXPECT_FLOAT_EQ(first->convertToWorldSpace({}).y, 300);
}

}  // namespace
