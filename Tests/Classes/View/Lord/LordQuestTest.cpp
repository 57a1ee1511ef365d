#include <functional>

// The lord quest board: where its flags stand, what its head shows, how its panel's requests end, and its level and
// reward windows.

#include <gmock/gmock.h>

#include "Classes/Config/Lord/LordLevel.h"
#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/Lord/Quest/LordQuestLevelDetailLayer.h"
#include "Classes/View/Lord/Quest/LordQuestMainLayer.h"
#include "Classes/View/Lord/Quest/LordQuestRewardDetailLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

/// A quest as the board's replies list it.
std::string questJson(int32_t id, int32_t status, int32_t lordId, int32_t x, int32_t y, const std::string& items) {
    return R"({"id":)" + std::to_string(id) + R"(,"map_id":0,"status":)" + std::to_string(status) + R"(,"lord_id":)" +
           std::to_string(lordId) + R"(,"end_time":9999999999999,"x":)" + std::to_string(x) + R"(,"y":)" +
           std::to_string(y) + R"(,"reward_content":{"item_array":[)" + items + "]}}";
}

std::string groupJson(int32_t level, int32_t questUpgrade, const std::vector<std::string>& quests) {
    std::string list;
    for (const auto& quest : quests) list += (list.empty() ? "" : ",") + quest;
    return R"({"level":)" + std::to_string(level) + R"(,"level_max":10,"quest_upgrade":)" +
           std::to_string(questUpgrade) + R"(,"monster_upgrade":0,"refresh_time":0,"res_upgrade":"{}",)" +
           R"("user_lord_map_list":[)" + list + "]}";
}

class LordQuestTest : public test::AllianceViewTest {
protected:
    LordQuestTest() {
        GameUser::getInstance()->getVillage()->setX(300);
        GameUser::getInstance()->getVillage()->setY(300);
        // An outer-ring quest, and a level of five claimed rewards.
        LordQuest::addLordQuest({{"id", 905}, {"fresh_symbol", 3}, {"name", "Lost Travellers"}}, true);
        LordLevel::addLordLevel({{"id", 1},
                                 {"level", 1},
                                 {"quest_amount", 3},
                                 {"require_type", 1},
                                 {"require_content", "5"},
                                 {"quest_select", "0;70|1;30"}},
                                true);
        QuestDataManager::getInstance()->markCurLordQuestMapAxisMap.clear();
        QuestDataManager::getInstance()->lordQuestMapRefreshPending = false;
    }

    /// The board as the city's tap opens it, the bottom menu out of its way.
    LordQuestMainScrollLayer* openBoard() {
        main->showLordQuestMainLayer();
        if (auto* bottom = dynamic_cast<engine::Node*>(main->getMenuBottomLayer())) bottom->setVisible(false);
        frames(1);
        auto* board = dynamic_cast<LordQuestMainLayer*>(main->find(ScreenId::LordQuestMainLayer));
        if (!board) return nullptr;
        // Every draw of the scatter is 5.
        board->getScrollLayer()->setDraw([] { return 5; });
        board->getScrollLayer()->randomFlgPosArea();
        return board->getScrollLayer();
    }
};

TEST_F(LordQuestTest, AFlagTakesItsSideOfTheRingFromWhereItsTileLiesFromTheCity) {
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    // With every draw 5, each list gives its fifth candidate, and the sides their rises and offsets.
    const struct {
        int32_t ring, x, y;
        engine::Vec2 expected;
    } cases[] = {
        {3, 200, 400, {136.7f, 490}},              // up and left: the left list's x, the top list's y
        {3, 400, 200, {540, 191.6f}},              // down and right: the right list's x, the bottom list's y
        {3, 300, 200, {300, 191.6f}},              // straight below: the tile's own x
        {3, 0, 0, {540, 174 + 27.166666f * 4}},    // no tile: a whole candidate, here of the right list
        {1, 200, 400, {263.4f + 31.3f, 379 + 5}},  // the inner ring's lists
        {4, 200, 400, {0, 0}},                     // no such ring
    };
    for (const auto& c : cases) {
        const engine::Vec2 position = map->getPositionByFreshSymbolIndex(c.ring, c.x, c.y);
        EXPECT_NEAR(position.x, c.expected.x, 0.01) << c.ring << " " << c.x << "," << c.y;
        EXPECT_NEAR(position.y, c.expected.y, 0.01) << c.ring << " " << c.x << "," << c.y;
    }
}

