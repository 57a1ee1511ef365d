#include "Sandbox/Server.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Net/HttpClient.h"
#include "Sandbox/Context.h"
#include "Sandbox/Game.h"
#include "Sandbox/Listener.h"
#include "Sandbox/Refusal.h"
#include "Sandbox/RepeatedRequests.h"

namespace sandbox {
namespace {

constexpr std::string_view kContentPath = "/content/";
constexpr int32_t kRefused = 400;
constexpr int32_t kNotFound = 404;
constexpr int32_t kUnavailable = 503;
/// The row of the notice table that counts down to a maintenance.
constexpr int32_t kMaintenanceNotice = 1;

/// Answers that tests have arranged, each for one use.
template <class Answer>
class Script {
public:
    void add(std::string key, Answer answer) { entries_.emplace_back(std::move(key), std::move(answer)); }

    template <class Test>
    std::optional<Answer> take(Test fits) {
        const auto found =
            std::find_if(entries_.begin(), entries_.end(), [&](auto& entry) { return fits(entry.first); });
        if (found == entries_.end()) return std::nullopt;
        Answer answer = std::move(found->second);
        entries_.erase(found);
        return answer;
    }

private:
    std::list<std::pair<std::string, Answer>> entries_;
};

Json parseQuery(const std::string& query) {
    Json values = Json::object();
    for (const Json& pair : Json(query).split('&')) {
        const std::string text = pair.asString();
        const size_t equals = text.find('=');
        values[engine::urlDecode(text.substr(0, equals))] =
            equals == text.npos ? "" : engine::urlDecode(text.substr(equals + 1));
    }
    return values;
}

Options withPort(Options options, uint16_t port) {
    options.port = port;
    return options;
}

struct SentFrameSink {
    std::mutex mutex;
    std::function<void(const std::string&)> sink;
};

SentFrameSink& sentFrameSink() {
    static SentFrameSink kept;
    return kept;
}

std::function<void(const std::string&)> currentSentFrameSink() {
    std::lock_guard lock(sentFrameSink().mutex);
    return sentFrameSink().sink;
}

}  // namespace

void watchSentFrames(std::function<void(const std::string& frame)> sink) {
    std::lock_guard lock(sentFrameSink().mutex);
    sentFrameSink().sink = std::move(sink);
}

/// Joins the listener to the game. Its members belong to the listener's thread.
class Server::Implementation {
public:
    explicit Implementation(Options given)
        : listener(given.port, given.limits),
          options(withPort(std::move(given), listener.getPort())),
          game(options, {[this](ConnectionId socket, std::string frame) { sendFrame(socket, std::move(frame)); },
                         std::bind_front(&Listener::dropAfterSending, &listener)}) {
        listener.start({.onRequest = std::bind_front(&Implementation::onRequest, this),
                        .onOpen = std::bind_front(&Implementation::onOpen, this),
                        .onFrame = std::bind_front(&Implementation::onFrame, this),
                        .onClose = std::bind_front(&Implementation::onClose, this),
                        .onTick = std::bind_front(&Implementation::onTick, this)},
                       options.tickInterval);
    }

    ~Implementation() { listener.stop(); }

    template <class Member>
    Member copyOf(const Member& member) {
        Member copy;
        listener.run([&] { copy = member; });
        return copy;
    }

    /// Cuts every socket without a closing handshake.
    void dropAll() {
        for (ConnectionId socket : std::exchange(gameSockets, {})) drop(socket);
        for (ConnectionId socket : std::exchange(logSockets, {})) listener.drop(socket);
    }

    /// Cuts a game socket without a closing handshake.
    void drop(ConnectionId socket) {
        loginWaits.erase(socket);
        gameSockets.erase(socket);
        // Its end is sent too: a client that has taken in only the frames before it has not yet heard all.
        if (socket == latestSocket) ++latestSocketFrames;
        game.disconnect(socket);
        watch.forget(socket);
        listener.drop(socket);
    }

    /// Every frame that goes out over a socket goes through here.
    void send(ConnectionId socket, std::string frame) {
        if (trickle == 0 && trickled.empty()) return sendNow(socket, std::move(frame));
        const int64_t start = std::max(options.clock(), lineFreeAt);
        lineFreeAt = start + int64_t(frame.size()) * kSecondMs / std::max(trickle, 1);
        trickled.push_back({lineFreeAt, socket, std::move(frame)});
        sendTrickled();
    }

