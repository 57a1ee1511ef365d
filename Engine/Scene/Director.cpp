/*
 * Drives the process's frames: it launches the application, then polls input, ticks and waits
 * until the loop is ended. A tick advances actions and scheduled work, enters a queued scene,
 * draws and presents, and then drains the release pool. Scene changes are merely queued by
 * `replaceScene`, so a running scene is not torn down in the middle of an update. The design size,
 * fitted into the surface, determines the viewport, the projection and the conversion of input
 * positions.
 */
#include "Engine/Scene/Director.h"

#include <SDL.h>

#include <thread>

#include "Engine/Animation/ActionManager.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/PictureSweep.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/StatsOverlay.h"
#include "Engine/Scene/WindowInput.h"

namespace engine {
namespace {

constexpr double kMicrosecondsPerSecond = 1e6;
/// How much of each new frame's time goes into the shown rate.
constexpr float kRateSmoothing = 0.1f;

}  // namespace

Director::Director() = default;

Director::~Director() { leaveScene(); }

void Director::init() {
    // The scene leaves while every singleton that its nodes may call still exists.
    onShutDown([] {
        getInstance()->nextScene_ = nullptr;
        getInstance()->leaveScene();
    });
}

bool Director::launch(Application& application) {
    // Set before `onLaunch`, so that a window opened there gets the application's surface format.
    application_ = &application;
    return application.onLaunch();
}

int Director::run(Application& application) {
    if (!launch(application) || !getSurface()) return EXIT_FAILURE;
    WindowInput input;
    int64_t lastTickUs = Clock::steadyUs();
    // Pacing follows real time even where the game's clock is stopped.
    auto due = std::chrono::steady_clock::now();
    while (!ended_) {
        // Read before polling: if input sets the animation going again, the first tick counts zero
        // seconds rather than time spent standing still.
        const bool wasAnimating = animating_;
        input.poll();
        const int64_t nowUs = Clock::steadyUs();
        const int64_t elapsedUs = nowUs - std::exchange(lastTickUs, nowUs);
        tick(wasAnimating ? float(elapsedUs / kMicrosecondsPerSecond) : 0);
        // A late frame moves the schedule on instead of being made up for by a burst. At an
        // interval of 1/60 s, a frame of 5 ms waits about 11.7 ms more, while one of 40 ms is
        // followed at once by the next.
        due = std::max(due + std::chrono::microseconds(std::lround(interval_ * kMicrosecondsPerSecond)),
                       std::chrono::steady_clock::now());
        awaitFrame(due);
    }
    application_ = nullptr;
    return EXIT_SUCCESS;
}

void Director::awaitFrame(std::chrono::steady_clock::time_point due) {
    // Until the frame is due, what other threads hand over runs as it comes, and what that queues in its turn: a chain
    // of loads or replies, each started by the one before it, then waits for no frame between its links. Without
    // frames nothing runs, as in the frames themselves.
    Scheduler* scheduler = Scheduler::getInstance();
    while (animating_ && !ended_ && scheduler->awaitTask(due)) scheduler->runTasks();
    // Takes up the wait where the loop did not run or stopped early, so that the process does not
    // spin while nothing is animated.
    std::this_thread::sleep_until(due);
}

void Director::enterBackground() {
    // Repeated notices do nothing, so each change of state is announced once.
    if (std::exchange(inBackground_, true)) return;
    EventDispatcher::getInstance()->cancelTouches();
    EventDispatcher::getInstance()->dispatchCustomEvent(events::kToBackground);
    if (AudioEngine* audio = AudioEngine::findInstance()) audio->enterBackground();
    if (application_) application_->onEnterBackground();
}

void Director::enterForeground() {
    if (!std::exchange(inBackground_, false)) return;
    EventDispatcher::getInstance()->dispatchCustomEvent(events::kToForeground);
    // Before the application, which pauses again what the player has switched off.
    if (AudioEngine* audio = AudioEngine::findInstance()) audio->enterForeground();
    if (application_) application_->onEnterForeground();
}

Surface* Director::getSurface() const { return Renderer::getInstance()->getSurface(); }

void Director::setSurface(Surface* surface) { Renderer::getInstance()->setSurface(surface); }

bool Director::openWindow(const std::string& title, Size size) {
    window_ = Surface::openWindow(title, size, application_ ? application_->getSurfaceFormat() : SurfaceFormat());
    setSurface(window_.get());
    return window_ != nullptr;
}

PixelRect Director::getViewport() const {
    const Size screen = getSurface() ? getSurface()->getSize() : designSize_;
    // The smaller factor fits the whole design area in and leaves bars on the other axis: 1000 x
    // 500 on a 1600 x 1000 screen scales by 1.6 to 1600 x 800, at (0, 100).
    const float scale = std::min(screen.width / designSize_.width, screen.height / designSize_.height);
    const auto width = int32_t(std::lround(designSize_.width * scale));
    const auto height = int32_t(std::lround(designSize_.height * scale));
    // At least one pixel each way, since `convertPixelToWorld` divides by these sizes.
    return {(int32_t(screen.width) - width) / 2, (int32_t(screen.height) - height) / 2, std::max(width, 1),
            std::max(height, 1)};
}

Size Director::getFrameSize() const {
    // Until the application has chosen a design size, it is the screen that it asks about.
    if (!hasDesignSize_ && getSurface()) return getSurface()->getSize();
    const PixelRect viewport = getViewport();
    return Size(viewport.width, viewport.height);
}

void Director::setDesignWidth(float width) {
    const Size screen = getSurface() ? getSurface()->getSize() : designSize_;
    // Taking the screen's proportions leaves no bars: a width of 1000 on 1600 x 1000 gives a
    // height of 625. The height is not worked out again if the screen changes later.
    setDesignResolutionSize({width, width * screen.height / screen.width});
}

void Director::setDesignResolutionSize(Size size) {
    // `getViewport` divides by both sides, so a size without area is ignored and the former one
    // stays.
    if (size.width <= 0 || size.height <= 0) return;
    designSize_ = size;
    hasDesignSize_ = true;
}

Vec2 Director::convertPixelToWorld(Vec2 pixel) const {
    const PixelRect view = getViewport();
    const float screenHeight = getSurface() ? getSurface()->getSize().height : designSize_.height;
    // Pixel rows count downwards and world y upwards, hence the flip. With a design of 1000 x 500
    // on 1600 x 1000, pixel (800, 500) gives (500, 250); pixels in the bars land outside the
    // design area.
    return {(pixel.x - view.x) * designSize_.width / view.width,
            (screenHeight - pixel.y - view.y) * designSize_.height / view.height};
}

void Director::setTextInputActive(bool active) {
    if (!getSurface() || getSurface()->isOffscreen()) return;
    active ? SDL_StartTextInput() : SDL_StopTextInput();
}

// The last request before the change wins; asking for the current scene, or for null, calls off a
// queued change.
void Director::replaceScene(Scene* scene) { nextScene_ = scene == scene_ ? nullptr : scene; }

void Director::leaveScene() {
    // Makes a second call harmless, as when the destructor follows the shutdown handler.
    if (!scene_) return;
    scene_->onExit();
    scene_->cleanup();
    scene_ = nullptr;
}

void Director::changeScene() {
    // Taken out of the queue first, so that a `replaceScene` called while scenes leave or enter
    // stays queued for the next tick. The caller makes sure that a scene is waiting.
    const Ref<Scene> next = std::exchange(nextScene_, nullptr);
    if (scene_) EventDispatcher::getInstance()->cancelTouches();
    leaveScene();
    scene_ = next;
    scene_->onEnter();
}

void Director::tick(float seconds) {
    if (!animating_) return;
    deltaTime_ = seconds;
    elapsed_ += seconds;
    ++totalFrames_;
    // A tick of zero seconds has no rate. From a shown 60, a frame of 0.05 s, or 20 per second,
    // moves the figure to 56.
    if (seconds > 0) stats_.framesPerSecond = std::lerp(stats_.framesPerSecond, 1 / seconds, kRateSmoothing);

    ActionManager::getInstance()->update(seconds);
    Scheduler::getInstance()->update(seconds);
    EventDispatcher::getInstance()->dispatchCustomEvent(kEventAfterUpdate);
    // After the updates and before drawing, so that a new scene appears in this very tick, before
    // its own first update.
    if (nextScene_) changeScene();
    // In the background the updates above go on; just drawing and presenting stop.
    if (drawsEveryTick_ && getSurface() && !inBackground_) {
        drawScene();
        const int64_t presentUs = Clock::steadyUs();
        getSurface()->present();
        stats_.presentMilliseconds = (Clock::steadyUs() - presentUs) / 1000.0f;
    }
    // Left until the updates and the drawing are over, since they may still use what the pool
    // holds.
    ReleasePool::drain();
    if (PictureSweep* sweep = PictureSweep::findInstance()) sweep->runIfAsked();
    stats_.liveNodes = Node::getLiveCount();
}

void Director::drawScene(std::optional<PixelRect> only) {
    if (!getSurface()) return;
    const int64_t startUs = Clock::steadyUs();
    Renderer& renderer = *Renderer::getInstance();
    const RenderPass pass{getSurface()->getFramebuffer(), getViewport(), orthographicProjection(designSize_),
                          Node::kDefaultCameraMask, only};
    renderer.beginFrame(float(elapsed_));
    if (PictureSweep* sweep = PictureSweep::findInstance()) sweep->noteFrameDrawn();
    renderer.clear(pass.framebuffer, colors::kBlack);
    if (scene_) scene_->render(renderer, pass);
    // Read before the overlay is drawn, which therefore does not count itself. The present time
    // that it shows is that of an earlier tick, as presenting follows drawing.
    stats_.drawCalls = renderer.getDrawCallCount();
    stats_.vertices = renderer.getVertexCount();
    stats_.liveNodes = Node::getLiveCount();
    stats_.drawMilliseconds = (Clock::steadyUs() - startUs) / 1000.0f;
    if (!displayStats_) return;
    renderer.beginPass(pass);
    drawStatsOverlay(renderer, stats_);
    renderer.endPass();
}

Image Director::captureScreen() {
    // Draws afresh, without presenting, so that the pixels show the scene as it stands now.
    drawScene();
    return getSurface() ? getSurface()->readPixels() : Image();
}

void Director::recreateRenderer() {
    if (!getSurface()) return;
    // Without a context nothing more can be drawn, so failure ends the loop; listeners hear of the
    // new context only once it exists.
    if (!getSurface()->recreateContext()) return end();
    EventDispatcher::getInstance()->dispatchCustomEvent(events::kRendererRecreated);
}

}  // namespace engine
