#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"

/// A screen written as every screen is: a layout, a text, and a button that sends a request once.
class HelperScreen : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(HelperScreen)
    using ScreenHelpers::child;

    bool init() {
        setTouchChainPriority(20);
        loadLayout(this, "new/league_main_07_league_war05_1");
        setText("Label_4", "No rows yet");
        show("Button_2");
        return root() != nullptr;
    }

    bool onClick(engine::Touch* touch) override {
        if (!clicked("Button_2", touch)) return false;
        if (isBusy(child("Button_2"))) return true;
        ++requests;
        showBusy(child("Button_2"), "ui_helper_reply");
        return true;
    }

    int32_t requests = 0;
};

/// The same screen written with the tables.
class TableScreen : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(TableScreen)
    using ScreenHelpers::child;
    using ScreenHelpers::fill;

    bool init() {
        setTouchChainPriority(20);
        loadLayout(this, "new/league_main_07_league_war05_1");
        fill({Fill::text("Label_4", "No rows yet"), Fill::key("Button_2", "helper_send")});
        return root() != nullptr;
    }

    bool onClick(engine::Touch* touch) override {
        return onClicks(touch,
                        {{"Button_2", "sendBtn_click", [this] { ++sent; }}, {"Label_4", "", [this] { ++labelTaps; }}});
    }

    int32_t sent = 0;
    int32_t labelTaps = 0;
};

/// A screen whose window is made apart from its layout, and answers its taps on that part.
class PartScreen : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(PartScreen)

    bool init() {
        setTouchChainPriority(20);
        addWidget(this, window, "new/league_main_07_league_war05_1");
        fill(window, {Fill::key("Button_2", "helper_send")});
        return window != nullptr;
    }

    bool onClick(engine::Touch* touch) override {
        return onClicks(window, touch, {{"Button_2", "sendBtn_click", [this] { ++sent; }}});
    }

    engine::Widget* window = nullptr;
    int32_t sent = 0;
};

namespace {

class ScreenHelpersTest : public test::ViewTest {
protected:
    /// A finger down and up at the point, through the chain: whether a screen took the tap.
    static bool tap(TouchChainOwner& chain, engine::Vec2 at) {
        const engine::Ref<engine::Touch> finger = engine::makeRef<engine::Touch>(at);
        chain.chainTouchesBegan({finger.get()}, nullptr);
        return chain.chainTouchesEnded({finger.get()}, nullptr);
    }
    /// The middle of the widget on the screen.
    static engine::Vec2 middleOf(engine::Widget* widget) {
        return widget->convertToWorldSpace({widget->getContentSize().width / 2, widget->getContentSize().height / 2});
    }
};

TEST_F(ScreenHelpersTest, AScreenIsAFewLines) {
    HelperScreen* screen = add(HelperScreen::create());
    ASSERT_NE(screen, nullptr);
    TouchChainOwner chain;
    chain.addTouchChainNode(screen);
    EXPECT_EQ(screen->child<engine::Text>("Label_4")->getString(), "No rows yet");

    auto* button = screen->child<engine::Button>("Button_2");
    const engine::Vec2 middle = middleOf(button);

    EXPECT_TRUE(tap(chain, middle));
    EXPECT_EQ(screen->requests, 1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button));
    // The waiting button is dimmed, and a repeated tap sends nothing until the reply.
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(tap(chain, middle));
    EXPECT_EQ(screen->requests, 1);
    EXPECT_FALSE(tap(chain, {2, 2}));

    notify("ui_helper_reply");
    EXPECT_TRUE(tap(chain, middle));
    EXPECT_EQ(screen->requests, 2);
}

}  // namespace

namespace {

TEST_F(ScreenHelpersTest, TablesFillTheLayoutAndAnswerTaps) {
    using Fill = ScreenHelpers::Fill;
    LanguageConfig::getInstance()->loadText("helper_send=Send\n", true);
    TableScreen* screen = add(TableScreen::create());
    ASSERT_NE(screen, nullptr);
    TouchChainOwner chain;
    chain.addTouchChainNode(screen);
    auto* label = screen->child<engine::Text>("Label_4");
    auto* button = screen->child<engine::Button>("Button_2");
    EXPECT_EQ(label->getString(), "No rows yet");
    // A key's text, on the button that the layout hides: the fill shows it.
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getTitleText(), "Send");

    EXPECT_TRUE(tap(chain, middleOf(button)));
    EXPECT_EQ(screen->sent, 1);
    EXPECT_EQ(screen->labelTaps, 0);
    EXPECT_TRUE(tap(chain, middleOf(label)));
    EXPECT_EQ(screen->sent, 1);
    EXPECT_EQ(screen->labelTaps, 1);
    // A dimmed button is no click, and a tap on no line is not taken.
    button->setBright(false);
    EXPECT_FALSE(tap(chain, middleOf(button)));
    EXPECT_EQ(screen->sent, 1);
    EXPECT_FALSE(tap(chain, {2, 2}));

    // Hiding by the table; a widget that the layout lacks is a failed check of the table's own place, and the rest of
    // the table still runs.
    screen->fill({Fill::hidden("Label_4")});
    EXPECT_FALSE(label->isVisible());
    screen->fill({Fill::shown("Label_none"), Fill::shown("Label_4")});
    expectFault("ScreenHelpersTest.cpp");
    EXPECT_TRUE(label->isVisible());
}

}  // namespace

namespace {

TEST_F(ScreenHelpersTest, AClickTableAnswersOnAPartOfTheLayout) {
    PartScreen* screen = add(PartScreen::create());
    ASSERT_NE(screen, nullptr);
    TouchChainOwner chain;
    chain.addTouchChainNode(screen);
    auto* button = dynamic_cast<engine::Button*>(screen->window->findWidget("Button_2"));
    ASSERT_NE(button, nullptr);
    const engine::Vec2 middle = middleOf(button);
    EXPECT_TRUE(tap(chain, middle));
    EXPECT_EQ(screen->sent, 1);
    // A hidden part takes no taps.
    screen->window->setVisible(false);
    EXPECT_FALSE(tap(chain, middle));
    EXPECT_EQ(screen->sent, 1);
}

TEST_F(ScreenHelpersTest, AnArmatureStandsWhereItIsPutAndPlays) {
    auto* parent = add(engine::Widget::create());
    ArmatureWidget* glow = game::ui::playArmature(parent, "right_mission_01", {30, 40}, 7, "right_01");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getParent(), parent);
    EXPECT_EQ(glow->getLocalZOrder(), 7);
    EXPECT_EQ(glow->getPosition(), engine::Vec2(30, 40));
    EXPECT_TRUE(glow->isVisible());
    ASSERT_NE(glow->getAnimation(), nullptr);
    EXPECT_EQ(glow->getAnimation()->getCurrentMovementName(), "right_01");
    EXPECT_EQ(game::ui::playArmature(nullptr, "right_mission_01", {}), nullptr);
}

}  // namespace
