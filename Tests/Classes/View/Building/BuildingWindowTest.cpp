/*
 * Drives the building window and its panels the way a player and a server would: it adds building
 * records, taps widgets found by name, delivers answers with test::receive, then reads labels,
 * visibility and sent commands. Every test starts from a level 10 headquarters and a level 5 farm
 * that makes food. Some tests open the whole window, others create one panel and update it
 * directly. Reading the sent commands also empties their list, so a count covers just what was
 * sent since the previous reading. Config rows and effects go in before the panel that reads them
 * is opened or refreshed.
 */
#include <fmt/format.h>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/Details/BuildingDetailsPanel.h"
#include "Classes/View/Building/Details/WarehouseBuildingNewLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Building/NewBuildingProductionLayer.h"
#include "Classes/View/Building/NewBuildingWarehouseLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using engine::Vec2;

// Resource ids travel in a building's param1, which tells the production panel what the building
// makes now.
constexpr int32_t kFoodResource = 600003;
// The answers to a production switch below spell this number out as "param1":600001, so the two
// must change together.
constexpr int32_t kBuildingWood = 600001;
// Also written out as "id":2 in the JSON answers of the production tests.
constexpr int32_t kFarmId = 2;

// The plot is the building's id, so records with different ids never share a place. A param1 of 0
// names no resource, which is enough for buildings that produce nothing.
ValueMap buildingRecord(int32_t id, int32_t type, int32_t level, int32_t param1 = 0) {
    return {{"id", id},       {"uid", "u1"}, {"pos", id},       {"itemid", type},
            {"level", level}, {"status", 0}, {"param1", param1}};
}

BuildingDataManager* buildings() { return BuildingDataManager::getInstance(); }

/// The first widget of that name under the node's widgets.
engine::Widget* find(engine::Node* node, std::string_view name) {
    // Looks through the direct children and lets each widget search its own tree. A child that is
    // not a widget is passed over with everything below it, and null comes back when nothing
    // matches.
    for (engine::Node* child : node->getChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(child);
        if (engine::Widget* found = widget ? widget->findWidget(name) : nullptr) return found;
    }
    return nullptr;
}

// Half the content size is a point in the node's own space, so the result does not depend on the
// anchor point. Touches take world coordinates, hence the conversion.
Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// A missing widget, or one that is not a text, also reads as an empty string, so a comparison with
// "" does not prove that the label exists.
std::string textOf(engine::Node* node, std::string_view name) {
    auto* text = dynamic_cast<engine::Text*>(find(node, name));
    return text ? text->getString() : "";
}

// Holds the two buildings the tests share and the steps for opening the window, starting a job,
// tapping and counting commands.
class BuildingWindowTest : public test::GameViewTest {
protected:
    BuildingWindowTest() {
        buildings()->addBuilding(buildingRecord(1, BuildingType::kHeadquarters, 10));
        buildings()->addBuilding(buildingRecord(kFarmId, BuildingType::kFarm, 5, kFoodResource));
    }

    // The false marks an opening rather than a refresh. The frame lets the window settle before
    // its widgets are read. The building must have been added already, since it is looked up by
    // id.
    NewBuildingLayer* openHost(int32_t buildingId) {
        auto* host = add(NewBuildingLayer::create());
        host->updateBuilding(buildings()->getBuilding(buildingId), false);
        frames(1);
        return host;
    }

    /// A job on the building that ends in an hour.
    static void startJob(int32_t buildingId, int32_t helped) {
        // Times are in milliseconds on the server's clock, so 3,600,000 makes the countdown start
        // at 01:00:00. The job's id 70 is used again to shorten the job and to push it with help
        // granted.
        const int64_t now = server_timestamp();
        buildings()->addBuildingQueue({{"id", 70},
                                       {"uid", "u1"},
                                       {"type", 0},
                                       {"status", 1},
                                       {"building_id", buildingId},
                                       {"starttime", now},
                                       {"endtime", now + 3'600'000},
                                       {"help_id", helped}});
        auto job = buildings()->getBuilding(buildingId);
        // The record was added with status 0, so the building is marked as upgrading here, next to
        // its entry in the queue.
        job->setStatus(Building::kUpgrading);
    }

