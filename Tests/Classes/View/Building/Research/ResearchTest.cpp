/*
 * Runs the academy's research views inside a whole MainScene: the technology tree with its items,
 * lines and window, the rows of a running research, and the academy's list of categories. The
 * fixture writes config, release lists, building and queue first and creates the scene last. From
 * there a test changes data through the city or GameUser, opens a view, lets frames or seconds
 * pass and looks at named widgets. Input goes in mostly as taps and drags at screen positions,
 * while requests are judged by the commands taken from the socket.
 */
#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Building/Research/BuildingAcademyLayer.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/Building/Research/BuildingResearchTreeLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"

namespace {

constexpr int32_t kAcademyBuildingId = 4;
// The idle, the running and the ended research all use this id, so each later addResearchQueue
// call changes the state of the one queue instead of adding a second.
constexpr int32_t kResearchQueueId = 5;
constexpr int32_t kEconomy = 1;
constexpr int32_t kArmy = 2;
// The tests rest on how the loaded config links these: Crop Rotation opens once Construction is at
// level 1, Construction ends at level 10, and Drill is the source of the army's three-way fork.
constexpr int32_t kConstructionScience = 400100;
constexpr int32_t kCropRotationScience = 400200;
constexpr int32_t kMasonry = 400400;
constexpr int32_t kDrill = 401100;

class ResearchTest : public test::BuildingViewTest {
protected:
    ResearchTest() {
        // Level 9 is chosen against the second sheet below, which asks for 12: it keeps that row
        // locked while the first one can be opened.
        city()->addBuilding(building(kAcademyBuildingId, BuildingType::kAcademy, 9));
        city()->addResearchQueue({{"id", kResearchQueueId}, {"uid", "u1"}, {"type", 0}, {"status", 0}});
        BuildingSheetConfig::addBuildingSheetConfig({{"id", 1},
                                                     {"building", BuildingType::kAcademy},
                                                     {"type", 1},
                                                     {"order", 1},
                                                     {"name", "building_sheet_1"},
                                                     {"icon", "science_icon_400100"},
                                                     {"req_building", ""}});
        // The requirement pairs a building with a level, parted by a semicolon: here 100100 at 12.
        // The locked row's text is built from the same two values.
        BuildingSheetConfig::addBuildingSheetConfig({{"id", 3},
                                                     {"building", BuildingType::kAcademy},
                                                     {"type", 3},
                                                     {"order", 3},
                                                     {"name", "building_sheet_3"},
                                                     {"icon", "science_icon_402400"},
                                                     {"req_building", "100100;12"}});
        // Both sheets have to be released as well as configured, since the academy test counts
        // exactly two rows.
        ReleasedIds::set(Released::BuildingSheet, ValueVector{Value(1), Value(3)});
        // Releases every technology that the config holds, so a tree item can be locked by its
        // prerequisites but not absent for want of a release.
        ValueVector released;
        for (const auto& [id, science] : ConfigManager::getInstance()->getScienceDescs()) released.push_back(Value(id));
        ConfigManager::getInstance()->setScienceDescReleaseIds(released);
        main = add(MainScene::create());
        // The scene gets a little over a second to start, and what it sent meanwhile is then taken
        // and dropped, so later checks of commands don't meet start-up traffic.
        seconds(1.1F);
        socket->takeSent();
    }
    // A derived destructor runs before its base's, so the scene leaves the tree while everything
    // that the base fixture set up still stands.
    ~ResearchTest() override {
        if (main) main->removeFromParent();
        main = nullptr;
    }

    // The level is absolute, not a step: learn(id, 1) followed by learn(id, 10) leaves the
    // technology at 10. Only the data changes here; views that are already drawn may need a
    // refresh of their own.
    static void learn(int32_t id, int32_t level) {
        GameUser::getInstance()->addTechDatas({{std::to_string(id), level}});
    }

    /// The research of Construction running in the queue for another minute.
    void runConstruction() {
        // The server time is in milliseconds and the queue wants seconds, hence the division.
        // Started 30 seconds ago and ending in 60, the research is a third of the way through its
        // 90 seconds.
        city()->addResearchQueue({{"id", kResearchQueueId},
                                  {"uid", "u1"},
                                  {"type", 0},
                                  {"status", 1},
                                  {"techid", kConstructionScience},
                                  {"starttime", server_timestamp() / 1000 - 30},
                                  {"endtime", server_timestamp() / 1000 + 60}});
    }

