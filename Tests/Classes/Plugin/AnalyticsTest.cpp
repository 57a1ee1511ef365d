/*
 * Checks what the analytics code sends, by standing in for the service at the other end. The
 * listener's handlers put posts, opened sockets and frames into three queues on the listener's
 * thread, and the test takes them out in order of arrival, waiting when a queue is empty. One
 * mutex and one condition variable guard all three queues. The client must be pointed at the
 * listener before it sends anything, and again after a restart.
 */
#include <condition_variable>
#include <deque>
#include <mutex>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Sandbox/Listener.h"
#include "Tests/Classes/Plugin/PlatformTest.h"

namespace {

using SocketId = sandbox::Listener::SocketId;

/// Plays the analytics service: the sandbox's listener takes its posts and sockets on a thread of its own, and the test
/// waits for what arrives.
class AnalyticsTest : public test::PlatformTest {
protected:
    AnalyticsTest() {
        listener_.start(
            {.onRequest =
                 [this](sandbox::WebRequest request, sandbox::Listener::Respond respond) {
                     // The reply is handed over before the test is woken, so a test that has seen
                     // the post never goes on while its answer is still to be given.
                     respond({});
                     arrive([&] { posts_.push_back(std::move(request.body)); });
                 },
             .onOpen =
                 [this](SocketId socket, const std::string&) {
                     arrive([&] { opened_.push_back(socket); });
                     return true;
                 },
             .onFrame = [this](SocketId socket,
                               std::string frame) { arrive([&] { frames_.emplace_back(socket, std::move(frame)); }); },
             .onClose = [](SocketId) {}},
            std::chrono::milliseconds(0));
        // Comes after the start because the address is built from the port that the listener then
        // has.
        redirect();
    }

    // The handlers use the mutex and the queues, which are destroyed before the listener as they
    // are declared after it. Stopping here ends the handlers' work while those members still
    // exist.
    ~AnalyticsTest() override { listener_.stop(); }

    // Also fixes the device id, which the events carry as their uuid, so that tests can compare it
    // with a known value.
    void redirect() {
        const std::string host = fmt::format("127.0.0.1:{}/", listener_.getPort());
        sdk().redirectAnalytics("http://" + host, "ws://" + host);
        DeviceUtil::getInstance()->setDeviceUID("device", false);
    }

    static VAZIZO& sdk() { return *VAZIZO::getInstance(); }

    // The list of values that an event is expected to carry, brought to a fixed length: two given
    // values are followed by 28 fillers. A list longer than the size would be cut.
    static ValueVector padded(ValueVector values, size_t size = 30) {
        values.resize(size, "");
        return values;
    }

    /// The socket that the game opens next.
    SocketId accept() {
        return next([&] { return !opened_.empty(); },
                    [&] {
                        const SocketId socket = opened_.front();
                        opened_.pop_front();
                        return socket;
                    });
    }

    Value nextPost() {
        return RapidJSONUtil::getValueFromJsonString(next([&] { return !posts_.empty(); },
                                                          [&] {
                                                              std::string body = std::move(posts_.front());
                                                              posts_.pop_front();
                                                              return body;
                                                          }));
    }

    // Takes the oldest frame whichever socket it came from, and fails the test if that is not the
    // expected one. Frames of other sockets are not skipped.
    std::string nextFrame(SocketId socket) {
        return next([&] { return !frames_.empty(); },
                    [&] {
                        auto [from, frame] = std::move(frames_.front());
                        frames_.pop_front();
                        EXPECT_EQ(from, socket);
                        return frame;
                    });
    }

    /// Cuts the socket without a closing handshake.
    void drop(SocketId socket) {
        // Goes through the listener's run because the listener works on a thread of its own.
        listener_.run([&] { listener_.drop(socket); });
    }

    // Gives up after 4000 rounds of 5 ms, about 20 seconds, the same patience as the wait for
    // arrivals. Each round pumps, so that the client can handle what came in and write its log.
    void awaitLog(std::string_view text) {
        for (int i = 0; i < 4000 && !log.contains(text); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            pump();
        }
        EXPECT_TRUE(log.contains(text)) << text;
    }

private:
    // Changes a queue under the lock and notifies after releasing it, so that the woken test can
    // take the mutex at once.
    template <typename Change>
    void arrive(Change change) {
        {
            std::lock_guard lock(mutex_);
            change();
        }
        arrived_.notify_all();
    }

    /// Waits until `ready` holds, and then takes what arrived.
    template <typename Ready, typename Take>
    std::invoke_result_t<Take> next(Ready ready, Take take) {
        // The condition is tested before any waiting, so something that arrived earlier is found
        // right away. The lock is still held when the item is taken, and after 20 seconds without
        // one the exception ends the test.
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, std::chrono::seconds(20), ready)) throw std::runtime_error("nothing arrived");
        return take();
    }

    sandbox::Listener listener_{0};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> posts_;
    std::deque<SocketId> opened_;
    std::deque<std::pair<SocketId, std::string>> frames_;
};