    // Hands the touch straight to the host and returns whether the host took it, which is how a
    // dimmed button is told from a live one. The named widget must exist, because its centre is
    // computed without a null check.
    bool tapOn(NewBuildingLayer* host, std::string_view name) {
        engine::Touch touch(centreOf(find(host, name)));
        return host->onClick(&touch);
    }
    // Takes the whole list and counts one name in it, so commands of other names are dropped too.
    // A second call without a new action in between gives 0.
    long sent(const std::string& command) {
        const std::vector<std::string> commands = takeCommands();
        return std::count(commands.begin(), commands.end(), command);
    }
};

// The table of panels.

TEST_F(BuildingWindowTest, TheTableChoosesThePanelOfTheBuildingsType) {
    // None stands for a building that gets no panel, for which the factory returns null.
    enum class Panel { Production, Warehouse, NewWarehouse, None };
    struct Case {
        int32_t type;
        const char* warehouseSwitch;
        Panel panel;
    };
    // A null switch leaves the warehouse_type row out of the config altogether, while "0" adds the
    // row with the switch off. Both must lead to the same panel.
    const Case cases[] = {
        {BuildingType::kManor, nullptr, Panel::Production},
        {BuildingType::kFarm, nullptr, Panel::Production},
        {BuildingType::kIronMine, nullptr, Panel::Production},
        {BuildingType::kSawmill, nullptr, Panel::Production},
        {BuildingType::kQuarry, nullptr, Panel::Production},
        // The older warehouse unless the switch is exactly 1.
        {BuildingType::kWarehouse, nullptr, Panel::Warehouse},
        {BuildingType::kWarehouse, "0", Panel::Warehouse},
        {BuildingType::kWarehouse, "2", Panel::Warehouse},
        {BuildingType::kWarehouse, "1", Panel::NewWarehouse},
        {BuildingType::kAcademy, nullptr, Panel::None},
        {123456, nullptr, Panel::None},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.type);
        // The config outlives a pass of the loop, so a switch set by one case would otherwise
        // still hold in the next.
        FunctionDesc::resetFunctionDesc();
        if (entry.warehouseSwitch) {
            FunctionDesc::addFunctionDesc({{"id", "warehouse_type"}, {"open", std::stoi(entry.warehouseSwitch)}});
        }
        // Every case puts its record under id 40, so the lookup below gives the building of this
        // case's type.
        buildings()->addBuilding(buildingRecord(40, entry.type, 3));
        BuildingChildLayer* layer = BuildingChildLayerFactory::getBuildingChildLayer(buildings()->getBuilding(40));
        // Each line compares two truths, so a case also checks the panels it must not get. For a
        // farm the first cast succeeds and Production is expected, while the other two casts fail
        // and are expected to fail.
        EXPECT_EQ(dynamic_cast<NewBuildingProductionLayer*>(layer) != nullptr, entry.panel == Panel::Production);
        EXPECT_EQ(dynamic_cast<NewBuildingWarehouseLayer*>(layer) != nullptr, entry.panel == Panel::Warehouse);
        EXPECT_EQ(dynamic_cast<WarehouseBuildingNewLayer*>(layer) != nullptr, entry.panel == Panel::NewWarehouse);
        EXPECT_EQ(layer == nullptr, entry.panel == Panel::None);
    }
    EXPECT_EQ(BuildingChildLayerFactory::getBuildingChildLayer(nullptr), nullptr);
}

// The host.

TEST_F(BuildingWindowTest, TheHostShowsTheLevelAndHostsThePanelOnce) {
    NewBuildingLayer* host = openHost(kFarmId);
    BuildingChildLayer* panel = host->getChildLayer();
    ASSERT_NE(dynamic_cast<NewBuildingProductionLayer*>(panel), nullptr);
    EXPECT_EQ(textOf(host, "Label_lv"), "Level 5");
    // The farm is below its highest level and has no job, so the upgrade button shows while the
    // highest-level and progress panels stay hidden.
    EXPECT_TRUE(find(host, "Button_15")->isVisible());
    EXPECT_FALSE(find(host, "Panel_max")->isVisible());
    EXPECT_FALSE(find(host, "Panel_ProgressBar2")->isVisible());

    // A tap on the city again changes nothing; a refresh keeps the panel.
    buildings()->getBuilding(kFarmId)->setLevel(6);
    // The building is at level 6 by now, yet with false for a building already shown the label
    // keeps the old level. Passing true makes the window read it again.
    host->updateBuilding(buildings()->getBuilding(kFarmId), false);
    EXPECT_EQ(textOf(host, "Label_lv"), "Level 5");
    host->updateBuilding(buildings()->getBuilding(kFarmId), true);
    EXPECT_EQ(textOf(host, "Label_lv"), "Level 6");
    // The same pointer shows that the refresh went to the existing panel and did not build a new
    // one.
    EXPECT_EQ(host->getChildLayer(), panel);
}

