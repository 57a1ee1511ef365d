/*
 * Plays the alliance shop's screens as a player would and checks what they show and what they
 * send. A test sets up the player's rank and loyalty, opens a screen, takes the commands it sent,
 * feeds in replies and reads the widgets again. In these tests a reply bears the name of its
 * command with an "e" before it, so "gasi" is answered by "egasi". After a tap, a reply or a show,
 * frames have to run before most results can be read. takeCommands also empties the record, so
 * tests call it just before a step to see that step's commands alone. User data, function switches
 * and widget pools are reached through singletons and static calls, so a test first sets up what
 * it relies on.
 */
#include <gmock/gmock.h>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/Shop/NewAllianceRackLayer.h"
#include "Classes/View/Alliance/Shop/NewAllianceShopCommandWidget.h"
#include "Classes/View/Alliance/Shop/NewAllianceShopHistoryLayer.h"
#include "Classes/View/Alliance/Shop/NewAllianceShopLayer.h"
#include "Classes/View/Alliance/Shop/NewAllianceShopListItemWidget.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using ShowInfo = NewAllianceShopListItemWidget::ShowInfo;

/// Stocked by officers at 1,500 a piece; always on sale at 400.
constexpr int32_t kHarvest = 1030100;
constexpr int32_t kRecall = 1000000;

/// Whether the node and all its ancestors are shown.
bool seen(const engine::Node* node) {
    // Walks up to the root, because a visible node under a hidden parent is still not on screen. A
    // null node passes the loop and counts as seen, so callers check for null where it matters.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A widget that does not exist counts as not shown, so a false result does not tell a hidden
// widget from a missing name.
bool shownIn(engine::Widget* root, const char* name) {
    engine::Widget* widget = ui_get_child_widget(root, name);
    return widget && seen(widget);
}

// Lets a test tell one request from two, which a Contains matcher would not. The cast gives a
// plain int32_t to compare with literals.
int32_t count(const std::vector<std::string>& commands, const std::string& command) {
    return static_cast<int32_t>(std::ranges::count(commands, command));
}

class AllianceShopTest : public test::AllianceViewTest {
protected:
    // Gives null both when the screen is not open and when the node under that id is of another
    // type, so callers assert on the result before using it.
    template <class Screen>
    Screen* find(ScreenId id) const {
        return dynamic_cast<Screen*>(main->find(id));
    }

    /// A member of rank `rank` of alliance 7, which holds `points` loyalty points, with `loyalty` to spend.
    void memberWith(int32_t rank, int32_t loyalty, int64_t points = 5000) {
        // The join carries the alliance with its points, while the loyalty follows in a push of
        // its own. The points are what officers stock with; the loyalty is what members buy with.
        joinAs(rank, "7",
               R"({"id":"7","name":"Iron Wardens","short_name":"IRW","points":)" + std::to_string(points) + "}");
        setLoyalty(rank, loyalty);
    }

    // The push states the rank along with the loyalty, so pass the rank that the member should
    // keep. Passing another one would change the rank as well.
    void setLoyalty(int32_t rank, int32_t loyalty) {
        test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"7","privilege":)" +
                                 std::to_string(rank) + R"(,"contribution":)" + std::to_string(loyalty) + "}}");
        frames(2);
    }

    // The mode is set before the rack is shown. By the time the frames have run, the requests of
    // that mode have been sent, and tests read them with takeCommands right after this call.
    NewAllianceRackLayer* openRack(AllianceShopMode mode) {
        NewAllianceRackLayer* rack = main->getNewAllianceRackLayer();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and null goes back to the caller, which asserts on it.
        EXPECT_NE(rack, nullptr);
        if (!rack) return nullptr;
        rack->updateRack(mode);
        main->showNewAllianceRackLayer();
        frames(2);
        return rack;
    }

    /// The cell of an item on show.
    engine::Widget* cellOf(NewAllianceRackLayer* rack, int32_t itemId) {
        // Looks through the rows in use, not the whole data, so a good whose row has no widget at
        // the moment gives null.
        for (const auto& [index, row] : rack->getTable()->getUsedRows()) {
            for (engine::Widget* cell : row->getCells()) {
                // A cell's data index holds the item's id, not its position in the row. The check
                // with seen leaves out cells that keep an id but are hidden.
                if (cell->getDataIndex() == itemId && seen(cell)) return cell;
            }
        }
        return nullptr;
    }

    /// The ids of the item rows' cells, and the keys of the other rows, in order.
    static std::vector<std::string> rowsOf(NewAllianceRackLayer* rack) {
        std::vector<std::string> shown;
        // Reads the table's data and not its widgets, so rows outside the view are included.
        for (const ShowInfo& row : rack->getTable()->getRows()) {
            if (row.kind == ShowInfo::kTitle) shown.push_back("T" + row.title);
            if (row.kind == ShowInfo::kText) shown.push_back("X" + row.text);
            // An item row is given by the number of its goods. A row holds three at most, so "3",
            // "1" after a title stands for four goods in that section.
            if (row.kind == ShowInfo::kItems) shown.push_back(std::to_string(row.items.size()));
        }
        return shown;
    }
};

