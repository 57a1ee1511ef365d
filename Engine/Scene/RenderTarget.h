#pragma once

#include "Engine/Render/Texture.h"

namespace engine {

class Node;

/// A texture to draw nodes into, at one pixel a point. What was drawn is lost with the context.
class RenderTarget : public Object {
public:
    RenderTarget(int32_t width, int32_t height);
    static RenderTarget* create(int32_t width, int32_t height) { return make<RenderTarget>(width, height); }

    void clear(Color color = colors::kClear);
    /// Draws a subtree at once, whatever its camera masks, as if the target's bottom-left corner were at `origin` in
    /// the space of the node's parent.
    void draw(Node* node, Vec2 origin = {});
    /// Transparent if there is no surface.
    Image readPixels();
    Texture* getTexture() const { return texture_; }

private:
    /// Makes the framebuffer if need be; false without a surface.
    bool prepare();

    Ref<Texture> texture_;
    GlName framebuffer_{GlName::Kind::Framebuffer};
    GlName depthStencil_{GlName::Kind::Renderbuffer};
};

}  // namespace engine
