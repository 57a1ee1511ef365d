#include "Sandbox/Listener.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <deque>
#include <future>
#include <map>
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

struct Listener::State {
    explicit State(uint16_t port) : acceptor(context, {asio::ip::address_v4::loopback(), port}) {}

    void accept();
    void tickEvery(std::chrono::milliseconds interval);
    void serve();

    asio::io_context context;
    Tcp::acceptor acceptor;
    asio::steady_timer ticker{context};
    Handlers handlers;
    std::map<SocketId, std::shared_ptr<SocketSession>> sockets;
    SocketId lastSocket = 0;
    std::thread thread;
};

/// An upgraded connection. Its WebSocket is the engine's, whose stream is compiled there.
class Listener::SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(State& state, SocketId id, Tcp::socket socket) : state_(state), id_(id), stream_(std::move(socket)) {}

    void start(const HttpRequest& upgrade) {
        writing_ = true;
        stream_.accept(upgrade, [self = shared_from_this()](Error error) {
            if (error) return self->end();
            self->writeNext();
            self->read();
        });
    }

    void send(std::string frame) {
        outbox_.push_back(std::move(frame));
        if (!writing_) writeNext();
    }

    void dropAfterSending() {
        dropping_ = true;
        if (!writing_) endAfterSending();
    }

    /// The pending read fails, and so ends the session.
    void drop() {
        Error ignored;
        stream_.socket().close(ignored);
    }

private:
    /// The client reads what was sent and then the end; the pending read fails, and so ends the session.
    void endAfterSending() {
        Error ignored;
        stream_.socket().shutdown(Tcp::socket::shutdown_both, ignored);
    }

    void read() {
        stream_.read(inbox_, [self = shared_from_this()](Error error) {
            if (error) return self->end();
            std::string frame = beast::buffers_to_string(self->inbox_.data());
            self->inbox_.clear();
            self->read();
            self->state_.handlers.onFrame(self->id_, std::move(frame));
        });
    }

    void writeNext() {
        writing_ = !outbox_.empty();
        if (!writing_ && dropping_) return endAfterSending();
        if (!writing_) return;
        stream_.write(outbox_.front(), [self = shared_from_this()](Error error) {
            self->outbox_.pop_front();
            error ? self->drop() : self->writeNext();
        });
    }

    void end() {
        state_.sockets.erase(id_);
        state_.handlers.onClose(id_);
    }

    State& state_;
    SocketId id_ = 0;
    engine::AcceptedWebSocket stream_;
    beast::flat_buffer inbox_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
    bool dropping_ = false;
};

/// A connection that speaks HTTP, until it asks for an upgrade.
class Listener::WebSession : public std::enable_shared_from_this<WebSession> {
public:
    WebSession(State& state, Tcp::socket socket) : state_(state), socket_(std::move(socket)) {}

    void read() {
        request_ = {};
        http::async_read(socket_, buffer_, request_, [self = shared_from_this()](Error error, size_t) {
            if (!error) beast::websocket::is_upgrade(self->request_) ? self->upgrade() : self->dispatch();
        });
    }

private:
    void dispatch() {
        state_.handlers.onRequest(
            {request_.method() == http::verb::post, request_.target(), std::move(request_.body())},
            [self = shared_from_this()](WebResponse answer) { self->write(std::move(answer)); });
    }

    void upgrade() {
        const SocketId id = ++state_.lastSocket;
        if (!state_.handlers.onOpen(id, request_.target())) return write({404});
        state_.sockets[id] = std::make_shared<SocketSession>(state_, id, std::move(socket_));
        state_.sockets[id]->start(request_);
    }

    void write(WebResponse answer) {
        if (answer.cutShort) return writeHalf(std::move(answer));
        response_ = {};
        response_.result(static_cast<unsigned>(answer.status));
        response_.set(http::field::content_type, answer.contentType);
        response_.keep_alive(request_.keep_alive());
        response_.body() = std::move(answer.body);
        response_.prepare_payload();
        http::async_write(socket_, response_, [self = shared_from_this()](Error error, size_t) {
            if (!error && self->response_.keep_alive()) self->read();
        });
    }

    void writeHalf(WebResponse answer) {
        const std::string head =
            "HTTP/1.1 " + std::to_string(answer.status) + " OK\r\nContent-Type: " + answer.contentType +
            "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        auto bytes = std::make_shared<std::string>(head + answer.body.substr(0, answer.body.size() / 2));
        asio::async_write(socket_, asio::buffer(*bytes), [self = shared_from_this(), bytes](Error, size_t) {
            Error ignored;
            self->socket_.shutdown(Tcp::socket::shutdown_both, ignored);
            self->socket_.close(ignored);
        });
    }

    State& state_;
    Tcp::socket socket_;
    beast::flat_buffer buffer_;
    HttpRequest request_;
    http::response<http::string_body> response_;
};

void Listener::State::accept() {
    acceptor.async_accept([this](Error error, Tcp::socket socket) {
        if (!error) socket.set_option(Tcp::no_delay(true), error);
        if (!error) std::make_shared<WebSession>(*this, std::move(socket))->read();
        accept();
    });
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

Listener::Listener(uint16_t port) : state_(std::make_unique<State>(port)) {}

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

void Listener::drop(SocketId socket) {
    if (state_->sockets.contains(socket)) state_->sockets[socket]->drop();
}

void Listener::dropAfterSending(SocketId socket) {
    if (state_->sockets.contains(socket)) state_->sockets[socket]->dropAfterSending();
}

}  // namespace sandbox
