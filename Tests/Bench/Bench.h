#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

/// The game's pace: a frame every 25 ms.
constexpr int64_t kFrameMs = 25;
constexpr int32_t kFramesPerSecond = 1000 / kFrameMs;
/// A frame of a display that draws 60 times a second.
constexpr double kFrameMsAt60Hz = 1000.0 / 60;

/// Adds a row to the table that `./check bench` prints. The run fails if `measured` is above `limit`.
void expectAtMost(const std::string& what, double measured, double limit);
/// A frame row: the time within which 99 frames in 100 end must fit the game's frame of 25 ms; beside it stands its
/// share of a frame at 60 Hz, a figure and no limit, for a screen that would draw at that rate.
void expectFrameTime(const std::string& what, double slowestOf99Ms);
/// Adds a row with a figure that has no limit.
void report(const std::string& what, double measured);

/// How many times as long `subject` takes as `baseline`. They run in turns and the best round of each counts, so that
/// other load on the computer does not show in the result. `tidy` runs untimed after each round.
double timeRatio(const std::function<void()>& subject, const std::function<void()>& baseline, int rounds = 30,
                 const std::function<void()>& tidy = {});

/// The same in the processor time of every thread of the program, for work that other threads share, such as the
/// renderer's: while other programs have the processors, neither side's time runs on. Each round weighs the two side by
/// side, and the middle one of the rounds' ratios counts, so that a round slowed on one side only does not.
double processorTimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline, int rounds = 30);
/// The same in the processor time of the calling thread, for work that it does alone: time in which other programs hold
/// its processor does not count, nor does a round that they slowed on one side only. `tidy` runs untimed after each
/// round.
double threadTimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline, int rounds = 30,
                       const std::function<void()>& tidy = {});

double millisecondsSince(std::chrono::steady_clock::time_point start);
/// The processor time that every thread of this program has used so far, the renderer's own among them. Unlike the
/// clock on the wall, it does not run on while other programs have the processors.
double processorMilliseconds();
/// The same of the calling thread alone.
double threadProcessorMilliseconds();
/// The middle one of some figures; of an even number, the mean of the two in the middle.
double medianOf(std::vector<double> figures);

/// The time within which 99 frames in 100 end, of frame times in milliseconds.
double slowestOf99(std::vector<double> times);
/// The same of frames that keep their time in milliseconds as `total`.
template <typename Frame>
double slowestOf99(const std::vector<Frame>& frames) {
    std::vector<double> times;
    for (const Frame& frame : frames) times.push_back(frame.total);
    return slowestOf99(std::move(times));
}

/// Plays `round` so many times and gives the result of the one whose `cost` is lowest: other load on the computer
/// slows some rounds, and the best one counts.
template <typename Round, typename Cost>
auto bestOfRounds(int32_t rounds, const Round& round, const Cost& cost) {
    auto best = round();
    for (int32_t more = 1; more < rounds; ++more) {
        auto result = round();
        if (cost(result) < cost(best)) best = std::move(result);
    }
    return best;
}

/// A benchmark's rows time and count; a count's rows only count, such as draw calls or screens never shown, and it runs
/// in seconds, so that `voz-bench --counts` can run with every check. A run beside is no row of its own: a benchmark
/// starts it in a process of its own (`besideCommand`) and takes turns with it, so that both are timed in the same
/// moments.
enum class Kind { Benchmark, Count, Beside };

bool add(const char* name, void (*run)(), Kind kind);
/// The command that starts the run beside of that name: this program, in a process of its own, whose input and
/// output are its talk with the benchmark.
std::vector<std::string> besideCommand(const std::string& name);

}  // namespace bench

/// Defines a benchmark. It starts with no singleton in existence.
#define BENCH(name)                                                                  \
    static void name();                                                              \
    static const bool name##Added = bench::add(#name, name, bench::Kind::Benchmark); \
    static void name()

/// Defines a run beside a benchmark. It starts with no singleton in existence.
#define BESIDE(name)                                                              \
    static void name();                                                           \
    static const bool name##Added = bench::add(#name, name, bench::Kind::Beside); \
    static void name()

/// Defines a count, which `voz-bench --counts` runs in place of the benchmarks. It starts with no singleton in
/// existence.
#define COUNT(name)                                                              \
    static void name();                                                          \
    static const bool name##Added = bench::add(#name, name, bench::Kind::Count); \
    static void name()
