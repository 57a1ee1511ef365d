/*
 * Opens the building detail views on made-up config and user records and checks the widgets they
 * build. The level-table tests add a type to the static config tables, add a building record, and
 * read the rows back from the scroll layer once its delayed refresh has run. The barracks and gold
 * mine fixtures reuse those helpers with their own troops and invite rewards. The warehouse
 * fixture works on a single cell instead, and compares the amount held by the data controller with
 * what the cell shows and what the socket sent.
 */
#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/InviteConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WarehouseDataController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/WareHouseData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/Details/NewBuildingDetailScrollLayer.h"
#include "Classes/View/Building/Details/WarehouseBuildingNewLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/RequestCases.h"

namespace {

// Base for the made-up types. Level rows take the ids from the type upward, so types in use
// together must lie further apart than their number of levels.
constexpr int32_t kTestType = 990000;
// All records share this id. The tests that add several records in turn rely on the latest one
// deciding the level that the body shows.
constexpr int32_t kBuildingId = 77;

/// A building type of four levels whose table is `infXml1`, with the value columns of each level.
void addTestBuilding(int32_t type, const std::string& infXml1, const std::vector<std::vector<std::string>>& levels) {
    // The type and its level rows live in two separate tables, and the body needs both: infXml1
    // names the columns, while the level rows hold the values. The number of levels is the size of
    // the argument, so callers may pass fewer than four.
    BuildingDesc::table().add(
        {{"id", type}, {"name", "test_building"}, {"des_more", "test_building"}, {"inf_xml1", infXml1}});
    for (size_t i = 0; i < levels.size(); ++i) {
        // Level i + 1 gets the id type + i. Type 990100 with four levels therefore takes the ids
        // 990100 to 990103.
        ValueMap row{{"id", type + static_cast<int32_t>(i)}, {"type", type}, {"level", static_cast<int32_t>(i) + 1}};
        for (size_t v = 0; v < levels[i].size(); ++v) {
            // Columns count from value1. An empty string leaves its key out of the row altogether,
            // which is how a test makes a column that a level does not have.
            if (!levels[i][v].empty()) row["value" + std::to_string(v + 1)] = levels[i][v];
        }
        BuildingConfig::table().add(row);
    }
}

// Only the type and level vary between tests. The level decides which row is highlighted and where
// the table ends.
void addBuildingRecord(int32_t type, int32_t level) {
    BuildingDataManager::getInstance()->addBuilding(
        {{"id", kBuildingId}, {"uid", "u1"}, {"pos", 9}, {"itemid", type}, {"level", level}, {"status", 0}});
}

// Returns an empty text for a null parent, an unknown name and a widget that is not a Text alike.
// Compare it with non-empty texts only, or a missing label passes for an empty one.
std::string detailTextOf(engine::Widget* parent, std::string_view name) {
    auto* text = dynamic_cast<engine::Text*>(parent ? parent->findWidget(name) : nullptr);
    return text ? text->getString() : "";
}

class BuildingDetailsTest : public test::GameViewTest {
protected:
    // refreshView only schedules the build, so the frames have to run before the content can be
    // examined. An id without a record may be passed: the body is then built from the type alone.
    NewBuildingDetailScrollLayer* openBody(int32_t id, int32_t type) {
        auto* body = add(NewBuildingDetailScrollLayer::create());
        body->refreshView(id, type, false);
        frames(6);
        return body;
    }

