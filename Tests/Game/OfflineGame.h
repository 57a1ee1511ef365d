#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "Classes/Plugin/SFSPlatformClient.h"
#include "Desktop/DesktopSocket.h"
#include "Engine/Net/WebSocket.h"

namespace test {

/// The desktop's socket, keeping what the game sends. Offline, it claims a session and lets nothing out. It can hold
/// back what the connection brings until the test hands it over.
class RecordingSocket : public DesktopSocket {
public:
    explicit RecordingSocket(bool offline) : offline_(offline) {}
    ~RecordingSocket() override;

    int32_t disconnect() override;
    void send(const SFSExtensionRequest& request) override;
    bool isConnected() override { return offline_ || DesktopSocket::isConnected(); }
    bool hasUser() override { return offline_ || DesktopSocket::hasUser(); }
    using DesktopSocket::hasUser;

    /// The requests since the last call.
    std::vector<SFSExtensionRequest> takeSent();
    /// The next request of the command is kept but not sent, as when the game is killed while it goes out.
    void loseNext(const std::string& command);

    /// From now on, what the connection brings waits for takeArrived() rather than reaching the game at once.
    void holdArrivals();
    /// Hands the game, on this thread and in the order in which it came, what the connection brought and is held.
    void takeArrived();
    /// Waits until the connection is neither opening nor ending unheard: whatever it is to bring of its opening or its
    /// end has arrived. False if that did not happen before the deadline.
    bool awaitRest(std::chrono::steady_clock::time_point deadline);
    /// Whether a connection is open.
    bool isOpen() const { return getConnectionState() == engine::SocketState::Open; }
    /// Sends a request past the record and waits until a frame of exactly `answer` comes back, which the game never
    /// sees. Frames keep their order, so by then every answer to what was sent before has come too. False if the
    /// connection ended or the deadline passed first.
    bool echo(const std::string& command, const std::string& answer, std::chrono::steady_clock::time_point deadline);

private:
    void arrive(Arrival arrival, const std::string& message, std::function<void()> takeIn) override;
    bool isAtRest() const;

    bool offline_ = false;
    std::mutex mutex_;
    std::vector<SFSExtensionRequest> sent_;
    std::multiset<std::string> lost_;

    /// What follows belongs to the arrivals, and is guarded by their own lock.
    mutable std::mutex arrivalMutex_;
    std::condition_variable arrived_;
    bool holds_ = false;
    std::deque<std::function<void()>> held_;
    /// The end of the connection has arrived.
    bool closeHeard_ = false;
    std::string echo_;
    int64_t echoes_ = 0;
};

/// Values of the app's settings file (config/global_data.plist) by key.
using AppSettings = std::map<std::string, std::string>;

/// Starts the client as start-up would, without a screen or timer threads: the desktop's platform on `profile`, the
/// packed content, the configuration and every manager. Without a `server` (HOST:PORT) it is offline.
/// destroySingletons() ends it. Without `seeded`, the profile is left as it is and the configuration is not loaded: the
/// start-up fetches both. The app's settings file holds `settings` in place of the shipped values.
std::shared_ptr<RecordingSocket> startClient(const std::filesystem::path& profile, const std::string& server = "",
                                             bool seeded = true, const AppSettings& settings = {});

/// Delivers everything that is queued inside the client, and what that queues in turn. No time passes.
void pumpClient();

/// Hands the client a frame as if it came from the server, and pumps.
void receive(const std::string& command, const std::string& paramsJson);

}  // namespace test
