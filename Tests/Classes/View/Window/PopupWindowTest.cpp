#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ui/Widgets.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Classes/View/Window/CommonConfirmEventWindow.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Classes/View/Window/TutorialWindowWidget.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/GameTest.h"

using engine::Touch;
using engine::Vec2;

/// A panel under the popup layer that counts the clicks that reach it.
class PanelUnderPopups : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(PanelUnderPopups)
    bool init() {
        setTouchChainPriority(100);
        setContentSize(engine::Director::getInstance()->getVisibleSize());
        return true;
    }
    bool onClick(Touch*) override {
        ++clicks;
        return true;
    }
    int32_t clicks = 0;
};

/// A window that closes the windows named by the test while it answers a tap.
class SelfClosingWindow : public AbstractWindowWidget {
public:
    CREATE_WITH_INIT(SelfClosingWindow)
    bool init(bool hideable) {
        hideable_ = hideable;
        setContentSize({200, 200});
        return true;
    }
    bool onClickAndClose(Touch*) override {
        if (onTap) onTap();
        return closes;
    }
    bool onClickAndStay(Touch*) override { return true; }

    std::function<void()> onTap;
    bool closes = false;
};

namespace {

Vec2 middleOf(const engine::Widget* widget) {
    const engine::Rect box = ui_get_rect(widget);
    return widget->convertToWorldSpace(widget->getAnchorPointInPoints() +
                                       Vec2(box.size.width / 2, box.size.height / 2) + box.origin);
}

class PopupWindowTest : public test::ViewTest {
protected:
    PopupWindowTest() {
        LanguageConfig::getInstance()->loadText(
            "W10000=Notice\nB100033=OK\nB100034=Cancel\nA10005=Please confirm\nT1=A short text.\n", true);
        main = add(MainScene::create());
        // The popup layer comes in the scene's second stage.
        seconds(1.1F);
        layer = main->getPopupLayer();
        panel = PanelUnderPopups::create();
        main->addChild(panel, panel->getTouchChainPriority(), panel->getTouchChainPriority());
        main->addTouchChainNode(panel);
    }
    ~PopupWindowTest() override { WindowController::getInstance()->setPopupLayer(nullptr); }

    /// A finger on the screen, through the main scene and its touch chain.
    void tapAt(Vec2 at) { tap(at); }
    engine::CallAction* counting(int32_t* count) {
        return engine::call([count] { ++*count; });
    }
    static engine::Widget* body(BaseAdaptiveWindowWidget* window) { return window->getBody(); }

