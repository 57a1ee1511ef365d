/*
 * Runs the alliance home, its popup windows and the join window against hand-written server
 * replies, and checks the commands sent, the state of buttons and the texts shown. The usual path
 * is to set the membership, open a screen, answer its request under the command's name with an `e`
 * in front, let frames pass, then read or tap widgets. Refusals come as notices naming the reply
 * or as a reply with an error status, and lost replies as 31 seconds going by. Commands pile up
 * until `takeCommands` collects them, so each check covers what was sent since the last one. The
 * join tests inherit the home fixture for its popup access.
 */
#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Alliance/Home/AllianceManageQuitLayer.h"
#include "Classes/View/Alliance/Home/NewAllianceLayer.h"
#include "Classes/View/Alliance/Home/NewAllianceListLayer.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceDownPageWidget.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceFilterWidget.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceWindow.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/HeadLineTextInputWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using test::showsText;
using test::textOf;

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// An alliance as the server sends it, led by someone else.
std::string allianceJson() {
    // The tests lean on these values: the power must read "1,234,567", the two names join to
    // "(IRW)Iron Wardens", and the empty slogan brings up the invitation. Callers wrap the object
    // under a key, `alliance_info` for the membership and `alliance` for the profile.
    return R"({"id":"7","name":"Iron Wardens","short_name":"IRW","leader_nickname":"Bran","power":1234567,)"
           R"("member":12,"member_max":50,"banner1":1,"banner2":2,"banner3":3,"language":"en","gift_level":3,)"
           R"("slogan":"","is_open":1})";
}

class AllianceHomeTest : public test::AllianceViewTest {
protected:
    AllianceHomeTest() {
        // The popup layer comes in the scene's second stage.
        // The taps land where the bottom bar lies.
    }

    /// The player is a member of rank `rank` of alliance 7.
    void joinAs(int32_t rank) {
        // One message carries both the alliance and the member record, and the member's
        // `alliance_id` has to match the alliance's id, 7. In these tests rank 1 is a plain
        // member, 4 an officer and 5 the leader. Windows are closed afterwards so that later
        // searches for a text in the popups start from nothing.
        test::receive("pai", R"({"alliance_info":)" + allianceJson() +
                                 R"(,"alliance_member_info":{"id":"me","alliance_id":"7","privilege":)" +
                                 std::to_string(rank) + "}}");
        popups()->closeAllWindows();
    }

    /// Opens the home; it asks for the profile once its pictures have come.
    NewAllianceLayer* openHome() {
        // The home comes back with its profile still unanswered, so a test that needs the filled
        // views must send `egai` itself. The result is null when the screen did not open.
        main->showNewAllianceLayer();
        frames(4);
        return dynamic_cast<NewAllianceLayer*>(main->find(ScreenId::NewAllianceLayer));
    }

    PopupLayer* popups() { return main->getPopupLayer(); }
};

// Besides an answer, a wait can end by a refusal or by running out of time. Both must clear the
// pending flag and the mask together: a mask left behind would keep the screen from taking taps,
// and a flag left behind would block the next request.
TEST_F(AllianceHomeTest, ARefusedOrLostProfileLeavesNoWaitAndAsksAgainOnTheNextRefresh) {
    joinAs(1);
    NewAllianceLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_THAT(takeCommands(), Contains("gai"));
    EXPECT_TRUE(home->isProfilePending());
    EXPECT_TRUE(home->getMask()->isVisible());
    // The home's veil is lighter than the lists' one.
    EXPECT_EQ(home->getMask()->getOpacity(), 175);

    // A refresh while the profile is awaited sends nothing more.
    notify(note::kUiAllianceInfoRefresh);
    // Looks for the absence of `gai` alone, because the refresh may send other commands too.
    EXPECT_THAT(takeCommands(), Not(Contains("gai")));

    // The server refuses: the wait ends, the mask goes, the next refresh asks again.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "egai"}});
    frames(1);
    // The notice named the reply, `egai`, and not the request, `gai`. That name ties a refusal to
    // its wait.
    EXPECT_FALSE(home->isProfilePending());
    EXPECT_FALSE(home->getMask()->isVisible());
    notify(note::kUiAllianceInfoRefresh);
    EXPECT_THAT(takeCommands(), Contains("gai"));

    // No answer at all: after 30 seconds the screen takes taps again.
    seconds(31);
    // The request that lapses here is the one sent by the refresh after the refusal. 31 seconds is
    // one past the limit, so the result does not hang on the exact frame.
    EXPECT_FALSE(home->isProfilePending());
    EXPECT_FALSE(home->getMask()->isVisible());
}