    void sendNow(ConnectionId socket, std::string frame) {
        if (socket == latestSocket) ++latestSocketFrames;
        listener.send(socket, std::move(frame));
    }

    /// What the trickle has carried by now, or all of it once it has ended.
    void sendTrickled() {
        const int64_t now = options.clock();
        while (!trickled.empty() && (trickle == 0 || trickled.front().due <= now)) {
            Trickled next = std::move(trickled.front());
            trickled.pop_front();
            sendNow(next.socket, std::move(next.frame));
        }
    }

    /// Any text that a test has the server send: a client counts it among the server's frames if it is one, as it does
    /// with those that the game sends.
    void sendText(ConnectionId socket, const std::string& text) {
        const Json frame = text.starts_with('{') ? Json::parse(text).value_or(Json()) : Json();
        if (frame.isObject() && !frame.has("event") && frame["params"].isObject()) watch.sent(socket, text);
        send(socket, text);
    }

    Listener listener;
    const Options options;
    Game game;
    std::set<ConnectionId> gameSockets;
    /// The game sockets that wait for a login, each with the number of its latest wait.
    std::map<ConnectionId, uint64_t> loginWaits;
    std::set<ConnectionId> logSockets;

    std::vector<Request> requests;
    std::vector<std::string> frames;
    std::vector<std::string> webRequests;
    std::vector<std::string> analytics;
    /// The spending requests that came again too soon; their count is read from any thread.
    RequestWatch watch;
    std::vector<RepeatedRequest> repeated;
    std::atomic<size_t> repeatedCount = 0;
    /// The game socket that opened last, and how many frames have gone out over it; the count is read from any thread.
    ConnectionId latestSocket{};
    std::atomic<uint64_t> latestSocketFrames = 0;

    Script<std::function<void(ConnectionId)>> socketScript;
    Script<WebResponse> webScript;
    /// What goes out in place of the next frame of a command that the game sends.
    Script<std::string> sentScript;
    std::vector<std::string> cutShort;
    bool stalled = false;
    std::vector<std::function<void()>> heldBack;
    /// The commands whose answers wait, as the stall's do, without a stall.
    std::set<std::string> heldCommands;
    bool closingAtLogin = false;
    /// What follows every login's success.
    std::vector<std::string> joinTexts;
    /// The bytes a second of the trickle, or 0; the frames that it has yet to carry, and when it is free again.
    int32_t trickle = 0;
    struct Trickled {
        int64_t due;
        ConnectionId socket;
        std::string frame;
    };
    std::deque<Trickled> trickled;
    int64_t lineFreeAt = 0;
    /// The command at which the server dies, whether it runs it first, and whether the server is dying or dead;
    /// `died`, once all is over, is read from any thread.
    struct Death {
        std::string command;
        bool afterRunning = false;
    };
    std::optional<Death> death;
    bool dead = false;
    std::atomic<bool> died = false;
    int64_t maintenanceEnd = 0;
    /// Where the frames that the game sends are handed, as they leave.
    const std::function<void(const std::string&)> sentSink = currentSentFrameSink();

private:
    template <class Entry>
    void record(std::vector<Entry>& list, Entry entry) const {
        if (options.recordRequests) list.push_back(std::move(entry));
    }

    void sendFrame(ConnectionId socket, std::string frame) {
        if (dead) return;
        if (sentSink) sentSink(frame);
        if (auto replaced = sentScript.take([&](const std::string& command) {
                return frame.starts_with(R"({"cmd":)" + Json(command).dump() + ",");
            })) {
            if (replaced->empty()) return;
            frame = std::move(*replaced);
        }
        record(frames, frame);
        watch.sent(socket, frame);
        const bool joins = frame.starts_with(R"({"event":"login_success")");
        send(socket, std::move(frame));
        if (!joins) return;
        for (const std::string& text : joinTexts) sendText(socket, text);
    }

    void unlessStalled(std::function<void()> work, bool held = false) {
        stalled || held ? heldBack.push_back(std::move(work)) : work();
    }

