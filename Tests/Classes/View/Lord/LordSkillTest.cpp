/*
 * Feeds server replies into the game, taps through the lord's skill page and checks both what it
 * shows and which commands leave. The fixture builds an "eghi" hero reply, opens the page through
 * HeroController and finds it among the main scene's children; the tests then work on the page's
 * tree. Learn presses change the level and points on the client first, and a request goes out once
 * about a second has passed or the window closes. So the tests let time run or close the window
 * before they count requests. For another lord the page opens first, and the tree appears when his
 * hero arrives.
 */
#include <gmock/gmock.h>

#include "Classes/Controller/HeroController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/LordSkillLayer.h"
#include "Classes/View/Lord/LordSkillTreeLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

constexpr int32_t kLordHero = 75900;
// The lord's skill tree: the builder opens husbandry and forestry at level 2; stewardship waits for quarrying and
// smelting. Levels cost 1, 1, 1, 2 and 2 points.
constexpr int32_t kBuilder = 500001;
constexpr int32_t kHusbandry = 500002;
constexpr int32_t kStewardship = 500006;
constexpr int32_t kSkillResetItem = 1000050;

class LordSkillTest : public test::AllianceViewTest {
protected:
    /// The lord of user `uid` with these points and learned levels, as the hero data reply brings him.
    void heroOf(const std::string& uid, int32_t points, const std::string& tree = "{}", int32_t level = 24) {
        // `tree` is pasted into the message as it stands, so it has to be a JSON object from skill
        // id to level, such as {"500001":2}. `uid` goes between quotes without escaping.
        test::receive("eghi", R"({"target_id":")" + uid + R"(","hero_id":75900,"level":)" + std::to_string(level) +
                                  R"(,"skill_point":)" + std::to_string(points) +
                                  R"(,"monster_point":2,"skill_tree":)" + tree + "}");
    }

    /// The skill page on the trees of user `uid`, as the hero page opens it.
    LordSkillLayer* open(const std::string& uid) {
        HeroController::getInstance()->openLordSkillLayer(uid, 0);
        frames(4);
        // Searches the direct children of the main scene and gives null if no skill page is among
        // them, so callers check the result before using it.
        for (engine::Node* child : main->getChildren()) {
            if (auto* page = dynamic_cast<LordSkillLayer*>(child)) return page;
        }
        return nullptr;
    }

    LordSkillTreeLayer* openOwnTree(int32_t points, const std::string& tree = "{}") {
        heroOf("me", points, tree);
        LordSkillLayer* page = open("me");
        // An EXPECT, since gtest's ASSERT macros return without a value and can't stand in a
        // function that returns a pointer. The null case is handled at the return, and the tests
        // assert on it.
        EXPECT_NE(page, nullptr);
        // Drops what opening the page has sent, so that later checks see just the requests the
        // test itself causes.
        socket->takeSent();
        return page ? page->getSkillTreeLayer() : nullptr;
    }

    /// The player drags the tree up to its lowest skills and the reset.
    void scrollDown() {
        // The finger moves from y 300 to y 900, which brings stewardship and the reset button
        // within reach of a tap.
        drag({320, 300}, {320, 900});
        frames(20);
    }

    void learnPress(LordSkillTreeLayer* tree) { tapOn(tree->getLearnButton()); }
    void closeWindow(LordSkillTreeLayer* tree) { tapOn(ui_get_child_widget(tree->getLearnWindow(), "Button_c")); }
};

TEST_F(LordSkillTest, PressesWithinASecondGoOutAsOneRequestForTheLevelReachedAndTheTreeOpensWhatItLeadsTo) {
    LordSkillTreeLayer* tree = openOwnTree(5);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getTreeItemStatus(kHusbandry), kTreeItemLocked);
    tapOn(tree->getTreeItem(kBuilder));
    ASSERT_TRUE(tree->isWindowShowing());
    EXPECT_EQ(test::textOf(tree->getLearnWindow(), "Label_2"), "Lv.0");
    learnPress(tree);
    learnPress(tree);
    EXPECT_EQ(test::textOf(tree->getLearnWindow(), "Label_2"), "Lv.2");
    EXPECT_EQ(tree->getLeftPoints(), 3);
    // Both levels are counted on the client, 5 - 1 - 1 = 3 points, while nothing has been sent.
    EXPECT_TRUE(sent("lsp").empty());

    // Just over the second for which presses are gathered.
    seconds(1.1f);
    const auto requests = sent("lsp");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getParams(), (ValueMap{{"skill_id", kBuilder}, {"skill_add_points", 2}}));
    // Closing right after sends nothing more: the level reached has gone out.
    closeWindow(tree);
    EXPECT_FALSE(tree->isWindowShowing());
    EXPECT_TRUE(sent("lsp").empty());

    // The reply lists the learned levels under "node". With the builder at 2 there, husbandry's
    // condition is met and its status turns from locked to available.
    test::receive("elsp", R"({"node":{"500001":2},"skill_point":3,"monster_point":2})");
    frames(2);
    EXPECT_EQ(tree->getTreeItemStatus(kHusbandry), kTreeItemAvailable);
    EXPECT_TRUE(test::showsText(main, "Skill points: 3"));
}

