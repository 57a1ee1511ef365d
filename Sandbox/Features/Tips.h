#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// The short notices that a lord's game shows of what others did to her or for her ("pmt", Tips.cpp), and the
// resources that its top bar shows coming in or going out.

namespace sandbox::tips {

/// The kinds of notice, by the numbers that the game reads.
enum class Tip : int32_t {
    kHelpedByAlly = 1,
    kNewAllianceGift = 2,
    /// {"nickname"} of the leader.
    kRallyCalled = 3,
    /// {"nickname"} of the lord whose city the rally is against.
    kRalliedAgainst = 4,
    /// {"nickname"} of the lord who scouted.
    kScouted = 5,
    /// {"nickname"} of the lord given the gift, "item_id".
    kGiftSent = 6,
    /// {"nickname"} of the lord who gave it, "item_id".
    kGiftReceived = 7,
};

/// Tells a lord who plays now; nobody else.
void tell(Context& lord, Tip tip, Json params = Json::object());

/// Tells a lord who plays now that resources came in (by resource id, the amounts), or went.
void tellResources(Context& lord, const Json& amounts, bool added);

}  // namespace sandbox::tips
