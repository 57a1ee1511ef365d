#pragma once

#include <string>

#include "Engine/Core/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace test {

/// The middle of the node's box, in world space.
engine::Vec2 worldMiddleOf(const engine::Node* node);
/// The first visible node of this name at or under `root`, depth-first in child order; null for none.
engine::Node* shownNamed(engine::Node* root, const std::string& name);

}  // namespace test
