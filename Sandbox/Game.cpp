#include "Sandbox/Game.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/Account.h"
#include "Sandbox/ReleasedRows.h"

namespace sandbox {
namespace {

void addAll(std::map<std::string, const Command*>& index, const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        if (!index.emplace(command.name, &command).second) {
            engine::fault("sandbox: two features answer \"%s\"", command.name.c_str());
        }
    }
}

Json errorReply(int32_t status) { return {{"response_status", status}, {"response_c", kGeneralError}}; }

/// So many worlds, as sandboxes of this process built them, are kept for the next ones that start alike.
constexpr size_t kKeptWorlds = 2;

}  // namespace

Game::Game(Options options, Outlet outlet)
    : options_(std::move(options)),
      outlet_(std::move(outlet)),
      data_(DataFiles::load(options_.dataFolder)),
      store_(options_.stateFolder, options_.writeStateOnClose),
      tables_(options_.contentFolder + "/app/json/database.pd"),
      random_(static_cast<uint64_t>(options_.clock())) {  // so a frozen clock makes chance repeat too
    for (const Feature& feature : getFeatures()) {
        addAll(commands_, feature.commands);
        addAll(pages_, feature.pages);
    }
}

void Game::receive(ConnectionId connection, const Json& frame) {
    if (frame["event"] == "login") {
        logIn(connection, frame);
    } else if (frame["event"] == "logout") {
        disconnect(connection);
        sendEvent(connection, "logout", Json::object());
    } else if (frame["cmd"].isString()) {
        const std::string command = frame["cmd"].asString();
        send(connection, "e" + command, answer(connection, command, frame["params"]));
    } else {
        engine::log("sandbox: dropped a frame that is no request");
    }
    deliver(latePushes_);
}

void Game::disconnect(ConnectionId connection) { sessions_.erase(connection); }

void Game::passTime() {
    for (const std::string& uid : getOnlinePlayers()) passTime(uid);
}

std::optional<Json> Game::servePage(const std::string& path, const Json& query) {
    auto page = pages_.find(path);
    Json asked = query;
    // A page whose path ends in "/" serves everything under it, and is told the rest of the path.
    for (size_t slash = path.rfind('/'); page == pages_.end() && slash != path.npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        page = pages_.find(path.substr(0, slash + 1));
        if (page != pages_.end()) asked["path"] = path.substr(slash + 1);
    }
    if (page == pages_.end()) return std::nullopt;
    Json content = attempt("", asked, page->second->run);
    deliver(latePushes_);
    return content;
}

void Game::withPlayer(const std::string& uid, const std::function<void(Context&)>& work) {
    transact(uid, {}, Command("", work).run);
    deliver(latePushes_);
}

void Game::pushToEveryone(const std::string& command, const Json& params) {
    for (const auto& session : sessions_) send(session.first, command, params);
}

void Game::send(ConnectionId connection, const std::string& command, Json params) {
    if (!params.isObject()) {
        if (!params.isNull()) engine::fault("sandbox: the content of \"%s\" is not an object", command.c_str());
        params = Json::object();
    }
    params["cmd"] = command;
    // A few replies mean something else by "timestamp", and bring their own.
    if (!params.has("timestamp")) params["timestamp"] = options_.clock();
    if (!params.has("response_status")) params["response_status"] = status::kOk;
    outlet_.send(connection, fmt::format(R"({{"cmd":{},"params":{}}})", Json(command).dump(), params.dump()));
}

void Game::sendEvent(ConnectionId connection, const std::string& event, const Json& params) {
    outlet_.send(connection, fmt::format(R"({{"event":"{}","params":{}}})", event, params.dump()));
}

std::string Game::getUrl(const std::string& path) const {
    return fmt::format("http://{}:{}{}", kHost, options_.port, path);
}

void Game::logIn(ConnectionId connection, const Json& frame) {
    disconnect(connection);
    const std::string deviceId = frame["user"].asString();
    const Json outcome = attempt("", frame["params"], [&](Context& context) -> Json {
        if (context.world("created").isNull()) createWorld(context);
        return account::logIn(context, deviceId, options_.developedCities);
    });
    if (outcome.has("uid")) return startSession(connection, {outcome["uid"].asString(), deviceId});
    sendEvent(connection, "login_error", {{"errorMessage", outcome["errorMessage"].asString("0")}});
}

struct Game::BuiltWorld {
    /// What it was built from.
    std::string start;
    std::vector<std::pair<std::string, Json>> documents;
    /// The chance after it.
    std::mt19937_64 random;
    std::vector<Push> pushes;
    std::vector<Push> latePushes;
};

