/*
 * Checks an item grid that packs records four to a row, and the single cell widget it is filled
 * with. The first two tests feed a hosted grid through updateItems and read its row widgets back,
 * while the last drives free-standing cells through updateItem. Record ids start at 1 and follow
 * the fill order, so an expected id tells which record landed in which cell. Taps are made at
 * world positions, and the click callback notes the ids it receives in tapped.
 */
#include <string>
#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Building/NewIronSmith/IngredientWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ListHost.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

using Grid = ItemContainerTableViewLayer<IngredientWidget>;
using GridRow = ItemsContainerWidget<IngredientWidget>;
using Record = IngredientWidget::Info;

// The id also fills order and the name suffix, so record 7 is called Stone 7. Designated
// initializers have to follow the order in which Info declares its fields.
Record gridRecord(int32_t id, int32_t kind = IngredientWidget::kMaterial, int32_t quality = 0, int32_t count = 1) {
    return {.kind = kind,
            .order = id,
            .name = "Stone " + std::to_string(id),
            .icon = "icon_material_0000",
            .quality = quality,
            .count = count,
            .id = id};
}

std::vector<Record> gridRecords(int32_t count) {
    std::vector<Record> all;
    for (int32_t id = 1; id <= count; ++id) all.push_back(gridRecord(id));
    return all;
}

// A null root or a label that is not found gives a marker text with the label's name, so a failed
// comparison says what was absent instead of dereferencing null.
std::string cellText(engine::Widget* root, const char* name) {
    auto* label = root ? root->findWidget<engine::Text>(name) : nullptr;
    return label ? label->getString() : "<missing " + std::string(name) + ">";
}

// An absent child and a hidden one both give false, so a false result does not prove that the
// child exists.
bool cellShows(engine::Widget* root, const char* name) {
    engine::Widget* child = root ? root->findWidget(name) : nullptr;
    return child && child->isVisible();
}

