#include "Sandbox/Game.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <mutex>
#include <set>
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

Json errorReply(int32_t status, int32_t code = kGeneralError) {
    return {{"response_status", status}, {"response_c", code}};
}

/// So many requests of each command and shape of parameters are played twice, where replays are asked for: enough to
/// meet the states in which a command spends, few enough to cost little.
constexpr int32_t kReplaysPerShape = 4;

/// So many worlds, as sandboxes of this process built them, are kept for the next ones that start alike.
constexpr size_t kKeptWorlds = 2;
/// So many players, as sandboxes of this process made them on such worlds, are kept for the next ones.
constexpr size_t kKeptPlayers = 2;

/// Whether both list the same documents with the same texts.
bool sameDocuments(const std::vector<std::pair<std::string, Json>>& one,
                   const std::vector<std::pair<std::string, Json>>& other) {
    return std::ranges::equal(
        one, other, [](const auto& a, const auto& b) { return a.first == b.first && a.second.sameText(b.second); });
}

/// The names of the members and the numbers of the items on the way to a part of a value.
using Path = std::vector<std::string>;

/// Where the sandbox's address stands in a text, as the start of an address and not of one with a longer port.
std::vector<size_t> findAddress(std::string_view text, std::string_view address) {
    std::vector<size_t> found;
    for (size_t at = text.find(address); at != text.npos; at = text.find(address, at + 1)) {
        const size_t after = at + address.size();
        if (after == text.size() || !std::isdigit(static_cast<unsigned char>(text[after]))) found.push_back(at);
    }
    return found;
}

/// Adds the path of every text under `value` that holds the address to `found`; false if a member's name holds it.
bool findAddress(const Json& value, std::string_view address, Path& path, std::vector<Path>& found) {
    if (const std::string* text = value.findText()) {
        if (!findAddress(*text, address).empty()) found.push_back(path);
        return true;
    }
    size_t index = 0;
    for (const Json& item : value) {
        path.push_back(std::to_string(index++));
        const bool named = findAddress(item, address, path, found);
        path.pop_back();
        if (!named) return false;
    }
    for (const auto& [key, member] : value.members()) {
        if (!findAddress(key, address).empty()) return false;
        path.push_back(key);
        const bool named = findAddress(member, address, path, found);
        path.pop_back();
        if (!named) return false;
    }
    return true;
}

/// The text at `path` with another address where it held `from`.
void readdress(Json& value, const Path& path, std::string_view from, std::string_view to) {
    Json* text = &value;
    for (const std::string& key : path) text = &(*text)[key];
    std::string changed = text->asString();
    const std::vector<size_t> found = findAddress(changed, from);
    for (auto at = found.rbegin(); at != found.rend(); ++at) changed.replace(*at, from.size(), to);
    *text = changed;
}

/// The document of that name in a list ordered by name, or null.
const Json& documentIn(const std::vector<std::pair<std::string, Json>>& documents, const std::string& name) {
    static const Json kNone;
    const auto found = std::ranges::lower_bound(documents, name, {}, &std::pair<std::string, Json>::first);
    return found != documents.end() && found->first == name ? found->second : kNone;
}

/// Set while this thread sends what answers a login.
thread_local bool loggingIn = false;

/// What this thread sends while it lives answers a login.
struct AnsweringLogin {
    AnsweringLogin() { loggingIn = true; }
    ~AnsweringLogin() { loggingIn = false; }
    AnsweringLogin(const AnsweringLogin&) = delete;
    AnsweringLogin& operator=(const AnsweringLogin&) = delete;
};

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
        addAll(operations_, feature.operations);
        addAll(prices_, feature.prices);
        addAll(gifts_, feature.gifts);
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

void Game::passTimeOver(ConnectionId connection) {
    const auto session = sessions_.find(connection);
    if (session == sessions_.end()) return;
    const std::string uid = session->second.uid;
    passTime(uid);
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
    transact(uid, {}, [&](Context& context) {
        work(context);
        if (!options_.changesOnlyByCommands) return Json();
        if (const std::vector<std::string> changed = store_.getChanged(); !changed.empty()) {
            throw std::logic_error(
                fmt::format("a test changed {} outside a command: it sets the state through the "
                            "sandbox's commands, the making of players or a named operation",
                            fmt::join(changed, ", ")));
        }
        return Json();
    });
    deliver(latePushes_);
}