TEST_F(LordQuestTest, TheBoardKeepsFlagsOffItsHeadAndTheirPlacesAcrossOpenings) {
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(sent("guli").size(), 1U);
    test::receive("eguli", groupJson(1, 2, {questJson(11, 1, 905, 200, 400, R"({"id":1010101,"nums":3})")}));
    frames(1);
    ASSERT_EQ(map->getFlagWidgets().size(), 1U);
    // The up-left candidate (136.7, 490) is below the head: y 490 becomes 480.5, and the corner rule moves x to 145.
    EXPECT_NEAR(map->getFlagWidgets()[0]->getPositionX(), 145, 0.01);
    EXPECT_NEAR(map->getFlagWidgets()[0]->getPositionY(), 480.5, 0.01);
    EXPECT_EQ(test::textOf(map->getMapWidget(), "Label_3"), "Next level: 2/5");
    auto* bar = dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(map->getMapWidget(), "ProgressBar_1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);

    // Reopened with other draws, the flag stands where it stood.
    main->closeLordQuestMainLayer();
    frames(2);
    map = openBoard();
    ASSERT_NE(map, nullptr);
    map->setDraw([] { return 7; });
    test::receive("eguli", groupJson(1, 2, {questJson(11, 1, 905, 200, 400, R"({"id":1010101,"nums":3})")}));
    frames(1);
    ASSERT_EQ(map->getFlagWidgets().size(), 1U);
    EXPECT_NEAR(map->getFlagWidgets()[0]->getPositionX(), 145, 0.01);

    // The level badge opens the level window of the level shown.
    tapOn(ui_get_child_widget(map->getMapWidget(), "Image_2"));
    frames(2);
    auto* levels = dynamic_cast<LordQuestLevelDetailLayer*>(main->find(ScreenId::LordQuestLevelDetailLayer));
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getDetailScroll()->getShownLevel(), 1);
    main->closeLordQuestLevelDetailLayer();
    frames(2);

    // A level that needs nothing shows no progress rather than a division by nothing.
    LordLevel::addLordLevel({{"id", 1}, {"level", 1}, {"require_type", 1}, {"require_content", "0"}}, true);
    test::receive("eguli", groupJson(1, 2, {}));
    frames(1);
    bar = dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(map->getMapWidget(), "ProgressBar_1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
}

TEST_F(LordQuestTest, AStoredPlaceStillKeepsItsFlagApartFromThePreviousOneAndOffTheHead) {
    // The places of five flags of one ring, as an earlier opening stored them.
    const std::vector<engine::Vec2> stored = {{300, 300}, {320, 330}, {100, 490}, {0.5F, 0.5F}, {130, 200}};
    for (size_t i = 0; i < stored.size(); ++i)
        QuestDataManager::getInstance()->markCurLordQuestMapAxisMap[static_cast<int32_t>(i)] = stored[i];
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    // Every draw is 3: offsets A, B and D give 22.5, C gives 55.5.
    map->setDraw([] { return 3; });
    std::vector<std::string> quests;
    for (int32_t id = 11; id <= 15; ++id) quests.push_back(questJson(id, 0, 905, 200, 400, ""));
    test::receive("eguli", groupJson(1, 2, quests));
    frames(1);
    const std::vector<engine::Vec2> expected = {
        {300, 300},       {375.5F, 385.5F},  // within 60 of the one before: moved by C in x and in y
        {167.5F, 480.5F},                    // under the head, then in the corner: y 480.5, x 145 + D
        {116.9F, 179.2F},                    // no place at all: near the map's corner
        {185.5F, 255.5F},                    // within 60 of the one before as the corner rule placed it
    };
    ASSERT_EQ(map->getFlagWidgets().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(map->getFlagWidgets()[i]->getPositionX(), expected[i].x, 0.01) << i;
        EXPECT_NEAR(map->getFlagWidgets()[i]->getPositionY(), expected[i].y, 0.01) << i;
    }
}

TEST_F(LordQuestTest, AClaimSendsOnceAndARefusalFreesTheMap) {
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    test::receive("eguli", groupJson(1, 0, {questJson(11, 1, 905, 200, 400, R"({"id":1010101,"nums":3})")}));
    frames(1);
    ASSERT_EQ(map->getFlagWidgets().size(), 1U);
    tapOn(map->getFlagWidgets()[0]);
    frames(30);
    ASSERT_NE(map->getRewardPanel(), nullptr);
    ASSERT_TRUE(map->getRewardPanel()->isVisible());
    EXPECT_EQ(map->getSelectedUniqueId(), 11);
    EXPECT_EQ(test::textOf(map->getRewardPanel(), "Button_10"), "Claim");
    // The panel lies under the map: the player scrolls down to it.
    map->jumpToBottom();
    frames(1);
    engine::Widget* claim = ui_get_child_widget(map->getRewardPanel(), "Button_10");
    tapOn(claim);
    tapOn(claim);
    const auto claims = sent("dlqr");
    ASSERT_EQ(claims.size(), 1U);
    EXPECT_EQ(try_get_int_value(claims[0].getParams(), "id"), 11);
    // Refused: the map takes taps again, and the claim can be sent anew.
    test::receive("edlqr", R"({"response_status": 400, "response_c": 151002})");
    frames(2);
    main->getPopupLayer()->closeAllWindows();
    frames(1);
    EXPECT_TRUE(claim->isBright());
    tapOn(claim);
    EXPECT_EQ(sent("dlqr").size(), 1U);
}

TEST_F(LordQuestTest, TheLevelWindowListsEveryLevelAndItsCloseAlwaysWorks) {
    LordLevel::addLordLevel({{"id", 2},
                             {"level", 2},
                             {"quest_amount", 4},
                             {"require_type", 2},
                             {"require_content", "1010101;1|1020101;99"},
                             {"quest_select", "1;70|2;30"}},
                            true);
    LordQuestLevelDetailLayer::showLordQuestLevelDetail(0);
    frames(1);
    EXPECT_EQ(main->find(ScreenId::LordQuestLevelDetailLayer), nullptr);
    LordQuestLevelDetailLayer::showLordQuestLevelDetail(2);
    frames(1);
    auto* window = dynamic_cast<LordQuestLevelDetailLayer*>(main->find(ScreenId::LordQuestLevelDetailLayer));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->getDetailScroll(), nullptr);
    // One of two resources met: the button is dimmed and sends nothing.
    engine::Widget* upgrade = window->getDetailScroll()->getUpgradeButton();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_FALSE(upgrade->isBright());
    // The button stands in its own row, under the resources and over the title of the levels' table.
    const std::function<const engine::Text*(const engine::Node*, const std::string&)> textOf =
        [&](const engine::Node* node, const std::string& text) -> const engine::Text* {
        if (const auto* label = dynamic_cast<const engine::Text*>(node); label && label->getString() == text)
            return label;
        for (const engine::Node* child : node->getChildren()) {
            if (const engine::Text* found = textOf(child, text)) return found;
        }
        return nullptr;
    };
    const engine::Text* levels = textOf(window->getDetailScroll(), game::ui::getText("151007"));
    const engine::Text* resource = textOf(window->getDetailScroll(), "0/99");
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(resource, nullptr);
    EXPECT_GE(upgrade->getWorldBoundingBox().minY(), levels->getWorldBoundingBox().maxY());
    EXPECT_LE(upgrade->getWorldBoundingBox().maxY(), resource->getWorldBoundingBox().minY());
    tapOn(upgrade);
    EXPECT_TRUE(sent("luwcr").empty());
    // The close works at any time.
    tapOn(ui_get_child_widget(window->getWindow(), "Button_close"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::LordQuestLevelDetailLayer), nullptr);

    // With every part met the upgrade is sent once; its answer closes the window and the board scatters anew.
    LordLevel::addLordLevel({{"id", 2},
                             {"level", 2},
                             {"quest_amount", 4},
                             {"require_type", 2},
                             {"require_content", "1010101;0"},
                             {"quest_select", "1;70"}},
                            true);
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    test::receive("eguli", groupJson(2, 0, {questJson(11, 0, 905, 200, 400, "")}));
    frames(1);
    const float before = map->getFlagWidgets().at(0)->getPositionX();
    LordQuestLevelDetailLayer::showLordQuestLevelDetail(2);
    frames(1);
    window = dynamic_cast<LordQuestLevelDetailLayer*>(main->find(ScreenId::LordQuestLevelDetailLayer));
    ASSERT_NE(window, nullptr);
    upgrade = window->getDetailScroll()->getUpgradeButton();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->isBright());
    tapOn(upgrade);
    tapOn(upgrade);
    EXPECT_EQ(sent("luwcr").size(), 1U);
    map->setDraw([] { return 7; });
    map->randomFlgPosArea();
    test::receive("eluwcr", groupJson(3, 0, {questJson(11, 0, 905, 200, 400, "")}));
    frames(3);
    EXPECT_EQ(main->find(ScreenId::LordQuestLevelDetailLayer), nullptr);
    auto* board = dynamic_cast<LordQuestMainLayer*>(main->find(ScreenId::LordQuestMainLayer));
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->getScrollLayer()->getFlagWidgets().size(), 1U);
    EXPECT_NE(board->getScrollLayer()->getFlagWidgets()[0]->getPositionX(), before);
}

