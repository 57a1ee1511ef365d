#include "Tests/Support/LogCapture.h"

#include <cstdio>
#include <cstdlib>

namespace test {

LogCapture::LogCapture() {
    previous_ =
        engine::setLogSink([this, echo = std::getenv("VOZ_LOG")](engine::LogKind kind, const std::string& line) {
            if (echo) std::fprintf(stderr, "%s\n", line.c_str());
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
            if (kind == engine::LogKind::Fault) faults_.push_back(line);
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

std::vector<std::string> LogCapture::takeFaults() {
    std::lock_guard lock(mutex_);
    return std::exchange(faults_, {});
}

}  // namespace test