// Works on a bare row without a rack around it, so pooling, layout and hit testing are checked
// apart from any server data.
TEST_F(AllianceShopTest, AShopRowShowsUpToThreeGoodsFromThePoolsAndATapSelectsOne) {
    auto* row = NewAllianceShopListItemWidget::create();
    ASSERT_NE(row, nullptr);
    main->addChild(row, 20000);
    int32_t chosen = 0;
    row->setOnSelect([&chosen](int32_t id) { chosen = id; });
    // One letter more than the first good's name of 30. The two lie on either side of the limit:
    // 30 letters keep the layout's font size, 31 are set at size 14.
    const std::string longName(31, 'n');
    ShowInfo goods{.kind = ShowInfo::kItems,
                   .items = {{.id = 11, .name = std::string(30, 'm'), .count = 0, .price = 1500},
                             {.id = 12, .name = longName, .count = NewAllianceShopListItemWidget::kUnlimited}}};
    // The row gets a pointer to the data, so goods is kept as a local that outlives the checks
    // below.
    row->updateUi(&goods, true, false);
    ASSERT_EQ(row->getCells().size(), 2U);
    engine::Widget* first = row->getCells()[0];
    engine::Widget* second = row->getCells()[1];
    EXPECT_EQ(first->getPositionX(), 45);
    EXPECT_EQ(second->getPositionX(), 230);
    EXPECT_EQ(test::textOf(first, "Label_7"), "1,500");
    // A count of zero is written out as "Left: 0"; the unlimited mark is a separate value and
    // shows the infinity sign.
    EXPECT_EQ(test::textOf(first, "Label_10"), "Left: 0");
    EXPECT_EQ(test::textOf(second, "Label_10"), "\u221e");
    EXPECT_FALSE(shownIn(first, "Label_13"));
    EXPECT_NE(dynamic_cast<engine::Text*>(ui_get_child_widget(first, "Label_11"))->getFontSize(), 14);
    EXPECT_EQ(dynamic_cast<engine::Text*>(ui_get_child_widget(second, "Label_11"))->getFontSize(), 14);

    // Builds a touch in world coordinates at the middle of the cell's width and 40 above its lower
    // edge, so it lands on the cell wherever the row puts it.
    auto touchOn = [](const engine::Widget* cell) {
        return engine::Touch(cell->convertToWorldSpace({cell->getContentSize().width / 2, 40}));
    };
    engine::Touch onSecond = touchOn(second);
    EXPECT_TRUE(row->onClick(&onSecond));
    EXPECT_EQ(chosen, 12);
    EXPECT_TRUE(shownIn(second, "Image_10"));
    EXPECT_FALSE(shownIn(first, "Image_10"));
    // A tap beside the cells clears the marks and selects nothing.
    engine::Touch beside(row->convertToWorldSpace({620, 40}));
    // Reset so that the 12 left by the earlier tap cannot be mistaken for a new call of the
    // callback.
    chosen = 0;
    EXPECT_FALSE(row->onClick(&beside));
    EXPECT_FALSE(shownIn(second, "Image_10"));
    EXPECT_EQ(chosen, 0);

    // Any other kind of row leaves it empty, its widgets back in the pools.
    const ShowInfo other{.kind = 3};
    row->updateUi(&other, true, true);
    EXPECT_TRUE(row->getCells().empty());
    EXPECT_EQ(row->getTitleWidget(), nullptr);
    EXPECT_EQ(row->getTextWidget(), nullptr);
    // The row was added to the main scene itself and not to a screen, so closing a screen would
    // not remove it.
    row->removeFromParent();
}

