/*
 * Checks the wall's trap building and the beasts that guard its fields, from the player's taps to
 * the commands sent and back through the server's replies. The fixture sets up a wall with some
 * traps, a limit on them, an idle queue and resources; the tests then change one of these and look
 * at the panel again. Several of them follow one rule: an order waits after it is sent, a repeated
 * tap sends nothing, and a reply or a refusal ends the wait. Commands are read by draining them,
 * so each test empties the list before the tap it measures. The layout of the army grid is tested
 * on its own, without a city.
 */
#include <algorithm>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/Barrack/ArmyGrid.h"
#include "Classes/View/Building/Wall/NewBuildingWallLayer.h"
#include "Classes/View/Building/Wall/NewBuildingWallMonsterTabView.h"
#include "Classes/View/Building/Wall/TrapSelectLayer.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"

namespace {

// The id under which the constructor puts the wall into the city and the batch test fetches it
// again.
constexpr int32_t kWallId = 41;
constexpr int32_t kWallStakes = 200501;

// Starts each test with a limit of 500 traps and 450 held, which leaves room for 50. The resources
// are ample, so the cost does not lower that number.
class WallTest : public test::BuildingViewTest {
protected:
    WallTest() {
        city()->addBuilding(building(kWallId, BuildingType::kWall, 5));
        setCapacity(500);
        GameUser::getInstance()->addTrapDatas({ValueMap{{"trap_id", kWallStakes}, {"trap_nums", 450}, {"unlock", 1}}});
        idleQueue();
        test::receive("pr",
                      R"({"resource":[{"rss_id":600003,"rss_value":100000},{"rss_id":600001,"rss_value":100000}]})");
    }

    // Sets the number of traps the wall holds. Each call uses the same record and effect id, so a
    // later call changes the limit rather than adding to it: after 500 and then 400 the limit is
    // 400.
    static void setCapacity(int32_t traps) {
        EffectDataManager::getInstance()->addEffectDatas(
            {ValueMap{{"id", 2064}, {"uid", "u1"}, {"effect_id", 2064}, {"effect_value", traps}}});
    }
    // The training queue with nothing in it. The batch test writes over the same queue, id 5, with
    // a running batch.
    static void idleQueue() {
        GameUser::getInstance()->addTrapQueues({ValueMap{{"id", 5},
                                                         {"uid", "u1"},
                                                         {"trap_id", 0},
                                                         {"trap_nums", 0},
                                                         {"process", 0},
                                                         {"status", 0},
                                                         {"starttime", 0},
                                                         {"endtime", 0}}});
    }
    // Returns the panel for the fixture's trap after one frame, or null when it cannot be made.
    // The panel is added to the scene before it gets its data.
    TrapSelectLayer* openPanel() {
        TrapSelectLayer* panel = TrapSelectLayer::create();
        if (!panel) return nullptr;
        add(panel);
        panel->setDataAndUpdate(GameUser::getInstance()->getTrapData(kWallStakes));
        frames(1);
        return panel;
    }
};

// Needs no fixture: the grids are constants, and a cell's place depends only on its index and the
// height of the list.
TEST(ArmyGridTest, TrapsStandOneAloneThenThreeToARowAndTroopsFourToARow) {
    struct Cell {
        const ArmyGrid* grid;
        size_t index;
        engine::Vec2 at;
    };
    const ArmyGrid* traps = &army_grid::kTraps;
    const ArmyGrid* troops = &army_grid::kTroops;
    // In a list 1000 high the first row is at y 760 and each further row 240 lower: 520, then 280.
    // Trap 0 stands alone in the middle, traps 1 to 3 share the second row from x 45 to 445, and
    // trap 4 begins the third. Troop 5 is the second of the second row: x 20 + 152 = 172.
    for (const Cell& c : {Cell{traps, 0, {245, 760}}, Cell{traps, 1, {45, 520}}, Cell{traps, 3, {445, 520}},
                          Cell{traps, 4, {45, 280}}, Cell{troops, 0, {20, 760}}, Cell{troops, 5, {172, 520}}}) {
        EXPECT_EQ(c.grid->cell(c.index, 1000), c.at) << c.index;
    }
    // Four traps make 1 + 1 rows; the fifth opens a third. Nine troops need three rows of four,
    // and an empty list has no row.
    EXPECT_EQ(traps->rows(1), 1);
    EXPECT_EQ(traps->rows(4), 2);
    EXPECT_EQ(traps->rows(5), 3);
    EXPECT_EQ(troops->rows(9), 3);
    EXPECT_EQ(troops->rows(0), 0);
}

TEST_F(WallTest, ThePanelOpensOnTheRoomLeftAndNeverOnANegativeOne) {
    TrapSelectLayer* panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getMaxNum(), 50);
    EXPECT_EQ(panel->getSelectedNum(), 50);
    // "1,200" is read as a number over its comma and cut to the room of 50; stopping at the comma
    // would give 1. The fifteen digits are beyond 32 bits and must end at 50 too, not wrap around.
    // The 7 comes last, so it is the chosen number when the room goes below.
    for (const auto& [typed, chosen] : {std::pair{"1,200", 50}, std::pair{"999999999999999", 50}, std::pair{"7", 7}}) {
        panel->getEditBox()->setText(typed);
        panel->editBoxTextChanged(panel->getEditBox(), typed);
        EXPECT_EQ(panel->getSelectedNum(), chosen) << typed;
    }
    // More traps than the wall holds leave no room, not a negative one.
    setCapacity(400);
    panel->refreshView();
    // 400 - 450 would be -50; the room stops at 0, takes the chosen 7 down with it and leaves the
    // slider nothing to move over.
    EXPECT_EQ(panel->getMaxNum(), 0);
    EXPECT_EQ(panel->getSelectedNum(), 0);
    EXPECT_FALSE(panel->getSlider()->isTouchEnabled());
}

