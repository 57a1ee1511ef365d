#pragma once

#include "Sandbox/Context.h"

// What the other features need of the forge (Forge.cpp).

namespace sandbox::forge {

/// What the hero wears, as the client reads a hero's equipment: each position's piece, and whether the seventh is
/// open.
Json describeWorn(Context& c);
/// The same of the places that a hero preset keeps.
Json describePresetSet(Context& c, const Json& presetId);

}  // namespace sandbox::forge