// The pools hand a cell that showed a long name to the next good: a short name takes the layout's size again.
TEST_F(AllianceShopTest, ACellThatShowedALongNameShowsAShortOneAtTheLayoutsSize) {
    // Starts with empty pools. A cell left by an earlier test could otherwise be handed out first,
    // and the check for the same cell below would compare the wrong widgets.
    NewAllianceShopListItemWidget::clearPoolWidgets();
    auto* row = NewAllianceShopListItemWidget::create();
    ASSERT_NE(row, nullptr);
    main->addChild(row, 20000);
    // Looks the cell up anew at each call, because updateUi gives cells back to the pool and takes
    // them out again.
    auto nameSize = [row] {
        return dynamic_cast<engine::Text*>(ui_get_child_widget(row->getCells().at(0), "Label_11"))->getFontSize();
    };
    const ShowInfo shortName{.kind = ShowInfo::kItems, .items = {{.id = 11, .name = "Wood", .price = 10}}};
    const ShowInfo longName{.kind = ShowInfo::kItems, .items = {{.id = 12, .name = std::string(31, 'n'), .price = 10}}};
    row->updateUi(&shortName, false, false);
    // Measured on a cell that has not yet shown a long name, so this is the size of the layout
    // itself.
    const float layoutSize = nameSize();
    // If the layout used size 14 too, the comparisons below would hold without showing anything.
    ASSERT_NE(layoutSize, 14);
    engine::Widget* cell = row->getCells().at(0);
    row->updateUi(&longName, false, false);
    EXPECT_EQ(nameSize(), 14);
    row->updateUi(&shortName, false, false);
    // Without this the last check would prove little: a newly made cell has the layout's size
    // anyway. Only a reused cell can show that the size was set back.
    ASSERT_EQ(row->getCells().at(0), cell) << "the pool hands the same cell back";
    EXPECT_EQ(nameSize(), layoutSize);
    row->removeFromParent();
}

// A row filled while it was not shown, as a list fills its rows when an update comes while it is away, and then
// dropped gives its cell back to the pool of its layout, though the cell was named by its offer, and the pool hands
// out that same cell again.
TEST_F(AllianceShopTest, ARowDroppedWithoutBeingShownGivesItsCellsBack) {
    NewAllianceShopListItemWidget::clearPoolWidgets();
    engine::Widget* cell = nullptr;
    {
        // The row is never given a parent, so this pool holds the reference that keeps it alive.
        // Leaving the block releases it, and the row is destroyed without having been on screen.
        const engine::ReleasePool pool;
        auto* row = NewAllianceShopListItemWidget::create();
        ASSERT_NE(row, nullptr);
        const ShowInfo goods{.kind = ShowInfo::kItems, .items = {{.id = 11, .name = "Wood", .price = 10}}};
        row->updateUi(&goods, false, false);
        ASSERT_EQ(row->getCells().size(), 1U);
        // Kept as an address to compare after the row is gone; it is not used to reach into the
        // cell.
        cell = row->getCells()[0];
    }
    // Asks by the layout's name, the key under which the cell has to come back. Had it been filed
    // under the name its offer gave it, a different widget would come out here.
    engine::Widget* again = UIPoolManager::getInstance()->getPoolWidget(NewAllianceShopListItemWidget::kCellLayout);
    EXPECT_EQ(again, cell);
    // Handed back before the pools are cleared, so that the cell goes with them and is not left
    // outside.
    UIPoolManager::getInstance()->recyclePoolWidget(again);
    NewAllianceShopListItemWidget::clearPoolWidgets();
}

// Goods go in the bag's order; one without a description comes last, whatever it is compared with.
TEST_F(AllianceShopTest, GoodsGoInTheBagsOrderAndThoseWithoutADescriptionLast) {
    // The negative ids have no description. They stand first and third in the input, so the
    // comparison meets them on both sides of a described good, and they still end up last, -5
    // before -7.
    EXPECT_THAT(NewAllianceRackLayer::sortedItems({-5, 1000010, -7, 1000000}), ElementsAre(1000000, 1000010, -5, -7));
}

TEST_F(AllianceShopTest, TheFirstPageShowsTheLoyaltyOnlyToAMemberAndRewritesItWhenItChanges) {
    main->showNewAllianceShopLayer();
    frames(2);
    auto* shop = find<NewAllianceShopLayer>(ScreenId::NewAllianceShopLayer);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getHeader(), nullptr);
    EXPECT_FALSE(shop->hasLoader());

    memberWith(1, 1234567);
    // The screen is still open here, and the checks go on with the same pointer, so this show has
    // to refresh the open layer and not replace it.
    main->showNewAllianceShopLayer();
    frames(2);
    ASSERT_NE(shop->getHeader(), nullptr);
    EXPECT_EQ(test::textOf(shop->getHeader(), "Label_5"), "1,234,567");
    EXPECT_EQ(test::textOf(shop->getHeader(), "Label_4"), "Loyalty");
    // The entries are reached by position in these tests: index 1 is the rack or bag and index 2
    // the history.
    ASSERT_EQ(shop->getList()->getEntries().size(), 3U);
    EXPECT_EQ(test::textOf(*shop->getList()->getEntries()[2].widget, "Label_5"), "Shop History");
    // The push alone must rewrite the header; the screen is not shown again.
    setLoyalty(1, 50);
    EXPECT_EQ(test::textOf(shop->getHeader(), "Label_5"), "50");
}

