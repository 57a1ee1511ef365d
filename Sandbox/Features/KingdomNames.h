#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the kingdoms' lists (Kingdoms.cpp) need of the kingdoms' names (KingdomNames.cpp).

namespace sandbox::kingdoms {

/// The name that the kingdom's ruler gave it, or `fallback` while none has.
std::string nameOf(Context& c, int32_t kingdom, const std::string& fallback);

}  // namespace sandbox::kingdoms
