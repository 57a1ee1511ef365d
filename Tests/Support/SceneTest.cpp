/*
 * Drives a whole scene without a window: the fixture sets up the director on one shared offscreen
 * surface, then input methods dispatch an event and run a frame so that its effects show. Frames
 * all pass through `tickFrames`, which moves the clock and the director by the same step. Ticks
 * are told not to draw, so what reads pixels or counts draw calls draws first.
 */
#include "Tests/Support/SceneTest.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Surface.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

// The PrintTo functions stand in the types' own namespace because GoogleTest finds them by
// argument-dependent lookup.
void PrintTo(const Color& c, std::ostream* out) { *out << fmt::format("rgba({}, {}, {}, {})", c.r, c.g, c.b, c.a); }
void PrintTo(const Vec2& point, std::ostream* out) { *out << fmt::format("({}, {})", point.x, point.y); }
void PrintTo(const Size& size, std::ostream* out) { *out << fmt::format("{} x {}", size.width, size.height); }
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << testing::PrintToString(rect.size) << " at " << testing::PrintToString(rect.origin);
}

}  // namespace engine

namespace test {

using namespace engine;

namespace {

// Alpha is not compared. With a tolerance of 2, a red of 100 matches 98 to 102.
MATCHER_P2(IsWithin, expected, tolerance, "looks like " + testing::PrintToString(expected)) {
    return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
           std::abs(arg.b - expected.b) <= tolerance;
}

}  // namespace

Surface* sharedSurface(Size pixels) {
    // Never closed: unloading the driver at exit would make its own allocations look like leaks.
    static Surface* const surface = Surface::openOffscreen(pixels).release();
    if (!surface) throw std::runtime_error("no offscreen OpenGL ES 2 surface; run with VOZ_LOG=1 for the reason");
    // The static is opened with the size of the first call only; later calls get their size from
    // here.
    surface->resize(pixels);
    return surface;
}

testing::Matcher<Color> looksLike(Color expected, int tolerance) { return IsWithin(expected, tolerance); }

SceneTest::SceneTest() : director(Director::getInstance()), scene(Scene::create()) {
    FileUtils::getInstance()->addSearchPath(folder.path());
    director->setSurface(sharedSurface());
    director->setDesignWidth(Director::kDefaultSize.width);
    director->setDrawsEveryTick(false);
    awaitPicturesInEachUpdate();
    director->runWithScene(scene);
    director->tick(0);
}

namespace {

// A static inside a function is made on first use, so work can be set at any time, even before
// main.
std::function<void()>& beforeEachFrame() {
    static std::function<void()> work;
    return work;
}

}  // namespace

void doBeforeEachFrame(std::function<void()> work) { beforeEachFrame() = std::move(work); }

void awaitPicturesInEachUpdate() {
    Scheduler::handover().beforeTasks = [] {
        // Looks for a cache without insisting on one: where none exists, there is nothing to wait
        // for.
        if (auto* textures = TextureCache::findInstance()) textures->waitForAsyncLoads();
    };
}

void SceneTest::frames(int count) { tickFrames(count, kFrameMs); }

void SceneTest::seconds(float duration, float frameSeconds) {
    // Frames last whole milliseconds, so the total is rounded: one second at 1/60 gives 17 ms
    // steps, 1000 / 17 rounds to 59 frames, and 1003 ms pass. `frameSeconds` must round to at
    // least 1 ms, as it divides below.
    const int64_t frameMs = std::lround(frameSeconds * 1000);
    tickFrames(std::lround(duration * 1000 / float(frameMs)), frameMs);
}

void SceneTest::tickFrames(int64_t count, int64_t frameMs) {
    for (int64_t frame = 0; frame < count; ++frame) {
        // Pictures are awaited before the frame's work and tick, so what a frame shows does not
        // depend on how fast they decode.
        TextureCache::getInstance()->waitForAsyncLoads();
        if (beforeEachFrame()) beforeEachFrame()();
        Clock::advance(frameMs);
        director->tick(float(frameMs) / 1000);
    }
}

void SceneTest::touch(TouchPhase phase, Vec2 location, int32_t id) {
    // A touch that begins near the last lift waits until more than kFollowingTapMs has passed, so
    // that two separate taps are not taken for one double tap. The loop ends because each frame
    // moves the clock on.
    if (phase == TouchPhase::Began && lastLift_ && location.distance(lastLiftPoint_) <= kFollowingTapReach) {
        while (engine::Clock::nowMs() - *lastLift_ <= kFollowingTapMs) frames();
    }
    EventDispatcher::getInstance()->dispatchTouch(phase, location, id);
    if (phase == TouchPhase::Ended) {
        lastLift_ = engine::Clock::nowMs();
        lastLiftPoint_ = location;
    }
    frames();
}

void SceneTest::tap(Vec2 location) {
    touch(TouchPhase::Began, location);
    touch(TouchPhase::Ended, location);
}

void SceneTest::drag(Vec2 from, Vec2 to, int steps) {
    touch(TouchPhase::Began, from);
    // The last step lands on `to` itself: four steps from x 0 to 100 move to 25, 50, 75 and 100, a
    // frame each.
    for (int step = 1; step <= steps; ++step) touch(TouchPhase::Moved, from.lerp(to, float(step) / steps));
    touch(TouchPhase::Ended, to);
}

void SceneTest::press(Key key) {
    EventDispatcher::getInstance()->dispatchKeyStroke(key);
    frames();
}

void SceneTest::type(const std::string& text) {
    EventDispatcher::getInstance()->dispatchText(text);
    frames();
}

Image SceneTest::picture() { return director->captureScreen(); }

Color SceneTest::pixel(float x, float y) {
    director->drawScene();
    const PixelRect view = director->getViewport();
    const float scale = director->getPixelsPerPoint();
    Color color;
    // Points become pixels by the scale, then shift by the viewport's corner: x 10 at scale 2 in a
    // view starting at 5 reads column 25. OpenGL counts rows from the bottom, so y grows upwards.
    glReadPixels(view.x + GLint(x * scale), view.y + GLint(y * scale), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &color);
    return color;
}

int32_t SceneTest::drawCalls() {
    director->drawScene();
    return director->getFrameStats().drawCalls;
}

void SceneTest::savePicture(const std::string& name) {
    // Written under the source tree's build folder, not the temporary one, so the picture outlasts
    // the test.
    const std::filesystem::path file = sourceFolder() / "build" / "pictures" / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(picture().savePng(file)) << file;
}

void SceneTest::writePicture(const std::string& name, const Image& image) {
    // The empty write makes any folders on the way and returns the full path, which savePng then
    // fills.
    EXPECT_TRUE(image.savePng(folder.write(name, ""))) << name;
}

}  // namespace test
