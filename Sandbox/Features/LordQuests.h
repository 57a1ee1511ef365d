#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the lord quest board (LordQuests.cpp).

namespace sandbox::lordquests {

/// The item that renews the board before its time.
constexpr int32_t kRenewalItem = 1000073;

/// Draws the board anew: the quests still to do, and those whose reward was received, give way to new quests to do,
/// as many as the level holds; a quest whose reward waits stays. The next renewal is the level's quest time away. The
/// client hears the new board after the reply.
void renew(Context& c);

}  // namespace sandbox::lordquests
