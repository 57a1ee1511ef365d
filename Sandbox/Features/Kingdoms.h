#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the kingdom's other features (titles, powers, battles, wonders) share of the kingdoms' state (Kingdoms.cpp).

namespace sandbox::kingdoms {

/// The kingdom named by "server_id", the player's own without one; refused if there is no such kingdom.
int32_t requireKingdom(Context& c);
/// The kingdom's record in world("kingdoms"), its war for the kingdom city brought up to now.
Json& warOf(Context& c, int32_t kingdom);
/// The kingdom of `requireKingdom`, refused unless the player is its king.
int32_t requireKing(Context& c);

}  // namespace sandbox::kingdoms
