// The account flows of the real client against the real sandbox, with the desktop's social network.

#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Engine/Net/HttpClient.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Starts each test with a logged-in game, an existing controller and a recorder of the posted
// notifications. The tests trigger a flow, then use commands() to see which requests went out and
// posted to see what the interface was told.
struct AccountControllerTest : test::EngineTest {
    AccountControllerTest() {
        game.login();
        // The returned pointer is not needed: the call makes sure that the controller exists
        // before the recording starts.
        AccountController::getInstance();
        posted.start();
        // Takes the requests of the login out of the way, so the first look in a test shows only
        // what that test caused.
        commands();
    }

    static AccountController& accounts() { return *AccountController::getInstance(); }
    static LocalDataManager& local() { return *LocalDataManager::getInstance(); }

    /// The requests sent since the last look.
    std::vector<std::string> commands() {
        // Settling comes first, so that what a flow still has to do is finished before the list of
        // sent requests is read.
        game.settle();
        std::vector<std::string> names;
        for (size_t index = seen_; index < game.sent().size(); ++index)
            names.push_back(game.sent()[index].getCommand());
        // Moves the mark to the end, so that a request is reported by one look and not by the
        // next.
        seen_ = game.sent().size();
        return names;
    }

    // Searches from the newest request backwards, so a command sent several times gives its latest
    // parameters. The result is a reference into the game's own requests, so read it before
    // sending more.
    const ValueMap& lastParams(const std::string& command) {
        for (auto request = game.sent().rbegin(); request != game.sent().rend(); ++request) {
            if (request->getCommand() == command) return request->getParams();
        }
        // Throwing makes a missing request fail the test under its own name, instead of as a
        // puzzling comparison with empty parameters.
        throw std::runtime_error("never sent: " + command);
    }

    test::TestGame game;
    test::PostRecorder posted;

private:
    // The index of the first request that commands() has not yet returned.
    size_t seen_ = 0;
};

TEST_F(AccountControllerTest, AGuestBindsToFacebookAndThenFindsThatAccount) {
    EXPECT_TRUE(accounts().isGuestAccount());
    // A guest must confirm the switch first, so nothing is sent on its own.
    accounts().doLoginByFacebook();
    EXPECT_THAT(commands(), IsEmpty());

    accounts().doBindFacebook();
    EXPECT_THAT(commands(), Contains("ba"));
    // The id is read only after the flow has run, and the request must have carried this same id.
    const std::string id = accounts().getFacebookId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(Value(lastParams("ba"))["binding_type"].asInt(), 4);
    EXPECT_EQ(Value(lastParams("ba"))["binding_account"].asString(), id);
    EXPECT_THAT(posted.take(), Contains("ui_binding_account_ok"));

    // Bound, the player goes straight to the check of the Facebook account.
    local().setUserBindedFacebook(id);
    // With a Facebook binding in the local data the player no longer counts as a guest, and the
    // call that sent nothing at the start now sends the check.
    EXPECT_FALSE(accounts().isGuestAccount());
    accounts().doLoginByFacebook();
    EXPECT_THAT(commands(), Contains("checka"));
    EXPECT_EQ(lastParams("checka"), (ValueMap{{"binding_type", 4}, {"binding_account", id}}));
    EXPECT_THAT(posted.take(), Contains("ui_check_account_ok"));
}

TEST_F(AccountControllerTest, ALinkSendsTheProfileOnceAndTheInvitationsWithoutTheirSuffix) {
    accounts().doLinkFacebookAccount();
    // A second answer of the network, as it comes when the app was opened from invitations.
    MTNotificationQueue::getInstance()->postNotification(
        "ui_facebook_login_success", {{"user_id", "fb-7"}, {"requestIds", ValueVector{"123_456", "789", 1000}}});
    const auto sent = commands();
    EXPECT_THAT(sent, Contains("fbb"));
    EXPECT_THAT(sent, Contains("fifr"));
    // Each id is cut at its underscore, so 123_456 becomes 123. One without an underscore stays
    // whole, and the number 1000 is sent as text.
    EXPECT_EQ(lastParams("fifr"), (ValueMap{{"invite_request_ids", ValueVector{"123", "789", "1000"}}}));
    EXPECT_EQ(local().getUserLinkedFBTheSame(), 0);
    EXPECT_EQ(local().getUserMyFbName(), "Desktop Player");

    // The same account once more is known to be the linked one.
    local().setUserLinkedFBAccount(accounts().getFacebookId());
    accounts().doLinkFacebookAccount();
    game.settle();
    // Linking the account that is already stored must leave the stored id as it was.
    EXPECT_EQ(local().getUserLinkedFBAccount(), accounts().getFacebookId());
}

