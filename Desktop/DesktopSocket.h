#pragma once

#include <memory>
#include <mutex>

#include "Classes/Plugin/SFSPlatformClient.h"

namespace engine {
class WebSocketConnection;
}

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
    bool sendFrame(const ValueMap& frame);
    void onOpen();
    void onMessage(const std::string& message);
    void onClose();

    mutable std::mutex mutex_;
    Session session_;
    std::unique_ptr<engine::WebSocketConnection> connection_;
};
