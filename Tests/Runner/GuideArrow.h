#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace test {

/// Where the tip of the guide's arrow lies on the screen: the side of the arrow's box that faces its target, where the
/// guide places it and where its bob comes back to. None while the guide shows no arrow.
std::optional<engine::Vec2> guideArrowTip();

/// What is wrong with the arrow's tip for a figure of the city: empty when a tap at the tip would reach the figure,
/// drawn in front there and clear of the menus; otherwise where the tip lies and what a tap there reaches.
std::string arrowMissesFigure(engine::Sprite& figure, const std::string& what);

/// The same for a widget: the tip lies within its box where it is shown.
std::string arrowMissesWidget(const engine::Node& widget, const std::string& what);

}  // namespace test
