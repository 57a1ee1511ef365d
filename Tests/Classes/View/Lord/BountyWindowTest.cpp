// The bounty window of a captured hero, on the whole client offline: the slider, the typed amount and the
// confirmation that sends the offer.

#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Lord/BountyWindowWidget.h"
#include "Classes/View/Lord/HeroPopupWindowWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using test::textOf;

/// The content's least bounty.
constexpr double kMinimum = 1000;

// Opens the bounty window over the main scene, works it with drags, taps, keys and keyboard
// notifications, and reads back the amount, the labels, the slider and the commands sent. A test
// sets the gold before it calls show, since a window that is kept does not enable its button again
// when the gold grows later. Slider and typed text both change the one bounty that getBounty
// returns. The confirm button only opens a second popup, whose right button sends the offer.
class BountyWindowTest : public test::AllianceViewTest {
protected:
    // Puts the gold in as a resource record and checks that the village reports the same amount. A
    // failed ASSERT ends only this helper, not the test that called it.
    void holdGold(const std::string& amount) {
        GameUser::getInstance()->getResource()->fromValueVector(
            {ValueMap{{"rss_id", 600004}, {"rss_value", std::stod(amount)}}});
        ASSERT_DOUBLE_EQ(GameUser::getInstance()->getVillage()->getGold(), std::stod(amount));
    }
    // Lets one frame pass before looking for the popup layer. The result is null when the layer is
    // not found, so the tests assert it before use.
    BountyWindowWidget* show() {
        CommonPopupLayer::showBounty();
        frames(1);
        auto* layer = dynamic_cast<CommonPopupLayer*>(main->find(ScreenId::CommonPopupLayer));
        return layer ? layer->getWindow<BountyWindowWidget>(CommonPopupLayer::kBountySlot) : nullptr;
    }
    engine::EditBox* box(BountyWindowWidget* window) {
        return dynamic_cast<engine::EditBox*>(ui_get_child_widget(window, "EditBox_s"));
    }
    engine::Slider* slider(BountyWindowWidget* window) { return ui_get_child_slider(window, "Slider_30"); }
    /// Drags the slider's knob from its left end to a share of its length.
    void slideTo(BountyWindowWidget* window, float share) {
        // A share above 1 ends the drag beyond the bar: 1.2 lets go a fifth of its length past the
        // right end, where the slider stops at 100. The drag begins at the left end, so the knob
        // has to be there.
        engine::Slider* bar = slider(window);
        const engine::Size size = bar->getContentSize();
        drag(bar->convertToWorldSpace({0, size.height / 2}),
             bar->convertToWorldSpace({size.width * share, size.height / 2}));
    }
    /// Taps the amount; the device tells of its keyboard, which empties the box.
    void typeInto(BountyWindowWidget* window, const std::string& text) {
        // The notification has to come before the text, or it would wipe what was typed. It also
        // makes a second call replace the earlier amount instead of adding digits to it.
        tapOn(box(window));
        notify(note::kUiKeyboardDidShow);
        type(text);
    }
    /// The return key, after which the device tells that its keyboard went.
    void pressReturn() {
        press(engine::Key::Enter);
        notify(note::kUiKeyboardDidHide);
    }
    HeroPopupWindowWidget* confirmation() {
        auto* layer = dynamic_cast<CommonPopupLayer*>(main->find(ScreenId::CommonPopupLayer));
        return layer ? layer->getWindow<HeroPopupWindowWidget>(CommonPopupLayer::kHeroPopupSlot) : nullptr;
    }
};

