/*
 * Passes the game's connection calls and requests to the host's socket, and turns the socket's
 * events and replies into worker notifications, log entries and calls to ExtensionHandler. init
 * must come first: until it sets platform_, queries answer false and requests are dropped.
 * Requests go from send either into queue_, which update drains in batches, or straight to doSend.
 * guard_ covers queue_ and endpoint_, while the session number is atomic and is replaced when a
 * login succeeds or the connection is lost or retried.
 */
#include "Classes/Plugin/SFSClient.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/Platform.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSPlatformClient.h"
#include "Classes/Plugin/ThreadNotificationCenter.h"
#include "Classes/Plugin/VAZIZO.h"

using engine::Payload;

namespace {

/// The sessions of every client of the process, so that a new client does not take up an old one's.
std::atomic<uint64_t> sessions{0};

constexpr size_t kBatchSize = 3;
constexpr int64_t kLongestWaitMs = 3000;

void postToWorker(std::string_view name, const ValueMap& params = {}) {
    MTNotificationQueue::getInstance()->postNotification(name, params);
}

}  // namespace

// To be run once per client: the notification centre keeps double registrations, so a second run
// would have each event handled twice.
void SFSClient::init() {
    platform_ = Platform::getInstance()->socket;
    const std::pair<const char*, void (SFSClient::*)(Payload)> events[] = {
        {"sfs_internal_connect_success", &SFSClient::onConnection},
        {"sfs_internal_connect_lost", &SFSClient::onConnectionLost},
        {"sfs_internal_connect_error", &SFSClient::onConnectionError},
        {"sfs_internal_connect_retry", &SFSClient::onConnectionRetry},
        {"sfs_internal_connect_resume", &SFSClient::onConnectionResume},
        {"sfs_internal_login_success", &SFSClient::onLogin},
        {"sfs_internal_login_error", &SFSClient::onLoginError},
        {"sfs_internal_logout", &SFSClient::onLogout},
        {"sfs_udp_init", &SFSClient::onUDPInit},
        {"sfs_udp_init_error", &SFSClient::onUDPInitError},
        {"sfs_socket_error", &SFSClient::onSocketError},
    };
    for (const auto& [name, handler] : events)
        ThreadNotificationCenter::getInstance()->addObserver(this, handler, name);
}

SFSClient::~SFSClient() {
    if (auto* center = ThreadNotificationCenter::findInstance()) center->removeAllObservers(this);
}

void SFSClient::connect(const std::string& host, int32_t port) {
    if (!isNetworkAvailable()) return postToWorker(note::kSfsNetworkInvalid);
    // From here on platform_ is known to be set, since isNetworkAvailable is false without it.
    if (isConnected()) {
        // Already at this endpoint: the notice is posted at once, so a caller waiting for it can
        // go on without a new connection.
        if (platform_->getIp() == host && platform_->getPort() == port) return postToWorker(note::kSfsConnection);
        disconnect();
    }
    doConnect(host, port);
}

void SFSClient::doConnect(const std::string& host, int32_t port) {
    // Stored first, because checkHostAndSocket and logConnectionEvent read the endpoint back from
    // here.
    guard_([&] { endpoint_ = {host, port}; });
    checkHostAndSocket();
    if (platform_) platform_->connect(host, port);
    logConnectionEvent("connect", "");
}

void SFSClient::checkHostAndSocket() {
    const auto [host, port] = getEndpoint();
    for (const char* name : {note::kLoadingHostWillCheck, note::kLoadingSocketWillCheck})
        postToWorker(name, {{"ip", host}, {"port", port}});
}

void SFSClient::disconnect() {
    if (!platform_) return;
    platform_->disconnect();
    logConnectionEvent("disconnect", "");
}

void SFSClient::login(const std::string& userName, const std::string& password, const std::string& zoneName,
                      const ValueMap& params) {
    if (isConnected()) platform_->login(userName, password, zoneName, params);
}

void SFSClient::logout() {
    // Emptied even without a connection; onLogout does it again for requests queued before that
    // event arrives.
    clearQueue();
    if (isConnected()) platform_->logout();
}

void SFSClient::logoutAndDisconnect() {
    // Logout goes first, as it is skipped once isConnected is false.
    logout();
    disconnect();
}

void SFSClient::killConnection() {
    if (platform_) platform_->killConnection();
}

void SFSClient::reset() {
    if (platform_) platform_->reset();
}

// One account's requests must not leave under the next.
void SFSClient::clearQueue() {
    guard_([&] { queue_.clear(); });
}

void SFSClient::send(const SFSExtensionRequest& request) {
    if (!hasUser()) return;
    // Held over both the flush and the send, so no other thread's request comes between them.
    // batchSend enters the guard again, so it must let the same thread in twice.
    guard_([&] {
        if (request.getAsync()) {
            queue_.push_back(request);
        } else {
            // Waiting requests leave before this one, which keeps the order in which the game sent
            // them.
            batchSend(true);
            doSend(request);
        }
    });
}

void SFSClient::batchSend(bool force) {
    if (!hasUser()) return;
    guard_([&] {
        if (queue_.empty()) return;
        // Either limit is enough, and then the whole queue leaves. Unless forced, two requests
        // whose front one is 2999 ms old stay; at 3000 ms, or once a third has joined them, all go
        // at the next call.
        const bool isDue =
            queue_.size() >= kBatchSize || client_timestamp() - queue_.front().getTime() >= kLongestWaitMs;
        if (!force && !isDue) return;
        // Removed only after doSend returns, since it works on a reference to the front element. A
        // request that finds the user gone is removed as well, not kept for later.
        for (; !queue_.empty(); queue_.pop_front()) doSend(queue_.front());
    });
}

