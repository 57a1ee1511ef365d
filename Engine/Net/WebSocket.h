#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Lifeline.h"

namespace engine {

enum class SocketState { Connecting, Open, Closing, Closed };

/// One WebSocket connection (ws:// or wss://) with a network thread of its own, on which it calls its handlers.
/// Every operation is safe from any thread, also from inside a handler.
class WebSocketConnection {
public:
    /// The longest message that it takes from the server, some times the largest that a game's server sends: a longer
    /// one breaks the connection before it is taken in.
    static constexpr size_t kLongestMessage = size_t{8} << 20;

    /// Any may be empty. A connection that fails or breaks calls onError; however it ends, onClose comes last.
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::string message)> onMessage;
        std::function<void(const std::string& reason)> onError;
        std::function<void()> onClose;
    };

    struct Options {
        int32_t connectTimeoutMs = 10'000;
        /// The certificates to trust in place of the system's.
        std::string caFile;
    };

    /// Starts connecting. Null, and no handler is called, if `url` is not a WebSocket address.
    static std::unique_ptr<WebSocketConnection> open(const std::string& url, Handlers handlers);
    static std::unique_ptr<WebSocketConnection> open(const std::string& url, Handlers handlers, Options options);

    /// Drops the connection. It waits for a running handler, so hold no lock that one takes; none starts afterwards.
    ~WebSocketConnection();

    SocketState getState() const;
    /// Queues a text frame. False, and nothing is sent, unless the connection is open.
    bool send(std::string text);
    /// Sends what is queued, then closes in good order.
    void close();

private:
    class Worker;
    explicit WebSocketConnection(std::shared_ptr<Worker> worker);

    std::shared_ptr<Worker> worker_;
};

/// A WebSocket client for the main thread. It may be deleted at any time, also inside a call to its delegate.
class WebSocket : public Tracked {
public:
    /// Hears of a socket on the main thread. It must outlive the socket.
    class Delegate {
    public:
        virtual void onOpen(WebSocket* socket) = 0;
        virtual void onMessage(WebSocket* socket, const std::string& message) = 0;
        /// Always followed by onClose.
        virtual void onError(WebSocket* socket, const std::string& reason) = 0;
        virtual void onClose(WebSocket* socket) = 0;

    protected:
        ~Delegate() = default;
    };

    /// Starts connecting. False if `url` is not a WebSocket address.
    bool init(Delegate& delegate, const std::string& url, const std::string& caFile = "");

    SocketState getState() const { return connection_ ? connection_->getState() : SocketState::Closed; }
    bool isOpen() const { return getState() == SocketState::Open; }
    bool send(std::string text) { return connection_ && connection_->send(std::move(text)); }
    void close();

private:
    std::unique_ptr<WebSocketConnection> connection_;
};

}  // namespace engine
