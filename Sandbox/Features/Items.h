#pragma once

#include <cstdint>
#include <utility>

#include "Sandbox/Context.h"

// What the other features need of the bag (Items.cpp).

namespace sandbox::items {

/// The refusal code of an item that the player does not hold, or not that many of.
constexpr int32_t kNotEnoughItems = 3;

/// How many of an item the player holds.
int64_t count(const Context& c, int32_t itemId);
/// Adds to the bag, and gives the stack as the client lists it.
Json give(Context& c, int32_t itemId, int64_t count);
/// Takes from the bag, refusing with kNotEnoughItems if the player holds fewer, and gives the stack that is left.
Json take(Context& c, int32_t itemId, int64_t count);
/// Spends what a city's move costs: one of the teleport item from the bag, or its price when it is bought for the
/// move. Refuses an item that moves no city.
void spendTeleport(Context& c, int32_t itemId, bool purchase);
/// Spends one of an item that another feature's action takes: bought at its store price, or taken from the bag; the
/// bag is pushed.
void spend(Context& c, int32_t itemId, bool purchase);
/// The weighted draw of one of a box's goods ("item_box", "odds_box", "num_box"): its id and count.
std::pair<int32_t, int64_t> drawFrom(Context& c, const Json& box);
/// Uses at once `count` of an item that was just bought into the bag, as its Buy and Use asks: takes them, applies
/// them with the use's `params` (a speed-up's queue) and puts what they hold into the bag or the forge. Gives what
/// they gave, as the result window lists it ({"id", "nums"} each).
Json useBought(Context& c, int32_t itemId, int64_t count, const Json& params);
/// Hears of each change of the count of an item in the bag, for a record of another feature that shows that count
/// (the treasure hunt's chips): called with the item once its new count is held.
using CountListener = void (*)(Context& c, int32_t itemId);
void onCountChanged(CountListener listener);
/// Sends the whole bag ("pil").
void pushBag(Context& c);
/// The same once the reply has gone.
void pushBagAfterReply(Context& c);

}  // namespace sandbox::items