// The rack's entry opens the rack for starring or for stocking by rank, or the bag while the switch sends there.
TEST_F(AllianceShopTest, TheRackEntryOpensTheModeOfTheRankOrTheBag) {
    // One way through the rack's entry: the player's rank, the switch, and what must follow. With
    // toBag set, request and mode are not looked at.
    struct Case {
        int32_t rank;
        bool toBag;
        std::string request;
        AllianceShopMode mode;
    };
    for (const Case& each : {Case{1, false, "gfail", AllianceShopMode::kFavourite},
                             Case{4, false, "gfail", AllianceShopMode::kStock}, Case{4, true, "", {}}}) {
        // Written in each round, since the description lasts from one round to the next. An open
        // of 1 sends the tap to the bag, 0 to the rack.
        FunctionDesc::addFunctionDesc({{"id", "alliance_store_2"}, {"open", each.toBag ? 1 : 0}});
        memberWith(each.rank, 100);
        main->showNewAllianceShopLayer();
        frames(2);
        auto* shop = find<NewAllianceShopLayer>(ScreenId::NewAllianceShopLayer);
        ASSERT_NE(shop, nullptr);
        // Drops what joining and opening the shop sent, so the check below sees what the tap
        // caused.
        takeCommands();
        tapOn(*shop->getList()->getEntries()[1].widget);
        frames(2);
        auto* rack = find<NewAllianceRackLayer>(ScreenId::NewAllianceRackLayer);
        if (each.toBag) {
            EXPECT_EQ(rack, nullptr);
            EXPECT_NE(main->find(ScreenId::ItemLayer), nullptr);
            EXPECT_THAT(takeCommands(), Not(Contains("gfail")));
            // The bag case has no rack to check or close. It comes last in the list, so the bag it
            // leaves open does not cover the shop in another round.
            continue;
        }
        ASSERT_NE(rack, nullptr) << each.rank;
        EXPECT_EQ(rack->getMode(), each.mode);
        EXPECT_THAT(takeCommands(), Contains(each.request));
        // Closed so that the next round finds a rack opened by its own tap and not this one.
        main->closeNewAllianceRackLayer();
        frames(2);
    }
}

TEST_F(AllianceShopTest, TheMemberShopListsBothSectionsAndABuyThatIsRefusedGivesTheBarBack) {
    memberWith(1, 2500);
    NewAllianceRackLayer* rack = openRack(AllianceShopMode::kBuy);
    ASSERT_NE(rack, nullptr);
    EXPECT_THAT(takeCommands(), Contains("gasi"));
    EXPECT_TRUE(rack->isSelfRequesting());
    // A tap while the stock is on its way does nothing.
    tap({320, 480});
    frames(1);
    EXPECT_FALSE(rack->getCommandBar()->isVisible());
    test::receive("egasi", R"({"inventory":[{"id":1,"item_id":1030100,"item_nums":7}],"points":300})");
    frames(2);
    EXPECT_FALSE(rack->isSelfRequesting());
    const std::vector<std::string> rows = rowsOf(rack);
    // Guards the reads at fixed positions below, which would run past the end of a shorter list.
    ASSERT_GE(rows.size(), 5U);
    EXPECT_EQ(rows[0], "X135133");
    EXPECT_EQ(rows[1], "T135134");
    EXPECT_THAT(std::vector(rows.end() - 2, rows.end()), ElementsAre("T135135", "1"));

    // The stocked good shows what is left, an always-on-sale one no limit.
    const ShowInfo& stocked = rack->getTable()->getRows().back();
    EXPECT_EQ(stocked.items[0].id, kHarvest);
    EXPECT_EQ(stocked.items[0].count, 7);
    EXPECT_EQ(stocked.items[0].price, 1500);
    // The table's rows are built from the same lookup by mode and id. It gives an optional, so it
    // is checked before its fields are read.
    const auto recall = NewAllianceRackTabelViewLayer::getItemInfo(AllianceShopMode::kBuy, kRecall);
    ASSERT_TRUE(recall.has_value());
    EXPECT_EQ(recall->count, NewAllianceShopListItemWidget::kUnlimited);
    EXPECT_TRUE(recall->buyMode);

    engine::Widget* first = cellOf(rack, kRecall);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(test::textOf(first, "Label_10"), "\u221e");
    tapOn(first);
    NewAllianceShopCommandWidget* bar = rack->getCommandBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(shownIn(first, "Image_10"));
    // 2,500 loyalty buys six at 400; the field and the price follow the count.
    EXPECT_EQ(bar->getItemCountRange(), std::pair(1, 6));
    EXPECT_FALSE(shownIn(bar, "Panel_text1"));
    takeCommands();
    // Button_5 carries out the bar's action in each mode: here it buys, in the other modes it
    // stocks or stars.
    tapOn(ui_get_child_widget(bar, "Button_5"));
    frames(2);
    EXPECT_THAT(takeCommands(), ElementsAre("puai"));
    EXPECT_TRUE(rack->isSelfRequesting());
    // A second tap while the first purchase is unanswered must not send another one, or the member
    // could pay twice.
    tapOn(ui_get_child_widget(bar, "Button_5"));
    frames(2);
    EXPECT_THAT(takeCommands(), Not(Contains("puai")));

    test::receive("epuai", R"({"response_status": 400, "response_c": 123003})");
    frames(2);
    // The refusal's own alert goes first.
    main->getPopupLayer()->closeAllWindows();
    frames(1);
    EXPECT_FALSE(rack->isSelfRequesting());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(ui_get_child_widget(bar, "Button_5")->isBright());
    // After a refusal the same bar must be able to send again, without the good being chosen anew.
    tapOn(ui_get_child_widget(bar, "Button_5"));
    frames(2);
    EXPECT_THAT(takeCommands(), ElementsAre("puai"));
    // The reply closes the bar; the new loyalty comes with the membership.
    setLoyalty(1, 2100);
    // The top-level item_id and item_nums tell what was bought. The inventory still has its 7
    // pieces, because the good bought here is not taken from the stock.
    test::receive(
        "epuai",
        R"({"inventory":[{"id":1,"item_id":1030100,"item_nums":7}],"points":300,"item_id":1000000,"item_nums":1})");
    frames(2);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(test::textOf(rack->getHeader(), "Label_5"), "2,100");
}