    /// The widgets of the body, top down.
    static std::vector<engine::Widget*> blocks(NewBuildingDetailScrollLayer* body) {
        std::vector<engine::Widget*> widgets;
        // The content may hold plain nodes as well, and these are skipped. The order is that of
        // the children, which the row tests rely on when they index from the first level.
        for (engine::Node* child : body->getContent()->getChildren()) {
            if (auto* widget = dynamic_cast<engine::Widget*>(child)) widgets.push_back(widget);
        }
        return widgets;
    }
    /// The rows of the level table (the rows that have the wide text label of a second column).
    static std::vector<engine::Widget*> tableRows(NewBuildingDetailScrollLayer* body) {
        std::vector<engine::Widget*> rows;
        for (engine::Widget* widget : blocks(body)) {
            if (widget->findWidget("Label_t_3")) rows.push_back(widget);
        }
        return rows;
    }
    // Every column count has its panel in the header, so finding Panel_5 identifies the header
    // even for a table of two columns. Table rows are excluded by their Label_t_3. The result is
    // null when the body has no table.
    static engine::Widget* headerRow(NewBuildingDetailScrollLayer* body) {
        for (engine::Widget* widget : blocks(body)) {
            if (widget->findWidget("Panel_5") && !widget->findWidget("Label_t_3")) return widget;
        }
        return nullptr;
    }
    /// How many columns the row's layout has.
    static int32_t columnsOf(engine::Widget* row) {
        // Labels are numbered from Label_t_2, one per column. A row with Label_t_2 and Label_t_3
        // but no Label_t_4 counts as two columns. The count stops at the first gap, and at six at
        // the latest.
        int32_t columns = 0;
        while (columns < 6 && row->findWidget("Label_t_" + std::to_string(columns + 2))) ++columns;
        return columns;
    }
    static engine::Color colourOf(engine::Widget* row) { return row->findWidget("Image_bg")->getColor(); }
};

// The level tables.

TEST_F(BuildingDetailsTest, TheTableHasTheColumnsOfItsTextAndListsTheLevelsUpToTheNextOne) {
    struct Case {
        const char* infXml1;
        int32_t columns;
    };
    // Columns are separated by a bar, and each has three fields: the heading, a flag, and the
    // config key that supplies the cell. The flag 1 on h3 adds a percent sign, so value3 of "30"
    // appears as "30%".
    const Case cases[] = {
        {"building_level;0;level|h1;0;value1", 2},
        {"building_level;0;level|h1;0;value1|h2;0;value2", 3},
        {"building_level;0;level|h1;0;value1|h2;0;value2|h3;1;value3", 4},
        {"building_level;0;level|h1;0;value1|h2;0;value2|h3;1;value3|h4;0;value4", 5},
    };
    int32_t type = kTestType;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.infXml1);
        // Moves each case to an id range of its own: 990100, 990200 and so on. With four rows per
        // type, the level rows of one case cannot overlap those of the next.
        type += 100;
        addTestBuilding(
            type, entry.infXml1,
            {{"10", "20", "30", "40"}, {"11", "21", "31", "41"}, {"12", "22", "32", "42"}, {"13", "23", "33", "43"}});
        addBuildingRecord(type, 2);
        NewBuildingDetailScrollLayer* body = openBody(kBuildingId, type);
        engine::Widget* header = headerRow(body);
        ASSERT_TRUE(header);
        // The header has one ready-made panel for each column count from 2 to 5, and exactly the
        // one that matches may show. With three columns that is Panel_3.
        for (int32_t panel = 2; panel <= 5; ++panel) {
            EXPECT_EQ(header->findWidget("Panel_" + std::to_string(panel))->isVisible(), panel == entry.columns);
        }
        // Levels 1 and 2, and the next one; the player's level is highlighted, the others striped.
        const auto rows = tableRows(body);
        ASSERT_EQ(rows.size(), 3U);
        for (engine::Widget* row : rows) EXPECT_EQ(columnsOf(row), entry.columns);
        // Label_1 holds the level and Label_2 holds value1. The third row is thus level 3 with
        // "12", the first value of the third entry above.
        EXPECT_EQ(detailTextOf(rows[2], "Label_1"), "3");
        EXPECT_EQ(detailTextOf(rows[2], "Label_2"), "12");
        EXPECT_EQ(colourOf(rows[0]), (engine::Color{71, 71, 71, 255}));
        EXPECT_EQ(colourOf(rows[1]), (engine::Color{50, 100, 130, 255}));
        EXPECT_EQ(colourOf(rows[2]), (engine::Color{71, 71, 71, 255}));
        // value3 is the fourth column, so the label is checked only in tables that have at least
        // four. Level 1 has "30" there, and its flag adds the sign.
        if (entry.columns >= 4) EXPECT_EQ(detailTextOf(rows[0], "Label_4"), "30%");
        body->removeFromParent();
    }
}

