#pragma once

#include <functional>
#include <string>

namespace bench {

/// Adds a row to the table that `./check bench` prints. The run fails if `measured` is above `limit`.
void expectAtMost(const std::string& what, double measured, double limit);
/// Adds a row with a figure that has no limit.
void report(const std::string& what, double measured);

/// How many times as long `subject` takes as `baseline`. They run in turns and the best round of each counts, so that
/// other load on the computer does not show in the result. `tidy` runs untimed after each round.
double timeRatio(const std::function<void()>& subject, const std::function<void()>& baseline, int rounds = 30,
                 const std::function<void()>& tidy = {});

bool add(const char* name, void (*run)());

}  // namespace bench

/// Defines a benchmark. It starts with no singleton in existence.
#define BENCH(name)                                          \
    static void name();                                      \
    static const bool name##Added = bench::add(#name, name); \
    static void name()