TEST_F(AllianceHomeTest, AnotherRequestsRefusalLeavesTheProfileWaitingForItsReply) {
    // Rank 4, because the second half saves a slogan, and a plain member who taps the headline is
    // turned away.
    joinAs(4);
    NewAllianceLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->isProfilePending());
    // Another request of the game is refused while the profile is on its way: the wait is not its business.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eghl"}});
    frames(1);
    EXPECT_TRUE(home->isProfilePending());
    // The reply still fills the views, which shows that the foreign refusal left the wait working
    // and not just its flag set.
    test::receive("egai", R"({"alliance":)" + allianceJson() + "}");
    frames(2);
    EXPECT_FALSE(home->isProfilePending());
    ASSERT_TRUE(home->getHeadlineView() && home->getHeadlineView()->isVisible());
    EXPECT_EQ(textOf(home->getHeadlineView(), "Label_10"), "(IRW)Iron Wardens");

    // So does a saved slogan whose wait has ended on the 30 seconds: the empty one becomes the invitation.
    home->onCompleteEdit("");
    ASSERT_TRUE(home->isSloganPending());
    seconds(31);
    EXPECT_FALSE(home->isSloganPending());
    // The answer carries a flag and no text, so the slogan stored has to come from what the home
    // kept when it sent the request, even though the wait is already over.
    test::receive("eas", R"({"flag":true})");
    frames(1);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getSlogan(), tr("135017"));
    EXPECT_EQ(home->getHeadline()->getText(), tr("135017"));
}

TEST_F(AllianceHomeTest, TheProfileFillsTheViewsWithTheCountsAndRights) {
    // `giftText` is compared just when `giftBadge` is true; for a hidden badge it stays empty and
    // unread.
    struct Case {
        int32_t rank;
        int32_t gifts;
        int32_t applicants;
        const char* giftText;
        bool giftBadge;
        bool applicationsLit;
    };
    // The gift counts sit on both sides of the cap: 999 is written out, 1000 becomes "999+", and 0
    // hides the badge. The applications button needs both the rank and an applicant: rank 1 with 3
    // applicants stays dim, rank 4 with 3 is lit, rank 5 with none is dim.
    for (const Case& test :
         {Case{1, 999, 3, "999", true, false}, Case{4, 1000, 3, "999+", true, true}, Case{5, 0, 0, "", false, false}}) {
        joinAs(test.rank);
        // The counts arrive before the home opens, so it must pick up numbers that are already
        // stored and cannot rely on a later notice.
        test::receive("pmui", R"({"tips":{"alliance_gift_nums":)" + std::to_string(test.gifts) +
                                  R"(,"alliance_applicant_nums":)" + std::to_string(test.applicants) + "}}");
        NewAllianceLayer* home = openHome();
        ASSERT_NE(home, nullptr);
        test::receive("egai", R"({"alliance":)" + allianceJson() + "}");
        frames(2);
        SCOPED_TRACE(test.rank);
        EXPECT_FALSE(home->isProfilePending());
        engine::Widget* headline = home->getHeadlineView();
        ASSERT_TRUE(headline && headline->isVisible());
        EXPECT_EQ(textOf(headline, "Label_10"), "(IRW)Iron Wardens");
        EXPECT_EQ(textOf(home->getInfoView(), "Label_11"), "1,234,567");
        EXPECT_EQ(ui_is_visible(headline, "Label_8"), test.giftBadge);
        if (test.giftBadge) EXPECT_EQ(textOf(headline, "Label_8"), test.giftText);
        EXPECT_EQ(ui_get_child_button(home->getCommandView(), "Button_3")->isBright(), test.applicationsLit);
        // An empty slogan shows the invitation to write one.
        EXPECT_EQ(home->getHeadline()->getText(), tr("135017"));
        // Each pass needs a home of its own, opened under the new rank; the frames let the old one
        // go before the next is looked up by its screen id.
        main->closeNewAllianceLayer();
        frames(2);
    }
}

// Dimmed is a look here, not a lock: the button still takes the tap and answers with a message
// giving the reason. The headline panel treats a member without the right in the same way.
TEST_F(AllianceHomeTest, ADimmedApplicationsButtonSaysWhyAndTheSloganNeedsItsRank) {
    joinAs(1);
    NewAllianceLayer* home = openHome();
    test::receive("egai", R"({"alliance":)" + allianceJson() + "}");
    frames(2);
    ASSERT_NE(home, nullptr);
    tapOn(ui_get_child_widget(home->getCommandView(), "Button_3"));
    EXPECT_TRUE(showsText(popups(), tr("W30012")));
    // Clears the first message, so that the next search for a text sees what the second tap opens.
    popups()->closeAllWindows();

    tapOn(ui_get_child_widget(home->getHeadlineView(), "Panel_13"));
    EXPECT_TRUE(showsText(popups(), tr("W30014")));
    // A plain member gets the message in place of the input box, so the box has to stay hidden.
    EXPECT_FALSE(home->getSloganInput()->isVisible());
}

