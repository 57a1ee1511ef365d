/*
 * Feeds king powers and buff settings to the screen of buff items, taps its rows and compares the
 * requests that leave the socket with the state the list keeps. The fixture opens the screen and
 * empties the socket, so the requests a test reads afterwards come from its own steps. No server
 * answers here: a wait that a tap starts lasts until the test itself delivers the powers or a
 * refusal. The last test runs the other way, from new buff data arriving to the items screen
 * closing.
 */
#include "Classes/View/World/KingdomCity/WorldKdmBuffItemsLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/KingdomCity/WorldKingdomBuffLayer.h"
#include "Engine/Widgets/TableView.h"
#include "Tests/Classes/View/World/KingdomCity/KingPowerTest.h"

namespace {

// A fragment of a JSON object, not a whole one: the leading comma continues the fields written
// before it. Both entries share one name, so a test tells them apart by id, cost or value.
constexpr char kKingBuffs[] =
    R"(,"kingdom_buff_cfg":[{"id":101,"cost":100,"order":1,"name":"king_buff_1","value":10,"icon":"king_buff_build"},)"
    R"({"id":102,"cost":400,"order":2,"name":"king_buff_1","value":20,"icon":"king_buff_build"}])";

class WorldKdmBuffItemsLayerTest : public test::KingPowerTest {
protected:
    // The powers must arrive before updateInfo, because the ids are looked up in the configuration
    // they carry. The requests caused by opening are thrown away at the end. The result can be
    // null, so a test asserts it before use.
    WorldKdmBuffItemsLayer* openItems(int64_t score, int32_t ratio, const std::string& ids, bool running) {
        receivePowers(score, 10000, ratio, kKingBuffs);
        auto* items = main->getWorldKdmBuffItemsLayer();
        if (items) items->updateInfo(ids, "king_power_400", 1, running);
        main->showWorldKdmBuffItemsLayer();
        frames(1);
        socket->takeSent();
        return items;
    }
    // Searches the cells in use, so a row scrolled out of view is not found and the result is
    // null. When an id occurs more than once, the first matching cell wins.
    static engine::Widget* buttonOf(WorldKdmBuffItemsLayer* items, int32_t id) {
        for (engine::TableViewCell* cell : items->getList()->getUsedCells()) {
            auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(TableViewLayer::kRowTag));
            if (row && row->getDataIndex() == id)
                return ui_get_child_widget(ui_get_child_widget(row, "Panel_11"), "Button_9");
        }
        return nullptr;
    }
    std::vector<int32_t> rowIds(WorldKdmBuffItemsLayer* items) {
        std::vector<int32_t> ids;
        for (const KingdomBuffItemInfo& row : items->getList()->getRows()) ids.push_back(row.id);
        return ids;
    }
};

TEST_F(WorldKdmBuffItemsLayerTest, TheRowsFollowTheIdsAndSkipThoseWithoutAConfiguration) {
    // The ids lead, not the "order" field of the configuration: 102 comes before 101 and appears
    // twice, as it does in the string. 999 has no entry in kKingBuffs and leaves no gap.
    WorldKdmBuffItemsLayer* items = openItems(1000, 1, "102|999|101|102", false);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(rowIds(items), (std::vector<int32_t>{102, 101, 102}));
    EXPECT_TRUE(shows(items, tr("king_buff_1", "20")));
}

TEST_F(WorldKdmBuffItemsLayerTest, TheTapPaysWhatTheRowShowsTheCostTimesTheRatio) {
    // A score of 300 covers the bare cost of 101 but not its price at a ratio of 4.
    WorldKdmBuffItemsLayer* items = openItems(300, 4, "101", false);
    ASSERT_NE(items, nullptr);
    engine::Widget* button = buttonOf(items, 101);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shows(items, "400"));
    EXPECT_FALSE(button->isBright());
    // Dimming changes the look, so the tap is tried as well: 100 * 4 = 400 is more than the score
    // of 300, and no request may leave.
    tapOn(button);
    EXPECT_TRUE(sent().empty());
}

