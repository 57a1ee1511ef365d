#include "Engine/Scene/ParallaxNode.h"

namespace engine {

void ParallaxNode::addChild(Node* child, int32_t localZOrder, Vec2 ratio, Vec2 offset) {
    addChild(child, localZOrder);
    planes_.push_back({child, ratio, offset});
}

void ParallaxNode::drawTree(Renderer& renderer, const Transform& transform) {
    std::erase_if(planes_, [this](const Plane& plane) { return !plane.node || plane.node->getParent() != this; });
    // Measured in this node's own space, so that the rates hold at any zoom.
    const Vec2 scrolled = transform.inverse().apply(Vec2());
    for (const auto& [node, ratio, offset] : planes_) {
        node->setPosition(offset + Vec2(scrolled.x * (1 - ratio.x), scrolled.y * (1 - ratio.y)));
    }
    Node::drawTree(renderer, transform);
}

}  // namespace engine
