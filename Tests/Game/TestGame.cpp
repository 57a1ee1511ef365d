#include "Tests/Game/TestGame.h"

#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include <thread>

#include "Classes/Controller/ErrorController.h"
#include "Classes/Controller/HeartbeatController.h"
#include "Classes/Controller/NetworkController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Plugin/AsyncTaskManager.h"
#include "Classes/Plugin/Extension/EngineExtensionHelper.h"
#include "Classes/Plugin/SFSClient.h"
#include "Desktop/Host.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Net/HttpClient.h"
#include "Tests/Support/SceneTest.h"

namespace test {
namespace {

constexpr std::chrono::seconds kPatience{30};
/// With `EachUpdate`, the answers to what was sent before an update reach the game so many updates later: at 25 ms a
/// frame, as long as a round trip takes on a good network. Meanwhile the server works while the game goes on.
constexpr int64_t kRoundTripUpdates = 4;
/// Far more than the longest chain of requests that answers give rise to, such as a login's.
constexpr size_t kMostRoundTrips = 100;

/// A request of no meaning, and the server's answer to it.
constexpr char kMarker[] = "marker";
constexpr char kMarkerAnswer[] = R"({"cmd":"marker","params":{}})";

}  // namespace

TestGame::TestGame(bool developedCity, bool seeded, AppSettings settings, Delivery delivery)
    : developedCity_(developedCity), seeded_(seeded), settings_(std::move(settings)), delivery_(delivery) {
    start();
}

TestGame::~TestGame() {
    if (delivery_ == Delivery::EachUpdate) doBeforeEachFrame({});
    // Its folder goes with it: what the sandbox would write as it closes is never read.
    if (server_) server_->throwAwayState();
    engine::destroySingletons();
    // What the game copied into its writable folder beside its frames is there before the folder goes.
    engine::awaitFilesWrittenBeside();
}

void TestGame::startServer() {
    sandbox::Options options;
    // The client remembers its last server, so a restarted one keeps its port.
    options.port = port_;
    options.stateFolder = folder_.path() / "sandbox";
    // Its ends, a kill included, destroy it, so what it committed is still found by the next one.
    options.writeStateOnClose = true;
    options.contentFolder = desktop::contentFolder();
    options.developedCities = developedCity_;
    options.changesOnlyByCommands = true;
    if (delivery_ == Delivery::EachUpdate) options.tickInterval = {};
    reportRepeats();
    server_ = nullptr;
    server_ = std::make_unique<sandbox::Server>(options);
    server_->failStoringWith(failingStores_);
    port_ = server_->getPort();
    restartAtMs_ = 0;
    repeatsReported_ = 0;
    stalled_ = trickling_ = false;
}

void TestGame::start() {
    startServer();
    const bool eachUpdate = delivery_ == Delivery::EachUpdate;
    AsyncTimerQueue::drive().byHand = eachUpdate;
    socket_ =
        startClient(folder_.path() / "profile", fmt::format("127.0.0.1:{}", server_->getPort()), seeded_, settings_);
    if (eachUpdate) {
        engine::HttpClient::handover().post = [reports = webReports_](uint64_t order, std::function<void()> report) {
            std::lock_guard lock(reports->mutex);
            reports->ended.emplace(order, std::move(report));
        };
        socket_->holdArrivals();
        engine::Scheduler::getInstance()->schedule(&deliveries_, "deliver", {}, [this](float) { deliverToUpdate(); });
        doBeforeEachFrame([this] { answerBeforeTheClockMoves(); });
        awaitPicturesInEachUpdate();
    }
    // The loading scene downloads the kingdoms' ground before a game starts; a game started here skips that scene.
    std::filesystem::copy(desktop::contentFolder() / "server" / "maps", folder_.path() / "profile" / "data" / "maps",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    sent_.clear();
}

void TestGame::failStoringWith(int error) {
    failingStores_ = error;
    server().failStoringWith(error);
}

void TestGame::restart() {
    engine::destroySingletons();
    start();
}

void TestGame::login() {
    AccountManager::getInstance()->setAccountLoaded(false);
    AccountManager::getInstance()->doLogin();
    waitFor([] { return AccountManager::getInstance()->isAccountLoaded(); }, "the join reply");
    settle();
}

void TestGame::loginAsTheApp() {
    EngineExtensionHelper::getInstance()->initContext();
    HeartbeatController::getInstance();
    NetworkController::getInstance();
    // As the loading scene does, so that a refused request shows the player its text.
    ErrorController::getInstance();
    login();
}

void TestGame::waitFor(const std::function<bool()>& condition, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (pumpClient(); !condition(); pumpClient()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("waited in vain for " + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pumpClient();
}

void TestGame::awaitAnswers(int64_t mark, int64_t due) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    const auto inVain = [](const std::string& what) { throw std::runtime_error("waited in vain for " + what); };
    if (!socket_->awaitRest(deadline)) inVain("the connection to open or end");
    // A web page may have the server push frames: they go out before its answer does, and so before the marker.
    auto* web = engine::HttpClient::findInstance();
    while (delivery_ == Delivery::EachUpdate && web && web->getPendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) inVain("the web requests");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    handOverEndedWebRequests();
    // Where nothing has gone either way since the last marker came back, a marker would come straight back: its place
    // is the end of what has come, and the idle frames of a game cost no round trip to the server.
    if (server_ && socket_->isOpen() && !socket_->markIfQuiet(mark, server_->getLatestSocketFrameCount())) {
        server_->answerNext(kMarker, kMarkerAnswer);
        socket_->sendMarker(kMarker, kMarkerAnswer, mark);
    }
    if (!socket_->awaitMarkers(due, deadline)) inVain("the server's replies");
    // A connection that ended while the markers were on their way brings its end too.
    if (!socket_->awaitRest(deadline)) inVain("the connection to end");
    socket_->sealEnd(mark);
}

// Their reports go to the main thread as a batch, in the order in which they were sent.
void TestGame::handOverEndedWebRequests() {
    std::map<uint64_t, std::function<void()>> ended;
    {
        std::lock_guard lock(webReports_->mutex);
        ended.swap(webReports_->ended);
    }
    for (auto& [order, report] : ended) engine::Scheduler::getInstance()->runOnMainThread(std::move(report));
}

void TestGame::deliver() {
    const int64_t mark = ++updates_;
    if (trickling_) handOverEndedWebRequests();
    if (stalled_ || trickling_) return socket_->takeAllArrived();
    awaitAnswers(mark, mark);
    socket_->takeArrived(mark);
    reportRepeats();
    startAgainIfKilled();
}

// The server stamps what it runs with the clock as it comes to it. What a tap or the end of an update sent is run at
// the moment it was sent, then, however soon the server's thread comes to it; its answers still reach the game at the
// update a round trip after the one that follows, as the marker carries the coming update's place.
void TestGame::answerBeforeTheClockMoves() {
    if (stalled_ || trickling_ || !server_ || !socket_->isOpen() || !socket_->hasSentSinceMarker()) return;
    const int64_t coming = updates_ + 1;
    server_->answerNext(kMarker, kMarkerAnswer);
    socket_->sendMarker(kMarker, kMarkerAnswer, coming);
    if (!socket_->awaitMarkers(coming, std::chrono::steady_clock::now() + kPatience)) {
        throw std::runtime_error("waited in vain for the server's replies");
    }
}

void TestGame::deliverToUpdate() {
    const int64_t mark = ++updates_;
    if (trickling_) handOverEndedWebRequests();
    if (stalled_ || trickling_) {
        socket_->takeAllArrived();
    } else {
        awaitAnswers(mark, mark - kRoundTripUpdates);
        socket_->takeArrived(mark - kRoundTripUpdates);
    }
    reportRepeats();
    startAgainIfKilled();
    if (auto* background = AsyncTaskManager::findInstance()) background->catchUp();
}

void TestGame::roundTrip() {
    // With `OnArrival` the answers are handled as they come, on the socket's thread; the client is pumped only once
    // they are all in, so that its frame-counted work runs as often however fast the server is.
    deliver();
    pumpClient();
}

void TestGame::setStalled(bool stalled) {
    server().setStalled(stalled);
    stalled_ = stalled;
}

void TestGame::setTrickle(int32_t bytesPerSecond) {
    server().setTrickle(bytesPerSecond);
    trickling_ = bytesPerSecond > 0;
}

// A drop cuts the connection at a definite place: after the answers to all that the game has sent, however fast the
// server makes them, and before anything that it sends later. They arrive before the end, and reach the game as
// they would have; the end is heard before this returns, so that it reaches the game at the next delivery.
void TestGame::dropConnections() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    const bool wasOpen = socket_->isOpen();
    if (wasOpen && !stalled_ && server_) {
        if (socket_->hasSentSinceMarker()) {
            server_->answerNext(kMarker, kMarkerAnswer);
            socket_->sendMarker(kMarker, kMarkerAnswer, updates_ + 1);
        }
        if (!socket_->awaitMarkers(std::numeric_limits<int64_t>::max(), deadline)) {
            throw std::runtime_error("waited in vain for the server's replies before the drop");
        }
    }
    server().dropConnections();
    if (wasOpen && !socket_->awaitEnd(deadline)) {
        throw std::runtime_error("waited in vain for the dropped connection to end");
    }
}

void TestGame::killServerAfter(const std::string& command) { server().dieAfterNext(command); }

void TestGame::killServerAt(const std::string& command) { server().dieAtNext(command); }

void TestGame::killServerFor(int64_t milliseconds) {
    stopServer();
    restartAtMs_ = engine::Clock::nowMs() + std::max<int64_t>(milliseconds, 1);
}

// As a supervisor starts a server that has died again: on the same port, on what it had stored.
void TestGame::startAgainIfKilled() {
    const bool due = server_ ? server_->hasDied() : restartAtMs_ > 0 && engine::Clock::nowMs() >= restartAtMs_;
    if (due) startServer();
}

void TestGame::reportRepeats() {
    if (!server_ || !reportRepeat_ || server_->getRepeatedRequestCount() == repeatsReported_) return;
    const std::vector<sandbox::RepeatedRequest> repeated = server_->getRepeatedRequests();
    for (; repeatsReported_ < repeated.size(); ++repeatsReported_) reportRepeat_(repeated[repeatsReported_]);
}

void TestGame::stopServer() {
    reportRepeats();
    server_.reset();
    // The game hears of it at a place that its updates set, not whenever its socket's thread sees it.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (socket_->isOpen() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    socket_->awaitRest(deadline);
}

sandbox::Server& TestGame::server() {
    if (!server_) throw std::runtime_error("the server has been stopped");
    return *server_;
}

void TestGame::settle() {
    pumpClient();
    // What trickles comes as it comes: the game is not waited for.
    if (trickling_) return;
    for (size_t known = SIZE_MAX, round = 1; server_ && socket_->hasUser() && known != sent().size(); ++round) {
        SFSClient::getInstance()->batchSend(true);
        // A game that answers every reply with another request never settles: it is named rather than waited for.
        if (round > kMostRoundTrips) {
            std::vector<std::string> commands;
            for (size_t index = known; index < sent().size(); ++index) commands.push_back(sent()[index].getCommand());
            throw std::runtime_error(
                fmt::format("the game still asks after {} round trips: {}", kMostRoundTrips, fmt::join(commands, " ")));
        }
        known = sent().size();
        roundTrip();
    }
}

const std::vector<SFSExtensionRequest>& TestGame::sent() {
    for (auto& request : socket_->takeSent()) sent_.push_back(std::move(request));
    return sent_;
}

std::set<int32_t> TestGame::mailIds(MailType folder) {
    MailManager::getInstance()->doGetMailByType(folder, 0);
    settle();
    auto& mail = *MailDataManager::getInstance();
    for (auto list = mail.getMailListData(folder); list && list->size() < list->totalCount;) {
        MailManager::getInstance()->doGetMailByType(folder, list->getLastMailId());
        settle();
    }
    const auto list = mail.getMailListData(folder);
    if (!list) return {};
    const auto ids = list->getMailIds();
    return {ids.begin(), ids.end()};
}

}  // namespace test