TEST_F(WallTest, ABuildOrderWaitsUnderTheBusyMarkAndARefusalBeforeSendingEndsIt) {
    TrapSelectLayer* panel = openPanel();
    ASSERT_TRUE(panel && panel->getTrainButton());
    panel->updateSelectedNum(5);
    takeCommands();
    // The point is taken once and used for every later tap, as the button keeps its place while
    // the order waits.
    engine::Touch onTrain(middleOf(panel->getTrainButton()));
    EXPECT_TRUE(panel->onClick(&onTrain));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"tt"});
    EXPECT_TRUE(panel->isTrapRequesting());
    // A tap on the waiting button still counts as handled, though it sends nothing.
    EXPECT_TRUE(panel->onClick(&onTrain));
    EXPECT_TRUE(takeCommands().empty());
    // The items of another reply redraw the panel; the order still waits.
    notify(note::kUiPushItemList);
    seconds(1.0F);
    EXPECT_TRUE(panel->isTrapRequesting());
    EXPECT_TRUE(panel->onClick(&onTrain));
    EXPECT_TRUE(takeCommands().empty());
    // The order is refused by a general error message and not by a reply to "tt". The panel has to
    // end its wait on this as well, or the button would stay blocked.
    notify(note::kUiErrorMessage, {{"text", "trap num invalid"}});
    frames(1);
    EXPECT_FALSE(panel->isTrapRequesting());
}

TEST_F(WallTest, ABatchWhoseTimeIsOverIsFinishedOnce) {
    // The queue's times are compared with the server's clock, so the batch is laid out on it:
    // begun 10 seconds ago, over in 2.
    const int64_t now = server_timestamp_seconds();
    GameUser::getInstance()->addTrapQueues({ValueMap{{"id", 5},
                                                     {"uid", "u1"},
                                                     {"trap_id", kWallStakes},
                                                     {"trap_nums", 10},
                                                     {"process", 0},
                                                     {"status", 1},
                                                     {"starttime", now - 10},
                                                     {"endtime", now + 2}}});
    auto* wall = NewBuildingWallLayer::create();
    ASSERT_TRUE(wall);
    add(wall);
    // The layer is led through its opening by hand: its resources are ready first, then it gets
    // its building.
    wall->loadingResourceFinished();
    wall->updateBuilding(city()->getBuilding(kWallId));
    frames(2);
    ASSERT_TRUE(wall->isTrapTraining());
    EXPECT_TRUE(wall->getHeaderWidget()->isVisible());
    takeCommands();
    seconds(3);
    // The batch ends within these 3 seconds and "ttc" asks for its finish. Other commands may go
    // out in the meantime, so only this one is counted.
    EXPECT_EQ(std::ranges::count(takeCommands(), std::string("ttc")), 1);
    EXPECT_TRUE(wall->isWaiting());
    seconds(1);
    // The end time is still past and no answer has come, so it is the waiting state that keeps the
    // next second from asking again.
    EXPECT_EQ(std::ranges::count(takeCommands(), std::string("ttc")), 0);
    wall->removeFromParent();
}

TEST_F(WallTest, EachRowShowsTheFieldOfItsPlaceFromTheFirst) {
    auto* tab = NewBuildingWallMonsterTabView::create();
    ASSERT_TRUE(tab);
    add(tab);
    tab->setTopBorder(300);
    // Two fields have a record, both with monster 0: they are open and hold no beast.
    MonsterDefenceDataManager::getInstance()->addMonsterDefenceDatas(
        {ValueMap{{"field_id", 1}, {"monster_id", 0}}, ValueMap{{"field_id", 2}, {"monster_id", 0}}});
    notify(note::kUiMonsterDefenceInfoChange);
    frames(2);
    const std::vector<int32_t>& fields = tab->getFieldIds();
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.front(), 1);
    std::vector<int32_t> shown;
    for (engine::TableViewCell* cell : tab->getUsedCells()) {
        if (auto* row = dynamic_cast<NewBuildingWallMonsterCell*>(cell->getChildByTag(TableViewLayer::kRowTag)))
            shown.push_back(row->getFieldId());
    }
    // The table hands out its cells in no promised order, so the ids are sorted before the ends
    // are compared: the first is 1 and the last equals the number of fields.
    std::ranges::sort(shown);
    EXPECT_EQ(shown.front(), 1);
    EXPECT_EQ(shown.back(), static_cast<int32_t>(fields.size()));
    for (engine::TableViewCell* cell : tab->getUsedCells()) {
        auto* row = dynamic_cast<NewBuildingWallMonsterCell*>(cell->getChildByTag(TableViewLayer::kRowTag));
        // A cell without a row gives null from the cast and is passed over.
        if (!row) continue;
        // Fields with a record are open; the others are locked.
        EXPECT_EQ(ui_is_visible(row->getRoot(), "Panel_01"), row->getFieldId() <= 2) << row->getFieldId();
    }
}

