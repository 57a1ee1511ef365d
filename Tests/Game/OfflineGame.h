#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "Classes/Plugin/SFSPlatformClient.h"
#include "Desktop/DesktopSocket.h"

namespace test {

/// The desktop's socket, keeping what the game sends. Offline, it claims a session and lets nothing out.
class RecordingSocket : public DesktopSocket {
public:
    explicit RecordingSocket(bool offline) : offline_(offline) {}

    void send(const SFSExtensionRequest& request) override;
    bool isConnected() override { return offline_ || DesktopSocket::isConnected(); }
    bool hasUser() override { return offline_ || DesktopSocket::hasUser(); }
    using DesktopSocket::hasUser;

    /// The requests since the last call.
    std::vector<SFSExtensionRequest> takeSent();
    /// The next request of the command is kept but not sent, as when the game is killed while it goes out.
    void loseNext(const std::string& command);

private:
    bool offline_ = false;
    std::mutex mutex_;
    std::vector<SFSExtensionRequest> sent_;
    std::multiset<std::string> lost_;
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
