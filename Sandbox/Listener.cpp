#include "Sandbox/Listener.h"

#include <fmt/format.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <deque>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Net/WebSocketStream.h"

namespace sandbox {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;
using Error = beast::error_code;
using HttpRequest = http::request<http::string_body>;

namespace {

/// What a request may be: a longer head, or a larger body, is answered with its status and the connection closes.
constexpr size_t kMaxHeadBytes = size_t{8} << 10;
constexpr size_t kMaxBodyBytes = size_t{1} << 20;
/// How long a connection whose request was refused half read may go on sending the rest of it, which is thrown away,
/// so that the refusal reaches its client rather than a reset of the connection.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr size_t kLingerChunkBytes = 16 << 10;
/// What a frame that waits to be sent holds of the memory beside its bytes, counted with them: a client's many short
/// answers hold more than their bytes.
constexpr size_t kFrameKeepingBytes = 64;

constexpr int32_t kMethodNotAllowed = 405;
constexpr int32_t kBodyTooLarge = 413;
constexpr int32_t kTargetTooLong = 414;
constexpr int32_t kHeadTooLarge = 431;

}  // namespace

struct Listener::State {
    State(uint16_t port, ConnectionLimits limits) : limits(limits), acceptor(open(port)) {}

    /// The acceptor on the port, or why it cannot be had, in words.
    Tcp::acceptor open(uint16_t port) {
        try {
            return Tcp::acceptor(context, {asio::ip::address_v4::loopback(), port});
        } catch (const boost::system::system_error& error) {
            if (error.code() == asio::error::address_in_use) {
                throw std::runtime_error(fmt::format(
                    "port {} of 127.0.0.1 is in use by another program, perhaps another sandbox: stop that one, or "
                    "start this one on another port (--port N, or --port 0 for any free one)",
                    port));
            }
            throw std::runtime_error(
                fmt::format("port {} of 127.0.0.1 cannot be had: {}", port, error.code().message()));
        }
    }

    void accept();
    void admit(Tcp::socket socket);
    bool makeRoom();
    void tickEvery(std::chrono::milliseconds interval);
    void serve();
    void unreadChanged();

    const ConnectionLimits limits;
    /// The bytes of answers that wait for the clients of every game socket, and the sockets that are read no further
    /// only because of them.
    size_t unread = 0;
    std::set<SocketId> heldBack;
    asio::io_context context;
    Tcp::acceptor acceptor;
    asio::steady_timer acceptPause{context};
    asio::steady_timer ticker{context};
    Handlers handlers;
    std::map<SocketId, std::shared_ptr<SocketSession>> sockets;
    SocketId lastSocket = 0;
    /// The connections that speak HTTP, oldest first; an entry outlives its session until the next count.
    std::map<uint64_t, std::weak_ptr<WebSession>> webSessions;
    uint64_t lastWebSession = 0;
    std::thread thread;
};

/// An upgraded connection. Its WebSocket is the engine's, whose stream is compiled there.
class Listener::SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(State& state, SocketId id, Tcp::socket socket) : state_(state), id_(id), stream_(std::move(socket)) {
        stream_.setIdleTimeout(state.limits.idle);
        stream_.setMessageLimit(state.limits.messageBytes);
    }
    ~SocketSession() { state_.unread -= unread_; }

    void start(const HttpRequest& upgrade) {
        writing_ = true;
        stream_.accept(upgrade, [self = shared_from_this()](Error error) {
            if (error) return self->end();
            self->writeNext();
            self->read();
        });
    }

    void send(std::string frame) {
        unread_ += frame.size() + kFrameKeepingBytes;
        state_.unread += frame.size() + kFrameKeepingBytes;
        outbox_.push_back(std::move(frame));
        if (!writing_) writeNext();
    }

    void dropAfterSending() {
        dropping_ = true;
        if (!writing_) endAfterSending();
    }

    size_t getUnreadBytes() const { return unread_; }
    bool isHeldBack() const { return held_ && !ended_; }
    /// Whether it may give way to a new connection: it has yet to do its first work, and is not being dropped.
    bool mayGiveWay() const { return !working_ && !dropped_ && !ended_; }
    void setWorking() { working_ = true; }