// The record starts at level 20, the farm's highest, so no upgrade has to be played through to get
// there.
TEST_F(BuildingWindowTest, AtItsHighestLevelABuildingOffersNoUpgrade) {
    buildings()->addBuilding(buildingRecord(3, BuildingType::kFarm, 20, kFoodResource));
    NewBuildingLayer* host = openHost(3);
    EXPECT_TRUE(find(host, "Panel_max")->isVisible());
    EXPECT_EQ(textOf(host, "Label_21"), "Highest level reached");
    EXPECT_FALSE(find(host, "Button_15")->isVisible());
    // A farm can be demolished; the headquarters cannot.
    EXPECT_TRUE(find(host, "Button_14")->isVisible());
    // This opens a second window beside the farm's; the search starts at the new host, so the
    // farm's visible button cannot be found by mistake.
    EXPECT_FALSE(find(openHost(1), "Button_14")->isVisible());
}

TEST_F(BuildingWindowTest, ABuildingWithoutPanelShowsItsDetailsUnderTheHeader) {
    for (const int32_t type : {BuildingType::kHeadquarters, BuildingType::kAcademy}) {
        SCOPED_TRACE(type);
        buildings()->addBuilding(buildingRecord(4, type, 3));
        NewBuildingLayer* host = openHost(4);
        EXPECT_EQ(textOf(host, "Label_lv"), "Level 3");
        // The factory returns null for the academy, as the table test shows, so the host supplies
        // this details panel itself and getChildLayer is still not null.
        auto* details = dynamic_cast<BuildingDetailsPanel*>(host->getChildLayer());
        ASSERT_NE(details, nullptr);
        // The details are laid out by a refresh that is still pending after opening. Positions
        // read before it has run would be those of an unfinished panel.
        frames(5);
        ASSERT_FALSE(details->isRefreshPending());
        EXPECT_EQ(details->buildingType, type);
        // The description, then the table of the levels, laid from the top of the body down.
        const auto desc = buildings()->getBuilding(4)->getBuildingDesc();
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(textOf(details->getContent(), "Label_name"), tr(desc->getDesMore()));
        // The y axis points up and rows are laid downwards, so a next top more than 200 below the
        // body's height means that much has been filled.
        EXPECT_LT(details->getNextTop(), getBuildingChildLayerHeight() - 200);
        // The description stands under the header, above the window's bottom band.
        engine::Node* description = find(details->getContent(), "Label_name");
        // The centre plus half the height gives the upper edge whatever the label's anchor is.
        const float descriptionTop = centreOf(description).y + description->getContentSize().height / 2;
        EXPECT_LE(descriptionTop, getBuildingChildLayerHeight());
        EXPECT_GT(centreOf(description).y, BuildingScrollPanel::kBottomBorder);
        // Takes this type's window away so that the next pass starts with just its own.
        host->removeFromParent();
    }
}

