#pragma once

#include <atomic>
#include <cstdint>

#include "Engine/Core/Singleton.h"

/// The server's time as its last reply told it, in milliseconds. The network thread writes it; the game reads it
/// through GameUser or server_timestamp().
struct ServerClock : engine::Singleton<ServerClock> {
    std::atomic<int64_t> serverTime = 0;
    /// Server time minus client time.
    std::atomic<int64_t> timeDiff = 0;
};