    MainScene* main = nullptr;
    PopupLayer* layer = nullptr;
    PanelUnderPopups* panel = nullptr;
};

TEST_F(PopupWindowTest, WindowsStackHideAndComeBackInOrder) {
    auto* first = SelfClosingWindow::create(true);
    auto* second = SelfClosingWindow::create(false);
    auto* third = SelfClosingWindow::create(true);
    first->setMaskOpacity(120);
    layer->showWindow(first);
    EXPECT_EQ(first->getTag(), 10000);
    EXPECT_EQ(first->getLocalZOrder(), 10000);
    EXPECT_EQ(layer->getMask()->getOpacity(), 120);
    EXPECT_EQ(first->getPosition(), Vec2(0, layer->getContentSize().height - 170));

    layer->showWindow(second);
    layer->showWindow(third);
    EXPECT_EQ(second->getTag(), 10001);
    EXPECT_EQ(third->getTag(), 10002);
    EXPECT_FALSE(first->isVisible());
    // The second may not be hidden, so it stays under the third.
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(layer->getMask()->getOpacity(), 180);

    // Closing one in the middle keeps the order of the rest; the mask waits at 175 for the top one.
    notify(note::kUiCloseWindow, ValueMap{{"id", 10001}});
    EXPECT_THAT(layer->getWindows(), testing::ElementsAre(first, third));
    EXPECT_EQ(layer->getMask()->getOpacity(), 180);
    notify(note::kUiCloseWindow, ValueMap{{"id", 10002}});
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(layer->getMask()->getOpacity(), 120);
    EXPECT_TRUE(layer->getMask()->isVisible());

    // Unknown tags and a close without an id change nothing; tags are never given twice.
    notify(note::kUiCloseWindow, ValueMap{{"id", 4}});
    notify(note::kUiCloseWindow);
    EXPECT_EQ(layer->getWindows().size(), 1U);
    auto* fourth = SelfClosingWindow::create(true);
    layer->showWindow(fourth);
    EXPECT_EQ(fourth->getTag(), 10003);

    notify(note::kUiCloseAllWindow);
    EXPECT_TRUE(layer->getWindows().empty());
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(layer->getMask()->getOpacity(), 175);
    EXPECT_FALSE(layer->getMask()->isVisible());
    layer->getMask()->setOpacity(90);
    layer->closeAllWindows();
    EXPECT_EQ(layer->getMask()->getOpacity(), 90);
}

TEST_F(PopupWindowTest, ATapGoesToTheTopWindowAndNeverBelowIt) {
    tapAt({320, 100});
    EXPECT_EQ(panel->clicks, 1);

    int32_t ok = 0;
    WindowController::getInstance()->showAlertWindow("W10000", "T1", counting(&ok), "B100033");
    ASSERT_EQ(layer->getWindows().size(), 1U);
    auto* alert = dynamic_cast<CommonAlertWindowWidget*>(layer->getWindows().back());
    ASSERT_TRUE(alert);
    EXPECT_EQ(ui_get_child_text(body(alert), "Label_Title")->getString(), "Notice");
    EXPECT_EQ(ui_get_child_text(body(alert), "Label_text")->getString(), "A short text.");

    // Beside the window, on the window's frame: taken, nothing closes, nothing reaches the panel.
    tapAt({320, 40});
    tapAt(middleOf(ui_get_child_widget(body(alert), "Label_Title")));
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(layer->getWindows().size(), 1U);
    EXPECT_EQ(ok, 0);

    // A drag that ends far from where it began is no click.
    drag(middleOf(alert->getButton()), middleOf(alert->getButton()) + Vec2(0, 200));
    EXPECT_EQ(ok, 0);

    tapAt(middleOf(alert->getButton()));
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(layer->getWindows().empty());
    tapAt({320, 100});
    EXPECT_EQ(panel->clicks, 2);
}

TEST_F(PopupWindowTest, AWindowMayCloseItselfAndOthersDuringItsTap) {
    auto* under = SelfClosingWindow::create(true);
    auto* top = SelfClosingWindow::create(true);
    layer->showWindow(under);
    layer->showWindow(top);
    top->onTap = [&] {
        top->doCloseWindow();
        layer->closeWindow(under->getTag());
    };
    top->closes = true;
    tapAt({320, 100});
    EXPECT_TRUE(layer->getWindows().empty());
    EXPECT_FALSE(layer->getMask()->isVisible());

    // Closing every window from inside the tap.
    auto* another = SelfClosingWindow::create(true);
    layer->showWindow(another);
    another->onTap = [&] { notify(note::kUiCloseAllWindow); };
    another->closes = true;
    tapAt({320, 100});
    EXPECT_TRUE(layer->getWindows().empty());
}

TEST_F(PopupWindowTest, ConfirmationsFireAtMostOneCallback) {
    struct Case {
        const char* what;
        const char* place;
        bool withClose;
        int32_t confirms, cancels, closes;
    };
    for (const Case& c : {Case{"confirm", "confirm", true, 1, 0, 0}, Case{"cancel", "cancel", true, 0, 1, 0},
                          Case{"close", "Button_close", true, 0, 0, 1},
                          Case{"close without its callback", "Button_close", false, 0, 1, 0}}) {
        SCOPED_TRACE(c.what);
        int32_t confirms = 0, cancels = 0, closes = 0;
        WindowController::getInstance()->showConfirmWindow("A10005", "T1", counting(&confirms), counting(&cancels),
                                                           "B100033", "B100034",
                                                           c.withClose ? counting(&closes) : nullptr, true);
        auto* window = dynamic_cast<CommonConfirmWindowWidget*>(layer->getWindows().back());
        ASSERT_TRUE(window);
        engine::Widget* target = std::string(c.place) == "confirm"  ? window->getConfirmButton()
                                 : std::string(c.place) == "cancel" ? window->getCancelButton()
                                                                    : ui_get_child_widget(body(window), c.place);
        const Vec2 at = middleOf(target);
        EXPECT_TRUE(window->onClickAndClose(engine::makeRef<Touch>(at).get()));
        // A second tap before the window has gone runs nothing more.
        EXPECT_TRUE(window->onClickAndClose(engine::makeRef<Touch>(at).get()));
        EXPECT_EQ(std::tie(confirms, cancels, closes), std::tie(c.confirms, c.cancels, c.closes));
        layer->closeAllWindows();
    }
}

TEST_F(PopupWindowTest, ConfirmationButtonsTakeTheirColoursAndPlaces) {
    auto* right =
        CommonConfirmWindowWidget::create("A10005", "T1", nullptr, nullptr, "B100033", "B100034", nullptr, true);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->getConfirmButton()->getName(), "Button_b");
    EXPECT_EQ(right->getConfirmButton()->getParent()->getName(), "Panel_right");
    EXPECT_EQ(right->getCancelButton()->getName(), "Button_g");
    EXPECT_EQ(right->getCancelButton()->getParent()->getName(), "Panel_left");

