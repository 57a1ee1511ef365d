#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

/// Shows its children only within a rectangle of its own space.
class ClippingRectNode : public Node {
public:
    CREATE_WITH_INIT(ClippingRectNode)
    bool init(const Rect& region = {});

    const Rect& getClippingRegion() const { return region_; }
    void setClippingRegion(const Rect& region) { region_ = region; }
    bool clipsAway(Vec2 worldPoint) const override { return !region_.contains(convertToNodeSpace(worldPoint)); }

protected:
    void drawTree(Renderer& renderer, const Transform& transform) override;

private:
    Rect region_;
};

/// Shows its children only where another node, the stencil, would draw.
class ClippingNode : public Node {
public:
    CREATE_WITH_INIT(ClippingNode)
    bool init(Node* stencil = nullptr);

    /// It is placed in this node's space and runs actions while this node runs, but is no child.
    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    /// Shows the children everywhere else.
    void setInverted(bool inverted) { inverted_ = inverted; }
    /// Below 1, only the stencil's pixels of greater alpha count; at 1, its whole shapes.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    void drawTree(Renderer& renderer, const Transform& transform) override;

private:
    /// The stencil's parent, so that it can be replaced or remove itself like any other node.
    Ref<Node> holder_ = makeRef<Node>();
    Weak<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace engine