Json Game::operate(const std::string& uid, const std::string& operation, const Json& arguments) {
    const auto known = operations_.find(operation);
    if (known == operations_.end())
        throw std::logic_error(fmt::format("no feature has the operation \"{}\"", operation));
    Json result = transact(uid, arguments, known->second->run);
    deliver(latePushes_);
    return result;
}

Json Game::askAs(const std::string& uid, const std::string& command, const Json& params) {
    const auto known = commands_.find(command);
    if (known == commands_.end()) throw std::logic_error(fmt::format("no command \"{}\"", command));
    passTime(uid);
    Json reply = transact(uid, params, known->second->run);
    deliver(latePushes_);
    return reply;
}

void Game::pushToEveryone(const std::string& command, const Json& params) {
    for (const auto& session : sessions_) send(session.first, command, params);
}

void Game::send(ConnectionId connection, const std::string& command, Json params) {
    if (replaying_) return;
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
    if (replaying_) return;
    outlet_.send(connection, fmt::format(R"({{"event":"{}","params":{}}})", event, params.dump()));
}

std::string Game::getUrl(const std::string& path) const {
    return fmt::format("http://{}:{}{}", kHost, options_.port, path);
}

void Game::logIn(ConnectionId connection, const Json& frame) {
    const std::string deviceId = frame["user"].asString();
    const std::string login = frame["params"].dump();
    const auto current = sessions_.find(connection);
    // The same login again, with nothing asked between, goes on with the session without a look at the account.
    if (current != sessions_.end() && current->second.deviceId == deviceId && current->second.login == login)
        return sendEvent(connection, "login_success", {{"user", deviceId}, {"zone", kZone}});
    const std::string loggedIn = current == sessions_.end() ? "" : current->second.uid;
    disconnect(connection);
    Json outcome;
    {
        const ParamReading reading(paramReadsSink_, "login", frame["params"]);
        outcome = attempt("", frame["params"], [&](Context& context) -> Json {
            if (context.world("created").isNull()) createWorld(context);
            return account::logIn(context, deviceId, options_.developedCities);
        });
    }
    // The lord who is logged in over the connection already goes on with the session that he has: the join is not
    // built again, as for a client that sends logins without reading what they bring.
    if (outcome.has("uid") && outcome["uid"].asString() == loggedIn) {
        sessions_[connection] = {loggedIn, deviceId, login};
        return sendEvent(connection, "login_success", {{"user", deviceId}, {"zone", kZone}});
    }
    if (outcome.has("uid")) return startSession(connection, {outcome["uid"].asString(), deviceId, login});
    // A login that could not be stored is told with the code of a request that could not be, which the game shows in
    // words that name the server's disk, rather than as a refusal of the player's network.
    const std::string refused = outcome["response_c"] == kCannotStore ? std::to_string(kCannotStore) : "0";
    sendEvent(connection, "login_error", {{"errorMessage", outcome["errorMessage"].asString(refused)}});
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
            builtWorldStart_ = start.str();
            return;
        }
    }
    context.world("created") = context.now;
    runHooks(&Feature::onNewWorld, context);
    if (!fromNothing) return;
    builtWorldStart_ = start.str();
    std::lock_guard lock(mutex);
    built.push_back({start.str(), store_.getOpened(), random_, pushes_, latePushes_});
    // This sandbox holds the kept copy too, as the next ones will, so that they can tell that they hold the same.
    for (const auto& [name, document] : built.back().documents) store_.open(name) = document;
    if (built.size() > kKeptWorlds) built.pop_front();
}

