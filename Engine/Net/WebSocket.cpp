/*
 * Runs WebSocket connections on Boost.Beast. A client connection has a worker whose thread goes
 * through lookup, connect and handshake as a chain of completion handlers, then keeps one read
 * pending while queued messages go out in turn. send() and close() touch only the atomic state and
 * post the rest to that thread, so queue and buffers need no lock. Failures and closings meet in
 * finish(), which reports the end once. WebSocket brings these reports to the main thread through
 * the scheduler, while an accepted connection passes its calls straight to its stream.
 */
#include "Engine/Net/WebSocket.h"

#include <boost/asio/connect.hpp>
#include <deque>
#include <optional>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Net/WebSocketStream.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;
using Error = beast::error_code;

// Bounds the whole of a closing, queued messages included; after it the socket is cut and the end
// reported without an error.
constexpr auto kCloseTimeout = std::chrono::seconds(2);
/// What the buffer of arriving messages keeps of its room between two messages: more than the largest reply of a game
/// at play. The room that a rare message of megabytes took goes with it.
constexpr size_t kKeptInboxBytes = size_t{1} << 20;

/// The pieces of a WebSocket address.
struct Address {
    bool secure = false;
    std::string authority;
    std::string host;
    std::string port;
    std::string target;
};

std::optional<Address> parseAddress(const std::string& url) {
    Address address{.secure = url.starts_with("wss://")};
    if (!address.secure && !url.starts_with("ws://")) return std::nullopt;
    // Compared as unsigned, bytes beyond ASCII pass; where char is signed they would be negative
    // and refused.
    if (std::any_of(url.begin(), url.end(), [](unsigned char letter) { return letter <= ' '; })) return std::nullopt;

    const size_t start = url.find("//") + 2;
    const size_t end = std::min(url.find_first_of("/?", start), url.size());
    address.authority = url.substr(start, end - start);
    address.target = (url[end] == '/' ? "" : "/") + url.substr(end);

    const size_t colon = address.authority.ends_with(']') ? std::string::npos : address.authority.rfind(':');
    address.host = address.authority.substr(0, colon);
    address.port = colon != std::string::npos ? address.authority.substr(colon + 1) : address.secure ? "443" : "80";
    std::erase_if(address.host, [](char letter) { return letter == '[' || letter == ']'; });
    const bool isPort = address.port.size() <= 5 && address.port.find_first_not_of("0123456789") == std::string::npos;
    // std::stoi() throws on an empty text or a number beyond int, so it comes last: five digits
    // always fit, and "70000" is refused by its value.
    if (address.host.empty() || address.port.empty() || !isPort || std::stoi(address.port) > UINT16_MAX) return {};
    return address;
}

class PlainWebSocketStream : public WebSocketStreamOf<beast::websocket::stream<Tcp::socket>> {
public:
    explicit PlainWebSocketStream(asio::io_context& context) : WebSocketStreamOf(context) {}
    explicit PlainWebSocketStream(Tcp::socket socket) : WebSocketStreamOf(std::move(socket)) {}

    void handshake(const std::string& authority, const std::string& target, size_t maxMessageBytes,
                   Done done) override {
        upgrade(authority, target, maxMessageBytes, std::move(done));
    }

    void accept(const AcceptedWebSocket::Upgrade& upgrade, Done done) {
        stream_.async_accept(upgrade, std::move(done));
    }
};

}  // namespace

std::unique_ptr<WebSocketStream> makePlainWebSocketStream(asio::io_context& context) {
    return std::make_unique<PlainWebSocketStream>(context);
}

class AcceptedWebSocket::Stream : public PlainWebSocketStream {
public:
    /// A message goes out as one frame, whose bytes the system takes at once where it has room for them. Cut into
    /// frames of a few kilobytes, each frame after the first would wait for its turn among every other connection's
    /// work, and a busy server would keep a client waiting for the end of an answer that it had begun to send.
    explicit Stream(Tcp::socket socket) : PlainWebSocketStream(std::move(socket)) { stream_.auto_fragment(false); }

    // Pings go out in a quiet spell, so a peer that has nothing to say but answers them stays
    // connected.
    void setIdleTimeout(std::chrono::steady_clock::duration idle) {
        stream_.set_option(beast::websocket::stream_base::timeout{
            .handshake_timeout = idle, .idle_timeout = idle, .keep_alive_pings = true});
    }

    void setMessageLimit(size_t bytes) { stream_.read_message_max(bytes); }
};

AcceptedWebSocket::AcceptedWebSocket(Tcp::socket socket) : stream_(std::make_unique<Stream>(std::move(socket))) {}

AcceptedWebSocket::~AcceptedWebSocket() = default;