TEST_F(LordQuestTest, AnUpgradeAnsweredAfterItsWindowClosedStillMovesTheBoardOn) {
    LordLevel::addLordLevel({{"id", 2},
                             {"level", 2},
                             {"quest_amount", 4},
                             {"require_type", 2},
                             {"require_content", "1010101;0"},
                             {"quest_select", "1;70"}},
                            true);
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    test::receive("eguli", groupJson(2, 0, {questJson(11, 0, 905, 200, 400, "")}));
    frames(1);
    ASSERT_EQ(map->getFlagWidgets().size(), 1U);
    const float before = map->getFlagWidgets()[0]->getPositionX();
    LordQuestLevelDetailLayer::showLordQuestLevelDetail(2);
    frames(1);
    auto* window = dynamic_cast<LordQuestLevelDetailLayer*>(main->find(ScreenId::LordQuestLevelDetailLayer));
    ASSERT_NE(window, nullptr);
    tapOn(window->getDetailScroll()->getUpgradeButton());
    ASSERT_EQ(sent("luwcr").size(), 1U);
    // The player closes the window before the answer: the board under it still takes the new level.
    tapOn(ui_get_child_widget(window->getWindow(), "Button_close"));
    frames(2);
    ASSERT_EQ(main->find(ScreenId::LordQuestLevelDetailLayer), nullptr);
    map->setDraw([] { return 7; });
    map->randomFlgPosArea();
    test::receive("eluwcr", groupJson(3, 0, {questJson(11, 0, 905, 200, 400, "")}));
    frames(3);
    ASSERT_EQ(map->getFlagWidgets().size(), 1U);
    EXPECT_NE(map->getFlagWidgets()[0]->getPositionX(), before);
}

