#include "Classes/Constants/Notify.h"
#include "Classes/View/TouchChainOwner.h"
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

namespace {

class ScreenHelpersTest : public test::ViewTest {};

TEST_F(ScreenHelpersTest, AScreenIsAFewLines) {
    HelperScreen* screen = add(HelperScreen::create());
    ASSERT_NE(screen, nullptr);
    TouchChainOwner chain;
    chain.addTouchChainNode(screen);
    EXPECT_EQ(screen->child<engine::Text>("Label_4")->getString(), "No rows yet");

    auto* button = screen->child<engine::Button>("Button_2");
    const engine::Vec2 middle =
        button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
    const auto tap = [&](engine::Vec2 at) {
        const engine::Ref<engine::Touch> finger = engine::makeRef<engine::Touch>(at);
        chain.chainTouchesBegan({finger.get()}, nullptr);
        return chain.chainTouchesEnded({finger.get()}, nullptr);
    };

    EXPECT_TRUE(tap(middle));
    EXPECT_EQ(screen->requests, 1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button));
    // The waiting button is dimmed, and a repeated tap sends nothing until the reply.
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(tap(middle));
    EXPECT_EQ(screen->requests, 1);
    EXPECT_FALSE(tap({2, 2}));

    notify("ui_helper_reply");
    EXPECT_TRUE(tap(middle));
    EXPECT_EQ(screen->requests, 2);
}

}  // namespace
