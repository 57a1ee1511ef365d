/*
 * Draws node trees into a texture through a framebuffer and reads the result back as an image.
 * Clearing, drawing and reading all go through prepare() first, so the framebuffer comes into
 * being at the first of them that finds a surface; without one, clearing and drawing do nothing.
 */
#include "Engine/Scene/RenderTarget.h"

#include <GLES2/gl2.h>

#include "Engine/Render/Framebuffer.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Node.h"

namespace engine {
namespace {

void unpremultiply(Image& image) {
    for (uint8_t *pixel = image.getData(), *end = pixel + image.getPixels().rgba.size(); pixel < end; pixel += 4) {
        const int32_t alpha = pixel[3];
        // Alpha 0 would divide by zero, and 255 would change nothing.
        if (alpha == 0 || alpha == 255) continue;
        // Half of alpha is added to round to the nearest: 64 at alpha 128 becomes 128. The cap
        // holds a channel that exceeds its alpha, which would otherwise wrap in uint8_t.
        for (int32_t i = 0; i < 3; ++i) pixel[i] = uint8_t(std::min(255, (pixel[i] * 255 + alpha / 2) / alpha));
    }
}

}  // namespace

// A side of zero or less becomes 1, so the texture is never empty.
RenderTarget::RenderTarget(int32_t width, int32_t height)
    : texture_(
          makeRef<Texture>(Image(std::clamp(width, 1, Pixels::kMaxSide), std::clamp(height, 1, Pixels::kMaxSide)))) {}

bool RenderTarget::prepare() {
    const Renderer& renderer = *Renderer::getInstance();
    if (!renderer.getSurface()) return false;
    if (framebuffer_.get()) return true;
    texture_->bind();
    // Binding has to precede the attachment below, which goes to whichever framebuffer is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.create(renderer.getContextLifeline()));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getGlName(), 0);
    attachDepthAndStencil(depthStencil_, renderer.getContextLifeline(), texture_->getPixelsWide(),
                          texture_->getPixelsHigh());
    return true;
}

void RenderTarget::clear(Color color) {
    if (prepare()) Renderer::getInstance()->clear(framebuffer_.get(), color);
}

void RenderTarget::draw(Node* node, Vec2 origin) {
    if (!node || !prepare()) return;
    // Upside down, because a texture's first row is its top one.
    const Size size = texture_->getContentSize();
    // In a target 100 high, y = 100 lands at 0 and y = 0 at 100. glReadPixels starts from row 0,
    // so readPixels() gets the top row first and need not flip the image.
    const Matrix projection = orthographicProjection(size) * Transform{.yy = -1, .ty = size.height};
    Renderer& renderer = *Renderer::getInstance();
    renderer.beginPass({framebuffer_.get(), {0, 0, texture_->getPixelsWide(), texture_->getPixelsHigh()}, projection});
    node->visit(renderer, Transform::translation(-origin.x, -origin.y));
    renderer.endPass();
}

Image RenderTarget::readPixels() {
    Image image(texture_->getPixelsWide(), texture_->getPixelsHigh());
    if (!prepare()) return image;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glReadPixels(0, 0, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    unpremultiply(image);
    return image;
}

}  // namespace engine
