#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/Search/WorldSearchWindow.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Tests/Bench/BareDrawing.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Bench/DevelopedCity.h"
#include "Tests/Game/WorldMarchesScene.h"

namespace {

using namespace engine;
using bench::kFramesPerSecond;
using bench::slowestOf99;

constexpr int32_t kMapPanFrames = 400;
/// How far the finger moves in a frame, and how many frames it goes one way before it turns.
constexpr float kMapStep = 12;
constexpr int32_t kMapStrokeFrames = 30;
constexpr int32_t kMapRounds = 5;
/// The finger's move in a frame on the way across a kingdom, and the frames between two catch-ups of the sandbox.
constexpr float kCrossingStep = 60;
/// From a few columns inside the kingdom's western edge to as far inside its eastern one.
constexpr float kKingdomEdge = 4;
constexpr int32_t kMapMarches = 200;
constexpr float kKingdomCrossing = 512 - 2 * kKingdomEdge;

/// The same picture every time, drawn with plain OpenGL: squares of one texture blended over the screen, of the order
/// of what a frame of the map draws.
class ReferencePicture {
public:
    void draw() {
        const Size screen = Director::getInstance()->getVisibleSize();
        if (vertices_.empty()) {
            for (int32_t square = 0; square < kSquares; ++square) {
                const Vec2 corner(float(square % 8) / 8 * (screen.width - kSide),
                                  float(square / 8 % 8) / 8 * (screen.height - kSide));
                bench::addQuad(vertices_, Quad::fromRect({corner, Size(kSide, kSide)}, {0, 0, 1, 1}, {}));
            }
        }
        bench::drawBare(*program_, *texture_, vertices_, screen);
    }

private:
    static constexpr int32_t kSquares = 128;
    static constexpr float kSide = 256;

    Ref<Texture> texture_ = Texture::create(Image(64, 64, {90, 140, 60, 180}));
    Ref<Program> program_ = Program::create(shaders::kWorldVertex, shaders::kTextureFragment);
    std::vector<Vertex> vertices_;
};

/// The world map of a sandbox's player with a developed city, in the main scene with its menus, as the bottom bar's
/// button shows it.
class WorldMap : public bench::DevelopedCity {
public:
    WorldMap() {
        for (int32_t frame = 0; frame < 40; ++frame) step();
        if (MainScene* main = getMainScene()) main->switchToWorldMode({});
        // Marches of the player, its allies and others, all in view round the stretch where the look starts.
        test::addWorldMarches(kMapMarches);
        notify("ui_march_queues_updated");
        stepUntil([this] { return isAtRest(); }, 400);
        settle();
        for (int32_t frame = 0; frame < kFramesPerSecond; ++frame) step();
    }

    /// Drawn beside the frames of paced rounds.
    ReferencePicture reference;

    WorldMapBackgroundLayer* getMap() const {
        MainScene* main = getMainScene();
        auto* screen = main ? dynamic_cast<WorldMapLayer*>(main->getWorldMapLayer()) : nullptr;
        return screen ? screen->getBackgroundLayer() : nullptr;
    }

private:
    bool isAtRest() const {
        WorldMapBackgroundLayer* map = getMap();
        return map && map->getCarmackLayer() && !map->isMoving() && !map->isScaling();
    }
};

struct Frame {
    double total = 0;
    /// The processor time of the frame, in all of the program's threads, and in the game's own thread.
    double processor = 0;
    double ownThread = 0;
    /// The processor time of the same fixed work right after the frame: the computer's pace at that moment.
    double reference = 0;
    int32_t drawCalls = 0;
    int32_t liveNodes = 0;
};

/// Work that never changes, of the kinds a frame does: the game's thread walks a few hundred kilobytes, sorts and adds,
/// and the renderer's threads draw a fixed picture, as much as they draw of the map. Its processor time moves with the
/// computer's pace (other load on the cores and on their memory, the clock rate) as a frame's does, on the game's
/// thread and on the renderer's, and with nothing that the game holds.
double referenceMilliseconds(ReferencePicture& picture) {
    static const std::vector<uint32_t> kShuffled = [] {
        std::vector<uint32_t> numbers(1 << 15);
        uint32_t state = 1;
        for (uint32_t& number : numbers) number = state = state * 1664525 + 1013904223;
        return numbers;
    }();
    std::vector<uint32_t> numbers = kShuffled;
    const double start = bench::processorMilliseconds();
    std::ranges::sort(numbers);
    benchmark::DoNotOptimize(std::accumulate(numbers.begin(), numbers.end(), uint64_t{0}));
    picture.draw();
    return bench::processorMilliseconds() - start;
}

/// Strokes of the finger back and forth across the map, and a little up and down, as a player looks around. With
/// `paced`, each frame is followed by the reference work.
std::vector<Frame> lookAround(WorldMap& world, bool paced = false) {
    Vec2 finger = Director::getInstance()->getVisibleSize().toVec2() / 2;
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, finger, 0);
    std::vector<Frame> frames;
    for (int32_t frame = 0; frame < kMapPanFrames; ++frame) {
        const float way = (frame / kMapStrokeFrames) % 2 == 0 ? 1.0f : -1.0f;
        finger += Vec2(way * kMapStep, way * kMapStep / 3);
        const auto start = std::chrono::steady_clock::now();
        const double processorAtStart = bench::processorMilliseconds();
        const double ownThreadAtStart = bench::threadProcessorMilliseconds();
        EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Moved, finger, 0);
        world.step();
        Director::getInstance()->drawScene();
        glFinish();
        const FrameStats& stats = Director::getInstance()->getFrameStats();
        frames.push_back({bench::millisecondsSince(start), bench::processorMilliseconds() - processorAtStart,
                          bench::threadProcessorMilliseconds() - ownThreadAtStart,
                          paced ? referenceMilliseconds(world.reference) : 0, stats.drawCalls, stats.liveNodes});
        if (frame % kFramesPerSecond == 0) world.settle();
    }
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, finger, 0);
    for (int32_t frame = 0; frame < 2 * kFramesPerSecond; ++frame) world.step();
    world.settle();
    return frames;
}

