#include "Engine/Render/Framebuffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <memory>

namespace engine {

void attachDepthAndStencil(GlName& buffer, Lifeline context, int32_t width, int32_t height) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.create(std::move(context)));
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer.get());
}

Image readFramebuffer(uint32_t framebuffer, int32_t width, int32_t height) {
    Image image(width, height);
    const size_t pitch = size_t(width) * 4;
    const auto bottomUp = std::make_unique<uint8_t[]>(pitch * height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.get());
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(image.getData() + pitch * row, &bottomUp[pitch * (height - 1 - row)], pitch);
    }
    return image;
}

}  // namespace engine
