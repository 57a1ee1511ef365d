/*
 * Sends the game's own analytics over HTTP and a web socket, and hands attribution events to the
 * platform SDK. Loading, new-user and other game events end in logGameEventByHttp(), which posts
 * one JSON body each; clicks go through logEventByWebsocket() to the socket that
 * openAnalyticsSocket() opens on demand. Both channels take the device's members from
 * describeDevice() and lay out the parameters with makeValuesList(). onClose() drops the socket,
 * so the next opening call makes a new one. Addresses set by redirectAnalytics() come first, and
 * without an address nothing is sent.
 */
#include <algorithm>

#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/GameCalls.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMPlatformSDK.h"
#include "Engine/Files/KeyValueStore.h"
#include "Engine/Net/HttpClient.h"

namespace {

/// The analytics service has this many columns for an event's values.
constexpr size_t kValueColumns = 30;
constexpr int32_t kConnectTimeoutSeconds = 2;
constexpr int32_t kReadTimeoutSeconds = 10;

using Entries = std::vector<std::pair<std::string, Value>>;

/// The values as texts, in the byte order of their keys.
ValueVector makeValuesList(Entries entries) {
    // The columns carry no names, so the sorted keys alone decide which value lands where; adding
    // a parameter shifts those after it. Keys compare as text: "0", "1", "10", "2" is the
    // resulting order. The sort is stable, so of two entries with one key the parameter's own
    // stays ahead of the one appended for it.
    std::ranges::stable_sort(entries, {}, &Entries::value_type::first);
    ValueVector values;
    for (const auto& [key, value] : entries) {
        if (value.getType() == Value::Type::IntKeyMap) continue;
        // A list or a map fills a single column as well, as its JSON text.
        values.emplace_back(value.isScalar() ? value.asString() : RapidJSONUtil::getJsonString(value));
    }
    // Three scalar parameters are followed by 27 empty texts. With 30 entries or more nothing is
    // added, and nothing is cut off.
    if (entries.size() < kValueColumns) values.insert(values.end(), kValueColumns - entries.size(), Value(""));
    return values;
}

const char* phaseWord(VAZIZO::ConnectionPhase phase) {
    switch (phase) {
        case VAZIZO::ConnectionPhase::Loading: return "loading";
        case VAZIZO::ConnectionPhase::Home: return "home";
        case VAZIZO::ConnectionPhase::Reconnect: return "reconnect";
        case VAZIZO::ConnectionPhase::AutoRetry: return "auto_retry";
        case VAZIZO::ConnectionPhase::AutoReconnect: return "auto_reconnect";
    }
    // Reached for a number outside the enumeration. The switch has no default, so a compiler can
    // warn when a new phase lacks its word.
    return "";
}

/// Clicks are logged for new players only: the switch's first number is the highest stronghold level.
bool isClickLogOn() {
    const std::vector<int32_t> numbers = facade::OpenFeatureNumbers::call("all_click_log");
    // If the first number is 6, a level 6 stronghold still logs and a level 7 one does not. An
    // empty list turns the log off.
    return !numbers.empty() && BuildingController::getInstance()->getStrongholdLevel() <= numbers.front();
}

}  // namespace

void VAZIZO::logGameEvent(const std::string& name, const ValueMap& params, const std::string& cause1,
                          const std::string& cause2, const std::string& cause3) {
    if (!name.empty()) logGameEventByHttp(name, params, cause1, cause2, cause3);
}

void VAZIZO::logGameEventByHttp(const std::string& name, const ValueMap& params, const std::string& cause1,
                                const std::string& cause2, const std::string& cause3) {
    // Copied inside guard_, since events may be logged from any thread while redirectAnalytics()
    // writes the address.
    std::string url = guard_([&] { return redirectedLogUrl_; });
    if (url.empty()) url = facade::EnvironmentSetting::call("log_url", "log_test_url");
    if (url.empty()) return;

    ValueMap event = describeDevice("cv");
    event.insert({{"key", name}, {"cause1", cause1}, {"cause2", cause2}, {"cause3", cause3}, {"server_id", 0}});
    Entries entries(params.begin(), params.end());
    // This event names the player twice: as a member of its own and among the values, where "uid"
    // is sorted in with the rest. Parameters "price" and "zone" thus come out as price, uid, zone.
    // It must be added before the list is made below.
    if (name == "payment_start") {
        event["uid"] = getUserId();
        entries.emplace_back("uid", getUserId());
    }
    event["values"] = makeValuesList(std::move(entries));

    auto* http = engine::HttpClient::getInstance();
    // The client is shared, so the timeouts are set again before each event is sent.
    http->setConnectTimeout(kConnectTimeoutSeconds);
    http->setReadTimeout(kReadTimeoutSeconds);
    http->send({.url = url, .method = engine::HttpMethod::Post, .body = RapidJSONUtil::getJsonString(event)});
}

void VAZIZO::logLoadingEvent(const std::string& step, const ValueMap& params) {
    // The prefix keeps these counters apart from those of logNewUserEvent(): the step "start"
    // counts under "loading_start" here and under "start" there.
    const int32_t times = countOnce("loading_" + step);
    logGameEventByHttp("loading", params, step, phaseWord(connectionPhase_), std::to_string(times));
}

void VAZIZO::logNewUserEvent(const std::string& step) {
    logGameEvent("new_user", {{"step", step}, {"times", countOnce(step)}});
}