TEST_F(AllianceHomeTest, AnOfficerSavesTheSloganAndAnEmptyOneBecomesTheInvitation) {
    joinAs(4);
    NewAllianceLayer* home = openHome();
    test::receive("egai", R"({"alliance":)" + allianceJson() + "}");
    frames(2);
    ASSERT_NE(home, nullptr);
    // Drops what opening the home has sent, such as `gai`, so that the exact match below sees the
    // slogan requests alone.
    takeCommands();
    home->onCompleteEdit("");
    EXPECT_TRUE(home->isSloganPending());
    // A second completion while the first is awaited is not sent.
    home->onCompleteEdit("Again");
    // Two completions, one `as`: the second text is dropped and not queued, as the stored slogan
    // shows further down, being the invitation and not "Again".
    EXPECT_THAT(takeCommands(), ElementsAre("as"));
    test::receive("eas", R"({"flag":true})");
    frames(1);
    EXPECT_FALSE(home->isSloganPending());
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getSlogan(), tr("135017"));
    EXPECT_EQ(home->getHeadline()->getText(), tr("135017"));
}

// A slogan answered after its 30 seconds, while the officer types another, is the one that was sent.
TEST_F(AllianceHomeTest, ALateSloganAnswerStoresTheSloganThatWasSent) {
    joinAs(4);
    NewAllianceLayer* home = openHome();
    test::receive("egai", R"({"alliance":)" + allianceJson() + "}");
    frames(2);
    ASSERT_TRUE(home && home->getSloganInput());
    // The box is filled as if the officer had typed, then the completion is called directly with
    // the same text.
    home->getSloganInput()->openInput("Hold the pass", NewAllianceLayer::kSloganMaxLength);
    home->onCompleteEdit("Hold the pass");
    EXPECT_THAT(takeCommands(), Contains("as"));
    seconds(31);
    EXPECT_FALSE(home->isSloganPending());
    // By now the box holds a different text from the one sent. A home that read the box when the
    // answer came would store "Still typing" and show a slogan the server does not have.
    home->getSloganInput()->openInput("Still typing", NewAllianceLayer::kSloganMaxLength);
    test::receive("eas", R"({"flag":true})");
    frames(1);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getSlogan(), "Hold the pass");
    EXPECT_EQ(home->getHeadline()->getText(), "Hold the pass");
}

// The leave row stands last, so dropping it for the leader moves no other row. The row constants
// therefore hold for each rank, while a lookup of `kLeave` gives null for rank 5.
TEST_F(AllianceHomeTest, TheFeatureListKeepsEachRowAtItsPlaceAndOnlyNonLeadersMayLeave) {
    for (const int32_t rank : {1, 5}) {
        joinAs(rank);
        NewAllianceLayer* home = openHome();
        test::receive("egai", R"({"alliance":)" + allianceJson() + "}");
        frames(2);
        ASSERT_TRUE(home && home->getListLayer());
        NewAllianceListLayer* list = home->getListLayer();
        SCOPED_TRACE(rank);
        EXPECT_EQ(list->getRow(NewAllianceListLayer::kLeave) != nullptr, rank < 5);
        ASSERT_NE(list->getRow(NewAllianceListLayer::kHelp), nullptr);
        EXPECT_EQ(textOf(list->getRow(NewAllianceListLayer::kHelp), "Label_7"), tr("135011"));
        // Items are named by the key of their text. The list ends with the leave row, 135016, for
        // a member, and one entry earlier, with 135015, for the leader.
        EXPECT_EQ(list->getItems().back().name, rank < 5 ? "135016" : "135015");
        main->closeNewAllianceLayer();
        frames(2);
    }
}