    bool onOpen(ConnectionId socket, const std::string& path) {
        if (dead || (path != "/game" && path != "/log")) return false;
        (path == "/game" ? gameSockets : logSockets).insert(socket);
        if (path == "/game") {
            latestSocket = socket;
            latestSocketFrames = 0;
        }
        awaitLogin(socket);
        return true;
    }

    /// A socket that has not done its first work within the time is closed, whatever else it sends or answers: a game
    /// socket over which no player logs in, a socket of events that sends none.
    void awaitLogin(ConnectionId socket) {
        const uint64_t wait = ++loginWaits[socket];
        listener.after(options.limits.loginTime, [this, socket, wait] {
            const auto waiting = loginWaits.find(socket);
            if (waiting == loginWaits.end() || waiting->second != wait) return;
            if (logSockets.contains(socket)) {
                engine::log("sandbox: closed a socket of events that sent none within %lld ms",
                            static_cast<long long>(options.limits.loginTime.count()));
                loginWaits.erase(socket);
                return listener.drop(socket);
            }
            if (!gameSockets.contains(socket) || game.isLoggedIn(socket)) return;
            engine::log("sandbox: closed a game socket over which nobody logged in within %lld ms",
                        static_cast<long long>(options.limits.loginTime.count()));
            drop(socket);
        });
    }

    void onClose(ConnectionId socket) {
        loginWaits.erase(socket);
        gameSockets.erase(socket);
        logSockets.erase(socket);
        game.disconnect(socket);
        watch.forget(socket);
    }

    void onTick() {
        sendTrickled();
        const int64_t now = options.clock();
        if (stalled || dead || turn || gameSockets.empty()) return;
        if (std::exchange(lastTick_, now) != now) passTimeInTurn();
    }

    void onFrame(ConnectionId socket, std::string text) {
        if (logSockets.contains(socket)) {
            if (loginWaits.erase(socket) > 0) listener.setWorking(socket);
            return record(analytics, std::move(text));
        }
        std::optional<Json> parsed = Json::parse(text);
        if (!parsed && gameSockets.contains(socket)) return refuseUnreadable(socket, text);
        const Json frame = std::move(parsed).value_or(Json());
        const std::string name = frame["event"].asString(frame["cmd"].asString());
        record(requests, {name, frame["params"]});
        // Stamped as it comes, so that a repeat is caught while the first waits, and a try after the longest wait is
        // none, however long the server holds them back.
        RequestWatch::Ticket ticket = 0;
        if (!dead && gameSockets.contains(socket)) {
            RequestWatch::Arrival arrival = watch.arrive(socket, frame, options.clock());
            ticket = arrival.ticket;
            if (arrival.repeat) {
                // The first are what tells a fault; the rest are counted, and a flood costs no memory.
                if (repeated.size() < kMostRepeatsKept) repeated.push_back(std::move(*arrival.repeat));
                ++repeatedCount;
            }
        }
        unlessStalled(
            [=, this] {
                if (dead || !gameSockets.contains(socket)) return;
                watch.answering(socket, ticket, name);
                answerFrame(socket, name, frame);
                watch.answered(socket);
                // A player is logged in over it: its wait for a login is over, and the socket is not cut as one
                // without, even once another login of the player closes it after what was sent to it.
                if (name == "login" && game.isLoggedIn(socket)) {
                    loginWaits.erase(socket);
                    listener.setWorking(socket);
                }
                // A logout leaves the socket open for another login, within the time again.
                if (name == "logout" && gameSockets.contains(socket)) awaitLogin(socket);
            },
            heldCommands.contains(name));
    }

    /// A request that is no JSON, as one with half of a character's escape, is refused in words, as any other that
    /// breaks a rule, so that its client does not wait out its time for an answer.
    void refuseUnreadable(ConnectionId socket, const std::string& text) {
        std::smatch found;
        static const std::regex kCommand(R"re("cmd"\s*:\s*"([A-Za-z0-9_]{1,64})")re");
        const std::string command = std::regex_search(text, found, kCommand) ? found[1].str() : "";
        engine::log("sandbox: refused a frame that is no JSON%s%s", command.empty() ? "" : ", of the command ",
                    command.c_str());
        if (command.empty()) return;
        unlessStalled([=, this] {
            if (dead || !gameSockets.contains(socket)) return;
            game.send(socket, "e" + command, {{"response_status", status::kLogicError}, {"response_c", kGeneralError}});
        });
    }