struct Game::MadePlayer {
    /// The start of the world that it was made on, and whether it was developed.
    std::string start;
    /// Every document, the chance and the pushes as the making found them.
    std::vector<std::pair<std::string, Json>> before;
    std::mt19937_64 randomBefore;
    std::vector<Push> pushesBefore;
    std::vector<Push> latePushesBefore;
    /// The documents that the making changed as it left them (null where it emptied one), the chance after it and the
    /// pushes that it added.
    std::vector<std::pair<std::string, Json>> changed;
    std::mt19937_64 random;
    std::vector<Push> pushes;
    std::vector<Push> latePushes;
    std::string uid;
    /// The address of the sandbox that made it, and the texts that hold it: in a document by name, and in a push, its
    /// number counted on from the pushes to the late ones.
    std::string address;
    std::vector<std::pair<std::string, Path>> addressedDocuments;
    std::vector<std::pair<size_t, Path>> addressedPushes;
};

// After the world, making the first player's developed city is most of what a test's first login costs. A sandbox that
// makes its first player on a world just built from the same start, which it still holds as built, with the same
// chance, gets a copy of what that making changed in another.
std::string Game::createPlayer(bool developed, const std::function<std::string()>& make) {
    static std::mutex mutex;
    static std::deque<MadePlayer> made;

    const std::string world = std::exchange(builtWorldStart_, {});
    if (world.empty() || !sessions_.empty()) return make();
    const std::string start = world + (developed ? "\ndeveloped" : "\nnew");
    const std::vector<std::pair<std::string, Json>> documents = store_.getDocuments();
    const auto samePushes = [](const std::vector<Push>& one, const std::vector<Push>& other) {
        return std::ranges::equal(one, other, [](const Push& a, const Push& b) {
            return a.uid == b.uid && a.command == b.command && a.params.sameText(b.params);
        });
    };
    {
        std::lock_guard lock(mutex);
        const auto same = std::ranges::find_if(made, [&](const MadePlayer& player) {
            return player.start == start && player.randomBefore == random_ &&
                   samePushes(player.pushesBefore, pushes_) && samePushes(player.latePushesBefore, latePushes_) &&
                   sameDocuments(player.before, documents);
        });
        // A document that this sandbox has edited since it was built may have references into it out, which its
        // replacement would leave hanging: such a player is made anew, and kept in place of the other.
        const auto untouched = [&](const auto& changed) {
            const Json& now = documentIn(documents, changed.first);
            return now.isNull() || now.sharesContent(documentIn(same->before, changed.first));
        };
        if (same != made.end() && std::ranges::all_of(same->changed, untouched)) {
            for (const auto& [name, document] : same->changed) store_.open(name) = document;
            random_ = same->random;
            const size_t earlierPushes = pushes_.size();
            const size_t earlierLatePushes = latePushes_.size();
            pushes_.insert(pushes_.end(), same->pushes.begin(), same->pushes.end());
            latePushes_.insert(latePushes_.end(), same->latePushes.begin(), same->latePushes.end());
            const std::string address = getUrl("");
            if (address == same->address) return same->uid;
            for (const auto& [name, path] : same->addressedDocuments) {
                readdress(store_.open(name), path, same->address, address);
            }
            for (const auto& [index, path] : same->addressedPushes) {
                Push& push = index < same->pushes.size() ? pushes_[earlierPushes + index]
                                                         : latePushes_[earlierLatePushes + index - same->pushes.size()];
                readdress(push.params, path, same->address, address);
            }
            return same->uid;
        }
        if (same != made.end()) made.erase(same);
    }

    MadePlayer player{.start = start,
                      .before = documents,
                      .randomBefore = random_,
                      .pushesBefore = pushes_,
                      .latePushesBefore = latePushes_};
    addressAsked_ = false;
    player.uid = make();
    // What an inner transaction has already delivered is this sandbox's own.
    if (pushes_.size() < player.pushesBefore.size() || latePushes_.size() < player.latePushesBefore.size()) {
        return player.uid;
    }
    const std::vector<std::pair<std::string, Json>> after = store_.getDocuments();
    std::set<std::string> names;
    for (const auto* list : {&documents, &after}) {
        for (const auto& document : *list) names.insert(document.first);
    }
    for (const std::string& name : names) {
        const Json& now = documentIn(after, name);
        if (!now.sameText(documentIn(documents, name))) player.changed.emplace_back(name, now);
    }
    player.random = random_;
    player.pushes.assign(pushes_.begin() + static_cast<ptrdiff_t>(player.pushesBefore.size()), pushes_.end());
    player.latePushes.assign(latePushes_.begin() + static_cast<ptrdiff_t>(player.latePushesBefore.size()),
                             latePushes_.end());
    // The sandbox's address, where the making asked for it, is told as it is: another sandbox puts its own there.
    if (addressAsked_) {
        player.address = getUrl("");
        Path path;
        std::vector<Path> found;
        for (const auto& [name, document] : player.changed) {
            if (!findAddress(document, player.address, path, found)) return player.uid;
            for (Path& place : std::exchange(found, {})) player.addressedDocuments.emplace_back(name, std::move(place));
        }
        size_t index = 0;
        for (const auto* list : {&player.pushes, &player.latePushes}) {
            for (const Push& push : *list) {
                if (!findAddress(push.params, player.address, path, found)) return player.uid;
                for (Path& place : std::exchange(found, {}))
                    player.addressedPushes.emplace_back(index, std::move(place));
                ++index;
            }
        }
    }
    const std::string uid = player.uid;
    std::lock_guard lock(mutex);
    made.push_back(std::move(player));
    if (made.size() > kKeptPlayers) made.pop_front();
    return uid;
}