TEST_F(AnalyticsTest, AGameEventListsItsValuesInKeyOrder) {
    sdk().logGameEvent("", {{"dropped", 1}});
    // Keys are ordered as text, not as numbers, so "10" comes before "2" and the values begin with
    // a, 5, [1,2]. The event name becomes the key of the event and is not listed among its values.
    report("game_log", {{"event_name", "e"}, {"2", ValueVector{1, 2}}, {"10", 5}, {"1", "a"}, {"3", ValueMapIntKey()}});
    const Value event = nextPost();
    EXPECT_EQ(event["key"], Value("e"));
    EXPECT_EQ(event["values"].asValueVector(), padded({"a", "5", "[1,2]"}, 29));
    EXPECT_EQ(event["uuid"], Value("device"));
    EXPECT_EQ(event["cv"], Value(getCV()));
    EXPECT_EQ(event["region"], Value("US"));
    EXPECT_TRUE(event["uid"].isNull());

    sdk().logGameEvent("payment_start", {{"z", "last"}});
    const Value payment = nextPost();
    EXPECT_TRUE(payment["uid"].isString());
    EXPECT_EQ(payment["values"].asValueVector(), padded({"", "last"}));
}

TEST_F(AnalyticsTest, StepsAreCountedAcrossRunsAndTaggedWithThePhase) {
    sdk().logLoadingEvent("logo");
    EXPECT_EQ(nextPost()["cause2"], Value("loading"));
    restart();
    // The restart calls for the address and the device id to be set again before the next event.
    redirect();

    const std::pair<const char*, const char*> phases[] = {{"app_will_enter_foreground", "home"},
                                                          {"ui_reload_game_event", "reconnect"},
                                                          {"app_will_auto_retry", "auto_retry"},
                                                          {"app_will_auto_reconnect", "auto_reconnect"}};
    // The step before the restart was the first, so the four phases below must count 2, 3, 4 and
    // 5. A count that was lost in the restart would begin at 1 again.
    int32_t times = 1;
    for (auto [name, word] : phases) {
        notify(name);
        sdk().logLoadingEvent("logo");
        const Value event = nextPost();
        EXPECT_EQ((ValueVector{event["cause1"], event["cause2"], event["cause3"]}),
                  (ValueVector{"logo", word, std::to_string(++times)}));
    }
    // Another step has a count of its own, which starts at 1 whatever the logo step has reached.
    sdk().logNewUserEvent("step");
    EXPECT_EQ(nextPost()["values"].asValueVector(), padded({"step", "1"}));
}

TEST_F(AnalyticsTest, ClicksAndHeartbeatsUseTheSocketWhileTheSwitchIsOn) {
    notify("app_did_enter_main_scene");
    const SocketId socket = accept();
    // The listener can see the socket before the client knows that it is open, so the client's own
    // log line is awaited before anything is sent.
    awaitLog(") open");

    // Of the three clicks only the last may go out: the first has no switch, and the second has a
    // switch without param1. Had either been sent, it would be the first frame and the values
    // checked below would differ.
    sdk().logEventByWebsocket({{"0", "no switch"}});
    FunctionDesc::addFunctionDesc({{"id", "all_click_log"}, {"open", 1}});
    sdk().logEventByWebsocket({{"0", "no level limit"}});
    FunctionDesc::addFunctionDesc({{"id", "all_click_log"}, {"open", 1}, {"param1", "5"}});
    sdk().logEventByWebsocket({{"0", "click"}, {"1", "MoreLayer"}, {"3", 5}});
    const Value click = RapidJSONUtil::getValueFromJsonString(nextFrame(socket));
    EXPECT_EQ(click["key"], Value("click"));
    // Key 2 is absent, and the values close up without leaving a gap for it.
    EXPECT_EQ(click["values"].asValueVector(), padded({"click", "MoreLayer", "5"}));
    EXPECT_EQ(click["time"].asLongLong(), kStartMs);

    // Ten seconds of scheduler time bring the heartbeat, which carries the same clock time as the
    // click.
    engine::Scheduler::getInstance()->update(10);
    EXPECT_EQ(nextFrame(socket), "heart " + std::to_string(kStartMs));

    drop(socket);
    // The client must have noticed the break first, or the next event could still go to the old
    // socket. That event then opens a new one by itself.
    awaitLog(") close");
    sdk().logEventByWebsocket({{"0", "opens a new socket"}});
    EXPECT_NE(accept(), socket);
}

TEST_F(AnalyticsTest, AnAttributionValueIsAPurchase) {
    sdk().logKochavaEvent("a", "4.99");
    sdk().logKochavaEvent("b", "");
    // The text 4.99 arrives as a number with USD as its currency, while the event without an
    // amount takes the plain call.
    EXPECT_EQ(services->callsOf("logKochavaEventPurchase"), (Calls{{"a", "USD", 4.99}}));
    EXPECT_EQ(services->callsOf("logKochavaEvent"), (Calls{{"b", ""}}));
}

}  // namespace
