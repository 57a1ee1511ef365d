#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the bag needs of the casino (Casino.cpp): the chips that its items give and the halls that its tickets open.

namespace sandbox::casino {

/// The "para1" of an amount item that gives casino chips.
constexpr int64_t kChipsAmount = 108;

/// Adds chips of the casino's chip type.
void addChips(Context& c, int64_t count);
/// Opens the hall that a ticket admits to, for the casino that the use names ("casino_id"); false for an item that
/// is no ticket.
bool openHall(Context& c, int32_t itemId);

}  // namespace sandbox::casino
