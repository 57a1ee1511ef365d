#pragma once

#include <string>

#include "Engine/Scene/Scene.h"

namespace test {

/// The loading scene held still, its bar at `percent`: a real start's bar moves on with every tick once the login has
/// begun, and stands still only below 30 while the status is awaited and full while the content is. The layer takes
/// the page's name.
engine::Scene* createLoadingSample(const std::string& page, float percent);

}  // namespace test