    // The category is set before the layer is shown, and half a second passes before the tree is
    // handed out. The result can be null, so callers assert it first.
    BuildingResearchTreeLayer* openTree(int32_t category) {
        BuildingResearchLayer* research = main->getBuildingResearchLayer();
        research->updateResearch(category, nullptr);
        main->showBuildingResearchLayer();
        seconds(0.5F);
        return research->getTreeLayer();
    }

    /// A tap on the screen at the middle of the named child, as a finger gives it.
    bool tapOn(engine::Widget* root, std::string_view name) {
        // A null root or an unknown name gives false, which fails the caller's expectation instead
        // of crashing. True means only that the widget was found and tapped, not that it reacted.
        engine::Widget* widget = root ? root->findWidget(name) : nullptr;
        if (!widget) return false;
        tap(middleOf(widget));
        frames();
        return true;
    }

    // The ASSERT inside needs a void function, and its failure leaves only this helper: the
    // calling test goes on with its next line.
    void tapItem(BuildingResearchTreeLayer* tree, int32_t id) {
        engine::Widget* item = tree->getTreeItem(id);
        ASSERT_TRUE(item);
        tap(middleOf(item));
        frames();
    }

    engine::Ref<MainScene> main;
};

TEST_F(ResearchTest, ATechnologyOpensOnceItsPrerequisitesAreResearchedAndIsDoneAtItsTopLevel) {
    BuildingResearchTreeLayer* tree = openTree(kEconomy);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->getTreeItemStatus(kConstructionScience), kTreeItemAvailable);
    EXPECT_EQ(tree->getTreeItemStatus(kCropRotationScience), kTreeItemLocked);
    learn(kConstructionScience, 1);
    // No frame passes between learn and this check, so the status has to be worked out from the
    // current data at each call, not remembered from when the tree was built.
    EXPECT_EQ(tree->getTreeItemStatus(kCropRotationScience), kTreeItemAvailable);
    learn(kConstructionScience, 10);
    EXPECT_EQ(tree->getTreeItemStatus(kConstructionScience), kTreeItemFinished);
    // The window's status is asked for a level given by the caller. That is why Crop Rotation can
    // be asked about at level 1 below, although this test never learns it.
    EXPECT_EQ(tree->getTreeItemStatusOnTechWnd(kConstructionScience, 10), kTreeItemFinished);
    // Crop Rotation's second level waits for Construction at level 2, which it has.
    EXPECT_EQ(tree->getTreeItemStatusOnTechWnd(kCropRotationScience, 1), kTreeItemAvailable);
}

TEST_F(ResearchTest, TheTechnologyWindowShowsTheLockAndWhatTheNextLevelAddsAndOnlyItsCloseEndsIt) {
    BuildingResearchTreeLayer* tree = openTree(kEconomy);
    ASSERT_TRUE(tree);
    // Masonry is still locked at this point, so its window must show the lock and hide the done
    // mark. The two value labels compare the present level, 0%, with the next one, +5%.
    tapItem(tree, kMasonry);
    engine::Widget* window = tree->getTechWindow();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_TRUE(ui_is_visible(window, "Image_lock"));
    EXPECT_FALSE(ui_is_visible(window, "Button_zhong"));
    EXPECT_EQ(textOf(window, "Label_tleft"), tr("142600", "0%"));
    EXPECT_EQ(textOf(window, "Label_tright"), tr("142601", "+5%"));
    // A tap beside the window keeps it; its close button ends it.
    tap({5, 5});
    frames();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(tapOn(window, "Button_c"));
    // Closing hides the window and does not destroy it: the same pointer is used again below when
    // another technology opens it.
    EXPECT_FALSE(window->isVisible());
    // At its top level a technology shows the done marks and no values.
    learn(kConstructionScience, 10);
    tapItem(tree, kConstructionScience);
    EXPECT_TRUE(ui_is_visible(window, "Image_v"));
    EXPECT_TRUE(ui_is_visible(window, "Button_zhong"));
    EXPECT_FALSE(ui_is_visible(window, "Panel_5"));
    EXPECT_TRUE(ui_is_visible(window, "Label_red"));
}

