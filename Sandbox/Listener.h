#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Sandbox/Options.h"

namespace sandbox {

/// An HTTP request.
struct WebRequest {
    bool isPost = false;
    /// The path with its query, still encoded.
    std::string target;
    std::string body;
};

/// An HTTP response.
struct WebResponse {
    int32_t status = 200;
    std::string body;
    std::string contentType = "application/json";
    /// Announces the whole body but sends only its first half, then drops the connection: a transfer cut short.
    bool cutShort = false;
};

/// Serves HTTP and WebSockets on one loopback port, from one thread of its own.
class Listener {
public:
    using SocketId = uint64_t;
    using Respond = std::function<void(WebResponse)>;

    /// All are called on the listener's thread.
    struct Handlers {
        std::function<void(WebRequest, Respond)> onRequest;
        /// Returns whether there is a socket at this path. If so, onClose will follow some time.
        std::function<bool(SocketId, const std::string& path)> onOpen;
        std::function<void(SocketId, std::string frame)> onFrame;
        std::function<void(SocketId)> onClose;
        std::function<void()> onTick;
    };

    /// Beyond `ConnectionLimits::connections` a new connection takes the place of the oldest web connection that
    /// waits for a request, or else of the oldest socket that has yet to do its first work.
    /// Takes the port, or throws std::runtime_error that says why in a sentence, with the way on.
    explicit Listener(uint16_t port, ConnectionLimits limits = {});
    ~Listener();

    uint16_t getPort() const;
    /// Starts the thread, which calls onTick every `tickInterval`, or never if that is zero.
    void start(Handlers handlers, std::chrono::milliseconds tickInterval);
    /// Ends the thread; no handler runs afterwards.
    void stop();
    /// Runs a task on the listener's thread and waits for it. What it throws is thrown on.
    void run(const std::function<void()>& task);

    // Only on the listener's thread.
    void send(SocketId socket, std::string frame);
    /// The bytes of frames that wait, over every socket, for their clients to take them in.
    size_t getUnreadBytes() const;
    /// Whether the socket's requests are read no further for now, as its client leaves too many answers unread.
    bool isHeldBack(SocketId socket) const;
    /// The socket has done its first work (a login, a first event): it no longer gives way to a new connection.
    void setWorking(SocketId socket);
    /// Cuts a socket without a closing handshake.
    void drop(SocketId socket);
    /// Cuts a socket once the frames sent to it before have gone.
    void dropAfterSending(SocketId socket);
    /// Runs `task` on the listener's thread after the work that waits already, unless the listener stops first.
    void post(std::function<void()> task);
    /// Runs `task` on the listener's thread once `delay` has passed, unless the listener stops first.
    void after(std::chrono::milliseconds delay, std::function<void()> task);

private:
    struct State;
    class WebSession;
    class SocketSession;

    std::unique_ptr<State> state_;
};

}  // namespace sandbox