void Game::startSession(ConnectionId connection, Session session) {
    const std::string uid = session.uid;
    // The older game hears why before its socket closes, and stays out rather than logging in again.
    std::erase_if(sessions_, [&](const auto& older) {
        if (older.second.uid != uid) return false;
        send(older.first, "plbnd", {});
        outlet_.close(older.first);
        return true;
    });
    // The join reply will hold all of this, so nothing is pushed yet.
    passTime(uid);

    const AnsweringLogin answering;
    sendEvent(connection, "login_success", {{"user", session.deviceId}, {"zone", kZone}});
    sessions_[connection] = std::move(session);
    lastPlayer_ = uid;
    Json join = attempt(uid, {}, &Context::describeJoin);
    if (join["response_status"].asInt(status::kOk) != status::kOk) {
        // The game cannot start without the player's state: it hears why, and logs in again.
        sessions_.erase(connection);
        return send(connection, "ejzh", std::move(join));
    }
    send(connection, "ejzh", std::move(join));
    send(connection, "pc", attempt(uid, {}, [this](Context& context) { return describeConfig(context); }));
    attempt(uid, {}, [](Context& context) { return runHooks(&Feature::onLoggedIn, context), Json(); });
}

bool answersLogin() { return loggingIn; }

Json Game::describeConfig(Context& context) {
    Json config = data_.config;
    // A feature whose row names no release is out since the world began, for every version of the game.
    for (Json& function : config["function"]) {
        if (!function.has("release_date")) function["release_date"] = 0;
        if (!function.has("version")) function["version"] = "";
    }
    // The skills are as the game's own table has them: no row of it is changed.
    if (!config.has("skill_des")) config["skill_des"] = Json::array();
    runHooks(&Feature::onConfig, context, config);
    releaseAllRows(tables_, config);
    return config;
}

Json Game::answer(ConnectionId connection, const std::string& command, const Json& params) {
    const auto session = sessions_.find(connection);
    if (session == sessions_.end()) return errorReply(status::kNotLoggedIn);
    session->second.login.clear();
    const std::string& uid = session->second.uid;

    passTime(uid);
    if (const auto known = commands_.find(command); known != commands_.end()) {
        if (replaySink_) replay(uid, command, params, known->second->run);
        ParamReading reading(paramReadsSink_, command, params);
        return reading.answered(attempt(uid, params, known->second->run));
    }
    if (data_.replies.has(command)) {
        const auto canned = [&](Context& context) { return context.canned(command); };
        if (replaySink_) replay(uid, command, params, canned);
        ParamReading reading(paramReadsSink_, command, params);
        return reading.answered(attempt(uid, params, canned));
    }
    engine::fault("sandbox: unknown command \"%s\"", command.c_str());
    return errorReply(status::kUnknownCommand);
}

