#pragma once

#include "Sandbox/Context.h"

// What the marches (Marches.cpp) need of the prison: a lord whose city falls to a march is taken with it, where the
// winner has a prison. The prison's records are player["prison"]["captures"] (SpecialBuildings.cpp answers for them).

namespace sandbox::prison {

/// The type of the prison building.
constexpr int32_t kPrison = 101500;

/// Takes the lord of `owner` into the prison of `keeper`, once: a lord already held there stays as he is. The owner's
/// hero is then captured, and the owner is told. False when nothing was taken (no prison, or held already).
bool capture(Context& keeper, Context& owner);

/// Writes the bounty that `owner` now offers for his hero into the record of the prison that holds him.
void addBounty(Context& owner, int64_t bounty);

}  // namespace sandbox::prison