/// Drags the map east (or west) until its centre has moved the distance, letting go now and then, as a player
/// crosses the map; the data of the new ground is asked for and drawn on the way.
void crossTo(WorldMap& world, float targetX) {
    WorldMapBackgroundLayer* map = world.getMap();
    const auto centreX = [map] { return MapViewArea::getAllServerTileFromViewPos(map->getScreenCenterPos()).x; };
    const float way = targetX > centreX() ? 1.0f : -1.0f;
    const Vec2 middle = Director::getInstance()->getVisibleSize().toVec2() / 2;
    for (int32_t stroke = 0; stroke < 200 && (targetX - centreX()) * way > 0; ++stroke) {
        Vec2 finger = middle + Vec2(250 * way, 0);
        EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, finger, 0);
        for (int32_t frame = 0; frame < 8; ++frame) {
            finger -= Vec2(kCrossingStep * way, 0);
            EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Moved, finger, 0);
            world.step();
        }
        EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, finger, 0);
        for (int32_t frame = 0; frame < 20; ++frame) world.step();
        world.settle();
        world.step();
    }
}

double meanOf(const std::vector<Frame>& frames, double Frame::*part) {
    double total = 0;
    for (const Frame& frame : frames) total += frame.*part;
    return total / static_cast<double>(frames.size());
}

/// A few rounds of looking around the same stretch.
struct Looks {
    std::vector<std::vector<Frame>> rounds;
    int32_t mostCalls = 0;
    int32_t mostNodes = 0;

    /// The round whose 99th frame in 100 ends soonest: other load on the computer slows some rounds.
    const std::vector<Frame>& best() const {
        return *std::ranges::min_element(rounds, {}, [](const auto& frames) { return slowestOf99(frames); });
    }
    /// The middle one of the rounds' mean frame times, in processor time or on the wall.
    double medianMean(double Frame::*part) const {
        std::vector<double> means;
        for (const std::vector<Frame>& frames : rounds) means.push_back(meanOf(frames, part));
        return bench::medianOf(std::move(means));
    }
    /// The middle one of the rounds' processor time, each in times the reference work's in the same round.
    double medianPaced() const {
        std::vector<double> paced;
        for (const std::vector<Frame>& frames : rounds)
            paced.push_back(meanOf(frames, &Frame::processor) / meanOf(frames, &Frame::reference));
        return bench::medianOf(std::move(paced));
    }
};

Looks look(WorldMap& world, bool paced = false) {
    Looks looks;
    for (int32_t round = 0; round < kMapRounds; ++round) {
        std::vector<Frame> frames = lookAround(world, paced);
        looks.mostCalls = std::max(looks.mostCalls, std::ranges::max(frames, {}, &Frame::drawCalls).drawCalls);
        looks.mostNodes = std::max(looks.mostNodes, std::ranges::max(frames, {}, &Frame::liveNodes).liveNodes);
        looks.rounds.push_back(std::move(frames));
    }
    return looks;
}

/// Puts the view on the western edge of the player's kingdom and looks round once: the first look draws the ground
/// there for the first time, and the rounds after it count.
void goToWesternEdge(WorldMap& world, Vec3 home) {
    world.getMap()->goTo(Vec3(kKingdomEdge, std::floor(home.y), home.z), true);
    for (int32_t frame = 0; frame < kFramesPerSecond; ++frame) world.step();
    world.settle();
    lookAround(world);
}

/// Runs frames for a second, with the sandbox's answers in.
void worldMapSecond(WorldMap& world) {
    for (int32_t frame = 0; frame < kFramesPerSecond; ++frame) world.step();
    world.settle();
}