    /// As a test arranged, or by the game.
    void answerFrame(ConnectionId socket, const std::string& name, const Json& frame) {
        if (closingAtLogin && name == "login") return drop(socket);
        const auto scripted = socketScript.take([&](const std::string& command) { return command == name; });
        if (scripted) return (*scripted)(socket);
        // A command that it runs is stored, but the server dies before a byte of what it sends leaves.
        dead = death && death->command == name;
        if (!dead || death->afterRunning) game.receive(socket, frame);
        if (!dead) return;
        dropAll();
        died = true;
    }

    void onRequest(WebRequest request, Listener::Respond respond) {
        if (dead) return respond({kUnavailable});
        record(webRequests, request.target);
        unlessStalled([=, this] { respond(answer(request)); });
    }

    WebResponse answer(const WebRequest& request) {
        const size_t mark = request.target.find('?');
        const std::string path = engine::urlDecode(request.target.substr(0, mark));
        if (auto scripted = webScript.take([&](const std::string& start) { return path.starts_with(start); })) {
            return *scripted;
        }
        if (path == kStatusPath)
            return {.body =
                        describeStatus(parseQuery(mark == path.npos ? "" : request.target.substr(mark + 1))).dump()};
        if (path.starts_with(kContentPath)) return cutIfAsked(path, serveFile(path.substr(kContentPath.size())));
        if (path == "/log" && request.isPost) {
            record(analytics, request.body);
            return {.body = "{}"};
        }
        const std::string query = mark == path.npos ? request.body : request.target.substr(mark + 1);
        // A form's fields, or a JSON body's members.
        const std::optional<Json> posted =
            request.isPost && request.body.starts_with('{') ? Json::parse(request.body) : std::nullopt;
        const std::optional<Json> page =
            game.servePage(path, posted && posted->isObject() ? *posted : parseQuery(query));
        if (!page || page->isNull()) return {kNotFound};
        if (page->isObject() && (*page)["response_status"].asInt(status::kOk) != status::kOk)
            return {kRefused, page->dump()};
        if (page->isString()) {
            return {.body = page->asString(),
                    .contentType = path.ends_with(".css") ? "text/css; charset=utf-8" : "text/html; charset=utf-8"};
        }
        if (page->isArray()) return {.body = page->asBytes(), .contentType = "application/octet-stream"};
        return {.body = page->dump()};
    }

    WebResponse cutIfAsked(const std::string& path, WebResponse response) {
        const auto asked =
            std::ranges::find_if(cutShort, [&](const std::string& start) { return path.starts_with(start); });
        if (asked == cutShort.end()) return response;
        cutShort.erase(asked);
        response.cutShort = true;
        return response;
    }

    WebResponse serveFile(std::string name) const {
        name.erase(0, name.find_first_not_of('/'));
        if (!engine::isSafeRelativeName(name)) return {kNotFound};
        std::optional<std::string> bytes = engine::readWholeFile(options.contentFolder + "/server/" + name);
        if (!bytes) return {kNotFound};
        return {.body = std::move(*bytes), .contentType = "application/octet-stream"};
    }

    /// The server's address and state, with what the game tells of the device that asks (its player's language).
    Json describeStatus(const Json& query) {
        std::set<std::string> maps;
        std::error_code ignored;
        for (const auto& map : std::filesystem::directory_iterator(options.contentFolder + "/server/maps", ignored)) {
            maps.insert(map.path().filename());
        }
        Json server = {{"ip", kHost},
                       {"ipv4", kHost},
                       {"ipv6", ""},
                       {"zone", kZone},
                       {"language", "en"},
                       {"cdn", "current"},
                       {"maps", fmt::format("{}", fmt::join(maps, ","))},
                       {"node_logs", fmt::format("ws://{}:{}/log", kHost, options.port)},
                       {"maintaince", maintenanceEnd > options.clock() / kSecondMs ? 1 : 0},
                       {"maintaince_endtime", maintenanceEnd}};
        for (const char* key : {"port", "port1", "port2", "http_port"}) server[key] = options.port;
        if (const std::optional<Json> told = game.servePage(kStatusPath, query); told && told->isObject()) {
            for (const auto& [key, value] : told->members()) server[key] = value;
        }
        return {{"server", server}};
    }