TEST_F(ResearchTest, TheResearchButtonOpensTheResearchPanelOfTheTechnology) {
    BuildingResearchTreeLayer* tree = openTree(kEconomy);
    ASSERT_TRUE(tree);
    tapItem(tree, kConstructionScience);
    EXPECT_TRUE(tapOn(tree->getTechWindow(), "Button_right"));
    seconds(0.3F);
    // The technology window has to give way when the panel opens, otherwise both would lie over
    // the tree.
    EXPECT_FALSE(tree->getTechWindow()->isVisible());
    EXPECT_TRUE(main->find(ScreenId::NewBuildingUpgradeLayer));
}

TEST_F(ResearchTest, TheThreeWayForkIsDrawnLockedUntilItsSourceIsResearched) {
    BuildingResearchTreeLayer* tree = openTree(kArmy);
    ASSERT_TRUE(tree);
    engine::Widget* fork = tree->getSpecialLineWidget();
    ASSERT_TRUE(fork);
    EXPECT_TRUE(ui_is_visible(fork, "line_7_lock"));
    EXPECT_FALSE(ui_is_visible(fork, "line_1_unlock"));
    learn(kDrill, 1);
    // The lines are drawn state, unlike the item status, so they are told to follow the new level.
    tree->updateLines();
    for (const char* name : {"line_1_unlock", "line_7_unlock", "line_11_unlock", "point_6_unlock"})
        EXPECT_TRUE(ui_is_visible(fork, name)) << name;
    EXPECT_FALSE(ui_is_visible(fork, "line_7_lock"));
    // The rows under a fork leave it room.
    EXPECT_FLOAT_EQ(tree->getTreeItem(kDrill)->getPositionY() - tree->getTreeItem(401200)->getPositionY(),
                    BuildingResearchTreeLayer::kRowStep + BuildingResearchTreeLayer::kForkRoom);
}

TEST_F(ResearchTest, ARunningResearchStandsAboveTheTreeAndItsCancelAsksFirst) {
    // The queue must be running before the tree opens, because the row and the tree's lower top
    // are checked without any later refresh.
    runConstruction();
    BuildingResearchTreeLayer* tree = openTree(kEconomy);
    ASSERT_TRUE(tree);
    // An ASSERT, since front() on an empty list would be undefined.
    ASSERT_EQ(tree->getQueueWidgets().size(), 1U);
    engine::Widget* row = tree->getQueueWidgets().front();
    EXPECT_FALSE(tree->getTipWidget()->isVisible());
    EXPECT_EQ(textOf(row, "Label_10"), tr("science_name_400100"));
    // The first row drops a little further while its middle technology, Construction, can be researched.
    EXPECT_FLOAT_EQ(tree->getTreeTop(), row->getPositionY() - 20 - BuildingResearchTreeLayer::kTreeDrop);
    EXPECT_TRUE(tapOn(row, "Button_4"));
    seconds(0.3F);
    // Taking the commands also empties the list, so the "cr" found at the end can only come from
    // the confirmation, not from the first tap.
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("cr")));
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(main->getPopupLayer()->getWindows().back());
    ASSERT_TRUE(question);
    // The confirm button's handler is called directly with a touch at its middle, in place of a
    // tap through the scene.
    engine::Touch touch(middleOf(question->getConfirmButton()));
    question->onClickAndClose(&touch);
    frames(1);
    EXPECT_THAT(takeCommands(), testing::Contains("cr"));
}

TEST_F(ResearchTest, TheTechnologyThatOpensTheTreeIsMarkedOnceAndNotAgainWhenAResearchEnds) {
    runConstruction();
    BuildingResearchLayer* research = main->getBuildingResearchLayer();
    // Unlike openTree, this path names a technology besides the category, and that is what earns
    // the mark. It too must come before the layer is shown.
    research->gotoSpecialTech(kEconomy, kMasonry, nullptr);
    main->showBuildingResearchLayer();
    seconds(0.5F);
    BuildingResearchTreeLayer* tree = research->getTreeLayer();
    ASSERT_TRUE(tree);
    // Looks the item up anew on each call, because the rebuilt tree may hold other widgets than
    // before. An item without the effect panel counts as zero marks.
    const auto marks = [&] {
        engine::Widget* holder = tree->getTreeItem(kMasonry)->findWidget("Panel_effect");
        return holder ? holder->getChildren().size() : 0;
    };
    EXPECT_EQ(marks(), 1U);
    ASSERT_EQ(tree->getQueueWidgets().size(), 1U);
    // The research ends: the tree is built again at once, without the mark.
    city()->addResearchQueue({{"id", kResearchQueueId}, {"uid", "u1"}, {"type", 0}, {"status", 0}});
    frames(2);
    EXPECT_TRUE(tree->getQueueWidgets().empty());
    EXPECT_EQ(marks(), 0U);
}