void VAZIZO::logEventByWebsocket(const ValueMap& params) {
    // Tested before the socket is touched, so a click of a player above the level does not open
    // one.
    if (!isClickLogOn()) return;
    openAnalyticsSocket();
    // A click is dropped, not queued, if the socket is not open yet; the call that creates the
    // socket may therefore lose its own click.
    if (!analyticsSocket_ || !analyticsSocket_->isOpen()) return;

    const int32_t serverId = facade::PlayerServerId::call();
    ValueMap event = describeDevice("app_build");
    event.insert({{"server_id", serverId}, {"uid", getUserId()}, {"time", server_timestamp()}});
    // The kind becomes the event's key and also stays among the values, so the later columns keep
    // their places.
    if (params.contains("0")) event["key"] = params.at("0");
    event["values"] = makeValuesList({params.begin(), params.end()});
    analyticsSocket_->send(RapidJSONUtil::getJsonString(event));
}

void VAZIZO::redirectAnalytics(const std::string& logUrl, const std::string& socketUrl) {
    guard_([&] { redirectedLogUrl_ = logUrl; });
    redirectedSocketUrl_ = socketUrl;
}

/// The members that both channels send; they differ in their key for the app's build.
ValueMap VAZIZO::describeDevice(const char* buildKey) {
    const ValueMap info = DeviceUtil::getInstance()->getDeviceInfo();
    return {{"uuid", DeviceUtil::getInstance()->getDeviceUID()},
            {"language", getLanguageCode()},
            {"region", getCountryCode()},
            {"channel", getAppChannel()},
            {buildKey, try_get_string_value(info, "app_build")},
            {"app_version", try_get_string_value(info, "app_version")}};
}

/// Raises a counter that the device keeps across runs, and returns it.
int32_t VAZIZO::countOnce(const std::string& key) {
    auto* store = engine::KeyValueStore::getInstance();
    return guard_([&] {
        // Lowered before the addition so that it cannot overflow: a counter at 2147483647 stays
        // there. Reading and writing happen in one guarded step, or two threads could report the
        // same count.
        const int32_t times = std::min(store->getInt(key), INT32_MAX - 1) + 1;
        store->setInt(key, times);
        store->flush();
        return times;
    });
}

void VAZIZO::openAnalyticsSocket() {
    if (analyticsSocket_) return;
    std::string url = redirectedSocketUrl_;
    if (url.empty()) url = LoadingController::getInstance()->getNodeLogUri();
    if (url.empty()) return;
    analyticsSocket_ = std::make_unique<engine::WebSocket>();
    // A failed start leaves the pointer empty, so a later call tries again instead of finding a
    // dead socket.
    if (!analyticsSocket_->init(*this, url)) analyticsSocket_.reset();
    engine::onShutDown([] { getInstance()->analyticsSocket_.reset(); });  // its thread posts to the scheduler
}

void VAZIZO::sendHeartbeat() {
    if (analyticsSocket_) analyticsSocket_->send("heart " + std::to_string(server_timestamp()));
}

void VAZIZO::onOpen(engine::WebSocket* socket) { engine::log("webSocket (%p) open", static_cast<void*>(socket)); }

void VAZIZO::onMessage(engine::WebSocket* socket, const std::string&) {
    engine::log("webSocket (%p) receive message", static_cast<void*>(socket));
}

void VAZIZO::onError(engine::WebSocket* socket, const std::string&) {
    engine::log("WebSocket (%p) error", static_cast<void*>(socket));
    if (socket == analyticsSocket_.get()) engine::log("WebSocket send Text error");
}

void VAZIZO::onClose(engine::WebSocket* socket) {
    engine::log("webSocket (%p) close", static_cast<void*>(socket));
    // The comparison keeps a late close of an earlier socket from dropping its successor. After
    // the reset `socket` no longer points to a living object, which is why the log line stands
    // first.
    if (socket == analyticsSocket_.get()) analyticsSocket_.reset();
}

void VAZIZO::logKochavaEvent(const std::string& name, const std::string& value) {
    // A value turns the event into a purchase: "4.99" is reported as 4.99 USD. A text that does
    // not begin with a number counts as 0.
    if (!value.empty()) return logKochavaEventPurchase(name, "USD", Value(value).asDouble());
    if (platform_) platform_->logKochavaEvent(name, "");
}

void VAZIZO::logKochavaEventPurchase(const std::string& name, const std::string& currency, double amount) {
    if (platform_) platform_->logKochavaEventPurchase(name, currency, amount);
}

void VAZIZO::logFacebookPurchase(double amount, const std::string& currency, const std::string& params) {
    if (platform_) platform_->logFacebookPurchase(amount, currency, params);
}

void VAZIZO::logAppsFlyerEvent(const std::string& name, const ValueMap& params) {
    if (platform_) platform_->logAppsFlyerEvent(name, params);
}

void VAZIZO::logAppsFlyerEvent(const std::string& name, const std::string& value) {
    if (platform_) platform_->logAppsFlyerEvent(name, value);
}

std::string VAZIZO::getAppsFlyerConversionJSON() const {
    return platform_ ? platform_->getAppsFlyerConversionJSON() : "";
}

std::string VAZIZO::getAppsFlyerAppOpenJSON() const { return platform_ ? platform_->getAppsFlyerAppOpenJSON() : ""; }

std::string VAZIZO::url_encode(const std::string& text) { return engine::urlEncode(text); }