TEST_F(BuildingWindowTest, HelpIsAskedOnceAndTheButtonsComeBackWhateverTheAnswer) {
    // The player joins an alliance and the job starts before the window opens, so the first
    // drawing can already offer help.
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "1"}, {"alliance_id", "7"}});
    startJob(kFarmId, 0);
    NewBuildingLayer* host = openHost(kFarmId);
    // Throws away what opening the window sent, so the counts below belong to the taps.
    takeCommands();
    auto* help = dynamic_cast<engine::Button*>(find(host, "Button_yellow"));
    ASSERT_TRUE(help->isVisible());
    // The label for the highest level is called Label_21 too, so the search starts inside the
    // progress panel.
    EXPECT_EQ(textOf(find(host, "Panel_ProgressBar2"), "Label_21"), "Upgrading Farm to level 6: 01:00:00");
    // The job's line, its letters as drawn, and its bar stand clear above the buttons.
    auto* line = dynamic_cast<engine::Text*>(find(find(host, "Panel_ProgressBar2"), "Label_21"));
    ASSERT_NE(line, nullptr);
    const engine::Rect lineBox = line->getWorldBoundingBox();
    // The drawn letters can be taller than the label's box. They are measured from the box's top:
    // with a top at 300 and a drawn height of 40 the letters end at 260, whatever the box's own
    // lower edge is.
    const float letterFoot = lineBox.maxY() - line->getRenderedSize().height;
    const float barFoot = find(host, "ProgressBar_yellow")->getWorldBoundingBox().minY();
    for (const char* name : {"Button_14", "Button_yellow"}) {
        const float buttonTop = find(host, name)->getWorldBoundingBox().maxY();
        // The lower of the two feet has to be at or above the button's top, so one comparison
        // covers both the text and the bar.
        EXPECT_GE(std::min(letterFoot, barFoot), buttonTop) << name;
    }

    EXPECT_TRUE(tapOn(host, "Button_yellow"));
    // The second tap finds the buttons dimmed.
    EXPECT_FALSE(tapOn(host, "Button_yellow"));
    // One command for two taps: the count is read after both, so a second request would make it 2.
    EXPECT_EQ(sent("cah"), 1);
    EXPECT_FALSE(help->isBright());
    EXPECT_FALSE(find(host, "Button_14")->isBright());

    // A refusal in the answer brings the buttons back, and help may be asked again.
    test::receive("ecah", R"({"flag":false})");
    frames(1);
    EXPECT_TRUE(help->isBright());
    EXPECT_TRUE(find(host, "Button_14")->isBright());
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(tapOn(host, "Button_yellow"));
    EXPECT_EQ(sent("cah"), 1);

    // So does a failed request.
    test::receive("ecah", R"({"cmd":"ecah","response_status":400,"response_c":1})");
    // This answer carries an error status in place of a flag. The tap that follows must send
    // again, which shows that no wait is left over from the failed request.
    frames(1);
    EXPECT_TRUE(help->isBright());
    EXPECT_TRUE(tapOn(host, "Button_yellow"));
    EXPECT_EQ(sent("cah"), 1);

    // A granted help turns the button into the speed-up: the server pushes the job with its request, then answers.
    const int64_t now = server_timestamp();
    // The push repeats job 70 with help_id 9 where startJob had 0. It has to arrive before the
    // answer, so that the job already counts as helped when the window handles the granted flag.
    test::receive("pmui", fmt::format(R"({{"queue":{{"building_queue":[{{"id":70,"uid":"u1","type":0,"status":1,)"
                                      R"("building_id":{},"starttime":{},"endtime":{},"help_id":9}}]}}}})",
                                      kFarmId, now, now + 3'600'000));
    test::receive("ecah", R"({"flag":true,"help_id":9})");
    frames(4);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(find(host, "Button_15")->isVisible());
    // Button_15 is the same widget that offers the upgrade on an idle building; during a helped
    // job it changes its title and role.
    EXPECT_EQ(dynamic_cast<engine::Button*>(find(host, "Button_15"))->getTitleText(), "Speed up");
}

TEST_F(BuildingWindowTest, ATappedBuildingOpensItsWindow) {
    MainScene* main = add(MainScene::create());
    auto* village = dynamic_cast<VillageLayer*>(main->createVillageLayer());
    ASSERT_NE(village, nullptr);
    frames(2);
    BuildingSprite* farm = village->getBuildingSprites().at(kFarmId);
    // Brings the farm into view at once, without an animated move, so that the touch computed next
    // lands on the screen.
    village->centerMoveToByAnimated(farm->getMapPosition() + Vec2(0, 100), false);
    frames(2);
    const engine::Size size = farm->getContentSize();
    // A third of the way up the sprite, computed after the move because the world position depends
    // on where the map stands.
    engine::Touch finger(farm->convertToWorldSpace({size.width / 2, size.height / 3}));
    EXPECT_TRUE(village->onClick(&finger));
    seconds(1);
    auto* host = dynamic_cast<NewBuildingLayer*>(main->find(ScreenId::NewBuildingLayer));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->getBuildingId(), kFarmId);
    EXPECT_NE(dynamic_cast<NewBuildingProductionLayer*>(host->getChildLayer()), nullptr);
    takeCommands();
}

