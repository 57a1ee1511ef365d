/*
 * Checks how a building tree places its items, scrolls to a focused one and draws the connecting
 * lines, using a small concrete tree whose geometry can be worked out by hand. A test fills the
 * tree's item and line tables before it builds with initTreeLayer(), and shows later changes
 * through updateItems() or updateLines(). The overrides answer status queries from plain fields,
 * so a test steers the look of items and lines by writing those fields.
 */
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Building/Tree/BaseTreeLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/PackedContent.h"

using engine::Vec2;

namespace {

constexpr float kColumnStep = 200;
// Also the expected length of a line between neighbouring rows, since one row down is exactly this
// much lower.
constexpr float kRowStep = 220;

/// A tree on a plain grid whose statuses the test sets.
class GridTree : public BaseTreeLayer {
public:
    CREATE_WITH_INIT(GridTree)

    bool init() {
        // Row 0, column 0 lands at (20, 600). An item falls below zero from row 3 on, as 600 - 3 *
        // 220 = -60, and only then must the content outgrow the height of 900.
        topBorder = 10;
        height = 900;
        originX = 20;
        topY = 600;
        return true;
    }
    bool onClick(engine::Touch*) override { return false; }

    // Hands over fixed segments and one joint instead of deriving them from the line's points, so
    // a fork looks the same wherever its items sit. The length 80.6 has a fraction to show what
    // becomes of it: the segment's size is expected to be 80.
    void initComplexLineNodeFromOneToMany(TreeLineInfo, TreeLineNode* node, TreeItemStatus status) override {
        initComplexLineNode(node, status, {{{100, 100}, 80.6f, true}, {{140, 60}, 40, false}}, {{100, 60}});
    }
    // Both stay empty because the lines built below have a single start at most one row above
    // their targets.
    void initComplexLineNodeFromManyToOne(TreeLineInfo, TreeLineNode*, TreeItemStatus) override {}
    void initComplexLineNodeFromManyToMany(TreeLineInfo, TreeLineNode*, TreeItemStatus) override {}
    // An id without an entry is inserted with the zero status, so a test may build without setting
    // any.
    TreeItemStatus getTreeItemStatus(int32_t id) override { return statuses[id]; }
    // At most one id answers 1. The default of 0 matches none of the items, whose ids start at 1.
    int32_t getTreeItemStatusOnTechWnd(int32_t id, int32_t) override { return raisable == id ? 1 : 0; }
    Vec2 getTreeItemPosition(int32_t row, int32_t column) override {
        return {originX + static_cast<float>(column) * kColumnStep, topY - static_cast<float>(row) * kRowStep};
    }

    // Writing an id again replaces its whole entry, which lets a loop reuse id 1 with other
    // values.
    void item(int32_t id, int32_t row, int32_t column, int32_t needLevel = 0) {
        itemInfos[id] = {id,     "B100417", "locked_" + std::to_string(id), "icon_" + std::to_string(id), 0, 5, row,
                         column, needLevel};
    }
    // Call this after item() for every id named: the grid points are copied from the item table
    // here, so an item moved later does not take the line with it until line() is called again.
    void line(const std::string& key, std::vector<int32_t> from, std::vector<int32_t> to) {
        TreeLineInfo info;
        info.key = key;
        info.startIds = from;
        info.endIds = to;
        // Grid points are (row, column).
        for (int32_t id : from) info.startPoints.emplace_back(itemInfos[id].row, itemInfos[id].column);
        for (int32_t id : to) info.endPoints.emplace_back(itemInfos[id].row, itemInfos[id].column);
        lineInfos[key] = info;
    }
    void focus(int32_t id) { focusItemId = id; }
    float contentHeight() const { return actualHeight; }
    float innerY() const { return scrollView->getInnerContainer()->getPositionY(); }
    // Only bent and forked lines are found here. at() throws for other keys, such as that of a
    // line straight down, which straight() returns.
    const std::vector<engine::NineSlice*>& linesOf(const std::string& key) { return lineNodes.at(key)->lines; }
    const std::vector<engine::Sprite*>& pointsOf(const std::string& key) { return lineNodes.at(key)->points; }
    engine::NineSlice* straight(const std::string& key) { return straightLines.at(key); }
    size_t drawings() const { return straightLines.size() + lineNodes.size(); }

