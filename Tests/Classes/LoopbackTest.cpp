/*
 * Runs the client's account, configuration and connection code against a sandbox server, with the
 * two talking over a local socket. A test logs in through the game object, calls a manager, lets
 * the game settle, and then judges by the notifications that the recorder collected and by what
 * the client stored. The server can be told beforehand to fail, garble or refuse a coming request,
 * or to drop its connections. Taking the recorded notifications empties the record, so a check
 * sees what was posted since the one before it.
 */
#include <thread>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RankDesc.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Config/CDNDataManager.h"
#include "Classes/Plugin/AsyncTaskManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/TestGame.h"

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

/// The real client against the real sandbox, over loopback.
struct LoopbackTest : test::EngineTest {
    LoopbackTest() { posted.start(); }

    static AccountManager* account() { return AccountManager::getInstance(); }
    static LocalDataManager* local() { return LocalDataManager::getInstance(); }

    // Each poll takes the whole record, so other notifications that came before or along with the
    // awaited one are gone afterwards. Whatever else a test wants to check must be taken before
    // this wait.
    void waitForPost(const std::string& name) {
        game.waitFor([&] { return std::ranges::count(posted.take(), name) > 0; }, name);
    }

    // Declared before the game, so that it is destroyed after it and outlives whatever the game
    // still does while it shuts down.
    test::PostRecorder posted;
    test::TestGame game;
};

TEST_F(LoopbackTest, LoggingInBringsTheStateAndTheConfiguration) {
    EXPECT_THAT(ConfigManager::getInstance()->getRankDescs(), IsEmpty());
    game.login();
    EXPECT_THAT(posted.take(), IsSupersetOf({"sfs_connection", "sfs_login_success", "loading_user_login_ok"}));
    EXPECT_EQ(local()->getSFSLastLoginPort(), game.server().getPort());
    EXPECT_TRUE(FunctionDesc::isOpen("coffer_type"));

    const auto boards = ConfigManager::getInstance()->getRankDescs();
    ASSERT_THAT(boards, Not(IsEmpty()));
    // A name that differs from its own key shows that the texts were loaded along with the boards.
    EXPECT_NE(tr(boards[0]->getName()), boards[0]->getName());

    // The first request that the server saw is the login. Neither the device id nor the login's s
    // parameter may show up in the client's log.
    const auto login = game.server().getRequests().at(0);
    EXPECT_FALSE(log.contains(DeviceUtil::getInstance()->getDeviceUID()));
    EXPECT_FALSE(log.contains(login.params["s"].asString()));
    game.waitFor([&] { return !game.server().getAnalytics().empty(); }, "the analytics events");
}

TEST_F(LoopbackTest, EveryAccountRequestIsAnswered) {
    const std::string email = "edric@castle.org", password = MD5("a password").md5();
    game.login();
    // The order matters: the account is bound before the calls that work on it, the Facebook link
    // is made before its friends are used and undone after them, and the unbinding waits until the
    // end.
    account()->doCheckBindingAccount(LoginRequest::kEmail, email);
    account()->doBind(LoginRequest::kEmail, email, password);
    account()->doCheckAccount(LoginRequest::kEmail, email);
    account()->doSetPinCode(LoginRequest::kNoPin, 1234);
    account()->doSetPinCodeExpireTime(1);
    account()->doDeviceLockOn(email, password);
    account()->doDeviceLockOff();
    account()->doModifyPlatformEmail("lord@castle.org", password);
    account()->doLinkFBAccount("77");
    account()->doSendFbFriendIds({"78"});
    account()->doSendFbRequestIds({"1"});
    account()->doSendInviteFriendRequestId("2");
    account()->doSendFbGold("Edric", "", {"78"});
    account()->doCollectAllFbGold();
    account()->doUnLinkFBAccount();
    account()->doUnbind(LoginRequest::kEmail);
    account()->doReload();
    game.settle();
    const auto names = posted.take();
    EXPECT_THAT(names, IsSupersetOf({"ui_check_binding_account_ok", "ui_binding_account_ok", "ui_check_account_ok",
                                     "ui_set_pin_code_ok", "ui_set_pin_code_expire_ok", "ui_device_lock_turn_on_ok",
                                     "ui_device_lock_turn_off_ok", "ui_modify_email_ok", "ui_link_fb_account_ok",
                                     "ui_unbind_account_ok"}));
    // Some of the calls above have no notification in that list. For them, the absence of an error
    // is the check.
    EXPECT_THAT(names, Not(Contains("logic_error_message")));
}