    /// Time passes for the players in turn, each tick for as long as a share of the tick allows and once for each at
    /// most, so that many players' time cannot keep a request waiting behind it: a player's time is not begun where
    /// the longest of the turn so far would end past the share. Each player's time is work of its own, queued behind
    /// what waits already, so that a request that came meanwhile waits for one player's time at most, not for the
    /// turn's. A client that takes in nothing more takes no new work either, not even its time's pushes: its time
    /// passes as it next asks for something.
    void passTimeInTurn() {
        turn = Turn{.left = gameSockets.size()};
        passNextInTurn();
    }

    void passNextInTurn() {
        turn->left -= 1;
        const auto next = gameSockets.upper_bound(lastPassed_);
        lastPassed_ = next == gameSockets.end() ? *gameSockets.begin() : *next;
        const auto begun = Turn::Clock::now();
        if (!listener.isHeldBack(lastPassed_)) game.passTimeOver(lastPassed_);
        const auto took = Turn::Clock::now() - begun;
        turn->spent += took;
        turn->longest = std::max(turn->longest, took);
        if (turn->left == 0 || turn->spent + turn->longest >= options.tickInterval / 4) return turn.reset();
        listener.post([this] {
            if (stalled || dead || gameSockets.empty()) return turn.reset();
            passNextInTurn();
        });
    }

