#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "Engine/Render/Image.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Tests/Support/EngineTest.h"

namespace engine {
void PrintTo(const Color& color, std::ostream* out);
void PrintTo(const Vec2& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
}  // namespace engine

namespace test {

/// The process's one offscreen surface, resized to `pixels`.
engine::Surface* sharedSurface(engine::Size pixels = engine::Director::kDefaultSize);

/// Matches a colour whose red, green and blue are each within `tolerance` of the expected ones.
testing::Matcher<engine::Color> looksLike(engine::Color expected, int tolerance = 3);

/// Has `work` done before each frame of a scene test moves the clock on, until it is set again; an empty one does
/// nothing.
void doBeforeEachFrame(std::function<void()> work);

/// Has each update of the scheduler, between its timers and its queued tasks, wait for the pictures being decoded, so
/// that one whose decoding a timer started is handed over in that update whatever the machine's pace. Until the
/// process's singletons end.
void awaitPicturesInEachUpdate();

/// A running, empty scene on a black offscreen surface of 640 x 1136 points, one pixel each. `folder` is a search path.
/// Frames draw only when the test looks. Like the game, a test must retain a node that it keeps outside the scene.
class SceneTest : public EngineTest {
protected:
    static constexpr int64_t kFrameMs = 25;
    /// Taps this near in time and place are one gesture to the game.
    static constexpr int64_t kFollowingTapMs = 300;
    static constexpr float kFollowingTapReach = 50;

    SceneTest();

    /// Adds a node to the scene.
    template <class T>
    T* add(T* node, engine::Vec2 position = {}) {
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }

    /// Advances the clock and ticks, 25 ms at a time. Background loads of textures finish before each tick.
    void frames(int count = 1);
    /// The same for a while; a long wait whose screen counts only whole seconds can take frames of a second.
    void seconds(float duration, float frameSeconds = kFrameMs / 1000.0f);

    /// Each of these is followed by a frame. A touch that goes down on the spot where the last one lifted, soon after,
    /// first lets a moment pass, as a player who taps again on purpose does: the game takes taps that follow one
    /// another within 300 ms and 50 points for one gesture, a double tap.
    void touch(engine::TouchPhase phase, engine::Vec2 location, int32_t id = 0);
    void tap(engine::Vec2 location);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    void press(engine::Key key);
    void type(const std::string& text);

    /// Draws the scene as it is now.
    engine::Image picture();
    /// Draws the scene as it is now and gives the colour at a world point.
    engine::Color pixel(float x, float y);
    /// Draws the scene as it is now and counts.
    int32_t drawCalls();
    /// Writes build/pictures/<name>.png.
    void savePicture(const std::string& name);
    /// Writes a PNG file into `folder`.
    void writePicture(const std::string& name, const engine::Image& image);

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;

private:
    void tickFrames(int64_t count, int64_t frameMs);

    /// When and where the last touch lifted.
    std::optional<int64_t> lastLift_;
    engine::Vec2 lastLiftPoint_;
};

}  // namespace test