TEST_F(BuildingDetailsTest, AColumnEmptyAtTheNextLevelIsTheOneThatLeavesTheTable) {
    // The middle column is empty from level 2 on: it is the one that goes, not the last.
    addTestBuilding(kTestType, "building_level;0;level|h1;0;value1|h2;0;value2",
                    {{"5", "100"}, {"", "200"}, {"", "300"}});
    // At level 1 the next level is 2, whose value1 is missing. That drops h1 for the whole table,
    // although level 1 has a 5 there. h2 moves up into the second column, so the level 2 row reads
    // 2 and 200.
    addBuildingRecord(kTestType, 1);
    NewBuildingDetailScrollLayer* body = openBody(kBuildingId, kTestType);
    engine::Widget* header = headerRow(body);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->findWidget("Panel_2")->isVisible());
    EXPECT_EQ(detailTextOf(header->findWidget("Panel_2"), "Label_2"), "h2");
    const auto rows = tableRows(body);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(columnsOf(rows[0]), 2);
    EXPECT_EQ(detailTextOf(rows[1], "Label_1"), "2");
    EXPECT_EQ(detailTextOf(rows[1], "Label_2"), "200");
}

TEST_F(BuildingDetailsTest, CellsWithSeveralPartsMakeTheirRowTallerAndNumbersGetSeparators) {
    addTestBuilding(kTestType, "building_level;0;level|h1;0;value1", {{"12345"}, {"100|200|300"}});
    // Level 2 of two is the top, so there is no next level to add and the table has exactly two
    // rows.
    addBuildingRecord(kTestType, 2);
    NewBuildingDetailScrollLayer* body = openBody(kBuildingId, kTestType);
    const auto rows = tableRows(body);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(detailTextOf(rows[0], "Label_2"), "12,345");
    // A line is 32 high. The single number takes one line, and "100|200|300" takes three, which
    // makes 96.
    EXPECT_FLOAT_EQ(rows[0]->getContentSize().height, 32);
    EXPECT_FLOAT_EQ(rows[1]->getContentSize().height, 96);
    for (int32_t part = 0; part < 3; ++part) {
        // Sub-panels are numbered from Panel_30, one per part, and each has its own Label_2 with
        // the values 100, 200 and 300.
        engine::Widget* sub = rows[1]->findWidget("Panel_3" + std::to_string(part));
        ASSERT_TRUE(sub);
        EXPECT_TRUE(sub->isVisible());
        EXPECT_EQ(detailTextOf(sub, "Label_2"), std::to_string((part + 1) * 100));
    }
    // The row layout has a fourth sub-panel. With three parts it has to be hidden, or it would
    // show as an extra line.
    EXPECT_FALSE(rows[1]->findWidget("Panel_33")->isVisible());
}

TEST_F(BuildingDetailsTest, WithoutABuildingOnlyTheFirstLevelIsListed) {
    addTestBuilding(kTestType, "building_level;0;level|h1;0;value1", {{"1"}, {"2"}, {"3"}});
    // No record has the id 0, so the building counts as not built. The table then shows just the
    // next level, which is level 1.
    NewBuildingDetailScrollLayer* body = openBody(0, kTestType);
    ASSERT_EQ(tableRows(body).size(), 1U);
}

