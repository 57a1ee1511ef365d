#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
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
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Bench/DevelopedCity.h"
#include "Tests/Bench/Process.h"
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

struct MapFrame {
    double total = 0;
    /// The processor time of the frame, in all of the program's threads, and in the game's own thread.
    double processor = 0;
    double ownThread = 0;
    int32_t drawCalls = 0;
    int32_t liveNodes = 0;
};

/// The frames of a look between two turns of the kingdom's row and the run beside it.
constexpr int32_t kTurnFrames = 20;
/// What a look does after each kTurnFrames frames, given the frames so far.
using Turn = std::function<void(const std::vector<MapFrame>&)>;

/// Strokes of the finger back and forth across the map, and a little up and down, as a player looks around, with the
/// turn after every kTurnFrames frames.
std::vector<MapFrame> lookAround(WorldMap& world, const Turn& turn = {}) {
    Vec2 finger = Director::getInstance()->getVisibleSize().toVec2() / 2;
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, finger, 0);
    std::vector<MapFrame> frames;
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
                          bench::threadProcessorMilliseconds() - ownThreadAtStart, stats.drawCalls, stats.liveNodes});
        if (frame % kFramesPerSecond == 0) world.settle();
        if (turn && (frame + 1) % kTurnFrames == 0) turn(frames);
    }
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, finger, 0);
    for (int32_t frame = 0; frame < 2 * kFramesPerSecond; ++frame) world.step();
    world.settle();
    return frames;
}

