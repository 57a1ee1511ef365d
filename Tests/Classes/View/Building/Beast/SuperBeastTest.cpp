/*
 * Drives the beast screens and the cage's quest dialog through a running scene with a fake socket:
 * a test puts records into the data managers, taps widgets by their child names, and checks the
 * widgets' state and the requests sent. The fixture owns the scene and offers helpers to set the
 * beast's record, set an item's count, open the screen on a tab and read the requests. Reading the
 * requests empties the socket's queue, so the order of taps and reads is part of each check. No
 * server answers by itself: a test feeds the reply, refuses the command or lets the wait run out.
 * A second fixture builds on the first and opens the quest dialog from a given reply.
 */
#include <gmock/gmock.h>

#include <functional>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Building/Beast/NewBeastCageUnlockListDialog.h"
#include "Classes/View/Building/Beast/NewBeastUnlockTableViews.h"
#include "Classes/View/Building/Beast/SuperBeastEvolutionAttrDialog.h"
#include "Classes/View/Building/Beast/SuperBeastEvolutionTabView.h"
#include "Classes/View/Building/Beast/SuperBeastLayer.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/Building/Beast/SuperBeastPropertyTabView.h"
#include "Classes/View/Building/Beast/SuperBeastUnlockLayer.h"
#include "Classes/View/Building/Beast/SuperBeastUpgradeResultWindow.h"
#include "Classes/View/Building/Beast/SuperBeastUpgradeTabView.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Render/Image.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"
#include "Tests/Game/OfflineGame.h"

namespace {

using testing::ElementsAre;

// The wyrm's base id, from which the other ids are counted: records and requests carry it as it
// stands, a quality's row is the base plus the quality (810302 for quality 2), and a released
// level is the base plus 10000 plus the level (820305 for level 5).
constexpr int32_t kWyrm = 810300;
constexpr int32_t kBestiaryId = 2;
constexpr int32_t kBestiary = 103100;
// The item that the tests' comments call ducats; evolving and unlocking both ask for it.
constexpr int32_t kEvolutionItem = 1080001;
// The item that rolling the attributes spends.
constexpr int32_t kRollItem = 1000403;

/// The row id of the wyrm at a quality.
constexpr int32_t wyrmAt(int32_t quality) { return kWyrm + quality; }

// One entry of a roll that waits for its decision, in the form the record holds it: the lock is
// the number 1 or 0, not a bool.
ValueMap trial(int32_t id, double value, int32_t quality, bool locked) {
    return {{"id", id}, {"value", value}, {"qua", quality}, {"lock", locked ? 1 : 0}};
}

// Runs the beast screens in a whole main scene, with a bestiary of level 4 standing in the city. A
// test that needs another level adds the building again under the same id.
class SuperBeastTest : public test::BuildingViewTest {
protected:
    SuperBeastTest() {
        main = add(MainScene::create());
        city()->addBuilding(building(kBestiaryId, kBestiary, 4));
        seconds(1.1f);
        // The taps land where the bottom bar lies.
        if (auto* bottom = dynamic_cast<TouchChainNode*>(main->getMenuBottomLayer())) bottom->hideInChain();
        // Drops what the scene sent while it was set up, so that a test starts from an empty
        // queue.
        socket->takeSent();
    }
    // The window controller is a singleton and outlives the test. Its windows are closed and its
    // popup layer is set to null here, so that the next test does not meet this one's; the last
    // frame runs after the scene has left its parent.
    ~SuperBeastTest() override {
        if (PopupLayer* popups = WindowController::getInstance()->getPopupLayer()) popups->closeAllWindows();
        WindowController::getInstance()->setPopupLayer(nullptr);
        main->removeFromParent();
        frames(1);
    }

    // Writes the wyrm's record straight into the city's data, as a server's reply would bring it.
    // The record holds the base id with the quality beside it, while the screens take the row id,
    // so callers pass wyrmAt(quality) to those. An open screen is not told: the test must notify
    // it or set its monster id again. Trials are a waiting roll; an empty list means that none
    // waits.
    static void own(int32_t level, int32_t exp, int32_t quality, ValueVector trials = {}) {
        city()->addBeastiaryData({{"beast_id", kWyrm},
                                  {"status", 0},
                                  {"level", level},
                                  {"exp", exp},
                                  {"quality", quality},
                                  {"tmp_evolve_property", trials}},
                                 BuildingDataManager::kNoWindow);
    }
    // Sets the count of an item instead of adding to it: the unlock test goes from 20 to 19 this
    // way and then expects the need to be unmet. One uid serves for all items, so the item id
    // alone tells them apart.
    static void hold(int32_t itemId, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", itemId}, {"uid", "i1"}, {"item_id", itemId}, {"item_nums", count}, {"end_time", 0}});
    }
    /// The parameters of each request of the command sent since the last look.
    std::vector<ValueMap> sent(const std::string& command) {
        std::vector<ValueMap> found;
        // The whole queue is taken, not only the command asked for: requests of other commands are
        // dropped by the same call. Two commands from one batch can therefore not be read by two
        // calls in a row.
        for (const auto& request : socket->takeSent()) {
            if (request.getCommand() == command) found.push_back(request.getParams());
        }
        return found;
    }
    // Taps the middle of a named child where it stands on the screen, so that a window lying over
    // it or a dimmed button has its effect as it would for a player. False means that there is no
    // such child and nothing was tapped; true says only that the tap was made, not that the widget
    // acted on it.
    bool tapOn(engine::Widget* root, std::string_view name) {
        engine::Widget* widget = ui_get_child_widget(root, name);
        if (!widget) return false;
        tap(middleOf(widget));
        frames(1);
        return true;
    }
    // Shows the beast's screen on a row id, such as 810301, and then switches the tab. The upgrade
    // tab needs no switch because the screen opens on it. Null comes back when the scene has no
    // such layer, which is why callers assert on the result first.
    SuperBeastLayer* openScreen(int32_t monsterId, int32_t tab = SuperBeastLayer::kUpgradeTab) {
        auto* screen = main->getSuperBeastLayer();
        if (!screen) return nullptr;
        main->showSuperBeastLayer();
        screen->setMonsterId(monsterId);
        if (tab != SuperBeastLayer::kUpgradeTab) screen->getTabBar()->setTableButtonSelect(tab, -1);
        frames(1);
        return screen;
    }
    // The popup layer's own list by reference, so it follows windows that open and close later.
    // Tests take its last entry as the window just opened, which needs a list that is not empty.
    static const std::vector<AbstractWindowWidget*>& windows() {
        return WindowController::getInstance()->getPopupLayer()->getWindows();
    }

