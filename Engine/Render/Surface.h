#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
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

/// A second context that shares its objects with a surface's, for a thread other than the one that draws: what is made
/// in it, such as a texture uploaded beside the decoding of its picture, belongs to the drawing context as well. One
/// thread uses it at a time. It closes with the surface's context, and what was made in it ends with that context.
class SharedContext {
public:
    SharedContext(const SharedContext&) = delete;
    SharedContext& operator=(const SharedContext&) = delete;
    ~SharedContext();

    /// How long `run` waits for the drawing thread to show a frame.
    static constexpr std::chrono::milliseconds kFramePatience{40};

    /// Runs `work` with the context current on the calling thread, then waits until the driver has done all that it
    /// asked, so that the drawing context may use what it made from then on. `context` is the lifeline to make OpenGL
    /// objects with. False, without running it, once the context is closed. Any thread.
    ///
    /// The driver lets one context at a time at the pictures that they share, so that a drawing thread that draws
    /// while a large picture goes to the card waits for it; and while a frame is drawn, the driver's own threads take
    /// every core that the game has. So the work starts as soon as the drawing thread has shown its next frame, which
    /// leaves it the longest time before the driver and that thread draw again; or after `kFramePatience` where no
    /// frame comes.
    bool run(const std::function<void(Lifeline context)>& work);

    /// The drawing thread waits for the work that other threads run here (`waits`), or has stopped waiting: while it
    /// waits it shows no frame, and `run` starts at once rather than after `kFramePatience`. Main thread.
    void setDrawingWaits(bool waits);

private:
    friend class Surface;
    SharedContext(SDL_Window* window, void* context, Lifeline lifeline)
        : window_(window), context_(context), lifeline_(std::move(lifeline)) {}
    /// Waits for a thread that runs work in it. Main thread.
    void close();
    /// The drawing thread has shown a frame. Main thread.
    void frameShown();

    std::mutex frameMutex_;
    std::condition_variable frameShown_;
    uint64_t framesShown_ = 0;
    bool drawingWaits_ = false;
    std::mutex mutex_;
    /// Hidden: what the context is made current on, as a surface of its own.
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Lifeline lifeline_;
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
    /// The context that shares objects with this one, made when first asked for; null if the driver cannot make it.
    /// A context that replaces this one has another. Main thread.
    std::shared_ptr<SharedContext> getSharedContext();
    /// That context if it has been made; null otherwise. Main thread.
    const std::shared_ptr<SharedContext>& findSharedContext() const { return shared_; }
    void present();
    /// What was drawn; for a window, only before present().
    Image readPixels() const;

private:
    Surface() = default;
    bool open(const std::string& title, Size size, const SurfaceFormat& format);
    void allocateBuffers();
    void closeSharedContext();

    bool offscreen_ = false;
    Size offscreenSize_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Tracked> contextLife_;
    std::shared_ptr<SharedContext> shared_;
    /// Whether the driver refused the shared context for this one.
    bool sharingFailed_ = false;
    GlName framebuffer_{GlName::Kind::Framebuffer};
    GlName color_{GlName::Kind::Renderbuffer};
    GlName depthStencil_{GlName::Kind::Renderbuffer};
};

}  // namespace engine
