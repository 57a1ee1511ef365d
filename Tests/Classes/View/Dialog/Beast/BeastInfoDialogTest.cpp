#include <utility>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/View/Dialog/Beast/BeastInfoDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

class BeastInfoDialogTest : public test::GameViewTest {
protected:
    BeastInfoDialogTest() {
        main = add(MainScene::create());
        frames(1);
    }
    ~BeastInfoDialogTest() override {
        main->removeFromParent();
        frames(1);
    }

    static int32_t beastRow() {
        const auto& rows = BeastConfig::getBeastConfigs();
        return rows.empty() ? 0 : rows.begin()->first;
    }
    /// The window's top and bottom edges on the screen.
    static std::pair<float, float> edges(const engine::Widget* window) {
        const engine::Rect box = window->getBoundingBox();
        return {box.maxY(), box.minY()};
    }

    MainScene* main = nullptr;
};

// A view to read only has no button band: the window ends under the description and keeps its middle, and the
// assign button brings the band back.
TEST_F(BeastInfoDialogTest, TheWindowHoldsTheButtonBandOnlyWhileAButtonShows) {
    BeastInfoDialog* dialog = BeastInfoDialog::showWindow(beastRow());
    ASSERT_NE(dialog, nullptr);
    engine::Widget* window = dialog->getWindow();
    ASSERT_NE(window, nullptr);
    const auto [readTop, readBottom] = edges(window);
    EXPECT_FALSE(ui_is_visible(window, "Button_lan"));

    dialog->showAllocation();
    const auto [pickTop, pickBottom] = edges(window);
    EXPECT_TRUE(ui_is_visible(window, "Button_lan"));
    const engine::Widget* button = ui_get_child_widget(window, "Button_lan");
    ASSERT_NE(button, nullptr);
    const float band = button->getContentSize().height;
    EXPECT_FLOAT_EQ(pickTop - pickBottom, readTop - readBottom + band);
    EXPECT_FLOAT_EQ(pickTop + pickBottom, readTop + readBottom);
    // The button stands inside the window, under the description.
    const engine::Widget* description = ui_get_child_widget(window, "Label_des");
    ASSERT_NE(description, nullptr);
    EXPECT_GT(button->getBoundingBox().minY(), 0);
    EXPECT_LT(button->getBoundingBox().maxY(), description->getBoundingBox().minY());

    dialog->hideAllBtn();
    EXPECT_EQ(edges(window), std::make_pair(readTop, readBottom));
}

}  // namespace