    auto* left = CommonConfirmWindowOKLeftWidget::create("A10005", "T1", nullptr, nullptr, "B100033", "B100034");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->getConfirmButton()->getName(), "Button_r");
    EXPECT_EQ(left->getConfirmButton()->getParent()->getName(), "Panel_left");
    EXPECT_EQ(left->getCancelButton()->getName(), "Button_b");
    EXPECT_EQ(
        ui_get_child_text(dynamic_cast<engine::Widget*>(left->getConfirmButton()->getParent()), "Label")->getString(),
        "OK");

    // The yellow button shows alone, although it is none of the three others.
    auto* yellow = CommonAlertWindowWidget::create("W10000", "T1", nullptr, "B100033", true, true, false);
    ASSERT_TRUE(yellow);
    EXPECT_EQ(yellow->getButton()->getName(), "Button_y");
    EXPECT_TRUE(yellow->getButton()->isVisible());
    for (const char* name : {"Button_b", "Button_r", "Button_g"}) {
        EXPECT_FALSE(ui_get_child_widget(yellow->getButtonsPanel(), name)->isVisible()) << name;
    }
    EXPECT_FALSE(ui_get_child_widget(body(yellow), "Button_close")->isVisible());
}

TEST_F(PopupWindowTest, EventWindowsPostOnTheNextFrame) {
    std::vector<std::string> posted;
    for (const char* name : {"ok_event", "cancel_event"}) {
        observe(layer, name, [&posted, name](engine::Payload) { posted.emplace_back(name); });
    }
    WindowController::getInstance()->showConfirmWindow("A10005", "T1", std::string("ok_event"), "cancel_event",
                                                       "B100033", "B100034", "");
    auto* window = dynamic_cast<CommonConfirmEventWindow*>(layer->getWindows().back());
    ASSERT_TRUE(window);
    // Without a close notification the close button posts the cancel one, once the window has gone.
    EXPECT_TRUE(layer->onClick(engine::makeRef<Touch>(middleOf(ui_get_child_widget(body(window), "Button_close")))));
    EXPECT_TRUE(layer->getWindows().empty());
    EXPECT_THAT(posted, testing::IsEmpty());
    frames();
    EXPECT_THAT(posted, testing::ElementsAre("cancel_event"));

    WindowController::getInstance()->showConfirmWindow("A10005", "T1", std::string(), "", "B100033", "B100034", "");
    window = dynamic_cast<CommonConfirmEventWindow*>(layer->getWindows().back());
    tapAt(middleOf(window->getRightButton()));
    frames();
    EXPECT_TRUE(layer->getWindows().empty());
    EXPECT_THAT(posted, testing::ElementsAre("cancel_event"));
}

