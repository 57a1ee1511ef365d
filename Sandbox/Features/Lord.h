#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the lord (Lord.cpp).

namespace sandbox::lord {

/// Gives the lord the head value (head number + 10000 x frame number), showing the uploaded picture instead of the
/// head when `custom`; paid with a Lord Portrait, or its price in diamonds without one. The profile follows.
void changeLook(Context& c, int64_t head, bool custom);

}  // namespace sandbox::lord
