#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Singleton.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Scene.h"

namespace engine {

class Application;
class Image;
class Surface;

/// What the last drawn frame cost.
struct FrameStats {
    int32_t drawCalls = 0;
    int32_t vertices = 0;
    int32_t liveNodes = 0;
    float drawMilliseconds = 0;
    /// Waiting for the graphics driver to finish the frame and show it.
    float presentMilliseconds = 0;
    float framesPerSecond = 0;
};

/// Runs the frames and owns the running scene. Without a surface it does everything but draw.
class Director : public Singleton<Director> {
public:
    /// The screen, in pixels and in points, until a surface or a design resolution says otherwise.
    static constexpr Size kDefaultSize{640, 1136};
    /// The custom event dispatched every frame once the actions and the timers have run, before the drawing.
    static constexpr const char* kEventAfterUpdate = "director_after_update";

    Director();
    ~Director();
    void init();

    // The application

    /// Launches the application and runs frames until end() or the window's closing; in between, it runs the tasks that
    /// are queued for the main thread as they come. Returns the process's exit code.
    int run(Application& application);
    /// Only launches it: for a host that calls tick() itself. The application must outlive its use here.
    bool launch(Application& application);
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

    // The screen

    Surface* getSurface() const;
    /// Draws on a surface that the caller keeps.
    void setSurface(Surface* surface);
    /// Opens a portrait window of the director's own, in the application's format.
    bool openWindow(const std::string& title, Size size = kDefaultSize);
    /// The pixels that the design area covers. A window that changes shape gets bars at two sides.
    PixelRect getViewport() const;
    Size getFrameSize() const;
    /// The width is fixed; the height follows the shape that the screen has now.
    void setDesignWidth(float width);
    void setDesignResolutionSize(Size size);
    Size getVisibleSize() const { return designSize_; }
    Size getWinSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    /// Screen pixels to a point.
    float getPixelsPerPoint() const { return getViewport().width / designSize_.width; }
    /// Pixels of a picture file to a point.
    float getContentScaleFactor() const { return 1; }
    /// From pixels measured from the surface's top-left corner.
    Vec2 convertPixelToWorld(Vec2 pixel) const;
    /// Shows or hides the system's keyboard, where there is one.
    void setTextInputActive(bool active);

    // Scenes

    Scene* getRunningScene() const { return scene_; }
    /// Takes effect in the next tick, just before it draws, so any handler may call it.
    void replaceScene(Scene* scene);
    void runWithScene(Scene* scene) { replaceScene(scene); }

    // Frames

    /// One frame: actions, timers and queued tasks, a change of scene, drawing, the release pool, and a sweep of the
    /// pictures that nothing shows any more if one was asked for (PictureSweep.h).
    void tick(float seconds);
    /// Draws the running scene without advancing anything or presenting it; with `only`, just that part of the
    /// surface (pixels, rows from the bottom), for a reader of those pixels alone: the rest is left black.
    void drawScene(std::optional<PixelRect> only = std::nullopt);
    /// Draws the running scene and reads the surface back.
    Image captureScreen();
    /// While off, tick() leaves out the drawing: for tests that look only now and then.
    void setDrawsEveryTick(bool draws) { drawsEveryTick_ = draws; }
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }
    /// While stopped, tick() does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    /// Shows the statistics in the bottom-left corner.
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    const FrameStats& getFrameStats() const { return stats_; }
    /// Replaces a lost context and sends events::kRendererRecreated.
    void recreateRenderer();

private:
    void awaitFrame(std::chrono::steady_clock::time_point due);
    void changeScene();
    void leaveScene();

    Application* application_ = nullptr;
    std::unique_ptr<Surface> window_;
    Ref<Scene> scene_;
    Ref<Scene> nextScene_;
    Size designSize_ = kDefaultSize;
    float interval_ = 1.0f / 40;
    float deltaTime_ = 0;
    double elapsed_ = 0;
    uint64_t totalFrames_ = 0;
    FrameStats stats_;
    bool hasDesignSize_ = false;
    bool animating_ = true;
    bool drawsEveryTick_ = true;
    bool displayStats_ = false;
    bool inBackground_ = false;
    bool ended_ = false;
};

}  // namespace engine