TEST_F(BountyWindowTest, TheSliderSpansFromTheMinimumToTheGoldAndShowsWhatRemains) {
    holdGold("50000");
    BountyWindowWidget* window = show();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ui_get_child_widget(window, "Button_1")->isBright());
    EXPECT_EQ(window->getText(), "1,000");
    EXPECT_EQ(textOf(window, "Label_2"), "49,000");
    slideTo(window, 0.5F);
    // Reads the percentage back instead of assuming 50, since the exact place where the knob lands
    // is not what is tested; the bounds only ensure that it moved to around the middle.
    const int32_t percent = slider(window)->getPercent();
    ASSERT_GT(percent, 30);
    ASSERT_LT(percent, 70);
    // The slider covers the 49,000 between minimum and gold, 490 for each percent: at 50 the
    // bounty is 25,500 and 24,500 remains.
    const double expected = kMinimum + std::ceil(49'000.0 * percent / 100);
    EXPECT_DOUBLE_EQ(window->getBounty(), expected);
    EXPECT_EQ(window->getText(), num_to_english_text(expected));
    EXPECT_EQ(textOf(window, "Label_2"), num_to_english_text(50'000 - expected));
    slideTo(window, 1.2F);
    EXPECT_EQ(window->getText(), "50,000");
    EXPECT_EQ(textOf(window, "Label_2"), "0");
}

TEST_F(BountyWindowTest, TypedAmountsAreReformattedAndKeptWithinTheGoldAndOnReturnAboveTheMinimum) {
    holdGold("50000");
    BountyWindowWidget* window = show();
    ASSERT_NE(window, nullptr);
    typeInto(window, "12345");
    EXPECT_EQ(window->getText(), "12,345");
    // 12,345 of 50,000 is 24.69 percent, and the slider holds the whole part.
    EXPECT_EQ(slider(window)->getPercent(), 24);  // 12,345 of the gold
    // More than the gold is cut down during typing already, without the return key.
    typeInto(window, "1000000");
    EXPECT_EQ(window->getText(), "50,000");
    EXPECT_EQ(slider(window)->getPercent(), 100);
    // Below the minimum while typing; the return key lifts it to the minimum and the slider to its start.
    typeInto(window, "500");
    EXPECT_EQ(window->getText(), "500");
    pressReturn();
    EXPECT_DOUBLE_EQ(window->getBounty(), kMinimum);
    EXPECT_EQ(slider(window)->getPercent(), 0);
}

TEST_F(BountyWindowTest, ConfirmingAsksFirstAndOnlyTheConfirmationSendsTheBounty) {
    holdGold("12345");
    BountyWindowWidget* window = show();
    ASSERT_NE(window, nullptr);
    slideTo(window, 1.2F);
    EXPECT_DOUBLE_EQ(window->getBounty(), 12'345);
    // Empties the list of sent messages, so that the count of one further down covers the
    // confirmation alone.
    socket->takeSent();
    tapOn(ui_get_child_widget(window, "Button_1"));
    EXPECT_FALSE(window->isVisible());
    HeroPopupWindowWidget* popup = confirmation();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(textOf(popup, "Label_51"), "12,345");
    // Nothing has been sent although the popup is open, so the first tap by itself commits no
    // gold.
    EXPECT_TRUE(takeCommands().empty());
    tapOn(ui_get_child_widget(popup, "Button_right"));
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "bfc");
    // The full slider gives 1,000 + 11,345, all of the gold, and the command carries it as a plain
    // number without the comma of the label.
    EXPECT_EQ(sent[0].getParams().at("add_bounty").asLongLong(), 12'345);
}

TEST_F(BountyWindowTest, TooLittleGoldGreysTheConfirmForAsLongAsTheWindowIsKept) {
    holdGold("500");
    BountyWindowWidget* window = show();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(ui_get_child_widget(window, "Button_1")->isBright());
    EXPECT_FALSE(slider(window)->isEnabled());
    // With 500 gold the minimum of 1,000 is out of reach, so the window starts at 0 and not at the
    // minimum.
    EXPECT_DOUBLE_EQ(window->getBounty(), 0);
    EXPECT_EQ(window->getText(), "0");
    // The window staying visible shows that the tap was ignored, as a working confirm hides it.
    tapOn(ui_get_child_widget(window, "Button_1"));
    EXPECT_TRUE(window->isVisible());
    // Typing and returning shows the minimum, which the grey button still does not send.
    typeInto(window, "200");
    pressReturn();
    EXPECT_DOUBLE_EQ(window->getBounty(), kMinimum);
    CommonPopupLayer::hideBounty();
    holdGold("90000");
    // Hiding keeps the window, so the same object returns, with its button still grey in spite of
    // 90,000 gold.
    EXPECT_EQ(show(), window);
    EXPECT_FALSE(ui_get_child_widget(window, "Button_1")->isBright());
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(BountyWindowTest, GoldEqualToTheMinimumPlacesTheSliderAtItsStart) {
    holdGold("1000");
    BountyWindowWidget* window = show();
    ASSERT_NE(window, nullptr);
    // With gold equal to the minimum the slider's range is zero wide, so a share of it would be 0
    // divided by 0; the start is expected, although the amount is all of the gold.
    typeInto(window, "1000");
    pressReturn();
    EXPECT_DOUBLE_EQ(window->getBounty(), kMinimum);
    EXPECT_EQ(slider(window)->getPercent(), 0);
}

}  // namespace
