/*
 * Checks a two-button switch, a bar of tabs with sub-tabs, and the fade actions for highlights.
 * The widget tests pass touches straight to onClick(), then look up parts of the layout by name
 * and read their brightness, colour, text or visibility. The bar also reports its choices through
 * a callback, which the fixture collects in a list. The fade tests need no scene, because they ask
 * the action for its increment at a given progress.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/HighLightActions.h"
#include "Classes/View/Widget/SettingSwitch.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"

using engine::Vec2;

namespace {

/// The middle of a widget in the world.
Vec2 middleOf(const engine::Widget* widget) {
    // The position marks the anchor, so the way from there to the middle is added: with anchor (0,
    // 0) and size 100 x 40 that is (50, 20), with a centred anchor nothing. The size is added
    // unscaled, so this holds for widgets drawn at their own size, and the widget must have a
    // parent.
    return widget->getParent()->convertToWorldSpace(widget->getPosition()) +
           Vec2((0.5f - widget->getAnchorPoint().x) * widget->getContentSize().width,
                (0.5f - widget->getAnchorPoint().y) * widget->getContentSize().height);
}

class SmallWidgetsTest : public test::ViewTest {
protected:
    // The texts are loaded in the base constructor, so they are there before TabBarTest creates
    // its bar.
    SmallWidgetsTest() { LanguageConfig::getInstance()->loadText("B100033=OK\nB100034=Cancel\n", true); }

    bool clickAt(SettingSwitch* toggle, Vec2 at) {
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(at);
        return toggle->onClick(touch.get());
    }
    bool clickAt(TabButtonWidget* bar, Vec2 at) {
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(at);
        return bar->onClick(touch.get());
    }
};

TEST_F(SmallWidgetsTest, ASwitchLightsTheButtonOfItsState) {
    SettingSwitch* toggle = add(SettingSwitch::create(), {20, 300});
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isOn());
    auto* layout = dynamic_cast<engine::Widget*>(toggle->getChildren().front().get());
    engine::Widget* on = ui_get_child_widget(layout, "button_on");
    engine::Widget* off = ui_get_child_widget(layout, "button_off");
    EXPECT_TRUE(off->isBright());
    EXPECT_FALSE(on->isBright());
    // The colours belong to the state and not to the button: the button of the current state gets
    // the red set and the other one the gray set, so a tap swaps them.
    EXPECT_EQ(ui_get_child_widget(off, "button_color")->getColor(), (engine::Color{255, 15, 14}));
    EXPECT_EQ(ui_get_child_widget(on, "button_bright")->getColor(), (engine::Color{163, 163, 163}));

    EXPECT_TRUE(clickAt(toggle, middleOf(on)));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(on->isBright());
    EXPECT_EQ(ui_get_child_widget(on, "button_gradient")->getColor(), (engine::Color{38, 1, 4}));
    EXPECT_EQ(ui_get_child_widget(off, "button_background")->getColor(), (engine::Color{171, 171, 171}));

    // Beside the buttons the switch takes the touch and stays; off the switch it does not take it.
    EXPECT_TRUE(clickAt(toggle, {40, 332}));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(clickAt(toggle, {20, 100}));
    EXPECT_TRUE(clickAt(toggle, middleOf(off)));
    EXPECT_FALSE(toggle->isOn());

    toggle->setSwitchName("B100033");
    EXPECT_EQ(ui_get_child_text(layout, "text_name")->getString(), "OK");
    EXPECT_TRUE(ui_is_visible(layout, "text_name"));
}

class TabBarTest : public SmallWidgetsTest {
protected:
    TabBarTest() {
        // The bar is a member with an initializer, so it already exists when the callback is set
        // here.
        bar->onTableButtonSelected = [this](int32_t tab, int32_t subTab) { chosen.emplace_back(tab, subTab); };
    }
    static engine::RefVector<TabButtonInfo> tabs(int32_t count, int32_t subTabs = 0) {
        engine::RefVector<TabButtonInfo> list;
        for (int32_t i = 0; i < count; ++i) {
            engine::RefVector<TabButtonInfo> second;
            for (int32_t j = 0; j < subTabs; ++j) second.emplace_back(TabButtonInfo::create("B100034"));
            list.emplace_back(TabButtonInfo::create("B100033", second));
        }
        return list;
    }
    engine::Widget* find(const std::string& path) {
        engine::Widget* widget = dynamic_cast<engine::Widget*>(bar->getChildren().front().get());
        for (size_t start = 0; widget && start < path.size();) {
            // Cuts the path at its slashes. For "Panel_3/Button_2" the first step takes 0 to 7 and
            // the second 8 to 16, where the minimum turns "no further slash" into the end of the
            // path. A name that is not found ends the loop and gives null.
            const size_t end = std::min(path.find('/', start), path.size());
            widget = ui_get_child_widget(widget, path.substr(start, end - start));
            start = end + 1;
        }
        return widget;
    }

    TabButtonWidget* bar = add(TabButtonWidget::create(), {0, 500});
    std::vector<std::pair<int32_t, int32_t>> chosen;
};

TEST_F(TabBarTest, AChoiceShowsItsRowsAndIsReportedOnce) {
    EXPECT_EQ(bar->getShowPartTotalH(), 0);
    EXPECT_EQ(bar->getTotalH(), 110);
    // One tab or seven have no panel, but the choice is reported.
    for (int32_t count : {1, 7}) {
        bar->setTabButtons(tabs(count));
        // Moves the choice away from (1, 1) first, since choosing the same pair again is not
        // reported; whatever this call reports is cleared below.
        bar->setTableButtonSelect(-1, -1);
        chosen.clear();
        bar->setTableButtonSelect(1, 1);
        EXPECT_EQ(chosen, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}})) << count;
        EXPECT_EQ(bar->getShowPartTotalH(), 0) << count;
    }

    bar->setTabButtons(tabs(3, 2));
    chosen.clear();
    bar->setTableButtonSelect(2, 2);
    bar->setTableButtonSelect(2, 2);
    EXPECT_EQ(chosen.size(), 1u);
    // The tab row alone takes 64, as checked at the end of this test, so the row of sub-tabs
    // accounts for the other 46.
    EXPECT_EQ(bar->getShowPartTotalH(), 110);
    EXPECT_TRUE(find("Panel_3")->isVisible());
    EXPECT_FALSE(find("Panel_2")->isVisible());
    auto* second = dynamic_cast<engine::Button*>(find("Panel_3/Button_2"));
    EXPECT_EQ(second->getTitleText(), "OK");
    EXPECT_TRUE(second->isBright());
    EXPECT_FALSE(find("Panel_3/Button_1")->isBright());
    EXPECT_FALSE(find("Panel_b2/Panel_21/Image_pic")->isVisible());
    EXPECT_TRUE(find("Panel_b2/Panel_22/Image_pic")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Text*>(find("Panel_b2/Panel_21/Label_name"))->getString(), "Cancel");

    // Without sub-tabs only the tab row shows.
    bar->setTabButtons(tabs(3));
    bar->setTableButtonSelect(1, 1);
    EXPECT_EQ(bar->getShowPartTotalH(), 64);
}

TEST_F(TabBarTest, ATapOnATabChoosesItsFirstSubTab) {
    bar->setTabButtons(tabs(4, 3));
    // Starts from the third sub-tab, so that the {4, 1} below can only come from the tap going
    // back to the first one and not from a sub-tab that was kept.
    bar->setTableButtonSelect(2, 3);
    chosen.clear();
    EXPECT_TRUE(clickAt(bar, middleOf(find("Panel_4/Button_4"))));
    EXPECT_EQ(chosen, (std::vector<std::pair<int32_t, int32_t>>{{4, 1}}));

    // A sub-tab is chosen but the tap is not reported as taken.
    chosen.clear();
    EXPECT_FALSE(clickAt(bar, middleOf(find("Panel_b3/Panel_32"))));
    EXPECT_EQ(chosen, (std::vector<std::pair<int32_t, int32_t>>{{4, 2}}));
    EXPECT_FALSE(clickAt(bar, {320, 100}));
}

TEST(HighLightToTest, AFadeAndItsReverseGoToTheHighlightAndBack) {
    const engine::Ref<HighLightTo> in = HighLightTo::create(0.5f, true);
    const engine::Ref<engine::Action> out = in->reverse();
    auto* back = dynamic_cast<HighLightTo*>(out.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getDuration(), 0.5);
    EXPECT_FLOAT_EQ(in->incrementAt(0), 0);
    // The increment runs from 0 to 0.3 going in and from 0.3 to 0 going back, so half way it is
    // 0.15 in either direction.
    EXPECT_FLOAT_EQ(in->incrementAt(1), 0.3f);
    EXPECT_FLOAT_EQ(back->incrementAt(0), 0.3f);
    EXPECT_FLOAT_EQ(back->incrementAt(1), 0);
    in->setIsHighLight(false);
    EXPECT_FLOAT_EQ(in->incrementAt(0.5f), 0.15f);

    const engine::Ref<engine::Action> red = RedHighLightTo::create(1, true)->clone();
    auto* copy = dynamic_cast<RedHighLightTo*>(red.get());
    // The cast succeeds only if clone() made the derived action; a copy of a plainer type would
    // give null here.
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isHighLight());
}

}  // namespace