TEST_F(BuildingDetailsTest, EveryBuildingTypeListsItsLevelsUpToTheNextOneAndAllOfThemAtTheTop) {
    size_t tables = 0;
    for (const auto& [type, desc] : BuildingDesc::table().all()) {
        if (desc->getInfXml1().empty()) continue;
        ++tables;
        // Counts the level rows by asking for one level after another until none is found. A gap
        // in the config ends the count early and fails the comparison with the declared maximum.
        int32_t levels = 0;
        while (BuildingConfig::getBuildingConfig(type, levels + 1)) ++levels;
        EXPECT_EQ(levels, desc->getMaxLevel()) << type;
        // Covers the bottom, the middle and the top. For a type of 30 levels the tables have 2, 16
        // and 30 rows: the level plus one, limited to the maximum.
        for (const int32_t level : {1, levels / 2, levels}) {
            addBuildingRecord(type, level);
            NewBuildingDetailScrollLayer* body = openBody(kBuildingId, type);
            const auto rows = tableRows(body);
            ASSERT_EQ(rows.size(), static_cast<size_t>(std::min(level + 1, levels))) << type << " at " << level;
            // Level n stands in row n, so the last row must carry the number of rows as its level.
            EXPECT_EQ(detailTextOf(rows.back(), "Label_1"), std::to_string(rows.size())) << type << " at " << level;
            body->removeFromParent();
        }
    }
    // Keeps the loop from passing without having checked anything, for instance when the table is
    // empty or no type has an infXml1.
    EXPECT_GT(tables, 20U);
}

TEST_F(BuildingDetailsTest, ASecondRefreshBuildsTheContentOnceWithOneBusyPicture) {
    addTestBuilding(kTestType, "building_level;0;level|h1;0;value1", {{"1"}, {"2"}, {"3"}});
    addBuildingRecord(kTestType, 1);
    NewBuildingDetailScrollLayer* body = openBody(kBuildingId, kTestType);
    // The number of widgets after a single build is the measure for the repeated one: content that
    // was appended instead of replaced would raise it.
    const size_t built = blocks(body).size();
    ASSERT_GT(built, 0U);

    body->refreshView(kBuildingId, kTestType, false);
    body->refreshView(kBuildingId, kTestType, false);
    // The busy picture is found by its tag. It is there as soon as refreshView returns, before any
    // frame has run.
    EXPECT_EQ(body->getChildByTag(33567) != nullptr, true);
    frames(2);
    EXPECT_EQ(blocks(body).size(), built);
    // The lookup finds any child with the tag, so a second picture left behind by the doubled
    // refresh would show up here.
    EXPECT_EQ(body->getChildByTag(33567), nullptr);
    EXPECT_FALSE(body->isRefreshPending());

    // Ids below 1 ask for nothing.
    body->refreshView(0, 0, false);
    // Both numbers are 0 here. An id of 0 with a real type does build a body, as the tests without
    // a building record show.
    EXPECT_FALSE(body->isRefreshPending());
}

// The popup.

TEST_F(BuildingDetailsTest, ThePopupShowsTheDetailWindowAndKeepsTapsOutsideIt) {
    auto* popup = add(NewBuildingDetailPopupLayer::create());
    popup->showBuildingDetailInfoWindow(0, BuildingType::kWarehouse);
    ASSERT_TRUE(popup->isWindowShowing());
    EXPECT_TRUE(popup->maskLayer->isVisible());
    EXPECT_EQ(detailTextOf(popup->windowWidget, "Label_text"), "Warehouse");
    ASSERT_TRUE(popup->detailScrollLayer);
    frames(6);
    EXPECT_FALSE(popup->detailScrollLayer->isRefreshPending());
    // A second show keeps the layout and the body.
    NewBuildingDetailScrollLayer* body = popup->detailScrollLayer;
    // The raw pointers are kept so that the second show can be compared by identity. Equal
    // contents in new widgets would not be enough.
    engine::Widget* window = popup->windowWidget;
    popup->showBuildingDetailInfoWindow(0, BuildingType::kWarehouse);
    EXPECT_EQ(popup->detailScrollLayer, body);
    EXPECT_EQ(popup->windowWidget, window);

    // A tap outside the window is taken, and the popup stays.
    const engine::Rect frame = ui_get_rect(window);
    // The point lies at the middle of the window's width, 10 units beyond its lower y edge.
    engine::Touch outside({(frame.minX() + frame.maxX()) / 2, frame.minY() - 10});
    EXPECT_TRUE(popup->onClick(&outside));
    EXPECT_TRUE(popup->isWindowShowing());
    // Without a main scene the entry points open nothing.
    NewBuildingDetailPopupLayer::showBuildingDetailInfo(0, 0);
    // The popup above is still showing, but the test added it by hand. The getter stays null
    // because the static entry point opened none itself.
    EXPECT_EQ(NewBuildingDetailPopupLayer::getPopupLayer(), nullptr);
}