    // Set in the constructor and taken off its parent in the destructor; the tests reach the
    // layers and dialogs through it.
    MainScene* main = nullptr;
};

// ---- The screen and its tabs ---------------------------------------------------------------------------------------

TEST_F(SuperBeastTest, TheScreenOpensOnItsUpgradeTabAndFollowsTheBeastToItsNewQuality) {
    own(5, 1600, 1);
    SuperBeastLayer* screen = openScreen(wyrmAt(1));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSelectedTab(), SuperBeastLayer::kUpgradeTab);
    ASSERT_NE(screen->getUpgradeView(), nullptr);
    // The views of the other two tabs do not exist until their tab is selected, so code that
    // reaches for them must allow for null.
    EXPECT_EQ(screen->getEvolutionView(), nullptr);
    EXPECT_EQ(screen->getPropertyView(), nullptr);

    // A raised quality moves the screen to the row of the new one.
    own(5, 1600, 2);
    // Changing the record alone is not enough; this note makes the screen read the quality again
    // and go from row 810301 to 810302, taking its upgrade view along.
    notify(note::kUiSuperBeastDataChange);
    EXPECT_EQ(screen->getMonsterId(), wyrmAt(2));
    EXPECT_EQ(screen->getUpgradeView()->getMonsterId(), wyrmAt(2));
    // A record whose quality has no row leaves it as it is.
    own(5, 1600, 9);
    // Quality 9 would lead to row 810309, which does not exist, so the screen has to keep 810302
    // rather than show an empty beast.
    notify(note::kUiSuperBeastDataChange);
    EXPECT_EQ(screen->getMonsterId(), wyrmAt(2));
}

// The tab's mode follows from the record: below the top quality with no roll waiting it offers the
// next quality, at quality 5 it shows the top, and a waiting roll comes before the top. Each mode
// shows its own bar, and at the top neither of the two bars is visible.
TEST_F(SuperBeastTest, TheEvolutionTabShowsTheQualityToRaiseAPendingRollOrTheTopQuality) {
    struct Case {
        int32_t quality;
        bool rolled;
        int32_t mode;
    };
    for (const Case& test :
         {Case{1, false, SuperBeastEvolutionTabView::kQualityMode},
          Case{5, false, SuperBeastEvolutionTabView::kTopMode}, Case{5, true, SuperBeastEvolutionTabView::kRollMode}}) {
        // Only the rolled case gets a trial, so the two cases of quality 5 differ in nothing else.
        own(10, 8100, test.quality,
            test.rolled ? ValueVector{Value(trial(3200, 3, test.quality, false))} : ValueVector{});
        SuperBeastLayer* screen = openScreen(wyrmAt(test.quality), SuperBeastLayer::kEvolutionTab);
        ASSERT_NE(screen, nullptr);
        SuperBeastEvolutionTabView* tab = screen->getEvolutionView();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->getEvolutionMode(), test.mode) << test.quality << " " << test.rolled;
        EXPECT_EQ(tab->getQualityBar()->isVisible(), test.mode == SuperBeastEvolutionTabView::kQualityMode);
        EXPECT_EQ(tab->getRollBar()->isVisible(), test.mode == SuperBeastEvolutionTabView::kRollMode);
        // The screen is closed so that the next case opens it anew instead of inheriting this
        // one's tab and mode.
        main->closeSuperBeastLayer();
        frames(1);
    }
}

// Compares edges in world coordinates, where y grows upwards: a thing lies below another when its
// top is not greater than the other's bottom. The tip must fit between the bar's lowest shown row
// and the list's top edge.
TEST_F(SuperBeastTest, TheEvolutionTipStandsWhollyBelowTheTabBarAndAboveTheList) {
    own(10, 8100, 1);
    SuperBeastLayer* screen = openScreen(wyrmAt(1), SuperBeastLayer::kEvolutionTab);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getEvolutionView(), nullptr);
    SuperBeastEvolutionSubView* view = screen->getEvolutionView()->getSubView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->getTip(), nullptr);
    engine::Widget* text = ui_get_child_widget(view->getTip(), "Label_4");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ui_get_child_text(view->getTip(), "Label_4")->getString(), tr("144532"));
    const float textTop = text->convertToWorldSpace({0, text->getContentSize().height}).y;
    const float textBottom = text->convertToWorldSpace({0, 0}).y;
    // The bar's shown rows hang from its top.
    const TabButtonWidget* bar = screen->getTabBar();
    // The shown part takes up the upper end of the bar's full height. With a full height of 100
    // and 60 of it shown, the visible bottom is at 40 in the bar's own coordinates, not at 0.
    const float barBottom = bar->convertToWorldSpace({0, bar->getTotalH() - bar->getShowPartTotalH()}).y;
    EXPECT_LE(textTop, barBottom);
    // The list begins under the tip.
    const float listTop = view->convertToWorldSpace({0, game::ui::visibleSize().height - view->getTopBorder()}).y;
    EXPECT_GE(textBottom, listTop);
}

TEST_F(SuperBeastTest, TheEvolutionNeedsStandInTheMiddleOfTheScreen) {
    own(10, 8100, 1);
    SuperBeastLayer* screen = openScreen(wyrmAt(1), SuperBeastLayer::kEvolutionTab);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getEvolutionView(), nullptr);
    SuperBeastEvolutionSubView* view = screen->getEvolutionView()->getSubView();
    ASSERT_NE(view, nullptr);
    // The card of the first need, which holds its count.
    // The headings' rows hold a hidden card of the same names.
    std::function<engine::Widget*(engine::Node*)> findCount = [&](engine::Node* node) -> engine::Widget* {
        // Goes depth first and returns the first match, so the card found is the first in the
        // order of the children. It is a std::function because a plain lambda cannot call itself
        // by name.
        for (engine::Node* child : node->getChildren()) {
            // A hidden node is left out together with all that hangs below it, which keeps the
            // headings' hidden cards from being found first.
            if (!child->isVisible()) continue;
            if (child->getName() == "Label_right") return dynamic_cast<engine::Widget*>(child);
            if (engine::Widget* found = findCount(child)) return found;
        }
        return nullptr;
    };
    engine::Widget* count = findCount(view);
    ASSERT_NE(count, nullptr);
    const engine::Node* card = count->getParent();
    const float left = card->convertToWorldSpace({0, 0}).x;
    // The room left on the right, measured from the screen's far edge: on a screen 640 wide, a
    // card whose right edge is at 620 leaves 20, to be compared with its left edge.
    const float right = game::ui::visibleSize().width - card->convertToWorldSpace({card->getContentSize().width, 0}).x;
    // Equal margins alone would also pass for a card that sticks out by the same amount on both
    // sides, so the left one has to be positive too.
    EXPECT_GT(left, 0);
    EXPECT_NEAR(left, right, 1) << "as far from either edge";
}