TEST_F(AllianceShopTest, APurchaseAnsweredAfterItsWaitLeavesTheBarOfAnotherGoodOpen) {
    memberWith(1, 2500);
    NewAllianceRackLayer* rack = openRack(AllianceShopMode::kBuy);
    ASSERT_NE(rack, nullptr);
    test::receive("egasi", R"({"inventory":[{"id":1,"item_id":1030100,"item_nums":7}],"points":300})");
    frames(2);
    tapOn(cellOf(rack, kRecall));
    NewAllianceShopCommandWidget* bar = rack->getCommandBar();
    ASSERT_TRUE(bar->isVisible());
    takeCommands();
    tapOn(ui_get_child_widget(bar, "Button_5"));
    frames(2);
    EXPECT_THAT(takeCommands(), ElementsAre("puai"));
    // Long enough for the rack to give up waiting, which frees it for another purchase although
    // the first was never answered.
    seconds(31);
    ASSERT_FALSE(rack->isSelfRequesting());
    // The wait is over: the member closes the bar and picks the stocked good.
    tap({320, 1000});
    frames(1);
    ASSERT_FALSE(bar->isVisible());
    // Takes the first good in view that is not the one just bought, so the test does not depend on
    // which goods are on sale beside it.
    engine::Widget* other = nullptr;
    for (const auto& [index, row] : rack->getTable()->getUsedRows()) {
        for (engine::Widget* cell : row->getCells()) {
            if (!other && cell->getDataIndex() != kRecall && seen(cell)) other = cell;
        }
    }
    ASSERT_NE(other, nullptr);
    const auto otherId = static_cast<int32_t>(other->getDataIndex());
    tapOn(other);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->getItemId(), otherId);
    // The late answer names item 1000000, while the bar now belongs to another good. The rack has
    // to compare the two before closing the bar.
    test::receive("epuai", R"({"inventory":[{"id":1,"item_id":1030100,"item_nums":7}],"points":300,)"
                           R"("item_id":1000000,"item_nums":1})");
    frames(2);
    EXPECT_TRUE(bar->isVisible()) << "the answer about the first good closes no bar of another";
    EXPECT_EQ(bar->getItemId(), otherId);
}

