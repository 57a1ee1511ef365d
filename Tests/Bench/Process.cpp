#include "Tests/Bench/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

constexpr auto kPatienceToEnd = std::chrono::seconds(20);
constexpr double kKilobytesPerMegabyte = 1024;

}  // namespace

Process::Process(std::vector<std::string> command, const std::vector<std::string>& settings, bool listening) {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int ends[2] = {};
    int input[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0 || (listening && pipe2(input, O_CLOEXEC) != 0)) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    started_ = lineTime_ = Clock::now();
    if ((id_ = fork()) < 0) throw std::runtime_error("cannot start " + command[0]);
    if (id_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        if (listening) dup2(input[0], STDIN_FILENO);
        for (const std::string& setting : settings) putenv(const_cast<char*>(setting.c_str()));
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    close(ends[1]);
    pipe_ = ends[0];
    if (listening) {
        // A line to one that has ended is lost, not the end of this program.
        std::signal(SIGPIPE, SIG_IGN);
        close(input[0]);
        input_ = input[1];
    }
}

Process::~Process() {
    if (id_ > 0) stop();
    close(pipe_);
    if (input_ >= 0) close(input_);
}

void Process::send(const std::string& line) {
    const std::string bytes = line + "\n";
    for (size_t written = 0; input_ >= 0 && written < bytes.size();) {
        const ssize_t count = write(input_, bytes.data() + written, bytes.size() - written);
        if (count <= 0) return;
        written += static_cast<size_t>(count);
    }
}

int Process::finish(std::chrono::seconds patience) {
    if (id_ <= 0) return -1;
    if (input_ >= 0) close(std::exchange(input_, -1));
    return awaitEnd(Clock::now() + patience);
}

std::string Process::awaitLine(const std::string& start, std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    for (;;) {
        for (size_t end; (end = output_.find('\n', searched_)) != std::string::npos; searched_ = end + 1) {
            if (output_.compare(searched_, start.size(), start) != 0) continue;
            std::string line = output_.substr(searched_, end - searched_);
            searched_ = end + 1;
            return line;
        }
        if (!readMore(deadline)) return "";
        lineTime_ = Clock::now();
    }
}

double Process::getResidentMegabytes() const {
    std::ifstream status("/proc/" + std::to_string(id_) + "/status");
    for (std::string word; id_ > 0 && status >> word;) {
        if (word != "VmRSS:") continue;
        double kilobytes = 0;
        status >> kilobytes;
        return kilobytes / kKilobytesPerMegabyte;
    }
    return 0;
}

int Process::stop() {
    if (id_ <= 0) return -1;
    kill(id_, SIGTERM);
    return awaitEnd(Clock::now() + kPatienceToEnd);
}

int Process::awaitEnd(Clock::time_point deadline) {
    while (readMore(deadline)) continue;
    if (Clock::now() >= deadline) kill(id_, SIGKILL);
    int status = 0;
    waitpid(std::exchange(id_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Process::readMore(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd waiting{pipe_, POLLIN, 0};
    if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
    char bytes[4096];
    const ssize_t count = read(pipe_, bytes, sizeof(bytes));
    if (count > 0) output_.append(bytes, static_cast<size_t>(count));
    return count > 0;
}

}  // namespace bench
