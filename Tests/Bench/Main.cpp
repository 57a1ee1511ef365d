#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>

#include "Engine/Core/Singleton.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Support/LogCapture.h"

namespace bench {
namespace {

int passed = 0;
int failed = 0;

struct Run {
    void (*run)();
    Kind kind;
};

std::map<std::string, Run>& runs() {
    static std::map<std::string, Run> all;
    return all;
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool add(const char* name, void (*run)(), Kind kind) { return runs().emplace(name, Run{run, kind}).second; }

namespace {
void printRow(const std::string& what, double measured, double limit, const std::string& besides) {
    const bool met = measured <= limit;
    ++(met ? passed : failed);
    fmt::print("{:<76} {:>9.3f} {:>9.3f}  {}{}\n", what, measured, limit, met ? "ok" : "MISSED", besides);
}
}  // namespace

void expectAtMost(const std::string& what, double measured, double limit) { printRow(what, measured, limit, ""); }

void expectFrameTime(const std::string& what, double slowestOf99Ms) {
    printRow(what, slowestOf99Ms, static_cast<double>(kFrameMs),
             fmt::format("   {:.0f} % of a 60 Hz frame", 100 * slowestOf99Ms / kFrameMsAt60Hz));
}

void report(const std::string& what, double measured) { fmt::print("{:<76} {:>9.3f}\n", what, measured); }

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double processorMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

double threadProcessorMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

double medianOf(std::vector<double> figures) {
    if (figures.empty()) return 0;
    std::ranges::sort(figures);
    const size_t middle = figures.size() / 2;
    return figures.size() % 2 == 1 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}

double slowestOf99(std::vector<double> times) {
    if (times.empty()) return 0;
    std::ranges::sort(times);
    return times[std::max<size_t>(times.size() * 99 / 100, 1) - 1];
}

namespace {

double ratioOfBest(double (*cost)(const std::function<void()>&), const std::function<void()>& subject,
                   const std::function<void()>& baseline, int rounds, const std::function<void()>& tidy) {
    double bestSubject = INFINITY, bestBaseline = INFINITY;
    for (int round = 0; round < rounds; ++round) {
        bestBaseline = std::min(bestBaseline, cost(baseline));
        bestSubject = std::min(bestSubject, cost(subject));
        if (tidy) tidy();
    }
    return bestSubject / bestBaseline;
}

double processorMillisecondsOf(const std::function<void()>& work) {
    const double start = processorMilliseconds();
    work();
    return processorMilliseconds() - start;
}

}  // namespace

double timeRatio(const std::function<void()>& subject, const std::function<void()>& baseline, int rounds,
                 const std::function<void()>& tidy) {
    return ratioOfBest(secondsOf, subject, baseline, rounds, tidy);
}

double processorTimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline, int rounds) {
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double base = processorMillisecondsOf(baseline);
        ratios.push_back(processorMillisecondsOf(subject) / base);
    }
    return medianOf(std::move(ratios));
}

double threadTimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline, int rounds,
                       const std::function<void()>& tidy) {
    const auto timed = [](const std::function<void()>& work) {
        const double start = threadProcessorMilliseconds();
        work();
        return threadProcessorMilliseconds() - start;
    };
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double base = timed(baseline);
        ratios.push_back(timed(subject) / base);
        if (tidy) tidy();
    }
    return medianOf(std::move(ratios));
}

}  // namespace bench

namespace {

/// The option that runs one benchmark, or a run beside one, in a process that another voz-bench started, with no
/// heading.
constexpr std::string_view kApart = "--apart";

/// Runs one benchmark, and adds a row for each fault that it logged.
void runOne(const std::string& name, void (*run)()) {
    test::LogCapture log;
    run();
    engine::destroySingletons();
    for (const std::string& fault : log.takeFaults()) bench::expectAtMost(name + " reported: " + fault, 1, 0);
}

/// How a benchmark that ran in a process of its own ended; its exit code.
enum class Outcome { Met, Missed, Unmeasured, Crashed };

Outcome outcomeOf(int passed, int failed) {
    if (failed > 0) return Outcome::Missed;
    return passed > 0 ? Outcome::Met : Outcome::Unmeasured;
}

/// Runs one benchmark in a process of its own, which prints its rows here. A benchmark measures from a fresh process,
/// as a player's game starts, and not from what the ones before it left behind: the gallery's hundreds of games,
/// started and ended in one process, leave close to a gigabyte of heap behind, most of it free in thousands of
/// scattered pieces, a state that no game ever reaches.
Outcome runApart(const std::string& name) {
    std::fflush(stdout);
    std::string option(kApart);
    std::string self = "/proc/self/exe";
    char* arguments[] = {self.data(), option.data(), const_cast<char*>(name.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environ) != 0) return Outcome::Crashed;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return Outcome::Crashed;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > int(Outcome::Unmeasured)) return Outcome::Crashed;
    return Outcome(WEXITSTATUS(status));
}

}  // namespace

std::vector<std::string> bench::besideCommand(const std::string& name) {
    return {"/proc/self/exe", std::string(kApart), name};
}

/// usage: voz-bench [--counts] [NAME...]: the named benchmarks, or all, each in a process of its own when there are
/// several; with --counts, the counts, in this one. voz-bench [--counts] --list names them, a line each, so that each
/// can run on a core of its own.
int main(int argc, char** argv) {
    std::vector<std::string> wanted(argv + 1, argv + argc);
    if (wanted.size() == 2 && wanted.front() == kApart) {
        const auto found = bench::runs().find(wanted.back());
        if (found == bench::runs().end() || found->second.kind == bench::Kind::Count) return int(Outcome::Crashed);
        runOne(found->first, found->second.run);
        return int(outcomeOf(bench::passed, bench::failed));
    }
    const bool counts = !wanted.empty() && wanted.front() == "--counts";
    if (counts) wanted.erase(wanted.begin());
    const bench::Kind kind = counts ? bench::Kind::Count : bench::Kind::Benchmark;
    if (wanted.size() == 1 && wanted.front() == "--list") {
        for (const auto& [name, entry] : bench::runs()) {
            if (entry.kind == kind) fmt::print("{}\n", name);
        }
        return 0;
    }
    std::vector<std::pair<std::string, void (*)()>> chosen;
    for (const auto& [name, entry] : bench::runs()) {
        if (entry.kind != kind) continue;
        if (wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end())
            chosen.emplace_back(name, entry.run);
    }
    fmt::print("{:<76} {:>9} {:>9}\n", "", "measured", "limit");
    // The counts take seconds and measure no time, so they share this process.
    if (counts || chosen.size() == 1) {
        for (const auto& [name, run] : chosen) runOne(name, run);
        return outcomeOf(bench::passed, bench::failed) == Outcome::Met ? 0 : 1;
    }
    bool missed = false, met = false;
    for (const auto& [name, run] : chosen) {
        const Outcome outcome = runApart(name);
        if (outcome == Outcome::Crashed) bench::expectAtMost(name + " ended before its last figure", 1, 0);
        missed = missed || outcome == Outcome::Missed || outcome == Outcome::Crashed;
        met = met || outcome == Outcome::Met;
    }
    return !missed && met ? 0 : 1;
}