void AcceptedWebSocket::setIdleTimeout(std::chrono::steady_clock::duration idle) { stream_->setIdleTimeout(idle); }

void AcceptedWebSocket::setMessageLimit(size_t bytes) { stream_->setMessageLimit(bytes); }

void AcceptedWebSocket::accept(const Upgrade& upgrade, WebSocketStream::Done done) {
    stream_->accept(upgrade, std::move(done));
}

Tcp::socket& AcceptedWebSocket::socket() { return stream_->socket(); }

void AcceptedWebSocket::read(beast::flat_buffer& buffer, WebSocketStream::Done done) {
    stream_->read(buffer, std::move(done));
}

void AcceptedWebSocket::write(const std::string& text, WebSocketStream::Done done) {
    stream_->write(text, std::move(done));
}

/// The connection itself. Apart from the public operations, all of it runs on its own thread.
class WebSocketConnection::Worker : public std::enable_shared_from_this<Worker> {
public:
    Worker(Address address, Handlers handlers, Options options)
        : address_(std::move(address)), handlers_(std::move(handlers)), options_(std::move(options)) {}

    // The thread's own reference keeps the worker alive while it runs, so the completion handlers
    // can hold a bare `this`. resolve() goes first, as run() returns at once when it has no work.
    void start() {
        thread_ = std::thread([self = shared_from_this()] {
            self->resolve();
            self->context_.run();
        });
    }

    // The flag is set first, so that no further handler starts while the context stops. A handler
    // that deletes its own connection gets here on the worker's thread, which cannot join itself:
    // it is detached, and its reference holds the worker until run() has returned.
    void drop() {
        dropped_ = true;
        context_.stop();
        thread_.get_id() == std::this_thread::get_id() ? thread_.detach() : thread_.join();
    }

    SocketState getState() const { return state_; }

    // True means queued, not delivered: the connection may still end before the write.
    bool send(std::string text) {
        if (state_ != SocketState::Open) return false;
        asio::post(context_, [this, text = std::move(text)]() mutable {
            outbox_.push_back(std::move(text));
            writeNext();
        });
        return true;
    }

    // Connecting is tested first, so that a connection that opens between the two tests is caught
    // by the second. Once closing or closed, the call does nothing.
    void close() {
        if (changeState(SocketState::Connecting, SocketState::Closing)) {
            asio::post(context_, [this] { finish({}); });
        } else if (changeState(SocketState::Open, SocketState::Closing)) {
            // Runs after the sends posted earlier, so their messages go out ahead of the close. If
            // a write is under way, writeNext() returns and onWritten() comes back to it.
            asio::post(context_, [this] {
                closeWanted_ = true;
                finishAfter(kCloseTimeout, {});
                writeNext();
            });
        }
    }

private:
    bool changeState(SocketState from, SocketState to) { return state_.compare_exchange_strong(from, to); }

    /// A completion handler that goes on with `step`, or ends the connection.
    auto then(void (Worker::*step)()) {
        return [this, step](Error error, auto&&...) { error ? finish(error) : (this->*step)(); };
    }

    // One deadline covers lookup, connect and handshake together: of 10,000 ms, a lookup of 4 s
    // leaves 6 s for the rest.
    void resolve() {
        finishAfter(std::chrono::milliseconds(options_.connectTimeoutMs), asio::error::timed_out);
        Error error;
        stream_ = address_.secure ? makeSecureWebSocketStream(context_, address_.host, options_.caFile, error)
                                  : makePlainWebSocketStream(context_);
        if (error) return finish(error);
        resolver_.async_resolve(address_.host, address_.port, [this](Error error, Tcp::resolver::results_type found) {
            error ? finish(error) : asio::async_connect(stream_->socket(), found, then(&Worker::onConnected));
        });
    }

    void onConnected() {
        Error ignored;
        stream_->socket().set_option(Tcp::no_delay(true), ignored);
        stream_->handshake(address_.authority, address_.target, WebSocketConnection::kLongestMessage,
                           then(&Worker::onOpened));
    }

    void onOpened() {
        // Fails if close() came first; the finish() that it posted then reports the end, and
        // onOpen is not called.
        if (!changeState(SocketState::Connecting, SocketState::Open)) return;
        deadline_.cancel();
        notify(handlers_.onOpen);
        read();
    }

    void read() { stream_->read(inbox_, then(&Worker::onRead)); }

    void onRead() {
        std::string message = beast::buffers_to_string(inbox_.data());
        inbox_.clear();
        // clear() keeps the room, so a message of 3 MB would hold its memory for as long as the
        // connection lasts.
        if (inbox_.capacity() > kKeptInboxBytes) inbox_.shrink_to_fit();
        notify(handlers_.onMessage, std::move(message));
        read();
    }