/// The last turn's frames added up.
MapFrame lastTurn(const std::vector<MapFrame>& frames) {
    MapFrame sum;
    for (auto frame = frames.end() - std::min<ptrdiff_t>(kTurnFrames, ssize(frames)); frame != frames.end(); ++frame) {
        sum.total += frame->total;
        sum.processor += frame->processor;
        sum.ownThread += frame->ownThread;
    }
    return sum;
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

double meanOf(const std::vector<MapFrame>& frames, double MapFrame::*part) {
    double total = 0;
    for (const MapFrame& frame : frames) total += frame.*part;
    return total / static_cast<double>(frames.size());
}

/// A few rounds of looking around the same stretch.
struct Looks {
    std::vector<std::vector<MapFrame>> rounds;
    int32_t mostCalls = 0;
    int32_t mostNodes = 0;

    /// The round whose 99th frame in 100 ends soonest: other load on the computer slows some rounds.
    const std::vector<MapFrame>& best() const {
        return *std::ranges::min_element(rounds, {}, [](const auto& frames) { return slowestOf99(frames); });
    }
    /// The middle one of the rounds' mean frame times, in processor time or on the wall.
    double medianMean(double MapFrame::*part) const {
        std::vector<double> means;
        for (const std::vector<MapFrame>& frames : rounds) means.push_back(meanOf(frames, part));
        return bench::medianOf(std::move(means));
    }
};

Looks look(WorldMap& world, const Turn& turn = {}) {
    Looks looks;
    for (int32_t round = 0; round < kMapRounds; ++round) {
        std::vector<MapFrame> frames = lookAround(world, turn);
        looks.mostCalls = std::max(looks.mostCalls, std::ranges::max(frames, {}, &MapFrame::drawCalls).drawCalls);
        looks.mostNodes = std::max(looks.mostNodes, std::ranges::max(frames, {}, &MapFrame::liveNodes).liveNodes);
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

/// The kingdom's row and the run beside it: that run goes the row's way, in a process of its own, but never crosses
/// the kingdom, and its rounds at the western edge take turns with the row's rounds after the crossing, a turn of
/// kTurnFrames frames each, so that each turn of the one is timed in the same moments as the other's.
constexpr auto kPatienceBeside = std::chrono::seconds(600);
constexpr auto kPatienceForATurn = std::chrono::seconds(60);
constexpr int32_t kTurns = kMapRounds * kMapPanFrames / kTurnFrames;

/// The view goes over the 200 marches, and after a second there the player looks round once.
void goOverTheMarches(WorldMap& world) {
    world.getMap()->goTo(test::worldMarchesCentre(), true);
    worldMapSecond(world);
    lookAround(world);
}

/// Steps without a touch until the game's clock has moved as far as the row's.
void idleUntil(WorldMap& world, int64_t steps) {
    while (world.getSteps() < steps) {
        world.step();
        if (world.getSteps() % kFramesPerSecond == 0) world.settle();
    }
    world.settle();
}

/// The run beside's side of the talk: a line out, and the row's next line in; empty once the row has closed it.
void say(const std::string& line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}
std::string heard() {
    std::string line;
    return std::getline(std::cin, line) ? line : std::string();
}

/// The middle one of the turns' ratios of the row's figure to the run beside's.
double medianRatio(const std::vector<std::pair<MapFrame, MapFrame>>& turns, double MapFrame::*part) {
    std::vector<double> ratios;
    for (const auto& [after, before] : turns) ratios.push_back(after.*part / before.*part);
    return bench::medianOf(std::move(ratios));
}

/// Rows for what the run beside missed or reported, and for its early end.
void reportBeside(bench::Process& beside) {
    const int outcome = beside.finish(kPatienceForATurn);
    const std::string& output = beside.getOutput();
    for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        if (!line.ends_with("MISSED")) continue;
        // The row's text, without its figure, its limit and its mark.
        size_t textEnd = line.size();
        for (int word = 0; word < 3; ++word) textEnd = line.find_last_not_of(' ', line.rfind(' ', textEnd - 1));
        bench::expectAtMost(line.substr(0, textEnd + 1), 1, 0);
    }
    // Its rows only show what it missed: it ends as one that measured nothing, or missed something.
    if (outcome < 0 || outcome > 2) bench::expectAtMost("panningTheWorldMapBeside ended before its last figure", 1, 0);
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
    bench::expectFrameTime("panning the world map with every window layer used: ms for 99 frames in 100",
                           slowestOf99(looks.best()));
    bench::report("panning the world map with every window layer used: nodes", looks.mostNodes);
    bench::report("panning the world map with every window layer used: mean processor ms",
                  looks.medianMean(&MapFrame::processor));
}

BENCH(panningTheWorldMap) {
    bench::Process beside(bench::besideCommand("panningTheWorldMapBeside"), {}, true);
    WorldMap world;
    WorldMapBackgroundLayer* map = world.getMap();
    if (!map || !map->getCarmackLayer()) return bench::expectAtMost("the world map is shown", 0, -1);
    const bool ready = !beside.awaitLine("ready", kPatienceBeside).empty();
    // Over the marches first.
    goOverTheMarches(world);
    const Looks overMarches = look(world);
    bench::expectAtMost("panning the world map over 200 marches: draw calls in a frame, at most", overMarches.mostCalls,
                        60);
    bench::expectFrameTime("panning the world map over 200 marches: ms for 99 frames in 100",
                           slowestOf99(overMarches.best()));

    // The player's kingdom, seen from its western edge. The run beside goes the same way meanwhile, untimed; it is
    // still while the rounds here are timed.
    const Vec3 home = map->getScreenCenterCoordinate();
    beside.send(fmt::format("go {} {} {}", home.x, home.y, home.z));
    goToWesternEdge(world, home);
    const bool atTheEdge = ready && !beside.awaitLine("at the edge", kPatienceBeside).empty();
    const Looks atStart = look(world);
    bench::expectAtMost("panning the world map: draw calls in a frame, at most", atStart.mostCalls, 60);
    bench::expectFrameTime("panning the world map: ms for 99 frames in 100", slowestOf99(atStart.best()));

    // Across the kingdom to its eastern edge and back: the same view again, after all the ground between. The run
    // beside looks round at the edge as many times meanwhile, and its clock catches up with the crossing's.
    beside.send("rounds");
    const float startX = MapViewArea::getAllServerTileFromViewPos(map->getScreenCenterPos()).x;
    crossTo(world, startX + kKingdomCrossing);
    const float crossed = MapViewArea::getAllServerTileFromViewPos(map->getScreenCenterPos()).x - startX;
    bench::expectAtMost("panning the world map: the map did not cross its kingdom", crossed < kKingdomCrossing, 0);
    crossTo(world, startX);
    goToWesternEdge(world, home);
    beside.send(fmt::format("look {}", world.getSteps()));
    const bool looking = atTheEdge && !beside.awaitLine("looking", kPatienceBeside).empty();

    // What a frame costs after the crossing, against the same frames of the run that did not cross, timed turn by
    // turn in the same moments: the rounds before and after the trip here lie minutes apart, and other load on the
    // computer, which may change meanwhile, stretches a frame's processor time as much as the trip might. The middle
    // one of the turns' ratios counts. The ratio against this run's own rounds at the start is shown beside.
    std::vector<std::pair<MapFrame, MapFrame>> turns;
    const Looks atEnd = look(world, [&](const std::vector<MapFrame>& frames) {
        if (!looking) return;
        beside.send("go");
        MapFrame before;
        const std::string line = beside.awaitLine("turn ", kPatienceForATurn);
        if (std::sscanf(line.c_str(), "turn %lf %lf %lf", &before.processor, &before.ownThread, &before.total) == 3)
            turns.emplace_back(lastTurn(frames), before);
    });
    beside.send("end");
    reportBeside(beside);
    bench::expectAtMost("panning the world map after a kingdom: turns without the run beside it", kTurns - ssize(turns),
                        0);
    bench::expectAtMost("panning the world map after a kingdom: times the processor time at the start",
                        medianRatio(turns, &MapFrame::processor), 1.1);
    bench::report("panning the world map after a kingdom: the game's thread alone",
                  medianRatio(turns, &MapFrame::ownThread));
    bench::report("panning the world map after a kingdom: times the wall time at the start",
                  medianRatio(turns, &MapFrame::total));
    bench::report("panning the world map after a kingdom: against its own rounds at the start",
                  atEnd.medianMean(&MapFrame::processor) / atStart.medianMean(&MapFrame::processor));
    bench::expectAtMost("panning the world map after a kingdom: times the nodes at the start",
                        double(atEnd.mostNodes) / atStart.mostNodes, 1.1);
    bench::report("panning the world map: nodes at the start", atStart.mostNodes);
    bench::report("panning the world map: mean ms at the start", atStart.medianMean(&MapFrame::total));
    bench::report("panning the world map: mean processor ms at the start", atStart.medianMean(&MapFrame::processor));
    bench::report("panning the world map: mean processor ms of the game's thread",
                  atStart.medianMean(&MapFrame::ownThread));
}

/// The kingdom's row's way without the crossing, in step with the row over what it tells.
BESIDE(panningTheWorldMapBeside) {
    WorldMap world;
    WorldMapBackgroundLayer* map = world.getMap();
    if (!map || !map->getCarmackLayer())
        return bench::expectAtMost("beside the kingdom: the world map is shown", 0, -1);
    say("ready");
    Vec3 home;
    if (std::sscanf(heard().c_str(), "go %f %f %f", &home.x, &home.y, &home.z) != 3) return;
    goOverTheMarches(world);
    look(world);
    goToWesternEdge(world, home);
    say("at the edge");
    if (heard() != "rounds") return;
    look(world);
    long steps = 0;
    if (std::sscanf(heard().c_str(), "look %ld", &steps) != 1) return;
    goToWesternEdge(world, home);
    idleUntil(world, steps);
    say("looking");
    bool going = heard() == "go";
    look(world, [&](const std::vector<MapFrame>& frames) {
        if (!going) return;
        const MapFrame turn = lastTurn(frames);
        say(fmt::format("turn {} {} {}", turn.processor, turn.ownThread, turn.total));
        going = heard() == "go";
    });
}
