/*
 * Tests the window that searches the world map for fields and monsters, and the scroll percentage
 * used by strips of cells. The fixture adds kinds for three tabs and opens the window inside a
 * running main scene; a notification then tells it which kinds to offer. From there the tests
 * drive levels, selection and searching through the window's methods, notifications and taps. The
 * window keeps its tab and levels in a static memory, which has to be cleared between tests.
 */
#include <cmath>
#include <limits>
#include <string>

#include "Classes/Config/World/SearchConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ScrollPercent.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Search/WorldSearchWindow.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

// Kinds of the tests' own: fields of the first tab, a researched kind of the third, and monsters of the second.
constexpr int32_t kWorldSearchFarm = 9980001;
constexpr int32_t kQuarry = 9980002;
constexpr int32_t kResearched = 9980003;
constexpr int32_t kMonsters = 9980004;

class WorldSearchWindowTest : public test::GameViewTest {
protected:
    WorldSearchWindowTest() {
        main = add(MainScene::create());
        frames(1);
        // The level column holds the lowest and highest level with a bar between them, so "1|8"
        // allows 1 to 8.
        SearchConfig::table().add(
            {{"id", kWorldSearchFarm}, {"type", 1}, {"tab", 1}, {"order", 1}, {"level", "1|8"}, {"name", "Farm"}});
        SearchConfig::table().add({{"id", kQuarry}, {"type", 1}, {"tab", 1}, {"order", 2}, {"level", "1|8"}});
        SearchConfig::table().add({{"id", kResearched}, {"type", 2}, {"tab", 3}, {"order", 3}, {"level", "1|5"}});
        SearchConfig::table().add(
            {{"id", kMonsters}, {"type", 1}, {"tab", 2}, {"order", 4}, {"object_type", 13}, {"level", "1|30"}});
        // Kinds are released by id, so a kind added to the table for a new test has to be listed
        // here as well.
        WorldConfigManager::getInstance()->setSearchConfigReleaseIds(
            {kWorldSearchFarm, kQuarry, kResearched, kMonsters});
        // This memory is static and outlives the window. Without the reset, a level or tab chosen
        // in one test would be the starting point of the next.
        WorldSearchWindow::memory() = {};
        // The strongest monster killed sets the limit for monsters: 4 here lets the player search
        // up to level 5.
        GameUser::getInstance()->getVillage()->setKilledMonsterLevel(4);
    }
    // The scene is taken out and one more frame is run, so that work left for the next frame is
    // done before the base fixture is torn down.
    ~WorldSearchWindowTest() override {
        main->removeFromParent();
        frames(1);
    }

    // Showing the window does not yet give it kinds; they come with the notification, which has to
    // follow once the window exists. Returns null if the window is not found, so callers assert on
    // the result first.
    WorldSearchWindow* open(const ValueVector& ids) {
        WorldSearchWindow::showWindow(-1, 1);
        auto* window = dynamic_cast<WorldSearchWindow*>(main->find(ScreenId::WorldSearchWindow));
        if (window) notify(note::kUiSearchWindowOpen, ValueMap{{"search_ids", ids}});
        return window;
    }
    void tapOn(const engine::Node* node) {
        // A fatal assertion leaves just this helper, not the test that called it: after a null
        // node the test goes on without the tap.
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }

    MainScene* main = nullptr;
};

TEST_F(WorldSearchWindowTest, TabsWithoutKindsHideAndTheOthersCloseUpToTheLeft) {
    // Neither kind belongs to the first tab, which makes that one the tab to hide.
    WorldSearchWindow* window = open({kMonsters, kResearched});
    ASSERT_NE(window, nullptr);
    const auto& tabs = window->getTabButtons();
    ASSERT_EQ(tabs.size(), 3U);
    EXPECT_FALSE(tabs[0]->isVisible());
    EXPECT_TRUE(tabs[1]->isVisible());
    EXPECT_TRUE(tabs[2]->isVisible());
    EXPECT_LT(tabs[1]->getPositionX(), tabs[2]->getPositionX());
    // The hidden first tab keeps the first place, which the second has taken.
    EXPECT_EQ(tabs[1]->getPosition(), tabs[0]->getPosition());
    // The first tab with kinds is shown, and its first kind chosen; monsters go one above the strongest killed.
    EXPECT_EQ(WorldSearchWindow::memory().currentTab, 1);
    EXPECT_EQ(window->getSelectedId(), kMonsters);
    // The table allows monsters up to 30, but the kill record of 4 brings the limit down to 4 + 1.
    EXPECT_EQ(window->getMaxLevel(), 5);
}

TEST_F(WorldSearchWindowTest, TheLevelStaysWithinItsLimitsAndTheSliderFollowsTheButtons) {
    WorldSearchWindow* window = open({kWorldSearchFarm, kQuarry});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getSelectedId(), kWorldSearchFarm);
    EXPECT_EQ(window->getMaxLevel(), 8);
    engine::Slider* slider = ui_get_child_slider(window->getLayout(), "Slider_1");
    ASSERT_NE(slider, nullptr);
    // Values outside the range are cut to the nearer limit instead of being refused: 20 becomes 8
    // and -3 becomes 1.
    window->setCurrentLv(20);
    EXPECT_EQ(window->getCurrentLevel(), 8);
    window->setCurrentLv(-3);
    EXPECT_EQ(window->getCurrentLevel(), 1);
    // Starts from the 1 left by the cut above, so two steps give 3.
    window->onAddClick();
    window->onAddClick();
    EXPECT_EQ(window->getCurrentLevel(), 3);
    // Integer division: 300 / 8 is 37, and the slider holds whole percents.
    EXPECT_EQ(slider->getPercent(), 3 * 100 / 8);
    EXPECT_EQ(ui_get_child_text(window->getLayout(), "Label_1")->getString(), "3/8");
    // Remembered for the kind, and cut to a smaller maximum when it comes back.
    notify(note::kOnSearchItemClick, ValueMap{{"select_id", kQuarry}});
    // The quarry has no remembered level yet and starts at its lowest, although the farm stood at
    // 3.
    EXPECT_EQ(window->getCurrentLevel(), 1);
    notify(note::kOnSearchItemClick, ValueMap{{"select_id", kWorldSearchFarm}});
    EXPECT_EQ(window->getCurrentLevel(), 3);
}