TEST_F(PopupWindowTest, TheWindowGrowsWithItsText) {
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "A line of the message that wraps. ";
    LanguageConfig::getInstance()->loadText("T2=" + longText + "\n", true);

    auto* small = CommonAlertWindowWidget::create("W10000", "T1", nullptr, "B100033");
    ASSERT_TRUE(small);
    EXPECT_EQ(body(small)->getContentSize(), small->getBodySize());
    EXPECT_EQ(ui_get_child_text(body(small), "Label_text")->getContentSize(), small->getTextAreaSize());

    auto* tall = CommonAlertWindowWidget::create("W10000", "T2", nullptr, "B100033");
    const float textHeight = ui_get_child_text(body(tall), "Label_text")->getContentSize().height;
    const float growth = textHeight - 25 - tall->getTextAreaSize().height;
    ASSERT_GT(growth, 0);
    EXPECT_FLOAT_EQ(body(tall)->getContentSize().height, tall->getBodySize().height + growth + 25);

    // Scrolling, the text shows in at most 260 points and the window grows only by what it lacks of them.
    auto* scrolled = CommonAlertWindowWidget::create("W10000", "T2", nullptr, "B100033", false, false, true);
    CommonAlertWindowTextScollLayer* scroll = scrolled->getTextScrollLayer();
    ASSERT_TRUE(scroll);
    const float shown = std::min(textHeight, 260.0F);
    EXPECT_FLOAT_EQ(scroll->getContentSize().height, shown);
    EXPECT_FLOAT_EQ(scroll->getAddHeight(), std::max(shown - scrolled->getTextAreaSize().height, 0.0F));
    EXPECT_FLOAT_EQ(body(scrolled)->getContentSize().height,
                    scrolled->getBodySize().height + scroll->getAddHeight() + 25);
}

TEST_F(PopupWindowTest, TheTutorialGuidePagesInARing) {
    auto* guide = TutorialWindowWidget::create();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->getCurrentPage(), 0);
    EXPECT_EQ(guide->prevPageIndex(), 5);
    guide->showPage(5);
    EXPECT_EQ(guide->nextPageIndex(), 0);
    guide->showPage(-1);
    EXPECT_EQ(guide->getCurrentPage(), 5);
}

TEST_F(PopupWindowTest, TheGoldCheckOpensTheStoreOfferWhenGoldIsShort) {
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 100);
    WindowController* windows = WindowController::getInstance();
    EXPECT_TRUE(windows->isGoldEnoughOrShowRecharge(100));
    EXPECT_TRUE(windows->isGoldEnoughOrShowRecharge(0));
    EXPECT_FALSE(layer->getConfirmWindow() && layer->getConfirmWindow()->isVisible());
    EXPECT_FALSE(windows->isGoldEnoughOrShowRecharge(101));
    ASSERT_TRUE(layer->getConfirmWindow());
    EXPECT_TRUE(layer->getConfirmWindow()->isVisible());
    EXPECT_EQ(ui_get_child_text(layer->getConfirmWindow(), "text_diamondcost")->getString(), "101");
    // Every tap is the dialog's while it shows; one beside it cancels.
    tapAt({320, 40});
    EXPECT_FALSE(layer->getConfirmWindow()->isVisible());
    EXPECT_EQ(panel->clicks, 0);

    EXPECT_FALSE(windows->isGoldEnoughToBuyItemsOrShowRecharge(-5, 1));
    windows->setPopupLayer(nullptr);
    EXPECT_FALSE(windows->isGoldEnoughOrShowRecharge(0));
    windows->showAlertWindow("W10000", "T1", nullptr, "B100033");
    EXPECT_TRUE(layer->getWindows().empty());
}

}  // namespace