    /// Reads again if it was held back only by what all clients leave unread, and may now.
    void goOn() {
        if (!reading_ && !ended_ && mayRead(state_.limits.unreadBytes)) read();
    }

    /// The pending read or write fails, and so ends the session.
    void drop() {
        dropped_ = true;
        Error ignored;
        stream_.socket().close(ignored);
    }

private:
    /// The client reads what was sent and then the end. Its socket stays open for what it still sends, which is
    /// read and thrown away until it closes its end or falls silent: closed with requests unread, the connection
    /// would be reset, and the client's system would throw away the answers that it had not read yet. Where no read
    /// is pending, this ends the session.
    void endAfterSending() {
        Error ignored;
        stream_.socket().shutdown(Tcp::socket::shutdown_send, ignored);
        if (!reading_) end();
    }

    /// Whether its next request may be read: not while more than `most` of its answers wait, nor while clients leave
    /// more than the server's share unread and it has more than its own share of it.
    bool mayRead(size_t most) const {
        const ConnectionLimits& limits = state_.limits;
        return unread_ <= most && (state_.unread <= limits.unreadBytesInAll || unread_ <= limits.unreadShare);
    }

    /// A client that reads none of its answers would have them pile up here without end: while too many wait, its
    /// requests stay in the system's buffers, until it has read half, or its silence ends the session. What no client
    /// reads is held back as a whole too, so that many of them cannot take the server's memory together; each of them
    /// takes no new work meanwhile.
    void read() {
        reading_ = mayRead(state_.limits.unreadBytes);
        held_ = !reading_;
        if (!reading_ && unread_ <= state_.limits.unreadBytes) state_.heldBack.insert(id_);
        if (!reading_) return;
        state_.heldBack.erase(id_);
        stream_.read(inbox_, [self = shared_from_this()](Error error) {
            self->reading_ = false;
            if (error) return self->end();
            std::string frame = beast::buffers_to_string(self->inbox_.data());
            self->inbox_.clear();
            self->read();
            // What a socket sends once it is being dropped goes unanswered: its answers would only keep it open.
            if (!self->dropping_) self->state_.handlers.onFrame(self->id_, std::move(frame));
        });
    }

    void writeNext() {
        writing_ = !outbox_.empty();
        if (!writing_ && dropping_) return endAfterSending();
        if (!writing_) return;
        stream_.write(outbox_.front(), [self = shared_from_this()](Error error) {
            self->unread_ -= self->outbox_.front().size() + kFrameKeepingBytes;
            self->state_.unread -= self->outbox_.front().size() + kFrameKeepingBytes;
            self->outbox_.pop_front();
            self->state_.unreadChanged();
            if (error) {
                self->drop();
                // Without a read to fail, nothing else would end it.
                if (!self->reading_) self->end();
                return;
            }
            if (!self->reading_ && !self->ended_ && self->mayRead(self->state_.limits.unreadBytes / 2)) self->read();
            self->writeNext();
        });
    }

    void end() {
        if (std::exchange(ended_, true)) return;
        state_.heldBack.erase(id_);
        // Its answers go with it, but the one that is being written.
        while (outbox_.size() > (writing_ ? 1 : 0)) {
            unread_ -= outbox_.back().size() + kFrameKeepingBytes;
            state_.unread -= outbox_.back().size() + kFrameKeepingBytes;
            outbox_.pop_back();
        }
        state_.sockets.erase(id_);
        state_.handlers.onClose(id_);
        state_.unreadChanged();
    }

    State& state_;
    SocketId id_ = 0;
    engine::AcceptedWebSocket stream_;
    beast::flat_buffer inbox_;
    std::deque<std::string> outbox_;
    /// The bytes of the frames in the outbox.
    size_t unread_ = 0;
    bool writing_ = false;
    bool dropping_ = false;
    bool reading_ = false;
    /// A read was put off for what its client leaves unread.
    bool held_ = false;
    /// It has done its first work, and gives way to no new connection.
    bool working_ = false;
    bool dropped_ = false;
    bool ended_ = false;
};

/// A connection that speaks HTTP, until it asks for an upgrade.
class Listener::WebSession : public std::enable_shared_from_this<WebSession> {
public:
    WebSession(State& state, Tcp::socket socket) : state_(state), stream_(std::move(socket)) {}