TEST_F(SuperBeastTest, TheEvolveButtonStaysDimAndDeafUntilEveryNeedIsMet) {
    // The second quality asks for level 6, the bestiary at 4 and 40 ducats; 39 are held.
    own(6, 2500, 1);
    hold(kEvolutionItem, 39);
    SuperBeastLayer* screen = openScreen(wyrmAt(1), SuperBeastLayer::kEvolutionTab);
    ASSERT_NE(screen, nullptr);
    SuperBeastEvolutionTabView* tab = screen->getEvolutionView();
    ASSERT_NE(tab->getSubView(), nullptr);
    // Building and level are met and the ducats alone fall short, so the dim button and the single
    // lacking row can only come from the item count.
    EXPECT_TRUE(tab->getSubView()->isBuildingReached());
    EXPECT_TRUE(tab->getSubView()->isLevelReached());
    EXPECT_FALSE(tab->getSubView()->isItemsEnough());
    ASSERT_EQ(tab->getSubView()->getLackingRows().size(), 1U);
    EXPECT_EQ(textOf(tab->getSubView()->getLackingRows()[0], "Label_right"), "39/40");
    EXPECT_FALSE(ui_get_child_widget(tab->getQualityBar(), "Button_right")->isBright());
    // The button is not only drawn dim: a tap on it must send nothing.
    tapOn(tab->getQualityBar(), "Button_right");
    EXPECT_TRUE(sent("usbq").empty());

    hold(kEvolutionItem, 40);
    // Setting the same id again makes the tab work out its needs afresh with the 40 ducats now
    // held.
    screen->setMonsterId(wyrmAt(1));
    EXPECT_TRUE(tab->getSubView()->isActive());
    tapOn(tab->getQualityBar(), "Button_right");
    tapOn(tab->getQualityBar(), "Button_right");
    // Read once after both taps, so a second request would show up here as a size of 2.
    const auto raised = sent("usbq");
    ASSERT_EQ(raised.size(), 1U) << "a second tap while it waits sends nothing";
    // The request names the beast by its base id 810300, not by the row 810301 that the screen
    // shows.
    EXPECT_EQ(raised[0].at("beast_id").asInt(), kWyrm);
}

// Covers the price of a roll and the traffic of the locks. Neither lock request is answered here,
// so the record keeps its first two locks through the whole test; the later expectations rest on
// that.
TEST_F(SuperBeastTest, EachLockDoublesTheRollAndOnlyLockingAsksFirst) {
    own(10, 8100, 2, {Value(trial(3200, 3, 2, true)), Value(trial(3210, 2, 2, true)), Value(trial(3220, 1, 2, false))});
    SuperBeastLayer* screen = openScreen(wyrmAt(2), SuperBeastLayer::kEvolutionTab);
    ASSERT_NE(screen, nullptr);
    SuperBeastEvolutionTabView* tab = screen->getEvolutionView();
    ASSERT_EQ(tab->getEvolutionMode(), SuperBeastEvolutionTabView::kRollMode);
    engine::Widget* counted = ui_get_child_widget(tab->getRollBar(), "Button_6");
    ASSERT_NE(counted, nullptr);
    EXPECT_TRUE(counted->isVisible());
    // A roll costs one rune without locks and doubles with each: two locked rows make 2 × 2 = 4.
    EXPECT_EQ(textOf(counted, "Label_15"), "×4");

    // The rows: 3200, 3210 locked; 3220 open. Locking the third asks, for 2^3.
    const auto& rows = tab->getAttrSubView()->getRows();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_TRUE(ui_get_child_widget(rows[0], "Image_11")->isVisible());
    tapOn(rows[2], "Image_10");
    // Locking raises the price, so nothing may go out before the question is confirmed.
    EXPECT_TRUE(sent("lsbtep").empty());
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(windows().back());
    ASSERT_NE(question, nullptr);
    tap(middleOf(question->getConfirmButton()));
    frames(1);
    auto locked = sent("lsbtep");
    ASSERT_EQ(locked.size(), 1U);
    // The request carries the full set of ids to be locked and not just the change: the two locked
    // before and the third one make 3.
    EXPECT_EQ(locked[0].at("id").asValueVector().size(), 3U);
    EXPECT_EQ(locked[0].at("evolve_quality").asInt(), -1);

    // Unlocking the first sends at once the ids that stay locked.
    tapOn(rows[0], "Image_10");
    locked = sent("lsbtep");
    // The set is worked out from the record, where 3200 and 3210 are still locked because the
    // request before was not answered. Without 3200 only 3210 remains, and 3220 is not in it.
    ASSERT_EQ(locked.size(), 1U);
    ASSERT_EQ(locked[0].at("id").asValueVector().size(), 1U);
    EXPECT_EQ(locked[0].at("id").asValueVector()[0].asInt(), 3210);

    // Rolling again with the two locks spends four runes, held: the roll goes out.
    hold(kRollItem, 4);
    // The record still has two locks, so the price is still four and the four runes held just
    // cover it.
    tapOn(counted, "Button_5");
    frames(2);
    EXPECT_EQ(sent("rsbtep").size(), 1U);
}