TEST_F(AllianceHomeTest, TheBadgesShowTheirCountsAndHideAtNought) {
    joinAs(1);
    // One count above a thousand and one of nought cover both looks of a badge. Unlike the gift
    // badge, which stops at "999+", the help badge writes the number out with its separator.
    test::receive("pmui", R"({"tips":{"alliance_help_times":1234,"alliance_comment_nums":0}})");
    NewAllianceLayer* home = openHome();
    test::receive("egai", R"({"alliance":)" + allianceJson() + "}");
    frames(2);
    ASSERT_TRUE(home && home->getListLayer());
    engine::Widget* help = home->getListLayer()->getRow(NewAllianceListLayer::kHelp);
    engine::Widget* board = home->getListLayer()->getRow(NewAllianceListLayer::kComment);
    EXPECT_EQ(textOf(help, "Label_6"), "1,234");
    EXPECT_TRUE(ui_is_visible(help, "Image_5"));
    // The picture and the number are separate widgets, so both must be hidden; checking one would
    // miss an empty badge or a lone 0.
    EXPECT_FALSE(ui_is_visible(board, "Image_5"));
    EXPECT_FALSE(ui_is_visible(board, "Label_6"));
}

TEST_F(AllianceHomeTest, LeavingTakesTwoConfirmationsAndOneRequest) {
    joinAs(1);
    // The window is opened directly and the quit is started by its event, not by taps through the
    // confirmations. What is checked is the request: two events during one wait send a single
    // `qa`.
    AllianceManageQuitLayer* window = AllianceManageQuitLayer::showWindow();
    frames(1);
    ASSERT_NE(window, nullptr);
    takeCommands();
    notify(note::kStartQuitAllianceEvent);
    notify(note::kStartQuitAllianceEvent);
    EXPECT_THAT(takeCommands(), ElementsAre("qa"));
    // A refused quit lights the button again and leaves the window open.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eqa"}});
    frames(1);
    // The requesting sprite on the button marks the wait. Once it is gone, the same event may send
    // the request again, as the next step does.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(window->getQuitButton()));
    notify(note::kStartQuitAllianceEvent);
    EXPECT_THAT(takeCommands(), ElementsAre("qa"));
    test::receive("eqa", R"({"flag":true})");
    frames(3);
    EXPECT_EQ(main->find(ScreenId::AllianceManageQuitLayer), nullptr);
}

TEST_F(AllianceHomeTest, TypedNamesCompareWithoutEmojiAndOuterSpaceButWithCase) {
    struct Case {
        const char* typed;
        const char* expected;
        bool same;
    };
    // Outer spaces and emoji are dropped and case is kept: "  Iron Wardens " matches, "iron
    // wardens" does not. Two empty names are equal.
    for (const Case& test : {Case{"  Iron Wardens ", "Iron Wardens", true}, Case{"Iron Wardens😀", "Iron Wardens", true},
                             Case{"iron wardens", "Iron Wardens", false}, Case{"", "", true}}) {
        // Both sides go through the same function, so an alliance whose own name holds an emoji
        // can still be confirmed by typing the rest of it.
        EXPECT_EQ(
            NewAlliancePopupLayer::comparableName(test.typed) == NewAlliancePopupLayer::comparableName(test.expected),
            test.same)
            << test.typed;
    }
}

TEST_F(AllianceHomeTest, ATypedConfirmationRunsOnlyForTheRightName) {
    // Counts how often the confirmed action runs. The callback holds it by reference, so it must
    // outlive the window.
    int32_t runs = 0;
    NewAlliancePopupLayer::showDismissConfirm("Iron Wardens", engine::call([&runs] { ++runs; }), 0.7F);
    frames(1);
    auto* host = dynamic_cast<NewAlliancePopupLayer*>(main->find(ScreenId::NewAlliancePopupLayer));
    ASSERT_TRUE(host && host->getEditBox());
    engine::Widget* window = host->getWindow(NewAlliancePopupLayer::kDismiss);
    // One letter short, to show that a near match is not enough. The action does not run, a
    // message appears and the window stays open for another try.
    host->getEditBox()->setText("Iron Warden");
    tapOn(ui_get_child_widget(window, "Button_6"));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(showsText(popups(), tr("W60052")));
    EXPECT_TRUE(host->isWindowShowing());
    // This takes away the message; the confirmation window is still there and is used again below.
    popups()->closeAllWindows();

    // The outer spaces are ignored in the comparison, so this counts as the right name. The action
    // runs once and the window then closes by itself.
    host->getEditBox()->setText(" Iron Wardens ");
    tapOn(ui_get_child_widget(window, "Button_6"));
    EXPECT_EQ(runs, 1);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::NewAlliancePopupLayer), nullptr);
}

