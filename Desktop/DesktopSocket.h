#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Classes/Plugin/SFSPlatformClient.h"
#include "Engine/Core/Lifeline.h"

namespace engine {
class WebSocketConnection;
enum class SocketState;
}  // namespace engine

/// The desktop's connection to the game server: a WebSocket that carries the frames of docs/sandbox.md. As a phone's
/// socket does, it tries again by itself when the connection breaks under a running session, one that the server has
/// answered since its login ("sfs_internal_connect_retry"): at once, and then once a second on the game's clock, ten
/// tries in all. It tells of the connection back ("sfs_internal_connect_resume"), on which the server asks for a login
/// again, or after the last try of its loss. A server that closes in good order ends the session.
class DesktopSocket : public SFSPlatformClient {
public:
    static constexpr float kRetrySeconds = 1.0f;
    static constexpr int32_t kRetryAttempts = 10;

    DesktopSocket();
    ~DesktopSocket() override;

    int32_t connect(const std::string& host, int32_t port) override;
    /// Posts no event: the game knows what it did. It ends the tries after a break too.
    int32_t disconnect() override;
    int32_t login(const std::string& userName, const std::string& password, const std::string& zoneName,
                  const ValueMap& params) override;
    int32_t logout() override;
    void send(const SFSExtensionRequest& request) override;
    /// Cuts the connection as if the network had.
    void killConnection() override;
    void reset() override { disconnect(); }

    bool isConnected() override { return session().connected; }
    bool hasUser() override { return session().loggedIn; }
    bool hasUser(const std::string& name) override { return hasUser() && session().user == name; }
    std::string getIp() override { return session().host; }
    int32_t getPort() override { return session().port; }
    std::string getZone() override { return session().zone; }

    // Loopback is always there, and a desktop's network is never metered.
    bool isNetworkReachable() override { return true; }
    bool isNetworkReachableViaWiFi() override { return true; }
    bool isNetworkReachableViaWWAN() override { return false; }
    bool isHostReachable(const std::string& host) override;
    bool isSocketReachable(const std::string& host, int32_t port) override;

protected:
    enum class Arrival { Opened, Message, Closed };

    /// Called on the connection's thread with what it brought; `takeIn` tells the game. The desktop takes it in at
    /// once. A socket of the tests may keep it and take it in later, on another thread, in the same order.
    virtual void arrive(Arrival arrival, const std::string& message, std::function<void()> takeIn);
    /// The connection as it is, which the game learns of once what it brought has been taken in; none if there is no
    /// connection.
    std::optional<engine::SocketState> getConnectionState() const;
    /// Sends a frame that the game does not know of. False unless the connection is open.
    bool sendFrame(const ValueMap& frame);
    /// Lets the connection go, once a handler that runs has ended; nothing of it reaches the game after this.
    virtual void dropConnection();

private:
    struct Session {
        std::string host;
        int32_t port = 0;
        std::string zone;
        std::string user;
        bool connected = false;
        bool loggedIn = false;
        /// The server has answered since the login.
        bool running = false;
        std::string error;
        /// The tries after a break that are left; 0 while none runs.
        int32_t retriesLeft = 0;
    };

    Session session() const;
    /// Opens a connection to the session's endpoint. Called with the lock held, and without a connection.
    void open();
    /// The next try after a break, on the main thread once its wait has passed, unless the game has disconnected or
    /// connected since (`round` counts those).
    void scheduleRetry(uint64_t round, float delay);
    void retry(uint64_t round);
    void onOpen();
    void onMessage(const std::string& message);
    void onClose();

    mutable std::mutex mutex_;
    Session session_;
    /// Grows with every connect and disconnect of the game's, which end the tries that were under way.
    uint64_t round_ = 0;
    std::unique_ptr<engine::WebSocketConnection> connection_;
    /// Owns the timers of the tries.
    engine::Tracked retries_;
};
