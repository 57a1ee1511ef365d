#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <valgrind/callgrind.h>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/View/Item/Send/SendItemsLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Desktop/Host.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Director.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Runner/HeroStates.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/SceneSearch.h"
#include "Tests/Runner/Screens.h"
#include "Tests/Sampler/Sampler.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using WallClock = std::chrono::steady_clock;
using bench::kFrameMs;

constexpr int32_t kFramesAllowed = 1;
/// A hosted screen shows within its frame with room to spare, so that a busier device still shows it in the next one.
constexpr double kShownAllowed = 0.8;
/// The first frame after the call leaves room in its 25 ms for the rest of what the game does in a frame; a hosted
/// screen's, which only its call makes, leaves more than a gallery page's, whose call also makes the data that it
/// shows.
constexpr double kHostedFirstFrameAllowed = 0.5;
constexpr double kFirstFrameAllowed = 0.6;
/// The kind of item that is made to be given away.
constexpr int32_t kGiftItemType = 10;
/// A gallery page may wait as its part of the game does, such as the popup layer a second after the main scene.
constexpr int32_t kPatienceFrames = 200;
constexpr int32_t kFramesPerSettle = 40;
/// The game's time that a page may wait in all, such as for a march to reach its field, in frames.
constexpr int32_t kGamePatienceFrames = 2 * 60 * bench::kFramesPerSecond;
/// Only against a hang: no load on the computer makes the frames of the game's patience last this long.
constexpr auto kWallGuard = std::chrono::minutes(5);
/// What a frame beyond the paced ones leaves to the game's other threads.
constexpr int32_t kLateFrameMs = 5;
constexpr int32_t kScreenRounds = 3;
constexpr int32_t kSettlingFrames = 4;
constexpr const char* kHostedRows = "hosted screens in the city";

double inFrames(WallClock::duration time) { return std::chrono::duration<double, std::milli>(time).count() / kFrameMs; }

/// The pages or screens that VOZ_BENCH_SCREENS names, separated by commas; null if it names none, and all are measured.
const char* chosenScreens() {
    const char* chosen = std::getenv("VOZ_BENCH_SCREENS");
    return chosen && *chosen ? chosen : nullptr;
}

bool isChosen(const std::string& name) {
    const char* chosen = chosenScreens();
    if (!chosen) return true;
    const std::string list = std::string(",") + chosen + ",";
    return list.find("," + name + ",") != std::string::npos;
}

/// How one opening went: the frames drawn from the call up to the one that shows the screen (0 if none did); the time
/// from the call to the end of that frame, from the call's return to the end of the first frame, and the longest frame
/// on the way, each in frames of the game's pace.
struct Opening {
    std::string screen;
    int32_t frames = 0;
    double time = 0;
    double firstFrame = 0;
    double longestFrame = 0;
    /// Of the longest frame, in milliseconds: the drawing on the game's thread, and the wait for the driver to finish.
    double drawingMs = 0;
    double waitingMs = 0;
    /// The processor time of the first frame, in milliseconds: the game's thread, and the others (the driver's
    /// rasteriser and the game's helpers), which tells the game's own work from the drawing's.
    double firstGameMs = 0;
    double firstOthersMs = 0;
    /// Of one that did not show: what was shown in its place, and what the game asked last.
    std::string shownInstead;
    /// The pixels that the first frame's draw calls filled, in millions.
    double firstMegapixels = 0;
};

/// The screens and windows that stand in the main scene, and the game's last requests: what a page that did not show
/// waited behind or for.
std::string whatIsShown(test::TestGame* game) {
    constexpr size_t kLastRequests = 8;
    std::vector<std::string> shown;
    if (MainScene* main = UIManager::findMainScene()) {
        for (engine::Node* child : main->getChildren()) {
            if (!child->isVisible() || !dynamic_cast<TouchChainNode*>(child)) continue;
            shown.push_back(test::describe(*child));
            if (!dynamic_cast<PopupLayer*>(child)) continue;
            for (engine::Node* window : child->getChildren()) {
                if (window->isVisible() && dynamic_cast<AbstractWindowWidget*>(window))
                    shown.push_back(test::describe(*window));
            }
        }
    }
    std::vector<std::string> asked;
    if (game) {
        const auto& sent = game->sent();
        for (size_t index = sent.size() > kLastRequests ? sent.size() - kLastRequests : 0; index < sent.size(); ++index)
            asked.push_back(sent[index].getCommand());
    }
    return fmt::format("shown: {}; the last requests: {}", fmt::join(shown, ", "), fmt::join(asked, " "));
}