TEST_F(LoopbackTest, TheServerNamesTheAddressOfADocument) {
    game.login();
    sendRequest("gcdn", {{"ids", ValueVector{"terms_of_use"}}});
    game.settle();
    const auto document = CDNDataManager::getInstance()->getCDNData("terms_of_use");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->getUrl(), game.server().getUrl("/terms_of_use?lang=en"));
}

TEST_F(LoopbackTest, ARestartFindsTheSamePlayer) {
    game.login();
    const std::string id = local()->getUserId();
    EXPECT_NE(id, "");
    game.restart();
    game.login();
    EXPECT_EQ(local()->getUserId(), id);
}

TEST_F(LoopbackTest, TheClientLivesThroughErrorsGarbageAndADroppedConnection) {
    game.login();
    game.server().failNext("spet", 300);
    game.server().answerNext("dl", "{garbage");
    // Clears what the login posted, so that the loading_user_login_ok expected below can only come
    // from a login after the failures.
    posted.take();
    account()->doLogout();
    account()->doSetPinCodeExpireTime(1);
    game.settle();
    EXPECT_THAT(posted.take(), IsSupersetOf({"user_data_error", "loading_user_login_ok"}));

    // A break under the running session: the socket tries again by itself, and a login goes on from there.
    game.server().dropConnections();
    // The client learns of the break some time after the server makes it, so the retry is awaited
    // before the user is expected to be gone.
    waitForPost("network_sfs_connection_retry");
    EXPECT_FALSE(SFSClient::getInstance()->hasUser());
    game.login();
    EXPECT_TRUE(SFSClient::getInstance()->hasUser());
}

TEST_F(LoopbackTest, ARedirectionReconnectsToTheNamedServer) {
    // The sandbox's own port fills all three places marked {0}, so the redirected client comes
    // back to this same server, now under the name localhost.
    game.server().refuseNextLogin(fmt::format("9`localhost`{0}`voz`127.0.0.1`::1`{0}`{0}", game.server().getPort()));
    account()->doLogin();
    waitForPost("sfs_login_error");
    // Moves the scheduler on by half a second, so that what is due within it runs before the new
    // login is awaited.
    engine::Scheduler::getInstance()->update(0.5f);
    waitForPost("sfs_login_success");
    EXPECT_EQ(local()->getSFSLastLoginIp(), "localhost");
}

// Meant for `./check tsan` above all.
TEST_F(LoopbackTest, RepliesTimersAndConfigurationLoadsRunAtOnce) {
    engine::Clock::unfreeze();
    // Asked for here so that the instance exists before the login and the loads get going.
    AsyncTaskManager::getInstance();
    game.login();
    constexpr int kLoads = 5;
    int64_t loaded = 0;
    for (int load = 0; load < kLoads; ++load)
        MTNotificationQueue::getInstance()->postNotification("ui_loading_init_started");
    game.waitFor(
        [&] {
            // The condition does work of its own: every poll sends three more requests and a
            // reload, then reads the ranks and a text while loads may still be under way.
            for (int request = 0; request < 3; ++request) sendAsyncRequest("spet", {{"expire_time_type", 1}});
            account()->doReload();
            game.settle();
            ConfigManager::getInstance()->getRankDescs();
            tr("900000");
            // Each poll empties the record, so finished loads are added up: two in one poll and
            // three in a later one make the five that end the wait.
            loaded += std::ranges::count(posted.take(), ConfigManager::kLoadingFinished);
            return loaded == kLoads;
        },
        "the configuration loads");
    EXPECT_THAT(ConfigManager::getInstance()->getRankDescs(), Not(IsEmpty()));
}

}  // namespace