// The list of ranges runs downwards from a starting quality. A beast of quality 2 with no roll
// starts one above, at 3; with a roll waiting it starts at its own quality, 2.
TEST_F(SuperBeastTest, TheAttributeRangesStartAboveTheQualityUnlessARollWaits) {
    own(10, 8100, 2);
    SuperBeastEvolutionAttrDialog::showWindow(wyrmAt(2));
    frames(1);
    auto* dialog = dynamic_cast<SuperBeastEvolutionAttrDialog*>(main->find(ScreenId::SuperBeastEvolutionAttrDialog));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getList(), nullptr);
    // There is no row of quality 0.
    EXPECT_THAT(dialog->getList()->getQualities(), ElementsAre(3, 2, 1));
    // Each quality's heading reads in the room above its rows: no heading's text lies on a row.
    struct Span {
        // The lower and upper edge of a node in world coordinates, which makes nodes of different
        // parents comparable.
        float bottom, top;
    };
    std::vector<Span> headings, rows;
    const auto spanOf = [](const engine::Node* node) {
        return Span{node->convertToWorldSpace({0, 0}).y,
                    node->convertToWorldSpace({0, node->getContentSize().height}).y};
    };
    // Sorts the list's cells by the label they hold: Label_4 marks a heading and Label_10 a row of
    // values. A cell that is recognised is not searched further, so its inner widgets are not
    // counted a second time.
    const std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* widget = dynamic_cast<engine::Widget*>(child)) {
                if (engine::Widget* text = ui_get_child_widget(widget, "Label_4")) {
                    headings.push_back(spanOf(text));
                    continue;
                }
                if (ui_get_child_widget(widget, "Label_10")) {
                    rows.push_back(spanOf(widget));
                    continue;
                }
            }
            walk(child);
        }
    };
    walk(dialog->getList());
    ASSERT_EQ(headings.size(), 3U);
    // With no rows found the loops below would compare nothing and pass.
    ASSERT_FALSE(rows.empty());
    // A heading must lie wholly under or wholly above each row. One unit of overlap is let
    // through, as edges that touch may differ slightly after the conversion to world coordinates.
    for (const Span& heading : headings) {
        for (const Span& row : rows) EXPECT_TRUE(heading.top <= row.bottom + 1 || heading.bottom >= row.top - 1);
    }
    // The dialog is closed before the record changes, so that the next one is built from the
    // record with the waiting roll. The pointer to the old dialog is replaced by a new search.
    main->closeSuperBeastEvolutionAttrDialog();
    frames(1);

    own(10, 8100, 2, {Value(trial(3200, 3, 2, false))});
    SuperBeastEvolutionAttrDialog::showWindow(wyrmAt(2));
    frames(1);
    dialog = dynamic_cast<SuperBeastEvolutionAttrDialog*>(main->find(ScreenId::SuperBeastEvolutionAttrDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_THAT(dialog->getList()->getQualities(), ElementsAre(2, 1));
}

// The share is cut down to a whole number and held between 0 and 100: 800 of 900 is 88.9 and gives
// 88, and -5 of 10 gives 0. A span of 0 must not be divided by; it counts as full with experience
// of 5 and as empty with 0.
TEST_F(SuperBeastTest, TheExperienceBarCountsWithinTheLevelAndAnEmptySpanIsFullOnlyWithExperience) {
    struct Case {
        int64_t current;
        int64_t span;
        int32_t percent;
    };
    for (const Case& test : {Case{800, 900, 88}, Case{0, 0, 0}, Case{5, 0, 100}, Case{900, 900, 100}, Case{-5, 10, 0}})
        EXPECT_EQ(game::beast::experiencePercent(test.current, test.span), test.percent) << test.current;
}

// The free row's button follows the count of free feedings. The gain is then shown from the
// beast's new record, not from the answer to the feeding, which never comes in this test.
TEST_F(SuperBeastTest, TheFreeFeedingFeedsWhileItsCountLastsAndTheGainShows) {
    own(5, 2400, 1);
    city()->updateFreeTimes({{"free_num", 0}, {"starttime", 1}});
    SuperBeastLayer* screen = openScreen(wyrmAt(1));
    ASSERT_NE(screen, nullptr);
    SuperBeastUpgradeTabView* tab = screen->getUpgradeView();
    engine::Widget* freeRow = nullptr;
    // The free feeding stands among the food rows in the same table, so its row is picked out by
    // its flag and not by its place.
    for (SuperBeastUpgradeCell* row : tab->shownCells()) {
        if (row->isFreeRow()) freeRow = row->getFreeWidget();
    }
    ASSERT_NE(freeRow, nullptr);
    EXPECT_FALSE(ui_get_child_widget(freeRow, "Button_9")->isBright());
    tapOn(freeRow, "Button_9");
    EXPECT_TRUE(sent("fsb").empty());

    city()->updateFreeTimes({{"free_num", 2}, {"starttime", 1}});
    // A frame has to pass before the row takes over the new count and lights its button.
    frames(1);
    tapOn(freeRow, "Button_9");
    EXPECT_EQ(sent("fsb").size(), 1U);

    own(6, 2900, 1);
    screen->setMonsterId(wyrmAt(1));
    // The experience in the record is a running total that does not start again at a new level, so
    // the gain is 2900 - 2400 = 500 although the level went from 5 to 6.
    EXPECT_EQ(textOf(tab->getHeader(), "Label_17"), "+500");
}

// Two things decide whether the button is lit: the count left and whether a feeding still waits
// for its answer. The wait has to win, since the count is lowered only by the answer.
TEST_F(SuperBeastTest, AFreeFeedingKeepsItsButtonSpentUntilItsAnswerWhateverTheCountSays) {
    own(5, 2400, 1);
    city()->updateFreeTimes({{"free_num", 2}, {"starttime", 1}});
    SuperBeastLayer* screen = openScreen(wyrmAt(1));
    ASSERT_NE(screen, nullptr);
    engine::Widget* freeRow = nullptr;
    for (SuperBeastUpgradeCell* row : screen->getUpgradeView()->shownCells()) {
        if (row->isFreeRow()) freeRow = row->getFreeWidget();
    }
    ASSERT_NE(freeRow, nullptr);
    engine::Widget* feed = ui_get_child_widget(freeRow, "Button_9");
    // The later checks for a dim button mean something only if it was lit before the tap.
    ASSERT_TRUE(feed->isBright());
    tapOn(freeRow, "Button_9");
    EXPECT_EQ(sent("fsb").size(), 1U);
    // The row's countdown is drawn every frame from the count, which still says two: the button stays spent.
    frames(2);
    EXPECT_FALSE(feed->isBright());
    tapOn(freeRow, "Button_9");
    EXPECT_TRUE(sent("fsb").empty());
    // The answer ends the wait and brings the new count of 1, so the button lights again and one
    // more feeding can go out.
    test::receive("efsb", R"({"free_num": 1, "starttime": 1})");
    frames(2);
    EXPECT_TRUE(feed->isBright());
    tapOn(freeRow, "Button_9");
    EXPECT_EQ(sent("fsb").size(), 1U);
}

// Checks that each food row has the same room on its left and right, and above and below, within
// its cell.
TEST_F(SuperBeastTest, TheFoodRowsStandInTheMiddleOfTheirCellsAsTheFreeRowDoes) {
    own(5, 2400, 1);
    hold(1041100, 5);
    SuperBeastLayer* screen = openScreen(wyrmAt(1));
    ASSERT_NE(screen, nullptr);
    int32_t foods = 0;
    for (SuperBeastUpgradeCell* row : screen->getUpgradeView()->shownCells()) {
        if (row->isFreeRow()) continue;
        const ItemWidget* food = row->getItemWidget();
        ASSERT_NE(food, nullptr);
        ++foods;
        const float left = food->getPositionX();
        // What remains of the cell beyond the widget. In a cell 600 wide, a widget 560 wide at x
        // 20 leaves 600 - 20 - 560 = 20, the same as on its left.
        const float right = SuperBeastUpgradeTabView::kCellWidth - left - food->getContentSize().width;
        EXPECT_NEAR(left, right, 1) << food->getTag();
        const float below = food->getPositionY();
        const float above = SuperBeastUpgradeTabView::kCellHeight - below - food->getContentSize().height;
        EXPECT_NEAR(below, above, 1) << food->getTag();
    }
    // At least one food row must have been measured, or the loop would pass without a check.
    EXPECT_GT(foods, 0);
}

// Feeding with an item goes out as the bag's command for using an item, and its wait blocks both
// kinds of feeding. The test follows it through the wait, a redraw, a refusal and a second try.
TEST_F(SuperBeastTest, AFeedingWithAnItemKeepsTheFoodRowsSpentUntilItsAnswer) {
    own(5, 2400, 1);
    hold(1041100, 5);
    city()->updateFreeTimes({{"free_num", 2}, {"starttime", 1}});
    SuperBeastLayer* screen = openScreen(wyrmAt(1));
    ASSERT_NE(screen, nullptr);
    SuperBeastUpgradeTabView* tab = screen->getUpgradeView();
    // Looks the button up afresh at each call, so that the test reads the row as it is shown at
    // that moment, also after the redraw. Null means that the item has no food row.
    const auto useButton = [tab]() -> engine::Widget* {
        for (SuperBeastUpgradeCell* row : tab->shownCells()) {
            if (row->isFreeRow() || !row->getInfo() || row->getInfo()->id != 1041100) continue;
            return ui_get_child_widget(ui_get_child_widget(row->getItemWidget(), "Panel_10"), "Button_9");
        }
        return nullptr;
    };
    engine::Widget* freeRow = nullptr;
    for (SuperBeastUpgradeCell* row : tab->shownCells()) {
        if (row->isFreeRow()) freeRow = row->getFreeWidget();
    }
    ASSERT_NE(freeRow, nullptr);
    ASSERT_NE(useButton(), nullptr);
    ASSERT_TRUE(useButton()->isBright());
    tap(middleOf(useButton()));
    frames(1);
    EXPECT_EQ(sent("ui").size(), 1U);
    // One feeding at a time: the food rows and the free row are spent while it waits, also through a redraw.
    EXPECT_FALSE(useButton()->isBright());
    EXPECT_FALSE(ui_get_child_widget(freeRow, "Button_9")->isBright());
    // The redraw builds the rows from the data, which knows nothing of the wait; the wait must be
    // applied to them again, or the button would come back lit.
    screen->setMonsterId(wyrmAt(1));
    frames(1);
    EXPECT_FALSE(useButton()->isBright());
    tap(middleOf(useButton()));
    frames(1);
    EXPECT_TRUE(sent("ui").empty());
    // Its refusal gives them back.
    test::refuse("ui");
    frames(2);
    ASSERT_NE(useButton(), nullptr);
    EXPECT_TRUE(useButton()->isBright());
    EXPECT_TRUE(ui_get_child_widget(freeRow, "Button_9")->isBright());
    // The refused feeding leaves nothing behind, so the same item can be sent again.
    tap(middleOf(useButton()));
    frames(1);
    EXPECT_EQ(sent("ui").size(), 1U);
}

TEST_F(SuperBeastTest, TheLevelBonusesShowOverTheirWindow) {
    // The levels that the server has released: the wyrm's fifth and sixth.
    ConfigManager::getInstance()->setSuperBeastLvReleaseIds(ValueVector{Value(kWyrm + 10005), Value(kWyrm + 10006)});
    // Level 5 is one of the two released levels, so the panel has bonuses to list for this beast.
    own(5, 2400, 1);
    SuperBeastLayer* screen = openScreen(wyrmAt(1));
    ASSERT_NE(screen, nullptr);
    SuperBeastUpgradeTabView* tab = screen->getUpgradeView();
    ASSERT_TRUE(tapOn(tab->getHeader(), "Button_13"));
    ASSERT_NE(tab->getInfoPanel(), nullptr);
    ASSERT_TRUE(tab->getInfoPanel()->isVisible());
    // Finds the first visible value depth first, passing over hidden nodes and what they hold.
    std::function<engine::Widget*(engine::Node*)> findValue = [&](engine::Node* node) -> engine::Widget* {
        for (engine::Node* child : node->getChildren()) {
            if (!child->isVisible()) continue;
            if (child->getName() == "Label_right") return dynamic_cast<engine::Widget*>(child);
            if (engine::Widget* found = findValue(child)) return found;
        }
        return nullptr;
    };
    engine::Widget* value = findValue(tab->getInfoPanel());
    ASSERT_NE(value, nullptr);
    ASSERT_NE(dynamic_cast<engine::Text*>(value), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Text*>(value)->getString(), "+5%");
    // Some of the value's bright green shows where it stands.
    const engine::Image shot = picture();
    // Pixels of the picture for each unit of the screen, taken from the widths: a picture 1280
    // wide of a screen 640 wide gives 2. The loops below walk pixels, so the world corners are
    // multiplied by it.
    const float scale = static_cast<float>(shot.getWidth()) / game::ui::visibleSize().width;
    const engine::Vec2 low = value->convertToWorldSpace({0, 0});
    const engine::Vec2 high =
        value->convertToWorldSpace({value->getContentSize().width, value->getContentSize().height});
    int32_t green = 0;
    for (auto x = static_cast<int32_t>(low.x * scale); x < static_cast<int32_t>(high.x * scale); ++x) {
        for (auto y = static_cast<int32_t>(low.y * scale); y < static_cast<int32_t>(high.y * scale); ++y) {
            // The world's y counts from the bottom and the picture's rows from the top, so y is
            // turned round: with a height of 100, y 0 is row 99. Each pixel takes four bytes, of
            // which the second is green.
            const uint8_t* rgba =
                shot.getData() + 4 * (static_cast<size_t>(shot.getHeight() - 1 - y) * shot.getWidth() + x);
            // Green must be strong and also well above red, which rules out white or grey text:
            // 255 is not above 255 + 60. Blue is not looked at.
            if (rgba[1] > 180 && rgba[1] > rgba[0] + 60) ++green;
        }
    }
    // A visible flag and the right string do not show that the text can be seen; a background
    // drawn over it would leave hardly any green in its box. More than ten pixels are asked for,
    // so a few stray ones do not pass.
    EXPECT_GT(green, 10) << "the window's background hides its list";
}

// What happens when the result window closes depends on its kind: after an unlock the unlock layer
// goes away and the beast's screen opens, while after a raised quality no screen is opened.
TEST_F(SuperBeastTest, AnUnlockedBeastsResultLeadsToItsScreenAndARaisedQualityStaysPut) {
    own(1, 0, 1);
    // The wyrm's first level is released: its row lists its effect.
    ConfigManager::getInstance()->setSuperBeastLvReleaseIds(ValueVector{Value(kWyrm + 10000 + 1)});
    main->showSuperBeastUnlockLayer();
    frames(1);
    SuperBeastUpgradeResultWindow::show(kWyrm, SuperBeastUpgradeResultWindow::kUnlocked);
    frames(1);
    auto* result = dynamic_cast<SuperBeastUpgradeResultWindow*>(windows().back());
    ASSERT_NE(result, nullptr);
    // The window is given the base id and finds the row from the record's quality: 810300 with
    // quality 1 is 810301.
    EXPECT_EQ(result->getMonsterId(), wyrmAt(1));
    ASSERT_NE(result->getEffects(), nullptr);
    EXPECT_EQ(result->getEffects()->getRowCount(), 1);
    WindowController::getInstance()->getPopupLayer()->closeAllWindows();
    // The change of screens follows the closing of the window, so frames are run before looking
    // for either.
    frames(3);
    EXPECT_EQ(main->find(ScreenId::SuperBeastUnlockLayer), nullptr);
    auto* screen = dynamic_cast<SuperBeastLayer*>(main->find(ScreenId::SuperBeastLayer));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMonsterId(), wyrmAt(1));
    // The screen is closed here so that finding it later could only mean that the second result
    // opened it.
    main->closeSuperBeastLayer();
    frames(1);

    SuperBeastUpgradeResultWindow::show(kWyrm, SuperBeastUpgradeResultWindow::kQualityRaised);
    frames(1);
    result = dynamic_cast<SuperBeastUpgradeResultWindow*>(windows().back());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getEffects(), nullptr);
    WindowController::getInstance()->getPopupLayer()->closeAllWindows();
    frames(3);
    EXPECT_EQ(main->find(ScreenId::SuperBeastLayer), nullptr);
}

