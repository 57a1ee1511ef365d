#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the bag needs of the map bookmarks (Bookmarks.cpp).

namespace sandbox::bookmarks {

/// The Map Case: each one used makes room for as many more bookmarks as its "para2" says, up to the table's limit.
constexpr int32_t kMapCase = 1000110;

/// Makes room for more bookmarks with `cases` Map Cases already spent, and tells the game; refuses where the player
/// may keep as many as anybody may already.
void makeRoom(Context& c, const Json& mapCase, int64_t cases);

}  // namespace sandbox::bookmarks
