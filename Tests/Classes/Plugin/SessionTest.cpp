/*
 * Drives the client's session code with replies made up by the tests: queued and direct requests,
 * the callback that a reply's status chooses, frames that cannot be read, the server clock, and
 * the way of a notification from a worker thread to the main one. A probe handler posts which
 * callback ran, so the tests compare posts and sent commands. Time is moved by hand through
 * passTime(), except in the last test, which runs on the real clock.
 */
#include <future>

#include "Classes/Constants/Guard.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/AsyncTaskManager.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/ThreadNotificationCenter.h"
#include "Engine/Core/Clock.h"
#include "Tests/Game/GameTest.h"

namespace {

using engine::Clock;
using test::receive;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct ProbeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "throw")) throw std::out_of_range("planted");
        notify("success");
    }
    void onError(int32_t status, const ValueMap&) override { notify("error " + std::to_string(status)); }
};

struct SessionTest : test::GameTest {
    SessionTest() { replies.add<ProbeHandler>("eprobe"); }

    // The manager is asked for before the clock moves, so that one first made here starts from the
    // time before the step. The checks that follow a call rely on catchUp() having run what fell
    // due.
    void passTime(int64_t milliseconds) {
        AsyncTaskManager::getInstance();
        Clock::advance(milliseconds);
        AsyncTaskManager::getInstance()->catchUp();
    }

    ReplyTable replies;
};

// Two steps, 2050 ms in all, leave a and b waiting; the third, at 3075 ms, sends them. Later f is
// still queued when g is sent directly, and has to leave ahead of it.
TEST_F(SessionTest, QueuedRequestsLeaveWhenOldOrManyOrOvertaken) {
    sendAsyncRequest("a");
    sendAsyncRequest("b");
    passTime(1025);
    passTime(1025);
    EXPECT_THAT(takeCommands(), IsEmpty());
    passTime(1025);
    EXPECT_THAT(takeCommands(), ElementsAre("a", "b"));

    for (const char* command : {"c", "d", "e"}) sendAsyncRequest(command);
    passTime(1025);
    sendAsyncRequest("f");
    sendRequest("g");
    EXPECT_THAT(takeCommands(), ElementsAre("c", "d", "e", "f", "g"));
}

// A direct request takes the queued ones along first, so without the logout's clearing the first
// account's request would leave here too.
TEST_F(SessionTest, QueuedRequestsDoNotOutliveTheLogout) {
    sendAsyncRequest("of the first account");
    SFSClient::getInstance()->logout();
    sendRequest("of the second");
    EXPECT_THAT(takeCommands(), ElementsAre("of the second"));
}

// A reply without a status, even one whose params are no object, is a success. A status that is no
// number counts as present, reads as 0 and goes to onError without a further notification.
TEST_F(SessionTest, TheStatusChoosesTheCallbackAndTheNotification) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"{}", {"success"}},
        {"7", {"success"}},
        {R"({"response_status":200})", {"success"}},
        {R"({"response_status":300})", {"error 300", "user_data_error"}},
        {R"({"response_status":400})", {"error 400", "logic_error_message"}},
        {R"({"response_status":500})", {"error 500", "logic_error_message"}},
        {R"({"response_status":"bad"})", {"error 0"}},
    };
    for (const auto& [params, expected] : cases) {
        receive("eprobe", params);
        EXPECT_EQ(posted.take(), expected) << params;
    }
    EXPECT_THAT(takeCommands(), ElementsAre("reload"));
}

// The posts are taken once, at the end: a single "success" also shows that the frame without
// params never reached the handler.
TEST_F(SessionTest, BadFramesAndThrowingHandlersDoNotEndTheGame) {
    for (const char* frame : {"", "[1]", "{", R"({"cmd":"eprobe"})", R"({"cmd":"unknown","params":{}})"}) {
        SFSClient::getInstance()->onExtensionResponse(frame);
    }
    receive("eprobe", R"({"throw":1})");
    expectFault("logic error planted");
    receive("eprobe", "{}");
    EXPECT_THAT(posted.take(), ElementsAre("success"));
}

TEST_F(SessionTest, OnlyASoundTimestampSetsTheServerClock) {
    receive("eprobe", fmt::format(R"({{"timestamp":"{}"}})", kStartMs + 5000));
    for (const char* params : {R"({"timestamp":"soon"})", R"({"timestamp":9e18})", R"({"timestamp":1,"cmd":"pr"})"}) {
        receive("eprobe", params);
        EXPECT_EQ(server_timestamp(), kStartMs + 5000) << params;
    }
}

TEST_F(SessionTest, WorkerNotificationsReachTheThreadsObserversAndThenTheMainThreads) {
    engine::Object observer;
    // Starts as this thread's id, so the comparison below fails as well when the observer is not
    // called at all.
    std::thread::id heardOn = std::this_thread::get_id();
    ThreadNotificationCenter::getInstance()->addObserver(
        &observer, [&](engine::Payload) { heardOn = std::this_thread::get_id(); }, "kept");
    auto* queue = MTNotificationQueue::getInstance();
    queue->postNotification("dropped");
    queue->postNotification("kept", {{"n", 1}});
    queue->postUINotification("dropped");
    queue->removeNotifications({"dropped"});
    passTime(11);
    EXPECT_NE(heardOn, std::this_thread::get_id());
    EXPECT_THAT(posted.take(), IsEmpty());
    queue->postUINotifications(0);
    EXPECT_THAT(posted.take(), ElementsAre("kept"));
    EXPECT_EQ(posted.paramsOf("kept")["n"].asInt(), 1);
}

TEST_F(SessionTest, StartingToLoadRunsTheConfigurationInTheBackground) {
    MTNotificationQueue::getInstance()->postNotification("ui_loading_init_started");
    passTime(11);
    passTime(1);
    test::pumpClient();
    EXPECT_THAT(posted.take(), Contains("ui_config_loading_finished"));
}

// If the waiting task held up the timer, or the throw ended the repetition, the fifth firing would
// not come and the wait would end in a timeout.
TEST_F(SessionTest, ATimerSurvivesAThrowingTaskAndIsNotHeldUpByALongOne) {
    Clock::unfreeze();
    std::promise<void> fired;
    int firings = 0;
    std::future_status waited = std::future_status::deferred;
    std::promise<void> done;
    AsyncTimerQueue timer;
    timer.create(0, false, [&] {
        waited = fired.get_future().wait_for(std::chrono::seconds(20));
        done.set_value();
    });
    timer.create(1, true, [&] {
        if (++firings == 1) throw std::runtime_error("planted");
        // Equality matters: the task goes on repeating, and setting a promise twice throws.
        if (firings == 5) fired.set_value();
    });
    done.get_future().wait();
    timer.shutdown();
    EXPECT_EQ(waited, std::future_status::ready);
    expectFault("AsyncTaskManager error planted");
}

}  // namespace