TEST_F(ResearchTest, ALockedGroupBelowTheLastOpenOneIsOutOfReachAndTheViewBouncesBackFromJustPastIt) {
    // Scholarship, the last row of the economy, stands alone in a second group, locked.
    const auto scholarship = ConfigManager::getInstance()->getScienceDesc(400700);
    ASSERT_TRUE(scholarship);
    // Has to happen before the tree opens, as the rows are laid out by group at that time.
    scholarship->setGroup(2);
    // The description is shared with the config, so the change would reach later tests. A
    // destructor puts group 1 back on every way out, also when an ASSERT returns early.
    struct Restore {
        std::shared_ptr<ScienceDesc> desc;
        ~Restore() { desc->setGroup(1); }
    } restore{scholarship};
    BuildingResearchTreeLayer* tree = openTree(kEconomy);
    ASSERT_TRUE(tree);
    // The tree has no getter for its view in use here, so the first child that is a ScrollView is
    // taken.
    engine::ScrollView* view = nullptr;
    for (engine::Node* child : tree->getChildren())
        if (!view) view = dynamic_cast<engine::ScrollView*>(child);
    ASSERT_TRUE(view);
    // At the bottom end the last open row shows and the locked one stays below the view.
    view->jumpToBottom();
    // World coordinates make the view and the items, which have different parents, comparable. The
    // point {0, 0} is the lower left corner of each.
    const float viewBottom = view->convertToWorldSpace({0, 0}).y;
    EXPECT_GE(tree->getTreeItem(400600)->convertToWorldSpace({0, 0}).y, viewBottom);
    EXPECT_LT(tree->getTreeItem(400700)->convertToWorldSpace({0, 0}).y, viewBottom);
    // A long drag up ends a little past there, and the view springs back.
    const engine::Vec2 middle = middleOf(view);
    drag(middle, middle + engine::Vec2{0, 300});
    // Zero is the resting place at the bottom end. Above it the view is pulled past the end: the
    // finger travels 300, but at most 20 of overshoot is allowed.
    EXPECT_GT(view->getInnerContainerPosition().y, 0);
    EXPECT_LE(view->getInnerContainerPosition().y, 20);
    seconds(3);
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(ResearchTest, TheAcademyListsItsRunningResearchAboveTheCategoriesAndOpensAnOpenOne) {
    runConstruction();
    main->showNewBuildingLayer(city()->getBuilding(kAcademyBuildingId), false);
    seconds(0.5F);
    auto* academy = dynamic_cast<BuildingAcademyLayer*>(
        dynamic_cast<NewBuildingLayer*>(main->find(ScreenId::NewBuildingLayer))->getChildLayer());
    ASSERT_TRUE(academy);
    ASSERT_EQ(academy->getQueueWidgets().size(), 1U);
    // The defense needs the academy at level 12: its row says so, and a tap on it opens nothing.
    ASSERT_EQ(academy->getSheetWidgets().size(), 2U);
    // Rows follow the order field of the sheets, so index 0 is sheet 1 and index 1 is sheet 3, the
    // one with the requirement.
    engine::Widget* locked = academy->getSheetWidgets()[1];
    EXPECT_EQ(textOf(locked, "Label_8"), tr("900314", 12, tr("building_name_100100")));
    const float first = academy->getSheetWidgets()[0]->getPositionY();
    // The running research takes exactly one row's height above the first category, so the two
    // neither overlap nor leave a gap.
    EXPECT_FLOAT_EQ(academy->getQueueWidgets()[0]->getPositionY() - first, BuildingAcademyLayer::kSheetRowHeight);
    tap(middleOf(locked));
    frames();
    // Checked before the open row is tapped, since afterwards the research layer would be there
    // anyway.
    EXPECT_FALSE(main->find(ScreenId::BuildingResearchLayer));
    tap(middleOf(academy->getSheetWidgets()[0]));
    seconds(0.5F);
    auto* research = dynamic_cast<BuildingResearchLayer*>(main->find(ScreenId::BuildingResearchLayer));
    ASSERT_TRUE(research);
    EXPECT_EQ(research->getTab(), kEconomy);
}

}  // namespace