// The barracks and the gold mine.

class BarracksDetailsTest : public BuildingDetailsTest {
protected:
    BarracksDetailsTest() {
        // The barracks sections depend on this row being present. Its open value of 0 is enough
        // for them to appear, and the test that clears the table sees them vanish.
        FunctionDesc::addFunctionDesc({{"id", "barracks_details"}, {"open", 0}});
        // Two unlocked types of levels 2 and 1, one locked of level 1, and one with nobody at home.
        struct Troop {
            int32_t id;
            int32_t level;
            // The number at home decides whether a type is listed at all. Troop 990014 has 40 away
            // and none at home, so it stays out.
            int32_t home;
            int32_t away;
            int32_t unlock;
        };
        const Troop troops[] = {
            {990011, 2, 10, 5, 1}, {990012, 1, 20, 0, 1}, {990013, 1, 30, 0, 0}, {990014, 1, 0, 40, 1}};
        ValueVector records;
        for (const Troop& troop : troops) {
            // A troop needs two records: this description, which gives its level and ties it to
            // the barracks, and the user's record below, which gives the counts and the unlock
            // state under the same id.
            ConfigManager::getInstance()->addArmDesc({{"id", troop.id},
                                                      {"level", troop.level},
                                                      {"name", "troop_" + std::to_string(troop.id)},
                                                      {"location", BuildingType::kBarracks}},
                                                     true);
            records.push_back(ValueMap{{"soldier_id", troop.id},
                                       {"soldier_nums", troop.home},
                                       {"military_nums", troop.away},
                                       {"unlock", troop.unlock}});
        }
        GameUser::getInstance()->addBarrackDatas(records);
    }
};

TEST_F(BarracksDetailsTest, TheTroopsAreListedUnlockedFirstByLevelAndNoneWithNobodyAtHome) {
    NewBuildingDetailScrollLayer* body = openBody(0, BuildingType::kBarracks);
    std::vector<int32_t> order;
    for (const auto& troop : body->soldierDatas) {
        // Keeps only the troops of this fixture, so that other soldier types in the list do not
        // disturb the comparison.
        if (troop->getSoldierId() > 990000) order.push_back(troop->getSoldierId());
    }
    // Unlocked types come first, the lower level leading: 990012 at level 1, then 990011 at level
    // 2. 990013 is also of level 1 but locked, so it goes last.
    EXPECT_EQ(order, (std::vector<int32_t>{990012, 990011, 990013}));
    // The totals count those away too.
    bool totalShown = false;
    for (engine::Widget* block : blocks(body)) {
        if (detailTextOf(block, "Label_left").starts_with("Soldiers: ")) totalShown = true;
    }
    EXPECT_TRUE(totalShown);
}

TEST_F(BarracksDetailsTest, TheTrainingFiguresFollowTheEffects) {
    // Half as much speed again leaves 100 / 150 of the time. The saving is 33.3 percent, which is
    // rounded up to 34.
    EffectDataManager::getInstance()->addEffectData(
        {{"id", 1}, {"uid", "e"}, {"effect_id", 3000}, {"effect_value", 50}, {"effect_percent", 50}});
    NewBuildingDetailScrollLayer* body = openBody(0, BuildingType::kBarracks);
    std::vector<std::string> lines;
    // Blocks without a Label_left add empty texts to the list, which does not matter because the
    // checks only ask whether a line is contained.
    for (engine::Widget* block : blocks(body)) lines.push_back(detailTextOf(block, "Label_left"));
    EXPECT_THAT(lines, testing::Contains("Training speed bonus: 50%"));
    EXPECT_THAT(lines, testing::Contains("Training time saved: 34%"));
}

