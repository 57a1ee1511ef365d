#pragma once

#include <atomic>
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
#include "Desktop/ServiceRecord.h"
#include "Engine/Net/WebSocket.h"

namespace test {

/// The desktop's socket, keeping what the game sends. Offline, it claims a session and lets nothing out. It can hold
/// back what the connection brings until the test hands it over.
class RecordingSocket : public DesktopSocket {
public:
    explicit RecordingSocket(bool offline) : offline_(offline) {}
    ~RecordingSocket() override;

    int32_t login(const std::string& userName, const std::string& password, const std::string& zoneName,
                  const ValueMap& params) override;
    int32_t logout() override;
    void send(const SFSExtensionRequest& request) override;
    bool isConnected() override { return offline_ || DesktopSocket::isConnected(); }
    bool hasUser() override { return offline_ || DesktopSocket::hasUser(); }
    using DesktopSocket::hasUser;

    /// The requests since the last call.
    std::vector<SFSExtensionRequest> takeSent();
    /// The next request of the command is kept but not sent, as when the game is killed while it goes out.
    void loseNext(const std::string& command);

    /// From now on, what the connection brings waits until the test hands it over, rather than reaching the game at
    /// once on the connection's thread.
    void holdArrivals();
    /// Waits until the connection is neither opening nor ending unheard: whatever it is to bring of its opening or its
    /// end has arrived. False if that did not happen before the deadline.
    bool awaitRest(std::chrono::steady_clock::time_point deadline);
    /// Waits until the connection is no longer open, as after the server has ended it: its end has been read, and
    /// `awaitRest` then waits for it to arrive. False if that did not happen before the deadline.
    bool awaitEnd(std::chrono::steady_clock::time_point deadline);
    /// Whether a connection is open.
    bool isOpen() const { return getConnectionState() == engine::SocketState::Open; }

    /// Sends a request of no meaning past the record, which the server answers with `answer`. Frames keep their order,
    /// so the answer marks the place, in what the connection brings, by which all that was sent before has been
    /// answered; `mark` names that place. The game never sees it.
    void sendMarker(const std::string& command, const std::string& answer, int64_t mark);
    /// Places the mark `mark` after all that has arrived, as a marker's answer would, where the connection is so quiet
    /// that a marker would come straight back: it is open, the marker sent last has come back, nothing else has been
    /// sent since, and `serverFrames`, the number of frames that the server has sent over it, have all arrived. False
    /// where a marker is needed.
    bool markIfQuiet(int64_t mark, uint64_t serverFrames);
    /// Whether something has been sent since the last marker.
    bool hasSentSinceMarker() const { return unmarked_; }
    /// Waits until the markers up to `mark` have come back or the connection has ended. False if the deadline passed
    /// first.
    bool awaitMarkers(int64_t mark, std::chrono::steady_clock::time_point deadline);
    /// Once the end of the connection has arrived, what came after its last marker counts as come before `mark`.
    void sealEnd(int64_t mark);
    /// Hands the game, on this thread and in the order in which it came, what is held and came before the markers up
    /// to `mark`.
    void takeArrived(int64_t mark);
    /// Hands the game all that is held.
    void takeAllArrived();

private:
    /// Something that the connection brought: for the game, or the place of a marker.
    struct Held {
        std::function<void()> takeIn;
        int64_t mark = 0;
    };

    void arrive(Arrival arrival, const std::string& message, std::function<void()> takeIn) override;
    void dropConnection() override;
    bool isAtRest() const;
    void hand(std::deque<Held> arrived);

    bool offline_ = false;
    std::mutex mutex_;
    std::vector<SFSExtensionRequest> sent_;
    std::multiset<std::string> lost_;

    /// What follows belongs to the arrivals, and is guarded by their own lock.
    mutable std::mutex arrivalMutex_;
    std::condition_variable arrived_;
    bool holds_ = false;
    std::deque<Held> held_;
    /// The end of the connection has arrived, and has been placed before a mark.
    bool closeHeard_ = false;
    bool sealed_ = false;
    std::string markerAnswer_;
    /// The marks of the markers sent over this connection whose answers have not come yet, oldest first.
    std::deque<int64_t> unanswered_;
    /// The frames that this connection has brought, each once the game has it or it is held.
    uint64_t framesHeard_ = 0;
    /// Something has been sent since the last marker, or the connection is new. A frame sets it both before and after
    /// it goes out, so that one sent on another thread while a marker goes out is never taken for one sent before it.
    std::atomic<bool> unmarked_ = true;
};

/// Values of the app's settings file (config/global_data.plist) by key.
using AppSettings = std::map<std::string, std::string>;

/// What the client started last asked of outside services (the browser, customer support...).
std::shared_ptr<desktop::ServiceRecord>& clientServices();

/// The language of the device of the clients started from now on ("de"); empty for the one that VOZ_LANGUAGE names,
/// or else English.
void setDeviceLanguage(const std::string& language);

/// The language of the device of the clients started from now on: the one that a journey chose, or else the one that
/// VOZ_LANGUAGE names ("de"), to look at a translation's longer texts; empty for English.
std::string chosenLanguage();

/// Starts the client as start-up would, without a screen or timer threads: the desktop's platform on `profile`, the
/// packed content, the configuration and every manager. Without a `server` (HOST:PORT) it is offline.
/// destroySingletons() ends it. Without `seeded`, the profile is left as it is and the configuration is not loaded: the
/// start-up fetches both. The app's settings file holds `settings` in place of the shipped values.
std::shared_ptr<RecordingSocket> startClient(const std::filesystem::path& profile, const std::string& server = "",
                                             bool seeded = true, const AppSettings& settings = {});

/// Delivers everything that is queued inside the client, and what that queues in turn. No time passes.
void pumpClient();

/// Hands the client a frame as if it came from the server, its content naming the answer as the server's does, and
/// pumps.
void receive(const std::string& command, const std::string& paramsJson);

/// Takes the server's answer to the latest unanswered request of the command as handled, for a test that posts what
/// the answer's handler would post rather than receiving the frame: a request that spends waits for its answer before
/// it may leave again for the same target.
void answered(const std::string& command);

/// The server refuses the latest request of the command, as a logic error: what its refusal posts, with the command
/// named, and the request answered.
void refuse(const std::string& command);

}  // namespace test
