/*
 * Drives the bull training window, its guide window and the history layer through a real main
 * scene and checks what the player sees and what is sent. Each test puts its state into the shared
 * data singletons first, opens a window through its static show method, runs frames, and then
 * looks the window up in the scene by screen id. Taps go through world coordinates, so layout and
 * hit testing take part in the results. Requests are read from the fixture's socket, which is
 * emptied once the scene has started.
 */
#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Dialog/City/TameBullDialogs.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

class TameBullDialogsTest : public test::GameViewTest {
protected:
    TameBullDialogsTest() {
        main = add(MainScene::create());
        frames(1);
        // Requests sent while the scene starts are dropped, so a test that reads the last one sees
        // the result of its own tap.
        socket->takeSent();
    }
    // Runs before the base fixture is torn down: the scene leaves the tree first, and one more
    // frame passes without it.
    ~TameBullDialogsTest() override {
        main->removeFromParent();
        frames(1);
    }

    // The item id comes from field k6 of the configuration, not from a constant here. Without the
    // row it is 0, so the test that puts this item in the bag asserts a positive id first.
    static int32_t fodder() {
        const auto row = ConfigManager::getInstance()->getDataConfig("new_monster");
        return row ? static_cast<int32_t>(row->getValue("k6")) : 0;
    }
    // The same number serves as record id and as item id, so holding one item id twice would reuse
    // the record id.
    static void hold(int32_t id, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", id}, {"uid", "u"}, {"item_id", id}, {"item_nums", count}, {"end_time", 0}});
    }
    static void bull(int32_t status, int32_t points) {
        UserDataManager::getInstance()->addTameBullOXData(
            {{"status", status}, {"train_points", points}, {"train_countdown", 0}, {"pro_resource", 0}});
    }
    TameBullTrainingItemWindow* trainingWindow() const {
        return dynamic_cast<TameBullTrainingItemWindow*>(main->find(ScreenId::TameBullTrainingItemWindow));
    }
    TameBullTrainingGuideWindow* guideWindow() const {
        return dynamic_cast<TameBullTrainingGuideWindow*>(main->find(ScreenId::TameBullTrainingGuideWindow));
    }
    // A failed assertion here leaves only this helper; the calling test goes on, and its later
    // checks fail too.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(2);
    }
    static bool shown(engine::Widget* root, const char* name) { return ui_is_visible(root, name); }
    static std::string textOf(engine::Widget* root, const char* name) {
        const engine::Text* text = ui_get_child_text(root, name);
        return text ? text->getString() : "<none>";
    }

    MainScene* main = nullptr;
};

TEST_F(TameBullDialogsTest, TheFodderInTheBagTrainsTheBullAndCloses) {
    ASSERT_GT(fodder(), 0);
    hold(fodder(), 2);
    bull(1, 1);
    TameBullTrainingItemWindow::showUseItemTrainingWindow(TameBullTrainingItemWindow::kItem, fodder());
    frames(1);
    TameBullTrainingItemWindow* window = trainingWindow();
    ASSERT_NE(window, nullptr);
    engine::Widget* root = window->getWindow();
    EXPECT_TRUE(shown(root, "Button_green"));
    EXPECT_FALSE(shown(root, "Button_blue"));
    EXPECT_FALSE(shown(root, "Button_purple"));
    EXPECT_FALSE(shown(root, "Panel_2"));
    EXPECT_EQ(textOf(root, "Label_2"), tr("205400") + "2");
    // One point of a target of three, while the bull is in training.
    EXPECT_EQ(textOf(root, "Label_7"), "1/3");
    // One point of three is 33.33 percent; the tolerance covers the rounding of the float
    // division.
    EXPECT_NEAR(ui_get_child_loadingbar(root, "ProgressBar_1")->getPercent(), 100.0F / 3, 0.01);
    EXPECT_EQ(textOf(root, "Label_6"), tr("144564"));

    tapOn(ui_get_child_widget(root, "Button_green"));
    // Taking the requests empties the queue, so the list is kept and both its last command and
    // that command's parameters are read from the copy.
    const auto sent = socket->takeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().getCommand(), "ot");
    EXPECT_EQ(sent.back().getParams().at("train_type").asInt(), 2);
    EXPECT_EQ(trainingWindow(), nullptr);
}

