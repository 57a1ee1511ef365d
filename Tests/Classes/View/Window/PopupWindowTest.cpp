/*
 * These tests drive the popup layer of an offline main scene from outside and read back what the
 * player would see: the window stack, the mask, dialogs, toasts, and the counts of callbacks that
 * ran. The fixture builds the scene, waits until the popup layer exists, and lays a click-counting
 * panel under it. A test then shows windows through the layer, WindowController or a posted
 * notification, and answers them with taps sent through the scene's touch chain or straight to a
 * window. Texts and tables go into shared singletons, so they have to be loaded before the window
 * or toast that reads them is made. Where a result comes a frame later, the test runs frames
 * before it checks.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sstream>

#include "Classes/Config/ConfigController.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PopWindowConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Classes/View/Window/CommonConfirmEventWindow.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Classes/View/Window/LordManageWindowWidget.h"
#include "Classes/View/Window/NetworkReconnectWindow.h"
#include "Classes/View/Window/TutorialWindowWidget.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LoadingBar.h"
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
        // The same number serves the fixture as z order and tag, and the back-key test looks for
        // the panel by tag 100, so a change here has to be made there too.
        setTouchChainPriority(100);
        // Covers the visible screen, so a tap that the popups let through lands on the panel
        // wherever it was made.
        setContentSize(engine::Director::getInstance()->getVisibleSize());
        return true;
    }
    bool onClick(Touch*) override {
        ++clicks;
        return true;
    }
    // Tests compare this count before and after a tap; an unchanged count means that the popups
    // kept the tap to themselves.
    int32_t clicks = 0;
};

/// A window that closes the windows named by the test while it answers a tap.
class SelfClosingWindow : public AbstractWindowWidget {
public:
    // The arguments of create go on to init, so create(true) gives a window that the layer may
    // hide while another one covers it.
    CREATE_WITH_INIT(SelfClosingWindow)
    bool init(bool hideable) {
        // The layer goes by this flag when a further window is shown: in the stacking test the
        // window made with true disappears under the others, while the one made with false stays
        // visible.
        hideable_ = hideable;
        setContentSize({200, 200});
        return true;
    }
    // The callback runs before the answer is given, so the window may already have left the layer
    // when this returns true. That is the order which the self-closing test relies on.
    bool onClickAndClose(Touch*) override {
        if (onTap) onTap();
        return closes;
    }
    bool onClickAndStay(Touch*) override { return true; }

    // Empty unless a test sets it, hence the check before the call: calling an empty std::function
    // throws.
    std::function<void()> onTap;
    // Read after onTap has run, so the callback could still change the answer to the tap that it
    // handles.
    bool closes = false;
};

namespace {

// Gives the world point at the centre of a widget's box, with the box's origin counted from the
// anchor. A 200 by 100 widget anchored in its middle, with a box origin of (-100, -50), gives
// (100, 50) + (100, 50) + (-100, -50) = (100, 50) in its own space, which is then converted.
Vec2 middleOf(const engine::Widget* widget) {
    const engine::Rect box = ui_get_rect(widget);
    return widget->convertToWorldSpace(widget->getAnchorPointInPoints() +
                                       Vec2(box.size.width / 2, box.size.height / 2) + box.origin);
}

// Sets the stage for the window tests. The pointers to scene, layer and panel are plain ones, so a
// test that makes one of them leave the scene must look it up again instead of using the member.
class PopupWindowTest : public test::ViewTest {
protected:
    PopupWindowTest() {
        // Tests pass keys such as T1 and check the words behind them, so a key that did not
        // resolve would show up as a mismatch.
        LanguageConfig::getInstance()->loadText(
            "W10000=Notice\nB100033=OK\nB100034=Cancel\nA10005=Please confirm\nT1=A short text.\n", true);
        main = add(MainScene::create());
        // The popup layer comes in the scene's second stage.
        seconds(1.1F);
        layer = main->getPopupLayer();
        // The taps of these tests land where the bottom bar lies; the panel stands in for what is under the popups.
        if (auto* bottom = dynamic_cast<TouchChainNode*>(main->getMenuBottomLayer())) bottom->hideInChain();
        panel = PanelUnderPopups::create();
        // Being a child puts the panel in the scene, and the call after this one puts it in the
        // touch chain; it needs both to exist on screen and to hear taps. Its priority is passed
        // twice, as z order and as tag.
        main->addChild(panel, panel->getTouchChainPriority(), panel->getTouchChainPriority());
        main->addTouchChainNode(panel);
    }
    // The controller is a singleton that outlives the scene, so it has to let go of this layer or
    // the next test would start with a pointer to a dead one. The gold test has already set null
    // by itself when this runs.
    ~PopupWindowTest() override { WindowController::getInstance()->setPopupLayer(nullptr); }

    /// A finger on the screen, through the main scene and its touch chain.
    void tapAt(Vec2 at) { tap(at); }
    // The action writes through the pointer when it runs, which may be some frames later, so the
    // counter must live until then. Callers keep it in the test body and may hand the same counter
    // to several actions.
    engine::CallAction* counting(int32_t* count) {
        return engine::call([count] { ++*count; });
    }
    // Title, text and close button are looked up by name under the body, whereas the coloured
    // buttons are reached through the window's own getters.
    static engine::Widget* body(BaseAdaptiveWindowWidget* window) { return window->getBody(); }

    MainScene* main = nullptr;
    PopupLayer* layer = nullptr;
    PanelUnderPopups* panel = nullptr;
};

// Follows the mask along with the stack, since it takes the opacity of whichever window is on top:
// 120 for the first, 180 under the third, 120 again when the first comes back, and 175 when no
// window is left.
TEST_F(PopupWindowTest, WindowsStackHideAndComeBackInOrder) {
    auto* first = SelfClosingWindow::create(true);
    auto* second = SelfClosingWindow::create(false);
    auto* third = SelfClosingWindow::create(true);
    // Differs from 180 and 175, the other two values that the mask takes in the stacking steps, so
    // the checks can tell whose opacity it shows.
    first->setMaskOpacity(120);
    layer->showWindow(first);
    EXPECT_EQ(first->getTag(), 10000);
    // Tag and z order are the same number here. As tags go up with each window shown, a z order
    // taken from the tag puts a later window above an earlier one.
    EXPECT_EQ(first->getLocalZOrder(), 10000);
    EXPECT_EQ(layer->getMask()->getOpacity(), 120);
    // The place of a window shown without a position: at the left edge, 170 below the top of the
    // layer. A layer 960 high would give (0, 790).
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
    // Pointers are compared in order from bottom to top, so this also fails if the layer filled
    // the gap by moving the top window down.
    EXPECT_THAT(layer->getWindows(), testing::ElementsAre(first, third));
    EXPECT_EQ(layer->getMask()->getOpacity(), 180);
    notify(note::kUiCloseWindow, ValueMap{{"id", 10002}});
    // The first window was hidden while covered and has to be shown again, with its own mask
    // opacity, once nothing lies over it.
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(layer->getMask()->getOpacity(), 120);
    EXPECT_TRUE(layer->getMask()->isVisible());

    // Unknown tags and a close without an id change nothing; tags are never given twice.
    notify(note::kUiCloseWindow, ValueMap{{"id", 4}});
    // A notification without a payload must not be read as a request to close the top window: the
    // one window left stays.
    notify(note::kUiCloseWindow);
    EXPECT_EQ(layer->getWindows().size(), 1U);
    auto* fourth = SelfClosingWindow::create(true);
    layer->showWindow(fourth);
    // The counter goes on from 10002 although 10001 and 10002 are free again. A close request that
    // arrives late with an old tag therefore cannot hit a newer window.
    EXPECT_EQ(fourth->getTag(), 10003);

    notify(note::kUiCloseAllWindow);
    EXPECT_TRUE(layer->getWindows().empty());
    // A plain pointer to a window that has left the layer is read here while no frame has run
    // since the windows were made; a frame lets go of what is autoreleased.
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(layer->getMask()->getOpacity(), 175);
    EXPECT_FALSE(layer->getMask()->isVisible());
    // An opacity that the layer does not set by itself. If closing with an empty stack still reset
    // the mask, the 90 would turn into 175.
    layer->getMask()->setOpacity(90);
    layer->closeAllWindows();
    EXPECT_EQ(layer->getMask()->getOpacity(), 90);
}

TEST_F(PopupWindowTest, ATapGoesToTheTopWindowAndNeverBelowIt) {
    // Taps the bare screen first to prove that this point reaches the panel; otherwise the
    // unchanged counts further down would prove nothing.
    tapAt({320, 100});
    EXPECT_EQ(panel->clicks, 1);

    int32_t ok = 0;
    WindowController::getInstance()->showAlertWindow("W10000", "T1", counting(&ok));
    // Stops the test if no window came, because back() on an empty list is undefined.
    ASSERT_EQ(layer->getWindows().size(), 1U);
    auto* alert = dynamic_cast<CommonAlertWindowWidget*>(layer->getWindows().back());
    ASSERT_TRUE(alert);
    EXPECT_EQ(ui_get_child_text(body(alert), "Label_Title")->getString(), "Notice");
    EXPECT_EQ(ui_get_child_text(body(alert), "Label_text")->getString(), "A short text.");

    // Beside the window, on the window's frame: taken, nothing closes, nothing reaches the panel.
    tapAt({320, 40});
    // The title belongs to the window but is no button, so the tap is swallowed without closing
    // and without running the callback.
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
    // The same point as at the start reaches the panel again, which shows that the closed alert
    // left nothing behind in the touch chain.
    tapAt({320, 100});
    EXPECT_EQ(panel->clicks, 2);
}

// Guards the layer's handling of a tap while its window list shrinks underneath it: the windows go
// during the callback, and the answer then asks for one more close.
TEST_F(PopupWindowTest, AWindowMayCloseItselfAndOthersDuringItsTap) {
    auto* under = SelfClosingWindow::create(true);
    auto* top = SelfClosingWindow::create(true);
    layer->showWindow(under);
    layer->showWindow(top);
    // Closes the tapped window first and the one under it second. With closes set to true the
    // layer is then told to close a window that is no longer in its list, and has to take that
    // quietly.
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
    // The same situation reached through the notification, which empties the whole list while the
    // tapped window is still answering.
    another->onTap = [&] { notify(note::kUiCloseAllWindow); };
    another->closes = true;
    tapAt({320, 100});
    EXPECT_TRUE(layer->getWindows().empty());
}

// Runs each way of answering a confirmation and compares the three counters together, so a
// callback that fires in addition to the right one is caught as well as one that is missing.
TEST_F(PopupWindowTest, ConfirmationsFireAtMostOneCallback) {
    struct Case {
        const char* what;
        const char* place;
        bool withClose;
        int32_t confirms, cancels, closes;
    };
    // The last row is the fallback: with no close callback given, the cross counts as a cancel, so
    // the expected counts are 0 confirms, 1 cancel and 0 closes.
    for (const Case& c : {Case{"confirm", "confirm", true, 1, 0, 0}, Case{"cancel", "cancel", true, 0, 1, 0},
                          Case{"close", "Button_close", true, 0, 0, 1},
                          Case{"close without its callback", "Button_close", false, 0, 1, 0}}) {
        SCOPED_TRACE(c.what);
        int32_t confirms = 0, cancels = 0, closes = 0;
        WindowController::getInstance()->showConfirmWindow("A10005", "T1", counting(&confirms),
                                                           {.onCancel = counting(&cancels),
                                                            .onClose = c.withClose ? counting(&closes) : nullptr,
                                                            .greenCancel = true});
        auto* window = dynamic_cast<CommonConfirmWindowWidget*>(layer->getWindows().back());
        ASSERT_TRUE(window);
        // Confirm and cancel come from the getters because the names of those buttons change with
        // colour and layout; the cross has a fixed name and is looked up by it.
        engine::Widget* target = std::string(c.place) == "confirm"  ? window->getConfirmButton()
                                 : std::string(c.place) == "cancel" ? window->getCancelButton()
                                                                    : ui_get_child_widget(body(window), c.place);
        // Worked out once, before the first tap, so that both touches hit exactly the same spot.
        const Vec2 at = middleOf(target);
        // Calls the window directly instead of tapping the screen. Through the layer the first
        // answer would close the window, and the second tap would not reach it.
        EXPECT_TRUE(window->onClickAndClose(engine::makeRef<Touch>(at).get()));
        // A second tap before the window has gone runs nothing more.
        EXPECT_TRUE(window->onClickAndClose(engine::makeRef<Touch>(at).get()));
        // No frame runs between the taps and this check, so the callbacks must have run inside the
        // call itself, unlike those of the event windows, which wait for a frame.
        EXPECT_EQ(std::tie(confirms, cancels, closes), std::tie(c.confirms, c.cancels, c.closes));
        // Clears the stack so that back() finds the next case's window in the next round.
        layer->closeAllWindows();
    }
}

// A button's name tells its colour variant and its parent's name tells the side it stands on, so
// both are checked for each layout: confirm on the right by default, and on the left in the
// OK-left variant.
TEST_F(PopupWindowTest, ConfirmationButtonsTakeTheirColoursAndPlaces) {
    auto* right = CommonConfirmWindowWidget::create("A10005", "T1", nullptr, ConfirmOptions{.greenCancel = true});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->getConfirmButton()->getName(), "Button_b");
    EXPECT_EQ(right->getConfirmButton()->getParent()->getName(), "Panel_right");
    EXPECT_EQ(right->getCancelButton()->getName(), "Button_g");
    EXPECT_EQ(right->getCancelButton()->getParent()->getName(), "Panel_left");

    auto* left = CommonConfirmWindowOKLeftWidget::create("A10005", "T1", nullptr);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->getConfirmButton()->getName(), "Button_r");
    EXPECT_EQ(left->getConfirmButton()->getParent()->getName(), "Panel_left");
    EXPECT_EQ(left->getCancelButton()->getName(), "Button_b");
    // The caption is not inside the button but beside it in the same panel, which is why the
    // lookup starts from the button's parent.
    EXPECT_EQ(
        ui_get_child_text(dynamic_cast<engine::Widget*>(left->getConfirmButton()->getParent()), "Label")->getString(),
        "OK");

    // The yellow button shows alone, although it is none of the three others.
    auto* yellow =
        CommonAlertWindowWidget::create("W10000", "T1", nullptr, AlertOptions{.yellowButton = true, .hideClose = true});
    ASSERT_TRUE(yellow);
    EXPECT_EQ(yellow->getButton()->getName(), "Button_y");
    EXPECT_TRUE(yellow->getButton()->isVisible());
    // The unused colours stay in the panel and are merely hidden, so they can still be found by
    // name.
    for (const char* name : {"Button_b", "Button_r", "Button_g"}) {
        EXPECT_FALSE(ui_get_child_widget(yellow->getButtonsPanel(), name)->isVisible()) << name;
    }
    EXPECT_FALSE(ui_get_child_widget(body(yellow), "Button_close")->isVisible());
}

TEST_F(PopupWindowTest, EventWindowsPostOnTheNextFrame) {
    // Records the names in the order of arrival, so the checks cover what was posted, how often,
    // and in which order.
    std::vector<std::string> posted;
    for (const char* name : {"ok_event", "cancel_event"}) {
        // The name is captured by value because the loop variable is gone when the notification
        // comes; the list is captured by reference and outlives the frames that the test runs.
        observe(layer, name, [&posted, name](engine::Payload) { posted.emplace_back(name); });
    }
    WindowController::getInstance()->showConfirmWindow("A10005", "T1",
                                                       ConfirmEvents{.onOk = "ok_event", .onCancel = "cancel_event"});
    auto* window = dynamic_cast<CommonConfirmEventWindow*>(layer->getWindows().back());
    ASSERT_TRUE(window);
    // Without a close notification the close button posts the cancel one, once the window has gone.
    EXPECT_TRUE(layer->onClick(engine::makeRef<Touch>(middleOf(ui_get_child_widget(body(window), "Button_close")))));
    // The touch went straight to the layer because tap() runs frames by itself. That leaves this
    // moment visible: the window is gone and nothing has been posted yet.
    EXPECT_TRUE(layer->getWindows().empty());
    EXPECT_THAT(posted, testing::IsEmpty());
    frames();
    EXPECT_THAT(posted, testing::ElementsAre("cancel_event"));

    // With no event names given, the right button still closes the window but posts nothing, so
    // the list keeps its single earlier entry.
    WindowController::getInstance()->showConfirmWindow("A10005", "T1", ConfirmEvents{});
    window = dynamic_cast<CommonConfirmEventWindow*>(layer->getWindows().back());
    tapAt(middleOf(window->getRightButton()));
    frames();
    EXPECT_TRUE(layer->getWindows().empty());
    EXPECT_THAT(posted, testing::ElementsAre("cancel_event"));
}

TEST_F(PopupWindowTest, TheWindowGrowsWithItsText) {
    // Twelve times 34 characters make 408, enough to wrap well beyond the text area; the newline
    // added when it is loaded ends the entry.
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "A line of the message that wraps. ";
    LanguageConfig::getInstance()->loadText("T2=" + longText + "\n", true);

    auto* small = CommonAlertWindowWidget::create("W10000", "T1");
    ASSERT_TRUE(small);
    // The short text fits, so body and label keep exactly their basic sizes; the label does not
    // shrink to its words.
    EXPECT_EQ(body(small)->getContentSize(), small->getBodySize());
    EXPECT_EQ(ui_get_child_text(body(small), "Label_text")->getContentSize(), small->getTextAreaSize());

    auto* tall = CommonAlertWindowWidget::create("W10000", "T2");
    const float textHeight = ui_get_child_text(body(tall), "Label_text")->getContentSize().height;
    // The window's 25 points of extra height are taken off here and added again below. With a text
    // 300 high and an area of 100, growth is 175, and the body gains 175 + 25 = 200, just what the
    // text has over the area.
    const float growth = textHeight - 25 - tall->getTextAreaSize().height;
    ASSERT_GT(growth, 0);
    EXPECT_FLOAT_EQ(body(tall)->getContentSize().height, tall->getBodySize().height + growth + 25);

    // Scrolling, the text shows in at most 260 points and the window grows only by what it lacks of them.
    auto* scrolled = CommonAlertWindowWidget::create("W10000", "T2", nullptr, AlertOptions{.scrollText = true});
    CommonAlertWindowTextScollLayer* scroll = scrolled->getTextScrollLayer();
    ASSERT_TRUE(scroll);
    // For a text 300 high and an area of 100, 260 points show, the layer adds 160 and the body
    // grows by 185. For a text 200 high, all 200 show, 100 are added and the body grows by 125.
    // The max with 0 below keeps a short text from shrinking the window.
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
    // The index functions work out the neighbour, and showPage makes the move. Pages run from 0 to
    // 5, so the one before 0 is 5 and the one after 5 is 0.
    EXPECT_EQ(guide->prevPageIndex(), 5);
    guide->showPage(5);
    EXPECT_EQ(guide->nextPageIndex(), 0);
    guide->showPage(-1);
    EXPECT_EQ(guide->getCurrentPage(), 5);
}

TEST_F(PopupWindowTest, TheGoldCheckOpensTheStoreOfferWhenGoldIsShort) {
    // Sets the edge for the checks: a cost of 100 is covered exactly and passes, while 101 is one
    // too many and opens the offer.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 100);
    WindowController* windows = WindowController::getInstance();
    EXPECT_TRUE(windows->isGoldEnoughOrShowRecharge(100));
    EXPECT_TRUE(windows->isGoldEnoughOrShowRecharge(0));
    // The dialog may not have been built yet, so the pointer is tested before its visibility is
    // read.
    EXPECT_FALSE(layer->getConfirmWindow() && layer->getConfirmWindow()->isVisible());
    EXPECT_FALSE(windows->isGoldEnoughOrShowRecharge(101));
    ASSERT_TRUE(layer->getConfirmWindow());
    EXPECT_TRUE(layer->getConfirmWindow()->isVisible());
    // The dialog names the whole cost that was asked for, 101, and not the 1 that is lacking.
    EXPECT_EQ(ui_get_child_text(layer->getConfirmWindow(), "text_diamondcost")->getString(), "101");
    // Every tap is the dialog's while it shows; one beside it cancels.
    tapAt({320, 40});
    EXPECT_FALSE(layer->getConfirmWindow()->isVisible());
    EXPECT_EQ(panel->clicks, 0);

    // A negative amount is refused outright, although it is smaller than the 100 held.
    EXPECT_FALSE(windows->isGoldEnoughToBuyItemsOrShowRecharge(-5, 1));
    windows->setPopupLayer(nullptr);
    // The same call with 0 passed while the layer was set. Without a layer the check answers false
    // even for a cost of nothing, so a caller does not go on to spend.
    EXPECT_FALSE(windows->isGoldEnoughOrShowRecharge(0));
    windows->showAlertWindow("W10000", "T1");
    EXPECT_TRUE(layer->getWindows().empty());
}

}  // namespace

namespace {

/// Results through the pop-window table into toasts and the message window.
class InfoToastTest : public PopupWindowTest {
protected:
    InfoToastTest() {
        LanguageConfig::getInstance()->loadText(
            "900303={0} {1}\n900401=Wood\n900404=Silver\n900405=Gold\nC1=Done.\nC2=Home: {0}\nC3=From {0}: {1}\n"
            "N604038=Report sent.\nN604039=Report failed.\nN604040=Report expired.\nN604042=Reports banned.\n"
            "I1=Sword\n",
            true);
    }
    /// The pop-window rows as "key type open content", and the item rows as attributes.
    static void tables(const std::vector<std::string>& rows, const std::string& items = "") {
        // Turns each line into one row with ids counted from 1: "closed_result 1 0 C1" in second
        // place becomes id 2, type 1, open 0, content C1. Fields are split at blanks and put into
        // quoted attributes as they are, so they must hold no blank, quote or markup character.
        // The items are expected to be finished row elements.
        std::string xml = "<table name='pop_window'>";
        int32_t id = 0;
        for (const std::string& line : rows) {
            std::istringstream words(line);
            std::string key, type, open, content;
            words >> key >> type >> open >> content;
            xml += fmt::format("<row id='{}' key='{}' type='{}' open='{}' content='{}' icon='sign_build'/>", ++id, key,
                               type, open, content);
        }
        xml += "</table><table name='item'>" + items + "</table>";
        ConfigController::getInstance()->loadDocument(xml);
    }
    /// The texts of the toasts that wait or rise, in the order they were made.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (engine::Node* child : layer->getChildren()) {
            // Picks the toasts out of the layer's other children by name; the labels are then
            // sought directly below them, and parts that are no label are passed over.
            if (child->getName() != "PopupToast") continue;
            for (engine::Node* inner : child->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(inner)) texts.push_back(label->getString());
            }
        }
        return texts;
    }
    std::string message() const {
        engine::Widget* window = layer->getMessageWindow();
        // Gives the empty string both when the message window has not been built and when it is
        // hidden, so tests can ask for "no message" without caring which it is.
        return window && window->isVisible() ? ui_get_child_text(window, "text_des")->getString() : "";
    }
    void show(const std::string& name, const Value& data = {}) { UIManager::getInstance()->showInfo(name, data); }
};

TEST_F(InfoToastTest, TheTableDecidesWhetherAndHowAResultShows) {
    // In these rows type 1 gives a toast, and an open flag of 0 mutes it. The key "2" of the last
    // row is a march type, not a result name; it is marked closed on purpose, to show that a march
    // home disregards the flag.
    tables({"building_ui_upgrade_ok_x 1 1 C1", "closed_result 1 0 C1", "silent_result 2 1 C1", "2 1 0 C2"});
    show("no_such_result");
    show("closed_result");
    show("silent_result");
    EXPECT_THAT(toasts(), testing::IsEmpty());
    show("building_ui_upgrade_ok_x");
    EXPECT_THAT(toasts(), testing::ElementsAre("Done."));
    // A march home shows its type's row, open or not.
    show("ui_march_queues_updated", ValueMap{{"complete_marchtype", 2}});
    EXPECT_THAT(toasts(), testing::ElementsAre("Done.", "Home: {0}"));
    // Both toasts have been made but are still waiting their turn; half a second is enough for
    // both to be let out.
    EXPECT_EQ(layer->getPendingToastCount(), 2U);
    seconds(0.5F);
    EXPECT_EQ(layer->getPendingToastCount(), 0U);
}

TEST_F(InfoToastTest, AQuestRewardListsWhatItHoldsBesideItsIcon) {
    tables({"ui_quest_claim_reward_ok 3 1 C2"});
    // Zero amounts are left out, the thousands get a comma, and the diamond entry appears under
    // the word "Gold". The joined list then fills the {0} of C2.
    show("ui_quest_claim_reward_ok",
         ValueMap{{"reward_content", ValueMap{{"wood", 1000}, {"gold", 0}, {"diamond", 5}}}});
    EXPECT_EQ(message(), "Home: 1,000 Wood, 5 Gold");
    // Hides the first message, so that a message shown for the empty reward would be noticed
    // below.
    layer->getMessageWindow()->setVisible(false);
    show("ui_quest_claim_reward_ok", ValueMap{{"reward_content", ValueMap{{"wood", 0}}}});
    EXPECT_EQ(message(), "");
}

TEST_F(InfoToastTest, AReportResultNeverTellsAFailureAsASuccess) {
    struct Case {
        const char* name;
        Value data;
        std::vector<std::string> shown;
    };
    // The name of the result alone does not decide: success with status 2 is told as a failure,
    // and with status 4 as a ban. Missing data and an empty map differ too: a failure with no data
    // at all shows its text, while one with an empty map shows nothing.
    const Case cases[] = {
        {"ui_custom_avatar_report_fail", Value(), {"Report failed."}},
        {"ui_custom_avatar_report_fail", ValueMap{{"status", 7}}, {"Report failed."}},
        {"ui_custom_avatar_report_success", ValueMap{{"status", 2}}, {"Report failed."}},
        {"ui_custom_avatar_report_success", ValueMap{{"status", 4}}, {"Reports banned."}},
        {"ui_custom_avatar_report_expired", Value(), {"Report expired."}},
        {"ui_custom_avatar_report_fail", ValueMap{}, {}},
    };
    // The table holds just an unrelated row, so what appears is the fixed text of the report
    // results and not a row's content.
    tables({"other 1 1 C1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.name, c.data);
        EXPECT_EQ(toasts(), c.shown);
        while (layer->getChildByName("PopupToast")) layer->removeChildByName("PopupToast");
    }
}

TEST_F(InfoToastTest, AnOpenRowOfTheReportResultHoldsOverItsFixedText) {
    // The keys stand here without the "ui_" that the shown names carry. The open row of type 1
    // replaces the fixed text with "Done.", whereas the row of type 3 leaves "Report expired." in
    // place.
    tables({"custom_avatar_report_fail 1 1 C1", "custom_avatar_report_expired 3 1 C1"});
    show("ui_custom_avatar_report_fail");
    show("ui_custom_avatar_report_expired");
    EXPECT_THAT(toasts(), testing::ElementsAre("Done.", "Report expired."));
}

TEST_F(InfoToastTest, AGiftNamesItsSenderWhateverTheNameHolds) {
    tables({"ui_send_gift_message_updated 1 1 C3"}, "<row id='77' name='I1'/>");
    // Loading the document alone does not give the item descriptions; they are read from the item
    // table by this call, so it has to come after the tables are in.
    ItemDesc::loadItemDesc();
    ASSERT_TRUE(ItemDesc::getItemDesc(77));
    // The bar in the name must come through unchanged and not split the arguments: {0} stays
    // "Ann|Bo" and {1} is still the item's name, Sword, reached through its key I1.
    show("ui_send_gift_message_updated", ValueMap{{"nickname", "Ann|Bo"}, {"item_id", 77}});
    show("ui_send_gift_message_updated", ValueMap{{"nickname", ""}, {"item_id", 77}});
    EXPECT_THAT(toasts(), testing::ElementsAre("From Ann|Bo: Sword", "From : Sword"));
}

}  // namespace

namespace {

using CostDialogTest = PopupWindowTest;

// Gives null when the dialog has no image view of that name as well as when the image shows no
// frame. Frames are compared with the cache's by pointer.
engine::SpriteFrame* frameOf(engine::Widget* dialog, std::string_view name) {
    auto* image = dynamic_cast<engine::ImageView*>(ui_get_child_widget(dialog, name));
    return image ? image->getSpriteFrame() : nullptr;
}

// One dialog object serves both kinds of cost, so what the loyalty request put into it has to be
// replaced when the out-of-coins offer follows. The suite name is an alias, so the fixture is that
// of the window tests.
TEST_F(CostDialogTest, TheOutOfDiamondsWindowShowsTheDiamondWhateverCameBefore) {
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 10);
    FunctionDesc::addFunctionDesc({{"id", "more_option_loyalty"}, {"open", 1}});
    LocalDataManager::getInstance()->setLoyaltyPointCostAlert(2);
    layer->showConfirm("T1", 800000, nullptr, nullptr, true);
    engine::Widget* dialog = layer->getConfirmWindow();
    ASSERT_TRUE(dialog && dialog->isVisible());
    auto* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(frameOf(dialog, "icon_diamond"), cache->getPicture("loyalty_icon.png"));

    layer->showOutOfCoins(50);
    EXPECT_EQ(frameOf(dialog, "icon_diamond"), cache->getPicture("gold_icon.png"));
    EXPECT_EQ(ui_get_child_text(dialog, "text_diamondcost")->getString(), "50");
}

TEST_F(CostDialogTest, AMissingPartOfTheDialogIsSkippedAndTheRestStillShows) {
    // More than the cost of 20000 asked below, so the request leads to the question and not to the
    // store offer.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 100000);
    LocalDataManager::getInstance()->setDiamondCostAlert(2);
    // Builds the dialog ahead of its first use, so that parts can be taken out before showConfirm
    // fills it.
    layer->initConfirmWindow();
    engine::Widget* dialog = layer->getConfirmWindow();
    for (const char* name : {"text_diamondcost", "icon_diamond", "Panel_costitem"}) {
        ui_get_child_widget(dialog, name)->removeFromParent();
    }
    int32_t confirmed = 0;
    layer->showConfirm("T1", 20000, counting(&confirmed), nullptr, false);
    // The gaps are reported as faults naming the dialog source, and filling goes on past them: the
    // description below is still set.
    EXPECT_THAT(log.takeFaults(), testing::Contains(testing::HasSubstr("PopupLayer_Dialogs.cpp")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ui_get_child_text(dialog, "text_des")->getString(), "A short text.");

    // Confirming runs the action once, on the layer, and leaves the dialog.
    tapAt(middleOf(ui_get_child_widget(ui_get_child_widget(dialog, "Panel_cost"), "Button_single")));
    frames();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CostDialogTest, SmallCostsRunAtOnceWhenThePlayerAskedOnlyForLargeOnes) {
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 100000);
    // With this setting 5000 runs without asking and 10000 asks, so the limit lies above the first
    // and not above the second.
    LocalDataManager::getInstance()->setDiamondCostAlert(1);
    int32_t confirmed = 0;
    layer->showConfirm("T1", 5000, counting(&confirmed), nullptr, false);
    // Even without a question the action runs in a frame, not inside showConfirm, so the count is
    // read after this.
    frames();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(layer->getConfirmWindow()->isVisible());
    layer->showConfirm("T1", 10000, counting(&confirmed), nullptr, false);
    EXPECT_TRUE(layer->getConfirmWindow()->isVisible());
    // A tap beside the dialog cancels it: the confirmation never runs.
    tapAt({320, 20});
    frames();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(layer->getConfirmWindow()->isVisible());
}

}  // namespace

namespace {

TEST_F(PopupWindowTest, TheBackKeyClosesWindowsAndThePanelThenAsksToLeave) {
    // Windows with a cross, which the back key taps.
    for (int32_t shown = 0; shown < 2; ++shown) {
        // The cross sits at (180, 180) inside a window of 200 by 200, and closes is set so that
        // the tap made for the back key really closes the window.
        SelfClosingWindow* window = SelfClosingWindow::create(true);
        window->closes = true;
        engine::Button* cross = engine::Button::create();
        cross->setName("Button_close");
        cross->setContentSize({40, 40});
        cross->setPosition({180, 180});
        window->addChild(cross);
        layer->showWindow(window);
    }
    // Each back closes what is in front, and only that: the window shown last, then the other, then the panel.
    notify("ui_back_pressed");
    EXPECT_EQ(layer->getWindows().size(), 1u);
    notify("ui_back_pressed");
    EXPECT_TRUE(layer->getWindows().empty());
    frames(2);
    // Asked by tag and not through the panel member, because the next back key takes the panel out
    // of the scene and the member must not be used after that.
    EXPECT_TRUE(main->getChildByTag(100));
    notify("ui_back_pressed");
    frames(2);
    EXPECT_FALSE(main->getChildByTag(100));
    EXPECT_FALSE(main->hasUILayers());
    EXPECT_FALSE(layer->getBackWindow() && layer->getBackWindow()->isVisible());

    // With no panel open, it asks before the game ends; a tap beside the question only closes it.
    notify("ui_back_pressed");
    ASSERT_TRUE(layer->getBackWindow());
    EXPECT_TRUE(layer->getBackWindow()->isVisible());
    EXPECT_TRUE(layer->isWindowShowing());
    tapAt({320, 20});
    EXPECT_FALSE(layer->getBackWindow()->isVisible());
    // The question must not leave the scene deaf: once it is cancelled, the touch chain takes taps
    // again.
    EXPECT_TRUE(main->isTouchChainEnabled());
}

}  // namespace

namespace {

TEST_F(PopupWindowTest, BlockingALordAsksFirstAndNamesHimWithHisAlliance) {
    LanguageConfig::getInstance()->loadText("A60007=Block {0}?\nB100173=Block\nB100154=Unblock\n", true);
    GameUser::getInstance()->addLordInfo({{"target_id", "L1"}, {"nickname", "Bo"}, {"alliance_shortname", "AX"}});
    GameUser::getInstance()->addLordInfo({{"target_id", "L2"}, {"nickname", "Cy"}});
    struct Case {
        const char* lord;
        const char* asked;
    };
    // The first lord has an alliance, so the name reads "(AX)Bo"; the second has none and is plain
    // "Cy"; for the third there is no record, and null stands for no question at all.
    for (const Case& c : {Case{"L1", "Block (AX)Bo?"}, Case{"L2", "Block Cy?"}, Case{"L3", nullptr}}) {
        SCOPED_TRACE(c.lord);
        auto* menu = LordManageWindowWidget::create(c.lord);
        ASSERT_TRUE(menu);
        layer->showWindow(menu);
        engine::Widget* block = ui_get_child_widget(ui_get_child_widget(menu, "Panel_1"), "Button_5");
        // The title is checked for the unknown lord as well: the menu opens with the same button,
        // and the missing record matters just when it is tapped.
        EXPECT_EQ(dynamic_cast<engine::Button*>(block)->getTitleText(), "Block");
        tapAt(middleOf(block));
        // The menu has gone; only a lord whose record the player has is asked about.
        if (c.asked) {
            ASSERT_EQ(layer->getWindows().size(), 1U);
            auto* question = dynamic_cast<CommonConfirmWindowWidget*>(layer->getWindows().back());
            ASSERT_TRUE(question);
            EXPECT_EQ(ui_get_child_text(body(question), "Label_text")->getString(), c.asked);
        } else {
            EXPECT_TRUE(layer->getWindows().empty());
        }
        layer->closeAllWindows();
    }
}

}  // namespace

/// A text window with a buttons layout that the frame does not have.
class ThreeButtonWindow : public BaseAdaptiveWindowWidget {
public:
    // A create that fails in init gives null, which the test below checks. Init runs on the
    // finished object, so the base class already sees the overridden layout; from a constructor it
    // would not.
    CREATE_WITH_INIT(ThreeButtonWindow)
    bool init() { return BaseAdaptiveWindowWidget::init(); }
    int32_t getButtonsLayout() override { return 3; }
};

namespace {

TEST_F(PopupWindowTest, AFrameWithoutTheAskedButtonsIsNoWindow) {
    EXPECT_FALSE(ThreeButtonWindow::create());
    // A button place without its parts sets nothing up.
    auto* alert = CommonAlertWindowWidget::create("W10000", "T1");
    // The panel exists but lacks the parts of a button, so the call reports false. The next check
    // uses the real buttons panel, which shows that an unknown button choice is refused as well.
    EXPECT_FALSE(alert->buildButton(ui_get_child_widget(alert->getBody(), "Panel_up"), ButtonInfo("B100033")));
    EXPECT_FALSE(alert->buildButton(alert->getButtonsPanel(), ButtonInfo(7, 0, "B100033", "")));
}

TEST_F(PopupWindowTest, AWindowInTheMiddleStandsThereHoweverItWasAsked) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Half the width and 55 percent of the height: a screen of 640 by 960 gives (320, 528). The
    // product is made in double and narrowed once, since 0.55F could round differently.
    const Vec2 middle(visible.width / 2, static_cast<float>(0.55 * visible.height));
    auto* plain = SelfClosingWindow::create(true);
    // The position and anchor passed here are overruled; the window stands in the middle with a
    // middle anchor.
    WindowController::getInstance()->showAniPopWindowInMiddle(plain, false, false, {10, 10}, {});
    EXPECT_EQ(plain->getPosition(), middle);
    EXPECT_EQ(plain->getAnchorPoint(), engine::anchors::kMiddle);
    EXPECT_FLOAT_EQ(plain->getScale(), 1);

    // The grown one shows its mask when it has grown.
    auto* grown = SelfClosingWindow::create(true);
    grown->setMaskOpacity(90);
    WindowController::getInstance()->showAniPopWindow(grown, true, false, {100, 200}, engine::anchors::kTopLeft);
    EXPECT_EQ(layer->getWindows().back(), grown);
    // Growing starts from nothing, so the scale is 0 right after the call although the window is
    // already in the list; 0.2 seconds later it has its full size.
    EXPECT_FLOAT_EQ(grown->getScale(), 0);
    seconds(0.2F);
    EXPECT_FLOAT_EQ(grown->getScale(), 1);
    EXPECT_EQ(grown->getPosition(), middle);
    EXPECT_EQ(layer->getMask()->getOpacity(), 90);
    EXPECT_TRUE(WindowController::getInstance()->hasWindowWithName(""));
    // The name is set after the window was shown and is still found, so the lookup reads the names
    // as they are when asked.
    grown->setName("grown");
    EXPECT_TRUE(WindowController::getInstance()->hasWindowWithName("grown"));
    EXPECT_FALSE(WindowController::getInstance()->hasWindowWithName("nothing"));
}

TEST_F(PopupWindowTest, AReconnectShowsItsBarOnceAndItsWindowWhenItGivesUp) {
    LanguageConfig::getInstance()->loadText("901102=Reconnecting\n", true);
    layer->showWindow(SelfClosingWindow::create(true));
    // The warning clears the open window away before the bar comes up, so the bar does not share
    // the screen with a window waiting for an answer.
    notify("app_will_auto_retry");
    EXPECT_TRUE(layer->getWindows().empty());
    engine::Widget* panel = layer->getProgressPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_EQ(ui_get_child_text(panel, "Label_8")->getString(), "Reconnecting");
    seconds(2);
    auto* bar = ui_get_child_loadingbar(panel, "ProgressBar_4");
    EXPECT_NEAR(bar->getPercent(), 13, 0.5);
    // A second warning, or the other family's, changes nothing.
    notify("app_will_auto_reconnect");
    // A warning that started the bar afresh would put it back near its beginning; the unchanged 13
    // shows that the running bar is left alone.
    EXPECT_NEAR(bar->getPercent(), 13, 0.5);
    EXPECT_TRUE(layer->isWindowShowing());

    // The bar was opened by the retry warning and is closed by the reconnect notice: both families
    // work on the same panel.
    notify("app_did_auto_reconnect");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(layer->getMask()->isVisible());

    notify("app_auto_retry_expired");
    // Giving up brings a real window into the stack. Neither a tap beside it nor one in its middle
    // closes it, so the count is still 1 at the end.
    ASSERT_EQ(layer->getWindows().size(), 1U);
    AbstractWindowWidget* window = layer->getWindows().back();
    EXPECT_TRUE(dynamic_cast<NetworkReconnectWindow*>(window));
    tapAt({20, 20});
    tapAt(middleOf(window));
    EXPECT_EQ(layer->getWindows().size(), 1U);
}

TEST_F(PopupWindowTest, MessagesOfTheGameAndOfTheServer) {
    LanguageConfig::getInstance()->loadText("E1=Not enough troops.\nW203005=You do not have enough gold.\n", true);
    notify("ui_error_message", ValueMap{{"icon", "sign_build"}, {"text", "E1"}});
    ASSERT_TRUE(layer->getMessageWindow()->isVisible());
    EXPECT_EQ(ui_get_child_text(layer->getMessageWindow(), "text_des")->getString(), "Not enough troops.");
    // Tapping the message while it flips hides it.
    tapAt(middleOf(layer->getMessageWindow()));
    EXPECT_FALSE(layer->getMessageWindow()->isVisible());

    // Server errors show only in a test build; the shipped settings are those of production.
    ASSERT_FALSE(GlobalData::getInstance()->isTestMode());
    notify("logic_error_message", ValueMap{{"error_message", "boom"}});
    EXPECT_FALSE(layer->getMessageWindow()->isVisible());

    // The text of missing gold is the out-of-gold dialog, not a message.
    layer->showMessage("gold_icon", "W203005", "", 0);
    EXPECT_FALSE(layer->getMessageWindow()->isVisible());
    ASSERT_TRUE(layer->getConfirmWindow());
    EXPECT_TRUE(layer->getConfirmWindow()->isVisible());
    // The same key is told through the cost dialog, so its words must turn up in that dialog's
    // description.
    EXPECT_EQ(ui_get_child_text(layer->getConfirmWindow(), "text_des")->getString(), "You do not have enough gold.");
}

}  // namespace

namespace {

TEST_F(PopupWindowTest, AFullBlacklistStopsTheBlockAfterTheQuestion) {
    LanguageConfig::getInstance()->loadText("W60064=Your blacklist is full.\n", true);
    // A limit of 0 makes the list full without a single entry, which saves filling it with lords
    // first.
    ConfigController::getInstance()->loadDocument("<table name='data_config'><row id='max_num_1' k2='0'/></table>");
    GameUser::getInstance()->addLordInfo({{"target_id", "L1"}, {"nickname", "Bo"}});
    auto* menu = LordManageWindowWidget::create("L1");
    layer->showWindow(menu);
    tapAt(middleOf(ui_get_child_widget(ui_get_child_widget(menu, "Panel_1"), "Button_5")));
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(layer->getWindows().back());
    ASSERT_TRUE(question);
    // The limit is looked at after the question is confirmed, not when the menu button is tapped.
    // The single window found below is the alert, so the question has closed by then.
    tapAt(middleOf(question->getConfirmButton()));
    frames();
    ASSERT_EQ(layer->getWindows().size(), 1U);
    auto* alert = dynamic_cast<CommonAlertWindowWidget*>(layer->getWindows().back());
    ASSERT_TRUE(alert);
    EXPECT_EQ(ui_get_child_text(body(alert), "Label_text")->getString(), "Your blacklist is full.");
    // Nothing was asked of the server, so nothing waits for its answer.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(layer));
}

}  // namespace
