/*
 * Checks the invitation and recall activities: first their score bars and phases as plain
 * functions, then their panels inside a main scene. Most panel tests store a record in
 * ActivityDataManager, post a note with notify() and run a frame, and the panel builds its views
 * from the stored data. The record has to be stored first, because the note carries no data and at
 * most names the command that was answered. Requests are read with commands(), which also clears
 * them, so each check sees what was sent since the one before. Local data is shared between tests,
 * so those that bind an account unbind it at their end.
 */
#include <gmock/gmock.h>

#include <set>

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/View/Activity/Invite/InviteCodeDialog.h"
#include "Classes/View/Activity/Invite/InviteFriendLists.h"
#include "Classes/View/Activity/Invite/InvitePanels.h"
#include "Classes/View/Activity/Invite/InviteRewardViews.h"
#include "Classes/View/Activity/Invite/RecallRewardLayer.h"
#include "Classes/View/Activity/Invite/RecallWindows.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

using game::activity::Phase;
using game::activity::ScoreTrack;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// 24 * 60 * 60 * 1000, in the milliseconds that fromNow() adds to the server's time.
constexpr int64_t kInviteDayMs = 86'400'000;

// Negative values give a moment already past: fromNow(-1) is one millisecond ago.
int64_t fromNow(int64_t ms) { return server_timestamp() + ms; }

