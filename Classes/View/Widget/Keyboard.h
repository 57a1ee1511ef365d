#pragma once

#include <optional>

#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Plugin/Value.h"

/// The keyboard's height in design points, from the pixels of `note::kUiKeyboardDidShow`. None when the height or
/// either side of the screen is missing, or a side is 0.
std::optional<float> keyboardHeightOf(const ValueMap& info);

/// Marks an input bar that rides on top of the soft keyboard.
void setKeyboardBarShown(bool shown);
bool isKeyboardBarShown();