TEST_F(AccountControllerTest, TheFriendListIsAnnouncedAndSent) {
    accounts().doGetFBFriendList();
    // Exactly one request is expected here, where other tests only look for theirs among those
    // sent.
    EXPECT_THAT(commands(), ElementsAre("fgfi"));
    EXPECT_EQ(lastParams("fgfi"), (ValueMap{{"facebook_friend_ids", ValueVector{"1001", "1002"}}}));
    EXPECT_THAT(posted.take(), Contains("ui_get_fb_friends_od"));
    // The interface gets as many friends as there are ids in the request.
    EXPECT_EQ(posted.paramsOf("ui_get_fb_friends_od")["friends"].asValueVector().size(), 2);
}

TEST_F(AccountControllerTest, AForgottenPasswordAnswerIsReportedAndForgotten) {
    // Plays one answer of the server through the handler and returns the names of the
    // notifications it caused. The address is set anew each time because an answer clears it, and
    // the waiting interface notifications are delivered by hand before the recorder is read.
    const auto answer = [&](int32_t status, const std::string& body) {
        accounts().setEmail("ann@example.com");
        onEmailValidateComplete({.status = status, .body = body});
        MTNotificationQueue::getInstance()->postUINotifications(0);
        return posted.take();
    };
    EXPECT_THAT(answer(200, R"({"status": 2})"),
                ElementsAre("ui_forget_email_callback_ok", "ui_show_forget_password_handle_feedback",
                            "ui_close_forget_password_window"));
    // The server's status is translated for the window: 2 is shown as 104, and 0 further down as
    // 105.
    EXPECT_EQ(posted.paramsOf("ui_show_forget_password_handle_feedback")["status"].asInt(), 104);
    // The notification still carries the address, although the controller has already forgotten it
    // by this time.
    EXPECT_EQ(posted.paramsOf("ui_show_forget_password_handle_feedback")["email"].asString(), "ann@example.com");
    EXPECT_EQ(accounts().getEmail(), "");

    answer(200, R"({"status": 0})");
    EXPECT_EQ(posted.paramsOf("ui_show_forget_password_handle_feedback")["status"].asInt(), 105);

    // A failed request leads back to the login window with an error instead of the feedback. It
    // closes the password window and clears the address just as a good answer does.
    EXPECT_THAT(answer(500, ""), ElementsAre("ui_forget_email_callback_error", "ui_show_pux_login_window",
                                             "ui_show_login_error", "ui_close_forget_password_window"));
    EXPECT_EQ(posted.paramsOf("ui_show_login_error")["error"].asInt(), 106);
    EXPECT_EQ(accounts().getEmail(), "");

    // Without a status, nothing but the answer itself.
    EXPECT_THAT(answer(200, "{}"), ElementsAre("ui_forget_email_callback_ok"));
}

TEST_F(AccountControllerTest, TheQueriesReadTheStoredBindings) {
    auto* user = GameUser::getInstance();
    // A pin counts as set from 0 to 9999, so 0 is a real pin, and values on either side of that
    // range mean that there is none.
    for (const auto& [pin, set] :
         std::vector<std::pair<int32_t, bool>>{{0, true}, {9999, true}, {10000, false}, {-1, false}}) {
        user->setPinCode(pin);
        EXPECT_EQ(accounts().hasSettedPincode(), set) << pin;
    }
    local().setUserBindedEmail("ann@example.com");
    EXPECT_TRUE(accounts().isBindPuxAccount());
    EXPECT_EQ(accounts().getBindingEmail(), "ann@example.com");
    // The lock is open only if it names this very device and an email is bound as well. The last
    // check below keeps the matching device and removes the email, which is enough to close it.
    user->setDeviceLock("another device");
    EXPECT_FALSE(accounts().isDeviceLockOpen());
    user->setDeviceLock(DeviceUtil::getInstance()->getDeviceUID());
    EXPECT_TRUE(accounts().isDeviceLockOpen());
    local().setUserBindedEmail("");
    EXPECT_FALSE(accounts().isDeviceLockOpen());
}

// The requests of the Facebook flows, for the test that sends every request.
const test::RequestCases kAccountFlowRequests({
    {"ba", [] { AccountController::getInstance()->doBindFacebook(); }},
    {"checka",
     [] {
         // A guest's login sends nothing until it is confirmed, so an account has to be bound
         // first for this case to send its request.
         LocalDataManager::getInstance()->setUserBindedFacebook("bound");
         AccountController::getInstance()->doLoginByFacebook();
     }},
    {"fgfi", [] { AccountController::getInstance()->doGetFBFriendList(); }},
});

}  // namespace
