#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the other features need of the alliances' blacklists (AllianceBlacklists.cpp).

namespace sandbox::blacklists {

/// The entry that bars the player from the alliance, 0 for none.
int64_t entryOfUser(Context& c, const std::string& allianceId, const std::string& uid);
/// The entry that bars the other alliance from the alliance, 0 for none.
int64_t entryOfAlliance(Context& c, const std::string& allianceId, const std::string& otherId);

}  // namespace sandbox::blacklists
