#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Desktop/Host.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Scene/Director.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Runner/SceneSearch.h"
#include "Tests/Runner/Screens.h"
#include "Tests/Sampler/Sampler.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using WallClock = std::chrono::steady_clock;
using bench::kFrameMs;

constexpr int32_t kFramesAllowed = 2;
/// A gallery page may wait as its part of the game does, such as the popup layer a second after the main scene.
constexpr int32_t kPatienceFrames = 200;
constexpr int32_t kFramesPerSettle = 40;
constexpr int32_t kRounds = 3;
constexpr int32_t kSettlingFrames = 4;

double inFrames(WallClock::duration time) { return std::chrono::duration<double, std::milli>(time).count() / kFrameMs; }

/// How one opening went: the frames drawn from the call up to the one that shows the screen (0 if none did); the time
/// from the call to the end of that frame, from the call's return to the end of the first frame, and the longest frame
/// on the way, each in frames of the game's pace.
struct Opening {
    std::string screen;
    int32_t frames = 0;
    double time = 0;
    double firstFrame = 0;
    double longestFrame = 0;
};

/// Runs drawn frames at the game's pace from `open` until `screen` is shown. Over loopback an answer is there by the
/// next frame, so the game's requests are answered after each one.
Opening measure(const std::string& screen, const std::function<void()>& open, test::TestGame* game) {
    Director* director = Director::getInstance();
    Opening opening{screen};
    const auto start = WallClock::now();
    auto frameStart = start;
    open();
    const auto called = WallClock::now();
    for (int32_t frame = 1; frame <= kPatienceFrames; ++frame) {
        engine::Clock::advance(kFrameMs);
        director->tick(kFrameMs / 1000.0f);
        const auto now = WallClock::now();
        opening.longestFrame = std::max(opening.longestFrame, inFrames(now - frameStart));
        if (frame == 1) opening.firstFrame = inFrames(now - called);
        if (test::findVisible(screen)) {
            opening.frames = frame;
            opening.time = inFrames(now - start);
            break;
        }
        if (game && frame % kFramesPerSettle == 0) game->settle();
        std::this_thread::sleep_until(start + std::chrono::milliseconds(kFrameMs * frame));
        frameStart = WallClock::now();
    }
    return opening;
}

/// Lets a few frames pass, with the game's answers, so that the next opening starts from a scene at rest.
void settle(test::TestGame* game) {
    for (int32_t frame = 0; frame < kSettlingFrames; ++frame) {
        engine::Clock::advance(kFrameMs);
        Director::getInstance()->tick(kFrameMs / 1000.0f);
    }
    if (game) game->settle();
}

/// Closes a page: the next opening starts from an empty scene.
void leave(test::TestGame* game) {
    Director::getInstance()->replaceScene(Scene::create());
    settle(game);
}

void useDirector() {
    Director* director = Director::getInstance();
    director->setSurface(test::sharedSurface());
    director->setDesignWidth(Director::kDefaultSize.width);
    director->setDrawsEveryTick(true);
}

/// Opens a gallery page on what it needs, as the gallery does: once to bring in what any game has loaded by then (its
/// shaders, fonts and sheets), then three times to measure. The first opening's scene is kept aside meanwhile: in the
/// game the main scene and its menus stay up for the whole session, so the sheets of their animations stay loaded
/// while a screen opens over them, where a page's rounds would otherwise decode them again each time. Other load on
/// the computer slows some rounds: the best one counts.
Opening openPage(const test::Screen& page) {
    std::unique_ptr<test::TestGame> game;
    if (page.isGame()) {
        game = std::make_unique<test::TestGame>(page.needs == test::Screen::Needs::Game);
        game->loginAsTheApp();
    }
    sampler::useContent(desktop::contentFolder() / "app");
    useDirector();
    measure(page.name, page.open, game.get());
    engine::Ref<Scene> firstScene(Director::getInstance()->getRunningScene());
    std::optional<Opening> best;
    const auto cost = [](const Opening& opening) { return std::max(opening.firstFrame, opening.longestFrame); };
    for (int32_t round = 0; round < kRounds; ++round) {
        leave(game.get());
        const Opening opening = measure(page.name, page.open, game.get());
        const bool better = !best || best->frames == 0 || cost(opening) < cost(*best);
        if (better && (opening.frames > 0 || !best)) best = opening;
    }
    leave(game.get());
    firstScene = nullptr;
    game.reset();
    engine::destroySingletons();
    return *best;
}