/// Runs drawn frames from `open` until `screen` is shown. A measured opening keeps the game's pace for the frames in
/// which a screen has to show, with the game's answers after each, as over loopback an answer is there by the next
/// frame; one that is not measured runs them as fast as they come, with the answers once a second of frames, as a round
/// trip in every frame would make a screen that opens after a delay slow to wait for. Beyond those frames the page is
/// waiting on the game's own timers, such as a start's retries, and on work on other threads, such as the sandbox's:
/// the frames go on, and the game's time passes with them, a frame's length each at least however fast they come, so
/// that a wait for the game's clock (a march on its way, a timer of the sandbox) ends in as many frames under any load.
Opening run(const std::string& screen, const std::function<void()>& open, test::TestGame* game, bool measured) {
    Director* director = Director::getInstance();
    Opening opening{screen};
    const auto start = WallClock::now();
    const auto guard = start + kWallGuard;
    // Under callgrind started with --collect-atstart=no, a measured opening counts from the call to the end of its
    // first frame.
    if (measured) CALLGRIND_TOGGLE_COLLECT;
    open();
    const auto called = WallClock::now();
    // A frame lasts from the end of the one before it: the first, from the call's return. The call's own time is in
    // the time until the frame that shows the screen.
    auto frameStart = called;
    const double processStart = bench::processorMilliseconds(), threadStart = bench::threadProcessorMilliseconds();
    // Unmeasured frames are not drawn until the screen shows; that frame is, so that what drawing it brings in is
    // there.
    director->setDrawsEveryTick(measured);
    int64_t gameMs = engine::Clock::nowMs();
    for (int32_t frame = 1; frame <= kGamePatienceFrames && WallClock::now() < guard; ++frame) {
        engine::Clock::advance(kFrameMs);
        const bool paced = measured && frame <= kPatienceFrames;
        if (!paced) engine::Clock::skip(gameMs + kFrameMs - engine::Clock::nowMs());
        gameMs = engine::Clock::nowMs();
        director->tick(kFrameMs / 1000.0f);
        const auto now = WallClock::now();
        if (inFrames(now - frameStart) > opening.longestFrame) {
            opening.longestFrame = inFrames(now - frameStart);
            const FrameStats& stats = director->getFrameStats();
            opening.drawingMs = measured ? stats.drawMilliseconds : 0;
            opening.waitingMs = measured ? stats.presentMilliseconds : 0;
        }
        if (frame == 1) {
            opening.firstFrame = inFrames(now - called);
            opening.firstGameMs = bench::threadProcessorMilliseconds() - threadStart;
            opening.firstOthersMs = bench::processorMilliseconds() - processStart - opening.firstGameMs;
            opening.firstMegapixels = Renderer::getInstance()->getPixelsFilled() / 1e6;
            if (measured) {
                CALLGRIND_TOGGLE_COLLECT;
                CALLGRIND_DUMP_STATS_AT(screen.c_str());
            }
        }
        if (test::findVisible(screen)) {
            opening.frames = frame;
            opening.time = inFrames(now - start);
            break;
        }
        if (game && (paced || frame % bench::kFramesPerSecond == 0)) game->settle();
        if (paced) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(kFrameMs * frame));
        } else if (frame > kPatienceFrames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kLateFrameMs));
        }
        frameStart = WallClock::now();
    }
    if (opening.frames == 0) opening.shownInstead = whatIsShown(game);
    if (!measured) {
        director->setDrawsEveryTick(true);
        if (opening.frames > 0) director->drawScene();
    }
    return opening;
}

Opening measure(const std::string& screen, const std::function<void()>& open, test::TestGame* game) {
    return run(screen, open, game, true);
}

