/*
 * Checks the headquarters window, its detail and overview pages, and the statistics page that the
 * main scene owns. The fixture puts a farm, a quarry and a building without a plot into the city,
 * then creates the main scene and drops the requests this caused. Window tests open the layer
 * through the building layer factory and imitate the server's answer with a notification. The
 * statistics tests set stocks and effects first and then read the rows of the page.
 */
#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/HeadquartersNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Headquarters/BuildingHeadquartersBuffLayer.h"
#include "Classes/View/Building/Headquarters/BuildingHeadquartersDetailLayer.h"
#include "Classes/View/Building/Headquarters/BuildingHeadquartersLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kHqFarmId = 51;
constexpr int32_t kHqQuarryId = 52;
/// A building on a plot that the city's map does not have.
constexpr int32_t kHqStrayId = 99;
// The same number ends the language key arms_name_200101, by which the statistics name this
// soldier.
constexpr int32_t kHqMilitia = 200101;

class HeadquartersTest : public test::BuildingViewTest {
protected:
    HeadquartersTest() {
        // The farm and the quarry are the only producers added here. Wood has none, which the
        // notice test depends on.
        city()->addBuilding(farm(kHqFarmId, BuildingType::kFarm, 12, ResourceId::kFood));
        city()->addBuilding(farm(kHqQuarryId, BuildingType::kQuarry, 3, ResourceId::kStone));
        ValueMap stray = building(kHqStrayId, BuildingType::kAcademy, 4);
        stray["pos"] = 999;
        city()->addBuilding(stray);
        main = add(MainScene::create());
        frames();
        // Discards the requests of the scene's start, so that later counts begin at zero.
        socket->takeSent();
    }
    // Takes the scene out of the tree while the reference still holds it. The member is released
    // only after this body has run.
    ~HeadquartersTest() override {
        if (main) main->removeFromParent();
    }

    static ValueMap farm(int32_t id, int32_t type, int32_t level, int32_t resource) {
        ValueMap record = building(id, type, level);
        // param1 tells which resource the building produces.
        record["param1"] = resource;
        return record;
    }

    BuildingHeadquartersLayer* openWindow() {
        // The result is dropped on purpose: the call makes sure that the registry exists before
        // the factory is asked for a window.
        ScreenRegistry::getInstance();
        auto* window = dynamic_cast<BuildingHeadquartersLayer*>(
            BuildingChildLayerFactory::getBuildingChildLayer(city()->getBuilding(kHeadquartersId)));
        EXPECT_TRUE(window) << "the headquarters have no window of their own";
        // EXPECT_TRUE records the failure but does not leave the function, so null is returned and
        // the callers stop with their own ASSERT_TRUE.
        if (!window) return nullptr;
        add(window);
        window->updateBuilding(city()->getBuilding(kHeadquartersId));
        frames();
        return window;
    }

    /// The details once the city's troops have come.
    BuildingHeadquartersDetailLayer* loadedDetails() {
        BuildingHeadquartersLayer* window = openWindow();
        if (!window) return nullptr;
        // Takes the place of the server's answer. Until it arrives the details stay hidden behind
        // the waiting picture.
        notify(note::kUiGetStrongholdInfoOk);
        return window->getDetailLayer();
    }

    /// The lord's amount, output per hour and storage of a resource, through the effects that make them.
    static void holdResource(int32_t id, int32_t type, double amount, int32_t output, int32_t storage) {
        // The effect ids follow from the resource's type: output is 1000 + type and storage is
        // 1020 + type. Food is type 3, so it uses 1003 and 1023. They are added before the
        // resources are updated, since output and storage come from them.
        EffectDataManager::getInstance()->addEffectDatas(
            {ValueMap{{"id", 1000 + type}, {"uid", "u1"}, {"effect_id", 1000 + type}, {"effect_value", output}},
             ValueMap{{"id", 1020 + type}, {"uid", "u1"}, {"effect_id", 1020 + type}, {"effect_value", storage}}});
        const auto resources = GameUser::getInstance()->getResource();
        resources->updateResource();
        resources->updateResourceInfo(id, amount);
        resources->update(0);
    }

    /// A tap on the window where the widget is, as its owner hands it on.
    static bool tapOn(BuildingHeadquartersLayer* window, engine::Widget* widget) {
        engine::Touch touch(middleOf(widget));
        return window->onClick(&touch);
    }

