#pragma once

#include <cstdint>

namespace engine {
class Node;
}

/// The camera mask of panels: 16 while the main scene draws them with its interface camera, else 1.
uint16_t uiCameraMask();
/// Gives the node and all its children that mask.
void applyUICameraMask(engine::Node* node);
/// Gives that mask to the node and to those of its children that the default camera draws, and leaves a child that a
/// camera of its own draws, as a hero's model, as it is. What is added to them later takes it from its parent.
void liftToUICamera(engine::Node* node);