TEST(InviteProgressTest, EachActivityHasItsOwnBar) {
    struct Case {
        std::vector<int32_t> thresholds;
        int32_t score;
        // The score's share of the last threshold alone, without a cap: 20 of 60 gives 33.3 and 75
        // of 60 gives 125.
        float invitation;
        // Each threshold has an equal whole share of 100, and the score is placed within its step.
        // With three thresholds a share is 33: a score of 45 lies halfway between 30 and 60 and
        // gives 66 + 16 = 82. At the last threshold and beyond it the bar is full.
        int32_t recall;
    };
    const Case cases[] = {
        {{10, 30, 60}, 0, 0, 0},
        {{10, 30, 60}, 5, 100.0F / 12, 16},
        {{10, 30, 60}, 20, 100.0F / 3, 49},
        {{10, 30, 60}, 45, 75, 82},
        {{10, 30, 60}, 60, 100, 100},
        {{10, 30, 60}, 75, 125, 100},
        {{50}, 25, 50, 50},
        {{5, 10, 20}, 15, 75, 82},
        // No thresholds: nothing to share out, and nothing is read past the list.
        {{}, 7, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const ScoreTrack track{c.score, c.thresholds};
        // A twelfth or a third of 100 has no exact float value, so this bar is compared with a
        // tolerance, while the recall's is a whole number.
        EXPECT_FLOAT_EQ(game::activity::invitationPercent(track), c.invitation);
        EXPECT_EQ(game::activity::recallPercent(track), c.recall);
    }
}

// The arguments are the end, the close and the time asked about. With an end of 100 and a close of
// 200, 99 is still running and 101 is in the claim period, but 100 and 200 themselves belong to
// neither, so a caller has to handle that third answer.
TEST(InviteProgressTest, PhasesAreStrictOnBothSides) {
    EXPECT_EQ(game::activity::phaseOf(100, 200, 99), Phase::Running);
    EXPECT_EQ(game::activity::phaseOf(100, 200, 100), Phase::Neither);
    EXPECT_EQ(game::activity::phaseOf(100, 200, 101), Phase::Claim);
    EXPECT_EQ(game::activity::phaseOf(100, 200, 200), Phase::Neither);
}

// Each test gets a new main scene, but the data managers behind getInstance() are shared, so a
// test stores the records and the account state it relies on by itself.
class InviteTest : public test::GameViewTest {
protected:
    InviteTest() {
        main = add(MainScene::create());
        frames(1);
        socket->takeSent();
    }
    ~InviteTest() override {
        main->removeFromParent();
        frames(2);
    }

    // A record that began a day ago, with a score of 3 against thresholds 2, 4 and 6 and one
    // invited friend. Callers choose the phase by the two times: an end still ahead means running,
    // an end past with the close ahead means the claim period.
    static ValueMap invitation(const std::string& code, int64_t end, int64_t close) {
        return {{"self_invite_code", code},
                {"start_time", fromNow(-kInviteDayMs)},
                {"end_time", end},
                {"close_time", close},
                {"score", 3},
                {"invite_limit_score", ValueVector{2, 4, 6}},
                {"invite_limit_reward", ValueVector{1070101, 1070102, 1070103}},
                {"user_invite", ValueVector{ValueMap{{"uid", "7"}, {"nickname", "Ann"}, {"power", 1234567}}}}};
    }
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    /// The activities' requests sent since the last look; the scene's own are left out.
    std::vector<std::string> commands() {
        // A command that isn't in this set is dropped without a word, so one that a new test wants
        // to see, or wants to prove absent, has to be added here first.
        static const std::set<std::string> kActivityCommands{"gid", "sic", "gbin", "gbpl", "gbr", "sbc"};
        std::vector<std::string> sent;
        for (const std::string& command : takeCommands()) {
            if (kActivityCommands.contains(command)) sent.push_back(command);
        }
        return sent;
    }
    // Goes through screen(), which brings the panel up when it isn't there yet; the tests use
    // find() to ask whether something is open. The result is null when the screen is of another
    // type than T.
    template <class T>
    T* open(ScreenId id) {
        return dynamic_cast<T*>(main->screen(id));
    }

    MainScene* main = nullptr;
};

TEST_F(InviteTest, ARecordWithoutACodeStillOpensThePanelAsNone) {
    ActivityDataManager::getInstance()->addLimitInviteData(
        invitation("", fromNow(kInviteDayMs), fromNow(2 * kInviteDayMs)));
    auto* panel = open<LimitInviteLayer>(ScreenId::LimitInviteLayer);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->getCodeStrip()->isVisible());
    // The panel answers this note by filling its reward view, so it is posted before the view is
    // read.
    notify(note::kUiGetLimitInviteData);
    ASSERT_NE(panel->getRewardView(), nullptr);
    // The view is there but lists no rows, although the record names three rewards.
    EXPECT_THAT(panel->getRewardView()->getRewardRows(), IsEmpty());
    // The own code of no record is empty.
    tapOn(ui_get_child_button(panel->getCodeStrip(), "Button_left"));
    frames(1);
    auto* dialog = dynamic_cast<LimitInviteCodeDialog*>(main->find(ScreenId::LimitInviteCodeDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMode(), InviteCodeDialog::kOwnCode);
    EXPECT_EQ(dialog->getCode(), "");
}

// The invitation's own code is shown as the server gave it, even one that reads like a text key.
TEST_F(InviteTest, TheOwnInvitationCodeIsShownAsItIs) {
    ActivityDataManager::getInstance()->addLimitInviteData(
        invitation("B100033", fromNow(kInviteDayMs), fromNow(2 * kInviteDayMs)));
    auto* panel = open<LimitInviteLayer>(ScreenId::LimitInviteLayer);
    ASSERT_NE(panel, nullptr);
    tapOn(ui_get_child_button(panel->getCodeStrip(), "Button_left"));
    frames(1);
    auto* dialog = dynamic_cast<LimitInviteCodeDialog*>(main->find(ScreenId::LimitInviteCodeDialog));
    ASSERT_NE(dialog, nullptr);
    const auto* shown = ui_get_child_text(dialog->getWindow(), "Label_ma");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "B100033");
}