TEST_F(LordQuestTest, AClaimAnsweredAfterTheBoardWasBuiltAgainFliesNothingOfThePanelThatWent) {
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    test::receive("eguli", groupJson(1, 0, {questJson(11, 1, 905, 200, 400, R"({"id":1010101,"nums":3})")}));
    frames(1);
    ASSERT_EQ(map->getFlagWidgets().size(), 1U);
    tapOn(map->getFlagWidgets()[0]);
    frames(30);
    ASSERT_TRUE(map->getRewardPanel() && map->getRewardPanel()->isVisible());
    map->jumpToBottom();
    frames(1);
    tapOn(ui_get_child_widget(map->getRewardPanel(), "Button_10"));
    ASSERT_EQ(sent("dlqr").size(), 1U);
    // The answer of an upgrade asked for from the level window, closed meanwhile, builds the board anew, and the
    // panel with its reward icons goes.
    test::receive("eluwcr", groupJson(2, 0, {questJson(11, 1, 905, 200, 400, R"({"id":1010101,"nums":3})")}));
    frames(2);
    EXPECT_EQ(map->getRewardPanel(), nullptr);
    test::receive("edlqr", groupJson(2, 0, {questJson(11, 2, 905, 200, 400, R"({"id":1010101,"nums":3})")}));
    frames(2);
    EXPECT_TRUE(map->getFlyWidgets().empty());
    // Nothing flies, so the board shows the claim at once: the quest's reward is no longer offered.
    ASSERT_EQ(map->getFlagWidgets().size(), 1U);
    EXPECT_EQ(map->getFlagWidgets()[0]->getInfo().status, 2);
}

