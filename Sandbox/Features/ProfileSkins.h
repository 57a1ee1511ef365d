#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the other features need of the skins and march looks (ProfileSkins.cpp).

namespace sandbox::skins {

/// The "avatarhall" types of what a march wears: the skin of its attacks, of its defeats, and its look.
constexpr int64_t kMarchSkin = 2;
constexpr int64_t kDefeatSkin = 3;
constexpr int64_t kMarchLook = 8;

/// The skins that the player holds, as the client's image resources list them: {"id", "status"} each.
Json imageResources(Context& c);
/// The skins that an item grants come to the player, who is told what is held; nothing for another item. An item whose
/// skins the player holds all is refused.
void grantFromItem(Context& c, int32_t itemId);
/// The skin of the type that the player wears; 0 for none.
int32_t worn(Context& c, int64_t type);
/// Whether the player holds the march avatar.
bool holdsMarchAvatar(Context& c, int64_t id);
/// The flag that the lord has set beside his name; empty for none.
std::string personFlag(Context& c);

}  // namespace sandbox::skins