TEST_F(LordSkillTest, APressThatCannotBePaidIsRefusedAndTheLevelsPaidBeforeItStillGoOut) {
    // At level 2 with 2 points: level 3 costs 1 and level 4 costs 2, of which only 1 is left.
    LordSkillTreeLayer* tree = openOwnTree(2, R"({"500001":2})");
    ASSERT_NE(tree, nullptr);
    tapOn(tree->getTreeItem(kBuilder));
    learnPress(tree);
    EXPECT_EQ(tree->getLevelByClick(), 3);
    // The button is dim after the first press already: the next level costs 2 and 1 point is left.
    EXPECT_FALSE(tree->getLearnButton()->isBright());
    learnPress(tree);
    EXPECT_EQ(tree->getLevelByClick(), 3);
    EXPECT_EQ(tree->getLeftPoints(), 1);
    EXPECT_EQ(test::textOf(tree->getLearnWindow(), "Label_2"), "Lv.3");
    // No time is let pass here, so it is the closing that sends the waiting level.
    closeWindow(tree);
    const auto requests = sent("lsp");
    ASSERT_EQ(requests.size(), 1U);
    // One level was added but 3 is sent: the value is the level reached (2 + 1), not the number of
    // steps. A start from level 0 could not tell the two apart.
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "skill_add_points"), 3);
}

TEST_F(LordSkillTest, ASkillAtItsTopLevelShowsNoPriceNotThatOfTheSkillShownBefore) {
    LordSkillTreeLayer* tree = openOwnTree(5, R"({"500001":5})");
    ASSERT_NE(tree, nullptr);
    // Husbandry comes first so that the price label holds a text which the builder's window then
    // has to clear.
    tapOn(tree->getTreeItem(kHusbandry));
    ASSERT_TRUE(tree->isWindowShowing());
    EXPECT_FALSE(test::textOf(tree->getLearnWindow(), "Label_60").empty());
    closeWindow(tree);
    tapOn(tree->getTreeItem(kBuilder));
    ASSERT_TRUE(tree->isWindowShowing());
    EXPECT_EQ(test::textOf(tree->getLearnWindow(), "Label_2"), "Lv.5");
    EXPECT_EQ(test::textOf(tree->getLearnWindow(), "Label_60"), "");
}

TEST_F(LordSkillTest, ALockedSkillShowsWhatItWaitsForAndItsDimButtonSendsNothing) {
    LordSkillTreeLayer* tree = openOwnTree(5, R"({"500001":2})");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getTreeItemStatus(kStewardship), kTreeItemLocked);
    scrollDown();
    tapOn(tree->getTreeItem(kStewardship));
    ASSERT_TRUE(tree->isWindowShowing());
    EXPECT_EQ(test::textOf(tree->getLearnWindow(), "Label_write"), "Needs Quarrying at Lv.2 and Smelting at Lv.2.");
    EXPECT_FALSE(tree->getLearnButton()->isBright());
    learnPress(tree);
    learnPress(tree);
    // Passes both moments at which a level could go out, the second's wait and the closing of the
    // window.
    seconds(1.1f);
    closeWindow(tree);
    EXPECT_TRUE(sent("lsp").empty());
    EXPECT_EQ(tree->getLeftPoints(), 5);
}

TEST_F(LordSkillTest, TheResetWaitsForTheBagAndSpendsAHeldResetItem) {
    LordSkillTreeLayer* tree = openOwnTree(3, R"({"500001":2})");
    ASSERT_NE(tree, nullptr);
    scrollDown();
    ASSERT_TRUE(tree->getResetButton()->isBright());
    GameUser::getInstance()->addItem(
        ValueMap{{"id", 1}, {"uid", "me"}, {"item_id", kSkillResetItem}, {"item_nums", 1}});
    tapOn(tree->getResetButton());
    // The item is already held, yet the bag is asked for first; the reset itself goes out after
    // the "egil" reply.
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gil"));
    // A second tap while the bag is awaited asks nothing more.
    tapOn(tree->getResetButton());
    EXPECT_TRUE(takeCommands().empty());

    test::receive("egil", R"({"item_list":[{"id":1,"uid":"me","item_id":1000050,"item_nums":1}]})");
    frames(3);
    const auto requests = sent("rsp");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getParams(), (ValueMap{{"reset_type", 0}, {"use_item", true}}));
}

TEST_F(LordSkillTest, AnotherLordsTreeIsForViewingOnly) {
    heroOf("me", 5);
    LordSkillLayer* page = open("other");
    ASSERT_NE(page, nullptr);
    // The other lord's hero isn't known yet, so opening asks for him with "ghi", and there is no
    // tree until the reply below.
    EXPECT_THAT(takeCommands(), testing::ElementsAre("ghi"));
    EXPECT_EQ(page->getSkillTreeLayer(), nullptr);
    heroOf("other", 0, R"({"500001":3})");
    frames(2);
    LordSkillTreeLayer* tree = page->getSkillTreeLayer();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getTreeItemInfo(kBuilder).level, 3);

    tapOn(tree->getTreeItem(kBuilder));
    EXPECT_FALSE(tree->isWindowShowing());
    scrollDown();
    EXPECT_FALSE(tree->getResetButton()->isBright());
    tapOn(tree->getResetButton());
    frames(2);
    // Covers the taps on the skill and on the reset together, since no commands were taken between
    // them.
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(LordSkillTest, AnotherLordsTreeOpensWhatHisOwnHeroLevelReaches) {
    // Husbandry needs hero level 4 and the builder at level 2: the other lord has both, the player is at level 1.
    heroOf("me", 5, "{}", 1);
    LordSkillLayer* page = open("other");
    ASSERT_NE(page, nullptr);
    // Level 24 passes the needed 4 and builder level 3 the needed 2. Judged by the player's level
    // 1, husbandry would stay locked.
    heroOf("other", 0, R"({"500001":3})", 24);
    frames(2);
    LordSkillTreeLayer* tree = page->getSkillTreeLayer();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getTreeItemStatus(kHusbandry), kTreeItemAvailable);
    EXPECT_EQ(tree->getTreeItemInfo(kHusbandry).needLevel, 0) << "no hero level is asked of a lord who has it";
}

}  // namespace
