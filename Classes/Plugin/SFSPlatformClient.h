#pragma once

#include "Classes/Plugin/SFSExtensionRequest.h"

/// The socket to the game server, as the host provides it. It may be called from any thread. It hands replies to
/// SFSClient::onExtensionResponse and posts the "sfs_internal_..." events on the worker queue.
class SFSPlatformClient {
public:
    virtual ~SFSPlatformClient() = default;

    /// The integer results tell whether the host took the call (1) or not (0).
    virtual int32_t connect(const std::string& host, int32_t port) = 0;
    virtual int32_t disconnect() = 0;
    virtual int32_t login(const std::string& userName, const std::string& password, const std::string& zoneName,
                          const ValueMap& params) = 0;
    virtual int32_t logout() = 0;
    virtual void send(const SFSExtensionRequest& request) = 0;
    virtual void killConnection() = 0;
    virtual void reset() = 0;

    virtual bool isConnected() = 0;
    virtual bool hasUser() = 0;
    virtual bool hasUser(const std::string& name) = 0;
    virtual std::string getIp() = 0;
    virtual int32_t getPort() = 0;
    virtual std::string getZone() = 0;

    virtual bool isNetworkReachable() = 0;
    virtual bool isNetworkReachableViaWiFi() = 0;
    virtual bool isNetworkReachableViaWWAN() = 0;
    virtual bool isHostReachable(const std::string& host) = 0;
    virtual bool isSocketReachable(const std::string& host, int32_t port) = 0;
};
