#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the journeys need of the black market's auctions (BlackMarket.cpp), which run on the sandbox's clock: each
// lasts five minutes, and its end tells every bidder the result.

namespace sandbox::market {

/// The auctions that are running end `ms` from now, as if they had begun that much less than five minutes ago; their
/// bids and bidders stay. The game sees the new ends when it next asks for the auctions.
void endAuctionsIn(Context& c, int64_t ms);

}  // namespace sandbox::market
