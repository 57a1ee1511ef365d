#pragma once

#include "Sandbox/Context.h"

// What the other features need of the animation skins (ProfileSkins.cpp).

namespace sandbox::skins {

/// The skins that the player holds, as the client's image resources list them: {"id", "status"} each.
Json imageResources(Context& c);
/// The skins that an item grants come to the player, who is told what is held; nothing for another item.
void grantFromItem(Context& c, int32_t itemId);

}  // namespace sandbox::skins