// Tests start many sandboxes in one process from the same content at the same moment, and building a world with its
// developed cities is most of what their first login costs. A sandbox that would build one alike gets a copy.
void Game::createWorld(Context& context) {
    static std::mutex mutex;
    static std::deque<BuiltWorld> built;

    // Only a world built from nothing is sure to be the same as one built before from the same start.
    const bool fromNothing = store_.isEmpty() && pushes_.empty() && latePushes_.empty();
    std::ostringstream start;
    if (fromNothing) start << tables_.getVersion() << '\n' << data_.version << '\n' << context.now << '\n' << random_;
    if (fromNothing) {
        std::lock_guard lock(mutex);
        const auto same =
            std::find_if(built.begin(), built.end(), [&](const auto& world) { return world.start == start.str(); });
        if (same != built.end()) {
            for (const auto& [name, document] : same->documents) store_.open(name) = document;
            random_ = same->random;
            pushes_ = same->pushes;
            latePushes_ = same->latePushes;
            return;
        }
    }
    context.world("created") = context.now;
    runHooks(&Feature::onNewWorld, context);
    if (!fromNothing) return;
    std::lock_guard lock(mutex);
    built.push_back({start.str(), store_.getOpened(), random_, pushes_, latePushes_});
    if (built.size() > kKeptWorlds) built.pop_front();
}

void Game::startSession(ConnectionId connection, Session session) {
    const std::string uid = session.uid;
    std::erase_if(sessions_, [&](const auto& older) {
        if (older.second.uid == uid) outlet_.close(older.first);
        return older.second.uid == uid;
    });
    // The join reply will hold all of this, so nothing is pushed yet.
    passTime(uid);

    sendEvent(connection, "login_success", {{"user", session.deviceId}, {"zone", kZone}});
    sessions_[connection] = std::move(session);
    lastPlayer_ = uid;
    send(connection, "ejzh", attempt(uid, {}, &Context::describeJoin));
    send(connection, "pc", attempt(uid, {}, [this](Context& context) { return describeConfig(context); }));
    attempt(uid, {}, [](Context& context) { return runHooks(&Feature::onLoggedIn, context), Json(); });
}

Json Game::describeConfig(Context& context) {
    Json config = data_.config;
    runHooks(&Feature::onConfig, context, config);
    releaseAllRows(tables_, config);
    return config;
}

Json Game::answer(ConnectionId connection, const std::string& command, const Json& params) {
    const auto session = sessions_.find(connection);
    if (session == sessions_.end()) return errorReply(status::kNotLoggedIn);
    const std::string& uid = session->second.uid;

    passTime(uid);
    if (const auto known = commands_.find(command); known != commands_.end()) {
        return attempt(uid, params, known->second->run);
    }
    if (data_.replies.has(command)) {
        return attempt(uid, params, [&](Context& context) { return context.canned(command); });
    }
    engine::fault("sandbox: unknown command \"%s\"", command.c_str());
    return errorReply(status::kUnknownCommand);
}

Json Game::transact(const std::string& uid, const Json& params, const std::function<Json(Context&)>& work) {
    now_ = options_.clock();
    const size_t earlierLatePushes = latePushes_.size();
    Json result;
    ++transactions_;
    try {
        Context context(*this, uid, params);
        result = work(context);
        const bool changed = store_.commit(transactions_ > 1);
        if (changed || !pushes_.empty() || latePushes_.size() != earlierLatePushes) ++events_;
        --transactions_;
    } catch (...) {
        --transactions_;
        store_.rollBack();
        pushes_.clear();
        latePushes_.resize(earlierLatePushes);
        throw;
    }
    deliver(pushes_);
    return result;
}

Json Game::attempt(const std::string& uid, const Json& params, const std::function<Json(Context&)>& work) {
    try {
        return transact(uid, params, work);
    } catch (const Refusal& refusal) {
        return refusal.reply;
    } catch (const std::exception& error) {
        engine::fault("sandbox: %s", error.what());
        return errorReply(status::kServerError);
    }
}

// A transaction of its own, so that what has fallen due stays done if the command after it refuses.
void Game::passTime(const std::string& uid) {
    const std::pair<int64_t, uint64_t> moment{options_.clock(), events_};
    if (const auto last = timePassed_.find(uid); last != timePassed_.end() && last->second == moment) return;
    const Json refusal = attempt(uid, {}, [](Context& context) { return context.passTime(), Json(); });
    if (!refusal.isNull()) engine::fault("sandbox: time cannot pass for player %s", uid.c_str());
    deliver(latePushes_);
    // Time that passed twice in the same state and moment would find nothing more to do.
    if (refusal.isNull() && events_ == moment.second) timePassed_[uid] = moment;
}

void Game::deliver(std::vector<Push>& pushes) {
    for (Push& push : std::exchange(pushes, {})) {
        for (const auto& [connection, session] : sessions_) {
            if (session.uid == push.uid) send(connection, push.command, std::move(push.params));
        }
    }
}

const Game::Session* Game::findSession(const std::string& uid) const {
    for (const auto& entry : sessions_) {
        if (entry.second.uid == uid) return &entry.second;
    }
    return nullptr;
}

std::vector<std::string> Game::getOnlinePlayers() const {
    std::vector<std::string> uids;
    for (const auto& entry : sessions_) uids.push_back(entry.second.uid);
    return uids;
}

}  // namespace sandbox
