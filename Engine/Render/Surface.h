#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Geometry.h"
#include "Engine/Render/GlName.h"
#include "Engine/Render/Image.h"

struct SDL_Window;

namespace engine {

/// The bits of a surface's buffers.
struct SurfaceFormat {
    int32_t red = 8, green = 8, blue = 8, alpha = 8;
    int32_t depth = 24, stencil = 8;
    int32_t samples = 0;
};

/// An OpenGL ES 2 context and what it draws on: a window, or memory. One exists at a time. It is no singleton, so that
/// one context can serve many tests.
class Surface : public Tracked {
public:
    /// A resizable window of this shape, made smaller if the display needs it. Null, with the reason logged, on
    /// failure.
    static std::unique_ptr<Surface> openWindow(const std::string& title, Size size, const SurfaceFormat& format = {});
    /// Needs no display.
    static std::unique_ptr<Surface> openOffscreen(Size pixels);
    ~Surface() override;

    /// In pixels.
    Size getSize() const;
    void resize(Size size);
    /// Pixels to one unit of the window's mouse coordinates.
    float getPixelDensity() const;
    bool isOffscreen() const { return offscreen_; }

    uint32_t getFramebuffer() const { return framebuffer_.get(); }
    /// Ends with the context, and all OpenGL objects with it.
    Lifeline getContextLifeline() const { return contextLife_->lifeline(); }
    /// Replaces a lost context. Textures and programs come back by themselves.
    bool recreateContext();
    void present();
    /// What was drawn; for a window, only before present().
    Image readPixels() const;

private:
    Surface() = default;
    bool open(const std::string& title, Size size, const SurfaceFormat& format);
    void allocateBuffers();

    bool offscreen_ = false;
    Size offscreenSize_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Tracked> contextLife_;
    GlName framebuffer_{GlName::Kind::Framebuffer};
    GlName color_{GlName::Kind::Renderbuffer};
    GlName depthStencil_{GlName::Kind::Renderbuffer};
};

}  // namespace engine
