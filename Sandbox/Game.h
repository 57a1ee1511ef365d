#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Sandbox/DataFiles.h"
#include "Sandbox/Json.h"
#include "Sandbox/Options.h"
#include "Sandbox/ParamReads.h"
#include "Sandbox/Replays.h"
#include "Sandbox/Store.h"
#include "Sandbox/Tables.h"

namespace sandbox {

struct Command;
class Context;

using ConnectionId = uint64_t;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kZone = "voz";
/// The server status that the loading scene asks for; a feature's page of this path adds to what it tells.
constexpr const char* kStatusPath = "/status";

/// The game server without its network: frames in, frames out. One thread at a time may use it.
class Game {
public:
    /// The way back to the clients.
    struct Outlet {
        std::function<void(ConnectionId, std::string frame)> send;
        /// Closes the connection once what was sent to it has gone.
        std::function<void(ConnectionId)> close;
    };

    Game(Options options, Outlet outlet);

    void receive(ConnectionId connection, const Json& frame);
    void disconnect(ConnectionId connection);
    /// Whether a player is logged in over the connection.
    bool isLoggedIn(ConnectionId connection) const { return sessions_.contains(connection); }
    /// Runs the "time has passed" hooks of the players who are logged in.
    void passTime();
    /// The same for the player logged in over the connection, if any.
    void passTimeOver(ConnectionId connection);
    /// What is committed but not yet written stays unwritten: the state goes with its folder.
    void throwAwayState() { store_.throwAwayUnwritten(); }
    /// From now on each store of the state fails with the system's `error`, as on a full disk; 0 lets it go again.
    void failStoringWith(int error) { store_.failWritesWith(error); }
    /// What a feature's page answers, if there is one at `path`.
    std::optional<Json> servePage(const std::string& path, const Json& query);

    /// Runs `work` like a command of this player. A refusal or an error is undone and thrown on. With
    /// `Options::changesOnlyByCommands`, work that changes the state is an error, undone.
    void withPlayer(const std::string& uid, const std::function<void(Context&)>& work);
    /// Plays a feature's named operation for this player, with `arguments` as its parameters, as withPlayer runs its
    /// work, and returns what it returns; an unknown name is an error.
    Json operate(const std::string& uid, const std::string& operation, const Json& arguments = Json::object());
    /// Plays a command of this player as if their game had sent it, time passing for them first, and gives its reply;
    /// a refusal is thrown on. For a lord whom no game plays, in a test that needs another lord's move.
    Json askAs(const std::string& uid, const std::string& command, const Json& params);
    const std::string& getLastPlayer() const { return lastPlayer_; }
    void pushToEveryone(const std::string& command, const Json& params);
    /// Sends {"cmd", "params"}, with the members that every reply and push has.
    void send(ConnectionId connection, const std::string& command, Json params);
    void sendEvent(ConnectionId connection, const std::string& event, const Json& params);

    std::string getUrl(const std::string& path) const;

private:
    friend class Context;
    using Commands = std::map<std::string, const Command*>;
    struct Session {
        std::string uid;
        std::string deviceId;
        /// The parameters of the login that began it, while no request has come over it since.
        std::string login;
    };
    struct Push {
        std::string uid;
        std::string command;
        Json params;
    };
    struct BuiltWorld;
    struct MadePlayer;

    void logIn(ConnectionId connection, const Json& frame);
    /// Fills the shared world, once, before the first player is made.
    void createWorld(Context& context);
    /// Makes a player by `make`, which returns its id, or takes a copy of one made alike on a world just built alike.
    std::string createPlayer(bool developed, const std::function<std::string()>& make);
    void startSession(ConnectionId connection, Session session);
    Json describeConfig(Context& context);
    Json answer(ConnectionId connection, const std::string& command, const Json& params);
    /// Plays the request twice on a copy of the state and hands what each play did to the replays' sink, unless
    /// enough of its command and shape have been played; the state is then as it was, and nothing has been sent.
    void replay(const std::string& uid, const std::string& command, const Json& params,
                const std::function<Json(Context&)>& work);

    /// Stores what `work` changes and sends its pushes, or undoes it and throws on.
    Json transact(const std::string& uid, const Json& params, const std::function<Json(Context&)>& work);
    /// The same, but a refusal or an error becomes the reply.
    Json attempt(const std::string& uid, const Json& params, const std::function<Json(Context&)>& work);
    /// Unless the clock has not moved since it last ran for this player, and nothing has happened since.
    void passTime(const std::string& uid);
    void deliver(std::vector<Push>& pushes);

    const Session* findSession(const std::string& uid) const;
    std::vector<std::string> getOnlinePlayers() const;

    const Options options_;
    const Outlet outlet_;
    const DataFiles data_;
    Store store_;
    Tables tables_;
    Commands commands_;
    Commands operations_;
    Commands prices_;
    Commands gifts_;
    Commands pages_;
    std::mt19937_64 random_;
    std::map<ConnectionId, Session> sessions_;
    std::string lastPlayer_;
    /// Counts the transactions that changed or pushed something.
    uint64_t events_ = 0;
    /// How many transactions are under way, one inside another.
    int32_t transactions_ = 0;
    /// Canned replies as expanded for a player and a moment, by command, player and moment.
    std::map<std::tuple<std::string, std::string, int64_t>, Json> cannedReplies_;
    /// When time last passed for a player, and `events_` after it.
    std::map<std::string, std::pair<int64_t, uint64_t>> timePassed_;

    // Of the command that is running.
    int64_t now_ = 0;
    /// The moment that a replay's plays all run at, whatever the clock does meanwhile; unset outside a replay.
    std::optional<int64_t> replayNow_;
    /// What the world was built from, while it was built from nothing in this transaction.
    std::string builtWorldStart_;
    /// Whether the sandbox's own address has been asked for: what was made meanwhile may hold it.
    bool addressAsked_ = false;
    std::vector<Push> pushes_;
    std::vector<Push> latePushes_;

    /// Where the requests' replays go, if they are asked for, how many of each command and shape of parameters have
    /// been played, and whether one is being played, which sends nothing; the lords whose time its plays brought up.
    const std::function<void(Replay)> replaySink_ = replaySink();
    std::map<std::string, int32_t> replayed_;
    bool replaying_ = false;
    std::set<std::string> caughtUpInReplay_;
    /// Where what the handlers read of the requests goes, if it is asked for.
    const std::function<void(ParamReads)> paramReadsSink_ = paramReadsSink();
};

/// Whether what this thread sends now answers a lord's login: the join's reply, the configuration and the pushes of
/// his logging in, before his game asks anything. The checks tell those frames from the later ones of their commands.
bool answersLogin();

}  // namespace sandbox
