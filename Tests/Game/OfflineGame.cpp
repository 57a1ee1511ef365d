#include "Tests/Game/OfflineGame.h"

#include <cstdlib>
#include <regex>

#include <fmt/format.h>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/ErrorController.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Managers.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Plugin/Extension/EngineExtensionHelper.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/Platform.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Desktop/DesktopPlatform.h"
#include "Desktop/Host.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/TextureCache.h"
#include "Tests/Support/Folders.h"

namespace test {
namespace {

constexpr char kDatabase[] = "json/database.pd";
/// Nothing listens here, so an offline client's analytics reach no sandbox that happens to run.
constexpr char kNowhere[] = "127.0.0.1:9";
/// Enough for the longest chain of queues: worker, UI, main-thread task, and once more.
constexpr int kPumpRounds = 4;

std::string& deviceLanguage() {
    static std::string language;
    return language;
}

/// Rewrites the settings file that the client reads, the host's copy of the shipped one, with these values.
void changeSettings(const AppSettings& settings) {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(GlobalData::kFile);
    std::string text = files->readRequired(path).value_or("");
    for (const auto& [key, value] : settings) {
        const std::string entry = fmt::format("<key>{}</key><string>{}</string>", key, value);
        const std::regex shipped(fmt::format("<key>{}</key>\\s*<string>[^<]*</string>", key));
        if (std::regex_search(text, shipped)) {
            text = std::regex_replace(text, shipped, entry);
        } else {
            const size_t end = text.rfind("</dict>");
            if (end == std::string::npos) engine::fault("%s has no dictionary", path.c_str());
            text.insert(end == std::string::npos ? text.size() : end, entry + "\n");
        }
    }
    if (!files->write(path, text)) engine::fault("cannot write %s", path.c_str());
}

}  // namespace

RecordingSocket::~RecordingSocket() {
    // Before the members go: the connection's thread may still be bringing something.
    DesktopSocket::disconnect();
}

void RecordingSocket::dropConnection() {
    DesktopSocket::dropConnection();
    // The connection is gone, and none of it that is held reaches the game, as it would not have after this.
    std::lock_guard lock(arrivalMutex_);
    held_.clear();
    unanswered_.clear();
    closeHeard_ = sealed_ = false;
    framesHeard_ = 0;
    unmarked_ = true;
    arrived_.notify_all();
}

void RecordingSocket::arrive(Arrival arrival, const std::string& message, std::function<void()> takeIn) {
    std::unique_lock lock(arrivalMutex_);
    if (arrival == Arrival::Message && !markerAnswer_.empty() && message == markerAnswer_) {
        // One that the server held back while it stalled may come after its place was given up.
        if (!unanswered_.empty()) {
            if (holds_) held_.push_back({{}, unanswered_.front()});
            unanswered_.pop_front();
        }
    } else {
        if (arrival == Arrival::Opened) {
            closeHeard_ = sealed_ = false;
            framesHeard_ = 0;
            unmarked_ = true;
        }
        if (arrival == Arrival::Closed) closeHeard_ = true;
        if (holds_) {
            held_.push_back({std::move(takeIn)});
        } else {
            lock.unlock();
            takeIn();
            lock.lock();
        }
    }
    if (arrival == Arrival::Message) ++framesHeard_;
    arrived_.notify_all();
}

void RecordingSocket::holdArrivals() {
    std::lock_guard lock(arrivalMutex_);
    holds_ = true;
}

bool RecordingSocket::isAtRest() const {
    // Without a connection nothing is on its way.
    const std::optional<engine::SocketState> state = getConnectionState();
    if (!state) return true;
    switch (*state) {
        case engine::SocketState::Connecting: return false;
        case engine::SocketState::Open: return true;
        // One that ended still brings its end.
        case engine::SocketState::Closing:
        case engine::SocketState::Closed: return closeHeard_;
    }
    return true;
}

bool RecordingSocket::awaitRest(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(arrivalMutex_);
    // Every change of the connection's state is followed by an arrival; the slices only guard against a missed one.
    while (!isAtRest()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        arrived_.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

bool RecordingSocket::awaitEnd(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(arrivalMutex_);
    while (isOpen() && !closeHeard_) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        arrived_.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

bool RecordingSocket::markIfQuiet(int64_t mark, uint64_t serverFrames) {
    std::lock_guard lock(arrivalMutex_);
    if (unmarked_ || !unanswered_.empty() || closeHeard_ || !isOpen() || framesHeard_ != serverFrames) return false;
    if (holds_) held_.push_back({{}, mark});
    return true;
}

void RecordingSocket::sendMarker(const std::string& command, const std::string& answer, int64_t mark) {
    std::lock_guard lock(arrivalMutex_);
    unmarked_ = false;
    markerAnswer_ = answer;
    // Under the lock, so that its answer cannot come before its mark is known.
    if (sendFrame({{"cmd", command}, {"params", ValueMap()}})) {
        unanswered_.push_back(mark);
    } else {
        unmarked_ = true;
    }
}

bool RecordingSocket::awaitMarkers(int64_t mark, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(arrivalMutex_);
    while (!unanswered_.empty() && unanswered_.front() <= mark && !closeHeard_ && isOpen()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        arrived_.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

void RecordingSocket::sealEnd(int64_t mark) {
    std::lock_guard lock(arrivalMutex_);
    if (!holds_ || !closeHeard_ || std::exchange(sealed_, true)) return;
    held_.push_back({{}, mark});
    unanswered_.clear();
}

void RecordingSocket::takeArrived(int64_t mark) {
    std::deque<Held> arrived;
    {
        std::lock_guard lock(arrivalMutex_);
        // Marks only grow along the queue: up to the last place that is due.
        const auto due = std::find_if(held_.rbegin(), held_.rend(),
                                      [&](const Held& held) { return !held.takeIn && held.mark <= mark; });
        arrived.assign(std::make_move_iterator(held_.begin()), std::make_move_iterator(due.base()));
        held_.erase(held_.begin(), due.base());
    }
    hand(std::move(arrived));
}

void RecordingSocket::takeAllArrived() {
    std::deque<Held> arrived;
    {
        std::lock_guard lock(arrivalMutex_);
        arrived.swap(held_);
    }
    hand(std::move(arrived));
}

void RecordingSocket::hand(std::deque<Held> arrived) {
    for (const Held& held : arrived) {
        if (held.takeIn) held.takeIn();
    }
}

int32_t RecordingSocket::login(const std::string& userName, const std::string& password, const std::string& zoneName,
                               const ValueMap& params) {
    unmarked_ = true;
    const int32_t result = DesktopSocket::login(userName, password, zoneName, params);
    unmarked_ = true;
    return result;
}

int32_t RecordingSocket::logout() {
    unmarked_ = true;
    const int32_t result = DesktopSocket::logout();
    unmarked_ = true;
    return result;
}

void RecordingSocket::send(const SFSExtensionRequest& request) {
    unmarked_ = true;
    std::lock_guard lock(mutex_);
    sent_.push_back(request);
    if (const auto lost = lost_.find(request.getCommand()); lost != lost_.end()) {
        lost_.erase(lost);
        return;
    }
    if (!offline_) DesktopSocket::send(request);
    unmarked_ = true;
}

void RecordingSocket::loseNext(const std::string& command) {
    std::lock_guard lock(mutex_);
    lost_.insert(command);
}

std::vector<SFSExtensionRequest> RecordingSocket::takeSent() {
    std::lock_guard lock(mutex_);
    return std::exchange(sent_, {});
}

std::shared_ptr<desktop::ServiceRecord>& clientServices() {
    static std::shared_ptr<desktop::ServiceRecord> services;
    return services;
}

void setDeviceLanguage(const std::string& language) { deviceLanguage() = language; }

std::string chosenLanguage() {
    if (!deviceLanguage().empty()) return deviceLanguage();
    const char* language = std::getenv("VOZ_LANGUAGE");
    return language ? language : "";
}

std::shared_ptr<RecordingSocket> startClient(const std::filesystem::path& profile, const std::string& server,
                                             bool seeded, const AppSettings& settings) {
    clientServices() = desktop::installPlatform(profile, chosenLanguage().empty() ? "en_US" : chosenLanguage());
    desktop::useContent(desktop::contentFolder(), profile, server.empty() ? kNowhere : server);
    if (!settings.empty()) changeSettings(settings);
    auto socket = std::make_shared<RecordingSocket>(server.empty());
    desktop::installSocket(socket);
    // Nothing that an earlier client sent waits for an answer on this one.
    requests::forgetPending();

    if (seeded) {
        ZEMFileUtil::createDirectory("json");
        ZEMFileUtil::saveFile(kDatabase, readFile(desktop::contentFolder() / "app" / kDatabase));
    }
    createFeatureManagers();
    // As the app's start does: the packed sheets' key, the fonts and the layouts' texts.
    EngineExtensionHelper::getInstance()->initContext();
    // A seeded client stands for one past the loading scene, which reads the texts; an empty one runs that scene.
    if (seeded) {
        // As the server's word on the player's language leaves it, at the loading scene's end.
        if (!chosenLanguage().empty()) LocalDataManager::getInstance()->setNowLanguage(chosenLanguage());
        LanguageConfig::getInstance()->loadLoadingLanguageConfig();
        ConfigManager::getInstance()->loadConfig();
        // The loading scene starts the controllers; this one turns refused replies into the player's alerts.
        ErrorController::getInstance();
    }
    pumpClient();
    return socket;
}

void pumpClient() {
    for (int round = 0; round < kPumpRounds; ++round) {
        // A picture being decoded is handed over before the round, as before a frame: how soon its thread ends must
        // not decide which round the game sees it in.
        if (auto* textures = engine::TextureCache::findInstance()) textures->waitForAsyncLoads();
        MTNotificationQueue::getInstance()->postNotifications();
        MTNotificationQueue::getInstance()->postUINotifications(0);
        engine::Scheduler::getInstance()->update(0);
    }
}

namespace {

/// The content as the server sends it: naming its answer, as a refusal is told by it, unless it names one itself.
std::string namingItsAnswer(const std::string& command, const std::string& paramsJson) {
    constexpr const char* kBlank = " \t\r\n";
    const size_t open = paramsJson.find_first_not_of(kBlank);
    if (open == std::string::npos || paramsJson[open] != '{' || paramsJson.find(R"("cmd")") != std::string::npos)
        return paramsJson;
    const size_t next = paramsJson.find_first_not_of(kBlank, open + 1);
    const bool empty = next != std::string::npos && paramsJson[next] == '}';
    return paramsJson.substr(0, open + 1) + R"("cmd":")" + command + "\"" + (empty ? "" : ",") +
           paramsJson.substr(open + 1);
}

}  // namespace

void receive(const std::string& command, const std::string& paramsJson) {
    SFSClient::getInstance()->onExtensionResponse(R"({"cmd":")" + command + R"(","params":)" +
                                                  namingItsAnswer(command, paramsJson) + "}");
    pumpClient();
}

void answered(const std::string& command) { frameHandled("e" + command); }

void refuse(const std::string& command) { receive("e" + command, R"({"response_status":400})"); }

}  // namespace test
