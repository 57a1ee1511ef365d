/*
 * Builds WebSockets over TLS that demand a verified certificate matching one host name, and that
 * start the WebSocket's upgrade only once the TLS handshake has succeeded.
 */
#include <boost/asio/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "Engine/Net/WebSocketStream.h"

namespace engine {
namespace {

namespace ssl = boost::asio::ssl;
using Tcp = boost::asio::ip::tcp;

class SecureWebSocketStream : public WebSocketStreamOf<boost::beast::websocket::stream<ssl::stream<Tcp::socket>>> {
public:
    SecureWebSocketStream(boost::asio::io_context& context, ssl::context& tls, const std::string& host)
        : WebSocketStreamOf(context, tls) {
        ssl::stream<Tcp::socket>& next = stream_.next_layer();
        next.set_verify_callback(ssl::host_name_verification(host));
        SSL_set_tlsext_host_name(next.native_handle(), host.c_str());
    }

    void handshake(const std::string& authority, const std::string& target, size_t maxMessageBytes,
                   Done done) override {
        // Both strings are copied, as the caller's may be gone when TLS finishes; `this` is not,
        // so the stream must outlive the handshake.
        stream_.next_layer().async_handshake(
            ssl::stream_base::client, [this, authority, target, maxMessageBytes, done = std::move(done)](Error error) {
                error ? done(error) : upgrade(authority, target, maxMessageBytes, done);
            });
    }
};

}  // namespace

std::unique_ptr<WebSocketStream> makeSecureWebSocketStream(boost::asio::io_context& context, const std::string& host,
                                                           const std::string& caFile, WebSocketStream::Error& error) {
    ssl::context tls(ssl::context::tls_client);
    caFile.empty() ? tls.set_default_verify_paths(error) : tls.load_verify_file(caFile, error);
    // Set before the stream is made, which takes over the mode at that moment. The stream also
    // holds its own reference to the OpenSSL context, so `tls` may end here.
    tls.set_verify_mode(ssl::verify_peer);
    return std::make_unique<SecureWebSocketStream>(context, tls, host);
}

}  // namespace engine
