/*
 * Drives the VIP screens, old and new, against a small level table that the fixture builds, and
 * reads the results back from their widgets by name. A test writes the VIP record in GameUser,
 * opens a screen, and posts kUiVipInfoUpdated in place of a server's answer; the screen then fills
 * itself from the record. Commands that a screen sends are collected and compared, which shows
 * when it asks the server and when it holds back. The step arithmetic and the comparison of two
 * levels are also checked directly, without going through a label.
 */
#include <string>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Vip/NewTypeVipItemScrollLayer.h"
#include "Classes/View/Vip/NewTypeVipLayer.h"
#include "Classes/View/Vip/VipInfoPageLayer.h"
#include "Classes/View/Vip/VipInfoWidget.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Classes/View/Vip/VipLayer.h"
#include "Classes/View/Vip/VipLevels.h"
#include "Classes/View/Vip/VipStatusPanel.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Nodes.h"

namespace {

/// Four levels, starting at 0, 100, 300 and 1,000 points.
class VipScreensTest : public test::GameViewTest {
protected:
    VipScreensTest() {
        // Indexed by level - 1. The description holds two privileges parted by "|", so level 2
        // gives "vip_food;6;1|vip_wood;2;0" and a level page lists two rows.
        const int32_t points[] = {0, 100, 300, 1000};
        for (int32_t level = 1; level <= 4; ++level) {
            VipDesc::addVipDesc({{"level", level},
                                 {"point", points[level - 1]},
                                 {"description", "vip_food;" + std::to_string(level * 3) + ";1|vip_wood;2;0"}});
        }
        // The released ids have to go along with the table: a test that adds levels beyond the
        // fourth extends this list too.
        ReleasedIds::set(Released::VipDesc, {1, 2, 3, 4});
        BuildingDataManager::getInstance()->addBuildings({ValueMap{{"id", 1}, {"itemid", 100000}, {"level", 5}}});
    }

