#pragma once

#include "Sandbox/Context.h"

// What the other features need of the settings that the game keeps on the server (Profile.cpp).

namespace sandbox::preferences {

/// Whether the lord lets his allies see where his city stands, as he has set it; a lord who has not set it does.
bool showsPosition(const Context& lord);

}  // namespace sandbox::preferences