void Game::replay(const std::string& uid, const std::string& command, const Json& params,
                  const std::function<Json(Context&)>& work) {
    std::string shape = command;
    for (const std::string& key : params.keys()) shape += " " + key;
    if (++replayed_[shape] > kReplaysPerShape) return;

    const auto started = std::chrono::steady_clock::now();
    const Store::Copy saved = store_.copy();
    const std::mt19937_64 random = random_;
    const uint64_t events = events_;
    const auto timePassed = timePassed_;
    const auto cannedReplies = cannedReplies_;
    const std::vector<Push> latePushes = latePushes_;
    const auto rewind = [&] {
        store_.restore(saved);
        random_ = random;
        events_ = events;
        timePassed_ = timePassed;
        cannedReplies_ = cannedReplies;
        pushes_.clear();
        latePushes_ = latePushes;
    };
    replaying_ = true;
    caughtUpInReplay_.clear();
    Replay replay{.command = command, .params = params, .now = options_.clock()};
    // Every play runs at the request's moment: a clock that moves between them (the game's, in a journey) would have
    // time pass within a play, which the troops' food shows, as though the request took it.
    replayNow_ = replay.now;
    const auto play = [&](Json* reply = nullptr) {
        try {
            Json answered = transact(uid, params, work);
            if (reply) *reply = std::move(answered);
            return false;
        } catch (const Refusal&) {
            return true;
        }
    };
    const auto documents = [&] {
        std::map<std::string, Json> all;
        for (auto& [name, value] : store_.getDocuments()) all.emplace(name, std::move(value));
        return all;
    };
    // What a lord's holdings are read from, in memory before the plays, so that each state has it as it was.
    for (const char* name :
         {"world/kingdoms", "world/alliances", "world/alliance_monsters", "world/alliance_shops", "world/orders"})
        store_.open(name);
    // What the command's own rule works out for the request (its price, or what it gives), on the state that the first
    // play meets, which the rule leaves as it was whatever it touched; nothing where it has none or refuses.
    struct RuleRan {};
    const auto workOut = [&](const auto& rules) {
        Json result;
        const auto rule = rules.find(command);
        if (rule == rules.end()) return result;
        try {
            transact(uid, params, [&](Context& context) -> Json {
                result = rule->second->run(context);
                throw RuleRan();
            });
        } catch (const RuleRan&) {
        } catch (const Refusal&) {
            result = Json();
        }
        return result;
    };
    Json price;
    const auto priceFirst = [&] { price = workOut(prices_); };
    // What the command's own rule gives; what it draws is drawn again as the play will.
    Json gift;
    const auto giftFirst = [&] {
        const std::mt19937_64 drawing = random_;
        gift = workOut(gifts_);
        random_ = drawing;
    };
    try {
        // The lord is brought up to the clock on the copy first, whatever the last passing of his time left undone
        // (a resource that only its next reading brings up to now): what fell due before the request is no part of
        // what it takes or gives.
        transact(uid, {}, [](Context& context) { return context.passTime(), Json(); });
        caughtUpInReplay_.clear();
        priceFirst();
        giftFirst();
        std::map<std::string, Json> before = documents();
        replay.firstRefused = play(&replay.firstReply);
        std::map<std::string, Json> afterFirst = documents();
        caughtUpInReplay_.erase(uid);
        if (!caughtUpInReplay_.empty()) {
            // The play brought other lords up to the clock, and what fell due for them then (a neighbour's march that
            // lands on the player's city) is no part of what the request does: they come up first, and it plays again.
            const std::set<std::string> lords = std::exchange(caughtUpInReplay_, {});
            rewind();
            // A scratch copy again, which the end forgets as it did the first.
            store_.copy();
            transact(uid, {}, [&](Context& context) {
                for (const std::string& lord : lords) context.as(lord).passTime();
                return Json();
            });
            priceFirst();
            giftFirst();
            before = documents();
            replay.firstRefused = play(&replay.firstReply);
            afterFirst = documents();
        }
        replay.secondRefused = play();
        const std::map<std::string, Json> afterSecond = documents();
        // The lord's alliance before and after, so that what one that he leaves or joins holds counts in each state,
        // and the one that the request names, as one that he applies to.
        std::vector<std::string> alliances;
        for (const auto* state : {&before, &afterFirst}) {
            const auto player = state->find("player/" + uid);
            if (player != state->end()) alliances.push_back(player->second["user"]["alliance_id"].asString());
        }
        if (params["alliance_id"].isString()) alliances.push_back(params["alliance_id"].asString());
        const auto lord = [&](const std::map<std::string, Json>& state) {
            static const Json kNothing;
            return lordState(
                uid,
                [&](const std::string& name) -> const Json& {
                    const auto found = state.find(name);
                    return found == state.end() ? kNothing : found->second;
                },
                alliances);
        };
        const Json held = lord(before);
        const Json heldAfterFirst = lord(afterFirst);
        replay.firstTook = compareHoldings(held, heldAfterFirst, false);
        replay.firstGave = gainedHoldings(held, heldAfterFirst);
        replay.firstChanges = changedHoldings(held, heldAfterFirst);
        if (const Goods* goods = findGoods(command))
            replay.firstDue = dueOf(*goods, params, tables_.get(std::string(goods->table))[params[goods->row]]);
        replay.firstCuts = cutJobs(held, heldAfterFirst, replay.now);
        if (!findGoods(command) && !findWorkedOut(command) && (price.isString() || price.isObject()))
            replay.firstDue = pricedDueOf(price);
        if (const WorkedOut* worked = findWorkedOut(command)) {
            // What it works out adds to what a price list says of it, as a speed-up bought to be used at once.
            const Json due = workedDueOf(*worked, params, replay.firstReply, price, tables_, uid, held,
                                         replay.firstCuts, replay.now);
            if (!due.isNull() && replay.firstDue.isNull())
                replay.firstDue = due;
            else if (!due.isNull()) {
                for (const char* part : {"gives", "pays", "cuts"}) {
                    for (const Json& each : due[part]) replay.firstDue[part].push(each);
                }
            }
        }
        if (gift.isArray() && !replay.firstRefused) {
            if (replay.firstDue.isNull()) replay.firstDue = Json::object();
            // A due on the state is told with what the play left there.
            for (Json& due : gift) {
                if (due.has("path")) due["left"] = valueAt(uid, afterFirst, due["path"].asString());
            }
            replay.firstDue["gifts"] = gift;
        }
        replay.firstClaimed = changedClaims(held, heldAfterFirst);
        replay.firstChanged = changedPaths(uid, before, afterFirst);
        replay.secondChanged = compareHoldings(heldAfterFirst, lord(afterSecond), true);
    } catch (const std::exception& error) {
        replay.error = error.what();
    }
    rewind();
    replaying_ = false;
    replayNow_.reset();
    replay.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    replaySink_(std::move(replay));
}