    /// Whether it is between requests, or in the middle of sending one: what gives way to a new connection.
    bool isWaiting() const { return waiting_; }

    /// The pending operation fails, and so ends the session.
    void close() {
        Error ignored;
        stream_.socket().close(ignored);
    }

    void read() {
        waiting_ = true;
        parser_.emplace();
        parser_->header_limit(kMaxHeadBytes);
        parser_->body_limit(kMaxBodyBytes);
        stream_.expires_after(state_.limits.idle);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](Error error, size_t) {
            self->waiting_ = false;
            if (!error) return self->take(self->parser_->release());
            if (error == http::error::body_limit) return self->refuse(kBodyTooLarge);
            if (error == http::error::header_limit)
                return self->refuse(self->hasFirstLine() ? kHeadTooLarge : kTargetTooLong);
        });
    }

private:
    void take(HttpRequest request) {
        request_ = std::move(request);
        const http::verb method = request_.method();
        if (method != http::verb::get && method != http::verb::post) return write({kMethodNotAllowed});
        beast::websocket::is_upgrade(request_) ? upgrade() : dispatch();
    }

    /// Whether the request's first line, with its target, was read within the limit of the head.
    bool hasFirstLine() const { return !parser_->get().target().empty(); }

    /// Answers a request that could not be read whole, and closes the connection.
    void refuse(int32_t status) {
        closing_ = true;
        write({status});
    }

    void dispatch() {
        state_.handlers.onRequest(
            {request_.method() == http::verb::post, request_.target(), std::move(request_.body())},
            [self = shared_from_this()](WebResponse answer) { self->write(std::move(answer)); });
    }

    void upgrade() {
        const SocketId id = ++state_.lastSocket;
        if (!state_.handlers.onOpen(id, request_.target())) return write({404});
        stream_.expires_never();
        state_.sockets[id] = std::make_shared<SocketSession>(state_, id, stream_.release_socket());
        state_.sockets[id]->start(request_);
    }

    void write(WebResponse answer) {
        if (answer.cutShort) return writeHalf(std::move(answer));
        response_ = {};
        response_.result(static_cast<unsigned>(answer.status));
        response_.set(http::field::content_type, answer.contentType);
        if (answer.status == kMethodNotAllowed) response_.set(http::field::allow, "GET, POST");
        response_.keep_alive(!closing_ && request_.keep_alive());
        response_.body() = std::move(answer.body);
        response_.prepare_payload();
        stream_.expires_after(state_.limits.idle);
        http::async_write(stream_, response_, [self = shared_from_this()](Error error, size_t) {
            if (error) return;
            if (self->closing_) return self->linger();
            if (self->response_.keep_alive()) self->read();
        });
    }

    /// Says that nothing more comes, and reads what the client still sends, for a while, throwing it away.
    void linger() {
        Error ignored;
        stream_.socket().shutdown(Tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingerTime);
        discard();
    }

    void discard() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(kLingerChunkBytes), [self = shared_from_this()](Error error, size_t) {
            if (!error) self->discard();
        });
    }

    void writeHalf(WebResponse answer) {
        const std::string head =
            "HTTP/1.1 " + std::to_string(answer.status) + " OK\r\nContent-Type: " + answer.contentType +
            "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        auto bytes = std::make_shared<std::string>(head + answer.body.substr(0, answer.body.size() / 2));
        stream_.expires_after(state_.limits.idle);
        asio::async_write(stream_, asio::buffer(*bytes), [self = shared_from_this(), bytes](Error, size_t) {
            Error ignored;
            self->stream_.socket().shutdown(Tcp::socket::shutdown_both, ignored);
            self->stream_.socket().close(ignored);
        });
    }

    State& state_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpRequest request_;
    http::response<http::string_body> response_;
    bool waiting_ = false;
    /// The request was refused before it was read whole: the connection ends with the answer.
    bool closing_ = false;
};

void Listener::State::accept() {
    acceptor.async_accept([this](Error error, Tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (!error) {
            admit(std::move(socket));
            return accept();
        }
        // Out of files, most likely, which accepting again at once would only meet again, on a busy processor.
        acceptPause.expires_after(limits.acceptPause);
        acceptPause.async_wait([this](Error paused) {
            if (!paused) accept();
        });
    });
}