    /// How many requests of the command went out since the last look.
    int64_t sentOf(const std::string& command) { return std::ranges::count(takeCommands(), command); }

    static std::vector<std::string> lefts(const std::vector<engine::Widget*>& rows) {
        std::vector<std::string> texts;
        for (engine::Widget* row : rows) texts.push_back(textOf(row, "Label_left"));
        return texts;
    }

    // One flag per row, true where the white stripe shows. Every row passed in must have an
    // Image_white.
    static std::vector<bool> whites(const std::vector<engine::Widget*>& rows) {
        std::vector<bool> stripes;
        for (engine::Widget* row : rows) stripes.push_back(ui_get_child_widget(row, "Image_white")->isVisible());
        return stripes;
    }

    BuildingHeadquartersBuffLayer* statistics() { return main->getBuildingHeadquartersBuffLayer(); }

    engine::Ref<MainScene> main;
};

TEST_F(HeadquartersTest, TheWindowOpensOnTheDetailsWhichAskOnceForTheTroopsAndTheTabsSwitchThePages) {
    BuildingHeadquartersLayer* window = openWindow();
    ASSERT_TRUE(window);
    // Taking the commands empties the record, so both counts are made on one copy. Calling sentOf
    // twice would find nothing the second time.
    const std::vector<std::string> sent = takeCommands();
    EXPECT_EQ(std::ranges::count(sent, "gshi"), 1);
    EXPECT_EQ(std::ranges::count(sent, "gsg"), 1);
    BuildingHeadquartersDetailLayer* details = window->getDetailLayer();
    ASSERT_TRUE(details);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(details));
    EXPECT_FALSE(details->getHeadquartersWidget()->isVisible());
    auto* detailTab = ui_get_child_button(window->getTabBar(), "Button_left");
    auto* overviewTab = ui_get_child_button(window->getTabBar(), "Button_right");
    EXPECT_EQ(detailTab->getTitleText(), tr("140500"));
    EXPECT_TRUE(detailTab->isBright());
    EXPECT_FALSE(overviewTab->isBright());

    EXPECT_TRUE(tapOn(window, overviewTab));
    ASSERT_TRUE(window->getOverviewLayer());
    EXPECT_TRUE(window->getOverviewLayer()->isVisible());
    EXPECT_FALSE(details->isVisible());
    EXPECT_TRUE(overviewTab->isBright());
    EXPECT_FALSE(detailTab->isBright());
    // The tab that shows does nothing more.
    EXPECT_TRUE(tapOn(window, overviewTab));
    EXPECT_TRUE(window->getOverviewLayer()->isVisible());

    // The answer comes while the overview is showing. The hidden details must still take it in, so
    // that going back to their tab finds them loaded.
    notify(note::kUiGetStrongholdInfoOk);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(details));
    EXPECT_TRUE(tapOn(window, detailTab));
    EXPECT_TRUE(details->isVisible());
    EXPECT_TRUE(details->isLoaded());
    EXPECT_TRUE(details->getHeadquartersWidget()->isVisible());
    // A kingdom without its server's row is named by its own id.
    const std::string kingdom = std::to_string(GameUser::getInstance()->getWorldServerId());
    EXPECT_EQ(textOf(details->getHeadquartersWidget(), "Label_font2"), tr("140503", kingdom));
    EXPECT_FALSE(window->getOverviewLayer()->isVisible());
    window->updateBuilding(city()->getBuilding(kHeadquartersId));
    // Counts everything since the first look: neither the tab switches nor showing a loaded window
    // again may ask a second time.
    EXPECT_EQ(sentOf("gshi"), 0);
}

TEST_F(HeadquartersTest, AnUnansweredRequestEndsItsWaitAndTheNextShowingAsksAgain) {
    BuildingHeadquartersLayer* window = openWindow();
    ASSERT_TRUE(window);
    // Removes the first request from the record, so the count of 1 below can only be the repeated
    // one.
    takeCommands();
    // Long enough for the wait to run out. The details remain unloaded, and that is what makes the
    // next updateBuilding ask again.
    seconds(31);
    EXPECT_FALSE(window->getDetailLayer()->isLoaded());
    window->updateBuilding(city()->getBuilding(kHeadquartersId));
    EXPECT_EQ(sentOf("gshi"), 1);
}

