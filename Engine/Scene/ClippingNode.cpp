/*
 * Limits the drawing of a node's children, either to a rectangle or by the shape of a stencil
 * node. The stencil hangs under a holder that is no child, so `ClippingNode` passes entering,
 * leaving and cleanup on to it by hand.
 */
#include "Engine/Scene/ClippingNode.h"

#include "Engine/Render/Renderer.h"

namespace engine {

bool ClippingRectNode::init(const Rect& region) {
    region_ = region;
    return true;
}

void ClippingRectNode::drawTree(Renderer& renderer, const Transform& transform) {
    // Pushed and popped around the whole subtree, so that siblings drawn later are not clipped.
    renderer.pushClipRect(transform, region_);
    Node::drawTree(renderer, transform);
    renderer.popClipRect();
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the present stencil again must not remove it from the holder.
    if (stencil && stencil->getParent() == holder_) return;
    holder_->removeAllChildren();
    stencil_ = stencil;
    if (stencil) holder_->addChild(stencil);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // Entering may already have taken this node out again; the holder then stays out too.
    if (isRunning()) holder_->onEnter();
}

void ClippingNode::onExit() {
    holder_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    holder_->cleanup();
    Node::cleanup();
}

void ClippingNode::drawTree(Renderer& renderer, const Transform& transform) {
    // Visiting the holder with this node's transform places the stencil in this node's space.
    renderer.drawStencilled([&] { holder_->visit(renderer, transform); }, [&] { Node::drawTree(renderer, transform); },
                            inverted_, alphaThreshold_);
}

}  // namespace engine