TEST_F(BuildingWindowTest, TheWindowClosesWhenItsJobEnds) {
    MainScene* main = add(MainScene::create());
    startJob(kFarmId, 0);
    // The hour set by startJob is cut to 500 ms from now. The window must still be there after two
    // frames, and the 0.6 seconds below then carry the clock past the end.
    buildings()->getBuildingQueue(70)->setEndTime(server_timestamp() + 500);
    main->showNewBuildingLayer(buildings()->getBuilding(kFarmId), false);
    frames(2);
    ASSERT_NE(main->find(ScreenId::NewBuildingLayer), nullptr);
    seconds(0.6f);
    EXPECT_EQ(main->find(ScreenId::NewBuildingLayer), nullptr);
}

TEST_F(BuildingWindowTest, TheDemolishWindowOpensOverAMaskAndATapOutsideClosesIt) {
    NewBuildingLayer* host = openHost(kFarmId);
    EXPECT_TRUE(tapOn(host, "Button_14"));
    engine::Widget* window = nullptr;
    // The demolish window is recognised by a panel inside it, since it is an ordinary widget among
    // the host's children.
    for (engine::Node* child : host->getChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(child);
        if (widget && widget->findWidget("Panel_left")) window = widget;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Text*>(window->findWidget("Label_top"))->getString(), "Demolish");
    // No item has been given to the player in this test, so the count is 0.
    EXPECT_EQ(textOf(find(window, "Panel_left"), "Label_number"), "Owned: 0");
    engine::Touch outside(Vec2(5, 5));
    // The host takes the tap although it hits no button, so nothing behind the window receives it.
    // Closing hides the window and leaves it a child of the host, which is why the pointer can
    // still be read.
    EXPECT_TRUE(host->onClick(&outside));
    EXPECT_FALSE(window->isVisible());
}

// The production panel.

class ProductionLayerTest : public BuildingWindowTest {
protected:
    // Opens the panel without its host window, so taps and answers reach it directly.
    NewBuildingProductionLayer* openPanel(int32_t buildingId = kFarmId) {
        auto* panel = add(NewBuildingProductionLayer::create());
        panel->updateBuilding(buildings()->getBuilding(buildingId));
        return panel;
    }
    /// The farm's level 5 makes wood as well as food.
    static void makeTwoResources() {
        // The row's id is the type plus the level less one: 101800 + 5 - 1 = 101804 for level 5.
        // It must be added before the panel opens, because the effects listed here are what give
        // the farm its second resource.
        BuildingConfig::addBuildingConfig({{"id", BuildingType::kFarm + 4},
                                           {"type", BuildingType::kFarm},
                                           {"level", 5},
                                           {"num", 6},
                                           {"build", "100000;5"},
                                           {"effects", "1003;100|1023;2000|1001,50"}});
    }
};

