#pragma once

#include <string>

#include "Engine/Scene/Scene.h"

namespace test {

/// The main scene with a panel of buttons under its popup layer, named "PopupSample". With a page, that popup opens
/// as soon as the popup layer is there, and its window takes the page's name.
engine::Scene* createPopupSample(const std::string& page = "");

}  // namespace test
