#pragma once

#include "Engine/Render/GlName.h"
#include "Engine/Render/Image.h"

namespace engine {

/// Gives the bound framebuffer 24 bits of depth and 8 of stencil, held by `buffer`.
void attachDepthAndStencil(GlName& buffer, Lifeline context, int32_t width, int32_t height);

/// A framebuffer's pixels as they are stored, with the row that was drawn topmost first.
Image readFramebuffer(uint32_t framebuffer, int32_t width, int32_t height);

}  // namespace engine
