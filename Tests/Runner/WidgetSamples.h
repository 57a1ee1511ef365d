#pragma once

#include "Engine/Scene/Scene.h"

namespace test {

/// The search line and the two keyboard bars, as their screens show them; the root is named "InputWidgets".
engine::Scene* createInputSample();
/// The player's resources in a ticker, and item rows of the bag, the shops and a use list: "ItemRows".
engine::Scene* createItemRowSample();
/// A chest, an equipment item, the free energy and the alliance's soul summons: "ItemRowsSpecial".
engine::Scene* createSpecialItemRowSample();

}  // namespace test