class ItemContainerTest : public test::ViewTest {
protected:
    ItemContainerTest() {
        LanguageConfig::getInstance()->loadText("142207=Lv.{0}\nW102008=Short of materials.\n", true);
    }
    Grid* grid() {
        Grid* list = Grid::create();
        list->setCellHeight(getForgeNew10Height());
        list->clickCallback = [this](IngredientWidget* cell) { tapped.push_back(cell->getInfo()->id); };
        return host->host(list, 100);
    }
    /// The row widgets on show, by row.
    static std::vector<GridRow*> rows(Grid* list) {
        // Starts with a null slot for each row the grid reports. A row without a widget on show
        // keeps its null, so a test must check a slot before using it.
        std::vector<GridRow*> shown(static_cast<size_t>(list->numberOfCellsInTableView(nullptr)), nullptr);
        for (GridRow* row : list->shownRows<GridRow>()) {
            for (size_t index = 0; index < shown.size(); ++index) {
                // Row names count from 1 and slots from 0: Row_2 goes to shown[1].
                if (row->getName() == "Row_" + std::to_string(index + 1)) shown[index] = row;
            }
        }
        return shown;
    }
    void tapCell(IngredientWidget* cell) {
        const engine::Size size = cell->getContentSize();
        tap(cell->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // Member initializers run before the constructor body, so the host is already in the scene
    // when the language texts are loaded.
    test::ListHost* host = add(test::ListHost::create());
    std::vector<int32_t> tapped;
};

TEST_F(ItemContainerTest, RowsHoldFourCellsAndALaterFillHidesWhatItNoLongerNeeds) {
    Grid* list = grid();
    list->updateItems(gridRecords(8), false);
    ASSERT_EQ(list->numberOfCellsInTableView(nullptr), 2);
    std::vector<GridRow*> shownRows = rows(list);
    ASSERT_TRUE(shownRows[1]);
    ASSERT_EQ(shownRows[1]->items.size(), 4u);
    const float step = shownRows[1]->items[0]->getContentSize().width;
    for (size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(shownRows[1]->items[index]->getPositionX(), step * static_cast<float>(index));
        // Row 0 takes ids 1 to 4, so cell 0 of row 1 holds id 5 and cell 3 holds id 8.
        EXPECT_EQ(shownRows[1]->items[index]->getInfo()->id, static_cast<int32_t>(5 + index));
    }

    // Five records: the second row shows one cell at the left and hides the three it had.
    list->updateItems(gridRecords(5), true);
    shownRows = rows(list);
    ASSERT_TRUE(shownRows[1]);
    // The row keeps its four widgets after the shorter fill, so items.size() does not tell how
    // many records it shows. Visibility and getInfos(1) do.
    ASSERT_EQ(shownRows[1]->items.size(), 4u);
    EXPECT_TRUE(shownRows[1]->items[0]->isVisible());
    EXPECT_EQ(shownRows[1]->items[0]->getPositionX(), 0);
    EXPECT_EQ(shownRows[1]->items[0]->getInfo()->id, 5);
    for (size_t index = 1; index < 4; ++index) EXPECT_FALSE(shownRows[1]->items[index]->isVisible());
    EXPECT_EQ(list->getInfos(1).size(), 1u);
    // Row indexes start at 0, so five records fill rows 0 and 1. Asking for row 2, past the end,
    // yields an empty list.
    EXPECT_TRUE(list->getInfos(2).empty());

    // Nothing: no rows, nothing scrolled, and the tip is what the scrolled content holds.
    list->updateItems({}, true);
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 0);
    EXPECT_TRUE(list->shownRows<GridRow>().empty());
    EXPECT_EQ(list->getLastScrollOffset(), engine::Vec2());
    EXPECT_EQ(list->getLastScrollContentSize(), engine::Size());
    list->setTip("W102008", 20);
    EXPECT_EQ(cellText(list->tipWidget, "Label_up"), "Short of materials.");
    EXPECT_EQ(list->tipWidget->getPositionY(), -20);
}

TEST_F(ItemContainerTest, ATapReachesTheCellsRecordAndASelectionRedrawsOnceInPlace) {
    Grid* list = grid();
    // Replaces the callback that grid() installed. It clears the mark on the grid's records before
    // setting the new one, which keeps the selection single, and leaves the redraw to the grid by
    // raising reloadAfterClick.
    list->clickCallback = [&](IngredientWidget* cell) {
        tapped.push_back(cell->getInfo()->id);
        for (Record* each : list->getInfos()) each->selected = false;
        cell->getInfo()->selected = true;
        list->reloadAfterClick = true;
    };
    list->updateItems(gridRecords(6), false);
    std::vector<GridRow*> shownRows = rows(list);
    ASSERT_TRUE(shownRows[1]);
    IngredientWidget* sixth = shownRows[1]->items[1];
    tapCell(sixth);
    EXPECT_EQ(tapped, std::vector<int32_t>{6});
    // The callback raised this flag, so finding it down shows that the grid has used up the
    // request and will not reload again for the same tap.
    EXPECT_FALSE(list->reloadAfterClick);
    EXPECT_TRUE(host->endedTaken);
    // The reload drew the selection on the tapped cell only.
    shownRows = rows(list);
    EXPECT_TRUE(cellShows(shownRows[1]->items[1]->getBody(), "Image_line"));
    EXPECT_FALSE(cellShows(shownRows[0]->items[0]->getBody(), "Image_line"));

    // A hidden cell is no target: the place of the seventh cell of a list of six.
    IngredientWidget* hidden = shownRows[1]->items.size() > 2 ? shownRows[1]->items[2] : nullptr;
    tapped.clear();
    // Both layouts are accepted: a row that holds spare hidden cells, or one with just two
    // widgets. In the second case 1.5 widths from the left edge of the sixth cell is the middle of
    // the place beside it.
    if (hidden) {
        EXPECT_FALSE(hidden->isVisible());
        tapCell(hidden);
    } else {
        const engine::Size size = sixth->getContentSize();
        tap(sixth->convertToWorldSpace({size.width * 1.5f, size.height / 2}));
    }
    EXPECT_TRUE(tapped.empty());
    EXPECT_FALSE(host->endedTaken);
}

TEST_F(ItemContainerTest, ACellShowsItsFrameAndFlameByKindAndItsLevelAndCount) {
    struct Case {
        int32_t kind;
        bool frame;
        bool flame;
    };
    // A gem has neither frame nor flame, a material has the frame alone, and a core and a piece
    // have both.
    for (const Case& each : {Case{IngredientWidget::kGem, false, false}, Case{IngredientWidget::kMaterial, true, false},
                             Case{IngredientWidget::kCore, true, true}, Case{IngredientWidget::kPiece, true, true}}) {
        SCOPED_TRACE(each.kind);
        IngredientWidget* cell = add(IngredientWidget::create());
        Record shownRecord = gridRecord(7, each.kind, 0, 12'500);
        cell->updateItem(&shownRecord);
        EXPECT_EQ(cellShows(cell->getBody(), "Image_lv"), each.frame);
        EXPECT_EQ(cellShows(cell->getBody(), "Image_fire"), each.flame);
        EXPECT_EQ(cellText(cell->getBody(), "Label_left"), "Lv.1");
        EXPECT_EQ(cellText(cell->getBody(), "Label_center"), "Stone 7");
        EXPECT_FALSE(cellShows(cell->getBody(), "Image_line"));
        cell->setSelected(true);
        // The cell works on the caller's record through the pointer it was given, so selecting the
        // cell also changes shownRecord.
        EXPECT_TRUE(shownRecord.selected);
        EXPECT_TRUE(cellShows(cell->getBody(), "Image_line"));
    }
    // A null record leaves the cell as it was.
    IngredientWidget* cell = add(IngredientWidget::create());
    cell->updateItem(nullptr);
    EXPECT_EQ(cell->getInfo(), nullptr);
}

}  // namespace
