/*
 * Checks how the player's consent is asked for in one window and withdrawn in another. The consent
 * is a short text kept by GameUser, its first character for the terms and its second for the
 * privacy policy, where "1" means agreed. The tests set that text, open a window, tap it and
 * compare the new text that goes to the server with the "sp" command. Giving both consents closes
 * the asking window, while withdrawing one ends the game.
 */
#include <string>

#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Config/CDNDataManager.h"
#include "Classes/View/Dialog/PolicyConfirmWindow.h"
#include "Classes/View/Dialog/SettingPolicyConfirmWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/WebView.h"
#include "Tests/Classes/Controller/ControllerTest.h"

namespace {

// Starts each test with the consent switched on and an empty socket, so that what a test reads was
// sent by its own taps.
class PolicyWindowTest : public test::ControllerTest {
protected:
    PolicyWindowTest() {
        GameUser::getInstance()->setProvisionOpen(true);
        socket->takeSent();
    }

    PolicyConfirmWindow* consent() const {
        return dynamic_cast<PolicyConfirmWindow*>(main->find(ScreenId::PolicyConfirmWindow));
    }
    // Stores the text first, because showWindow decides by it whether there is anything to ask.
    // Returns null when no window opened.
    PolicyConfirmWindow* ask(const std::string& provision) {
        GameUser::getInstance()->setProvision(provision);
        PolicyConfirmWindow::showWindow();
        frames(1);
        return consent();
    }
    // True while this consent can still be given; an agreed one is no longer bright. The window
    // must be open, since consent() is used here without a check for null.
    bool waits(const char* button) const {
        const auto* widget = ui_get_child_button(consent()->getWindow(), button);
        return widget && widget->isBright();
    }
    void tapOn(engine::Widget* root, const char* name) {
        const engine::Node* node = ui_get_child_widget(root, name);
        ASSERT_NE(node, nullptr) << name;
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(1);
    }
    /// The consents sent since the last look.
    std::vector<std::string> provisionsSent() {
        // Requests of other commands are taken from the socket too and dropped.
        std::vector<std::string> sent;
        for (const auto& request : socket->takeSent()) {
            if (request.getCommand() == "sp") sent.push_back(request.getParams().at("provision").asString());
        }
        return sent;
    }
};

// Each position is judged by itself. "1" agrees to the terms, but its missing second character
// leaves the privacy policy pending; "x1" does the reverse, and the third character of "111"
// changes nothing.
TEST_F(PolicyWindowTest, OnlyTheAgreedCharacterCountsAsAgreed) {
    struct Case {
        const char* provision;
        // True where the consent is still pending, not where it was given.
        bool terms;
        bool privacy;
    };
    // Only "1" is agreed: a text of another shape leaves what it does not agree to, never nothing to tick.
    for (const Case& c :
         {Case{"", true, true}, Case{"00", true, true}, Case{"01", true, false}, Case{"10", false, true},
          Case{"11", false, false}, Case{"1", false, true}, Case{"x1", true, false}, Case{"111", false, false}}) {
        SCOPED_TRACE(c.provision);
        const PolicyConfirmWindow::Pending pending = PolicyConfirmWindow::pendingOf(c.provision);
        EXPECT_EQ(pending.terms, c.terms);
        EXPECT_EQ(pending.privacy, c.privacy);
    }
}

TEST_F(PolicyWindowTest, NothingIsAskedWhenAllIsAgreedOrTheConsentIsOff) {
    EXPECT_EQ(ask("11"), nullptr);
    // With "00" both consents are missing, so only the switch can be what keeps the window away.
    GameUser::getInstance()->setProvisionOpen(false);
    EXPECT_EQ(ask("00"), nullptr);
    EXPECT_TRUE(provisionsSent().empty());
}

TEST_F(PolicyWindowTest, EachTickGoesToTheServerAndTheWindowGoesOnceBothAreGiven) {
    ASSERT_NE(ask("00"), nullptr);
    // The frame's mask dims what lies under the window.
    const engine::Color dimmed = pixel(10, 10);
    // The same pixel is read with and without the mask. Its green must rise by more than 10, so
    // that a mask too faint to notice fails.
    consent()->getMask()->setVisible(false);
    EXPECT_GT(pixel(10, 10).g, dimmed.g + 10);
    consent()->getMask()->setVisible(true);
    EXPECT_TRUE(waits("Button_top1"));
    EXPECT_TRUE(waits("Button_top2"));
    // The lower tick stands for the second character: "00" becomes "01", and the first one is left
    // as it was.
    tapOn(consent()->getWindow(), "Button_top2");
    EXPECT_EQ(provisionsSent(), std::vector<std::string>{"01"});
    ASSERT_NE(consent(), nullptr);
    EXPECT_FALSE(waits("Button_top2"));
    // An agreed tick is no button any more: nothing goes, and the touch stays in the window.
    tapOn(consent()->getWindow(), "Button_top2");
    EXPECT_TRUE(provisionsSent().empty());
    tapOn(consent()->getWindow(), "Button_top1");
    EXPECT_EQ(provisionsSent(), std::vector<std::string>{"11"});
    frames(2);
    EXPECT_EQ(consent(), nullptr);
    // The test feeds in no answer from the server, so the player's own text changes as the tick is
    // sent.
    EXPECT_EQ(GameUser::getInstance()->getProvision(), "11");

    // One consent is given beforehand: the window still opens, with only the other tick waiting.
    ASSERT_NE(ask("01"), nullptr);
    EXPECT_TRUE(waits("Button_top1"));
    EXPECT_FALSE(waits("Button_top2"));
    tapOn(consent()->getWindow(), "Button_top1");
    EXPECT_EQ(provisionsSent(), std::vector<std::string>{"11"});
}

TEST_F(PolicyWindowTest, WithdrawingAConsentTakesBackThatOneAloneAndEndsTheGame) {
    CDNDataManager::getInstance()->addCDNData(
        {{"terms_of_use", "http://127.0.0.1:1/terms_of_use"}, {"privacy_policy", "http://127.0.0.1:1/privacy_policy"}});
    struct Case {
        const char* provision;
        int32_t kind;
        const char* sent;
    };
    // Each kind clears its own character: for "11" the privacy policy leaves "10" and the terms
    // leave "01".
    for (const Case& c : {Case{"11", SettingPolicyConfirmWindow::kPrivacyPolicy, "10"},
                          Case{"11", SettingPolicyConfirmWindow::kTermsOfUse, "01"},
                          // Consent that was withdrawn before stays withdrawn.
                          Case{"01", SettingPolicyConfirmWindow::kPrivacyPolicy, "00"}}) {
        SCOPED_TRACE(c.provision);
        GameUser::getInstance()->setProvision(c.provision);
        SettingPolicyConfirmWindow::showWindow(c.kind);
        frames(1);
        auto* window = dynamic_cast<SettingPolicyConfirmWindow*>(main->find(ScreenId::SettingPolicyConfirmWindow));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->getWebView(), nullptr);
        // Drops what opening the window may have sent, so that only the withdrawal is compared
        // below.
        socket->takeSent();
        tapOn(window->getWindow(), "Image_kuang2");
        // The page and the button are out of sight while the question that confirmTop answers is
        // open.
        EXPECT_FALSE(window->getWebView()->isVisible());
        EXPECT_FALSE(ui_is_visible(window->getWindow(), "Image_kuang2"));
        confirmTop();
        frames(1);
        EXPECT_EQ(provisionsSent(), std::vector<std::string>{c.sent});
        EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
        // Closed by hand, so that the next case opens a window for its own kind.
        main->closeSettingPolicyConfirmWindow();
        frames(2);
    }
}

}  // namespace
