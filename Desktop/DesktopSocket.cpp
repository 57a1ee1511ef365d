#include "Desktop/DesktopSocket.h"

#include <fmt/format.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Net/WebSocket.h"

namespace {

constexpr std::string_view kEventPrefix = R"({"event":)";
constexpr timeval kProbeTimeout{2, 0};

using Addresses = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

Addresses resolve(const std::string& host, int32_t port) {
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    return {found, freeaddrinfo};
}

void postEvent(const std::string& name, const ValueMap& params = {}) {
    MTNotificationQueue::getInstance()->postNotification(name, params);
}

}  // namespace

DesktopSocket::DesktopSocket() = default;

DesktopSocket::~DesktopSocket() { DesktopSocket::disconnect(); }

DesktopSocket::Session DesktopSocket::session() const {
    std::lock_guard lock(mutex_);
    return session_;
}

int32_t DesktopSocket::connect(const std::string& host, int32_t port) {
    if (isConnected()) return 1;
    disconnect();
    std::lock_guard lock(mutex_);
    session_ = {host, port};
    open();
    return 1;
}

void DesktopSocket::open() {
    const std::string& host = session_.host;
    const bool isIpv6 = host.find(':') != host.npos;
    const std::string url = fmt::format("ws://{}:{}/game", isIpv6 ? "[" + host + "]" : host, session_.port);
    const auto onError = [this](const std::string& reason) {
        std::lock_guard lock(mutex_);
        session_.error = reason;
    };
    session_.error.clear();
    connection_ = engine::WebSocketConnection::open(
        url, {[this] { arrive(Arrival::Opened, {}, [this] { onOpen(); }); },
              [this](const std::string& message) {
                  arrive(Arrival::Message, message, [this, message] { onMessage(message); });
              },
              onError, [this] { arrive(Arrival::Closed, {}, [this] { onClose(); }); }});
    if (!connection_) postEvent("sfs_internal_connect_error", {{"error", "not an address: " + url}});
}

int32_t DesktopSocket::disconnect() {
    {
        std::lock_guard lock(mutex_);
        ++round_;
        session_.retriesLeft = 0;
    }
    dropConnection();
    return 1;
}

void DesktopSocket::dropConnection() {
    std::unique_lock lock(mutex_);
    auto connection = std::move(connection_);
    lock.unlock();
    connection = nullptr;  // waits for a running handler, which may need the lock
    lock.lock();
    session_.connected = session_.loggedIn = session_.running = false;
}

void DesktopSocket::scheduleRetry(uint64_t round, float delay) {
    engine::Scheduler::getInstance()->runOnMainThread(&retries_, [this, round, delay] {
        engine::Scheduler::getInstance()->schedule(&retries_, "retry", engine::Timing::once(delay),
                                                   [this, round](float) { retry(round); });
    });
}

void DesktopSocket::retry(uint64_t round) {
    const auto isDue = [&] { return round == round_ && session_.retriesLeft > 0; };
    if (std::lock_guard lock(mutex_); !isDue()) return;
    // The broken connection has told all it had: it goes before the next one opens.
    dropConnection();
    std::lock_guard lock(mutex_);
    if (isDue() && !connection_) open();
}

void DesktopSocket::killConnection() {
    const bool wasConnected = isConnected();
    disconnect();
    if (wasConnected) postEvent("sfs_internal_connect_lost", {{"reason", "killed"}});
}

bool DesktopSocket::sendFrame(const ValueMap& frame) {
    std::string text = RapidJSONUtil::getJsonString(frame);
    std::lock_guard lock(mutex_);
    return connection_ && connection_->send(std::move(text));
}

int32_t DesktopSocket::login(const std::string& userName, const std::string& password, const std::string& zoneName,
                             const ValueMap& params) {
    return sendFrame(
        {{"event", "login"}, {"user", userName}, {"password", password}, {"zone", zoneName}, {"params", params}});
}

int32_t DesktopSocket::logout() {
    {
        std::lock_guard lock(mutex_);
        session_.loggedIn = session_.running = false;
    }
    return sendFrame({{"event", "logout"}});
}

void DesktopSocket::send(const SFSExtensionRequest& request) {
    sendFrame({{"cmd", request.getCommand()},
               {"params", request.getParams()},
               {"seen", static_cast<int64_t>(request.getSeen())}});
}

void DesktopSocket::arrive(Arrival, const std::string&, std::function<void()> takeIn) { takeIn(); }

std::optional<engine::SocketState> DesktopSocket::getConnectionState() const {
    std::lock_guard lock(mutex_);
    if (!connection_) return std::nullopt;
    return connection_->getState();
}

void DesktopSocket::onOpen() {
    std::lock_guard lock(mutex_);
    session_.connected = true;
    // A try after a break has the connection back; the server asks for a login again.
    const bool resumed = std::exchange(session_.retriesLeft, 0) > 0;
    postEvent(resumed ? "sfs_internal_connect_resume" : "sfs_internal_connect_success");
}

void DesktopSocket::onMessage(const std::string& message) {
    if (!message.starts_with(kEventPrefix)) {
        {
            std::lock_guard lock(mutex_);
            session_.running = session_.loggedIn;
        }
        return SFSClient::getInstance()->onExtensionResponse(message);
    }

    const Value frame = RapidJSONUtil::getValueFromJsonString(message);
    const std::string event = frame["event"].asString();
    if (event != "login_success" && event != "login_error" && event != "logout") return;
    std::lock_guard lock(mutex_);
    session_.loggedIn = event == "login_success";
    session_.running = false;
    session_.user = frame["params"]["user"].asString();
    session_.zone = frame["params"]["zone"].asString();
    postEvent("sfs_internal_" + event, frame["params"].asValueMap());
}

void DesktopSocket::onClose() {
    std::lock_guard lock(mutex_);
    // Broken under a running session, as a network breaks, rather than closed by the server in good order. One that
    // breaks before the server's first reply to the login is a failed login, which the game tries again itself.
    const bool broken = session_.connected && session_.running && !session_.error.empty();
    const bool retrying = session_.retriesLeft > 0;
    const bool wasConnected = session_.connected;
    session_.connected = session_.loggedIn = session_.running = false;
    if (broken) {
        session_.retriesLeft = kRetryAttempts;
        postEvent("sfs_internal_connect_retry");
        // The first try at once: a server that has only restarted is back before the game has heard of the break.
        return scheduleRetry(round_, 0);
    }
    // A try that found nothing listening: the next one, or at the last the loss.
    if (retrying && --session_.retriesLeft > 0) return scheduleRetry(round_, kRetrySeconds);
    if (retrying || wasConnected) {
        postEvent("sfs_internal_connect_lost", {{"reason", session_.error}});
    } else {
        postEvent("sfs_internal_connect_error", {{"error", session_.error}});
    }
}

bool DesktopSocket::isHostReachable(const std::string& host) { return resolve(host, 0) != nullptr; }

bool DesktopSocket::isSocketReachable(const std::string& host, int32_t port) {
    const Addresses addresses = resolve(host, port);
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        const int probe = ::socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (probe < 0) continue;
        setsockopt(probe, SOL_SOCKET, SO_SNDTIMEO, &kProbeTimeout, sizeof(kProbeTimeout));
        const bool reached = ::connect(probe, address->ai_addr, address->ai_addrlen) == 0;
        close(probe);
        if (reached) return true;
    }
    return false;
}
