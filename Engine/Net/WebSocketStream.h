#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// The WebSocket of a connection, over TCP alone or over TLS. Its operations take plain handlers, so that each kind of
/// stream is compiled once, in a source of its own.
class WebSocketStream {
public:
    using Tcp = boost::asio::ip::tcp;
    using Error = boost::beast::error_code;
    using Done = std::function<void(Error)>;

    virtual ~WebSocketStream() = default;

    /// The connection's socket, which connects, and closes it at the end.
    virtual Tcp::socket& socket() = 0;
    /// Once the socket has connected: the TLS handshake, where there is one, then the WebSocket's.
    virtual void handshake(const std::string& authority, const std::string& target, size_t maxMessageBytes,
                           Done done) = 0;
    virtual void read(boost::beast::flat_buffer& buffer, Done done) = 0;
    /// `text` is kept until `done` is called.
    virtual void write(const std::string& text, Done done) = 0;
    virtual void close(Done done) = 0;
};

/// The operations that both kinds share, on the WebSocket stream `Stream` of their own lowest layer.
template <class Stream>
class WebSocketStreamOf : public WebSocketStream {
public:
    template <class... Arguments>
    explicit WebSocketStreamOf(Arguments&&... arguments) : stream_(std::forward<Arguments>(arguments)...) {}

    Tcp::socket& socket() override { return boost::beast::get_lowest_layer(stream_); }

    void read(boost::beast::flat_buffer& buffer, Done done) override {
        stream_.async_read(buffer, [done = std::move(done)](Error error, size_t) { done(error); });
    }

    void write(const std::string& text, Done done) override {
        stream_.async_write(boost::asio::buffer(text), [done = std::move(done)](Error error, size_t) { done(error); });
    }

    void close(Done done) override { stream_.async_close(boost::beast::websocket::normal, std::move(done)); }

protected:
    void upgrade(const std::string& authority, const std::string& target, size_t maxMessageBytes, Done done) {
        stream_.read_message_max(maxMessageBytes);
        stream_.async_handshake(authority, target, std::move(done));
    }

    Stream stream_;
};

/// A WebSocket over TCP alone.
std::unique_ptr<WebSocketStream> makePlainWebSocketStream(boost::asio::io_context& context);
/// A WebSocket over TLS that trusts the certificates of `caFile`, or the system's where it is empty, for `host`. Where
/// they cannot be read, `error` says why.
std::unique_ptr<WebSocketStream> makeSecureWebSocketStream(boost::asio::io_context& context, const std::string& host,
                                                           const std::string& caFile, WebSocketStream::Error& error);

/// The server's end of a WebSocket over TCP alone, on a socket that a listener took in. It reads, writes and closes as
/// the client's end does, with the same code, which is compiled once, here.
class AcceptedWebSocket {
public:
    using Upgrade = boost::beast::http::request<boost::beast::http::string_body>;

    explicit AcceptedWebSocket(WebSocketStream::Tcp::socket socket);
    ~AcceptedWebSocket();

    /// Closes the connection where the upgrade, or a closing handshake, takes longer than `idle`, and where the
    /// client sends nothing for as long: a ping goes out halfway, which every sound client answers.
    void setIdleTimeout(std::chrono::steady_clock::duration idle);
    /// The longest message that it takes in, finished or not: the read of a longer one fails, and ends the connection.
    void setMessageLimit(size_t bytes);
    /// Answers the client's request for the upgrade, which the server has read.
    void accept(const Upgrade& upgrade, WebSocketStream::Done done);
    WebSocketStream::Tcp::socket& socket();
    void read(boost::beast::flat_buffer& buffer, WebSocketStream::Done done);
    /// `text` is kept until `done` is called.
    void write(const std::string& text, WebSocketStream::Done done);

private:
    class Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace engine
