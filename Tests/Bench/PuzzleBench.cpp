#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Bench/DevelopedCity.h"

/// Unity builds put several benchmarks in one file: the puzzle's helpers keep a namespace of their own.
namespace puzzlebench {

using namespace engine;

/// The first stage holds the most of what a frame of the puzzle costs: the traveller on his rope, the gate, the
/// mirror, the light and its beam.
constexpr int32_t kStage = 1;
/// Ten seconds of play: the traveller falls and walks to the gate, and the mirror sends the light to its key.
constexpr int32_t kPlayFrames = 400;
constexpr int32_t kStartFrame = 20;
/// The traveller stands at the closed gate by then.
constexpr int32_t kMirrorFrame = 280;
constexpr int32_t kRounds = 3;
constexpr int32_t kMostDrawCalls = 60;
constexpr int32_t kStagePatienceFrames = 20 * bench::kFramesPerSecond;

struct PuzzleFrame {
    double total = 0;
    int32_t drawCalls = 0;
};

/// What one round of play showed, beyond its frames.
struct Round {
    std::vector<PuzzleFrame> frames;
    /// How far the traveller went, in points.
    float travelled = 0;
    size_t mostBeamSprites = 0;
};

MiniGameScene* puzzleOf(const bench::DevelopedCity& city) {
    MainScene* main = city.getMainScene();
    return main ? dynamic_cast<MiniGameScene*>(main->find(ScreenId::MiniGameScene)) : nullptr;
}

bool isBuilt(const bench::DevelopedCity& city) {
    MiniGameScene* scene = puzzleOf(city);
    return scene && !scene->isStageLoading() && scene->getPlayer() && !scene->getSprites().empty();
}

MiniGameSprite* unitOfKind(MiniGameScene* scene, const std::string& kind) {
    for (MiniGameSprite* unit : scene->getSprites())
        if (unit->getDataId() == kind) return unit;
    return nullptr;
}

/// A player's tap at a point of the screen, a frame long.
void tapAt(bench::DevelopedCity& city, Vec2 location) {
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, location, 0);
    city.step();
    EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, location, 0);
}

void tapUnit(bench::DevelopedCity& city, MiniGameScene* scene, const std::string& kind) {
    if (MiniGameSprite* unit = unitOfKind(scene, kind))
        tapAt(city, scene->convertToWorldSpace(unit->getPosFromPhysics()));
}

/// The top bar's reset button, which the scene shows.
Widget* resetButton(const bench::DevelopedCity& city) {
    auto* bar = dynamic_cast<Node*>(city.getMainScene()->getUIMenuTopLayer());
    for (Node* child : bar ? bar->getChildren() : RefVector<Node>{}) {
        if (auto* widget = dynamic_cast<Widget*>(child))
            if (Widget* found = ui_get_child_widget(widget, "Button_Reset")) return found;
    }
    return nullptr;
}

/// Opens the stage as the game does and waits until its units stand; false, with a failed row, if they never do.
bool openStage(bench::DevelopedCity& city) {
    // The player opens the puzzle from the city, once it is shown with its top bar.
    const auto cityShown = [&] {
        MainScene* main = city.getMainScene();
        auto* layer = main ? dynamic_cast<VillageLayer*>(main->getVillageLayer()) : nullptr;
        return layer && layer->getScrollView() && !layer->isMoving() && !layer->isScaling() &&
               main->getUIMenuTopLayer();
    };
    city.stepUntil(cityShown, 10 * bench::kFramesPerSecond);
    if (MainScene* main = cityShown() ? city.getMainScene() : nullptr) {
        main->showMiniGameScene(kStage, -1);
        city.stepUntil([&] { return isBuilt(city); }, kStagePatienceFrames);
    }
    const bool built = isBuilt(city);
    bench::expectAtMost("the puzzle's first stage is built with its units", built ? 0 : 1, 0);
    return built;
}

/// One drawn frame of play, timed to the end of the driver's work.
PuzzleFrame drawnFrame(bench::DevelopedCity& city) {
    const auto start = std::chrono::steady_clock::now();
    city.step();
    Director::getInstance()->drawScene();
    glFinish();
    return {bench::millisecondsSince(start), Director::getInstance()->getFrameStats().drawCalls};
}

/// The stage from its start, played as a player does: the start key lets the traveller fall and walk to the gate,
/// and a turn of the mirror sends the light to the gate's key. The tap on the reset button that starts each round is
/// not timed.
Round play(bench::DevelopedCity& city) {
    if (Widget* reset = resetButton(city)) {
        tapAt(city,
              reset->convertToWorldSpace({reset->getContentSize().width / 2, reset->getContentSize().height / 2}));
        city.step();
    }
    Round round;
    MiniGameScene* scene = puzzleOf(city);
    if (!scene || !scene->getPlayer()) return round;
    const Vec2 start = scene->getPlayer()->getPosFromPhysics();
    for (int32_t frame = 0; frame < kPlayFrames; ++frame) {
        if (frame == kStartFrame) tapUnit(city, scene, "start_key");
        if (frame == kMirrorFrame) tapUnit(city, scene, "mirror");
        round.frames.push_back(drawnFrame(city));
        round.mostBeamSprites = std::max(round.mostBeamSprites, scene->getRaySprites().size());
        if (MiniGameSprite* player = scene->getPlayer())
            round.travelled = std::max(round.travelled, player->getPosFromPhysics().distance(start));
    }
    return round;
}

int32_t mostDrawCalls(const Round& round) {
    return round.frames.empty() ? 0 : std::ranges::max(round.frames, {}, &PuzzleFrame::drawCalls).drawCalls;
}

/// The rows that say that the round played what it is meant to: the units moved and the beam was drawn.
void expectPlayed(const Round& round) {
    // The traveller drops some 50 points from his rope and walks some 300 to the gate.
    bench::expectAtMost("playing the puzzle's first stage: the traveller did not walk", round.travelled < 200, 0);
    bench::expectAtMost("playing the puzzle's first stage: no beam of light was drawn", round.mostBeamSprites == 0, 0);
}

void expectFewPuzzleDrawCalls(int32_t mostCalls) {
    bench::expectAtMost("playing the puzzle's first stage: draw calls in a frame, at most", mostCalls, kMostDrawCalls);
}

}  // namespace puzzlebench

BENCH(playingThePuzzle) {
    bench::DevelopedCity city;
    if (!puzzlebench::openStage(city)) return;
    int32_t mostCalls = 0;
    const puzzlebench::Round best = bench::bestOfRounds(
        puzzlebench::kRounds,
        [&] {
            puzzlebench::Round round = puzzlebench::play(city);
            mostCalls = std::max(mostCalls, puzzlebench::mostDrawCalls(round));
            return round;
        },
        [](const puzzlebench::Round& round) { return bench::slowestOf99(round.frames); });
    puzzlebench::expectPlayed(best);
    puzzlebench::expectFewPuzzleDrawCalls(mostCalls);
    bench::expectFrameTime("playing the puzzle's first stage: ms for 99 frames in 100",
                           bench::slowestOf99(best.frames));
}

/// The draw calls of one round of the first stage, which the same frames give however fast they are drawn.
COUNT(countingPuzzleDrawCalls) {
    bench::DevelopedCity city;
    if (!puzzlebench::openStage(city)) return;
    const puzzlebench::Round round = puzzlebench::play(city);
    puzzlebench::expectPlayed(round);
    puzzlebench::expectFewPuzzleDrawCalls(puzzlebench::mostDrawCalls(round));
}