    void writeNext() {
        // One write runs at a time, and the close waits for an empty queue: two queued messages
        // give write, write, close. The flag stays set once the close has begun, so nothing is
        // written after it.
        if (writing_ || (outbox_.empty() && !closeWanted_)) return;
        writing_ = true;
        if (outbox_.empty()) return stream_->close([this](Error) { finish({}); });
        stream_->write(outbox_.front(), then(&Worker::onWritten));
    }

    void onWritten() {
        // The message leaves the queue only now, as the write was given a reference to it;
        // additions at the back of a deque do not move it.
        outbox_.pop_front();
        writing_ = false;
        writeNext();
    }

    void finishAfter(std::chrono::milliseconds delay, Error reason) {
        // A new expiry cancels the wait before it, whose handler then gets an error and does
        // nothing: the latest deadline alone counts.
        deadline_.expires_after(delay);
        deadline_.async_wait([this, reason](Error cancelled) {
            if (!cancelled) finish(reason);
        });
    }

    // The first call wins and later ones return. A close frame from the server ends the read as
    // `closed` and brings onClose alone; a reset while open brings onError, then onClose.
    void finish(Error error) {
        const SocketState previous = state_.exchange(SocketState::Closed);
        if (previous == SocketState::Closed) return;
        Error ignored;
        if (stream_) stream_->socket().close(ignored);
        context_.stop();
        const bool wanted = previous == SocketState::Closing || error == beast::websocket::error::closed;
        if (error && !wanted) notify(handlers_.onError, error.message());
        notify(handlers_.onClose);
    }

    template <class Handler, class... Arguments>
    void notify(const Handler& handler, Arguments&&... arguments) {
        if (!handler || dropped_) return;
        // An exception that left the thread's function would end the process; caught here, it
        // leaves the connection running.
        try {
            handler(std::forward<Arguments>(arguments)...);
        } catch (const std::exception& error) {
            fault("A WebSocket handler threw: %s", error.what());
        }
    }

    Address address_;
    Handlers handlers_;
    Options options_;
    std::atomic<SocketState> state_ = SocketState::Connecting;
    std::atomic<bool> dropped_ = false;
    beast::flat_buffer inbox_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
    bool closeWanted_ = false;

    // Declared before the resolver, the timer and the stream, which use it and so must be
    // destroyed first.
    asio::io_context context_;
    Tcp::resolver resolver_{context_};
    asio::steady_timer deadline_{context_};
    std::unique_ptr<WebSocketStream> stream_;
    std::thread thread_;
};

std::unique_ptr<WebSocketConnection> WebSocketConnection::open(const std::string& url, Handlers handlers) {
    return open(url, std::move(handlers), Options());
}

std::unique_ptr<WebSocketConnection> WebSocketConnection::open(const std::string& url, Handlers handlers,
                                                               Options options) {
    const std::optional<Address> address = parseAddress(url);
    if (!address) return nullptr;
    auto worker = std::make_shared<Worker>(*address, std::move(handlers), std::move(options));
    return std::unique_ptr<WebSocketConnection>(new WebSocketConnection(std::move(worker)));
}

WebSocketConnection::WebSocketConnection(std::shared_ptr<Worker> worker) : worker_(std::move(worker)) {
    worker_->start();
}

WebSocketConnection::~WebSocketConnection() { worker_->drop(); }

SocketState WebSocketConnection::getState() const { return worker_->getState(); }

bool WebSocketConnection::send(std::string text) { return worker_->send(std::move(text)); }

void WebSocketConnection::close() { worker_->close(); }

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::string& caFile) {
    // Gives a network-thread handler that calls one of the delegate's operations on the main thread.
    const auto forward = [this, &delegate, line = lifeline()](auto operation) {
        // The arguments are taken by value, as the report runs after the handler has returned. The
        // lifeline is asked on the main thread, before socket or delegate is touched, so a report
        // still queued when the socket is deleted is dropped.
        return [this, &delegate, line, operation](auto... arguments) {
            Scheduler* scheduler = Scheduler::findInstance();
            if (!scheduler) return;
            scheduler->runOnMainThread([=, this, &delegate] {
                if (line.isAlive()) (delegate.*operation)(this, arguments...);
            });
        };
    };
    Scheduler::getInstance();  // the network thread must neither create it nor revive it during shut-down
    connection_ = WebSocketConnection::open(url,
                                            {forward(&Delegate::onOpen), forward(&Delegate::onMessage),
                                             forward(&Delegate::onError), forward(&Delegate::onClose)},
                                            {.caFile = caFile});
    return connection_ != nullptr;
}

void WebSocket::close() {
    if (connection_) connection_->close();
}

}  // namespace engine
