#pragma once

#include <string>

#include "Sandbox/Context.h"
#include "Sandbox/Json.h"

// The kingdom's annals: what happened first or greatest on the server, kept for all players in world("annals"), which
// "ga" lists newest first. Other features write a record when such a thing happens.

namespace sandbox::annals {

/// Records an event that happens now: the text keys of its title and text, the words that fill their placeholders,
/// and a picture. Returns the record.
Json& record(Context& c, const std::string& nameKey, const std::string& desKey, Json nameParams, Json desParams,
             const std::string& image = "");

}  // namespace sandbox::annals
