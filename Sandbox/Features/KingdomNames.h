#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the kingdoms' lists (Kingdoms.cpp) and the king's powers (KingPowers.cpp) need of the kingdoms' names and buffs
// (KingdomNames.cpp).

namespace sandbox::kingdoms {

/// The name that the kingdom's ruler gave it, or `fallback` while none has.
std::string nameOf(Context& c, int32_t kingdom, const std::string& fallback);
/// Tells the lord the buffs that his kingdom enjoys now ("egkb"): its blessings and the buffs that its king gave.
void tellBuffs(Context& c);

}  // namespace sandbox::kingdoms