TEST_F(LordQuestTest, AClaimAnsweredLateFliesOnlyItsOwnRewardsNotThoseOfTheQuestShownSince) {
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    const std::string reward = R"({"id":1010101,"nums":3})";
    // One quest up and left of the city, the other down and right: their flags stand apart.
    test::receive("eguli",
                  groupJson(1, 0, {questJson(11, 1, 905, 200, 400, reward), questJson(12, 1, 905, 400, 200, reward)}));
    frames(1);
    ASSERT_EQ(map->getFlagWidgets().size(), 2U);
    const auto flying = [&] { return main->getPopupLayer()->getChildByName("_icon") != nullptr; };
    tapOn(map->getFlagWidgets()[0]);
    frames(30);
    ASSERT_EQ(map->getSelectedUniqueId(), 11);
    map->jumpToBottom();
    frames(1);
    tapOn(ui_get_child_widget(map->getRewardPanel(), "Button_10"));
    ASSERT_EQ(sent("dlqr").size(), 1U);
    // The wait runs out; the player looks at the other quest, and then the first claim is answered.
    seconds(31);
    map->jumpToTop();
    frames(1);
    tapOn(map->getFlagWidgets()[1]);
    frames(30);
    ASSERT_EQ(map->getSelectedUniqueId(), 12);
    test::receive("edlqr",
                  groupJson(1, 1, {questJson(11, 2, 905, 200, 400, reward), questJson(12, 1, 905, 400, 200, reward)}));
    frames(2);
    EXPECT_FALSE(flying());
    // The board shows the first quest claimed.
    ASSERT_EQ(map->getFlagWidgets().size(), 2U);
    EXPECT_EQ(map->getFlagWidgets()[0]->getInfo().status, 2);
    EXPECT_EQ(map->getFlagWidgets()[1]->getInfo().status, 1);

    // A claim answered while its own panel shows flies that panel's rewards.
    tapOn(map->getFlagWidgets()[1]);
    frames(30);
    ASSERT_EQ(map->getSelectedUniqueId(), 12);
    map->jumpToBottom();
    frames(1);
    tapOn(ui_get_child_widget(map->getRewardPanel(), "Button_10"));
    ASSERT_EQ(sent("dlqr").size(), 1U);
    test::receive("edlqr",
                  groupJson(1, 2, {questJson(11, 2, 905, 200, 400, reward), questJson(12, 2, 905, 400, 200, reward)}));
    frames(2);
    EXPECT_TRUE(flying());
}

TEST_F(LordQuestTest, AGoAnsweredAfterTheBoardWasBuiltAgainStillGoesToItsQuest) {
    LordQuestMainScrollLayer* map = openBoard();
    ASSERT_NE(map, nullptr);
    test::receive("eguli", groupJson(1, 0, {questJson(11, 0, 905, 200, 400, "")}));
    frames(1);
    ASSERT_EQ(map->getFlagWidgets().size(), 1U);
    tapOn(map->getFlagWidgets()[0]);
    frames(30);
    ASSERT_TRUE(map->getRewardPanel() && map->getRewardPanel()->isVisible());
    map->jumpToBottom();
    frames(1);
    tapOn(ui_get_child_widget(map->getRewardPanel(), "Button_10"));
    ASSERT_EQ(sent("rmgt").size(), 1U);
    // An upgrade's answer builds the board anew before the trip is answered.
    test::receive("eluwcr", groupJson(2, 0, {questJson(11, 0, 905, 200, 400, "")}));
    frames(2);
    test::receive("ermgt", groupJson(2, 0, {questJson(11, 0, 905, 200, 400, "")}));
    frames(20);
    EXPECT_EQ(main->getSceneMode(), MainScene::kWorldMapMode);
}

TEST_F(LordQuestTest, SevenRewardsMakeTwoRowsAndATapOutsideTheWindowClosesIt) {
    std::vector<RewardContent::RewardInfo> rewards(7);
    LordQuestRewardDetailLayer::showRewardDetailInfo(rewards);
    frames(1);
    auto* popup = dynamic_cast<LordQuestRewardDetailLayer*>(main->find(ScreenId::LordQuestRewardDetailLayer));
    ASSERT_NE(popup, nullptr);
    engine::Widget* panel = ui_get_child_widget(popup->getWindow(), "Panel_2");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getContentSize().height, 190);
    int32_t shown = 0;
    for (engine::Node* child : panel->getChildren()) shown += child->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 7);
    EXPECT_FLOAT_EQ(ui_get_child_widget(popup->getWindow(), "Image_background")->getContentSize().height, 320 + 95);
    // A tap inside the window keeps it; one outside closes it.
    tapOn(ui_get_child_widget(popup->getWindow(), "Label_1"));
    frames(2);
    ASSERT_NE(main->find(ScreenId::LordQuestRewardDetailLayer), nullptr);
    tap({5, 5});
    frames(2);
    EXPECT_EQ(main->find(ScreenId::LordQuestRewardDetailLayer), nullptr);
}

}  // namespace
