#pragma once

#include "Sandbox/Context.h"

// What the other features need of the forge (Forge.cpp).

namespace sandbox::forge {

/// What the hero wears, as the client reads a hero's equipment: each position's piece, and whether the seventh is
/// open.
Json describeWorn(Context& c);
/// The same of a hero who wears nothing: every position empty.
Json describeBare(Context& c);
/// The same of the places that a hero preset keeps.
Json describePresetSet(Context& c, const Json& presetId);

/// Adds `count` to the stack of a material, gem, core or piece of that id, and tells the client of all it holds;
/// false, and nothing given, for an id of another kind.
bool giveStack(Context& c, int64_t id, int64_t count);
/// A new piece of the equipment in the quality, as an equipment item gives it, told to the client with all that the
/// forge holds; refused where the lord's equipment is full.
void givePiece(Context& c, int64_t equipmentId, int64_t quality);

/// The item that makes room in the equipment bag for as many more pieces as its "para2" says.
constexpr int32_t kArmouryChest = 1000100;
/// Makes the room of so many armoury chests in the equipment bag, and tells the client of it.
void makeRoom(Context& c, const Json& chest, int64_t chests);

}  // namespace sandbox::forge