void SFSClient::doSend(const SFSExtensionRequest& request) {
    if (hasUser()) {
        platform_->send(request);
    } else if (platform_) {
        postToWorker(note::kSfsConnectionLost);
    }
}

// These queries answer false while platform_ is null. hasUser implies a connection, so code behind
// it may use platform_ without a check of its own.
bool SFSClient::isConnected() const { return platform_ && platform_->isConnected(); }
bool SFSClient::hasUser() const { return isConnected() && platform_->hasUser(); }
bool SFSClient::hasUser(const std::string& name) const { return isConnected() && platform_->hasUser(name); }
bool SFSClient::isNetworkAvailable() const { return platform_ && platform_->isNetworkReachable(); }
bool SFSClient::isNetworkAvailableViaWiFi() const { return platform_ && platform_->isNetworkReachableViaWiFi(); }
bool SFSClient::isNetworkAvailableViaWWAN() const { return platform_ && platform_->isNetworkReachableViaWWAN(); }
bool SFSClient::isHostReachable(const std::string& host) const { return platform_ && platform_->isHostReachable(host); }

bool SFSClient::isHostReachable() const {
    const std::string host = getEndpoint().host;
    // Before the first doConnect the host is empty, which counts as unreachable.
    return !host.empty() && isHostReachable(host);
}

bool SFSClient::isSocketReachable(const std::string& host, int32_t port) const {
    return platform_ && platform_->isSocketReachable(host, port);
}

bool SFSClient::isSocketReachable() const {
    const auto [host, port] = getEndpoint();
    return !host.empty() && port > 0 && isSocketReachable(host, port);
}

SFSClient::Endpoint SFSClient::getEndpoint() const {
    // Copied under the guard, so that host and port come from the same doConnect call.
    return guard_([&] { return endpoint_; });
}

void SFSClient::onExtensionResponse(const std::string& json) {
    if (json.empty()) return;
    Value reply = RapidJSONUtil::getValueFromJsonString(json);
    // Text that cannot be parsed ends here too, as does a list: "[1,2]" is logged as 5 bytes.
    if (!reply.isMap())
        return engine::log("SFSClient dropped a frame of %zu bytes that is no JSON object", json.size());
    onExtensionResponse(std::move(reply.editValueMap()));
}

void SFSClient::onExtensionResponse(ValueMap reply) { ExtensionHandler::getInstance()->handle(std::move(reply)); }

void SFSClient::logConnectionEvent(const std::string& event, const std::string& message) {
    const auto [host, port] = getEndpoint();
    VAZIZO::getInstance()->logLoadingEvent(event, {{"message", message}, {"ip", host}, {"port", port}});
}

void SFSClient::report(const std::string& event, const std::string& message, std::initializer_list<const char*> names,
                       const ValueMap& params) {
    logConnectionEvent(event, message);
    for (const char* name : names) postToWorker(name, params);
}

void SFSClient::onConnection(Payload) {
    report("connect_ok", "", {note::kNetworkSfsConnectionOk, note::kSfsConnection});
}

void SFSClient::onConnectionLost(Payload event) {
    // Taken before the notices go out, so whoever hears them already sees the new number. With two
    // clients holding 1 and 2, the first to lose its connection gets 3.
    session_ = ++sessions;
    report("connect_lost", try_get_string_value(paramsOf(event), "reason"),
           {note::kNetworkSfsConnectionLost, note::kSfsConnectionLost});
}

void SFSClient::onConnectionError(Payload event) {
    report("connect_error", try_get_string_value(paramsOf(event), "error"),
           {note::kNetworkSfsConnectionError, note::kSfsConnectionError});
}

void SFSClient::onConnectionRetry(Payload) {
    // The connection is lost while the socket tries again: what was sent over it is answered in no later session.
    session_ = ++sessions;
    report("connect_retry", "", {note::kNetworkSfsConnectionRetry});
}
// Takes no new session number, as onConnectionRetry does that.
void SFSClient::onConnectionResume(Payload) { report("connect_resume", "", {note::kNetworkSfsConnectionResume}); }
void SFSClient::onLogin(Payload event) {
    session_ = ++sessions;
    report("login_ok", "", {note::kSfsLoginSuccess}, paramsOf(event));
}
void SFSClient::onLoginError(Payload event) { report("login_error", "", {note::kSfsLoginError}, paramsOf(event)); }
void SFSClient::onUDPInit(Payload) { logConnectionEvent("udp_init", ""); }
void SFSClient::onUDPInitError(Payload) { logConnectionEvent("udp_error", ""); }

void SFSClient::onLogout(Payload) {
    clearQueue();
    report("logout", "", {"sfs_logout"});
}

// Socket errors are only logged: no notice is posted, and queue and session stay as they are.
void SFSClient::onSocketError(Payload event) {
    logConnectionEvent("socket_error", "");
    if (containsKey(paramsOf(event), "errorMessage"))
        logConnectionEvent(try_get_string_value(paramsOf(event), "errorMessage"), "");
}

SFSClient::SFSClient() : session_(++sessions) {}