TEST_F(SuperBeastTest, TheUnlockButtonLightsWhenEveryRowIsMetAndDimsOnItsAnswer) {
    // The dragon's first quality asks for the bestiary at 2 and 20 ducats.
    city()->addBuilding(building(kBestiaryId, kBestiary, 1));
    // The fixture's bestiary of level 4 has just been replaced by one of level 1, since it has the
    // same building id. The ducats are met and the building is not; further down the two are
    // swapped, so each flag is seen both ways.
    hold(kEvolutionItem, 20);
    auto* screen = main->getSuperBeastUnlockLayer();
    ASSERT_NE(screen, nullptr);
    main->showSuperBeastUnlockLayer();
    screen->setMonsterId(810101);
    frames(1);
    EXPECT_FALSE(screen->isBuildingMet());
    EXPECT_TRUE(screen->isOthersMet());
    hold(kEvolutionItem, 19);
    city()->addBuilding(building(kBestiaryId, kBestiary, 2));
    screen->setMonsterId(810101);
    EXPECT_TRUE(screen->isBuildingMet());
    EXPECT_FALSE(screen->isOthersMet());

    hold(kEvolutionItem, 20);
    // This time the monster id is not set again: the note about the bag alone must make the screen
    // check its rows.
    notify(note::kUiPushItemList);
    EXPECT_TRUE(screen->isOthersMet());
    tapOn(screen->getTopPanel(), "Button");
    tapOn(screen->getTopPanel(), "Button");
    // Two taps came before this read and one request is found, so the wait for the answer
    // swallowed the second.
    EXPECT_EQ(sent("usb").size(), 1U);
    // Thirty seconds without an answer give the button back, and it takes its tap.
    seconds(31);
    // The time-out and the answer end the wait differently: after the time-out the unlock may be
    // tried again, after the answer it may not.
    EXPECT_TRUE(ui_get_child_widget(screen->getTopPanel(), "Button")->isBright());
    tapOn(screen->getTopPanel(), "Button");
    EXPECT_EQ(sent("usb").size(), 1U);
    // The answer ends the wait; the unlock is spent, and the button stays dim until the rows are built again.
    notify(note::kUiSuperBeastDataChange);
    frames(1);
    EXPECT_FALSE(ui_get_child_widget(screen->getTopPanel(), "Button")->isBright());
    tapOn(screen->getTopPanel(), "Button");
    EXPECT_TRUE(sent("usb").empty());
}