Json Game::transact(const std::string& uid, const Json& params, const std::function<Json(Context&)>& work) {
    now_ = replayNow_.value_or(options_.clock());
    const size_t earlierLatePushes = latePushes_.size();
    Json result;
    ++transactions_;
    try {
        Context context(*this, uid, params);
        result = work(context);
        if (options_.watchDocuments) store_.forEachOpened(options_.watchDocuments);
        const bool changed = store_.commit(transactions_ > 1);
        if (changed || !pushes_.empty() || latePushes_.size() != earlierLatePushes) ++events_;
        if (--transactions_ == 0) builtWorldStart_.clear();
    } catch (...) {
        if (--transactions_ == 0) builtWorldStart_.clear();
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
    } catch (const UnwritableState& error) {
        // No fault of the server's own: the player is told in words, and the owner of the disk by the log.
        engine::log("sandbox: %s", error.what());
        return errorReply(status::kServerError, kCannotStore);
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
    // A store that takes no writes has said so in the log, and time passes once it does.
    if (!refusal.isNull() && refusal["response_c"] != kCannotStore)
        engine::fault("sandbox: time cannot pass for player %s", uid.c_str());
    deliver(latePushes_);
    // Time that passed twice in the same state and moment would find nothing more to do.
    if (refusal.isNull() && events_ == moment.second) timePassed_[uid] = moment;
}

void Game::deliver(std::vector<Push>& pushes) {
    if (replaying_) return pushes.clear();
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
