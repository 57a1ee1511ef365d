#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Clock.h"

namespace sandbox {

class Json;

/// What one client may hold of the server, so that none can starve the others.
struct ConnectionLimits {
    /// Connections open at once, of every kind. Beyond it the oldest web connection that waits for a request gives
    /// way to the new one; where there is none, the new one is closed.
    size_t connections = 512;
    /// How long a web connection may take over a request, from the moment that it waits for one, and over taking in
    /// its answer; and how long a game socket may stay silent, pinged halfway through, before it is closed.
    std::chrono::milliseconds idle{30'000};
    /// The bytes of answers that may wait for a game socket's client to read them before the server reads no more of
    /// its requests; the socket goes on once its client has read half of them, and is closed when it stays silent.
    size_t unreadBytes = size_t{8} << 20;
    /// The bytes of answers that may wait for the clients of all game sockets together: beyond them, a socket for
    /// whose client more than `unreadShare` wait is read no further either, until the whole is within the limit again
    /// or its client has read its own. Clients that never read hold the server's memory no longer than this.
    size_t unreadBytesInAll = size_t{2} << 20;
    size_t unreadShare = size_t{8} << 10;
    /// How long a game socket may stay without a player logged in over it, from its opening or its logout, whatever
    /// else it sends or answers, before it is closed.
    std::chrono::milliseconds loginTime{30'000};
    /// The longest message that a game socket takes, finished or not: a longer one closes it.
    size_t messageBytes = size_t{1} << 20;
    /// How long the server waits before it accepts again after the system refused it a connection (out of files).
    std::chrono::milliseconds acceptPause{100};
};

/// How a sandbox is set up.
struct Options {
    /// 0 picks a free port.
    uint16_t port = 0;
    /// Where the players and the world are kept; empty keeps them in memory.
    std::string stateFolder;
    /// Keeps what is stored in memory and writes it to the state folder only as the sandbox is destroyed: for a sandbox
    /// in the process of its client, which a test ends, and starts again, but that is never killed for real.
    bool writeStateOnClose = false;
    /// The packed content.
    std::string contentFolder;
    /// The canned replies and the pushed configuration; empty means Sandbox/Data of the source tree.
    std::string dataFolder;
    /// New players start with a developed city.
    bool developedCities = false;
    /// Keeps what was received, for tests to look at.
    bool recordRequests = true;
    /// How often the features catch up with the clock of their own accord; zero leaves it to Server::passTime().
    std::chrono::milliseconds tickInterval{200};
    /// Shown, if set, each document that a command or a hook opened, once they have run and before it is stored: for
    /// the tests' check that what a handler reads, some handler writes.
    std::function<void(const std::string& name, const Json& document)> watchDocuments;
    /// `Game::withPlayer` may look at the state and no more: what a test sets, it sets through commands, the making of
    /// players, or a feature's named operation.
    bool changesOnlyByCommands = false;
    /// Milliseconds since 1970.
    std::function<int64_t()> clock = engine::Clock::nowMs;
    ConnectionLimits limits;
};

}  // namespace sandbox
