/*
 * Stands in for the engine's log sink, stores each line, and sorts the faults out as the lines
 * arrive. The sink holds `this`, so captures that overlap must end in reverse order for the right
 * sink to be put back.
 */
#include "Tests/Support/LogCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace test {

LogCapture::LogCapture() {
    previous_ =
        engine::setLogSink([this, echo = std::getenv("VOZ_LOG")](engine::LogKind kind, const std::string& line) {
            if (echo) std::fprintf(stderr, "%s\n", line.c_str());
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
            const auto holds = [&](const std::string& text) { return line.find(text) != line.npos; };
            // Judged once, on arrival: a text given to `treatAsFault` later does not turn earlier
            // lines into faults.
            if (kind == engine::LogKind::Fault || std::ranges::any_of(faultTexts_, holds)) faults_.push_back(line);
        });
}

LogCapture::~LogCapture() { engine::setLogSink(std::move(previous_)); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const auto& line) { return line.find(text) != line.npos; });
}

void LogCapture::treatAsFault(std::string text) {
    std::lock_guard lock(mutex_);
    faultTexts_.push_back(std::move(text));
}

std::vector<std::string> LogCapture::takeFaults() {
    std::lock_guard lock(mutex_);
    // Leaves an empty list behind, so a fault is handed out once.
    return std::exchange(faults_, {});
}

}  // namespace test