TEST_F(ProductionLayerTest, OneResourceOpensItsFiguresAndNeverDividesByNoOutput) {
    NewBuildingProductionLayer* panel = openPanel();
    ASSERT_EQ(panel->getResourceIds(), std::vector<int32_t>{kFoodResource});
    ASSERT_EQ(panel->getResourceRows().size(), 1u);
    engine::Widget* row = panel->getResourceRows().front();
    EXPECT_TRUE(ui_is_visible(row, "Panel_2"));
    // With a single resource there is nothing to switch to, so the row has no switch button.
    EXPECT_FALSE(ui_is_visible(row, "Button_right"));
    // No output: the store never fills, and no time is shown for it.
    EXPECT_EQ(panel->getTotalOutput(), 0);
    // There is room to fill but nothing flowing in, the very case where a time until full would
    // divide by zero.
    EXPECT_GT(panel->getCapacity(), 0);
    EXPECT_EQ(textOf(row, "Label_14"), "Filling up");
    EXPECT_EQ(textOf(row, "Label_15"), "");
    // The check is repeated after two frames, so that the running countdown does not write a time
    // either.
    frames(2);
    EXPECT_EQ(textOf(row, "Label_15"), "");
    EXPECT_EQ(dynamic_cast<engine::Button*>(find(panel, "Button_gold"))->getTitleText(), "Get Food");

    // With output, the time until full.
    EffectDataManager::getInstance()->addEffectDatas(
        {ValueMap{{"id", 1003}, {"uid", "u1"}, {"effect_id", 1003}, {"effect_value", 600}}});
    notify("building_updated");
    panel->updateBuilding(buildings()->getBuilding(kFarmId));
    // A refresh replaces the rows, so the row fetched earlier must not be used any more.
    row = panel->getResourceRows().front();
    EXPECT_GT(panel->getTotalOutput(), 0);
    EXPECT_THAT(textOf(row, "Label_15"), testing::StartsWith("Full in "));

    // Troops that eat half of the output: the store fills at the other half, twice as slowly.
    constexpr int32_t kTroop = 1;
    ArmDesc::table().add({{"id", kTroop}, {"upkeep", 1}, {"type_upkeep", kFoodResource}});
    // Each soldier eats 1, so half the output in soldiers eats half the output. The cast drops a
    // fraction: an output of 601 gives 300 soldiers against a half of 300.5, hence the tolerance
    // of 1 below.
    GameUser::getInstance()->addBarrackDatas(
        {ValueMap{{"soldier_id", kTroop}, {"soldier_nums", static_cast<int32_t>(panel->getTotalOutput() / 2)}}});
    panel->updateBuilding(buildings()->getBuilding(kFarmId));
    row = panel->getResourceRows().front();
    ASSERT_NEAR(panel->getTotalUpkeep(), panel->getTotalOutput() / 2, 1);
    const double missing =
        panel->getCapacity() - GameUser::getInstance()->getResource()->getUserResource(kFoodResource);
    // Output and upkeep are per hour, so their difference is divided by 3600 to get a rate per
    // second. With 3000 missing, an output of 600 and an upkeep of 300, that is about 36,000
    // seconds, where the output alone would need 18,000. The local name hides the fixture's
    // seconds() from here on.
    const auto seconds = static_cast<int64_t>(missing / ((panel->getTotalOutput() - panel->getTotalUpkeep()) / 3600));
    EXPECT_EQ(textOf(row, "Label_15"), tr("140905", getTimeDiffDeviationString(seconds)));
}

/// How many widgets of that name stand under the node, at any depth.
size_t countNamed(engine::Node* node, std::string_view name) {
    // Counts the node itself and descends through every child, widget or not, so rows left behind
    // anywhere in the tree are found.
    size_t count = node->getName() == name ? 1 : 0;
    for (engine::Node* child : node->getChildren()) count += countNamed(child, name);
    return count;
}

TEST_F(ProductionLayerTest, ARefreshReplacesItsRowsRatherThanAddingToThem) {
    // The farm shows what it adds to the city's food.
    BuildingDesc::table().add({{"id", BuildingType::kFarm},
                               {"name", "building_name_101800"},
                               {"des_fuction", "building_des_101800"},
                               {"icon", "building_icon_101800"},
                               {"view_effect", 1003},
                               {"max_level", 20}});
    NewBuildingProductionLayer* panel = openPanel();
    EXPECT_EQ(countNamed(panel, "Label_left"), 2u);
    EXPECT_EQ(countNamed(panel, "Label_14"), 1u);
    // Two refreshes make a leak plain: if each one added its rows to the old ones, the counts
    // would have grown to 6 and 3.
    panel->updateBuilding(buildings()->getBuilding(kFarmId));
    panel->updateBuilding(buildings()->getBuilding(kFarmId));
    EXPECT_EQ(countNamed(panel, "Label_left"), 2u);
    EXPECT_EQ(countNamed(panel, "Label_14"), 1u);
    EXPECT_EQ(panel->getResourceRows().size(), 1u);
}