TEST_F(WallTest, ABeastSentHomeWaitsOnItsFieldWhicheverRowTheListDrawsItOn) {
    auto* tab = NewBuildingWallMonsterTabView::create();
    ASSERT_TRUE(tab);
    add(tab);
    tab->setTopBorder(300);
    ValueVector guards;
    for (int32_t field = 1; field <= 3; ++field)
        guards.push_back(ValueMap{{"field_id", field}, {"monster_id", 100 + field}});
    MonsterDefenceDataManager::getInstance()->addMonsterDefenceDatas(guards);
    notify(note::kUiMonsterDefenceInfoChange);
    frames(2);
    // Finds the row that shows a field at this moment, or null when none does. The table reuses
    // its cells, so a row found before a redraw may show another field afterwards; the test asks
    // again after each one.
    const auto rowOf = [&](int32_t field) -> NewBuildingWallMonsterCell* {
        for (engine::TableViewCell* cell : tab->getUsedCells()) {
            auto* row = dynamic_cast<NewBuildingWallMonsterCell*>(cell->getChildByTag(TableViewLayer::kRowTag));
            if (row && row->isVisible() && row->getFieldId() == field) return row;
        }
        return nullptr;
    };
    // The button of an open field. It sends the beast home while there is one and offers to place
    // one when the field is empty, so its brightness tells in both states whether the field waits.
    const auto sendHomeOf = [](NewBuildingWallMonsterCell* row) {
        return ui_get_child_widget(ui_get_child_widget(row->getRoot(), "Panel_01"), "Button_58");
    };
    NewBuildingWallMonsterCell* first = rowOf(1);
    ASSERT_TRUE(first && sendHomeOf(first));
    takeCommands();
    engine::Touch onFirst(middleOf(sendHomeOf(first)));
    EXPECT_TRUE(tab->onClick(&onFirst));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"mdfca"});

    EXPECT_FALSE(sendHomeOf(first)->isBright());

    // Meanwhile the fields come again, as a finished research asks for them: the list is drawn anew, and its rows
    // come and go, but the first field's beast is still on its way.
    for (int32_t round = 0; round < 2; ++round) {
        // The reply still lists beast 101 on field 1, so going by the data alone the button would
        // light up. Only a wait kept by field id, outside the rows, leaves field 1 dim and fields
        // 2 and 3 bright.
        test::receive("egmdi", R"({"monster_defenses":[{"field_id":1,"monster_id":101},{"field_id":2,"monster_id":102},
                                  {"field_id":3,"monster_id":103}]})");
        frames(2);
        for (int32_t field = 1; field <= 3; ++field) {
            NewBuildingWallMonsterCell* row = rowOf(field);
            ASSERT_TRUE(row) << field;
            EXPECT_EQ(sendHomeOf(row)->isBright(), field != 1) << "field " << field << " after drawing " << round + 1;
        }
    }
    first = rowOf(1);
    engine::Touch again(middleOf(sendHomeOf(first)));
    // Whether the tap counts as handled is left open here; what matters is that no second command
    // goes out.
    tab->onClick(&again);
    EXPECT_TRUE(takeCommands().empty()) << "the first field's beast is sent home twice";

    // Its answer empties the field, whose button offers a beast again.
    test::receive("emdfca", R"({"field_id":1,"monster_id":0})");
    frames(2);
    first = rowOf(1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(sendHomeOf(first)->isBright());

    // A refused sending home gives the field its button back.
    engine::Touch onSecond(middleOf(sendHomeOf(rowOf(2))));
    EXPECT_TRUE(tab->onClick(&onSecond));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"mdfca"});
    EXPECT_FALSE(sendHomeOf(rowOf(2))->isBright());
    // The refusal names the reply, "emdfca", and not the command "mdfca" that was sent. It carries
    // no field id, so the field must be known from the wait itself.
    notify("logic_error_message", ValueMap{{"cmd", "emdfca"}});
    frames(2);
    EXPECT_TRUE(sendHomeOf(rowOf(2))->isBright());
    tab->removeFromParent();
}

}  // namespace
