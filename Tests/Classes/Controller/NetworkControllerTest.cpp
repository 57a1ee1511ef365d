// The heartbeat and the supervision of the connection: offline for the timing and the counts, and against the real
// sandbox for a dropped connection.

#include "Classes/Constants/Notify.h"
#include "Classes/Controller/HeartbeatController.h"
#include "Classes/Controller/NetworkController.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/TestGame.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Lets time pass on the clock and the scheduler together.
void pass(int64_t milliseconds) {
    engine::Clock::advance(milliseconds);
    engine::Scheduler::getInstance()->update(static_cast<float>(milliseconds) / 1000);
}

struct HeartbeatTest : test::GameTest {
    HeartbeatTest() {
        HeartbeatController::getInstance();
        posted.start();
    }
    static HeartbeatController& heartbeat() { return *HeartbeatController::getInstance(); }

    /// Ticks once a second until a "syncr" goes out, and gives the tick count then; 0 if none within `limit` ticks.
    int32_t tickUntilSync(int32_t limit) {
        for (int32_t tick = 0; tick < limit; ++tick) {
            pass(1000);
            test::pumpClient();
            if (std::ranges::count(takeCommands(), std::string("syncr"))) return heartbeat().getTickCount();
        }
        return 0;
    }
    /// Ticks for `seconds` and gives the notifications and commands meanwhile.
    std::vector<std::string> tickFor(int32_t seconds) {
        std::vector<std::string> seen;
        for (int32_t tick = 0; tick < seconds; ++tick) {
            pass(1000);
            test::pumpClient();
            for (auto& name : posted.take()) seen.push_back(name);
            for (auto& command : takeCommands()) seen.push_back(command);
        }
        return seen;
    }
};

TEST_F(HeartbeatTest, AnUnansweredSyncIsDeclaredOnceAndStopsTheSyncs) {
    notify("app_did_enter_main_scene");
    EXPECT_EQ(tickUntilSync(70), 60);
    EXPECT_EQ(heartbeat().getSyncState(), HeartbeatController::kPending);
    const int64_t sentAt = heartbeat().getSyncSentAt();

    // Not at 60 s, but on the first tick after.
    const std::vector<std::string> seen = tickFor(60);
    EXPECT_THAT(seen, Not(Contains("network_status_error")));
    const std::vector<std::string> after = tickFor(1);
    EXPECT_THAT(after, ElementsAre("network_status_error"));
    EXPECT_GT(engine::Clock::nowMs() - sentAt, HeartbeatController::kSyncExpiryMs);
    EXPECT_EQ(heartbeat().getSyncState(), HeartbeatController::kExpired);
    // No second sync until something answers, however long.
    EXPECT_THAT(tickFor(130), IsEmpty());

    notify("loading_user_login_ok");
    EXPECT_EQ(heartbeat().getSyncState(), HeartbeatController::kIdle);
    EXPECT_EQ(tickUntilSync(70) % 60, 0);
}

TEST_F(HeartbeatTest, AnyAnswerResetsThePendingSyncAndLeavingKeepsTheCount) {
    notify("app_did_enter_main_scene");
    ASSERT_EQ(tickUntilSync(70), 60);
    tickFor(59);
    for (const char* answer : {"app_heartbeat_updated", "ui_resource_updated"}) {
        SCOPED_TRACE(answer);
        notify(answer);
        EXPECT_EQ(heartbeat().getSyncState(), HeartbeatController::kIdle);
        EXPECT_EQ(heartbeat().getSyncSentAt(), 0);
    }
    // The next sync waits for the next multiple of 60 ticks.
    EXPECT_EQ(tickUntilSync(70), 120);

    notify("app_did_exit_main_scene");
    tickFor(2);
    EXPECT_EQ(heartbeat().getSyncState(), HeartbeatController::kIdle);
    EXPECT_EQ(heartbeat().getTickCount(), 120);
    EXPECT_THAT(tickFor(100), Not(Contains("syncr")));
    notify("app_did_enter_main_scene");
    EXPECT_EQ(tickUntilSync(70), 180);
}

