#pragma once

#include <string>

#include "Engine/Scene/Scene.h"

namespace test {

/// The loading scene held still at a page: "LoadingScene<percent>" shows the bar at that percent, and
/// "LoadingNetworkError", "LoadingMaintenance" and "LoadingVersion" show that alert. The layer takes the page's name.
engine::Scene* createLoadingSample(const std::string& page);

}  // namespace test