TEST_F(HeadquartersTest, TheOverviewSplitsTheBuildingsByTheWallAndLeavesOutThoseWithoutAPlot) {
    BuildingHeadquartersLayer* window = openWindow();
    ASSERT_TRUE(window);
    window->showOverviewLayer();
    BuildingHeadquartersOverviewLayer* overview = window->getOverviewLayer();
    ASSERT_TRUE(overview);
    // The first row of each list is a caption, so the buildings start at index 1. The academy at
    // position 999 may appear in neither list.
    EXPECT_THAT(lefts(overview->getOuterRows()),
                ElementsAre(tr("140564"), tr("building_name_101800"), tr("building_name_102500")));
    EXPECT_EQ(textOf(overview->getOuterRows()[1], "Label_right"), "12");
    EXPECT_THAT(lefts(overview->getInnerRows()), ElementsAre(tr("140564"), tr("building_name_100000")));
    EXPECT_EQ(textOf(overview->getInnerRows()[1], "Label_right"), "10");
    // Black first, the caption line counting as the first.
    EXPECT_THAT(whites(overview->getOuterRows()), ElementsAre(false, true, false));
    // The overview takes no taps and leaves them to others. A null touch is enough to show this.
    EXPECT_FALSE(overview->onClick(nullptr));
}

TEST_F(HeadquartersTest, AResourcePanelTellsHowItsStockStandsAndBlinksOnlyWhileProducingOverItsLimit) {
    struct Case {
        int32_t resource;
        int32_t type;
        double amount;
        int32_t output;
        const char* status;
        bool blinks;
    };
    // Stone blinks already at its limit; food only above it. Nothing produced never blinks.
    const Case cases[] = {
        {ResourceId::kFood, 3, 500, 100, "140920", false}, {ResourceId::kFood, 3, 1000, 100, "140919", false},
        {ResourceId::kFood, 3, 1500, 100, "140919", true}, {ResourceId::kStone, 5, 1000, 100, "140919", true},
        {ResourceId::kStone, 5, 1500, 0, "140921", false},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.amount);
        holdResource(check.resource, check.type, check.amount, check.output, 1000);
        BuildingHeadquartersDetailLayer* details = loadedDetails();
        ASSERT_TRUE(details);
        engine::Widget* panel = details->getResourceWidget(check.resource);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->isVisible());
        // The food panel has one label more ahead of these two, so its stock and status sit one
        // number higher than those of stone.
        const char* statusLabel = check.type == 3 ? "Label_font5" : "Label_font4";
        const char* stockLabel = check.type == 3 ? "Label_font4" : "Label_font3";
        // Against a limit of 1000, 500 food reads 140920, and 1000 or 1500 reads 140919. Stone
        // without any output reads 140921, even at 1500.
        EXPECT_EQ(textOf(panel, statusLabel), tr(check.status));
        EXPECT_THAT(textOf(panel, stockLabel), testing::HasSubstr(" / 1,000"));
        // Blinking is kept in two places, the panel's tag and the running action of the stock
        // label, and both have to agree.
        EXPECT_EQ(panel->getTag() == BuildingHeadquartersDetailLayer::kBlinking, check.blinks);
        EXPECT_EQ(ui_get_child_widget(panel, stockLabel)->getNumberOfRunningActions() > 0, check.blinks);
        // Each case opens a window of its own, so the window, which is the parent of the details,
        // is removed before the next one.
        details->getParent()->removeFromParent();
    }
}

