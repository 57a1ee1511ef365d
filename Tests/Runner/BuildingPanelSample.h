#pragma once

#include <string>

#include "Classes/View/MainScene.h"

namespace test {

/// What the command panel is handed for a gallery page over the logged-in player's city: "NewBuildingUpgradeLayer"
/// (a farm on a free plot), "NewBuildingUpgradeLayerUpgrade" (the headquarters), "NewBuildingUpgradeLayerShort" (the
/// same with too little wood) and "NewBuildingUpgradeLayerResearch" (the academy's first science).
MainScene::ScreenStep prepareBuildingPanel(const std::string& page);

}  // namespace test
