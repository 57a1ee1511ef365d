#pragma once

#include <string>

#include "Engine/Scene/Scene.h"

namespace test {

/// The main scene with its menu in one of the scene's modes: "HudCity", "HudWorldMap", "HudKingdomMap",
/// "HudServerMap" and "HudFullScreenMap", the full-screen world map. The menu takes the page's name once it is set.
engine::Scene* createHudSample(const std::string& page);

}  // namespace test