TEST_F(WorldSearchWindowTest, AResearchedKindWithoutTheResearchCannotBeSearched) {
    WorldSearchWindow* window = open({kResearched});
    ASSERT_NE(window, nullptr);
    // The kind can still be selected without the research; what changes is that the level panel is
    // hidden, a hint takes its place and the search button is dimmed.
    EXPECT_EQ(window->getSelectedId(), kResearched);
    EXPECT_EQ(WorldSearchWindow::researchTier(), 0);
    EXPECT_FALSE(ui_get_child_widget(window->getLayout(), "Panel_a")->isVisible());
    EXPECT_EQ(ui_get_child_text(window->getLayout(), "Label_3")->getString(),
              "Research Scouting Lore to search for this.");
    EXPECT_FALSE(ui_get_child_button(window->getLayout(), "Button_1")->isBright());
}

TEST_F(WorldSearchWindowTest, ARefusedSearchEndsTheWaitAndSoDoThirtySeconds) {
    WorldSearchWindow* window = open({kWorldSearchFarm});
    ASSERT_NE(window, nullptr);
    // Drops what opening the window sent, so that the command found below comes from the tap.
    socket->takeSent();
    seconds(1.2f);
    engine::Widget* search = ui_get_child_widget(window->getLayout(), "Button_1");
    tapOn(search);
    EXPECT_THAT(takeCommands(), testing::Contains("mq"));
    EXPECT_TRUE(window->isSearching());
    // The request goes out as "mq", but its refusal names "emq", and that is the name the window
    // has to listen for.
    notify("logic_error_message", ValueMap{{"cmd", "emq"}});
    frames(1);
    EXPECT_FALSE(window->isSearching());
    seconds(1.2f);
    tapOn(search);
    EXPECT_TRUE(window->isSearching());
    // The second search gets no answer at all, so the time limit has to end the wait. The button
    // must be bright again afterwards, or the player could not retry.
    seconds(31);
    EXPECT_FALSE(window->isSearching());
    EXPECT_TRUE(search->isBright());
}

// A long name keeps to one line of its cell, shrinking to the width of its area, as a short one stands: the names and
// their backings of the strip are alike.
TEST_F(WorldSearchWindowTest, EveryKindsNameStandsOnOneLineOfItsCell) {
    // Uses the quarry's id again, so this row has to take the place of the fixture's, which had no
    // name. The name is long enough to need shrinking.
    SearchConfig::table().add({{"id", kQuarry},
                               {"type", 1},
                               {"tab", 1},
                               {"order", 2},
                               {"level", "1|8"},
                               {"name", "Timber Camp of the Old Northern Forest"}});
    const auto cellOf = [this](int32_t id) {
        auto* cell = SearchResourceAndMonsterCell::create();
        add(cell);
        cell->setData(SearchConfig::getSearchConfig(id), kWorldSearchFarm);
        return cell;
    };
    const auto* farm = ui_get_child_text(cellOf(kWorldSearchFarm), "Label_5");
    SearchResourceAndMonsterCell* camp = cellOf(kQuarry);
    const auto* name = ui_get_child_text(camp, "Label_5");
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Timber Camp of the Old Northern Forest");
    // The text area keeps its size whatever the name, so a long name must shrink inside it instead
    // of stretching the cell.
    EXPECT_EQ(name->getContentSize(), farm->getContentSize());
    EXPECT_LE(name->getRenderedSize().width, name->getContentSize().width);
    // A name broken into two lines would stand taller than the short one, so the height check
    // shows that it stayed on one line.
    EXPECT_LE(name->getRenderedSize().height, farm->getRenderedSize().height);
    EXPECT_EQ(game::ui::getWidget(camp, "text_bg")->getContentSize().height, farm->getContentSize().height + 6);
}

// The percentage is the distance scrolled over the excess of inner width above view width: with
// 300 in 100 the excess is 200, so an inner X of -100 gives 50 and -200 gives 100. The inner X
// falls below zero as the content moves left.
TEST(ScrollPercentTest, IsTheShareOfTheExcessScrolledAndZeroWhereThereIsNone) {
    const struct {
        float viewWidth;
        float innerWidth;
        float innerX;
        float percent;
    } cases[] = {{100, 300, 0, 0}, {100, 300, -100, 50}, {100, 300, -200, 100}, {100, 100, 0, 0}, {100, 50, 0, 0}};
    for (const auto& [viewWidth, innerWidth, innerX, percent] : cases) {
        engine::ScrollView* view = engine::ScrollView::create();
        view->setContentSize({viewWidth, 50});
        view->setInnerContainerSize({innerWidth, 50});
        view->setInnerContainerPosition({innerX, 0});
        EXPECT_FLOAT_EQ(game::ui::horizontalScrollPercent(*view), percent) << innerWidth << " " << innerX;
        // Equal widths leave an excess of 0, where a plain division would be 0 / 0 and give NaN,
        // so such a view has to be handled before dividing.
        EXPECT_TRUE(std::isfinite(game::ui::horizontalScrollPercent(*view)));
    }
}

}  // namespace