TEST_F(AllianceShopTest, AnOfficerStocksWithinTheGloryAndSeesWhoStarred) {
    memberWith(4, 100, 5000);
    NewAllianceRackLayer* rack = openRack(AllianceShopMode::kStock);
    ASSERT_NE(rack, nullptr);
    EXPECT_THAT(takeCommands(), Contains("gfail"));
    test::receive("egfail", R"({"favorite_item_list":[]})");
    frames(2);
    // For an officer the header shows the alliance's 5,000 points and not the 100 loyalty of the
    // player.
    EXPECT_EQ(test::textOf(rack->getHeader(), "Label_5"), "5,000");
    // Only stockable goods, by tab as the bag counts them (1 resources, 3 war, 5 other); no tab without goods.
    EXPECT_THAT(rowsOf(rack),
                ElementsAre("X135138", "T200703", "3", "1", "T200705", "3", "3", "3", "2", "T200707", "2"));
    for (const ShowInfo& row : rack->getTable()->getRows()) {
        if (row.kind == ShowInfo::kTitle) EXPECT_FALSE(row.title == "135300");
        for (const auto& item : row.items) EXPECT_FALSE(item.buyMode);
    }
    engine::Widget* cell = cellOf(rack, kHarvest);
    ASSERT_NE(cell, nullptr);
    // In this mode a cell shows Label_13 where the buying mode shows the count in Label_10.
    EXPECT_TRUE(shownIn(cell, "Label_13"));
    EXPECT_FALSE(shownIn(cell, "Label_10"));
    tapOn(cell);
    NewAllianceShopCommandWidget* bar = rack->getCommandBar();
    ASSERT_TRUE(bar->isVisible());
    // 5,000 points at 1,500 a piece pay for three; a fourth would need 6,000.
    EXPECT_EQ(bar->getItemCountRange(), std::pair(1, 3));

    // A typed count beyond the glory is held to it, and its separators are read past.
    auto* field = dynamic_cast<engine::TextField*>(ui_get_child_widget(bar, "TextField_16"));
    ASSERT_NE(field, nullptr);
    tapOn(field);
    type("99");
    EXPECT_EQ(bar->getCount(), 3);
    EXPECT_EQ(field->getString(), "3");
    // The count of 3 is the top of the range, so the slider stands at its end, and the price is 3
    // x 1,500 = 4,500.
    EXPECT_EQ(dynamic_cast<engine::Slider*>(ui_get_child_widget(bar, "Slider_15"))->getPercent(), 100);
    EXPECT_EQ(test::textOf(bar, "Label_20"), "4,500");

    // Button_6 opens the list of those who starred the good, and Button_4 in that window hides it
    // again. The bar stays open beneath it for the stocking that follows.
    tapOn(ui_get_child_widget(bar, "Button_6"));
    ASSERT_NE(rack->getMembersWindow(), nullptr);
    EXPECT_TRUE(rack->getMembersWindow()->isVisible());
    EXPECT_TRUE(test::showsText(rack->getMembersWindow(), "Nobody has starred it yet."));
    tapOn(ui_get_child_widget(rack->getMembersWindow(), "Button_4"));
    EXPECT_FALSE(rack->getMembersWindow()->isVisible());

    takeCommands();
    tapOn(ui_get_child_widget(bar, "Button_5"));
    EXPECT_THAT(takeCommands(), ElementsAre("alsi"));
    // The points in the reply are what is left: 5,000 - 4,500 = 500. They replace the header's
    // number without a push of the alliance.
    test::receive("ealsi", R"({"inventory":[{"id":1,"item_id":1030100,"item_nums":3}],"points":500,)"
                           R"("item_id":1030100,"item_nums":3})");
    frames(2);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(rack->isSelfRequesting());
    EXPECT_EQ(test::textOf(rack->getHeader(), "Label_5"), "500");

    // Demoted while the rack is open: the stocking bar still shows, but stocks nothing.
    memberWith(1, 100, 5000);
    tapOn(cellOf(rack, kHarvest));
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(ui_get_child_widget(bar, "Button_5")->isBright());
    takeCommands();
    tapOn(ui_get_child_widget(bar, "Button_5"));
    EXPECT_THAT(takeCommands(), ElementsAre());
    EXPECT_FALSE(rack->isSelfRequesting());
}

TEST_F(AllianceShopTest, TheStockingAndStarringBarsTellTheStockAsItIsNow) {
    memberWith(4, 100, 5000);
    // An earlier visit's stock, which has changed since.
    test::receive("egasi", R"({"inventory":[{"id":1,"item_id":1030100,"item_nums":9}],"points":5000})");
    NewAllianceRackLayer* rack = openRack(AllianceShopMode::kStock);
    ASSERT_NE(rack, nullptr);
    // Stocking needs two answers, the stars and the current stock, and the stock is asked for even
    // though an earlier one is already held.
    EXPECT_THAT(takeCommands(), testing::IsSupersetOf({"gfail", "gasi"}));
    test::receive("egfail", R"({"favorite_item_list":[]})");
    frames(2);
    tapOn(cellOf(rack, kHarvest));
    NewAllianceShopCommandWidget* bar = rack->getCommandBar();
    ASSERT_TRUE(bar->isVisible());
    // Arrives while the bar is open, so the bar has to rewrite its own text. The count must go
    // from 9 to 2 without closing it.
    test::receive("egasi", R"({"inventory":[{"id":1,"item_id":1030100,"item_nums":2}],"points":5000})");
    frames(2);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(test::textOf(bar, "Label_10"), "In stock: 2");
}