TEST_F(BarracksDetailsTest, TheTimeSavedIsRoundedUpAsArithmeticDoes) {
    // Bonuses of 14 % and 11 % save 20 % of the time; in doubles that is a hair above 20.
    EffectDataManager::getInstance()->addEffectDatas(
        {ValueMap{{"id", 1}, {"uid", "e"}, {"effect_id", 3000}, {"effect_value", 14}, {"effect_percent", 14}},
         ValueMap{{"id", 2}, {"uid", "e"}, {"effect_id", 10027}, {"effect_value", 11}, {"effect_percent", 11}}});
    // The two effects add up to 25 percent, and 25 / 125 is exactly 20 percent. Rounding the
    // inexact double straight up would give 21, so this pins the result for savings that are whole
    // numbers.
    NewBuildingDetailScrollLayer* body = openBody(0, BuildingType::kBarracks);
    std::vector<std::string> lines;
    for (engine::Widget* block : blocks(body)) lines.push_back(detailTextOf(block, "Label_left"));
    EXPECT_THAT(lines, testing::Contains("Training time saved: 20%"));
}

TEST_F(BarracksDetailsTest, WithoutTheSwitchRowTheBarracksHasNoSections) {
    // Clears the row that the fixture's constructor added. The troops' records remain, so the
    // empty list comes from the missing row and not from missing troops.
    FunctionDesc::resetFunctionDesc();
    NewBuildingDetailScrollLayer* body = openBody(0, BuildingType::kBarracks);
    EXPECT_TRUE(body->soldierDatas.empty());
}

class GoldMineDetailsTest : public BuildingDetailsTest {
protected:
    // Gives the invite table two levels, 1 and 10. Each reward nests a map from resource id to
    // amount under "rss", and the second one holds two resources.
    GoldMineDetailsTest() {
        InviteConfig::addInviteConfig({{"id", 1}, {"lv", 1}, {"reward", ValueMap{{"rss", ValueMap{{"600005", 100}}}}}});
        InviteConfig::addInviteConfig(
            {{"id", 2}, {"lv", 10}, {"reward", ValueMap{{"rss", ValueMap{{"600005", 200}, {"600001", 5000}}}}}});
    }
};

TEST_F(GoldMineDetailsTest, TheLinkButtonFollowsTheAccountAndGoesWithItsBody) {
    LocalDataManager::getInstance()->setUserLinkedFBAccount("");
    NewBuildingDetailScrollLayer* body = openBody(0, BuildingType::kGoldMine);
    engine::Button* button = body->facebookButton;
    ASSERT_TRUE(button);
    // The static getter hands out the button of this body, even though no popup was opened.
    EXPECT_EQ(NewBuildingDetailPopupLayer::getUnlinkBtn(), button);
    EXPECT_EQ(button->getTitleText(), "Link Facebook");
    LocalDataManager::getInstance()->setUserLinkedFBAccount("fb-1");
    // The body is not refreshed here. Its button has to follow the account by itself within one
    // frame.
    frames(1);
    EXPECT_EQ(button->getTitleText(), "Unlink Facebook");

    // A popup opened later must not tap a button that went with its body.
    body->removeFromParent();
    // The button belonged to the removed body, so the local pointer must not be used from here on.
    // Only the static getter is asked.
    frames(1);
    EXPECT_EQ(NewBuildingDetailPopupLayer::getUnlinkBtn(), nullptr);
}

// The newer warehouse.

