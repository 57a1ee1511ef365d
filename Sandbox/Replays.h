#pragma once

#include <functional>
#include <string>

#include "Sandbox/Json.h"

// The server's own account of what spends: a request of the game, played twice in a row on a copy of the state that it
// met, and what the player holds after each play.

namespace sandbox {

/// One request played twice on a copy of the state, which is then forgotten; the request itself runs afterwards as
/// ever.
struct Replay {
    std::string command;
    Json params;
    /// Each play refused, as the server refuses what it will not do.
    bool firstRefused = false;
    bool secondRefused = false;
    /// What the first play took of what the player held, and what the second changed of it again, in words: empty
    /// where nothing.
    std::string firstTook;
    std::string secondChanged;
    /// Where a play broke rather than refusing.
    std::string error;
    /// The server's clock as it played them, in milliseconds, and how long the plays took on the wall.
    int64_t now = 0;
    double seconds = 0;
};

/// What a player holds, as one value: gold, gems and the other resources, items, troops, traps and wounded, loyalty
/// and energy. Whole units only: the fractions that production adds are no holding yet.
Json holdings(const Json& player);
/// What a player's state `after` holds less of than `before` ("items.1000411 1 -> 0"), or, with `anyChange`, holds
/// otherwise at all: the holdings, and what is claimed (the counts, flags and lists that the features keep as
/// "claimed", "claims", "rewarded" or "used", wherever the player's state has changed).
std::string compareHoldings(const Json& before, const Json& after, bool anyChange);

/// Has every sandbox that starts from now on in this process play a sample of the requests that it receives twice
/// before it runs them, a few of each command and shape of parameters, and hand each play to `sink` (on the sandbox's
/// own thread); an empty one stops it.
void replayRequests(std::function<void(Replay)> sink);
/// Where a sandbox hands its plays; empty while none are asked for.
std::function<void(Replay)> replaySink();

}  // namespace sandbox
