#pragma once

#include <cstdint>

namespace engine {
class Node;
}

/// The camera mask of panels: 16 while the main scene draws them with its interface camera, else 1.
uint16_t uiCameraMask();
/// Gives the node and all its children that mask.
void applyUICameraMask(engine::Node* node);