struct NetworkTest : test::GameTest {
    NetworkTest() {
        NetworkController::getInstance();
        posted.start();
        notify("app_did_enter_main_scene");
        posted.take();
    }
    static NetworkController& network() { return *NetworkController::getInstance(); }
    static bool isTicking() {
        return engine::Scheduler::getInstance()->isScheduled(&network(), &NetworkController::update);
    }
    /// Posts `name`, and gives it and what followed: notifications, then commands. The reachability checks that go
    /// with every login are left out.
    std::vector<std::string> after(const char* name) {
        posted.take();
        takeCommands();
        notify(name);
        test::pumpClient();
        std::vector<std::string> seen;
        for (auto& name : posted.take()) {
            if (name != "loading_host_will_check" && name != "loading_socket_will_check") seen.push_back(name);
        }
        for (auto& command : takeCommands()) seen.push_back(command);
        return seen;
    }
};

TEST_F(NetworkTest, RetriesAreSpacedCountedAndTurnIntoAReconnectAtTheFifth) {
    EXPECT_THAT(after("network_sfs_connection_retry"),
                ElementsAre("network_sfs_connection_retry", "app_will_auto_retry"));
    EXPECT_TRUE(isTicking());
    // 50 ms later: ignored, and not counted.
    engine::Clock::advance(50);
    EXPECT_THAT(after("network_sfs_connection_retry"), ElementsAre("network_sfs_connection_retry"));
    EXPECT_EQ(network().getAutoRetryTimes(), 1);
    for (int32_t retry = 2; retry <= 4; ++retry) {
        engine::Clock::advance(200);
        EXPECT_THAT(after("network_sfs_connection_retry"), Contains("app_will_auto_retry"));
    }
    EXPECT_EQ(network().getAutoRetryTimes(), 4);
    engine::Clock::advance(200);
    // The session still has its user, so the reconnect reloads the player's state.
    EXPECT_THAT(after("network_sfs_connection_retry"),
                ElementsAre("network_sfs_connection_retry", "app_will_auto_reconnect", "reload"));
    EXPECT_FALSE(network().isAutoRetrying());
    EXPECT_TRUE(network().isAutoReconnecting());
    EXPECT_EQ(network().getAutoReconnectTimes(), 1);
}

