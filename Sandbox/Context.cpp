#include "Sandbox/Context.h"

#include <algorithm>
#include <ctime>

#include "Sandbox/Feature.h"
#include "Sandbox/Game.h"

namespace sandbox {

int64_t utcDate(int64_t milliseconds) {
    const time_t seconds = milliseconds / kSecondMs;
    std::tm day{};
    gmtime_r(&seconds, &day);
    return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}
namespace {

constexpr int64_t kFirstPlayerId = 10'000'000;
const Json kNoParams;
/// How many expanded canned replies a game keeps.
constexpr size_t kKeptCannedReplies = 256;

/// Fills the placeholders of a canned reply (the player's id and name, times counted from `from`, the web pages'
/// address).
void expand(Json& value, const Context& context, int64_t from) {
    for (Json& item : value) expand(item, context, from);
    for (auto& member : value.members()) expand(member.second, context, from);
    if (!value.isString()) return;

    const std::string text = value.asString();
    const auto offset = [&](size_t start) { return Json(text.substr(start + (text[start] == '+'))).asInt(); };
    if (text == "$uid") {
        value = context.uid;
    } else if (text == "$nickname") {
        value = static_cast<const Json&>(context.player)["user"]["nickname"];
    } else if (text.starts_with("$ms+") || text.starts_with("$ms-")) {
        value = from + offset(3) * kSecondMs;
    } else if (text.starts_with("$s+") || text.starts_with("$s-")) {
        value = from / kSecondMs + offset(2);
    } else if (text.starts_with("$url/")) {
        value = context.url(text.substr(4));
    }
}

/// The server's own texts, by their English, in each language that has them: "web_texts" -> language -> "words".
constexpr char kPageTexts[] = "web_texts";
constexpr char kWords[] = "words";

void translate(Json& value, const Json& words) {
    for (Json& item : value) translate(item, words);
    for (auto& member : value.members()) translate(member.second, words);
    if (value.isString() && words.has(value.asString())) value = words[value.asString()];
}

std::string filled(std::string text, const std::vector<std::string>& values) {
    for (size_t at = 0; at < values.size(); ++at) {
        const std::string mark = "{" + std::to_string(at) + "}";
        if (const size_t found = text.find(mark); found != std::string::npos)
            text.replace(found, mark.size(), values[at]);
    }
    return text;
}

}  // namespace

Context::Context(Game& game, std::string playerId, const Json& parameters)
    : uid(std::move(playerId)),
      params(parameters),
      player(game.store_.open(uid.empty() ? Store::kMemoryPrefix : "player/" + uid)),
      now(game.now_),
      game_(game) {}

Json& Context::world(const std::string& name) const { return game_.store_.open("world/" + name); }

Json& Context::memory(const std::string& name) const { return game_.store_.open(Store::kMemoryPrefix + name); }

int64_t Context::nextId(const std::string& kind) const { return (world("counters")[kind] += 1).asInt(); }

int64_t Context::random(int64_t lowest, int64_t highest) const {
    return std::uniform_int_distribution<int64_t>(lowest, std::max(lowest, highest))(game_.random_);
}

const Table& Context::table(const std::string& name) const { return game_.tables_.get(name); }

const std::string& Context::tablesVersion() const { return game_.tables_.getVersion(); }

// The times of what the data files hold (an activity's end, a calendar's days) are counted from the moment the world
// was made, so that they run on across restarts as the rest of the state does, and do not start again at each login.
Json Context::canned(const std::string& command) const { return canned(command, world("created").asInt(now)); }

// What a reply expands to depends only on the player and the moment; the same one is asked for again and again (a
// calendar's before every request), so each is expanded once and then shared by the copies that the callers change.
Json Context::canned(const std::string& command, int64_t from) const {
    auto& expanded = game_.cannedReplies_;
    // The same reply reads otherwise for a player whose game now plays in another language.
    // A lord's own name stands in his reports, and a new name reads in those filed after it.
    const std::string nickname =
        uid.empty() ? std::string() : static_cast<const Json&>(player)["user"]["nickname"].asString();
    auto key = std::make_tuple(command, uid + '/' + language() + '/' + nickname, from);
    if (const auto known = expanded.find(key); known != expanded.end()) return known->second;
    Json reply = game_.data_.replies[command];
    expand(reply, *this, from);
    if (command != kPageTexts) inPlayersWords(reply);
    if (expanded.size() >= kKeptCannedReplies) expanded.clear();
    // A fresh copy, as what expand() edited is copied whole by each copy of it.
    return expanded.emplace(std::move(key), Json(reply)).first->second;
}

// The field is the account's: the login keeps it.
std::string Context::language() const {
    if (uid.empty()) return {};
    return static_cast<const Json&>(player)["account"]["language"].asString();
}

std::string Context::words(const std::string& english, const std::vector<std::string>& values) const {
    const Json& words = game_.data_.replies[kPageTexts][language()][kWords];
    return filled(words.has(english) ? words[english].asString() : english, values);
}

void Context::inPlayersWords(Json& value) const {
    const Json& words = game_.data_.replies[kPageTexts][language()][kWords];
    if (words.isObject()) translate(value, words);
}

std::string Context::url(const std::string& path) const {
    game_.addressAsked_ = true;
    return game_.getUrl(path);
}

void Context::push(const std::string& command, Json content) const {
    game_.pushes_.push_back({uid, command, std::move(content)});
}

void Context::pushAfterReply(const std::string& command, Json content) const {
    game_.latePushes_.push_back({uid, command, std::move(content)});
}

bool Context::amendPush(const std::vector<std::string>& commands,
                        const std::function<void(std::string& command, Json& content)>& amend) const {
    for (auto push = game_.pushes_.rbegin(); push != game_.pushes_.rend(); ++push) {
        if (push->uid != uid || std::ranges::find(commands, push->command) == commands.end()) continue;
        amend(push->command, push->params);
        return true;
    }
    return false;
}

void Context::pushToEveryone(const std::string& command, const Json& content) const {
    for (const std::string& playerId : game_.getOnlinePlayers()) game_.pushes_.push_back({playerId, command, content});
}

Context Context::as(const Json::Key& playerId) const {
    require(hasPlayer(playerId));
    return {game_, playerId.text, params};
}

Context Context::as(const Json::Key& playerId, const Json& parameters) const {
    require(hasPlayer(playerId));
    return {game_, playerId.text, parameters};
}

bool Context::hasPlayer(const Json::Key& playerId) const { return world("players").contains(playerId.text); }

std::vector<std::string> Context::getPlayerIds() const {
    std::vector<std::string> ids;
    for (const Json& id : world("players")) ids.push_back(id.asString());
    return ids;
}

Context Context::createPlayer(bool developed) const {
    const std::string created = game_.createPlayer(developed, [&] {
        Context made(game_, std::to_string(kFirstPlayerId + nextId("player")), kNoParams);
        world("players").push(made.uid);
        runHooks(&Feature::onNewPlayer, made);
        if (developed) runHooks(&Feature::onDevelop, made);
        return made.uid;
    });
    return {game_, created, kNoParams};
}

void Context::passTime() {
    if (game_.replaying_) game_.caughtUpInReplay_.insert(uid);
    runHooks(&Feature::onTimePassed, *this);
}

Json Context::describeJoin() {
    Json reply = Json::object();
    runHooks(&Feature::onJoin, *this, reply);
    return reply;
}

bool Context::isOnline() const { return game_.findSession(uid) != nullptr; }

std::string Context::getDeviceId() const { return isOnline() ? game_.findSession(uid)->deviceId : ""; }

}  // namespace sandbox