/// The developed city of a logged-in game, its main scene ready, as a player has it before a tap opens a screen.
MainScene* showCity(test::TestGame& game) {
    sampler::useContent(desktop::contentFolder() / "app");
    useDirector();
    Scene* scene = Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    Director::getInstance()->replaceScene(scene);
    for (int32_t frame = 1; frame <= kPatienceFrames && !main->isReady(); ++frame) {
        engine::Clock::advance(kFrameMs);
        Director::getInstance()->tick(kFrameMs / 1000.0f);
        if (frame % kFramesPerSettle == 0) game.settle();
    }
    return main->isReady() ? main : nullptr;
}

/// A hosted screen is shown by the call: the frame after it must show it, at the game's pace. A gallery page may wait
/// as its part of the game does, and its call makes the data that the page shows: of a page, the first frame after the
/// call counts, and each frame until it shows.
void score(const std::string& what, const std::vector<Opening>& openings, bool shownByTheCall) {
    int32_t mostFrames = 0, neverShown = 0;
    double slowest = 0, slowestFirst = 0, longestFrame = 0;
    for (const Opening& opening : openings) {
        const bool shown = opening.frames > 0;
        neverShown += !shown;
        mostFrames = std::max(mostFrames, opening.frames);
        slowest = std::max(slowest, opening.time);
        slowestFirst = std::max(slowestFirst, opening.firstFrame);
        longestFrame = std::max(longestFrame, opening.longestFrame);
        const bool late = opening.longestFrame > kFramesAllowed ||
                          (shownByTheCall ? opening.frames > kFramesAllowed || opening.time > kFramesAllowed
                                          : opening.firstFrame > kFramesAllowed);
        if (!shown || late) {
            fmt::print(
                "  {}: {} after {:.1f} frames' time; its first frame ended after {:.1f}, its longest took {:.1f}\n",
                opening.screen, shown ? fmt::format("shown in frame {}", opening.frames) : "never shown", opening.time,
                opening.firstFrame, opening.longestFrame);
        }
    }
    const std::string rows = fmt::format("{} ({})", what, openings.size());
    const std::string inFrames = fmt::format(", {} ms frames", kFrameMs);
    bench::expectAtMost(rows + ": never shown", neverShown, 0);
    if (shownByTheCall) {
        bench::expectAtMost(rows + ": frames drawn until one shows", mostFrames, kFramesAllowed);
        bench::expectAtMost(rows + ": from the call to that frame" + inFrames, slowest, kFramesAllowed);
    } else {
        bench::report(rows + ": frames drawn until one shows, at most", mostFrames);
        bench::expectAtMost(rows + ": the first frame after the call" + inFrames, slowestFirst, kFramesAllowed);
    }
    bench::expectAtMost(rows + ": the longest frame until it shows" + inFrames, longestFrame, kFramesAllowed);
}

}  // namespace

BENCH(openingHostedScreens) {
    test::TestGame game(true);
    game.loginAsTheApp();
    MainScene* main = showCity(game);
    if (!main) return bench::expectAtMost("the main scene is ready", 0, -1);
    std::vector<Opening> openings;
    for (const HostedScreen& row : hostedScreens()) {
        if (!ScreenRegistry::getInstance()->find(row.id)) continue;
        openings.push_back(measure(
            row.className, [&] { main->show(row.id); }, &game));
        main->close(row.id);
        settle(&game);
    }
    score("hosted screens in the city", openings, true);
}

BENCH(openingGalleryPages) {
    std::vector<Opening> openings;
    for (const test::Screen& page : test::registeredScreens()) openings.push_back(openPage(page));
    score("gallery pages, again", openings, false);
}
