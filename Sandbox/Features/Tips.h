#pragma once

#include <cstdint>
#include <initializer_list>

#include "Sandbox/Context.h"

// The short notices that a lord's game shows of what others did to her or for her ("pmt", Tips.cpp), the resources
// that its top bar shows coming in or going out, and the counters of its badges ("pmui").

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

/// A counter of the main menu's badges, which the tips of "pmui" carry: the key that the game reads, and what it
/// counts for a lord now. It only reads the state.
struct Counter {
    const char* key;
    Json (*count)(Context& lord);
};
/// Adds a feature's counters to every sandbox; made as a constant at namespace scope, as a feature is.
class Counters {
public:
    Counters(std::initializer_list<Counter> counters);
};
/// Tells a lord who plays now the counters that have changed since he was last told, at once. Every lord who plays is
/// told them whole as he logs in, and of each change as time passes for him; this is for a change that his own
/// request brings, which its reply is to find told.
void recount(Context& lord);

/// Tells a lord who plays now that resources came in (by resource id, the amounts), or went.
void tellResources(Context& lord, const Json& amounts, bool added);

}  // namespace sandbox::tips
