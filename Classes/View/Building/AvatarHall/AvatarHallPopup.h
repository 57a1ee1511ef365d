#pragma once

#include <string>

#include "Engine/Core/Geometry.h"

namespace engine {
class ColorLayer;
class Node;
class Sprite;
class Widget;
}  // namespace engine

// What the avatar hall's two popups share: the dimming mask, the window in the middle and the turning wait mark.
namespace avatar_hall {

inline constexpr int32_t kSpinnerTag = 33567;
inline constexpr int32_t kSpinnerZOrder = 2147473647;

/// The black mask over the whole screen, hidden until a window shows.
engine::ColorLayer* addMask(engine::Node* layer);
/// Loads the window into an empty slot once and puts it in the middle, a little above the centre; shows it and the
/// mask.
void showWindow(engine::Node* layer, engine::Widget*& window, const std::string& layout, engine::Node* mask);
/// The wait mark, centred at the position in the parent, with the given scale.
engine::Sprite* addSpinner(engine::Node* parent, engine::Vec2 position, engine::Vec2 scale);
/// Turns the wait mark by one frame's step.
void turnSpinner(engine::Sprite* spinner);

}  // namespace avatar_hall
