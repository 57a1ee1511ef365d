#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "Classes/Data/Mail/MailData.h"
#include "Engine/Core/Lifeline.h"
#include "Sandbox/Server.h"
#include "Tests/Game/OfflineGame.h"
#include "Tests/Support/Folders.h"

namespace test {

/// The real client and a real sandbox, connected over loopback, on one clock. What it waits for in vain, it throws as
/// a std::runtime_error.
class TestGame {
public:
    /// When the client hears from the server.
    enum class Delivery {
        /// As on a phone: whenever something arrives, on the socket's thread. The sandbox's features catch up with the
        /// clock on a timer of their own, and the game's background timers run on their threads.
        OnArrival,
        /// As the main thread's update begins: the answers to all that was sent before an update, a few updates later,
        /// and the ends of web requests at the next. The game's background timers run then, on that thread, and the
        /// sandbox's features catch up with the clock only when told. What the game does then depends on what it is
        /// made to do alone, however fast the computer is, so that a run can be replayed.
        EachUpdate,
    };

    /// Starts both sides; the client is not logged in yet. Without `seeded`, the client's profile starts empty and the
    /// start-up must fetch the content.
    explicit TestGame(bool developedCity = false, bool seeded = true, AppSettings settings = {},
                      Delivery delivery = Delivery::OnArrival);
    /// Destroys all singletons.
    ~TestGame();

    /// Logs in by device, and waits for the join reply and the configuration.
    void login();
    /// The same after what the app's start makes first: the packed sheets' key, the fonts, the layouts' texts and the
    /// connection's keepers.
    void loginAsTheApp();
    /// Waits until every request so far has been answered and handled, with those that the answers gave rise to; while
    /// the sandbox trickles, only hands the game what has come.
    void settle();
    /// Waits until the server has answered all that was sent (with `EachUpdate`, until every web request has ended too)
    /// and hands the client what came. Stalled, it only hands over what came.
    void deliver();
    /// Pumps the client until `condition` holds.
    void waitFor(const std::function<bool()>& condition, const std::string& what);
    /// Ends both sides and starts them again on what they have stored.
    void restart();

    /// The ids of a mail folder, all pages of it, as the mail list loads them.
    std::set<int32_t> mailIds(MailType folder);

    /// Has the sandbox hold back its answers, or serve them again. Meanwhile nothing waits for them.
    void setStalled(bool stalled);
    /// Has the sandbox's game sockets carry so many bytes a second (`Server::setTrickle`), or as many as they can with
    /// 0. Meanwhile nothing waits for their answers: the game hears what has come at each delivery, and the ends of
    /// its web requests as they come.
    void setTrickle(int32_t bytesPerSecond);
    /// From now on, across restarts, the sandbox's save takes no writes, failing each with the system's `error`
    /// (ENOSPC, EROFS) as its disk would (`Server::failStoringWith`); 0 lets it be written again.
    void failStoringWith(int error);
    /// The sandbox; throws once it has been stopped.
    sandbox::Server& server();
    /// Ends the sandbox, so that nothing listens on its port any more; the client goes on as it is.
    void stopServer();
    bool hasServer() const { return server_ != nullptr; }
    /// Where the sandbox keeps its save.
    std::filesystem::path getStateFolder() const { return folder_.path() / "sandbox"; }
    /// The sandbox drops every game connection, and the client's connection has heard its end once this returns, so
    /// that the end reaches the game at the next delivery however late the socket's thread reads it.
    void dropConnections();
    /// The sandbox runs the client's next request of the command and is killed before it answers; it starts again at
    /// once, on the same port and on what it stored, and the client goes on as it is.
    void killServerAfter(const std::string& command);
    /// The same, but the sandbox is killed as the request arrives, before it runs it.
    void killServerAt(const std::string& command);
    /// The sandbox is killed now, so that nothing listens on its port, and starts again on the same port and on what it
    /// stored at the first delivery once so many milliseconds have passed on the clock; the client goes on as it is.
    void killServerFor(int64_t milliseconds);
    /// The requests that the client has sent since it started.
    const std::vector<SFSExtensionRequest>& sent();
    /// The client's next request of the command never reaches the sandbox.
    void loseNext(const std::string& command) { socket_->loseNext(command); }
    /// Has each spending request that the sandbox catches going again too soon (`Server::getRepeatedRequests`)
    /// reported in the update in which the sandbox has answered it.
    void onRepeatedRequest(std::function<void(const sandbox::RepeatedRequest&)> report) {
        reportRepeat_ = std::move(report);
    }

private:
    void start();
    void startServer();
    void startAgainIfKilled();
    void roundTrip();
    /// Places a marker `mark` after all that was sent, and waits for the answers up to the marker `due`.
    void awaitAnswers(int64_t mark, int64_t due);
    /// What each update does with `EachUpdate`.
    void deliverToUpdate();
    /// With `EachUpdate`, before a frame moves the clock on: has the server answer what was sent since the last update.
    void answerBeforeTheClockMoves();
    /// Reports what the sandbox has caught since it last did.
    void reportRepeats();
    /// With `EachUpdate`, hands the game the ends of the web requests that have ended, in the order they were sent.
    void handOverEndedWebRequests();

    bool developedCity_ = false;
    bool seeded_ = true;
    AppSettings settings_;
    Delivery delivery_;
    bool stalled_ = false;
    bool trickling_ = false;
    int failingStores_ = 0;
    /// Counts the deliveries, each of which places a marker.
    int64_t updates_ = 0;
    /// With `EachUpdate`, the reports of ended web requests, kept by the order in which they were sent.
    struct WebReports {
        std::mutex mutex;
        std::map<uint64_t, std::function<void()>> ended;
    };
    std::shared_ptr<WebReports> webReports_ = std::make_shared<WebReports>();
    /// Owns the update's delivery.
    engine::Tracked deliveries_;
    TemporaryFolder folder_;
    std::unique_ptr<sandbox::Server> server_;
    /// The sandbox's port, which a restarted one keeps, as the client remembers its last server.
    int32_t port_ = 0;
    /// When a killed sandbox starts again, on the clock; 0 if none is to.
    int64_t restartAtMs_ = 0;
    std::shared_ptr<RecordingSocket> socket_;
    std::vector<SFSExtensionRequest> sent_;
    std::function<void(const sandbox::RepeatedRequest&)> reportRepeat_;
    /// How many of the sandbox's repeated requests have been reported.
    size_t repeatsReported_ = 0;
};

}  // namespace test