TEST_F(AllianceShopTest, AMemberStarsAGoodAndTheBarShowsTheStar) {
    // The reply lists those who starred by nickname. The player needs a known name here, or their
    // own star could not be found among them.
    GameUser::getInstance()->addLordInfo({{"target_id", Value("me")}, {"nickname", Value("Lord Me")}});
    ASSERT_EQ(GameUser::getInstance()->getUserName(), "Lord Me");
    memberWith(1, 100);
    NewAllianceRackLayer* rack = openRack(AllianceShopMode::kFavourite);
    ASSERT_NE(rack, nullptr);
    test::receive("egfail", R"({"favorite_item_list":[]})");
    frames(2);
    EXPECT_EQ(rowsOf(rack).front(), "X135139");
    tapOn(cellOf(rack, kHarvest));
    NewAllianceShopCommandWidget* bar = rack->getCommandBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(shownIn(bar, "Image_23"));
    EXPECT_FALSE(shownIn(bar, "Image_24"));
    ASSERT_NE(bar->getMembersList(), nullptr);
    EXPECT_EQ(bar->getMembersList()->getMembers().front().index, -1);
    takeCommands();
    tapOn(ui_get_child_widget(bar, "Button_5"));
    EXPECT_THAT(takeCommands(), ElementsAre("sfai"));
    // The player's own nickname is in the list, which lights the star, and the two names give both
    // the "Starred by 2" text and the two rows.
    test::receive("esfai", R"({"favorite_item_list":[{"item_id":1030100,"subscribe_nickname":["Ann","Lord Me"]}]})");
    frames(2);
    EXPECT_TRUE(bar->hasStaredItem());
    EXPECT_TRUE(shownIn(bar, "Image_24"));
    EXPECT_EQ(test::textOf(bar, "Label_9"), "Starred by 2");
    EXPECT_EQ(bar->getMembersList()->getMembers().size(), 2U);
}

TEST_F(AllianceShopTest, TheBackKeyFoldsTheOpenBarAwayAndThenClosesTheRack) {
    memberWith(1, 100);
    NewAllianceRackLayer* rack = openRack(AllianceShopMode::kFavourite);
    ASSERT_NE(rack, nullptr);
    test::receive("egfail", R"({"favorite_item_list":[]})");
    frames(2);
    tapOn(cellOf(rack, kHarvest));
    ASSERT_TRUE(rack->getCommandBar()->isVisible());
    // The second press may destroy the rack. A weak reference turns null then, where a plain
    // pointer would be left dangling in the last check.
    const engine::Weak<NewAllianceRackLayer> shown = rack;
    // The back key, as the device tells it.
    notify("ui_back_pressed");
    frames(2);
    ASSERT_TRUE(shown && shown->isVisible() && shown->getParent()) << "the rack went with its bar";
    EXPECT_FALSE(shown->getCommandBar()->isVisible());
    notify("ui_back_pressed");
    frames(2);
    // Holds whether the rack was destroyed, hidden or taken off its parent; any of these counts as
    // closed.
    EXPECT_FALSE(shown && shown->isVisible() && shown->getParent());
}

TEST_F(AllianceShopTest, ATabChosenWhileTheOtherLoadsWaitsForItsOwnList) {
    memberWith(1, 100);
    main->showNewAllianceShopHistoryLayer();
    frames(2);
    auto* history = find<NewAllianceShopHistoryLayer>(ScreenId::NewAllianceShopHistoryLayer);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(count(takeCommands(), "gamps"), 1);
    ASSERT_TRUE(history->getList()->isLoading());
    // Panel_5 is the tab of purchases, loaded with "gasph"; Panel_4 is the tab of contributions,
    // loaded with "gamps".
    tapOn(ui_get_child_widget(history->getTabs(), "Panel_5"));
    EXPECT_EQ(count(takeCommands(), "gasph"), 1);
    // The contributions come first: the purchases are still awaited.
    test::receive("egamps", R"({"points_summary":[{"nickname":"Bo"}]})");
    frames(2);
    // The reply belongs to the tab that was left. If it ended the wait, the purchases would look
    // empty before they had arrived.
    EXPECT_TRUE(history->getList()->isLoading());
    EXPECT_FALSE(seen(history->getList()->getEmptyTip()));
    test::receive("egasph", R"({"history":[]})");
    frames(2);
    EXPECT_FALSE(history->getList()->isLoading());
    // The tip for an empty list may appear only once the tab's own reply is in, since until then
    // no rows means unknown and not none.
    EXPECT_TRUE(seen(history->getList()->getEmptyTip()));
}

