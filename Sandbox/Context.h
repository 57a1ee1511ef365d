#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Sandbox/Json.h"
#include "Sandbox/Tables.h"

namespace sandbox {

class Game;

constexpr int64_t kSecondMs = 1000;
constexpr int64_t kMinuteMs = 60 * kSecondMs;
constexpr int64_t kHourMs = 60 * kMinuteMs;
constexpr int64_t kDayMs = 24 * kHourMs;

/// The day of a moment as 20240301, in UTC.
int64_t utcDate(int64_t milliseconds);

/// The one kingdom in which players start.
constexpr int32_t kServerId = 1;

/// All that a command or a hook works with, on behalf of one player. It and what it hands out last until the command
/// ends. Then the changes are stored and the pushes sent; or, after a refusal, neither.
class Context {
public:
    Context(Game& game, std::string playerId, const Json& parameters);

    /// The player's id. Empty for a web page, which has no player.
    const std::string uid;
    /// The request's parameters; null in a hook.
    const Json& params;
    /// The player's state. Each feature keeps its own members.
    Json& player;
    /// Milliseconds since 1970, the same throughout the command.
    const int64_t now;
    int64_t nowSeconds() const { return now / kSecondMs; }

    /// A document that all players share: `world("alliances")`.
    Json& world(const std::string& name) const;
    /// The same, but never written to disk, and so gone after a restart.
    Json& memory(const std::string& name) const;
    /// 1, 2, 3... for each kind of thing, across all players.
    int64_t nextId(const std::string& kind) const;
    /// From `lowest` to `highest` inclusive.
    int64_t random(int64_t lowest, int64_t highest) const;

    /// A table of the packed content.
    const Table& table(const std::string& name) const;
    /// Tells the packed content that the tables come from from every other content and version.
    const std::string& tablesVersion() const;
    /// The reply that the data files hold for a command, or null: for a command that starts from it. Its times are
    /// counted from the moment the world was made: they are state, and run on across logins and restarts.
    Json canned(const std::string& command) const;
    /// The same with its times counted from the moment `from` instead of from now: for a reply that keeps its times.
    Json canned(const std::string& command, int64_t from) const;
    /// The language that the player's game played in at the latest login ("de"), in which the server writes its own
    /// texts for him; empty where none is known, as for a web page.
    std::string language() const;
    /// A text that the server writes itself, in the player's language where the words of the page texts have it (by
    /// its English, with "{0}", "{1}" standing for the values), else in English.
    std::string words(const std::string& english, const std::vector<std::string>& values = {}) const;
    /// Every text within the value that the words have, in the player's language.
    void inPlayersWords(Json& value) const;
    /// The sandbox's own web address, followed by `path`.
    std::string url(const std::string& path) const;

    /// Sends a frame to this player, if logged in, ahead of the reply.
    void push(const std::string& command, Json content = {}) const;
    void pushAfterReply(const std::string& command, Json content = {}) const;
    /// Where this command is still to send this player a frame of one of the commands, ahead of the reply, hands the
    /// last such frame's command and content to `amend`, which may change both, and is true; false if there is none.
    /// So what one event brings a player in several parts reaches his game as one frame.
    bool amendPush(const std::vector<std::string>& commands,
                   const std::function<void(std::string& command, Json& content)>& amend) const;
    void pushToEveryone(const std::string& command, const Json& content = {}) const;

    /// Acts for another player within the same command: `as(uid).push(...)`. Refuses if there is no such player.
    Context as(const Json::Key& playerId) const;
    /// The same with other parameters, for one command that makes another on a player's behalf. They must outlive it.
    Context as(const Json::Key& playerId, const Json& parameters) const;
    bool hasPlayer(const Json::Key& playerId) const;
    std::vector<std::string> getPlayerIds() const;
    /// Makes a player by the features' hooks; also good for neighbours whom nobody plays.
    Context createPlayer(bool developed = false) const;
    /// Runs the "time has passed" hooks, as is done by itself for players who are logged in.
    void passTime();
    /// The player's whole state, as the join reply carries it.
    Json describeJoin();

    bool isOnline() const;
    /// The device from which the player is logged in, or "".
    std::string getDeviceId() const;

private:
    Game& game_;
};

}  // namespace sandbox