/// Lets a few frames pass, with the game's answers, so that the next opening starts from a scene at rest, as a player's
/// next tap finds it: the large pictures that the last one prepared are written to the writable folder by then, on
/// threads of their own that would otherwise share the processor with the next opening's drawing.
void settle(test::TestGame* game) {
    for (int32_t frame = 0; frame < kSettlingFrames; ++frame) {
        engine::Clock::advance(kFrameMs);
        Director::getInstance()->tick(kFrameMs / 1000.0f);
    }
    if (game) game->settle();
    engine::Texture::awaitKeptFiles();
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

/// What a page opens on, as the gallery gives it: the packed content alone; a game logged in to its city, with the
/// page's settings; or, for a page of the app's start, a sandbox readied for it and a client on an empty profile, not
/// started.
std::unique_ptr<test::TestGame> startFor(const test::Screen& page) {
    std::unique_ptr<test::TestGame> game;
    if (page.needs == test::Screen::Needs::Start) {
        game = std::make_unique<test::TestGame>(false, false, page.settings);
        if (page.open.serve) page.open.serve(game->server());
    } else if (page.isGame()) {
        game = std::make_unique<test::TestGame>(page.needs == test::Screen::Needs::Game, true, page.settings);
        game->loginAsTheApp();
    }
    // Pages that bring the sandbox to a state first reach it as the gallery's do.
    test::setRunnerSandbox(game.get());
    // A start finds the content that it fetches; the others have it packed.
    if (page.needs != test::Screen::Needs::Start) sampler::useContent(desktop::contentFolder() / "app");
    useDirector();
    return game;
}

/// The best of some openings of a page: one that showed it, whose first and longest frames were the shortest. Other
/// load on the computer slows some rounds.
class BestOpening {
public:
    void add(const Opening& opening) {
        const bool better = !best_ || best_->frames == 0 || cost(opening) < cost(*best_);
        if (better && (opening.frames > 0 || !best_)) best_ = opening;
    }
    Opening get(const std::string& page) const { return best_.value_or(Opening{page}); }

private:
    static double cost(const Opening& opening) { return std::max(opening.firstFrame, opening.longestFrame); }
    std::optional<Opening> best_;
};

/// Opens a gallery page as the gallery does: once to bring in what any game has loaded by then (its shaders, fonts and
/// sheets), then three times to measure, as a player opens it again. A screen of the main scene is closed there and
/// opened again, as the player does while the main scene and its menus stay up for the whole session. Any other page
/// is opened anew, its first scene kept aside meanwhile so that what it loaded stays loaded; a page of the start is a
/// start of its own each time, against a sandbox of its own.
Opening openPage(const test::Screen& page) {
    const bool isStart = page.needs == test::Screen::Needs::Start;
    std::unique_ptr<test::TestGame> game = startFor(page);
    BestOpening best;
    if (const Opening first = run(page.name, page.open, game.get(), false); first.frames == 0) {
        // Unshown at its first opening, a page has nothing to measure again: only what stood in its place is told.
        Opening unshown{page.name};
        unshown.shownInstead = first.shownInstead;
        best.add(unshown);
    } else if (MainScene* main = UIManager::findMainScene(); main && page.open.opensInMainScene()) {
        for (int32_t round = 0; round < kScreenRounds; ++round) {
            page.open.close(*main);
            settle(game.get());
            best.add(measure(
                page.name, [&] { page.open.show(*main); }, game.get()));
        }
        page.open.close(*main);
    } else {
        engine::Ref<Scene> firstScene(isStart ? nullptr : Director::getInstance()->getRunningScene());
        for (int32_t round = 0; round < kScreenRounds; ++round) {
            if (isStart) {
                game.reset();
                game = startFor(page);
            } else {
                leave(game.get());
            }
            best.add(measure(page.name, page.open, game.get()));
        }
        firstScene = nullptr;
    }
    leave(game.get());
    test::setRunnerSandbox(nullptr);
    game.reset();
    engine::destroySingletons();
    return best.get(page.name);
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
    if (!main->isReady()) return nullptr;
    // What the start opened over the city, the player closes before the first tap.
    test::pages::closeScreens(*main);
    settle(&game);
    return main;
}

std::string rowsOf(const std::string& what, const std::vector<Opening>& openings) {
    return fmt::format("{} ({})", what, openings.size());
}

void expectAllShown(const std::string& what, const std::vector<Opening>& openings) {
    const auto neverShown = std::ranges::count(openings, 0, &Opening::frames);
    for (const Opening& opening : openings) {
        if (opening.frames == 0) fmt::print("  {}: never shown ({})\n", opening.screen, opening.shownInstead);
    }
    bench::expectAtMost(rowsOf(what, openings) + ": never shown", double(neverShown), 0);
}

/// A hosted screen is shown by the call: the frame after it must show it, at the game's pace. A gallery page may wait
/// as its part of the game does, and its call makes the data that the page shows. Of both, the first frame after the
/// call must leave room in its time, and no frame until the screen shows may take longer than the game's pace.
void score(const std::string& what, const std::vector<Opening>& openings, bool shownByTheCall) {
    // The few slowest are told too, so that a row that passes with little room shows what sets it.
    constexpr size_t kSlowestTold = 3;
    const auto toldFrom = [&](double Opening::*part) {
        std::vector<double> figures;
        for (const Opening& opening : openings) figures.push_back(opening.*part);
        std::ranges::sort(figures, std::greater<>());
        return figures.empty() ? 0 : figures[std::min(kSlowestTold, figures.size()) - 1];
    };
    const double firstFrameAllowed = shownByTheCall ? kHostedFirstFrameAllowed : kFirstFrameAllowed;
    const double toldFirst = toldFrom(&Opening::firstFrame), toldLongest = toldFrom(&Opening::longestFrame);
    int32_t mostFrames = 0;
    double slowest = 0, slowestFirst = 0, longestFrame = 0, gameMs = 0, othersMs = 0, megapixels = 0;
    for (const Opening& opening : openings) {
        gameMs += opening.firstGameMs;
        othersMs += opening.firstOthersMs;
        megapixels += opening.firstMegapixels;
        const bool shown = opening.frames > 0;
        mostFrames = std::max(mostFrames, opening.frames);
        slowest = std::max(slowest, opening.time);
        slowestFirst = std::max(slowestFirst, opening.firstFrame);
        longestFrame = std::max(longestFrame, opening.longestFrame);
        const bool late = opening.longestFrame > kFramesAllowed || opening.firstFrame > firstFrameAllowed ||
                          (shownByTheCall && (opening.frames > kFramesAllowed || opening.time > kShownAllowed));
        // Chosen ones are all told, late or not, for comparing one build with another.
        const bool amongSlowest = opening.firstFrame >= toldFirst || opening.longestFrame >= toldLongest;
        if (shown && (late || amongSlowest || chosenScreens())) {
            fmt::print(
                "  {}: shown in frame {} after {:.1f} frames' time; its first frame ended after {:.1f}, its longest "
                "took {:.1f} (drawing {:.1f} ms, waiting for the driver {:.1f} ms); the first frame's processor "
                "time {:.1f} ms on the game's thread, {:.1f} ms on the others, filling {:.2f} M pixels\n",
                opening.screen, opening.frames, opening.time, opening.firstFrame, opening.longestFrame,
                opening.drawingMs, opening.waitingMs, opening.firstGameMs, opening.firstOthersMs,
                opening.firstMegapixels);
        }
    }
    const std::string rows = rowsOf(what, openings);
    const std::string inFrames = fmt::format(", {} ms frames", kFrameMs);
    expectAllShown(what, openings);
    if (shownByTheCall) {
        bench::expectAtMost(rows + ": frames drawn until one shows", mostFrames, kFramesAllowed);
        bench::expectAtMost(rows + ": from the call to that frame" + inFrames, slowest, kShownAllowed);
    } else {
        bench::report(rows + ": frames drawn until one shows, at most", mostFrames);
    }
    bench::expectAtMost(rows + ": the first frame after the call" + inFrames, slowestFirst, firstFrameAllowed);
    bench::expectAtMost(rows + ": the longest frame until it shows" + inFrames, longestFrame, kFramesAllowed);
    bench::report(rows + ": processor ms of the first frames, the game's thread", gameMs);
    bench::report(rows + ": processor ms of the first frames, the other threads", othersMs);
    bench::report(rows + ": M pixels that the first frames' draw calls filled", megapixels);
}

/// An item that the player holds and may give away, as the bag offers it to the gift picker; 0 if none.
int32_t heldGift() {
    for (const auto& [id, item] : GameUser::getInstance()->getItems()) {
        const ItemConfig::Ptr kind =
            item && item->getCount() > 0 ? ItemConfig::getItemConfig(item->getItemId()) : nullptr;
        if (kind && kind->getType() == kGiftItemType) return item->getItemId();
    }
    return 0;
}

/// What the game gives a hosted screen before it shows it, where the screen closes without it: the gift picker is
/// opened from the bag with the item to give.
void prepare(MainScene& main, ScreenId id) {
    if (id == ScreenId::SendItemsLayer) {
        if (SendItemsLayer* picker = main.getSendItemsLayer()) picker->setGiftItem(heldGift());
    }
}

/// Opens every hosted screen that has been written in the developed city, as the game shows it, and closes it again.
/// Measured, the frames keep the game's pace. Empty, with a failed row, if the main scene is not ready.
std::vector<Opening> openHostedScreens(bool measured) {
    test::TestGame game(true);
    game.loginAsTheApp();
    MainScene* main = showCity(game);
    if (!main) {
        bench::expectAtMost("the main scene is ready", 0, -1);
        return {};
    }
    std::vector<Opening> openings;
    for (const HostedScreen& row : hostedScreens()) {
        if (!ScreenRegistry::getInstance()->find(row.id) || !isChosen(row.className)) continue;
        const auto show = [&] {
            prepare(*main, row.id);
            main->show(row.id);
        };
        openings.push_back(run(row.className, show, &game, measured));
        // What the screen opened beside itself or over itself has no place under the next: the chat's contacts, which
        // the chat's own close button closes with it, or the window that an answer opened over it, such as the
        // alliances recommended to a player without one, which the player closes before the screen under it.
        test::pages::closeScreens(*main);
        settle(&game);
    }
    return openings;
}

}  // namespace

