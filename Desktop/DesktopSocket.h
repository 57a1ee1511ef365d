#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Classes/Plugin/SFSPlatformClient.h"

namespace engine {
class WebSocketConnection;
enum class SocketState;
}  // namespace engine

/// The desktop's connection to the game server: a WebSocket that carries the frames of docs/sandbox.md.
class DesktopSocket : public SFSPlatformClient {
public:
    DesktopSocket();
    ~DesktopSocket() override;

    int32_t connect(const std::string& host, int32_t port) override;
    /// Posts no event: the game knows what it did.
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

private:
    struct Session {
        std::string host;
        int32_t port = 0;
        std::string zone;
        std::string user;
        bool connected = false;
        bool loggedIn = false;
        std::string error;
    };

    Session session() const;
    void onOpen();
    void onMessage(const std::string& message);
    void onClose();

    mutable std::mutex mutex_;
    Session session_;
    std::unique_ptr<engine::WebSocketConnection> connection_;
};