void Listener::State::admit(Tcp::socket socket) {
    Error error;
    socket.set_option(Tcp::no_delay(true), error);
    if (error) return;
    std::erase_if(webSessions, [](const auto& entry) { return entry.second.expired(); });
    // A connection that is refused closes as `socket` goes.
    if (webSessions.size() + sockets.size() >= limits.connections && !makeRoom()) return;
    const auto session = std::make_shared<WebSession>(*this, std::move(socket));
    webSessions[++lastWebSession] = session;
    session->read();
}

/// Closes the oldest web connection that waits for a request, or else the oldest socket that has yet to do its first
/// work, if there is one: a client that opens connections again as they close keeps nobody out.
bool Listener::State::makeRoom() {
    for (auto entry = webSessions.begin(); entry != webSessions.end(); ++entry) {
        const std::shared_ptr<WebSession> session = entry->second.lock();
        if (!session || !session->isWaiting()) continue;
        webSessions.erase(entry);
        session->close();
        return true;
    }
    for (const auto& [id, socket] : sockets) {
        if (!socket->mayGiveWay()) continue;
        socket->drop();
        return true;
    }
    return false;
}

/// Once what the clients leave unread is within the limit again, the sockets that it held back go on.
void Listener::State::unreadChanged() {
    if (heldBack.empty() || unread > limits.unreadBytesInAll) return;
    for (const SocketId id : std::exchange(heldBack, {})) {
        if (const auto found = sockets.find(id); found != sockets.end()) found->second->goOn();
    }
}

void Listener::State::tickEvery(std::chrono::milliseconds interval) {
    ticker.expires_after(interval);
    ticker.async_wait([this, interval](Error) {
        tickEvery(interval);
        handlers.onTick();
    });
}

void Listener::State::serve() {
    while (!context.stopped()) {
        try {
            context.run();
        } catch (const std::exception& error) {
            engine::fault("sandbox: %s", error.what());
        }
    }
}

Listener::Listener(uint16_t port, ConnectionLimits limits) : state_(std::make_unique<State>(port, limits)) {}

Listener::~Listener() { stop(); }

uint16_t Listener::getPort() const { return state_->acceptor.local_endpoint().port(); }

void Listener::start(Handlers handlers, std::chrono::milliseconds tickInterval) {
    state_->handlers = std::move(handlers);
    state_->accept();
    if (tickInterval.count() > 0) state_->tickEvery(tickInterval);
    state_->thread = std::thread([this] { state_->serve(); });
}

void Listener::stop() {
    state_->context.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

void Listener::run(const std::function<void()>& task) {
    const auto work = std::make_shared<std::packaged_task<void()>>(task);
    std::future<void> done = work->get_future();
    asio::dispatch(state_->context, [work] { (*work)(); });
    done.get();
}

void Listener::send(SocketId socket, std::string frame) {
    if (state_->sockets.contains(socket)) state_->sockets[socket]->send(std::move(frame));
}

size_t Listener::getUnreadBytes() const {
    size_t bytes = 0;
    for (const auto& [id, socket] : state_->sockets) bytes += socket->getUnreadBytes();
    return bytes;
}

bool Listener::isHeldBack(SocketId socket) const {
    const auto found = state_->sockets.find(socket);
    return found != state_->sockets.end() && found->second->isHeldBack();
}

void Listener::setWorking(SocketId socket) {
    if (const auto found = state_->sockets.find(socket); found != state_->sockets.end()) found->second->setWorking();
}

void Listener::drop(SocketId socket) {
    if (state_->sockets.contains(socket)) state_->sockets[socket]->drop();
}

void Listener::dropAfterSending(SocketId socket) {
    if (state_->sockets.contains(socket)) state_->sockets[socket]->dropAfterSending();
}

void Listener::post(std::function<void()> task) { asio::post(state_->context, std::move(task)); }

void Listener::after(std::chrono::milliseconds delay, std::function<void()> task) {
    const auto timer = std::make_shared<asio::steady_timer>(state_->context, delay);
    timer->async_wait([timer, task = std::move(task)](Error error) {
        if (!error) task();
    });
}

}  // namespace sandbox