BENCH(openingHostedScreens) {
    if (const std::vector<Opening> openings = openHostedScreens(true); !openings.empty())
        score(kHostedRows, openings, true);
}

/// Whether every hosted screen shows, which does not depend on how fast the frames come.
COUNT(countingHostedScreens) {
    if (const std::vector<Opening> openings = openHostedScreens(false); !openings.empty())
        expectAllShown(kHostedRows, openings);
}

/// The hero's page as the gallery opens it, with the hero's model playing: each frame, the model posed, lit and drawn,
/// must keep the game's pace. The best of a few rounds counts, as other load on the computer slows some.
BENCH(framesOfTheHerosModel) {
    const auto pages = test::registeredScreens();
    const auto page = std::ranges::find(pages, std::string("HeroInfoLayer"), &test::Screen::name);
    if (page == pages.end()) return bench::expectAtMost("the hero's page is in the gallery", 0, -1);
    std::unique_ptr<test::TestGame> game = startFor(*page);
    const bool shown = run(page->name, page->open, game.get(), false).frames > 0;
    // The model comes with the hero's record, after the page.
    const bool modelShown = shown && run(
                                         "heroSprite3D", [] {}, game.get(), false)
                                             .frames > 0;
    bench::expectAtMost("the hero's page with its model: never shown", modelShown ? 0 : 1, 0);
    if (modelShown) {
        const auto frames = [] {
            std::vector<double> times;
            for (int32_t frame = 0; frame < 4 * bench::kFramesPerSecond; ++frame) {
                const auto start = WallClock::now();
                engine::Clock::advance(kFrameMs);
                Director::getInstance()->tick(kFrameMs / 1000.0f);
                times.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - start).count());
            }
            return times;
        };
        const std::vector<double> best = bench::bestOfRounds(
            kScreenRounds, frames, [](const std::vector<double>& t) { return bench::slowestOf99(t); });
        // What the model adds to a frame of the page.
        engine::Node* model = test::findVisible("heroSprite3D");
        const auto frame = [] {
            engine::Clock::advance(kFrameMs);
            Director::getInstance()->tick(kFrameMs / 1000.0f);
        };
        bench::report("the hero's page: a frame with its model against one without",
                      bench::timeRatio([&] { model->setVisible(true), frame(); },
                                       [&] { model->setVisible(false), frame(); }, 60));
        model->setVisible(true);
        bench::expectFrameTime("the hero's page with its model playing: ms for 99 frames in 100",
                               bench::slowestOf99(best));
    }
    leave(game.get());
    test::setRunnerSandbox(nullptr);
}

BENCH(openingGalleryPages) {
    std::vector<Opening> openings;
    for (const test::Screen& page : test::registeredScreens()) {
        if (isChosen(page.name)) openings.push_back(openPage(page));
    }
    score("gallery pages, again", openings, false);
}