    std::map<int32_t, TreeItemStatus> statuses;
    int32_t raisable = 0;
};

class BaseTreeLayerTest : public test::PackedContentTest {
protected:
    GridTree* tree = add(GridTree::create());

    bool shown(int32_t id, const std::string& child) { return tree->getTreeItem(id)->findWidget(child)->isVisible(); }
    std::string text(int32_t id, const std::string& child) {
        return tree->getTreeItem(id)->findWidget<engine::Text>(child)->getString();
    }
};

TEST_F(BaseTreeLayerTest, ItemsSitOnTheGridAndTheContentReachesTheLowest) {
    tree->item(1, 1, 0);
    tree->item(2, 2, 1);
    tree->initTreeLayer();
    // Both lie above the origin: the content is as tall as the view.
    EXPECT_FLOAT_EQ(tree->contentHeight(), 900);
    EXPECT_EQ(tree->getTreeItem(2)->getPosition(), Vec2(220, 160));
    EXPECT_EQ(tree->getTreeItem(7), nullptr);

    tree->item(3, 5, 0);  // at 600 - 1100 = -500
    tree->setPositionY(0);
    tree->initTreeLayer();
    // The lowest item hangs 500 below zero, which is added to the view: 900 + 500 = 1400. The item
    // itself keeps its negative position.
    EXPECT_FLOAT_EQ(tree->contentHeight(), 1400);
    EXPECT_EQ(tree->getTreeItem(3)->getPositionY(), -500);
}

TEST_F(BaseTreeLayerTest, AFocusedItemComesIntoViewForOneBuild) {
    tree->item(1, 1, 0);
    tree->item(2, 4, 0);  // at -280
    tree->focus(2);
    tree->initTreeLayer();
    // The inner container moves up by 280, which cancels the item's y of -280.
    EXPECT_FLOAT_EQ(tree->innerY(), 280);
    EXPECT_EQ(tree->getTreeItem(2)->findWidget("Panel_effect")->getChildrenCount(), 1u);
    // The first build used the focus up, so this one adds no effect although focus() was never
    // undone.
    tree->initTreeLayer();
    EXPECT_EQ(tree->getTreeItem(2)->findWidget("Panel_effect")->getChildrenCount(), 0u);
}

TEST_F(BaseTreeLayerTest, ItemsShowTheirStatus) {
    struct Case {
        TreeItemStatus status;
        int32_t needLevel;
        bool tick, lock, cover, need;
    };
    // The two locked cases differ only in the needed level: the lock and the cover follow the
    // status, while the two labels about the level also want it above zero.
    const std::vector<Case> cases{
        {kTreeItemFinished, 0, true, false, false, false},
        {kTreeItemAvailable, 0, false, false, false, false},
        {kTreeItemLocked, 0, false, true, true, false},
        {kTreeItemLocked, 5, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.needLevel);
        tree->item(1, 1, 0, c.needLevel);
        tree->statuses[1] = c.status;
        tree->raisable = c.status == kTreeItemAvailable ? 1 : 0;
        tree->initTreeLayer();
        EXPECT_EQ(shown(1, "Image_v"), c.tick);
        EXPECT_EQ(shown(1, "Image_lock"), c.lock);
        EXPECT_EQ(shown(1, "Image_an"), c.cover);
        EXPECT_EQ(shown(1, "Label_need1"), c.need);
        EXPECT_EQ(shown(1, "Label_need2"), c.need);
        EXPECT_EQ(shown(1, "Image_14"), c.status == kTreeItemAvailable);
        EXPECT_FALSE(shown(1, "Label_2"));
        const engine::Color title = tree->getTreeItem(1)->findWidget<engine::Text>("Label_1")->getTextColor();
        EXPECT_EQ(title.r, c.status == kTreeItemLocked ? 153 : 255);
        if (c.need) EXPECT_EQ(text(1, "Label_need2"), ui_get_string_with_arg_1("160707", "5"));
    }
    // The entry is changed in place and updateItems() rewrites the existing widgets, so no new
    // build is needed for the level to show.
    tree->getTreeItemInfo(1).level = 3;
    tree->updateItems();
    EXPECT_EQ(text(1, "Label_2"), ui_get_string_with_arg_1("160707", "3"));
}

TEST_F(BaseTreeLayerTest, ABentLineTurnsAtThreeQuartersTowardsALargerColumn) {
    for (const bool rightwards : {true, false}) {
        SCOPED_TRACE(rightwards);
        // The second pass swaps the columns under the same ids and the same key, so the line runs
        // leftwards and its turn moves from 0.75 to 0.25 of the target's width.
        tree->item(1, 1, rightwards ? 0 : 1);
        tree->item(2, 2, rightwards ? 1 : 0);
        tree->line("a", {1}, {2});
        tree->initTreeLayer();
        const float width = tree->getTreeItem(1)->getContentSize().width;
        const Vec2 target = tree->getTreeItem(2)->getPosition();
        ASSERT_EQ(tree->pointsOf("a").size(), 1u);
        EXPECT_FLOAT_EQ(tree->pointsOf("a")[0]->getPositionX(), target.x + width * (rightwards ? 0.75f : 0.25f));
        ASSERT_EQ(tree->linesOf("a").size(), 2u);
        EXPECT_FLOAT_EQ(tree->linesOf("a")[0]->getRotation(), 90);
        EXPECT_FLOAT_EQ(tree->linesOf("a")[1]->getContentSize().height, kRowStep);
    }
}

TEST_F(BaseTreeLayerTest, LinesTakeTheLookOfTheirTargetsStatus) {
    tree->item(1, 1, 0);
    tree->item(2, 2, 0);
    tree->item(3, 2, 1);
    tree->item(4, 2, 2);
    tree->line("up", {1}, {2});
    tree->line("bent", {1}, {3});
    tree->line("fork", {1}, {3, 4});
    tree->line("none", {1}, {});
    tree->statuses = {{1, kTreeItemFinished}, {2, kTreeItemLocked}, {3, kTreeItemLocked}, {4, kTreeItemLocked}};
    tree->initTreeLayer();
    tree->initTreeLayer();
    // Rebuilt twice, each line is drawn once; a line without a target draws nothing.
    EXPECT_EQ(tree->drawings(), 3u);
    EXPECT_EQ(tree->straight("up")->getContentSize(), engine::Size(16, kRowStep));
    ASSERT_EQ(tree->linesOf("fork").size(), 2u);
    EXPECT_EQ(tree->linesOf("fork")[0]->getContentSize(), engine::Size(16, 80));
    EXPECT_FLOAT_EQ(tree->pointsOf("bent")[0]->getScale(), 0.42f);

    tree->statuses = {{1, kTreeItemFinished}, {2, kTreeItemAvailable}, {3, kTreeItemAvailable}, {4, kTreeItemLocked}};
    tree->updateLines();
    EXPECT_EQ(tree->straight("up")->getContentSize(), engine::Size(37, kRowStep));
    EXPECT_EQ(tree->linesOf("bent")[1]->getContentSize().width, 37);
    EXPECT_FLOAT_EQ(tree->pointsOf("bent")[0]->getScale(), 1.0f);
    // Item 3 is available and item 4 still locked, so one reachable target is enough to light the
    // fork's joint.
    EXPECT_FLOAT_EQ(tree->pointsOf("fork")[0]->getScale(), 1.0f);
    EXPECT_TRUE(tree->isConnected(1, 2));
    // The connection is judged for the pair, not for the line: the fork is lit through item 3, yet
    // item 4 stays unconnected.
    EXPECT_FALSE(tree->isConnected(1, 4));
}

}  // namespace