TEST_F(TameBullDialogsTest, WithoutFodderOrAcademyTheGuideShowsBothTargets) {
    // No item is added to the bag here, which is what turns the green button into the purple one
    // that leads to the guide.
    bull(1, 0);
    TameBullTrainingItemWindow::showUseItemTrainingWindow(TameBullTrainingItemWindow::kItem, fodder());
    frames(1);
    TameBullTrainingItemWindow* window = trainingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(shown(window->getWindow(), "Button_purple"));
    EXPECT_FALSE(shown(window->getWindow(), "Button_green"));
    EXPECT_EQ(window->getGuideStep(), TameBullTrainingGuideWindow::kBuildAcademy);

    tapOn(ui_get_child_widget(window->getWindow(), "Button_purple"));
    EXPECT_EQ(trainingWindow(), nullptr);
    TameBullTrainingGuideWindow* guide = guideWindow();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getType(), TameBullTrainingItemWindow::kItem);
    ASSERT_EQ(guide->getRows().size(), 2U);
    EXPECT_EQ(guide->getRows()[0]->getDataIndex(), TameBullTrainingGuideWindow::kAcademyRow);
    EXPECT_EQ(guide->getRows()[1]->getDataIndex(), TameBullTrainingGuideWindow::kScienceRow);
    // The academy row has the greater y, by exactly 58, so the check covers the order of the rows
    // as well as their spacing.
    EXPECT_FLOAT_EQ(guide->getRows()[0]->getPositionY() - guide->getRows()[1]->getPositionY(), 58);
    // A tap on the window outside its buttons leaves it open; its close button closes it.
    tapOn(ui_get_child_widget(guide->getWindow(), "Label_2"));
    EXPECT_NE(guideWindow(), nullptr);
    tapOn(ui_get_child_widget(guide->getWindow(), "Button_1"));
    EXPECT_EQ(guideWindow(), nullptr);
}

TEST_F(TameBullDialogsTest, GuideStepsListTheirRows) {
    // For type 3 each further step leaves one row fewer: 2, 1, 0. Type 1 has no rows even at step
    // 0, where type 3 has both.
    const struct {
        int32_t type;
        int32_t step;
        size_t rows;
    } cases[] = {{3, 0, 2}, {3, 1, 1}, {3, 2, 0}, {1, 0, 0}};
    for (const auto& c : cases) {
        TameBullTrainingGuideWindow::showTameBullTrainingGuideWindow(c.type, c.step);
        frames(1);
        ASSERT_NE(guideWindow(), nullptr);
        EXPECT_EQ(guideWindow()->getRows().size(), c.rows) << c.type << "/" << c.step;
        // The science row without an academy does nothing.
        if (c.step == 1) {
            tapOn(ui_get_child_widget(guideWindow()->getRows()[0], "Button_1"));
            EXPECT_NE(guideWindow(), nullptr);
        }
        // The window is closed and frames run before the next case, so the next lookup finds the
        // window of that case and not the one before.
        TameBullTrainingGuideWindow::closeLayer();
        frames(2);
    }
}

TEST_F(TameBullDialogsTest, ATapOutsideTheWindowCloses) {
    bull(2, 3);
    TameBullTrainingItemWindow::showUseItemTrainingWindow(TameBullTrainingItemWindow::kTime, 0);
    frames(1);
    ASSERT_NE(trainingWindow(), nullptr);
    // No countdown: the rested bull may train again.
    EXPECT_TRUE(shown(trainingWindow()->getWindow(), "Button_blue"));
    EXPECT_EQ(textOf(trainingWindow()->getWindow(), "Label_7"), "");
    // The point lies near the corner of the screen, outside the window's panel.
    tap({2, 2});
    frames(2);
    EXPECT_EQ(trainingWindow(), nullptr);
}

TEST_F(TameBullDialogsTest, TheHistoryListsThreeParagraphs) {
    TameBullHistoryDescLayer::showHistoryDescWindow();
    frames(1);
    auto* history = dynamic_cast<TameBullHistoryDescLayer*>(main->find(ScreenId::TameBullHistoryDescLayer));
    ASSERT_NE(history, nullptr);
    ASSERT_NE(history->getScrollView(), nullptr);
    const auto& items = history->getScrollView()->getInnerContainer()->getChildren();
    ASSERT_EQ(items.size(), 3U);
    // Each paragraph must reach the minimum height and have its "{0}" placeholder filled; the
    // search runs over all three, so a placeholder left in any of them fails.
    for (const auto& item : items) {
        EXPECT_GE(item->getContentSize().height, TameBullHistoryDescLayer::kMinItemHeight);
        // The rested bull's paragraph names its minutes of rest.
        auto* paragraph = ui_get_child_text(dynamic_cast<engine::Widget*>(item.get()), "Label_6");
        ASSERT_NE(paragraph, nullptr);
        EXPECT_EQ(paragraph->getString().find("{0}"), std::string::npos) << paragraph->getString();
    }
    EXPECT_FALSE(history->getMask()->isVisible());
}

}  // namespace