TEST_F(AllianceShopTest, TheHistoryAsksForEachTabOnceAndShowsHowLongAgo) {
    // A lord without an alliance asks for nothing and sees the empty list.
    main->showNewAllianceShopHistoryLayer();
    frames(2);
    auto* history = find<NewAllianceShopHistoryLayer>(ScreenId::NewAllianceShopHistoryLayer);
    ASSERT_NE(history, nullptr);
    EXPECT_THAT(takeCommands(), Not(Contains("gamps")));
    EXPECT_TRUE(seen(history->getList()->getEmptyTip()));
    main->closeNewAllianceShopHistoryLayer();
    frames(2);

    memberWith(1, 100);
    main->showNewAllianceShopHistoryLayer();
    frames(2);
    // Looked up again, because the layer found earlier was closed and its pointer must not be used
    // any more.
    history = find<NewAllianceShopHistoryLayer>(ScreenId::NewAllianceShopHistoryLayer);
    ASSERT_NE(history, nullptr);
    std::vector<std::string> sent = takeCommands();
    EXPECT_EQ(count(sent, "gamps"), 1);
    EXPECT_TRUE(history->getList()->isLoading());
    test::receive("egamps", R"({"points_summary":[{"nickname":"B100034","valid_add_contribution":1200,)"
                            R"("valid_consume_contribution":300}]})");
    frames(2);
    EXPECT_EQ(history->getList()->getRowCount(), 1);
    EXPECT_FALSE(history->getList()->isLoading());
    // A nickname shows as typed, even one that is a text key.
    auto members = history->getList()->shownRows<NewAllianceShopHistoryWidget>();
    ASSERT_EQ(members.size(), 1U);
    EXPECT_EQ(test::textOf(members[0], "Label_5"), "B100034");
    EXPECT_EQ(test::textOf(members[0], "Label_6"), "1,200");
    EXPECT_EQ(test::textOf(members[0], "Label_7"), "300");

    engine::Widget* purchases = ui_get_child_widget(history->getTabs(), "Panel_5");
    tapOn(purchases);
    // The second tap falls on a tab that is already chosen and loading, and must not ask again.
    tapOn(purchases);
    EXPECT_EQ(count(takeCommands(), "gasph"), 1);
    EXPECT_EQ(test::textOf(history->getHeader(), "Label_6"), "Bought");
    // The other tab's reply changes nothing here.
    test::receive("egamps", R"({"points_summary":[{"nickname":"Bo"},{"nickname":"Cy"}]})");
    frames(2);
    // The purchases tab keeps no row and goes on waiting, although the reply carries two members.
    EXPECT_EQ(history->getList()->getRowCount(), 0);
    EXPECT_TRUE(history->getList()->isLoading());

    test::receive("egasph", R"({"history":[]})");
    frames(2);
    EXPECT_TRUE(seen(history->getList()->getEmptyTip()));

    tapOn(ui_get_child_widget(history->getTabs(), "Panel_4"));
    test::receive("egamps", R"({"points_summary":[]})");
    frames(2);
    tapOn(purchases);
    const int64_t now = server_timestamp();
    // The server clock counts milliseconds and updatetime counts seconds, so the division drops
    // the part below a second.
    const int64_t bought = now / 1000 - 90;
    test::receive("egasph", R"({"history":[{"item_id":1030100,"item_nums":2,"nickname":"Ann","updatetime":)" +
                                std::to_string(bought) + "}]}");
    frames(2);
    ASSERT_EQ(history->getList()->getRowCount(), 1);
    auto rows = history->getList()->shownRows<NewAllianceShopHistoryWidget>();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(test::textOf(rows[0], "Label_5"), "Ann");
    EXPECT_EQ(test::textOf(rows[0], "Label_6"), "Rich Harvest (8h) x2");
    // The age is 90 seconds plus the milliseconds dropped above, and it is rounded up. At a clock
    // of 1,000,250 the purchase is put at 910 seconds, the age is 90,250 ms and the row says
    // 01:31. At a clock of exactly 1,000,000 it says 01:30.
    EXPECT_EQ(test::textOf(rows[0], "Label_7"), now % 1000 == 0 ? "01:30 ago" : "01:31 ago");
    EXPECT_FALSE(seen(history->getList()->getEmptyTip()));
}

}  // namespace
