#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace test {

/// Keeps the log while it exists. With VOZ_LOG set in the environment, it prints the lines too.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// Every line so far, faults included.
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
    /// The faults since the last call. A test that takes them says what it expects of them: dropped unseen, they
    /// would hide every failed check that logged one.
    [[nodiscard]] std::vector<std::string> takeFaults();
    /// From now on, a line that holds the text is a fault too: a message that the game logs for what, in a run of the
    /// whole game, may not happen.
    void treatAsFault(std::string text);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> faults_;
    std::vector<std::string> faultTexts_;
    engine::LogSink previous_;
};

}  // namespace test
