#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace test {

/// A connection over loopback that does only what the test says: it sends bytes, reads them, or neither.
class RawConnection {
public:
    /// `bufferBytes`, if not 0, is about what the system may hold of what either side sends before the other reads it.
    explicit RawConnection(uint16_t port, int bufferBytes = 0) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (bufferBytes > 0) {
            setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
            setsockopt(socket_, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
        }
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        connected_ = ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(socket_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isConnected() const { return connected_; }

    /// Sends all of it, waiting while the system holds what went before.
    void send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            bytes.remove_prefix(size_t(sent));
        }
    }

    /// Sends all of it unless the system takes nothing more for `patience`; returns whether it went whole.
    bool sendUnlessHeld(std::string_view bytes, std::chrono::milliseconds patience) {
        while (!bytes.empty()) {
            pollfd writable{.fd = socket_, .events = POLLOUT};
            if (::poll(&writable, 1, int(patience.count())) != 1) return false;
            const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent <= 0) return false;
            bytes.remove_prefix(size_t(sent));
        }
        return true;
    }

    /// Sends what the system takes of it now, without waiting; returns how many bytes it took.
    size_t sendSome(std::string_view bytes) {
        const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent > 0 ? size_t(sent) : 0;
    }

    /// What has come until `end` has, the server closed the connection, or `patience` passed.
    std::string readUntil(std::string_view end, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (received_.find(end) == received_.npos && receive(deadline)) {
        }
        return received_;
    }

    /// The next text message that the server sends, its pings answered; empty once the connection has closed, or
    /// when `patience` passed first.
    std::string readMessage(std::chrono::milliseconds patience = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        std::string message;
        for (;;) {
            if (!fill(2, deadline)) return "";
            const bool last = received_[0] & 0x80;
            const int opcode = received_[0] & 0x0f;
            uint64_t length = received_[1] & 0x7f;
            const size_t lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
            if (!fill(2 + lengthBytes, deadline)) return "";
            if (lengthBytes > 0) length = 0;
            for (size_t i = 0; i < lengthBytes; ++i) length = length << 8 | uint8_t(received_[2 + i]);
            const size_t head = 2 + lengthBytes;
            if (!fill(head + length, deadline)) return "";
            const std::string payload = received_.substr(head, length);
            received_.erase(0, head + length);
            if (opcode == kClose) closed_ = true;
            if (opcode == kClose) return "";
            if (opcode == kPing) send(frame(payload, kPong));
            if (opcode == kText || opcode == kContinuation) message += payload;
            if (opcode < kClose && last) return message;
        }
    }

    /// Whether the server has closed the connection within `patience`, reading what it sent meanwhile.
    bool isClosedWithin(std::chrono::milliseconds patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (receive(deadline)) {
        }
        return closed_;
    }

    /// Asks for the upgrade to a WebSocket and reads its answer.
    std::string upgrade(const std::string& path) {
        send("GET " + path +
             " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        std::string answer = readUntil("\r\n\r\n");
        received_.clear();
        return answer;
    }

    /// A client's whole frame of less than 64 KB, masked with a key of zeros, which leaves its bytes as they are.
    static std::string frame(std::string_view text, int opcode = kText) {
        std::string bytes(1, char(0x80 | opcode));
        if (text.size() < 126) {
            bytes += char(0x80 | text.size());
        } else {
            bytes += char(0x80 | 126);
            bytes += char(text.size() >> 8);
            bytes += char(text.size() & 0xff);
        }
        bytes.append(4, '\0');
        return bytes.append(text);
    }

private:
    static constexpr int kContinuation = 0x0;
    static constexpr int kText = 0x1;
    static constexpr int kClose = 0x8;
    static constexpr int kPing = 0x9;
    static constexpr int kPong = 0xa;

    /// Takes in what has come by the deadline; false once the connection has closed, or nothing came.
    bool receive(std::chrono::steady_clock::time_point deadline) {
        if (closed_) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{.fd = socket_, .events = POLLIN};
        if (::poll(&readable, 1, int(std::max<int64_t>(left.count(), 0))) != 1) return false;
        char bytes[16 << 10];
        const ssize_t read = ::recv(socket_, bytes, sizeof bytes, 0);
        closed_ = read <= 0;
        if (read > 0) received_.append(bytes, size_t(read));
        return !closed_;
    }

    bool fill(size_t bytes, std::chrono::steady_clock::time_point deadline) {
        while (received_.size() < bytes) {
            if (!receive(deadline)) return false;
        }
        return true;
    }

    int socket_;
    bool connected_ = false;
    bool closed_ = false;
    std::string received_;
};

}  // namespace test
