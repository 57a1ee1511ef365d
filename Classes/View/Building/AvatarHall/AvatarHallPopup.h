#pragma once

#include <string>

#include "Engine/Core/Geometry.h"
#include "Engine/Forward.h"

// What the avatar hall's two popups share: the dimming mask and the window in the middle.
namespace avatar_hall {

/// The black mask over the whole screen, hidden until a window shows.
engine::ColorLayer* addMask(engine::Node* layer);
/// Loads the window into an empty slot once and puts it in the middle, a little above the centre; shows it and the
/// mask.
void showWindow(engine::Node* layer, engine::Widget*& window, const std::string& layout, engine::Node* mask);

}  // namespace avatar_hall