TEST_F(SuperBeastTest, ThePowersListTheQualitiesWithPropertiesAndReviewingAModificationTakesOneTap) {
    // Quality 3 with saved properties of 3 and 1, and a modification of 3 in progress.
    city()->addBeastiaryData({{"beast_id", kWyrm},
                              {"status", 0},
                              {"level", 12},
                              {"exp", 12100},
                              {"quality", 3},
                              {"evolve_property", ValueVector{Value(ValueMap{{"id", 3200}, {"value", 4}, {"qua", 3}}),
                                                              Value(ValueMap{{"id", 3210}, {"value", 2}, {"qua", 1}})}},
                              {"modify_evolve_property", ValueVector{Value(trial(3200, 5, 3, false))}}},
                             BuildingDataManager::kNoWindow);
    // The record has properties of qualities 3 and 1, and the modification belongs to quality 3.
    SuperBeastLayer* screen = openScreen(wyrmAt(3), SuperBeastLayer::kPropertyTab);
    ASSERT_NE(screen, nullptr);
    SuperBeastPropertyTabView* tab = screen->getPropertyView();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->getDegenerationBar()->isVisible());
    // Two entries come first, then one for each quality that has properties, the highest first: 2
    // + 2 = 4. Quality 2 has no properties and so gets no entry.
    ASSERT_EQ(tab->getInfos().size(), 4U);
    EXPECT_EQ(tab->getInfos()[2].quality, 3);
    // A modification is in progress for quality 3, so its heading offers a review, while quality 1
    // can still start one.
    EXPECT_EQ(tab->getInfos()[2].kind, PropertyInfo::kReviewModify);
    EXPECT_EQ(tab->getInfos()[3].quality, 1);
    EXPECT_EQ(tab->getInfos()[3].kind, PropertyInfo::kStartModify);

    // Reviewing shows the modification's rows; the same tap toggles no lock on them.
    engine::Widget* heading = tab->getHeadingRows()[2];
    // The heading rows and the infos share their index, so row 2 is the heading of quality 3.
    tapOn(heading, "Button_b");
    EXPECT_EQ(tab->getModifyMode(), SuperBeastPropertyTabView::kModifyMode);
    EXPECT_EQ(tab->getModifyQuality(), 3);
    EXPECT_TRUE(tab->getModifyBar()->isVisible());
    // The modification's rows appear where the finger still is. Had the tap reached a lock there,
    // it would have sent this request or opened the question checked next.
    EXPECT_TRUE(sent("lsbtep").empty());
    EXPECT_TRUE(windows().empty());

    // Another tab and back: the list again.
    screen->getTabBar()->setTableButtonSelect(SuperBeastLayer::kUpgradeTab, -1);
    screen->getTabBar()->setTableButtonSelect(SuperBeastLayer::kPropertyTab, -1);
    // Leaving the tab gives up the review, so coming back shows the list and hides the
    // modification's bar.
    EXPECT_EQ(tab->getModifyMode(), SuperBeastPropertyTabView::kListMode);
    EXPECT_FALSE(tab->getModifyBar()->isVisible());
}