TEST_F(InviteTest, TheTabsSwitchViewsAndTheCodeStripFollowsTheClaimPeriod) {
    // The end lies one millisecond back and the close a day ahead, so the panel is in the claim
    // period as soon as it opens.
    ActivityDataManager::getInstance()->addLimitInviteData(invitation("K1", fromNow(-1), fromNow(kInviteDayMs)));
    auto* panel = open<LimitInviteLayer>(ScreenId::LimitInviteLayer);
    ASSERT_NE(panel, nullptr);
    // In the claim period the strip is hidden from the start.
    EXPECT_FALSE(panel->getCodeStrip()->isVisible());
    EXPECT_TRUE(panel->getRewardsTab()->isBright());
    EXPECT_FALSE(panel->getFriendsTab()->isBright());
    notify(note::kUiGetLimitInviteData);
    LimitInviteRewardLayer* rewards = panel->getRewardView();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->getBottomGap(), 0);
    EXPECT_EQ(rewards->getRewardRows().size(), 3U);
    // A view built in the claim period has no running heading at all. One built earlier keeps its
    // heading and hides it when the end passes, so callers must expect both null and a hidden
    // node.
    EXPECT_EQ(rewards->getPeriodHeading(), nullptr);
    auto* bar = dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(rewards->getScoreBlock(), "ProgressBar_1"));
    ASSERT_NE(bar, nullptr);
    // The score of 3 against the last threshold of 6 is half.
    EXPECT_FLOAT_EQ(bar->getPercent(), 50);

    tapOn(panel->getFriendsTab());
    ASSERT_NE(panel->getFriendListView(), nullptr);
    EXPECT_TRUE(panel->getFriendListView()->isVisible());
    EXPECT_FALSE(rewards->isVisible());
    EXPECT_TRUE(panel->getFriendsTab()->isBright());
    // The first section holds Ann; the second is empty and says so.
    EXPECT_EQ(panel->getFriendListView()->getFriendRows().size(), 1U);
    EXPECT_EQ(panel->getFriendListView()->getSectionRows().size(), 3U);
    // Each new record switches back to the rewards.
    notify(note::kUiGetLimitInviteData);
    EXPECT_TRUE(rewards->isVisible());
    EXPECT_FALSE(panel->getFriendListView()->isVisible());
    // Switching tabs asks the server for nothing here, because the invitation's friends come
    // inside its record. The recall's list, in contrast, is fetched with a request of its own.
    EXPECT_THAT(commands(), IsEmpty());
}