/// Opens and closes a window of each layer over the world map, as a player does who taps around: a tile's window and
/// the bookmark window of the world's window layer, a small window of the common popups, an alert of the popup stack
/// and the world search. Each layer stays in the scene with what it keeps after its window has gone.
void useEveryWindowLayer(WorldMap& world) {
    MainScene* main = world.getMainScene();
    WorldWindowLayer* windows = WorldController::getInstance()->getWorldWindowLayer();
    const Vec3 centre = world.getMap()->getScreenCenterCoordinate();
    windows->showEmptyWindow(centre);
    worldMapSecond(world);
    windows->hideAllWindows();
    windows->showBookmarkWindow(centre);
    worldMapSecond(world);
    windows->hideAllWindows();
    CommonPopupLayer::showSmallInfo("300407", "300408");
    worldMapSecond(world);
    if (CommonPopupLayer* popups = CommonPopupLayer::getPopupLayer()) popups->closeLayer();
    WindowController::getInstance()->showAlertWindow("W10000", "W40000");
    worldMapSecond(world);
    if (PopupLayer* popups = main->getPopupLayer()) popups->closeAllWindows();
    main->getWorldSearchWindow();
    worldMapSecond(world);
    main->closeWorldSearchWindow();
    worldMapSecond(world);
}

}  // namespace

BENCH(panningTheWorldMapWithItsWindowLayers) {
    WorldMap world;
    WorldMapBackgroundLayer* map = world.getMap();
    if (!map || !map->getCarmackLayer() || !WorldController::getInstance()->getWorldWindowLayer() ||
        !world.getMainScene()) {
        return bench::expectAtMost("the world map is shown with its window layer", 0, -1);
    }
    map->goTo(test::worldMarchesCentre(), true);
    worldMapSecond(world);
    useEveryWindowLayer(world);
    lookAround(world);
    const Looks looks = look(world);
    bench::expectAtMost("panning the world map with every window layer used: draw calls in a frame, at most",
                        looks.mostCalls, 60);
    bench::expectAtMost("panning the world map with every window layer used: ms for 99 frames in 100",
                        slowestOf99(looks.best()), 25);
    bench::report("panning the world map with every window layer used: nodes", looks.mostNodes);
    bench::report("panning the world map with every window layer used: mean processor ms",
                  looks.medianMean(&Frame::processor));
}

BENCH(panningTheWorldMap) {
    WorldMap world;
    WorldMapBackgroundLayer* map = world.getMap();
    if (!map || !map->getCarmackLayer()) return bench::expectAtMost("the world map is shown", 0, -1);
    // Over the marches first.
    map->goTo(test::worldMarchesCentre(), true);
    for (int32_t frame = 0; frame < kFramesPerSecond; ++frame) world.step();
    world.settle();
    lookAround(world);
    const Looks overMarches = look(world);
    bench::expectAtMost("panning the world map over 200 marches: draw calls in a frame, at most", overMarches.mostCalls,
                        60);
    bench::expectAtMost("panning the world map over 200 marches: ms for 99 frames in 100",
                        slowestOf99(overMarches.best()), 25);

    // The player's kingdom, seen from its western edge.
    const Vec3 home = map->getScreenCenterCoordinate();
    goToWesternEdge(world, home);
    const Looks atStart = look(world, true);
    bench::expectAtMost("panning the world map: draw calls in a frame, at most", atStart.mostCalls, 60);
    bench::expectAtMost("panning the world map: ms for 99 frames in 100", slowestOf99(atStart.best()), 25);

    // Across the kingdom to its eastern edge and back: the same view again, after all the ground between.
    const float startX = MapViewArea::getAllServerTileFromViewPos(map->getScreenCenterPos()).x;
    crossTo(world, startX + kKingdomCrossing);
    const float crossed = MapViewArea::getAllServerTileFromViewPos(map->getScreenCenterPos()).x - startX;
    bench::expectAtMost("panning the world map: the map did not cross its kingdom", crossed < kKingdomCrossing, 0);
    crossTo(world, startX);
    goToWesternEdge(world, home);
    const Looks atEnd = look(world, true);
    // What a frame costs, in processor time, against the reference work that ran beside each frame: the rounds before
    // and after the trip lie minutes apart, and other load on the computer, which may change meanwhile, stretches a
    // frame on the wall and its processor time too, which the reference's shows. The middle round of each side counts.
    // The processor time alone, the game's own thread's, and the wall's are shown beside.
    const auto ratio = [&](double Frame::*part) { return atEnd.medianMean(part) / atStart.medianMean(part); };
    bench::expectAtMost("panning the world map after a kingdom: times the processor time at the start",
                        atEnd.medianPaced() / atStart.medianPaced(), 1.1);
    bench::report("panning the world map after a kingdom: the same, not against the reference",
                  ratio(&Frame::processor));
    bench::report("panning the world map after a kingdom: the reference, times at the start", ratio(&Frame::reference));
    bench::expectAtMost("panning the world map after a kingdom: times the nodes at the start",
                        double(atEnd.mostNodes) / atStart.mostNodes, 1.1);
    bench::report("panning the world map after a kingdom: the game's thread alone", ratio(&Frame::ownThread));
    bench::report("panning the world map after a kingdom: times the wall time at the start", ratio(&Frame::total));
    bench::report("panning the world map: nodes at the start", atStart.mostNodes);
    bench::report("panning the world map: mean ms at the start", atStart.medianMean(&Frame::total));
    bench::report("panning the world map: mean processor ms at the start", atStart.medianMean(&Frame::processor));
    bench::report("panning the world map: mean processor ms of the game's thread",
                  atStart.medianMean(&Frame::ownThread));
}