TEST_F(WorldKdmBuffItemsLayerTest, AnActivationAsksForThePowersAgainAndWaitsForThemOnce) {
    WorldKdmBuffItemsLayer* items = openItems(1000, 1, "101|102", false);
    ASSERT_NE(items, nullptr);
    tapOn(buttonOf(items, 101));
    const auto requests = socket->takeSent();
    // One tap sends the activation first and the request for fresh powers right behind it; the
    // order is part of the check.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].getCommand(), "akb");
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "kingdom_buff_id"), 101);
    EXPECT_EQ(requests[1].getCommand(), "gkm");
    EXPECT_TRUE(items->getList()->isWaiting());
    // The other row is tapped on purpose: the wait holds for the whole list, not just for the row
    // that started it.
    tapOn(buttonOf(items, 102));
    EXPECT_TRUE(sent().empty());
    // The new powers are what ends the wait. Their score is 1000 less the 100 that buff 101 costs,
    // and the panel must show it.
    receivePowers(900, 10000, 1, kKingBuffs);
    EXPECT_FALSE(items->getList()->isWaiting());
    EXPECT_TRUE(shows(items->getScorePanel(), tr("302801", 900, 10000)));
}

// The wait is the list's own: a row scrolled away and back, which takes the mark with it, still finds it waiting.
TEST_F(WorldKdmBuffItemsLayerTest, AnActivationStillWaitsAfterItsRowScrolledAwayAndBack) {
    // Ten rows from two ids make the list long enough to scroll the tapped row out of view.
    WorldKdmBuffItemsLayer* items = openItems(1000, 1, "101|102|101|102|101|102|101|102|101|102", false);
    ASSERT_NE(items, nullptr);
    tapOn(buttonOf(items, 101));
    EXPECT_EQ(sent(), (std::vector<std::string>{"akb", "gkm"}));
    // The drags work in world coordinates, so the centre of the list is converted first.
    const engine::Vec2 middle = items->getList()->convertToWorldSpace(
        {items->getList()->getContentSize().width / 2, items->getList()->getContentSize().height / 2});
    drag(middle, middle + engine::Vec2{0, 1500});
    seconds(1);
    drag(middle, middle - engine::Vec2{0, 1500});
    seconds(1);
    EXPECT_TRUE(items->getList()->isWaiting());
    // The button is looked up again here, since scrolling may have given the rows to other cells.
    tapOn(buttonOf(items, 102));
    EXPECT_TRUE(sent().empty());
    // Its own refusal ends it.
    notify("logic_error_message", ValueMap{{"cmd", "eakb"}});
    frames(1);
    EXPECT_FALSE(items->getList()->isWaiting());
}

TEST_F(WorldKdmBuffItemsLayerTest, ARunningBuffAsksFirstAndACancelSendsNothing) {
    WorldKdmBuffItemsLayer* items = openItems(1000, 1, "101", true);
    ASSERT_NE(items, nullptr);
    tapOn(buttonOf(items, 101));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(sceneShows(tr("A40016")));
    // Closing the question counts as a cancel. The wait belongs to a sent activation, so none may
    // be left behind.
    closeWindows();
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(items->getList()->isWaiting());
}

TEST_F(WorldKdmBuffItemsLayerTest, NewBuffDataClosesTheOpenItemsWithoutMakingThem) {
    auto* list = main->getWorldKingdomBuffLayer();
    ASSERT_NE(list, nullptr);
    main->showWorldKingdomBuffLayer();
    list->updateKingdomBuff("king_power_400", 1);
    seconds(0.5F);
    ASSERT_NE(list->getList(), nullptr);
    // With no items screen open, the buff list's refresh makes none.
    test::receive("egkm", R"({"kingdom_buff_list":[]})");
    frames(1);
    // find looks a screen up without making it. The getter used in openItems would create the
    // screen and spoil this check.
    EXPECT_EQ(main->find(ScreenId::WorldKdmBuffItemsLayer), nullptr);
    openItems(1000, 1, "101", false);
    ASSERT_NE(main->find(ScreenId::WorldKdmBuffItemsLayer), nullptr);
    // The start lies far in the past and the end far in the future, so the buff counts as running
    // whatever the server time of the test.
    test::receive("egkm", R"({"kingdom_buff_list":[{"id":101,"time_start":1,"time_end":99999999999999}]})");
    frames(2);
    EXPECT_EQ(main->find(ScreenId::WorldKdmBuffItemsLayer), nullptr);
    // The category of 101 shows the running buff.
    const auto& records = list->getList()->getRecords();
    // The start time of 1 ties the record to the buff just received; a status of 0 goes with a
    // running one.
    EXPECT_TRUE(
        std::ranges::any_of(records, [](const auto& record) { return record.startTime == 1 && record.status == 0; }));
}

}  // namespace
