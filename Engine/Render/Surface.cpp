#include "Engine/Render/Surface.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Render/Framebuffer.h"
#include "Engine/Render/Texture.h"

namespace engine {
namespace {

/// Leaves room for the title bar and the desktop's panels.
constexpr float kLargestShareOfDisplay = 0.9f;
constexpr int kSmallestWindowSide = 160;

Size fitToDisplay(Size size) {
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) return size;
    const float room = std::min(display.w / size.width, display.h / size.height) * kLargestShareOfDisplay;
    return size * std::min(room, 1.0f);
}

/// Where no display answers, the video layer falls back to one of these, and a window would be drawn for nobody.
bool drawsUnseen(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy";
}

void requestFormat(const SurfaceFormat& format) {
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, format.red},
        {SDL_GL_GREEN_SIZE, format.green},
        {SDL_GL_BLUE_SIZE, format.blue},
        {SDL_GL_ALPHA_SIZE, format.alpha},
        {SDL_GL_DEPTH_SIZE, format.depth},
        {SDL_GL_STENCIL_SIZE, format.stencil},
        {SDL_GL_MULTISAMPLEBUFFERS, format.samples > 0},
        {SDL_GL_MULTISAMPLESAMPLES, format.samples},
    };
    for (const auto& [attribute, value] : attributes) SDL_GL_SetAttribute(attribute, value);
}

/// Whether the context's pictures are drawn by the processor. Mesa's software rasterisers read a texel of Etc1 blocks
/// through their slow path: the developed city's frame waited 7 to 12 ms for them against 2.4 to 4.7 ms with its ground
/// in 16-bit pixels. There the blocks are decoded once as they load, as where the context cannot read them at all.
bool isSoftwareRasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string_view name(renderer);
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

}  // namespace

std::unique_ptr<Surface> Surface::openWindow(const std::string& title, Size size, const SurfaceFormat& format) {
    std::unique_ptr<Surface> surface(new Surface());
    return surface->open(title, size, format) ? std::move(surface) : nullptr;
}

std::unique_ptr<Surface> Surface::openOffscreen(Size pixels) {
    std::unique_ptr<Surface> surface(new Surface());
    surface->offscreen_ = true;
    surface->offscreenSize_ = pixels;
    return surface->open("", pixels, {}) ? std::move(surface) : nullptr;
}

bool Surface::open(const std::string& title, Size size, const SurfaceFormat& format) {
    if (offscreen_) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Nobody would read the quit event that an interrupt is turned into.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (!offscreen_ && drawsUnseen(SDL_GetCurrentVideoDriver())) {
            log("there is no display to show the window on");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        requestFormat(format);
        const Size shown = offscreen_ ? Size(1, 1) : fitToDisplay(size);
        const Uint32 flags = offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::lround(shown.width), std::lround(shown.height), SDL_WINDOW_OPENGL | flags);
    }
    if (window_ && !offscreen_) SDL_SetWindowMinimumSize(window_, kSmallestWindowSide, kSmallestWindowSide);
    if (window_ && recreateContext()) return true;
    log("cannot open a surface to draw on: %s", SDL_GetError());
    return false;
}

SharedContext::~SharedContext() { close(); }

bool SharedContext::run(const std::function<void(Lifeline context)>& work) {
    {
        std::unique_lock lock(frameMutex_);
        const uint64_t seen = framesShown_;
        frameShown_.wait_for(lock, kFramePatience, [&] { return framesShown_ != seen || drawingWaits_; });
    }
    std::lock_guard lock(mutex_);
    // What was current on this thread is again afterwards: nothing, on a thread of its own.
    SDL_Window* const window = SDL_GL_GetCurrentWindow();
    const SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) return false;
    work(lifeline_);
    // The drawing thread takes what was made only after this: without a fence of its own in the driver, finishing is
    // what says that the objects are complete.
    glFinish();
    SDL_GL_MakeCurrent(context ? window : window_, context);
    // The video layer keeps what is current for each thread, and frees it only for threads of its own making.
    if (!context) SDL_TLSCleanup();
    return true;
}

void SharedContext::setDrawingWaits(bool waits) {
    {
        std::lock_guard lock(frameMutex_);
        drawingWaits_ = waits;
    }
    frameShown_.notify_all();
}

void SharedContext::frameShown() {
    {
        std::lock_guard lock(frameMutex_);
        ++framesShown_;
    }
    frameShown_.notify_all();
}

void SharedContext::close() {
    std::lock_guard lock(mutex_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

std::shared_ptr<SharedContext> Surface::getSharedContext() {
    if (shared_ || sharingFailed_ || !context_) return shared_;
    // Of the window's format, so that the driver lets the two share.
    SDL_Window* hidden = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    void* context = hidden ? SDL_GL_CreateContext(hidden) : nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Making it made it current here.
    SDL_GL_MakeCurrent(window_, context_);
    if (!context) {
        log("cannot make a context that shares with the surface's: %s", SDL_GetError());
        if (hidden) SDL_DestroyWindow(hidden);
        sharingFailed_ = true;
        return nullptr;
    }
    shared_.reset(new SharedContext(hidden, context, getContextLifeline()));
    return shared_;
}

void Surface::closeSharedContext() {
    if (shared_) shared_->close();
    shared_.reset();
    sharingFailed_ = false;
}

Surface::~Surface() {
    contextLife_.reset();
    closeSharedContext();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Surface::recreateContext() {
    contextLife_ = std::make_unique<Tracked>();
    closeSharedContext();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    Texture::setCardBlocksRead(SDL_GL_ExtensionSupported("GL_OES_compressed_ETC1_RGB8_texture") &&
                               !isSoftwareRasteriser());
    // The director paces the frames; waiting for the display as well would halve their rate.
    SDL_GL_SetSwapInterval(0);
    if (offscreen_) allocateBuffers();
    return true;
}

void Surface::allocateBuffers() {
    const auto width = int32_t(offscreenSize_.width), height = int32_t(offscreenSize_.height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.create(getContextLifeline()));
    glBindRenderbuffer(GL_RENDERBUFFER, color_.create(getContextLifeline()));
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
    attachDepthAndStencil(depthStencil_, getContextLifeline(), width, height);
}

Size Surface::getSize() const {
    if (offscreen_) return offscreenSize_;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return Size(std::max(width, 1), std::max(height, 1));
}

void Surface::resize(Size size) {
    if (!offscreen_) return SDL_SetWindowSize(window_, int(size.width), int(size.height));
    if (std::exchange(offscreenSize_, size) != size) allocateBuffers();
}

float Surface::getPixelDensity() const {
    if (offscreen_) return 1;
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return getSize().width / std::max(width, 1);
}

void Surface::present() {
    if (offscreen_) {
        glFinish();
    } else {
        SDL_GL_SwapWindow(window_);
    }
    if (shared_) shared_->frameShown();
}

Image Surface::readPixels() const {
    return readFramebuffer(getFramebuffer(), int32_t(getSize().width), int32_t(getSize().height));
}

}  // namespace engine