    // Writes the record without telling anyone, so an open screen keeps its old look until the
    // test posts the notice. The promotion is cleared each time; a test that needs one sets it
    // afterwards.
    static void setVip(int32_t level, int32_t points, int32_t active = 0) {
        const auto vip = GameUser::getInstance()->getVipData();
        vip->setLevel(level);
        vip->setPoints(points);
        vip->setActive(active);
        vip->setPromotion(0);
    }
    static std::string textOf(engine::Widget* root, const char* name) {
        const engine::Text* text = ui_get_child_text(root, name);
        return text ? text->getString() : "<none>";
    }
};

TEST_F(VipScreensTest, TheStepToTheNextLevelIsTheLastOneAtTheTopAndAnEmptyStepIsNoProgress) {
    // A step runs from the shown level to the next. Level 2 gives 2 to 3; level 4 is the top with
    // nothing above it, so it falls back to 3 to 4.
    EXPECT_EQ(game::vip::levelStep(2).shown, 2);
    EXPECT_EQ(game::vip::levelStep(2).next, 3);
    EXPECT_EQ(game::vip::levelStep(4).shown, 3);
    EXPECT_EQ(game::vip::levelStep(4).next, 4);
    // (200 - 100) / (300 - 100) = 0.5: the points are measured from the start of the step, not
    // from zero.
    EXPECT_FLOAT_EQ(game::vip::stepRatio(200, 100, 300), 0.5f);
    // Below the step's start the ratio is negative; an empty step gives no progress rather than a division by zero.
    EXPECT_LT(game::vip::stepRatio(50, 100, 300), 0);
    EXPECT_EQ(game::vip::stepRatio(500, 300, 300), 0);
}

TEST_F(VipScreensTest, TheVipScreenShowsTheWayToTheNextLevelAndAFullBarWithMaxAtTheTop) {
    setVip(2, 200);
    VipLayer* screen = add(VipLayer::create());
    // Opening the screen is enough to ask for the record; the notice after it plays the part of
    // the answer.
    EXPECT_THAT(takeCommands(), testing::Contains("gvi"));
    notify(note::kUiVipInfoUpdated);
    frames(2);
    engine::Widget* top = screen->getTop();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(textOf(top, "Label_15"), "VIP 2");
    EXPECT_EQ(textOf(top, "Label_16"), "VIP 3");
    EXPECT_EQ(textOf(top, "Label_19"), "200");
    // The points label travels along the bar: it starts at 45 and has 550 to go, so half a step
    // puts it at 320.
    EXPECT_FLOAT_EQ(ui_get_child_widget(top, "Label_19")->getPositionX(), 45 + 550 * 0.5f);

    // 1,500 points lie beyond the last step, which ends at 1,000. The bar stops at 100 percent,
    // the label at 45 + 550 = 595, and "MAX" takes the place of the number. The panel fetched
    // earlier is filled again, so the pointer to it still serves.
    setVip(4, 1500);
    notify(note::kUiVipInfoUpdated);
    frames(1);
    EXPECT_EQ(textOf(top, "Label_15"), "VIP 3");
    EXPECT_EQ(textOf(top, "Label_16"), "VIP 4");
    EXPECT_EQ(textOf(top, "Label_19"), "MAX");
    EXPECT_FLOAT_EQ(ui_get_child_widget(top, "Label_19")->getPositionX(), 595);
    auto* bar = dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(top, "ProgressBar_21"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
}

TEST_F(VipScreensTest, TheGridLocksTheLevelsAboveThePlayersAndTheTwoBeyondTheTable) {
    setVip(2, 150);
    VipLayer* screen = add(VipLayer::create());
    notify(note::kUiVipInfoUpdated);
    frames(2);
    VipScrollLayer* grid = screen->getGrid();
    ASSERT_NE(grid, nullptr);
    // The table has four levels, and the grid adds cells for 5 and 6 that can only be locked.
    // Image_8 is the lock, shown from level 3 up for a player at level 2, and Image_5 marks the
    // player's own level.
    for (int32_t level = 1; level <= 6; ++level) {
        engine::Widget* cell = grid->getCell(level);
        ASSERT_NE(cell, nullptr) << level;
        EXPECT_TRUE(cell->isVisible()) << level;
        EXPECT_EQ(ui_get_child_widget(cell, "Image_8")->isVisible(), level > 2) << level;
        EXPECT_EQ(ui_get_child_widget(cell, "Image_5")->isVisible(), level == 2) << level;
    }
    EXPECT_EQ(grid->getCell(7), nullptr);
    EXPECT_EQ(grid->getScrollPercent(), 0);
}

TEST_F(VipScreensTest, NoRowOfBadgesRunsUnderTheLoginPanelOnAShortScreen) {
    // Six more levels, at 5,000 to 10,000 points, give the grid more rows and keep the points
    // rising after level 4's 1,000.
    for (int32_t level = 5; level <= 10; ++level) VipDesc::addVipDesc({{"level", level}, {"point", level * 1000}});
    ReleasedIds::set(Released::VipDesc, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Opens the login panel, whose header is the edge that the rows are measured against.
    FunctionDesc::addFunctionDesc({{"id", game::vip::kLoginRewardSwitch}, {"open", 1}});
    setVip(2, 150);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size screen = director->getVisibleSize();
    for (const float height : {960.0F, 1136.0F}) {
        // Set before the screen is created, so that it is laid out for this height.
        director->setDesignResolutionSize({screen.width, height});
        VipLayer* vip = add(VipLayer::create());
        notify(note::kUiVipInfoUpdated);
        frames(2);
        VipScrollLayer* grid = vip->getGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(vip->getStatusHeader(), nullptr);
        // The upper edge of the login header in screen coordinates. The grid and the header have
        // different parents to measure from, so both edges are converted before they are compared.
        const float floor =
            vip->getStatusHeader()->convertToWorldSpace({0, 0}).y + vip->getStatusHeader()->getContentSize().height;
        // The grid's view, where its rows can be seen.
        const float viewBottom = grid->convertToWorldSpace({0, grid->getBottomBorder()}).y;
        EXPECT_GE(viewBottom, floor - 1) << height;
        const std::vector<engine::Widget*>& rows = grid->getRows();
        ASSERT_GE(rows.size(), 2U);
        int32_t above = 0;
        // The bound leaves the last row out of the check.
        for (size_t r = 0; r + 1 < rows.size(); ++r) {
            const float bottom = rows[r]->convertToWorldSpace({0, 0}).y;
            const float top = bottom + rows[r]->getContentSize().height;
            // A row is cut when its bottom lies below the view's edge and its top above it. One
            // unit of slack on either side absorbs rounding.
            EXPECT_FALSE(bottom < viewBottom - 1 && top > viewBottom + 1) << height << " row " << r + 1;
            if (bottom >= viewBottom - 1) ++above;
        }
        // Without this, a view that shows no whole row at all could still pass the check for cut
        // rows.
        EXPECT_GE(above, 1) << height;
        vip->removeFromParent();
        frames(1);
    }
    // The director outlives the test, so the size it had goes back for the tests that follow.
    director->setDesignResolutionSize(screen);
}

TEST_F(VipScreensTest, ALevelPageShowsItsStateLockAndTheMissingPoints) {
    setVip(2, 150);
    struct Case {
        int32_t level;
        bool lock;
        bool activate;
        bool addPoints;
    };
    // The player is at level 2. Level 1 is behind and shows neither lock nor buttons, level 2 can
    // be activated, and level 4 is locked and offers to add points.
    for (const Case& c : {Case{1, false, false, false}, Case{2, false, true, false}, Case{4, true, false, true}}) {
        VipInfoWidget* page = add(VipInfoWidget::create(c.level));
        page->refreshView();
        engine::Widget* panel = page->getPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(ui_get_child_widget(panel, "Image_lock")->isVisible(), c.lock) << c.level;
        EXPECT_EQ(ui_get_child_widget(panel, "Panel_20")->isVisible(), c.activate) << c.level;
        EXPECT_EQ(ui_get_child_widget(panel, "Panel_21")->isVisible(), c.addPoints) << c.level;
        ASSERT_NE(page->getDescList(), nullptr);
        // One row for each of the two privileges in the fixture's description.
        EXPECT_EQ(page->getDescList()->getRows().size(), 2u);
    }
    // 850 points are missing to level 4: written in full; a thousand and more in thousands.
    EXPECT_EQ(VipInfoWidget::getNeedPoints(150, 4), 850);
    // 1,000 - 1,500 would be negative; points already passed count as none missing.
    EXPECT_EQ(VipInfoWidget::getNeedPoints(1500, 4), 0);
    // Level 9 has no row in the table, so nothing is missing for it, and no list of privileges can
    // be made for it either.
    EXPECT_EQ(VipInfoWidget::getNeedPoints(0, 9), 0);
    EXPECT_EQ(VipDescScrollView::create(9), nullptr);
}

TEST_F(VipScreensTest, TheItemsScreenAsksOnceAndShowsTheLastStepAtTheTopLevel) {
    setVip(4, 5000);
    VipItemLayer* screen = add(VipItemLayer::create());
    // Drops what opening the screen sent, so that the exact match below sees only what the two
    // choices send.
    takeCommands();
    screen->changeViewFor(VipItemLayer::kVipTime);
    screen->changeViewFor(VipItemLayer::kVipPoints);
    // The second choice finds the first request still open and sends no other.
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gil"));
    EXPECT_TRUE(screen->isWaiting());
    notify(note::kUiItemListUpdated);
    frames(3);
    EXPECT_FALSE(screen->isWaiting());
    engine::Widget* progress = screen->getProgressPanel();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(textOf(progress, "Label_15"), "VIP3");
    EXPECT_EQ(textOf(progress, "Label_16"), "VIP4");
    // The end of the step from 3 to 4, not the player's 5,000 points.
    EXPECT_EQ(textOf(progress, "Label_19"), "1,000");
    EXPECT_NE(screen->getList(), nullptr);
}

TEST_F(VipScreensTest, ARefusedItemListEndsTheWaitAndTheScreenTakesTapsAgain) {
    setVip(2, 150);
    VipItemLayer* screen = add(VipItemLayer::create());
    screen->changeViewFor(VipItemLayer::kVipTime);
    EXPECT_TRUE(screen->isWaiting());
    // The refusal names the command as "egil", while the request went out as "gil"; the screen has
    // to match the two or it would wait on.
    notify("logic_error_message", ValueMap{{"cmd", "egil"}});
    frames(2);
    EXPECT_FALSE(screen->isWaiting());
    // A later choice asks again.
    takeCommands();
    // The refusal cleared the wait, so this choice sends a request of its own.
    screen->changeViewFor(VipItemLayer::kVipPoints);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gil"));
}

TEST_F(VipScreensTest, TheDotsLightTheCurrentPageAndTheLevelPagesOpenAtThePlayersLevel) {
    setVip(3, 400);
    VipInfoPageLayer* pages = add(VipInfoPageLayer::create());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageCount(), 4);
    // Gives the pages time to come to rest at the player's level before the index is read.
    frames(40);
    // Pages count from 0, so level 3 is page 2.
    EXPECT_EQ(pages->getPageView()->getCurrentPageIndex(), 2);
    EXPECT_EQ(pages->getIndicator()->getCurrentIndex(), 2);
    // Fewer than eleven dots never scroll.
    EXPECT_EQ(pages->getIndicator()->groupPercent(2), 0);
}

TEST_F(VipScreensTest, TheComparisonListsAddedThenGrownThenKeptPrivilegesPairedRowByRow) {
    // 9004 gets no row here on purpose; it appears only in level 3's effects below.
    for (const int32_t id : {9001, 9002, 9003}) {
        EffectDesc::table().add({{"id", id}, {"effect", id}, {"name", "vip_food"}, {"icon", "vip_icon"}});
    }
    // Level 2 keeps 9001 and grows 9002; level 3 adds 9003; 9004 has no effect row and is left out.
    VipDesc::addVipDesc({{"level", 2}, {"point", 100}, {"effect_ab", "9001;5|9002;3"}});
    VipDesc::addVipDesc({{"level", 3}, {"point", 300}, {"effect_a", "9001;5|9002;6"}, {"effect_b", "9003;4|9004;1"}});
    // Made for level 2, the list compares it with level 3: the left side holds the lower level and
    // the right side the higher one.
    NewTypeVipItemScrollLayer* list = add(NewTypeVipItemScrollLayer::create(2));
    ASSERT_NE(list, nullptr);
    const auto& left = list->getLeft();
    const auto& right = list->getRight();
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    // The order expected on both sides: 9003 is new at level 3, 9002 grows from 3 to 6, and 9001
    // stays at 5.
    const int32_t ids[] = {9003, 9002, 9001};
    // The mark tells the three kinds apart: 3 for added, 2 for grown, -1 for kept.
    const int32_t marks[] = {3, 2, -1};
    for (size_t k = 0; k < 3; ++k) {
        // The left side lists 9003 too, although level 2 does not have it. That keeps both sides
        // equally long, so the same index means the same privilege.
        EXPECT_EQ(left[k].effectId, ids[k]) << k;
        EXPECT_EQ(right[k].effectId, ids[k]) << k;
        EXPECT_EQ(right[k].mark, marks[k]) << k;
    }
    EXPECT_TRUE(right[0].added);
    EXPECT_EQ(right[0].position, -100);
    EXPECT_EQ(left[1].value, 3);
    EXPECT_EQ(right[1].value, 6);
    // The added row is shaded on the left and lit on the right; the grown one is marked on the right only.
    ASSERT_EQ(list->getRightRows().size(), 3u);
    EXPECT_NE(list->getLeftRows()[0]->getChildByTag(10000), nullptr);
    EXPECT_TRUE(ui_get_child_widget(list->getRightRows()[0], "Image_5")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(list->getRightRows()[0], "Image_4")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(list->getRightRows()[1], "Image_4")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(list->getLeftRows()[1], "Image_4")->isVisible());
    // Level 4 is the last one, so there is no higher level to compare it with.
    EXPECT_EQ(NewTypeVipItemScrollLayer::create(4), nullptr);
}

TEST_F(VipScreensTest, TheNewVipScreenOpensOnThePlayersPageAndDropsTheActiveMarkWhenVipEnds) {
    setVip(4, 1500, 1);
    NewTypeVipLayer* screen = add(NewTypeVipLayer::create());
    notify(note::kUiVipInfoUpdated);
    frames(40);
    ASSERT_NE(screen->getPageView(), nullptr);
    // Three pages for four levels; at the top level the last page, comparing 3 with 4.
    EXPECT_EQ(screen->getPageView()->getPageCount(), 3);
    EXPECT_EQ(screen->getPageView()->getCurrentPageIndex(), 2);
    EXPECT_EQ(screen->getIndicator()->getCurrentIndex(), 2);
    // The lower level of the pair on the page, so a player at level 4 sees 3 here.
    EXPECT_EQ(screen->getShownLevel(), 3);
    EXPECT_EQ(textOf(screen->getTop(), "Label_34"), "MAX");
    EXPECT_NE(screen->getActiveAnimation(), nullptr);
    // Only the active flag changes; level and points stay the same. The screen must therefore take
    // the animation down on a plain refill, without a turn of the page.
    setVip(4, 1500, 0);
    notify(note::kUiVipInfoUpdated);
    frames(2);
    EXPECT_EQ(screen->getActiveAnimation(), nullptr);
    EXPECT_FALSE(ui_get_child_widget(screen->getTop(), "Panel_32")->isVisible());
}

// The top panel and the login rows tell the time left from the same end, rounded alike, in every frame.
TEST_F(VipScreensTest, BothVipScreensShowTheTimeLeftAlikeInTheirTopAndTheirLoginRows) {
    // The login rows are what the top is compared with, so their switch has to be open.
    FunctionDesc::addFunctionDesc({{"id", game::vip::kLoginRewardSwitch}, {"open", 1}});
    setVip(3, 550, 1);
    // A week less a second and a half: a started second counts whole.
    GameUser::getInstance()->getVipData()->setEndTime(server_timestamp() + int64_t{7} * 86400 * 1000 - 1500);
    const auto sameTime = [&](VipScreenLayer* screen, const char* panel, const char* label) {
        notify(note::kUiVipInfoUpdated);
        ASSERT_EQ(screen->getStatusRows().size(), 5U);
        // An empty panel name means that the label is looked up from the top itself.
        engine::Widget* top = *panel ? ui_get_child_widget(screen->getTop(), panel) : screen->getTop();
        ASSERT_NE(top, nullptr);
        // The labels are compared after each single frame, so one that changes a frame before the
        // other is caught.
        for (int32_t frame = 0; frame < 60; ++frame) {
            frames(1);
            EXPECT_EQ(textOf(top, label), textOf(screen->getStatusRows()[0], "Label_6")) << panel << " frame " << frame;
        }
        EXPECT_EQ(textOf(screen->getStatusRows()[0], "Label_6").substr(0, 2), "6d");
        // The first screen is gone before the next one opens, so the second notice fills only the
        // screen under test.
        screen->removeFromParent();
        frames(1);
    };
    sameTime(add(NewTypeVipLayer::create()), "Panel_32", "Label_31");
    sameTime(add(VipLayer::create()), "", "Label_21");
}

// Level 0 has no row: the top keeps what it was built with, and that is one button, not the two over each other.
TEST_F(VipScreensTest, TheNewVipScreenOfALevelWithoutItsRowShowsOnlyThePointsButton) {
    // The table starts at level 1, so the refill finds no row to fill the top from.
    setVip(0, 0);
    NewTypeVipLayer* screen = add(NewTypeVipLayer::create());
    notify(note::kUiVipInfoUpdated);
    frames(2);
    ASSERT_NE(screen->getTop(), nullptr);
    EXPECT_TRUE(ui_get_child_widget(screen->getTop(), "Button_24")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(screen->getTop(), "Button_26")->isVisible());
}

TEST_F(VipScreensTest, TheNewVipScreenBuildsThePlayersPageAtOnceBetweenItsTopAndItsDots) {
    setVip(2, 150);
    NewTypeVipLayer* screen = add(NewTypeVipLayer::create());
    notify(note::kUiVipInfoUpdated);
    // No frame has passed: the page of level 2 and its neighbours are built, and its dot is lit.
    engine::PageView* view = screen->getPageView();
    ASSERT_NE(view, nullptr);
    // Level 2 is page 1, counted from 0.
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    ASSERT_NE(screen->getIndicator(), nullptr);
    EXPECT_EQ(screen->getIndicator()->getCurrentIndex(), 1);
    // Page 1 and the one on either side of it, so a drag in either direction meets a page that is
    // already filled.
    for (const int32_t index : {0, 1, 2}) {
        // The comparison hangs inside the page under a tag of its own. The cast gives null both
        // when it is absent and when it is of another type.
        auto* page =
            dynamic_cast<NewTypeVipOnePageWidget*>(view->getPage(index)->getChildByTag(NewTypeVipLayer::kPageTag));
        ASSERT_NE(page, nullptr) << index;
        EXPECT_TRUE(page->isBuilt()) << index;
    }
    // The view fills the room between the top panel and the dots, so that a drag there turns its pages.
    EXPECT_GT(view->getContentSize().height, 0);
    // The view's upper edge must not pass the lower edge of the top panel, and its lower edge must
    // not go below the upper edge of the strip of dots.
    EXPECT_LE(view->getPositionY() + view->getContentSize().height, screen->getTop()->getPositionY());
    EXPECT_GE(view->getPositionY(), screen->getIndicator()->getPositionY() + IndicatorScrollLayer::kStripHeight);
    // Without a promotion the top leads to the points items; with one, to the promotion.
    EXPECT_TRUE(ui_get_child_widget(screen->getTop(), "Button_24")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(screen->getTop(), "Button_26")->isVisible());
    GameUser::getInstance()->getVipData()->setPromotion(1);
    // Emptied just before the notice, so "gsg" can only have been sent because of the promotion.
    takeCommands();
    notify(note::kUiVipInfoUpdated);
    EXPECT_FALSE(ui_get_child_widget(screen->getTop(), "Button_24")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(screen->getTop(), "Button_26")->isVisible());
    EXPECT_THAT(takeCommands(), testing::Contains("gsg"));
}

}  // namespace

namespace {

TEST_F(VipScreensTest, ATapOnABadgeOpensItsLevelPage) {
    // Enough levels for the grid to scroll.
    for (int32_t level = 5; level <= 12; ++level) VipDesc::addVipDesc({{"level", level}, {"point", level * 1000}});
    // Released together with the new rows, so that the grid has all twelve levels to show.
    ReleasedIds::set(Released::VipDesc, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    setVip(2, 150);
    // The whole main scene is needed here, because the tap has to open a second screen that is
    // then found by its id.
    MainScene* main = add(MainScene::create());
    frames(2);
    main->showVipLayer();
    frames(2);
    notify(note::kUiVipInfoUpdated);
    frames(2);
    auto* screen = main->getVipLayer();
    ASSERT_NE(screen, nullptr);
    // Level 5 is above the player's level 2, so this also shows that a locked badge opens its
    // page.
    engine::Widget* cell = screen->getGrid()->getCell(5);
    // Any movement of the grid has time to settle before the cell's place is worked out; a tap
    // aimed earlier could miss it.
    seconds(2);
    ASSERT_NE(cell, nullptr);
    const engine::Size size = cell->getContentSize();
    tap(cell->convertToWorldSpace({size.width / 2, size.height / 2}));
    frames(2);
    EXPECT_NE(main->find(ScreenId::VipInfoPageLayer), nullptr);
}

}  // namespace

namespace {

// Adds nothing to its base; it only gives the refill test a suite name of its own.
class VipRefillTest : public VipScreensTest {};

// A VIP screen stays open while its record changes (points given, a promotion used, the active time run out or
// begun, a day's login counted): filled again, its top and its login rows show what a screen opened on the new record
// shows.
TEST_F(VipRefillTest, AScreenFilledAgainWithANewRecordShowsWhatAFreshScreenShows) {
    FunctionDesc::addFunctionDesc({{"id", game::vip::kLoginRewardSwitch}, {"open", 1}});
    // The times are seconds from the moment that the record is told, so that each screen meets the same time left.
    const std::vector<ValueMap> records{
        {{"vip", 2},
         {"vip_points", 150},
         {"vip_active", 1},
         {"promotion", 1},
         {"item", 1050101},
         {"login_days", 3},
         {"next_login_points", 60},
         {"starttime", -60},
         {"endtime", 86400}},
        {{"vip", 3},
         {"vip_points", 550},
         {"vip_active", 0},
         {"promotion", 0},
         {"item", 0},
         {"login_days", 1},
         {"next_login_points", 30},
         {"starttime", 0},
         {"endtime", 0}},
        {{"vip", 4},
         {"vip_points", 1500},
         {"vip_active", 1},
         {"promotion", 0},
         {"item", 0},
         {"login_days", 7},
         {"next_login_points", 80},
         {"starttime", -3600},
         {"endtime", 7 * 86400}},
    };
    // Takes the record by value, because the times are rewritten below and the shared list must
    // keep its offsets for the next round.
    const auto tell = [this](ValueMap record) {
        // The server's clock is in milliseconds and the record's times are in seconds.
        const int64_t now = server_timestamp() / 1000;
        for (const char* time : {"starttime", "endtime"}) {
            // An offset of 86400 becomes a moment one day ahead and -60 one a minute ago. Zero
            // stays zero, since adding the clock to it would turn "no time" into "now".
            if (const int64_t offset = try_get_int_value(record, time); offset != 0) record[time] = now + offset;
        }
        GameUser::getInstance()->getVipData()->fromValueMap(record);
        notify(note::kUiVipInfoUpdated);
        frames(2);
    };
    // Puts the top and then each login row into one list of text lines. The lines are copies, so
    // they can still be compared after the screen is removed.
    const auto look = [](VipScreenLayer& screen) {
        std::vector<std::string> lines;
        if (screen.getTop()) lines = test::rowLook(*screen.getTop());
        for (engine::Widget* row : screen.getStatusRows()) {
            const std::vector<std::string> rowLines = test::rowLook(*row);
            lines.insert(lines.end(), rowLines.begin(), rowLines.end());
        }
        return lines;
    };
    for (const bool older : {false, true}) {
        const auto open = [this, older]() -> VipScreenLayer* {
            // Both branches are cast to the shared base, because the conditional needs one type
            // for its two results.
            return older ? static_cast<VipScreenLayer*>(add(VipLayer::create()))
                         : static_cast<VipScreenLayer*>(add(NewTypeVipLayer::create()));
        };
        for (size_t before = 0; before < records.size(); ++before) {
            // Three records give six ordered pairs, and with two kinds of screen that makes twelve
            // rounds. Order matters: leaving a promotion and entering one are different refills.
            for (size_t after = 0; after < records.size(); ++after) {
                if (before == after) continue;
                VipScreenLayer* reused = open();
                tell(records[before]);
                // The second record arrives on a screen already filled from the first, so anything
                // the refill fails to reset is still there when the look is taken.
                tell(records[after]);
                const std::vector<std::string> shown = look(*reused);
                // Removed, with a frame to let it go, before the fresh screen opens, so that the
                // next notice has only one screen to fill.
                reused->removeFromParent();
                frames(1);
                VipScreenLayer* fresh = open();
                tell(records[after]);
                const std::vector<std::string> due = look(*fresh);
                std::string differing;
                // Runs to the longer of the two lists, so a line that only one screen has is
                // reported against "(none)" instead of being passed over.
                for (size_t line = 0; line < std::max(shown.size(), due.size()); ++line) {
                    const std::string a = line < shown.size() ? shown[line] : "(none)";
                    const std::string b = line < due.size() ? due[line] : "(none)";
                    if (a != b) differing += "\n  shown: " + a + "\n  fresh: " + b;
                }
                // One check for the whole round: the gathered text is empty when the screens
                // agree, and otherwise lists each differing line with both versions.
                EXPECT_EQ(differing, "") << (older ? "older" : "new") << " screen, record " << before << " then "
                                         << after;
                fresh->removeFromParent();
                frames(1);
            }
        }
    }
}

}  // namespace
