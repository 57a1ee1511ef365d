#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Clock.h"

namespace sandbox {

class Json;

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
    /// Milliseconds since 1970.
    std::function<int64_t()> clock = engine::Clock::nowMs;
};

}  // namespace sandbox