    /// The turn under way, if one is: the players whose time it has yet to pass, and what their time took so far.
    struct Turn {
        using Clock = std::chrono::steady_clock;
        size_t left = 0;
        Clock::duration spent{};
        Clock::duration longest{};
    };
    std::optional<Turn> turn;
    int64_t lastTick_ = 0;
    ConnectionId lastPassed_ = 0;
};

Server::Server(Options options) : self_(std::make_unique<Implementation>(std::move(options))) {}

Server::~Server() = default;

uint16_t Server::getPort() const { return self_->options.port; }

std::string Server::getUrl(const std::string& path) const { return self_->game.getUrl(path); }

std::string Server::getSocketUrl() const { return fmt::format("ws://{}:{}/game", kHost, getPort()); }

std::vector<Request> Server::getRequests() const { return self_->copyOf(self_->requests); }

std::vector<std::string> Server::getFrames() const { return self_->copyOf(self_->frames); }

std::vector<std::string> Server::getWebRequests() const { return self_->copyOf(self_->webRequests); }

std::vector<std::string> Server::getAnalytics() const { return self_->copyOf(self_->analytics); }

std::vector<RepeatedRequest> Server::getRepeatedRequests() const { return self_->copyOf(self_->repeated); }

size_t Server::getRepeatedRequestCount() const { return self_->repeatedCount; }

size_t Server::getWatchedRequestCount() const {
    size_t kept = 0;
    self_->listener.run([&] { kept = self_->watch.getKeptCount(); });
    return kept;
}

size_t Server::getConnectionCount() const { return self_->copyOf(self_->gameSockets).size(); }

size_t Server::getUnreadBytes() const {
    size_t bytes = 0;
    self_->listener.run([&] { bytes = self_->listener.getUnreadBytes(); });
    return bytes;
}

uint64_t Server::getLatestSocketFrameCount() const { return self_->latestSocketFrames; }

void Server::clearRequests() {
    self_->listener.run([&] {
        self_->requests.clear();
        self_->frames.clear();
        self_->webRequests.clear();
        self_->analytics.clear();
    });
}

void Server::push(const std::string& command, const Json& params) {
    self_->listener.run([&] { self_->game.pushToEveryone(command, params); });
}

void Server::pushText(const std::string& text) {
    self_->listener.run([&] {
        for (ConnectionId socket : self_->gameSockets) self_->sendText(socket, text);
    });
}

void Server::withPlayer(const std::function<void(Context&)>& work) {
    self_->listener.run([&] {
        if (self_->game.getLastPlayer().empty()) throw std::logic_error("no player has logged in");
        self_->game.withPlayer(self_->game.getLastPlayer(), work);
    });
}

Json Server::operate(const std::string& operation, const Json& arguments) {
    Json result;
    self_->listener.run([&] {
        if (self_->game.getLastPlayer().empty()) throw std::logic_error("no player has logged in");
        result = self_->game.operate(self_->game.getLastPlayer(), operation, arguments);
    });
    return result;
}

Json Server::operateAs(const std::string& uid, const std::string& operation, const Json& arguments) {
    Json result;
    self_->listener.run([&] { result = self_->game.operate(uid, operation, arguments); });
    return result;
}

Json Server::askAs(const std::string& uid, const std::string& command, const Json& params) {
    Json reply;
    self_->listener.run([&] { reply = self_->game.askAs(uid, command, params); });
    return reply;
}

void Server::passTime() {
    self_->listener.run([&] {
        self_->sendTrickled();
        if (!self_->dead) self_->game.passTime();
    });
}

void Server::throwAwayState() {
    self_->listener.run([&] { self_->game.throwAwayState(); });
}

void Server::dropConnections() {
    self_->listener.run([&] { self_->dropAll(); });
}

void Server::setStalled(bool stalled) {
    self_->listener.run([&] {
        self_->stalled = stalled;
        if (stalled) return;
        self_->heldCommands.clear();
        for (const auto& work : std::exchange(self_->heldBack, {})) work();
    });
}

void Server::setTrickle(int32_t bytesPerSecond) {
    self_->listener.run([&] {
        self_->trickle = std::max(bytesPerSecond, 0);
        self_->sendTrickled();
    });
}

void Server::failNext(const std::string& command, int32_t status, int32_t code) {
    self_->listener.run([&] {
        self_->socketScript.add(command, [=, this](ConnectionId socket) {
            self_->game.send(socket, "e" + command, {{"response_status", status}, {"response_c", code}});
        });
    });
}

void Server::answerNext(const std::string& command, const std::string& text) {
    self_->listener.run(
        [&] { self_->socketScript.add(command, [=, this](ConnectionId socket) { self_->send(socket, text); }); });
}

void Server::holdNext(const std::string& command) {
    self_->listener.run([&] { self_->socketScript.add(command, [](ConnectionId) {}); });
}

void Server::holdAnswersTo(const std::string& command) {
    self_->listener.run([&] { self_->heldCommands.insert(command); });
}

void Server::replaceNextSent(const std::string& command, const std::string& text) {
    self_->listener.run([&] { self_->sentScript.add(command, text); });
}

void Server::refuseNextLogin(const std::string& message) {
    answerNext("login", Json{{"event", "login_error"}, {"params", {{"errorMessage", message}}}}.dump());
}

void Server::failStoringWith(int error) {
    self_->listener.run([&] { self_->game.failStoringWith(error); });
}

void Server::sendAtEveryJoin(std::vector<std::string> texts) {
    self_->listener.run([&] { self_->joinTexts = std::move(texts); });
}

void Server::setClosingAtLogin(bool closing) {
    self_->listener.run([&] { self_->closingAtLogin = closing; });
}

void Server::answerNextWebRequest(const std::string& path, int32_t status, const std::string& body) {
    self_->listener.run([&] { self_->webScript.add(path, {status, body}); });
}

void Server::cutShortNextWebRequest(const std::string& path) {
    self_->listener.run([&] { self_->cutShort.push_back(path); });
}

void Server::setMaintenance(int64_t endTime) {
    self_->listener.run([&] { self_->maintenanceEnd = endTime; });
}

void Server::announceMaintenance(int64_t startTime, int64_t endTime) {
    // The notice carries its times in milliseconds, written out.
    push("pn", Json{{"notice_id", kMaintenanceNotice},
                    {"notice_status", 1},
                    {"notice_params",
                     Json::array({std::to_string(startTime * kSecondMs), std::to_string(endTime * kSecondMs)})}});
}

void Server::dieAfterNext(const std::string& command) {
    self_->listener.run([&] { self_->death = {command, true}; });
}

void Server::dieAtNext(const std::string& command) {
    self_->listener.run([&] { self_->death = {command, false}; });
}

bool Server::hasDied() const { return self_->died; }

}  // namespace sandbox
