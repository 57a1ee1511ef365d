#pragma once

#include "Sandbox/Context.h"

// What the other features need of the animation skins (ProfileSkins.cpp).

namespace sandbox::skins {

/// The skins that the player holds, as the client's image resources list them: {"id", "status"} each.
Json imageResources(Context& c);

}  // namespace sandbox::skins