class WarehouseCellTest : public test::GameViewTest {
protected:
    static constexpr int32_t kWood = 600001;
    static constexpr int32_t kFood = 600003;

    WarehouseCellTest() {
        // The effect 2030 sets the capacity that getMaxStoreNum returns. Tests change it by adding
        // the same record id again with another value.
        EffectDataManager::getInstance()->addEffectData(
            {{"id", 1}, {"uid", "e"}, {"effect_id", 2030}, {"effect_value", 1000}});
        GameUser::getInstance()->getResource()->fromValueVector(
            {ValueMap{{"rss_id", kFood}, {"rss_value", 5000}}, ValueMap{{"rss_id", kWood}, {"rss_value", 5000}}});
        warehouse->fromValueVector({ValueMap{{"rss_id", kFood}, {"rss_value", 5000}, {"rss_protect", 600}},
                                    ValueMap{{"rss_id", kWood}, {"rss_value", 5000}, {"rss_protect", 300}}});
        std::vector<std::shared_ptr<WareHouseData>> panel;
        warehouse->getDataAndResetStatusWhenOpenPanel(panel);
        // Saving sends the amounts of the open resources, so both records are opened for food to
        // appear beside wood.
        for (const auto& record : panel) record->setIsOpen(true);
        cell = add(WareHouseCellWidget::create());
        cell->setData(warehouse->getData(kWood));
        frames(1);
        // Drops whatever the setup sent, so that each test counts only its own requests.
        socket->takeSent();
    }

    // Reads the amount from the record and not from the widgets, so a test can tell a changed
    // amount from a changed display.
    int64_t shownWood() const { return warehouse->getData(kWood)->getCurrentShowNum(); }

    // Initialised before the constructor's body runs, although it is declared below it, so the
    // constructor can already use it.
    WarehouseDataController* warehouse = WarehouseDataController::getInstance();
    WareHouseCellWidget* cell = nullptr;
};

TEST_F(WarehouseCellTest, TypedAmountsAreKeptWithinTheCapacity) {
    ASSERT_EQ(WarehouseDataController::getMaxStoreNum(), 1000);
    struct Case {
        const char* typed;
        int64_t amount;
    };
    // Leading digits count and the rest is dropped, so "12abc" gives 12 and "abc" gives 0. The
    // last entry has twenty digits, more than an int64_t can hold, and must still end at the
    // capacity instead of wrapping round.
    const Case cases[] = {
        {"250", 250},
        {"5000", 1000},
        {"", 0},
        {"12abc", 12},
        {"abc", 0},
        {"999999999999999", 1000},
        {"99999999999999999999", 1000},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.typed);
        cell->editBox->setText(entry.typed);
        cell->editBoxTextChanged(cell->editBox, entry.typed);
        EXPECT_EQ(shownWood(), entry.amount);
    }
    // The box shows the amount from the next frame on.
    cell->editBox->setText("5000");
    cell->editBoxTextChanged(cell->editBox, "5000");
    // Copies the record's amount to the box and the slider. 1000 of 1000 puts the slider at 100
    // percent.
    cell->updata(0);
    EXPECT_EQ(cell->editBox->getText(), "1000");
    EXPECT_EQ(cell->slider->getPercent(), 100);
    // Typing changes the amount but saves nothing by itself.
    EXPECT_TRUE(socket->takeSent().empty());
}

