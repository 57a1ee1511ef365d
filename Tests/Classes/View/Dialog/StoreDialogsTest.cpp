/*
 * Runs the store and prize dialogs in a MainScene: the daily sale, the gold club and its packages,
 * the prizes, the sending of gifts and the maintenance notice. A test usually puts data into the
 * shared data managers, opens a dialog by its static show call and then sends the notification
 * that stands for the server's answer. It checks the labels and panels, and the requests that
 * reached the socket. Many cases turn on time, so they place an end just before or after the
 * present and let the test's seconds pass.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/SystemNoticeController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Dialog/Prize/PrizeDialogs.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/Dialog/Store/DailySaleDialog.h"
#include "Classes/View/Dialog/Store/DingyueConfirmWindow.h"
#include "Classes/View/Dialog/Store/DingyueDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/RowRefills.h"

namespace {

// The one item that serves as a reward in this file, so that two rewards differ in their counts
// and not in their names.
constexpr int32_t kSpeedUpItem = 1010105;
// One day in milliseconds: 24 * 60 * 60 * 1000.
constexpr int64_t kStoreDayMs = 86400000;

// Holds the scene for the length of a test, with builders for the data that the server would send
// and helpers to open, tap and read a dialog.
class StoreDialogsTest : public test::GameViewTest {
protected:
    StoreDialogsTest() {
        main = add(MainScene::create());
        frames(1);
        // What the scene sends while it starts is dropped, so the first look of a test sees the
        // dialogs' requests alone.
        socket->takeSent();
    }
    // Detaches the scene and runs a frame before the base fixture is torn down.
    ~StoreDialogsTest() override {
        main->removeFromParent();
        frames(1);
    }

    // Gives the dialogs' commands in the order they were sent and empties the socket, so each call
    // covers the time since the one before. A dialog with a new command needs it added to the
    // filter, or its request goes unseen.
    std::vector<std::string> sent() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) {
            const std::string command = request.getCommand();
            if (command == "gds" || command == "ggc" || command == "gopr" || command == "gspr" || command == "si")
                commands.push_back(command);
        }
        return commands;
    }
    // Null when the scene has no such window, and also when the window under that id is of another
    // type.
    template <class Dialog>
    Dialog* open(ScreenId id) const {
        return dynamic_cast<Dialog*>(main->find(id));
    }
    static std::string textIn(engine::Widget* part, const char* name) {
        const engine::Text* text = ui_get_child_text(part, name);
        return text ? text->getString() : "<none>";
    }
    static bool shown(engine::Widget* part, const char* name) { return ui_is_visible(part, name); }
    /// Down and up within one frame, as a quick finger does.
    /// An online prize of two speed-ups whose countdown is over, ready to claim.
    static void addReadyOnlinePrize() {
        // The end is given in seconds and lies one second back, so no countdown is left. The
        // reward's inner map goes from the item's id, as text, to its count.
        UserDataManager::getInstance()->addOnlinePrizeData(
            {{"id", 1},
             {"status", 1},
             {"type", 0},
             {"endtime", server_timestamp_seconds() - 1},
             {"reward_content", ValueMap{{"item", ValueMap{{std::to_string(kSpeedUpItem), 2}}}}}});
    }
    // No frame runs between the two touches or after them, so the caller decides on which frame
    // the tap falls.
    static void quickTap(engine::Vec2 point) {
        engine::EventDispatcher::getInstance()->dispatchTouch(engine::TouchPhase::Began, point, 0);
        engine::EventDispatcher::getInstance()->dispatchTouch(engine::TouchPhase::Ended, point, 0);
    }
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }

    /// A daily-sale bag with `goods` rewards of one speed-up each.
    static ValueMap bag(int32_t id, int32_t status, int32_t goods) {
        ValueVector items;
        for (int32_t n = 0; n < goods; ++n) items.push_back(ValueMap{{"id", kSpeedUpItem}, {"nums", n + 1}});
        // Most values derive from the id, so that a page can be traced to its bag: bag 1 has the
        // discount 51 and the product "sale1". Its next sale is one hour ahead.
        return {{"id", id},
                {"group", id},
                {"daily_discount", 50 + id},
                {"sale_status", status},
                {"dollar", 1.99},
                {"daily_price", 4.99},
                {"diamond", 1200},
                {"product_id", "sale" + std::to_string(id)},
                {"next_sale_timestamp", server_timestamp() + 3600000},
                {"reward_content", ValueMap{{"item_array", items}}}};
    }
    // The data goes in before the notification, because the dialog fills its tabs when the
    // notification comes and must find the bags there.
    static void serveBags(const ValueVector& bags) {
        RechargeDataManager::getInstance()->addDailySaleDatas(bags);
        notify(note::kUiDailySaleDataUpdated);
    }

    MainScene* main = nullptr;
};

// Four bags fill the tabs in the order they are served: Button_g opens the first, Button_b the
// second and Button_z the third.
TEST_F(StoreDialogsTest, TheDailySaleAsksOnceAndDrawsEachBagOnItsTab) {
    DailySaleDialog::showWaiting();
    // Shown again while the first request is still out, the dialog sends no second one.
    DailySaleDialog::showWaiting();
    EXPECT_EQ(sent(), std::vector<std::string>{"gds"});
    auto* dialog = open<DailySaleDialog>(ScreenId::DailySaleDialog);
    ASSERT_NE(dialog, nullptr);
    engine::Widget* window = dialog->getWindow();
    // Until the bags arrive there is nothing to buy, so the button must be hidden.
    EXPECT_FALSE(shown(window, "Button_buy"));

    // Status 1 is on sale and status 0 waits for its time; status 7 is neither, and its page must
    // offer nothing.
    serveBags({Value(bag(1, 1, 11)), Value(bag(2, 0, 1)), Value(bag(3, 7, 1)), Value(bag(4, 1, 3))});
    frames(1);
    // The title carries the discount of its bag, 50 + 1 for the first.
    EXPECT_EQ(ui_get_child_button(window, "Button_g")->getTitleText(), tr("207401", 51));
    EXPECT_TRUE(shown(window, "Button_buy"));
    EXPECT_FALSE(shown(window, "Label_text"));
    EXPECT_EQ(textIn(window, "Label_old"), "$4.99");
    EXPECT_EQ(textIn(window, "Label_new"), "$1.99");
    // Eleven rewards take two rows; the second row's last slot stands empty.
    ASSERT_EQ(dialog->getRewardList()->getRows().size(), 2U);
    // A row has six slots, so eleven rewards fill 6 and then 5: Panel_1_5 is the last one in use.
    EXPECT_FALSE(ui_get_child_widget(dialog->getRewardList()->getRows()[1], "Panel_1_6")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(dialog->getRewardList()->getRows()[1], "Panel_1_5")->isVisible());
    // Only the address is compared later; the row itself may be gone once another tab has been
    // opened, so it must not be read through this pointer.
    const engine::Widget* firstRow = dialog->getRewardList()->getRows()[0];

    // A bag that waits shows its countdown and no offer; another status shows the same page once.
    tapOn(ui_get_child_widget(window, "Button_b"));
    EXPECT_EQ(dialog->getCurrentTab(), 1);
    EXPECT_FALSE(shown(window, "Button_buy"));
    EXPECT_TRUE(shown(window, "Label_text"));
    // The end of this text is a running time, so only its first eight characters are compared.
    // With the start position 0, rfind can match nowhere but at the beginning, which makes the
    // result 0 a test for a prefix.
    EXPECT_EQ(textIn(window, "Label_text").rfind(tr("207402", "").substr(0, 8), 0), 0U);
    tapOn(ui_get_child_widget(window, "Button_z"));
    EXPECT_FALSE(shown(window, "Button_buy"));
    // Back on the first tab, its rows are made anew.
    tapOn(ui_get_child_widget(window, "Button_g"));
    ASSERT_EQ(dialog->getRewardList()->getRows().size(), 2U);
    EXPECT_NE(dialog->getRewardList()->getRows()[0], firstRow);
    // Changing tabs works on the bags already received and asks the server for nothing.
    EXPECT_TRUE(sent().empty());
}

// The dialog has four tabs and draws only a full set of bags.
TEST_F(StoreDialogsTest, ADailySaleOfOtherThanFourBagsEndsTheWaitAndDrawsNothing) {
    DailySaleDialog::showWaiting();
    auto* dialog = open<DailySaleDialog>(ScreenId::DailySaleDialog);
    serveBags({Value(bag(1, 1, 2)), Value(bag(2, 1, 2)), Value(bag(3, 1, 2))});
    frames(1);
    // The data was of no use, but it was an answer: the wait must end, or the window would stay
    // covered by its sprite.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(dialog->getWindow()));
    EXPECT_FALSE(shown(dialog->getWindow(), "Button_buy"));
    // The list is made when a page is drawn, so null shows that no page was.
    EXPECT_EQ(dialog->getRewardList(), nullptr);
    // A new opening asks again.
    DailySaleDialog::showWaiting();
    // One request is from the first opening and one from this one. In the test before, the second
    // showing sent none because the first was still waiting; here that wait is over.
    EXPECT_EQ(sent(), (std::vector<std::string>{"gds", "gds"}));
}

// The panel depends on the status and, once the membership is over, on how long ago it ended.
TEST_F(StoreDialogsTest, TheGoldClubShowsTheMembershipTheRenewalOrTheOffer) {
    struct Case {
        int32_t status;
        // Milliseconds since the membership ended; a negative value puts the end in the future.
        int64_t endedAgo;
        const char* panel;
    };
    // The renewal is offered for less than a day after the end: one millisecond short of the day
    // gives Panel_3, the full day gives Panel_1.
    const Case cases[] = {{1, -kStoreDayMs, "Panel_2"}, {0, kStoreDayMs - 1, "Panel_3"}, {0, kStoreDayMs, "Panel_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Read once for each case, so that all the times below are counted from the same moment.
        const int64_t now = client_timestamp();
        ValueVector options;
        for (int32_t n = 1; n <= 3; ++n)
            options.push_back(
                ValueMap{{"exchange_id", n}, {"product_id", "gold1" + std::to_string(n)}, {"dollar", 4.99}});
        // The day counts from 0, so 6 is the seventh and last one. The rewards agree with it: six
        // are received, and the last entry is still 0.
        ActivityDataManager::getInstance()->addGoldclubData(
            {{"status", c.status},
             {"start_time", now - 30 * kStoreDayMs},
             {"end_time", now - c.endedAgo},
             {"next_reward_time", now + 3600000},
             {"type", 1},
             {"current_day", 6},
             {"reward", ValueVector{Value(1), Value(1), Value(1), Value(1), Value(1), Value(1), Value(0)}},
             {"reward_item", ValueVector(8, Value(kSpeedUpItem))},
             {"effect_ids", ValueVector{Value(2000), Value(2010), Value(3000), Value(3030)}},
             {"effect_values", ValueVector{Value(10), Value(10), Value(10), Value(15)}},
             {"purchase_cfg", options}});
        DingyueDialog::showWaiting(0);
        auto* dialog = open<DingyueDialog>(ScreenId::DingyueDialog);
        ASSERT_NE(dialog, nullptr);
        // The data is already in place, so the notification alone stands for the answer to the
        // request that showWaiting sent.
        notify(note::kUiGetDingyueInfoOk);
        engine::Widget* pay = dialog->getPayContainer();
        // All three panels are compared, so the expected one must show and the other two must be
        // hidden.
        for (const char* panel : {"Panel_1", "Panel_2", "Panel_3"})
            EXPECT_EQ(shown(pay, panel), std::string(panel) == c.panel) << panel;
        if (c.status == 1) {
            // On the last day the day's reward and the week's are named together.
            const std::string name = textIn(ui_get_child_widget(dialog->getDaysPanel(), "Panel_g7"), "Label_down");
            // All the reward items are the same one, so the day's reward and the week's have the
            // same name and the line holds it twice.
            EXPECT_EQ(textIn(ui_get_child_widget(pay, "Panel_2"), "Label_t2"), name + " + " + name);
        } else if (std::string(c.panel) == "Panel_3") {
            // Six days received on the last day: the summary of two.
            EXPECT_TRUE(shown(ui_get_child_widget(pay, "Panel_3"), "Panel_s1"));
            EXPECT_FALSE(shown(ui_get_child_widget(pay, "Panel_3"), "Panel_s3"));
        }
        // Each case opens a dialog of its own, and each opening asks once, which gives the three
        // requests at the end.
        main->closeDingyueDialog();
        frames(2);
    }
    EXPECT_EQ(sent(), (std::vector<std::string>{"ggc", "ggc", "ggc"}));
}

// The time to the next reward follows the clock frame by frame, not only once the dialog's second is over.
TEST_F(StoreDialogsTest, TheGoldClubCountdownTurnsWithTheClock) {
    // The next reward is set 10.5 seconds ahead, halfway between two whole seconds, so that the
    // shown number changes before a full second has passed.
    const int64_t now = server_timestamp();
    ActivityDataManager::getInstance()->addGoldclubData({{"status", 1},
                                                         {"start_time", now - kStoreDayMs},
                                                         {"end_time", now + 29 * kStoreDayMs},
                                                         {"next_reward_time", now + 10500},
                                                         {"type", 0},
                                                         {"current_day", 1},
                                                         {"reward_item", ValueVector(8, Value(kSpeedUpItem))}});
    DingyueDialog::showWaiting(0);
    auto* dialog = open<DingyueDialog>(ScreenId::DingyueDialog);
    ASSERT_NE(dialog, nullptr);
    notify(note::kUiGetDingyueInfoOk);
    engine::Widget* inForce = ui_get_child_widget(dialog->getPayContainer(), "Panel_2");
    // What is left is rounded up to whole seconds: 10500 ms reads as 11. After 0.6 seconds 9900 ms
    // are left, which reads as 10.
    EXPECT_EQ(textIn(inForce, "Label_t4"), getTimeDiffDeviationString(11));
    seconds(0.6F);
    EXPECT_EQ(textIn(inForce, "Label_t4"), getTimeDiffDeviationString(10));
}

TEST_F(StoreDialogsTest, AVipBoxRewardWithoutAnItemClosesAndOneWithAnItemShowsIt) {
    // This reward has gold but no "item" entry, so the dialog has nothing to show. It still opens
    // at first and goes by itself within the next frames.
    const ValueMap empty{{"gold", 5}};
    VipBoxRewardDialog::showReward(&empty);
    ASSERT_NE(main->find(ScreenId::VipBoxRewardDialog), nullptr);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::VipBoxRewardDialog), nullptr);

    // The reward is handed over by its address, so the map is a named local that lives as long as
    // the test.
    const ValueMap reward{{"item", ValueMap{{std::to_string(kSpeedUpItem), 12345}}}};
    VipBoxRewardDialog::showReward(&reward);
    auto* dialog = open<VipBoxRewardDialog>(ScreenId::VipBoxRewardDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isWindowShowing());
    // A single item is shown on Panel_30, and Panel_31 stays hidden.
    EXPECT_TRUE(shown(dialog->getWindow(), "Panel_30"));
    EXPECT_FALSE(shown(dialog->getWindow(), "Panel_31"));
    engine::Touch outside(engine::Vec2{5, 5});
    // The dialog takes the touch outside but does not close on it; only its button does that.
    EXPECT_TRUE(dialog->onClick(&outside));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::VipBoxRewardDialog), dialog);
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_17"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::VipBoxRewardDialog), nullptr);
}

TEST_F(StoreDialogsTest, AnOnlinePrizeClaimSendsOnceAndClosesOnItsAnswerOrRefusal) {
    // Added once for both rounds: the outcome arrives here only as a notification, which leaves
    // the prize in the user's data for the second showing.
    addReadyOnlinePrize();
    for (const char* outcome : {note::kUiGetOnlinePrizeRewardOk, note::kUiOnlinePrizeRewardError}) {
        SCOPED_TRACE(outcome);
        OnlinePrizeRewardDialog::showReward();
        auto* dialog = open<OnlinePrizeRewardDialog>(ScreenId::OnlinePrizeRewardDialog);
        ASSERT_NE(dialog, nullptr);
        // Icons are counted by item and not by piece, so two speed-ups make one icon.
        EXPECT_EQ(dialog->getRewardIconCount(), 1U);
        engine::Widget* claim = ui_get_child_widget(dialog->getWindow(), "Button_17");
        tapOn(claim);
        // The first tap has started the claim, so this one must send nothing; both rounds expect a
        // single request.
        tapOn(claim);
        EXPECT_EQ(sent(), std::vector<std::string>{"gopr"});
        EXPECT_TRUE(dialog->isClaiming());
        test::answered("gopr");
        notify(outcome);
        frames(2);
        EXPECT_EQ(main->find(ScreenId::OnlinePrizeRewardDialog), nullptr);
    }
    // A countdown that is over closes the waiting window at its next second.
    OnlinePrizeRewardDialog::showWaiting(server_timestamp() - 1);
    // The window opens even though its end has passed, because the end is looked at on the
    // dialog's tick and not when it is shown.
    ASSERT_NE(main->find(ScreenId::OnlinePrizeRewardDialog), nullptr);
    // A little more than a second, so that one tick of the dialog falls within it.
    seconds(1.2F);
    EXPECT_EQ(main->find(ScreenId::OnlinePrizeRewardDialog), nullptr);
    EXPECT_TRUE(sent().empty());
}

// A quick finger taps the claim again as its outcome comes: the outcome closes the dialog on the next frame, and the
// icon of the first claim still flies meanwhile.
TEST_F(StoreDialogsTest, AClaimTappedAgainAsItsOutcomeComesIsNotClaimedAgain) {
    addReadyOnlinePrize();
    for (const char* outcome : {note::kUiGetOnlinePrizeRewardOk, note::kUiOnlinePrizeRewardError}) {
        // With 0 the last tap falls in the same frame as the outcome, before the close has taken
        // effect; the larger numbers let one or two frames run first.
        for (const int32_t between : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << outcome << ", then the second tap after " << between << " frames");
            OnlinePrizeRewardDialog::showReward();
            auto* dialog = open<OnlinePrizeRewardDialog>(ScreenId::OnlinePrizeRewardDialog);
            ASSERT_NE(dialog, nullptr);
            engine::Widget* claim = ui_get_child_widget(dialog->getWindow(), "Button_17");
            ASSERT_NE(claim, nullptr);
            // Worked out before the first tap and kept as a point, because the button may be gone
            // by the time of the last tap.
            const engine::Vec2 middle =
                claim->convertToWorldSpace({claim->getContentSize().width / 2, claim->getContentSize().height / 2});
            quickTap(middle);
            quickTap(middle);
            test::answered("gopr");
            notify(outcome);
            frames(between);
            quickTap(middle);
            frames(2);
            // Three taps have been made by now, and only the first may have claimed.
            EXPECT_EQ(sent(), std::vector<std::string>{"gopr"});
            EXPECT_EQ(main->find(ScreenId::OnlinePrizeRewardDialog), nullptr);
            // The icon lands and goes.
            seconds(3);
        }
    }
}

// A claim left unanswered ends its wait after 30 seconds; the player claims again, and the prize's icon flies again.
TEST_F(StoreDialogsTest, AClaimLeftUnansweredIsClaimedAgainWithItsIconInTheAir) {
    addReadyOnlinePrize();
    // The game makes its popup layer as it starts.
    PopupLayer* popups = main->createPopupLayer();
    // Shown after the popup layer is made, since the flying icons are looked for among that
    // layer's children.
    OnlinePrizeRewardDialog::showReward();
    auto* dialog = open<OnlinePrizeRewardDialog>(ScreenId::OnlinePrizeRewardDialog);
    ASSERT_NE(dialog, nullptr);
    engine::Widget* claim = ui_get_child_widget(dialog->getWindow(), "Button_17");
    ASSERT_NE(popups, nullptr);
    // Counts only the icons that can be seen. One that has faded to nothing may still be a child
    // of the layer, so its displayed opacity, which includes that of its parents, is checked as
    // well.
    const auto shownIcons = [popups] {
        return std::ranges::count_if(popups->getChildren(), [](const engine::Node* child) {
            return child->getName() == "_icon" && child->isVisible() && child->getDisplayedOpacity() > 0;
        });
    };
    // The second round repeats the first on the same dialog and the same button, so anything left
    // over from the first claim would show here.
    for (const int32_t claimNumber : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "claim " << claimNumber);
        tapOn(claim);
        EXPECT_EQ(sent(), std::vector<std::string>{"gopr"});
        EXPECT_EQ(shownIcons(), 1);
        // Long enough for the wait to run out and for the icon to finish its flight, so that the
        // next claim starts with no icon in sight.
        seconds(31);
        EXPECT_EQ(shownIcons(), 0);
        // Running out of time is no outcome: the same dialog stays open and its button works
        // again.
        EXPECT_EQ(main->find(ScreenId::OnlinePrizeRewardDialog), dialog);
    }
}

// The message must go out as it was typed, together with the kind of sending that the dialog was
// opened for.
TEST_F(StoreDialogsTest, SendingAnItemSendsTheTypedMessage) {
    SendItemsDialog::showInfos(kSpeedUpItem, "u2", "Bert", SendItemsDialog::kGift);
    auto* dialog = open<SendItemsDialog>(ScreenId::SendItemsDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textIn(dialog->getWindow(), "Label_a"), tr("207605", "Bert"));
    ASSERT_NE(dialog->getEditBox(), nullptr);
    // Hands the text over through the edit box's callback, the way typed text reaches the dialog.
    dialog->editBoxTextChanged(dialog->getEditBox(), "For the siege");
    socket->takeSent();
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_right"));
    // The requests are kept whole here, because sent() would give only their commands and the
    // parameters are what matters.
    std::vector<SFSExtensionRequest> requests;
    for (auto& request : socket->takeSent()) {
        if (request.getCommand() == "si") requests.push_back(request);
    }
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getCommand(), "si");
    EXPECT_EQ(try_get_string_value(requests[0].getParams(), "message"), "For the siege");
    // The kGift that the dialog was opened with travels as the number 1.
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "send_type"), 1);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::SendItemsDialog), nullptr);
}

// Opens the confirmation for a known package and then for an unknown one; the difference lies in
// the lines and in the purchase button.
TEST_F(StoreDialogsTest, AClubPackageIsConfirmedWithItsLinesAndPrice) {
    DingyueConfirmWindow::showWaiting(12, "gold12", 12.99);
    auto* confirm = open<DingyueConfirmWindow>(ScreenId::DingyueConfirmWindow);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getProductId(), "gold12");
    EXPECT_EQ(textIn(confirm->getWindow(), "Label_1"), tr("206820"));
    EXPECT_EQ(textIn(confirm->getWindow(), "Label_2"), tr("206821"));
    // The price given as a number appears twice with its dollar sign, in this line and as the
    // title of the purchase button.
    EXPECT_EQ(textIn(confirm->getWindow(), "Label_3"), tr("206819", "$12.99"));
    EXPECT_EQ(ui_get_child_button(confirm->getWindow(), "Button_rigth")->getTitleText(), "$12.99");
    // The terms make the window taller than its layout.
    EXPECT_GT(confirm->getWindow()->getContentSize().height, 330);
    // The purchase button closes the window too, so the unknown product below opens in a new one.
    tapOn(ui_get_child_widget(confirm->getWindow(), "Button_rigth"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::DingyueConfirmWindow), nullptr);
    // A product outside the three packages fills no package lines and offers no purchase.
    DingyueConfirmWindow::showWaiting(99, "gold99", 1);
    confirm = open<DingyueConfirmWindow>(ScreenId::DingyueConfirmWindow);
    EXPECT_FALSE(shown(confirm->getWindow(), "Button_rigth"));
    // With the purchase hidden, the other button is the way out and must still close the window.
    tapOn(ui_get_child_widget(confirm->getWindow(), "Button_left"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::DingyueConfirmWindow), nullptr);
}

// The notice has two parts, a time until the maintenance starts and its length, and only the first
// changes while the player reads.
TEST_F(StoreDialogsTest, TheMaintenanceNoticeCountsDownToItsStartAndGivesItsLength) {
    SystemNoticeController* notices = SystemNoticeController::getInstance();
    // The times are set on the shared controller in seconds, before the dialog is shown. The start
    // lies 3600 seconds ahead and the end 7200 after it, so the length is two hours whatever the
    // clock reads.
    notices->countdownStart = static_cast<int32_t>(server_timestamp_seconds() + 3600);
    notices->countdownEnd = notices->countdownStart + 7200;
    MaintainceInfoDialog::showWindow();
    auto* dialog = open<MaintainceInfoDialog>(ScreenId::MaintainceInfoDialog);
    ASSERT_NE(dialog, nullptr);
    const std::string length = tr("206902", getTimeDiffDeviationString(7200));
    EXPECT_EQ(textIn(dialog->getWindow(), "text_des"),
              tr("206901", getTimestampDeviationString(notices->countdownStart * kMsPerSecond, true)) + "\n" + length);
    // The text is read again after more than a second; if the countdown did not run, both readings
    // would be equal.
    const std::string before = textIn(dialog->getWindow(), "text_des");
    seconds(1.1F);
    EXPECT_NE(textIn(dialog->getWindow(), "text_des"), before);
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_single"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::MaintainceInfoDialog), nullptr);
}

TEST_F(StoreDialogsTest, TheSecretGiftClaimsItsOwnPrizeAndFadesAtItsEnd) {
    // The id 7 is there to be recognised: it has to come back in the claim's parameters.
    UserDataManager::getInstance()->addSecretPrizeData(
        {{"secret_prize_id", 7},
         {"datetime", server_timestamp() + 2000},
         {"reward_content", ValueMap{{"item", ValueMap{{std::to_string(kSpeedUpItem), 1}}}}}});
    // The gift lasts two seconds, which leaves time for the tap and lets its end come soon after.
    SecretPrizeRewardDialog::showWaiting(server_timestamp() + 2000);
    auto* dialog = open<SecretPrizeRewardDialog>(ScreenId::SecretPrizeRewardDialog);
    ASSERT_NE(dialog, nullptr);
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_17"));
    std::vector<SFSExtensionRequest> claims;
    for (auto& request : socket->takeSent()) {
        if (request.getCommand() == "gspr") claims.push_back(request);
    }
    ASSERT_EQ(claims.size(), 1U);
    EXPECT_EQ(try_get_int_value(claims[0].getParams(), "secret_prize_id"), 7);
    // Unanswered, the gift still fades at its end.
    seconds(3);
    EXPECT_EQ(main->find(ScreenId::SecretPrizeRewardDialog), nullptr);
}

// Each dialog here is shown again without being closed first, so its window and rows are reused.
// The check is repeated after each change, because what an earlier state leaves behind can show
// only then.
TEST_F(StoreDialogsTest, ThePrizeDialogsShownAgainLookAsNewOnes) {
    // The prize for time online: its countdown, then the ready prize, then a new countdown, in the same window.
    OnlinePrizeRewardDialog::showWaiting(server_timestamp() + kStoreDayMs);
    auto* online = open<OnlinePrizeRewardDialog>(ScreenId::OnlinePrizeRewardDialog);
    ASSERT_NE(online, nullptr);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    addReadyOnlinePrize();
    OnlinePrizeRewardDialog::showReward();
    // The same pointer shows that the countdown's window took the ready prize, and no second
    // window was opened.
    ASSERT_EQ(open<OnlinePrizeRewardDialog>(ScreenId::OnlinePrizeRewardDialog), online);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    // Back from the ready prize to a countdown, with half a day in place of a whole one, so that
    // the time differs from the first.
    OnlinePrizeRewardDialog::showWaiting(server_timestamp() + kStoreDayMs / 2);
    ASSERT_EQ(open<OnlinePrizeRewardDialog>(ScreenId::OnlinePrizeRewardDialog), online);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    OnlinePrizeRewardDialog::closeLayer();
    frames(2);

    // The secret prize of one item, and then of another while it shows.
    for (const int32_t count : {2, 5}) {
        SCOPED_TRACE(count);
        UserDataManager::getInstance()->addSecretPrizeData(
            {{"prize_id", count},
             {"endtime", server_timestamp_seconds() + 3600},
             {"reward_content", ValueMap{{"item", ValueMap{{std::to_string(kSpeedUpItem), count}}}}}});
        // The data above gives its end in seconds and this call takes milliseconds: 3600 and
        // 3600000 name the same hour.
        SecretPrizeRewardDialog::showWaiting(server_timestamp() + 3600000);
        ASSERT_NE(open<SecretPrizeRewardDialog>(ScreenId::SecretPrizeRewardDialog), nullptr);
        EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    }
    SecretPrizeRewardDialog::closeLayer();
    frames(2);

    // The prize for binding an account, shown twice.
    OnlinePrizeRegisterDialog::showReward();
    // The first showing is still open, so this call has to fill a window that is already filled.
    OnlinePrizeRegisterDialog::showReward();
    ASSERT_NE(open<OnlinePrizeRegisterDialog>(ScreenId::OnlinePrizeRegisterDialog), nullptr);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
}

}  // namespace
