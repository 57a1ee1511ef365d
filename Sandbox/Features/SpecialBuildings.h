#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the bag needs of the barracks' march presets (SpecialBuildings.cpp).

namespace sandbox::presets {

/// The item that opens a locked march preset.
constexpr int32_t kOpeningItem = 1000410;

/// Opens the lowest locked presets, one for each of `count` items already spent; refuses where fewer are locked.
void open(Context& c, int64_t count);
/// Spends the opening items that the lord holds on the presets still locked, as many as there are of both, and tells
/// the barracks of each one opened; true where it spent any, and the bag is to be told.
bool openWithHeldItems(Context& c);

}  // namespace sandbox::presets
