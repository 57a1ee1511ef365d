#pragma once

#include "Sandbox/Context.h"

// What the other features need of the lords' own portraits (CustomHead.cpp).

namespace sandbox::customheads {

/// The lord wears the portrait that the server serves from the start, as one whose upload has passed its review.
void wearSeedPortrait(Context& c);

}  // namespace sandbox::customheads
