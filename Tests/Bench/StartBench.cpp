#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Tests/Bench/Bench.h"
#include "Tests/Bench/Process.h"
#include "Tests/Support/Folders.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;
constexpr int32_t kSecondStarts = 3;
/// How long a program is left to settle before its memory is read: the city's figures and their pictures come in by
/// then.
constexpr auto kSettling = 3s;
/// How long the game is left once the screens have closed, to settle back in the city.
constexpr auto kAfterScreens = 6s;
constexpr int kScreenWidth = 1000, kScreenHeight = 1400;
/// The section in which the release programs lay out the code that a start and the hosted screens run, as
/// Desktop/running-code.txt lists it.
constexpr const char* kRunningCode = ".text.running";
/// Of the program's code, what may be resident beyond that section, in MB: in the city, and after every hosted
/// screen. A list made for the code of the day keeps some 0.4 and 0.9; one that lacks what runs now, as after a day of
/// changes, has the faults of its code map their neighbours among the code that never runs, 2 and 4 MB more, which
/// the memory after the screens pays for in full.
constexpr double kCodeBeyondInTheCity = 1.0;
constexpr double kCodeBeyondAfterScreens = 1.5;

double secondsBetween(bench::Process::Clock::time_point from, bench::Process::Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// A display of its own, as a player's desktop would be, and the settings that put a program's window there.
class Display {
public:
    Display()
        : server_({"/bin/sh", "-c", R"(exec Xvfb -displayfd 1 -screen 0 "$0" -noreset 2>/dev/null)",
                   fmt::format("{}x{}x24", kScreenWidth, kScreenHeight)}) {
        const std::string number = server_.awaitLine("", 30s);
        if (number.empty()) return;
        settings_ = {"DISPLAY=:" + number, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    }

    bool isOpen() const { return !settings_.empty(); }
    const std::vector<std::string>& getSettings() const { return settings_; }

private:
    bench::Process server_;
    std::vector<std::string> settings_;
};

/// The local sandbox, as ./play starts it, whose new players have a developed city.
class Sandbox {
public:
    explicit Sandbox(const std::filesystem::path& state)
        : process_({test::programFolder() / "voz-sandbox", "--content", test::programFolder().parent_path() / "content",
                    "--state", state, "--developed"}) {
        const std::string greeting = process_.awaitLine("listening on ", 30s);
        if (!greeting.empty()) address_ = greeting.substr(std::string_view("listening on ").size());
    }

    const std::string& getAddress() const { return address_; }

private:
    bench::Process process_;
    std::string address_;
};

/// One start of the game on the profile, as a player's: the seconds from the start of its process to the first frame
/// of the city, and the megabytes that it holds once it has settled: in the city, or, with every screen, after every
/// hosted screen has been opened and closed once, and of those the program's code beyond what is laid out first as
/// running (infinite where the program has no such section). All are 0 if the city, or the end of the screens, never
/// came. What is measured is the city alone: `over` names what the game showed over it by itself, if anything.
struct Start {
    double seconds = 0;
    double megabytes = 0;
    double codeBeyond = 0;
    std::string over;
};

/// The names that the game's "over the city: " lines give, one after another.
std::string shownOverTheCity(const std::string& output) {
    constexpr std::string_view kMark = "over the city: ";
    std::string names;
    for (size_t at = output.find(kMark); at != std::string::npos; at = output.find(kMark, at)) {
        at += kMark.size();
        names += (names.empty() ? "" : ", ") + output.substr(at, output.find('\n', at) - at);
    }
    return names;
}

enum class Visit { City, EveryScreen };

Start startGame(const Display& display, const std::filesystem::path& profile, const std::string& server,
                Visit visit = Visit::City) {
    std::vector<std::string> arguments{test::programFolder() / "voz-bench-host", profile, server};
    if (visit == Visit::EveryScreen) arguments.emplace_back("--every-screen");
    bench::Process game(arguments, display.getSettings());
    if (game.awaitLine("city shown", kPatience).empty()) {
        fmt::print("the game did not reach the city; it printed:\n{}\n", game.getOutput());
        return {};
    }
    Start start{secondsBetween(game.getStartTime(), game.getLineTime())};
    if (visit == Visit::EveryScreen) {
        if (game.awaitLine("screens closed", kPatience).empty()) {
            fmt::print("the game did not close every hosted screen; it printed:\n{}\n", game.getOutput());
            return {};
        }
        std::this_thread::sleep_for(kAfterScreens);
    } else {
        std::this_thread::sleep_for(kSettling);
    }
    start.megabytes = game.getResidentMegabytes();
    start.codeBeyond = game.getResidentCodeBeyond(kRunningCode).value_or(INFINITY);
    if (game.stop() != 0) fmt::print("the game did not end cleanly; it printed:\n{}\n", game.getOutput());
    start.over = shownOverTheCity(game.getOutput());
    if (!start.over.empty()) fmt::print("the game showed this over the city: {}\n", start.over);
    return start;
}

double bareWindowMegabytes(const Display& display) {
    bench::Process window({test::programFolder() / "voz-bare-window"}, display.getSettings());
    if (window.awaitLine("window shown", kPatience).empty()) return 0;
    std::this_thread::sleep_for(kSettling);
    return window.getResidentMegabytes();
}

/// A display and the local sandbox, both started, for starts of the game; false, with a failed row, if either fails.
bool canStart(const Display& display, const Sandbox& sandbox) {
    if (!display.isOpen()) {
        bench::expectAtMost("a display for the game's window (Xvfb)", 0, -1);
        return false;
    }
    if (sandbox.getAddress().empty()) {
        bench::expectAtMost("the sandbox starts", 0, -1);
        return false;
    }
    return true;
}

/// None of the measured starts showed anything over the city, so that each one measures the same city.
void expectTheCityAlone(int32_t startsWithSomethingOver) {
    bench::expectAtMost("measured starts with a screen or window over the city", startsWithSomethingOver, 0);
}

/// Compares the game's memory, the most of some starts on a filled profile, with a bare window's: in the developed
/// city, and after every hosted screen has been opened and closed there, when that was measured (`afterScreens`
/// null otherwise, and its megabytes 0 if it never came). Of both, the program's code held beyond what is laid out
/// first tells a list of running code that has gone stale.
void expectSmallMemory(const Display& display, const Start& city, const Start* afterScreens = nullptr) {
    const double bare = bareWindowMegabytes(display);
    const auto ratio = [bare](double megabytes) { return bare > 0 && megabytes > 0 ? megabytes / bare : INFINITY; };
    const auto expectCodeLaidOut = [](const std::string& what, const Start& start, double limit) {
        const double beyond = start.megabytes > 0 ? start.codeBeyond : INFINITY;
        if (start.megabytes > 0 && beyond > limit) {
            fmt::print(
                "the list of running code (Desktop/running-code.txt) lacks what runs now: "
                "python3 Tools/Check/running_code.py makes it again\n");
        }
        bench::expectAtMost(what + ": MB of the program's code resident beyond the running code laid out first", beyond,
                            limit);
    };
    bench::report("a bare OpenGL window: resident MB", bare);
    bench::report("the game showing the developed city: resident MB", city.megabytes);
    bench::expectAtMost("the developed city's memory against a bare OpenGL window's", ratio(city.megabytes), 3);
    expectCodeLaidOut("the developed city", city, kCodeBeyondInTheCity);
    if (!afterScreens) return;
    bench::report("the developed city after every hosted screen: resident MB", afterScreens->megabytes);
    bench::expectAtMost("the developed city after every hosted screen: memory against a bare OpenGL window's",
                        ratio(afterScreens->megabytes), 1.9);
    expectCodeLaidOut("the developed city after every hosted screen", *afterScreens, kCodeBeyondAfterScreens);
}

}  // namespace

BENCH(startingTheGame) {
    const Display display;
    const test::TemporaryFolder folder;
    const Sandbox sandbox(folder.path() / "sandbox");
    if (!canStart(display, sandbox)) return;

    // The first start fetches the content into the profile; the others find it there.
    const Start first = startGame(display, folder.path() / "profile", sandbox.getAddress());
    bench::report("a first start, with an empty profile: seconds to the city", first.seconds);
    Start best;
    // The most of each figure, of the starts in the city.
    Start most;
    int32_t overTheCity = 0;
    for (int32_t round = 0; round < kSecondStarts && first.seconds > 0; ++round) {
        const Start again = startGame(display, folder.path() / "profile", sandbox.getAddress());
        if (again.seconds == 0) break;
        if (best.seconds == 0 || again.seconds < best.seconds) best = again;
        most.megabytes = std::max(most.megabytes, again.megabytes);
        most.codeBeyond = std::max(most.codeBeyond, again.codeBeyond);
        if (!again.over.empty()) ++overTheCity;
    }
    bench::expectAtMost("a second start reaches the city: seconds from its process's start, at most",
                        best.seconds > 0 ? best.seconds : INFINITY, 0.4);

    const Start visited = first.seconds > 0
                              ? startGame(display, folder.path() / "profile", sandbox.getAddress(), Visit::EveryScreen)
                              : Start{};
    expectTheCityAlone(overTheCity + (visited.over.empty() ? 0 : 1));
    expectSmallMemory(display, most, &visited);
}

/// The memory of one start in the city, on the profile that a first start filled, which does not depend on how fast it
/// came. The memory after every hosted screen, which takes their whole round, is the timed bench's.
COUNT(countingStartMemory) {
    const Display display;
    const test::TemporaryFolder folder;
    const Sandbox sandbox(folder.path() / "sandbox");
    if (!canStart(display, sandbox)) return;
    const Start first = startGame(display, folder.path() / "profile", sandbox.getAddress());
    const Start again =
        first.seconds > 0 ? startGame(display, folder.path() / "profile", sandbox.getAddress()) : Start{};
    expectTheCityAlone(again.over.empty() ? 0 : 1);
    expectSmallMemory(display, again);
}