// Covers a start that gets no answer. The tab must stay in its list mode until one comes, and the
// wait must outlast a rebuild of the rows.
TEST_F(SuperBeastTest, AModificationStartedButNeverAnsweredLeavesTheListWorkingAndGoesOutOnce) {
    city()->addBeastiaryData(
        {{"beast_id", kWyrm},
         {"status", 0},
         {"level", 12},
         {"exp", 12100},
         {"quality", 3},
         {"evolve_property", ValueVector{Value(ValueMap{{"id", 3210}, {"value", 2}, {"qua", 1}})}}},
        BuildingDataManager::kNoWindow);
    hold(1000406, 3);
    SuperBeastLayer* screen = openScreen(wyrmAt(3), SuperBeastLayer::kPropertyTab);
    ASSERT_NE(screen, nullptr);
    SuperBeastPropertyTabView* tab = screen->getPropertyView();
    ASSERT_NE(tab, nullptr);
    // Two leading entries and the one quality with properties make 3; the quality's entry is again
    // at index 2.
    ASSERT_EQ(tab->getInfos().size(), 3U);
    ASSERT_EQ(tab->getInfos()[2].kind, PropertyInfo::kStartModify);
    socket->takeSent();
    tapOn(tab->getHeadingRows()[2], "Button_y");
    frames(2);
    EXPECT_EQ(sent("abepm").size(), 1U);
    // The list is built again meanwhile, as a change of the bag rebuilds it: a second tap sends nothing more.
    screen->setMonsterId(wyrmAt(3));
    // The headings are fetched again after the rebuild, because the rows tapped before may have
    // been replaced.
    frames(1);
    tapOn(tab->getHeadingRows()[2], "Button_y");
    frames(2);
    EXPECT_TRUE(sent("abepm").empty());

    // No answer: the list stays the list, and its sections still fold.
    seconds(31);
    // Thirty-one seconds are past the wait. The mode must not have changed on the tap alone, since
    // there is no modification to show.
    EXPECT_EQ(tab->getModifyMode(), SuperBeastPropertyTabView::kListMode);
    tapOn(tab->getHeadingRows()[0], "Image_down");
    // Folding a section changes both its info and its arrow, which shows that the list still takes
    // taps.
    EXPECT_EQ(tab->getInfos()[0].expanded, 0);
    EXPECT_TRUE(ui_is_visible(tab->getHeadingRows()[0], "Image_right"));
    // Now a start goes out again.
    tapOn(tab->getHeadingRows()[2], "Button_y");
    frames(2);
    EXPECT_EQ(sent("abepm").size(), 1U);
}

// ---- The cage's unlock quests --------------------------------------------------------------------------------------

/// The cage's quest dialog, showing the quests of the reply "egbuq" given.
class BeastQuestListTest : public SuperBeastTest {
protected:
    // Opens the dialog, checks that it asked once for its quests, feeds the reply and hands back
    // the table's rows. The list is empty when the dialog or its table is missing. The tests keep
    // the row pointers through later replies, which relies on the rows being updated in place.
    std::vector<NewBeastLineItem*> openQuests(const char* list) {
        NewBeastCageUnlockListDialog::showWindow();
        frames(1);
        EXPECT_EQ(sent("gbuq").size(), 1U);
        test::receive("egbuq", list);
        frames(1);
        auto* dialog = dynamic_cast<NewBeastCageUnlockListDialog*>(main->find(ScreenId::NewBeastCageUnlockListDialog));
        if (!dialog || !dialog->getQuestTable()) return {};
        return game::ui::tableRows<NewBeastLineItem>(dialog->getQuestTable()->getTableView());
    }
    // Finds a row by its quest id, so the tests do not depend on the order in which the table
    // sorts the quests. Null when no row shows that quest.
    static NewBeastLineItem* rowOf(const std::vector<NewBeastLineItem*>& rows, int32_t questId) {
        for (NewBeastLineItem* row : rows) {
            if (row->getQuestId() == questId) return row;
        }
        return nullptr;
    }
    // The claim counts as offered only when its button is both visible and lit: a running claim
    // leaves it visible but dim, and a finished one must not light it again.
    static bool offersClaim(NewBeastLineItem* row) {
        engine::Widget* claim = ui_get_child_widget(row, "Button_21");
        return claim && claim->isVisible() && claim->isBright();
    }
    // The done mark is a button widget used as a picture, so only its visibility matters.
    static bool showsDone(NewBeastLineItem* row) {
        engine::Widget* done = ui_get_child_widget(row, "Button_12");
        return done && done->isVisible();
    }
};

// Two quests that can both be claimed. In these replies status 1 is a reward ready to be claimed
// and status 2 one already claimed; the end time lies far ahead, so the quests do not run out
// during a test.
constexpr char kTwoReady[] = R"({"today_end_time":99999999999999,"unlock_quest_list":[
    {"id":1,"uid":"u1","quest_id":1,"status":1,"param":7,"today_end_time":99999999999999},
    {"id":2,"uid":"u1","quest_id":2,"status":1,"param":7,"today_end_time":99999999999999}]})";

// Checks the spacing in world coordinates, since the widgets compared may have different parents.
TEST_F(BeastQuestListTest, TheItemsBarAndTheQuestTitlesKeepClearOfTheirNeighbours) {
    const auto rows = openQuests(kTwoReady);
    ASSERT_FALSE(rows.empty());
    const auto worldLeft = [](const engine::Node* node) { return node->convertToWorldSpace({0, 0}).x; };
    const auto worldRight = [](const engine::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width, 0}).x;
    };
    auto* dialog = dynamic_cast<NewBeastCageUnlockListDialog*>(main->find(ScreenId::NewBeastCageUnlockListDialog));
    ASSERT_NE(dialog, nullptr);
    engine::Widget* bar = ui_get_child_widget(dialog->getWindow(), "ProgressBar_14");
    engine::Widget* buy = ui_get_child_widget(dialog->getWindow(), "Button_8");
    ASSERT_TRUE(bar && buy);
    EXPECT_LT(worldRight(bar), worldLeft(buy)) << "the bar runs under the pack's button";
    for (NewBeastLineItem* row : rows) {
        engine::Widget* well = ui_get_child_widget(row, "Image_16");
        engine::Widget* title = ui_get_child_widget(row, "Label_18");
        ASSERT_TRUE(well && title);
        // The title must start at least 8 units to the right of the icon's frame; not overlapping
        // is not enough.
        EXPECT_GE(worldLeft(title) - worldRight(well), 8) << "the title touches the quest's icon";
    }
}

// Follows one claim through a double tap, a refusal and a second try.
TEST_F(BeastQuestListTest, AQuestRewardIsClaimedOnceAndARefusedClaimMayBeTriedAgain) {
    const auto rows = openQuests(R"({"today_end_time":99999999999999,"unlock_quest_list":[
        {"id":1,"uid":"u1","quest_id":1,"status":1,"param":7,"today_end_time":99999999999999},
        {"id":2,"uid":"u1","quest_id":2,"status":0,"param":1,"today_end_time":99999999999999}]})");
    ASSERT_EQ(rows.size(), 2U);
    NewBeastLineItem* ready = rowOf(rows, 1);
    ASSERT_NE(ready, nullptr);
    tapOn(ready, "Button_21");
    tapOn(ready, "Button_21");
    // Both taps come before the read, so a single claim shows that the button was blocked by the
    // first tap and not by an answer.
    const auto claims = sent("dbuqr");
    ASSERT_EQ(claims.size(), 1U) << "a claim that runs takes no second tap";
    EXPECT_EQ(claims[0].at("id").asInt(), 1);
    EXPECT_FALSE(offersClaim(ready));

    // A refusal comes under the same reply name as a success and is told apart by its status. It
    // carries no quest list, so the row keeps its earlier state and offers the claim again.
    test::receive("edbuqr", R"({"cmd":"edbuqr","response_status":500,"response_c":111003})");
    frames(2);
    EXPECT_TRUE(offersClaim(ready)) << "the refusal gives the claim back";
    // The refusal's alert closed, the claim may go again.
    WindowController::getInstance()->getPopupLayer()->closeAllWindows();
    frames(1);
    tapOn(ready, "Button_21");
    EXPECT_EQ(sent("dbuqr").size(), 1U);
}