TEST_F(WarehouseCellTest, ReleasingTheSliderSavesTheAmountItShows) {
    // The finger takes the thumb to four tenths of the track, then to half of it, and lets go.
    const engine::Size size = cell->slider->getContentSize();
    // Turns a share of the track into a world position at mid-height. With a capacity of 1000, a
    // share of 0.4 stands for 400.
    const auto at = [&](float share) {
        return cell->slider->convertToWorldSpace({size.width * share, size.height / 2});
    };
    // Wood starts with 300 protected, so the finger goes down where that amount lies on the track.
    touch(engine::TouchPhase::Began, at(0.3F));
    touch(engine::TouchPhase::Moved, at(0.4F));
    EXPECT_EQ(shownWood(), 400);
    EXPECT_TRUE(socket->takeSent().empty());

    touch(engine::TouchPhase::Moved, at(0.5F));
    touch(engine::TouchPhase::Ended, at(0.5F));
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "srp");
    // The released amount is the one saved, with every open resource's.
    const ValueMap& protect = sent[0].getParams().at("protect").asValueMap();
    EXPECT_EQ(protect.at("600001").asString(), "500");
    // Food started at 600 and goes out as 500, so that the two amounts together come to the
    // capacity of 1000.
    EXPECT_EQ(protect.at("600003").asString(), "500");
}

TEST_F(WarehouseCellTest, TheReleaseKeepsTheAmountThatTheFingerChose) {
    EffectDataManager::getInstance()->addEffectData(
        {{"id", 1}, {"uid", "e"}, {"effect_id", 2030}, {"effect_value", 1234}});
    ASSERT_EQ(WarehouseDataController::getMaxStoreNum(), 1234);
    // Three percent of 1,234 is 37, which the thumb then shows at two percent: the release saves 37, not 24.
    const engine::Size size = cell->slider->getContentSize();
    const auto at = [&](float share) {
        return cell->slider->convertToWorldSpace({size.width * share, size.height / 2});
    };
    touch(engine::TouchPhase::Began, at(0.03F));
    cell->updata(0);  // the list's refresh of its rows, every frame
    // 37 of 1,234 is 2.998 percent, cut to 2. Reading the amount back from the thumb would give 2
    // percent of 1,234, which is 24, so the release must use the amount already chosen.
    EXPECT_EQ(cell->slider->getPercent(), 2);
    touch(engine::TouchPhase::Ended, at(0.03F));
    EXPECT_EQ(shownWood(), 37);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getParams().at("protect").asValueMap().at("600001").asString(), "37");
}

TEST_F(WarehouseCellTest, TheSliderTakesNoMovesWhileADetailPopupIsOpen) {
    // A tap at seven tenths of the slider's track.
    const engine::Size size = cell->slider->getContentSize();
    const engine::Vec2 point = cell->slider->convertToWorldSpace({size.width * 0.7F, size.height / 2});
    // Stands for a detail popup opening over the list. The tap must then leave the initial 300
    // untouched and send nothing.
    notify("ui_stop_listening");
    tap(point);
    EXPECT_EQ(shownWood(), 300);
    EXPECT_TRUE(socket->takeSent().empty());

    notify("ui_start_listening");
    cell->slider->setPercent(0);
    tap(point);
    // The slider works in whole percents, each worth 10 here, so the tolerance allows two steps
    // either way.
    EXPECT_NEAR(static_cast<double>(shownWood()), 700, 20);
    EXPECT_EQ(socket->takeSent().size(), 1U);
}

TEST_F(WarehouseCellTest, ACapacityOfZeroShowsNothingProtected) {
    EffectDataManager::getInstance()->addEffectData(
        {{"id", 1}, {"uid", "e"}, {"effect_id", 2030}, {"effect_value", 0}});
    ASSERT_EQ(WarehouseDataController::getMaxStoreNum(), 0);
    cell->editBox->setText("300");
    cell->editBoxTextChanged(cell->editBox, "300");
    cell->updata(0);
    EXPECT_EQ(shownWood(), 0);
    // Amount divided by capacity has no value when the capacity is 0, so the slider has to be put
    // at 0 without that division.
    EXPECT_EQ(cell->slider->getPercent(), 0);
}

// The call is wrapped in a lambda, so AccountManager is reached when the case runs and not while
// this constant is being initialised.
const test::RequestCases kBuildingDetailRequests({
    // The account's binding comes back as a push, which lets the popup go.
    {"fbub", [] { AccountManager::getInstance()->doUnLinkFBAccount(); }, {}, "pfbb"},
});

}  // namespace
