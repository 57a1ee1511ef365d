#pragma once

#include "Engine/Scene/Scene.h"

namespace test {

/// The main scene with a panel of buttons under its popup layer, named "PopupSample": each opens one kind of popup.
engine::Scene* createPopupSample();

}  // namespace test