// The button has to stay dim in three stages: while the claim waits, while the reward flies out
// and after the flight has ended.
TEST_F(BeastQuestListTest, AClaimedRewardKeepsItsButtonDimThroughTheFlyOutAndGoesOnce) {
    const auto rows = openQuests(R"({"today_end_time":99999999999999,"unlock_quest_list":[
        {"id":1,"uid":"u1","quest_id":1,"status":1,"param":7,"today_end_time":99999999999999}]})");
    ASSERT_EQ(rows.size(), 1U);
    NewBeastLineItem* ready = rows[0];
    tapOn(ready, "Button_21");
    ASSERT_EQ(sent("dbuqr").size(), 1U);
    // Another request's refusal does not end the claim's wait.
    notify("logic_error_message", ValueMap{{"cmd", "egql"}});
    // The note names another command, so the row must compare it with its own before giving the
    // button back.
    frames(1);
    tapOn(ready, "Button_21");
    EXPECT_TRUE(sent("dbuqr").empty());

    test::receive("edbuqr", R"({"reward_object":{},"today_end_time":99999999999999,"unlock_quest_list":[
        {"id":1,"uid":"u1","quest_id":1,"status":2,"param":7,"today_end_time":99999999999999}]})");
    frames(1);
    EXPECT_FALSE(offersClaim(ready)) << "the reply used the claim up";
    EXPECT_TRUE(showsDone(ready));
    // The done mark stands before the caption that says so, not under its letters.
    auto* caption = dynamic_cast<engine::Text*>(ui_get_child_widget(ready, "Label_55"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Done");
    const engine::Rect box = caption->getWorldBoundingBox();
    // The caption's box is wider than its letters, which stand in its middle, so half of the spare
    // width is added: a box of 100 with letters 60 wide starts them 20 in. The mark may reach into
    // the box but not up to the letters.
    const float lettersStart = box.minX() + (box.size.width - caption->getRenderedSize().width) / 2;
    EXPECT_LE(ui_get_child_widget(ready, "Button_12")->getWorldBoundingBox().maxX(), lettersStart);
    EXPECT_NE(ready->getChildByTag(NewBeastLineItem::kFlyTag), nullptr) << "the reward flies";
    tapOn(ready, "Button_21");
    // Taps right at the start of the flight and again while it is under way; neither may send the
    // claim a second time.
    seconds(0.3F);
    tapOn(ready, "Button_21");
    EXPECT_TRUE(sent("dbuqr").empty());
    seconds(1.0F);
    // By now 1.3 seconds have passed and the flying node has removed itself, so nothing is left
    // over that could be taken for a new flight.
    EXPECT_EQ(ready->getChildByTag(NewBeastLineItem::kFlyTag), nullptr);
    EXPECT_TRUE(sent("dbuqr").empty());
}

// The reply does not say which claim it answers; it brings the whole quest list. A row must
// therefore look at its own quest's status to see whether its wait is over.
TEST_F(BeastQuestListTest, TwoClaimsEachEndOnTheirOwnAnswer) {
    const auto rows = openQuests(kTwoReady);
    NewBeastLineItem* first = rowOf(rows, 1);
    NewBeastLineItem* second = rowOf(rows, 2);
    ASSERT_TRUE(first && second);
    tapOn(first, "Button_21");
    tapOn(second, "Button_21");
    ASSERT_EQ(sent("dbuqr").size(), 2U);

    // The first claim's answer: the second still waits, and takes no tap.
    test::receive("edbuqr", R"({"reward_object":{},"today_end_time":99999999999999,"unlock_quest_list":[
        {"id":1,"uid":"u1","quest_id":1,"status":2,"param":7,"today_end_time":99999999999999},
        {"id":2,"uid":"u1","quest_id":2,"status":1,"param":7,"today_end_time":99999999999999}]})");
    frames(1);
    EXPECT_TRUE(showsDone(first));
    EXPECT_NE(first->getChildByTag(NewBeastLineItem::kFlyTag), nullptr);
    // Quest 2 still has status 1 in this reply. Taken by itself that means ready to be claimed, so
    // the row has to remember that its own request is still out.
    EXPECT_FALSE(offersClaim(second)) << "the first answer does not end the second claim's wait";
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(ui_get_child_widget(second, "Button_21")));
    // Only the row whose status has just become 2 lets its reward fly.
    EXPECT_EQ(second->getChildByTag(NewBeastLineItem::kFlyTag), nullptr);
    tapOn(second, "Button_21");
    EXPECT_TRUE(sent("dbuqr").empty());

    test::receive("edbuqr", R"({"reward_object":{},"today_end_time":99999999999999,"unlock_quest_list":[
        {"id":1,"uid":"u1","quest_id":1,"status":2,"param":7,"today_end_time":99999999999999},
        {"id":2,"uid":"u1","quest_id":2,"status":2,"param":7,"today_end_time":99999999999999}]})");
    // Quest 2 has now moved to status 2 as well, which ends the second wait and starts its flight.
    frames(1);
    EXPECT_TRUE(showsDone(second));
    EXPECT_NE(second->getChildByTag(NewBeastLineItem::kFlyTag), nullptr);
}

// A time-out ends only the waiting, not the claim: the server may still have granted it, so a
// reply that comes later must be shown like one in time.
TEST_F(BeastQuestListTest, AClaimAnsweredAfterItsWaitIsShownAndNotOfferedAgain) {
    const auto rows = openQuests(kTwoReady);
    NewBeastLineItem* first = rowOf(rows, 1);
    ASSERT_NE(first, nullptr);
    tapOn(first, "Button_21");
    ASSERT_EQ(sent("dbuqr").size(), 1U);
    // Past the thirty seconds of the wait, with no reply given so far.
    seconds(31);
    EXPECT_TRUE(offersClaim(first)) << "the time-out gives the button back";

    test::receive("edbuqr", R"({"reward_object":{},"today_end_time":99999999999999,"unlock_quest_list":[
        {"id":1,"uid":"u1","quest_id":1,"status":2,"param":7,"today_end_time":99999999999999},
        {"id":2,"uid":"u1","quest_id":2,"status":1,"param":7,"today_end_time":99999999999999}]})");
    frames(1);
    // The button was lit again by the time-out, so the late reply has to take it back; otherwise a
    // reward already granted could be claimed once more.
    EXPECT_FALSE(offersClaim(first));
    EXPECT_TRUE(showsDone(first)) << "the late answer is shown";
    EXPECT_NE(first->getChildByTag(NewBeastLineItem::kFlyTag), nullptr);
    tapOn(first, "Button_21");
    EXPECT_TRUE(sent("dbuqr").empty());
}

}  // namespace