TEST_F(ProductionLayerTest, TheSwitchWaitsForItsAnswerAndARefusalEndsTheWait) {
    makeTwoResources();
    NewBuildingProductionLayer* panel = openPanel();
    ASSERT_EQ(panel->getResourceIds(), (std::vector<int32_t>{kFoodResource, kBuildingWood}));
    // Rows stand in the order of the resource ids, so index 0 is food and index 1 is wood.
    engine::Widget* food = panel->getResourceRows()[0];
    engine::Widget* wood = panel->getResourceRows()[1];
    // Image_down marks the row that is open; the closed row carries the switch button.
    EXPECT_TRUE(ui_is_visible(food, "Image_down"));
    EXPECT_TRUE(ui_is_visible(wood, "Button_right"));
    takeCommands();

    panel->switchProduction(kBuildingWood);
    EXPECT_FALSE(panel->isReady());
    EXPECT_EQ(sent("srpr"), 1);

    // Refused: taps are served again, and the panel stays as it was.
    test::receive("esrpr", R"({"cmd":"esrpr","response_status":400,"response_c":1})");
    EXPECT_TRUE(panel->isReady());
    // The refused request must not leave its choice behind: the selection still follows what the
    // building makes.
    EXPECT_EQ(panel->getSelectedResource(), kFoodResource);

    // Granted: the panel is rebuilt with the wood open.
    panel->switchProduction(kBuildingWood);
    // The answer carries the farm's full record, and its param1 is what moves the selection to
    // wood.
    test::receive("esrpr", R"({"building":{"id":2,"uid":"u1","pos":2,"itemid":101800,"level":5,"status":0,)"
                           R"("param1":600001}})");
    EXPECT_TRUE(panel->isReady());
    EXPECT_EQ(panel->getSelectedResource(), kBuildingWood);
    ASSERT_EQ(panel->getResourceRows().size(), 2u);
    // The rows are fetched again, since the rebuild replaced those held in food and wood.
    EXPECT_TRUE(ui_is_visible(panel->getResourceRows()[1], "Image_down"));
    EXPECT_FALSE(ui_is_visible(panel->getResourceRows()[0], "Image_down"));
}

// A switch that is never answered holds the panel for the wait's 30 seconds, not for the rest of its life; the answer
// that comes after them still shows what the building now makes.
TEST_F(ProductionLayerTest, AnUnansweredSwitchGivesThePanelBackAfterItsWait) {
    makeTwoResources();
    NewBuildingProductionLayer* panel = openPanel();
    takeCommands();
    panel->switchProduction(kBuildingWood);
    ASSERT_FALSE(panel->isReady());
    // One second more than the wait.
    seconds(31);
    EXPECT_TRUE(panel->isReady()) << "the panel took no taps after the switch's wait";
    engine::Touch onWood(centreOf(panel->getResourceRows()[1]));
    EXPECT_TRUE(panel->onClick(&onWood));
    EXPECT_TRUE(ui_is_visible(panel->getResourceRows()[1], "Image_down"));

    // By now the panel has stopped waiting, but the record in the answer still has to be applied.
    test::receive("esrpr", R"({"building":{"id":2,"uid":"u1","pos":2,"itemid":101800,"level":5,"status":0,)"
                           R"("param1":600001}})");
    EXPECT_EQ(panel->getSelectedResource(), kBuildingWood);
    EXPECT_TRUE(ui_is_visible(panel->getResourceRows()[1], "Image_down"));
}

// The switch spends a change of trade: a second panel of the building, opened while the first switch waits, sends no
// second one until that switch is answered.
TEST_F(ProductionLayerTest, ASwitchThatWaitsHoldsBackTheNextOneOfTheBuildingFromAnotherPanel) {
    makeTwoResources();
    NewBuildingProductionLayer* first = openPanel();
    takeCommands();
    first->switchProduction(kBuildingWood);
    EXPECT_EQ(sent("srpr"), 1);
    // The panel that asked is gone before the answer comes, so the wait has to be remembered
    // somewhere that outlives it.
    first->removeFromParent();

    NewBuildingProductionLayer* second = openPanel();
    second->switchProduction(kBuildingWood);
    EXPECT_EQ(sent("srpr"), 0) << "the change of trade was spent twice";
    test::receive("esrpr", R"({"building":{"id":2,"uid":"u1","pos":2,"itemid":101800,"level":5,"status":0,)"
                           R"("param1":600001}})");
    // The second panel sent nothing itself, yet it takes over the result because the answer
    // concerns its building.
    EXPECT_EQ(second->getSelectedResource(), kBuildingWood);
    second->switchProduction(kFoodResource);
    EXPECT_EQ(sent("srpr"), 1) << "the answer freed the next switch";
}