TEST_F(NetworkTest, ARetryWindowOfFifteenSecondsTurnsIntoAReconnect) {
    after("network_sfs_connection_retry");
    // At the window's end by the supervision tick, or by the next retry: either way once.
    pass(14'000);
    EXPECT_TRUE(network().isAutoRetrying());
    pass(1'000);
    test::pumpClient();
    EXPECT_THAT(posted.take(), Contains("app_will_auto_reconnect"));
    EXPECT_THAT(takeCommands(), ElementsAre("reload"));
    EXPECT_FALSE(network().isAutoRetrying());
}

TEST_F(NetworkTest, TheThirdReconnectAttemptOrTheWindowsEndExpires) {
    EXPECT_THAT(after("network_status_error"),
                ElementsAre("network_status_error", "app_will_auto_reconnect", "reload"));
    engine::Clock::advance(500);
    EXPECT_THAT(after("network_status_error"), ElementsAre("network_status_error"));
    engine::Clock::advance(600);
    EXPECT_THAT(after("network_status_error"),
                ElementsAre("network_status_error", "app_will_auto_reconnect", "reload"));
    engine::Clock::advance(1100);
    EXPECT_THAT(after("network_status_error"), ElementsAre("network_status_error", "app_auto_reconnect_expired"));
    EXPECT_EQ(network().getStatus(), NetworkController::kExpired);
    EXPECT_FALSE(isTicking());
    // Expired: nothing starts again until a login.
    EXPECT_THAT(after("network_status_error"), ElementsAre("network_status_error"));

    notify("loading_user_login_ok");
    EXPECT_EQ(network().getStatus(), NetworkController::kActive);
    after("network_status_error");
    pass(15'000);
    test::pumpClient();
    EXPECT_THAT(posted.take(), Contains("app_auto_reconnect_expired"));
}

TEST_F(NetworkTest, ALoginDuringARecoveryEndsIt) {
    after("network_sfs_connection_retry");
    EXPECT_THAT(after("loading_user_login_ok"), ElementsAre("loading_user_login_ok", "app_did_auto_retry"));
    after("network_status_error");
    EXPECT_THAT(after("loading_user_login_ok"), Contains("app_did_auto_reconnect"));
    EXPECT_FALSE(isTicking());
    EXPECT_FALSE(network().isAutoReconnecting());
}

TEST_F(NetworkTest, EventsThatStartNoRecovery) {
    // The session client still has its user.
    EXPECT_THAT(after("network_sfs_connection_lost"), ElementsAre("network_sfs_connection_lost"));
    EXPECT_THAT(after("network_sfs_connection_error"), ElementsAre("network_sfs_connection_error"));
    // Outside the main scene, and in the background.
    for (const char* state : {"app_did_exit_main_scene", "app_will_enter_background"}) {
        SCOPED_TRACE(state);
        notify(state);
        EXPECT_THAT(after("network_status_error"), ElementsAre("network_status_error"));
        EXPECT_THAT(after("network_sfs_connection_retry"), ElementsAre("network_sfs_connection_retry"));
    }
    // Back from the background without a main scene, as on the login screen: it stays in the background.
    notify("app_did_enter_foreground");
    EXPECT_EQ(network().getStatus(), NetworkController::kInBackground);

    notify("app_did_enter_main_scene");
    notify("login_by_other_device");
    takeCommands();
    for (const char* event :
         {"network_sfs_connection_retry", "network_sfs_connection_lost", "network_sfs_connection_resume"}) {
        SCOPED_TRACE(event);
        EXPECT_THAT(after(event), ElementsAre(event));
    }
}

// A recovery would log in and take the account back from the device that took it: nothing starts one, however long the
// wait, until the player logs in again.
TEST_F(NetworkTest, AnAccountTakenOnAnotherDeviceIsNotTakenBack) {
    notify("login_by_other_device");
    takeCommands();
    for (int32_t round = 0; round < 3; ++round) {
        for (const char* event : {"network_status_error", "network_sfs_connection_retry", "network_sfs_connection_lost",
                                  "network_sfs_connection_error", "network_sfs_connection_resume"}) {
            SCOPED_TRACE(event);
            EXPECT_THAT(after(event), ElementsAre(event));
        }
        pass(20'000);
    }
    EXPECT_EQ(network().getStatus(), NetworkController::kActive);
    EXPECT_TRUE(network().isTakenElsewhere());

    notify("loading_user_login_ok");
    EXPECT_FALSE(network().isTakenElsewhere());
    EXPECT_THAT(after("network_status_error"), Contains("app_will_auto_reconnect"));
}

TEST_F(NetworkTest, AResumeLogsInAgainOncePerRetryEpisode) {
    after("network_sfs_connection_retry");
    EXPECT_THAT(after("network_sfs_connection_resume"), ElementsAre("network_sfs_connection_resume", "reload"));
    EXPECT_THAT(after("network_sfs_connection_resume"), ElementsAre("network_sfs_connection_resume"));
}

struct NetworkLoopbackTest : test::EngineTest {};

// As a phone's, the desktop's socket tries again by itself a second after the break: the retry's resume logs in again.
TEST_F(NetworkLoopbackTest, ADroppedConnectionLogsInAgainAndTheGameGoesOn) {
    test::TestGame game;
    NetworkController::getInstance();
    game.login();
    test::PostRecorder posted;
    posted.start();
    notify("app_did_enter_main_scene");

    game.server().dropConnections();
    game.waitFor([&] { return !SFSClient::getInstance()->hasUser(); }, "the dropped connection");
    std::vector<std::string> seen;
    game.waitFor(
        [&] {
            pass(100);
            for (auto& name : posted.take()) seen.push_back(name);
            return std::ranges::count(seen, std::string("app_did_auto_retry")) > 0;
        },
        "the retry's login");
    EXPECT_THAT(seen, Contains("network_sfs_connection_retry"));
    EXPECT_THAT(seen, Contains("network_sfs_connection_resume"));
    EXPECT_THAT(seen, Not(Contains("network_sfs_connection_lost")));
    EXPECT_TRUE(SFSClient::getInstance()->hasUser());
    EXPECT_EQ(NetworkController::getInstance()->getStatus(), NetworkController::kActive);
    EXPECT_FALSE(NetworkController::getInstance()->isAutoRetrying());
}

}  // namespace
