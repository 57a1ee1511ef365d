/*
 * Equips framebuffers with depth and stencil storage and reads their pixels back into pictures.
 * Both functions change OpenGL bindings and leave them so: the new renderbuffer, or the
 * framebuffer that was read, stays bound.
 */
#include "Engine/Render/Framebuffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

void attachDepthAndStencil(GlName& buffer, Lifeline context, int32_t width, int32_t height) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.create(std::move(context)));
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    // One packed renderbuffer serves both attachment points, as OpenGL ES 2 has no combined one.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer.get());
}

Image readFramebuffer(uint32_t framebuffer, int32_t width, int32_t height) {
    // Read into the picture's own bytes, which the read fills whole, and turned top side up in place.
    Pixels pixels{std::max(width, 0), std::max(height, 0)};
    const size_t pitch = size_t(pixels.width) * 4;
    pixels.rgba.resize(pitch * size_t(pixels.height));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    std::vector<uint8_t> row(pitch);
    // OpenGL returns the bottom row first, so rows swap from the outside in: of 5 rows, 0 and 4,
    // then 1 and 3, while row 2 stays.
    for (int32_t top = 0, bottom = pixels.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = pixels.rgba.data() + pitch * size_t(top);
        uint8_t* lower = pixels.rgba.data() + pitch * size_t(bottom);
        std::memcpy(row.data(), upper, pitch);
        std::memcpy(upper, lower, pitch);
        std::memcpy(lower, row.data(), pitch);
    }
    return Image(std::move(pixels));
}

}  // namespace engine
