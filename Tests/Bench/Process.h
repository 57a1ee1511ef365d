#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bench {

/// A program that a benchmark starts, whose output can be awaited line by line. It does not outlive its object.
class Process {
public:
    using Clock = std::chrono::steady_clock;

    /// Starts it with these settings added to the environment, such as "DISPLAY=:3". With `listening`, its input is a
    /// pipe that send() writes to; otherwise it has this program's.
    explicit Process(std::vector<std::string> command, const std::vector<std::string>& settings = {},
                     bool listening = false);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Waits until it prints a line that starts with `start`, and gives that line; empty if it ends first or the time
    /// runs out.
    std::string awaitLine(const std::string& start, std::chrono::seconds patience);
    /// When the line that awaitLine() last found came; the start if none has.
    Clock::time_point getLineTime() const { return lineTime_; }
    Clock::time_point getStartTime() const { return started_; }
    /// Its resident memory now, in MB, as the kernel counts it; 0 once it has ended.
    double getResidentMegabytes() const;
    /// Of the code of its program's own file, what is resident now beyond the section of that name, in MB. None once
    /// it has ended, or if the program has no such section.
    std::optional<double> getResidentCodeBeyond(const std::string& section) const;
    /// Asks it to end, as closing its window does, and waits; kills it if it takes long. Gives its exit code, -1 if it
    /// was killed.
    int stop();
    /// Writes a line to the input of one started `listening`.
    void send(const std::string& line);
    /// Closes its input and waits until it ends by itself, reading what it prints; kills it if it takes longer than
    /// `patience`. Gives its exit code, -1 if it was killed.
    int finish(std::chrono::seconds patience);

    /// What it has printed so far, to both outputs.
    const std::string& getOutput() const { return output_; }

private:
    bool readMore(Clock::time_point deadline);
    /// Reads what it prints until it ends, killing it at the deadline; its exit code, -1 if it was killed.
    int awaitEnd(Clock::time_point deadline);

    pid_t id_ = 0;
    int pipe_ = -1;
    int input_ = -1;
    std::string output_;
    size_t searched_ = 0;
    Clock::time_point started_;
    Clock::time_point lineTime_;
};

}  // namespace bench
