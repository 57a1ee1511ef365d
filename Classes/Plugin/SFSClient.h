#pragma once

#include <atomic>
#include <deque>

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/SFSExtensionRequest.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

class SFSPlatformClient;

/// The session with the game server: connects, logs in, sends requests and takes in replies. Safe from any thread.
class SFSClient : public engine::Object, public engine::Singleton<SFSClient> {
public:
    SFSClient();
    ~SFSClient() override;
    void init();

    /// Connects unless it is connected to this endpoint already. "sfs_connection" follows in either case.
    void connect(const std::string& host, int32_t port);
    void doConnect(const std::string& host, int32_t port);
    void disconnect();
    void checkHostAndSocket();
    void login(const std::string& userName, const std::string& password, const std::string& zoneName,
               const ValueMap& params);
    void logout();
    void logoutAndDisconnect();
    void killConnection();
    void reset();

    /// Without a logged-in user the request is silently dropped.
    void send(const SFSExtensionRequest& request);
    /// Sends the queued requests if forced to, or if enough of them have waited long enough.
    void batchSend(bool force);
    void doSend(const SFSExtensionRequest& request);
    void update() { batchSend(false); }

    bool isConnected() const;
    /// Changes with every login and every lost connection, and differs from one client to the next: what was sent in
    /// one session is not answered in another.
    uint64_t getSession() const { return session_.load(); }
    bool hasUser() const;
    bool hasUser(const std::string& name) const;
    bool isNetworkAvailable() const;
    bool isNetworkAvailableViaWiFi() const;
    bool isNetworkAvailableViaWWAN() const;
    bool isHostReachable() const;
    bool isHostReachable(const std::string& host) const;
    bool isSocketReachable() const;
    bool isSocketReachable(const std::string& host, int32_t port) const;

    /// A frame from the server, on the network thread.
    void onExtensionResponse(const std::string& json);
    void onExtensionResponse(ValueMap reply);

    void logConnectionEvent(const std::string& event, const std::string& message);

private:
    struct Endpoint {
        std::string host;
        int32_t port = 0;
    };

    Endpoint getEndpoint() const;
    void clearQueue();

    // The socket's events, on the worker's thread.
    void onConnection(engine::Payload);
    void onConnectionLost(engine::Payload event);
    void onConnectionError(engine::Payload event);
    void onConnectionRetry(engine::Payload);
    void onConnectionResume(engine::Payload);
    void onLogin(engine::Payload event);
    void onLoginError(engine::Payload event);
    void onLogout(engine::Payload);
    void onUDPInit(engine::Payload);
    void onUDPInitError(engine::Payload);
    void onSocketError(engine::Payload event);
    void report(const std::string& event, const std::string& message, std::initializer_list<const char*> names,
                const ValueMap& params = {});

    std::shared_ptr<SFSPlatformClient> platform_;

    Guard guard_{"SFSClient"};
    std::deque<SFSExtensionRequest> queue_;
    Endpoint endpoint_;
    std::atomic<uint64_t> session_;
};