TEST_F(AllianceHomeTest, ADimmedOkClosesTheProgressWindowWithoutRunningIt) {
    int32_t runs = 0;
    // Titles and texts are passed as keys, the two numbers as plain values that the window formats
    // itself: 1200 and 5000 become "1,200/5,000". `confirmEnabled` false dims the OK button but
    // leaves it open to taps.
    NewAlliancePopupLayer::showProgress({.confirm = {.title = "A10005",
                                                     .text = "135013",
                                                     .confirmButton = "B100033",
                                                     .cancelButton = "B100034",
                                                     .confirmCallback = engine::call([&runs] { ++runs; }),
                                                     .confirmEnabled = false},
                                         .progressText = "135003",
                                         .current = 1200,
                                         .maximum = 5000});
    frames(1);
    auto* host = dynamic_cast<NewAlliancePopupLayer*>(main->find(ScreenId::NewAlliancePopupLayer));
    ASSERT_NE(host, nullptr);
    engine::Widget* buttons = ui_get_child_widget(host->getWindow(NewAlliancePopupLayer::kProgress), "Panel_button2");
    EXPECT_EQ(textOf(ui_get_child_widget(host->getWindow(NewAlliancePopupLayer::kProgress), "Panel_text2"), "Label_3"),
              "1,200/5,000");
    EXPECT_FALSE(ui_get_child_button(buttons, "Button_5")->isBright());
    // The tap on the dimmed button acts like a cancel: the callback is skipped, yet the window
    // closes. Both halves are checked, since a button that ignored the tap would also leave `runs`
    // at 0.
    tapOn(ui_get_child_widget(buttons, "Button_5"));
    frames(2);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(main->find(ScreenId::NewAlliancePopupLayer), nullptr);
}

TEST_F(AllianceHomeTest, WhileOnlyAShopWindowIsOpenNoWindowCounts) {
    NewAlliancePopupLayer::showShopLoyalty();
    frames(1);
    auto* host = dynamic_cast<NewAlliancePopupLayer*>(main->find(ScreenId::NewAlliancePopupLayer));
    ASSERT_NE(host, nullptr);
    // The host exists and has a shop window open, yet it reports none: a caller that asks whether
    // a window is showing must not take this for a full answer.
    EXPECT_FALSE(host->isWindowShowing());
    // An item without a description opens nothing.
    NewAlliancePopupLayer::showUseItemConfirm(-5);
    // The kind is unchanged, so the call that opened nothing also left the window already open as
    // it was.
    EXPECT_EQ(host->getKind(), NewAlliancePopupLayer::kShopLoyalty);
}

TEST_F(AllianceHomeTest, ALoyaltyExplanationWithoutItsTextTakesTheFullHeight) {
    NewAlliancePopupLayer::showShopLoyalty();
    frames(1);
    auto* host = dynamic_cast<NewAlliancePopupLayer*>(main->find(ScreenId::NewAlliancePopupLayer));
    ASSERT_NE(host, nullptr);
    engine::Widget* window = host->getWindow(NewAlliancePopupLayer::kShopLoyalty);
    ASSERT_NE(window, nullptr);
    engine::Widget* text = ui_get_child_widget(window, "Label_6");
    ASSERT_NE(text, nullptr);
    // The window fits itself to its text, with 190 on top of the label's height; a text 100 high
    // would give a window of 290.
    EXPECT_FLOAT_EQ(window->getContentSize().height, text->getContentSize().height + 190);

    // With the label gone there is nothing to measure, so the second call must fall back to 690,
    // the height a text of 500 would give. The call refits the window already built: `window` was
    // fetched before it and is measured after it.
    text->removeFromParent();
    NewAlliancePopupLayer::showShopLoyalty();
    frames(1);
    EXPECT_FLOAT_EQ(window->getContentSize().height, 690);
}

// The join window

class JoinWindowTest : public AllianceHomeTest {
protected:
    // Each entry covers a case: the first has no power rank (-1) but a kills rank of 15, the
    // second has no short name and is closed to direct joining, the third leaves out ranks and
    // language, and the fourth is one more than the window has room for.
    static std::string recommendations() {
        return R"({"alliance_list":[)"
               R"({"id":"1","name":"Iron Wardens","short_name":"IRW","is_open":1,"member":3,"member_max":50,)"
               R"("power_rank":-1,"kills_rank":15,"language":"en"},)"
               R"({"id":"2","name":"Silent Pines","short_name":"","is_open":0,"member":2,"member_max":50,)"
               R"("power_rank":2,"kills_rank":-1,"language":"fr"},)"
               R"({"id":"3","name":"Amber Coast","short_name":"AMB","is_open":1,"member":2,"member_max":50},)"
               R"({"id":"4","name":"Fourth","short_name":"FTH","is_open":1,"member":1,"member_max":50}]})";
    }

    // The list and the filter are windows of the same class and can be open together, so the mode
    // tells them apart. Null means that no join window of that mode is open, which several tests
    // use as their check.
    NewJoinAllianceWindow* window(int32_t mode = NewJoinAllianceWindow::kList) {
        for (AbstractWindowWidget* shown : popups()->getWindows()) {
            auto* join = dynamic_cast<NewJoinAllianceWindow*>(shown);
            if (join && join->getMode() == mode) return join;
        }
        return nullptr;
    }