// The tab keeps its countdown going, and when the activity's end passes while it is open the notice of the claim
// period takes the heading's place.
TEST_F(InviteTest, TheRewardTabCountsDownAndTurnsToTheClaimPeriodWhenTheEndPasses) {
    // The end is 3.5 seconds away: after two seconds about 1.5 are left and the heading must still
    // show, and after three more the end is about 1.5 seconds past, well inside the claim period.
    ActivityDataManager::getInstance()->addLimitInviteData(invitation("K1", fromNow(3'500), fromNow(kInviteDayMs)));
    auto* panel = open<LimitInviteLayer>(ScreenId::LimitInviteLayer);
    ASSERT_NE(panel, nullptr);
    notify(note::kUiGetLimitInviteData);
    LimitInviteRewardLayer* rewards = panel->getRewardView();
    ASSERT_NE(rewards, nullptr);
    ASSERT_NE(rewards->getPeriodHeading(), nullptr);
    // These two text nodes are held while the end passes, so the view has to change them in place
    // and can't swap them for new ones.
    const auto* left = ui_get_child_text(rewards->getScoreBlock(), "Label_left2");
    const auto* notice = ui_get_child_text(rewards->getPeriodNotice(), "Label_text");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(notice, nullptr);
    // Copied into strings of their own, since the nodes' texts are expected to change.
    const std::string atStart = left->getString();
    const std::string runningNotice = notice->getString();
    seconds(2);
    EXPECT_NE(left->getString(), atStart) << "the countdown stood still";
    EXPECT_TRUE(rewards->getPeriodHeading()->isVisible());
    seconds(3);
    EXPECT_FALSE(rewards->getPeriodHeading()->isVisible()) << "the end passed and the running heading stayed";
    EXPECT_NE(notice->getString(), runningNotice);
    // The first row's upper edge is its position plus its height: a row at 200 that is 80 high
    // reaches 280, and the notice must stand higher than that to cover no reward.
    EXPECT_LT(
        rewards->getRewardRows().front()->getPositionY() + rewards->getRewardRows().front()->getContentSize().height,
        rewards->getPeriodNotice()->getPositionY());
}

TEST_F(InviteTest, TheCodeDialogSendsWhatWasTyped) {
    LimitInviteCodeDialog::showInputCode();
    auto* dialog = dynamic_cast<LimitInviteCodeDialog*>(main->find(ScreenId::LimitInviteCodeDialog));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getInputWidget(), nullptr);
    // A thirteenth character is refused.
    tapOn(dialog->getInputWidget()->getEditBox());
    type("ABCDEFGHIJKLMNO");
    EXPECT_EQ(dialog->getInputWidget()->getText(), "ABCDEFGHIJKL");
    // A tap on the window that misses its buttons keeps it open; one outside it too.
    tap({5, 5});
    EXPECT_THAT(commands(), IsEmpty());
    tapOn(ui_get_child_button(dialog->getWindow(), "Button_p"));
    // Read straight from the socket because commands() gives just the names, and the typed code is
    // in the parameters. The last request is the one checked, so an earlier one from the scene
    // does no harm.
    const auto sent = socket->takeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().getCommand(), "sic");
    EXPECT_EQ(try_get_string_value(sent.back().getParams(), "invite_code"), "ABCDEFGHIJKL");
    frames(2);
    // The dialog closes once the code is sent; no reply has been fed in.
    EXPECT_EQ(main->find(ScreenId::LimitInviteCodeDialog), nullptr);
}

TEST_F(InviteTest, OnlyTheClaimsOwnReplyOpensTheRewardWindow) {
    // The recall asks a player without a bound account for one, so an email is set before the
    // panel opens and cleared again at the end.
    LocalDataManager::getInstance()->setUserBindedEmail("anna@x.test");
    auto* panel = open<RecallRewardLayer>(ScreenId::RecallRewardLayer);
    ASSERT_NE(panel, nullptr);
    panel->showLayer();
    panel->showLayer();
    // The second showLayer() comes while the first request is unanswered and must not send
    // another.
    EXPECT_THAT(commands(), ElementsAre("gbin"));
    ActivityDataManager::getInstance()->addRecallRewardData(
        {{"end_time", fromNow(kInviteDayMs)},
         {"leave_days", 30},
         {"login_time", fromNow(0)},
         {"reward", ValueMap{{"rss", ValueMap{{"600001", 500}}}, {"item_array", ValueVector{}}}}});
    notify(note::kUiGetRecallData);
    frames(1);
    ASSERT_NE(panel->getRewardList(), nullptr);
    // The single resource entry makes the one row; the empty item list adds none.
    EXPECT_EQ(panel->getRewardList()->getRows().size(), 1U);

    // A friend list's reply posts the claim's name too: with no claim waiting, nothing opens.
    notify(note::kUiGetRecallRewardOk, ValueMap{{note::kRecallAnswerKey, note::kRecallFriendListCommand}});
    frames(1);
    EXPECT_EQ(main->find(ScreenId::RecallRewardGotWindow), nullptr);

    tapOn(panel->getClaimButton());
    tapOn(panel->getClaimButton());
    // One request for two taps: the second tap lands in the claim's wait.
    EXPECT_THAT(commands(), ElementsAre("gbr"));
    // The note is the same as above, but its answer key now names the claim's command while a
    // claim is waiting, and both are needed for the window to open.
    notify(note::kUiGetRecallRewardOk, ValueMap{{note::kRecallAnswerKey, note::kRecallRewardCommand}});
    frames(1);
    EXPECT_NE(main->find(ScreenId::RecallRewardGotWindow), nullptr);
    EXPECT_FALSE(panel->getClaimButton()->isBright());
    // The claimed gift's button is spent: a tap asks nothing more.
    tapOn(panel->getClaimButton());
    EXPECT_THAT(commands(), IsEmpty());
    LocalDataManager::getInstance()->setUserBindedEmail("");
}

// The friend list's answer and the claim's post one name: each screen's wait ends on its own request's answer alone,
// whichever comes first.
TEST_F(InviteTest, TheFriendListsAnswerAndTheClaimsEndOnlyTheirOwnWaits) {
    LocalDataManager::getInstance()->setUserBindedEmail("anna@x.test");
    // Feeds replies in through ExtensionHandler rather than notify(), so the way from a reply's
    // command to the stored data and the posted note is tested as well.
    const auto reply = [](const std::string& command, const ValueMap& params) {
        ExtensionHandler::getInstance()->handle({{"cmd", command}, {"params", params}});
    };
    const ValueMap gift{{"end_time", fromNow(kInviteDayMs)},
                        {"leave_days", 30},
                        {"login_time", fromNow(0)},
                        {"reward", ValueMap{{"rss", ValueMap{{"600001", 500}}}}}};
    const ValueMap recall{
        {"self_back_code", "RCL7"}, {"end_time", fromNow(kInviteDayMs)}, {"close_time", fromNow(2 * kInviteDayMs)}};
    const ValueMap list{{"user_back", ValueVector{ValueMap{{"uid", "8"}, {"nickname", "Bo"}}}},
                        {"user_response_back", ValueVector{}}};
    // Both orders run one after the other on the same shared data, with the screens closed in
    // between, so each round starts its waits anew.
    for (const bool listFirst : {true, false}) {
        SCOPED_TRACE(listFirst ? "the list's answer first" : "the claim's answer first");
        auto* friends = open<RecallBackLayer>(ScreenId::RecallBackLayer);
        ASSERT_NE(friends, nullptr);
        friends->showLayer();
        // One reply carries both parts: the code and times that the recall screen needs, and the
        // gift for the claim screen.
        reply("egbin", {{"back_limit", recall}, {"back_reward", gift}});
        frames(1);
        tapOn(friends->getFriendsTab());
        frames(1);
        // While the list is on its way, the player opens the gift and claims it.
        auto* panel = open<RecallRewardLayer>(ScreenId::RecallRewardLayer);
        ASSERT_NE(panel, nullptr);
        panel->showLayer();
        reply("egbin", {{"back_limit", recall}, {"back_reward", gift}});
        frames(1);
        tapOn(panel->getClaimButton());
        frames(1);
        // In order: the recall screen opens, its friends tab asks for the list, the gift screen
        // opens, the gift is claimed. From here on the list and the claim are both unanswered.
        EXPECT_THAT(commands(), ElementsAre("gbin", "gbpl", "gbin", "gbr"));

        if (listFirst) {
            reply("egbpl", list);
            frames(1);
            EXPECT_EQ(friends->getFriendListView()->getFriendRows().size(), 1U);
            // Has to be checked before the second answer arrives: after it both waits are over,
            // and a mix-up would no longer show.
            EXPECT_TRUE(RequestingSprite::hasRequestingSprite(panel->getClaimButton()))
                << "the list's answer ended the claim's wait";
            EXPECT_EQ(main->find(ScreenId::RecallRewardGotWindow), nullptr) << "a list's answer told of a claimed gift";
            reply("egbr", {});
        } else {
            reply("egbr", {});
            frames(1);
            EXPECT_TRUE(RequestingSprite::hasRequestingSprite(friends->getFriendListView()))
                << "the claim's answer ended the list's wait";
            // The claim's answer must not fill the list either, so it stays without rows until its
            // own reply comes.
            EXPECT_THAT(friends->getFriendListView()->getFriendRows(), IsEmpty());
            reply("egbpl", list);
        }
        frames(1);
        // Whichever answer came first, both rounds must reach the same state from here.
        EXPECT_FALSE(RequestingSprite::hasRequestingSprite(panel->getClaimButton()));
        EXPECT_FALSE(RequestingSprite::hasRequestingSprite(friends->getFriendListView()));
        EXPECT_NE(main->find(ScreenId::RecallRewardGotWindow), nullptr);
        EXPECT_FALSE(panel->getClaimButton()->isBright());
        EXPECT_EQ(friends->getFriendListView()->getFriendRows().size(), 1U);

        // Closed in the reverse order of their opening, with two frames before the next round
        // opens the same screens.
        main->closeRecallRewardGotWindow();
        main->closeRecallRewardLayer();
        main->closeRecallBackLayer();
        frames(2);
    }
    LocalDataManager::getInstance()->setUserBindedEmail("");
}

TEST_F(InviteTest, TheRecallAsksOnceAtATimeAndRebuildsOnlyOnItsOwnReplies) {
    LocalDataManager::getInstance()->setUserBindedEmail("anna@x.test");
    auto* panel = open<RecallBackLayer>(ScreenId::RecallBackLayer);
    ASSERT_NE(panel, nullptr);
    panel->showLayer();
    panel->showLayer();
    EXPECT_THAT(commands(), ElementsAre("gbin"));
    ActivityDataManager::getInstance()->addRecallBackData({{"self_back_code", "RCL7"},
                                                           {"end_time", fromNow(kInviteDayMs)},
                                                           {"close_time", fromNow(2 * kInviteDayMs)},
                                                           {"back_limit_score", ValueVector{10, 30}},
                                                           {"back_limit_reward", ValueVector{1010103, 1020105}}});
    notify(note::kUiGetRecallData);
    frames(1);
    ASSERT_NE(panel->getRewardView(), nullptr);
    // One row for each of the two thresholds, 10 and 30.
    EXPECT_EQ(panel->getRewardView()->getRewardRows().size(), 2U);

    tapOn(panel->getFriendsTab());
    // Going back to the rewards doesn't cancel the list's request, which is why the next switch
    // finds it still waiting.
    tapOn(panel->getRewardsTab());
    tapOn(panel->getFriendsTab());
    // The first request still waits: the second switch asks nothing.
    EXPECT_THAT(commands(), ElementsAre("gbpl"));
    ActivityDataManager::getInstance()->addRecallFriendListData(
        {{"user_back", ValueVector{ValueMap{{"uid", "8"}, {"nickname", "Bo"}}}},
         {"user_response_back", ValueVector{}}});
    notify(note::kUiGetRecallRewardOk, ValueMap{{note::kRecallAnswerKey, note::kRecallFriendListCommand}});
    frames(1);
    EXPECT_EQ(panel->getFriendListView()->getFriendRows().size(), 1U);
    // A later claim's reply rebuilds nothing.
    ActivityDataManager::getInstance()->addRecallFriendListData({{"user_back", ValueVector{}}});
    notify(note::kUiGetRecallRewardOk, ValueMap{{note::kRecallAnswerKey, note::kRecallRewardCommand}});
    frames(1);
    EXPECT_EQ(panel->getFriendListView()->getFriendRows().size(), 1U);

    // The hidden strip still has its button node, so tapOn() finds a place to tap, and it is the
    // tap that has to be ignored.
    tapOn(ui_get_child_button(panel->getCodeStrip(), "Button_left"));
    frames(1);
    EXPECT_EQ(main->find(ScreenId::RecallBackCodeDialog), nullptr) << "the strip is hidden on the friends tab";
    tapOn(panel->getRewardsTab());
    tapOn(ui_get_child_button(panel->getCodeStrip(), "Button_left"));
    frames(1);
    auto* dialog = dynamic_cast<RecallBackCodeDialog*>(main->find(ScreenId::RecallBackCodeDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCode(), "RCL7");
    LocalDataManager::getInstance()->setUserBindedEmail("");
}

TEST_F(InviteTest, AGuestIsAskedForAnAccountInPlaceOfACode) {
    // Both bindings are written here and not taken for granted, since an earlier test may have
    // changed the shared local data.
    LocalDataManager::getInstance()->setUserBindedEmail("");
    LocalDataManager::getInstance()->setUserBindedFacebook("");
    auto* panel = open<RecallBackLayer>(ScreenId::RecallBackLayer);
    ASSERT_NE(panel, nullptr);
    tapOn(ui_get_child_button(panel->getCodeStrip(), "Button_right"));
    frames(1);
    // The two checks belong together: the confirm window must come up, and the code dialog must
    // not open beside it.
    EXPECT_NE(main->find(ScreenId::RecallBackConfirmWindow), nullptr);
    EXPECT_EQ(main->find(ScreenId::RecallBackCodeDialog), nullptr);
}

}  // namespace
