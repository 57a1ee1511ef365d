#pragma once

#include "Sandbox/Context.h"

// What the other features need of the alliances' recruiting (AllianceRecruiting.cpp).

namespace sandbox::recruiting {

/// A lord as the player search and the recruits' list show him to the player (`c`): his name, headline, face, city
/// level, power and kills, his alliance, and the invitation of the player's alliance that waits for him and the entry
/// that bars him on its blacklist, each 0 for none.
Json searchResult(Context& c, const std::string& uid);

}  // namespace sandbox::recruiting