TEST_F(ProductionLayerTest, ASwitchTappedOnTheScreenSpendsAHeldChangeOfTradeOrElseAsksForItsOffer) {
    makeTwoResources();
    NewBuildingProductionLayer* panel = openPanel();
    engine::Widget* switchWood = find(panel->getResourceRows()[1], "Button_right");
    ASSERT_NE(switchWood, nullptr);
    engine::Touch onSwitch(centreOf(switchWood));
    takeCommands();

    // Without the item its offer is asked for, and nothing is switched.
    EXPECT_TRUE(panel->onClick(&onSwitch));
    // Compares the whole list, so a switch request sent along with the offer's would fail here.
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gsg"});
    EXPECT_TRUE(panel->isReady());

    // One piece of the item that a switch spends. The same touch is then repeated, so the item is
    // all that differs between the two outcomes.
    GameUser::getInstance()->addItem({{"id", 9}, {"uid", "u1"}, {"item_id", 1000401}, {"item_nums", 1}});
    EXPECT_TRUE(panel->onClick(&onSwitch));
    EXPECT_EQ(sent("srpr"), 1);
    EXPECT_FALSE(panel->isReady());
}

TEST_F(ProductionLayerTest, ATapOnARowOpensItAndASecondTapFoldsIt) {
    makeTwoResources();
    NewBuildingProductionLayer* panel = openPanel();
    engine::Widget* wood = panel->getResourceRows()[1];
    engine::Widget* food = panel->getResourceRows()[0];
    panel->refreshView2(kBuildingWood);
    EXPECT_TRUE(ui_is_visible(wood, "Image_down"));
    EXPECT_FALSE(ui_is_visible(food, "Image_down"));
    // Asking for the row that is already open folds it. The row pointers stay usable, because
    // opening and folding change the rows without rebuilding them.
    panel->refreshView2(kBuildingWood);
    EXPECT_FALSE(ui_is_visible(wood, "Image_down"));
}

// The warehouse panel.

TEST_F(BuildingWindowTest, TheWarehouseListsOnlyWhatItProtects) {
    // The first two effects carry fixed amounts in effect_value and the third a raise in
    // effect_percent: 1000 becomes 1,500 and 500 becomes 750.
    EffectDataManager::getInstance()->addEffectDatas(
        {ValueMap{{"id", 2033}, {"uid", "u1"}, {"effect_id", 2033}, {"effect_value", 1000}},
         ValueMap{{"id", 2036}, {"uid", "u1"}, {"effect_id", 2036}, {"effect_value", 500}},
         ValueMap{{"id", 2039}, {"uid", "u1"}, {"effect_id", 2039}, {"effect_percent", 50.0}}});
    buildings()->addBuilding(buildingRecord(5, BuildingType::kWarehouse, 3));
    auto* panel = add(NewBuildingWarehouseLayer::create());
    panel->updateBuilding(buildings()->getBuilding(5));
    // Food and stone only, raised by half, the stone right under the food.
    EXPECT_TRUE(panel->getProtectRow(0)->isVisible());
    EXPECT_EQ(textOf(panel->getProtectRow(0), "Label_font2"), "1,500");
    EXPECT_FALSE(panel->getProtectRow(1)->isVisible());
    EXPECT_TRUE(panel->getProtectRow(2)->isVisible());
    EXPECT_EQ(textOf(panel->getProtectRow(2), "Label_font2"), "750");
    // Rows keep a fixed index for each resource, but a hidden one takes no room: row 2 stands 45
    // below row 0, as though row 1 did not exist.
    EXPECT_FLOAT_EQ(panel->getProtectRow(0)->getPositionY() - panel->getProtectRow(2)->getPositionY(), 45);
    EXPECT_FALSE(panel->getProtectRow(3)->isVisible());
    EXPECT_FALSE(panel->getProtectRow(4)->isVisible());
}

}  // namespace
