#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace test {

/// The HUD's side buttons with their countdowns and badges, and the windows that they open: "SideButtons",
/// "SideRateWindow", "SideFacebookLike" and "SideFbGold".
engine::Scene* createSideButtonsSample(const std::string& page);

}  // namespace test
