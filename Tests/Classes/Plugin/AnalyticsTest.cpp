#include <poll.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Tests/Classes/Plugin/PlatformTest.h"

namespace {

namespace beast = boost::beast;
using boost::asio::ip::tcp;

/// Plays the analytics service on the test's own thread.
class AnalyticsTest : public test::PlatformTest {
protected:
    AnalyticsTest() { redirect(); }

    void redirect() {
        const std::string host = fmt::format("127.0.0.1:{}/", acceptor_.local_endpoint().port());
        sdk().redirectAnalytics("http://" + host, "ws://" + host);
        DeviceUtil::getInstance()->setDeviceUID("device", false);
    }

    static VAZIZO& sdk() { return *VAZIZO::getInstance(); }

    static ValueVector padded(ValueVector values, size_t size = 30) {
        values.resize(size, "");
        return values;
    }

    static void awaitReadable(int descriptor) {
        pollfd waiting{descriptor, POLLIN, 0};
        if (poll(&waiting, 1, 20'000) != 1) throw std::runtime_error("nothing arrived");
    }

    tcp::socket accept() {
        awaitReadable(acceptor_.native_handle());
        return acceptor_.accept();
    }

    Value nextPost() {
        tcp::socket socket = accept();
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> request;
        beast::http::read(socket, buffer, request);
        boost::asio::write(socket, boost::asio::buffer(std::string_view("HTTP/1.0 200 OK\r\n\r\n")));
        return RapidJSONUtil::getValueFromJsonString(request.body());
    }

    static std::string nextFrame(beast::websocket::stream<tcp::socket>& socket) {
        awaitReadable(socket.next_layer().native_handle());
        beast::flat_buffer buffer;
        socket.read(buffer);
        return beast::buffers_to_string(buffer.data());
    }

    void awaitLog(std::string_view text) {
        for (int i = 0; i < 4000 && !log.contains(text); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            pump();
        }
        EXPECT_TRUE(log.contains(text)) << text;
    }

private:
    boost::asio::io_context context_;
    tcp::acceptor acceptor_{context_, {boost::asio::ip::address_v4::loopback(), 0}};
};

TEST_F(AnalyticsTest, AGameEventListsItsValuesInKeyOrder) {
    sdk().logGameEvent("", {{"dropped", 1}});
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
    redirect();

    const std::pair<const char*, const char*> phases[] = {{"app_will_enter_foreground", "home"},
                                                          {"ui_reload_game_event", "reconnect"},
                                                          {"app_will_auto_retry", "auto_retry"},
                                                          {"app_will_auto_reconnect", "auto_reconnect"}};
    int32_t times = 1;
    for (auto [name, word] : phases) {
        notify(name);
        sdk().logLoadingEvent("logo");
        const Value event = nextPost();
        EXPECT_EQ((ValueVector{event["cause1"], event["cause2"], event["cause3"]}),
                  (ValueVector{"logo", word, std::to_string(++times)}));
    }
    sdk().logNewUserEvent("step");
    EXPECT_EQ(nextPost()["values"].asValueVector(), padded({"step", "1"}));
}

TEST_F(AnalyticsTest, ClicksAndHeartbeatsUseTheSocketWhileTheSwitchIsOn) {
    notify("app_did_enter_main_scene");
    beast::websocket::stream<tcp::socket> socket(accept());
    socket.accept();
    awaitLog(") open");

    sdk().logEventByWebsocket({{"0", "no switch"}});
    FunctionDesc::addFunctionDesc({{"id", "all_click_log"}, {"open", 1}});
    sdk().logEventByWebsocket({{"0", "no level limit"}});
    FunctionDesc::addFunctionDesc({{"id", "all_click_log"}, {"open", 1}, {"param1", "5"}});
    sdk().logEventByWebsocket({{"0", "click"}, {"1", "MoreLayer"}, {"3", 5}});
    const Value click = RapidJSONUtil::getValueFromJsonString(nextFrame(socket));
    EXPECT_EQ(click["key"], Value("click"));
    EXPECT_EQ(click["values"].asValueVector(), padded({"click", "MoreLayer", "5"}));
    EXPECT_EQ(click["time"].asLongLong(), kStartMs);

    engine::Scheduler::getInstance()->update(10);
    EXPECT_EQ(nextFrame(socket), "heart " + std::to_string(kStartMs));

    socket.next_layer().close();
    awaitLog(") close");
    sdk().logEventByWebsocket({{"0", "opens a new socket"}});
    EXPECT_TRUE(accept().is_open());
}

TEST_F(AnalyticsTest, AnAttributionValueIsAPurchase) {
    sdk().logKochavaEvent("a", "4.99");
    sdk().logKochavaEvent("b", "");
    EXPECT_EQ(services->callsOf("logKochavaEventPurchase"), (Calls{{"a", "USD", 4.99}}));
    EXPECT_EQ(services->callsOf("logKochavaEvent"), (Calls{{"b", ""}}));
}

}  // namespace