    // The helper first asks for the recommendations, and the window comes with the reply. That is
    // why the answer is fed in before the window is looked up; without it the result would be
    // null.
    NewJoinAllianceWindow* openWindow(bool filterButton) {
        NewJoinAllianceWindowHelper::start(main, false, filterButton);
        EXPECT_THAT(takeCommands(), Contains("gral"));
        test::receive("egral", recommendations());
        frames(4);
        return window();
    }
};

TEST_F(JoinWindowTest, ItShowsAsManyRowsAsTheScreenHoldsWithTheirRanksAndButtons) {
    NewJoinAllianceWindow* join = openWindow(false);
    ASSERT_TRUE(join && join->getLayout());
    // Four alliances were sent and three rows are shown, as many as fit.
    ASSERT_EQ(join->getRows().size(), 3U);
    engine::Widget* first = join->getRows()[0];
    engine::Widget* second = join->getRows()[1];
    EXPECT_EQ(textOf(first, "Label_name"), "(IRW)Iron Wardens");
    // With an empty short name the brackets go as well, so the name stands alone.
    EXPECT_EQ(textOf(second, "Label_name"), "Silent Pines");
    EXPECT_EQ(textOf(first, "Label_power"), tr("135019"));
    EXPECT_EQ(textOf(first, "Label_kills"), tr("135018", 15));
    // The button's text follows `is_open`: the first alliance may be joined at once, the second
    // takes an application.
    EXPECT_EQ(ui_get_child_button(first, "Button_ok")->getTitleText(), tr("B100061"));
    EXPECT_EQ(ui_get_child_button(second, "Button_ok")->getTitleText(), tr("B100062"));
    // The first alliance is the top row.
    EXPECT_GT(first->getPositionY(), second->getPositionY());
}

TEST_F(JoinWindowTest, AnApplicationTurnsItsButtonAndARefusalGivesItBack) {
    NewJoinAllianceWindow* join = openWindow(false);
    ASSERT_TRUE(join && join->getRows().size() >= 2);
    // The second row is the closed alliance, whose button sends an application, `aja`; the open
    // ones send `ja`.
    engine::Widget* closed = join->getRows()[1];
    auto* button = ui_get_child_button(closed, "Button_ok");
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre("aja"));
    // The title and the dimming change with the tap, before any answer. The second tap below
    // therefore sends nothing.
    EXPECT_EQ(button->getTitleText(), tr("B100188"));
    EXPECT_FALSE(button->isBright());
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre());

    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eaja"}});
    frames(1);
    // A refusal has to undo both changes, the title and the dimming, or the lord could not apply
    // again.
    EXPECT_EQ(button->getTitleText(), tr("B100062"));
    EXPECT_TRUE(button->isBright());
}

TEST_F(JoinWindowTest, AnAnsweredApplicationLeavesItsButtonUsedUp) {
    NewJoinAllianceWindow* join = openWindow(false);
    ASSERT_TRUE(join && join->getRows().size() >= 2);
    auto* button = ui_get_child_button(join->getRows()[1], "Button_ok");
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre("aja"));
    // The answer lists the player's applications; its `alliance_id` of 2 is what matches it to the
    // second row.
    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"2"}]})");
    frames(2);
    // The waiting mark goes while the button stays dim with its new title. That tells a used-up
    // button from one that is still waiting.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_EQ(button->getTitleText(), tr("B100188"));
    EXPECT_FALSE(button->isBright());
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre());
}

TEST_F(JoinWindowTest, AnApplicationUnansweredInTimeMayGoAgainAndItsLateAnswerUsesItUp) {
    NewJoinAllianceWindow* join = openWindow(false);
    ASSERT_TRUE(join && join->getRows().size() >= 2);
    auto* button = ui_get_child_button(join->getRows()[1], "Button_ok");
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre("aja"));
    seconds(31);
    EXPECT_EQ(button->getTitleText(), tr("B100062")) << "30 seconds without an answer give the button back";
    EXPECT_TRUE(button->isBright());

    // No wait is left when this answer comes, but the application did reach the server. The button
    // must be used up after all, or the next tap would apply a second time.
    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"2"}]})");
    frames(2);
    EXPECT_EQ(button->getTitleText(), tr("B100188"));
    EXPECT_FALSE(button->isBright());
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre());
}