TEST_F(HeadquartersTest, TheArmyPanelOpensTheBattleStatisticsWithAnUpkeepLineAndASectionForTheSoldiers) {
    GameUser::getInstance()->addBarrackDatas({ValueMap{{"soldier_id", kHqMilitia}, {"soldier_nums", 1500}}});
    holdResource(ResourceId::kFood, 3, 500, 100, 1000);
    BuildingHeadquartersBuffLayer* page = statistics();
    ASSERT_TRUE(page);
    main->showBuildingHeadquartersBuffLayer();
    frames();
    EXPECT_EQ(page->getPageKind(), BuildingHeadquartersBuffLayer::kBattlePage);
    const auto& rows = page->getRows();
    // The checks below reach up to the sixth row, so a shorter table has to stop the test here.
    ASSERT_GE(rows.size(), 6U);
    EXPECT_EQ(textOf(rows[0], "Label_right"), "1,500");
    // The upkeep's one line, without a sign, takes the stripe of its place in the table.
    EXPECT_EQ(textOf(rows[4], "Label_left"), tr("140516"));
    // 1,500 soldiers cost 300, which is 0.2 each. Only one soldier type is present, so the
    // section's row further down shows the same figure.
    EXPECT_EQ(textOf(rows[4], "Label_right"), "300");
    EXPECT_THAT(whites({rows.begin(), rows.begin() + 6}), ElementsAre(true, false, true, false, true, false));
    ASSERT_EQ(page->getSectionHeaders().size(), 1U);
    EXPECT_EQ(textOf(page->getSectionHeaders()[0], "Label_4"), tr("140521"));
    // The section consists of its caption line and one line for the single soldier type.
    ASSERT_EQ(page->getSectionRows().size(), 2U);
    EXPECT_EQ(textOf(page->getSectionRows()[1], "Label_left"), tr("140524", tr("arms_name_200101"), "1,500"));
    EXPECT_EQ(textOf(page->getSectionRows()[1], "Label_right"), "300");
}

TEST_F(HeadquartersTest, BonusesShowTheirSignAndNothingBelowTheSmallestDifference) {
    // Each pair is a base and a percentage. 12.5 percent of 1000 is "+125", while -0.15 percent of
    // it is "-1.50": whole results have no decimals and others have two. One percent of 1e-20 is
    // too small to show and gives a plain "0".
    const std::pair<std::pair<double, double>, const char*> cases[] = {
        {{1000, 0}, "0"}, {{1e-20, 1}, "0"}, {{1000, 12.5}, "+125"}, {{1000, -0.15}, "-1.50"}, {{3, 50}, "+1.50"}};
    for (const auto& [input, text] : cases) {
        EXPECT_EQ(game::headquarters::bonusText(input.first, input.second), text) << input.first << " " << input.second;
    }
}

TEST_F(HeadquartersTest, AResourcePageListsItsProducersAndOneWithoutAnyShowsTheNoticeUntilTheNextOpening) {
    holdResource(ResourceId::kFood, 3, 500, 100, 1000);
    // 1013 is 1010 plus the food type 3, the percentage bonus on food output. With an output of
    // 100 its 10 percent becomes the "+10" expected in row 7.
    EffectDataManager::getInstance()->addEffectDatas({ValueMap{
        {"id", 1013}, {"uid", "u1"}, {"effect_id", 1013}, {"effect_percent", 10}, {"detail_percent_tech", 10}}});
    BuildingHeadquartersBuffLayer* page = statistics();
    ASSERT_TRUE(page);
    // Wood comes first so that the same page shows the notice and then has to remove it when food
    // is opened.
    page->updateResource(ResourceId::kWood);
    EXPECT_TRUE(page->getSectionRows().empty());
    ASSERT_TRUE(page->getNotice());
    EXPECT_EQ(textOf(page->getNotice(), "Label_3"), tr("140578"));
    page->updateResource(ResourceId::kFood);
    // The page kind of a resource is its type number, the same 3 that holdResource was given for
    // food.
    EXPECT_EQ(page->getPageKind(), 3);
    const auto& rows = page->getRows();
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(textOf(rows[3], "Label_left"), tr("140545"));
    EXPECT_EQ(textOf(rows[3], "Label_right"), "0");
    EXPECT_EQ(textOf(rows[7], "Label_left"), tr("140551"));
    EXPECT_EQ(textOf(rows[7], "Label_right"), "+10");
    // A caption and the farm. The quarry produces stone, so it must not be listed here.
    EXPECT_THAT(lefts(page->getSectionRows()), ElementsAre(tr("140558"), tr("building_name_101800")));
    EXPECT_EQ(textOf(page->getSectionRows()[1], "Label_right"), "12");
    EXPECT_FALSE(page->getNotice());
    // The stock line follows the stock.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kFood, 777);
    GameUser::getInstance()->getResource()->update(0);
    // The page is not opened again. Its stock line picks up the new amount by itself while the
    // frames run.
    frames(10);
    EXPECT_EQ(textOf(rows[1], "Label_right"), "777");
}

}  // namespace
