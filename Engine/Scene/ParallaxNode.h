#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

/// Lets children follow the scrolling of its ancestors at rates of their own, which looks like depth.
class ParallaxNode : public Node {
public:
    CREATE_WITH_INIT(ParallaxNode)

    using Node::addChild;
    /// When this node moves on the screen, the child moves `ratio` times as far. It stands at `offset` while this node
    /// is at the screen's origin.
    void addChild(Node* child, int32_t localZOrder, Vec2 ratio, Vec2 offset);

protected:
    void drawTree(Renderer& renderer, const Transform& transform) override;

private:
    struct Plane {
        Weak<Node> node;
        Vec2 ratio;
        Vec2 offset;
    };

    std::vector<Plane> planes_;
};

}  // namespace engine