TEST_F(JoinWindowTest, AJoinClosesTheWindowAndARefusedOneLightsTheButtonAgain) {
    NewJoinAllianceWindow* join = openWindow(false);
    ASSERT_TRUE(join && !join->getRows().empty());
    auto* button = ui_get_child_button(join->getRows()[0], "Button_ok");
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre("ja"));
    // Refused by the server: the join may be asked for again.
    test::receive("eja", R"({"response_status": 400, "response_c": 120021})");
    frames(1);
    EXPECT_TRUE(button->isBright());
    // The alert's text key is built from the answer's code, 120021. It is closed before the button
    // is tapped again, while the join window behind it stays open.
    closeAlert(tr("ERROR120021"));
    EXPECT_NE(window(), nullptr);

    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre("ja"));
    // Success is an answer that makes the player a member, here with rank 1 in alliance 1; the
    // window then closes by itself.
    test::receive("eja", R"({"alliance_info":{"id":"1","name":"Iron Wardens"},)"
                         R"("alliance_member_info":{"id":"me","alliance_id":"1","privilege":1}})");
    frames(3);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(JoinWindowTest, TheFilterButtonMakesRoomAndItsWindowAsksAgain) {
    NewJoinAllianceWindow* plain = openWindow(false);
    ASSERT_TRUE(plain && !plain->getRows().empty());
    // The measures are copied as plain numbers because the window they come from is closed before
    // the second one opens.
    const float plainHeight = plain->getContentSize().height;
    const float plainY = plain->getRows().back()->getPositionY();
    popups()->closeAllWindows();
    frames(1);

    NewJoinAllianceWindow* join = openWindow(true);
    ASSERT_TRUE(join && !join->getRows().empty());
    EXPECT_FLOAT_EQ(join->getContentSize().height, plainHeight + 60);
    // The last row moves up by 65 in a window that is 60 taller, so the room for the button is
    // made beneath the rows.
    EXPECT_FLOAT_EQ(join->getRows().back()->getPositionY(), plainY + 65);
    join->showFilterWindow();
    frames(4);
    // The filter opens as a second window of the same class, and the list in `join` stays open
    // beneath it.
    NewJoinAllianceWindow* filter = window(NewJoinAllianceWindow::kFilter);
    ASSERT_TRUE(filter && filter->getFilter());
    // A choice is stored at once and marked; the confirmation asks for the alliances that fit it.
    tapOn(ui_get_child_widget(filter->getFilter(), "Image_kills1"));
    // The choice is read from the local data before the confirmation is tapped, so closing the
    // filter in another way would not undo it.
    EXPECT_EQ(LocalDataManager::getInstance()->getAllianceFilterData()->getPreferenceFilter(), 1);
    EXPECT_TRUE(ui_is_visible(filter->getFilter(), "Image_kills"));
    EXPECT_FALSE(ui_is_visible(filter->getFilter(), "Image_power"));
    // Leaves the confirmation's own command for the check. It is `gralbf`, the filtered request,
    // and not the `gral` that opened the list.
    takeCommands();
    tapOn(ui_get_child_widget(filter->getFilter(), "Button_ok"));
    EXPECT_THAT(takeCommands(), ElementsAre("gralbf"));
    EXPECT_EQ(window(NewJoinAllianceWindow::kFilter), nullptr);
    // The filter window is already closed, and this reply refills the rows of the list window that
    // was open all along.
    test::receive("egralbf", recommendations());
    frames(2);
    EXPECT_EQ(join->getRows().size(), 3U);
}

TEST_F(JoinWindowTest, TheFilterStartsOnTheOwnLanguageAndNamesOfLanguagesFallBackToEnglish) {
    EXPECT_EQ(get_translation_language_id("zh-tw"), "115002");
    // An unknown language code gets the English name's id instead of an empty one, so a label has
    // something to show.
    EXPECT_EQ(get_translation_language_id("xx"), "115000");
    const auto filter = LocalDataManager::getInstance()->getAllianceFilterData();
    EXPECT_EQ(filter->getLanuageFilter(), 0);
    EXPECT_EQ(filter->getPreferenceFilter(), 0);

    NewJoinAllianceFilterWidget* panel = add(NewJoinAllianceFilterWidget::create());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ui_is_visible(panel, "Image_cn"));
    // The widget's name ends in `cn`, but its label shows the player's own language, whichever
    // that is.
    EXPECT_EQ(textOf(panel, "Label_cn"), tr(get_translation_language_id(LanguageConfig::getUserLanguage())));
    // The player's device speaks English: there is no separate English choice.
    if (LanguageConfig::getUserLanguage() == "en") EXPECT_FALSE(ui_is_visible(panel, "Image_en1"));
}

