#pragma once

#include <string>

#include "Engine/Scene/Scene.h"

namespace test {

/// The main scene with the common popup layer, for the pages that show what no window holds: the item tip's page shows
/// the tip on the popup layer once it is there, and the pictures' page its sheet.
engine::Scene* createCommonPopupSample(const std::string& page);

}  // namespace test
