#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"

class BuildingPosition;
namespace engine {
class Sprite;
class Touch;
class Widget;
}  // namespace engine

// Small pieces that the city's sprites share.

/// A holder with an image widget named "image" of that picture, anchored middle-bottom.
engine::Widget* imageBubble(const std::string& picture);
/// The sprite is visible, the touch lies in its rectangle and on its picture.
bool isHit(engine::Sprite* sprite, engine::Touch* touch);
/// "x,y" of a map point, as integers.
std::string mapPointText(engine::Vec2 point);
/// The numbers of the plot's position sign.
std::vector<float> signNumbers(const BuildingPosition& plot);
/// Its first two, when it has exactly two.
std::optional<engine::Vec2> positionSign(const BuildingPosition& plot);
