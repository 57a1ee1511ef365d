#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sandbox/Json.h"
#include "Sandbox/Options.h"
#include "Sandbox/RepeatedRequests.h"

namespace sandbox {

class Context;

/// A request that came over the game socket. Logging in and out appear as the commands "login" and "logout".
struct Request {
    std::string command;
    Json params;
};

/// The local game, content and web server: see docs/sandbox.md. It listens on one loopback port, on a thread of its
/// own, from construction to destruction. Every operation has taken effect when it returns; any thread may call them.
class Server {
public:
    /// Throws std::runtime_error if the port or the state cannot be had.
    explicit Server(Options options);
    ~Server();

    uint16_t getPort() const;
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string getUrl(const std::string& path = "") const;
    /// The address of the game socket.
    std::string getSocketUrl() const;

    // What it has received.
    std::vector<Request> getRequests() const;
    /// The frames that the game has sent over its sockets: replies, pushes and session events.
    std::vector<std::string> getFrames() const;
    /// The path and query of each HTTP request.
    std::vector<std::string> getWebRequests() const;
    /// The analytics events, posted or sent over their socket.
    std::vector<std::string> getAnalytics() const;
    /// The spending requests that a client sent again, for the same target, before it had handled the answer to the
    /// first (see `RequestWatch`), oldest first: the first `kMostRepeatsKept` since the start.
    std::vector<RepeatedRequest> getRepeatedRequests() const;
    static constexpr size_t kMostRepeatsKept = 100;
    /// How many there were, those beyond the kept ones too; cheap enough to ask in every frame.
    size_t getRepeatedRequestCount() const;
    /// How many spending requests the watch of repeats keeps a record of, over the connections that are open.
    size_t getWatchedRequestCount() const;
    void clearRequests();
    /// The number of open game sockets.
    size_t getConnectionCount() const;
    /// The bytes of the frames that wait in the server for the clients of its sockets to take them in.
    size_t getUnreadBytes() const;
    /// How many frames have gone out over the game socket that opened last, of every kind, its end among them where the
    /// server cut it: a client that has taken in as many over that connection has heard all that was sent. Cheap enough
    /// to ask in every frame.
    uint64_t getLatestSocketFrameCount() const;

    /// Sends {"cmd", "params"} to every player who is logged in.
    void push(const std::string& command, const Json& params);
    /// Sends any text over every game socket. Unlike that of `answerNext`, it counts among the frames that a client
    /// has seen (`RequestWatch`) if it is a frame with "params".
    void pushText(const std::string& text);
    /// Runs `work` like a command of the player who logged in last: to look at the state, or to arrange it.
    void withPlayer(const std::function<void(Context&)>& work);
    /// Plays a feature's named operation for the player who logged in last (`Game::operate`).
    Json operate(const std::string& operation, const Json& arguments = Json::object());
    /// The same for the player `uid`, as one lord's deed done to another.
    Json operateAs(const std::string& uid, const std::string& operation, const Json& arguments = Json::object());
    /// Plays a command of the player `uid` as if their game had sent it (`Game::askAs`).
    Json askAs(const std::string& uid, const std::string& command, const Json& params = Json::object());
    /// Lets the features catch up with the clock now, and not at the next tick.
    void passTime();
    /// With `writeStateOnClose`, its end writes nothing more: for a state whose folder goes with it.
    void throwAwayState();

    // Trouble on request.
    /// Cuts every socket without a closing handshake.
    void dropConnections();
    /// While stalled it accepts connections, but holds back all frames and web requests; they are served afterwards.
    void setStalled(bool stalled);
    /// With more than 0, each frame of the game sockets leaves once a line of so many bytes a second, on the clock,
    /// would have carried it after what went before it; 0 sends what waits at once. The features' catching up with
    /// the clock, on the ticks and on passTime(), sends what is due.
    void setTrickle(int32_t bytesPerSecond);
    /// Answers the next request for `command` with an error status, without running it.
    void failNext(const std::string& command, int32_t status, int32_t code = 0);
    /// Answers the next request for `command` with any text, without running it. The text does not count among the
    /// frames that a client has seen: a test may answer with what its client keeps to itself.
    void answerNext(const std::string& command, const std::string& text);
    /// Takes in the next request for `command` and answers nothing, as a server that has not answered it yet; what
    /// comes after it is answered as ever.
    void holdNext(const std::string& command);
    /// Holds back the answers to every request for `command` from now on, as a slow service behind the server would,
    /// and serves them once `setStalled(false)` is called, which ends the hold.
    void holdAnswersTo(const std::string& command);
    /// Sends this text in place of the next frame of `command` that the game sends, whether an answer or a push of its
    /// own; an empty text holds that frame back for good.
    void replaceNextSent(const std::string& command, const std::string& text);
    /// Refuses the next login with this "errorMessage".
    void refuseNextLogin(const std::string& message);
    /// From now on each command that has something to store fails to store it with the system's `error` (ENOSPC,
    /// EROFS), as on a full disk or a read-only one, and is refused as it would be there; 0 lets it store again.
    void failStoringWith(int error);
    /// While set, it cuts a game socket without a closing handshake as soon as a login comes over it.
    void setClosingAtLogin(bool closing);
    /// Follows every login's success with these texts, each a frame, ahead of the join reply, until it is given none.
    /// They count among a client's frames as those of `pushText` do.
    void sendAtEveryJoin(std::vector<std::string> texts);
    /// Answers the next HTTP request whose path starts with `path`.
    void answerNextWebRequest(const std::string& path, int32_t status, const std::string& body);
    /// Sends only the first half of the next file whose path starts with `path`, then drops the connection.
    void cutShortNextWebRequest(const std::string& path);
    /// Makes the status address announce maintenance until the given second; 0 ends it.
    void setMaintenance(int64_t endTime);
    /// Tells every game that is logged in of a maintenance planned from `startTime` to `endTime` (seconds), as the
    /// kingdom's countdown notice; the server itself stays open.
    void announceMaintenance(int64_t startTime, int64_t endTime);
    /// Runs the next request for `command`, then dies as if killed before it could answer: what the request changed
    /// is stored, but its answer and pushes go nowhere, every socket is cut without a closing handshake, and from then
    /// on nothing is accepted or answered, and time passes for nobody. A server started on the same state goes on.
    void dieAfterNext(const std::string& command);
    /// The same, but it dies as the request arrives, before it has run it.
    void dieAtNext(const std::string& command);
    bool hasDied() const;

private:
    class Implementation;
    std::unique_ptr<Implementation> self_;
};

/// Hands `sink` each frame that the game of every server started from now on in this process sends, a reply or a push,
/// as it leaves, before any text that a test puts in its place (on the server's own thread); an empty one stops it.
/// What a test has a server send of its own is not handed over.
void watchSentFrames(std::function<void(const std::string& frame)> sink);

}  // namespace sandbox
