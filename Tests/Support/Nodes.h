#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace test {

/// The node's class, without its namespace's mangling.
const std::string& className(const engine::Node& node);

/// The node's name, or its class if it has none.
std::string describe(const engine::Node& node);

/// What a player sees of a row, a sorted line for each visible node under it: where it lies in the row, how large, its
/// colour and opacity, what it says or shows, and whether it is lit and takes taps. Two rows that look alike have
/// the same lines.
std::vector<std::string> rowLook(engine::Node& row);

/// The middle of the node's box, in world space.
engine::Vec2 worldMiddleOf(const engine::Node* node);
/// The first visible node of this name at or under `root`, depth-first in child order; null for none.
engine::Node* shownNamed(engine::Node* root, const std::string& name);

}  // namespace test
