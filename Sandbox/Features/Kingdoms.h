#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the kingdom's other features (titles, powers, battles, wonders) share of the kingdoms' state (Kingdoms.cpp).

namespace sandbox::kingdoms {

/// The kingdom named by "server_id", the player's own without one; refused if there is no such kingdom.
int32_t requireKingdom(Context& c);
/// The kingdom's record in world("kingdoms"), its war for the kingdom city brought up to now.
Json& warOf(Context& c, int32_t kingdom);
/// The kingdom of `requireKingdom`, refused unless the player is its king.
int32_t requireKing(Context& c);
/// The player's kingdom city falls to `uid`, a developed city's lord, who rules the kingdom from then on; a title that
/// he held goes with his old rank. The player hears how the kingdom stands.
void handCrown(Context& c, const std::string& uid);

}  // namespace sandbox::kingdoms