TEST_F(JoinWindowTest, ThePageBarCallsForValidPagesOnlyAndKeepsPagesWhileItsBoxIsClosed) {
    NewAllianceDownPageWidget* bar = add(NewAllianceDownPageWidget::create());
    ASSERT_NE(bar, nullptr);
    std::vector<std::pair<int32_t, int32_t>> calls;
    // The bar sends nothing itself; it hands an action and a page to this function, which records
    // them for the checks.
    bar->setPageCallFunc([&calls](int32_t action, int32_t page) { calls.emplace_back(action, page); });
    bar->setPageNum(2, 5);
    // On page 2 of 5 each of these is turned down: 0 is too low, 9 too high, "two" is no number
    // and 2 is the page already shown. The box goes back to "2" and no call is made.
    for (const char* typed : {"0", "9", "two", "2"}) {
        bar->getEditBox()->setText(typed);
        bar->editBoxReturn(bar->getEditBox());
        EXPECT_EQ(bar->getEditBox()->getText(), "2") << typed;
    }
    EXPECT_TRUE(calls.empty());
    bar->getEditBox()->setText("4");
    bar->editBoxReturn(bar->getEditBox());
    EXPECT_THAT(calls, ElementsAre(std::pair{NewAllianceDownPageWidget::kTyped, 4}));

    // `first` covers the pair of buttons leading back, `last` the pair leading on. The first pair
    // shows when the page is above 1, the second when it is below the count: page 2 of 3 shows
    // both, page 1 of 1 neither.
    struct Case {
        int32_t page;
        int32_t count;
        bool first;
        bool last;
    };
    for (const Case& test :
         {Case{1, 1, false, false}, Case{1, 3, false, true}, Case{3, 3, true, false}, Case{2, 3, true, true}}) {
        bar->setPageNum(test.page, test.count);
        EXPECT_EQ(ui_is_visible(bar->getBar(), "Button_3"), test.first);
        EXPECT_EQ(ui_is_visible(bar->getBar(), "Button_4"), test.first);
        EXPECT_EQ(ui_is_visible(bar->getBar(), "Button_5"), test.last);
        EXPECT_EQ(ui_is_visible(bar->getBar(), "Button_6"), test.last);
    }
    // No pages at all hides the whole bar, not just its buttons.
    bar->setPageNum(0, 0);
    EXPECT_FALSE(bar->isVisible());

    // A join window closes the box; the page shown meanwhile is there when it opens again.
    notify(note::kUiJoinAllianceWindowOpen);
    // The box is removed, not hidden, so the getter gives null until the join window closes. A
    // pointer kept from before must not be used; the tests fetch it anew.
    EXPECT_EQ(bar->getEditBox(), nullptr);
    // The bar has to accept a page while it has no box to write it into, and keep the 3 for the
    // box made later.
    bar->setPageNum(3, 4);
    notify(note::kUiJoinAllianceWindowClose);
    ASSERT_NE(bar->getEditBox(), nullptr);
    EXPECT_EQ(bar->getEditBox()->getText(), "3");
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(JoinWindowTest, ANodeAsksOnceAtATimeAndALostReplyOpensNothingLater) {
    // The war hall refreshes while the recommendations are on their way: one request, one window.
    NewJoinAllianceWindowHelper::start(main, true, false);
    // The node of the first call is still waiting under the same parent, so this call adds neither
    // a request nor a window.
    NewJoinAllianceWindowHelper::start(main, true, false);
    EXPECT_THAT(takeCommands(), ElementsAre("gral"));
    test::receive("egral", recommendations());
    frames(4);
    int32_t windows = 0;
    // Other windows may be open in the popup layer, so just the join windows are counted.
    for (AbstractWindowWidget* shown : popups()->getWindows())
        windows += dynamic_cast<NewJoinAllianceWindow*>(shown) ? 1 : 0;
    EXPECT_EQ(windows, 1);
    popups()->closeAllWindows();
    frames(1);

    // No answer within 30 seconds: the request node goes, and a late answer opens no window.
    NewJoinAllianceWindowHelper::start(main, true, false);
    // A new request goes out here because the first node's work ended with its answer; the block
    // lasts for one wait and not for the scene's life.
    EXPECT_THAT(takeCommands(), ElementsAre("gral"));
    seconds(31);
    // The node is found by its name on the parent. Were it left there after the 30 seconds, it
    // would block the next request and open a window on the late answer.
    EXPECT_EQ(main->getChildByName(NewJoinAllianceWindowHelper::kHelperName), nullptr);
    test::receive("egral", recommendations());
    frames(4);
    EXPECT_EQ(window(), nullptr);
}

}  // namespace
