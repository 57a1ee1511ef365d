/*
 * Runs a child program with its output, and on request its input, on pipes, gathers what it prints
 * in memory and reads its memory figures from /proc. Output comes in through readMore() alone,
 * which appends to the text that awaitLine() searches and that awaitEnd() drains. Both stop() and
 * finish() end in awaitEnd(), which reaps the child and sets id_ to 0; from then on the other
 * methods know by id_ that there is no process to ask. Nothing here locks, so one object serves
 * one thread at a time.
 */
#include "Tests/Bench/Process.h"

#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bench {
namespace {

constexpr auto kPatienceToEnd = std::chrono::seconds(20);
constexpr double kKilobytesPerMegabyte = 1024;
constexpr double kBytesPerMegabyte = 1024 * 1024;
/// Of an entry of /proc/PID/pagemap: the page is in memory.
constexpr uint64_t kPagePresent = uint64_t(1) << 63;

/// Where a section of an ELF file lies in the file: its offset and size.
struct FileRange {
    uint64_t offset = 0;
    uint64_t size = 0;
};

// Reads `count` objects into the contiguous storage that starts at `out`; false if the file ends
// before all of them are read.
template <class T>
bool readAt(std::ifstream& file, uint64_t offset, T& out, size_t count = 1) {
    file.seekg(std::streamoff(offset));
    return bool(file.read(reinterpret_cast<char*>(&out), std::streamsize(sizeof(T) * count)));
}

std::optional<FileRange> findSection(const std::filesystem::path& program, const std::string& name) {
    std::ifstream file(program, std::ios::binary);
    Elf64_Ehdr header{};
    // The index of the name table must be below the number of sections, which also makes sure that
    // sections[0] below exists.
    if (!readAt(file, 0, header) || std::string_view(reinterpret_cast<char*>(header.e_ident), SELFMAG) != ELFMAG ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shstrndx >= header.e_shnum) {
        return std::nullopt;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!readAt(file, header.e_shoff, sections[0], sections.size())) return std::nullopt;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    std::string table(names.sh_size, '\0');
    if (!readAt(file, names.sh_offset, table[0], table.size())) return std::nullopt;
    for (const Elf64_Shdr& section : sections) {
        // A section's name is an offset into the name table, where a null byte ends it; an offset
        // past the table is skipped.
        if (section.sh_name < table.size() && table.c_str() + section.sh_name == name)
            return FileRange{section.sh_offset, section.sh_size};
    }
    return std::nullopt;
}

}  // namespace

Process::Process(std::vector<std::string> command, const std::vector<std::string>& settings, bool listening) {
    // The pointers lead into the strings of `command`, which must stay unchanged until execv();
    // execv() finds the end of the list by the null pointer.
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int ends[2] = {};
    int input[2] = {-1, -1};
    // The flag closes these descriptors in the child at execv(), while the copies that dup2()
    // makes stay open. So the child keeps no spare end of either pipe.
    if (pipe2(ends, O_CLOEXEC) != 0 || (listening && pipe2(input, O_CLOEXEC) != 0)) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    started_ = lineTime_ = Clock::now();
    if ((id_ = fork()) < 0) throw std::runtime_error("cannot start " + command[0]);
    if (id_ == 0) {
        // The kernel kills the child if the thread that started it ends first, even where no
        // destructor runs.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        if (listening) dup2(input[0], STDIN_FILENO);
        for (const std::string& setting : settings) putenv(const_cast<char*>(setting.c_str()));
        execv(arguments[0], arguments.data());
        // Reached only if execv() fails. _exit() leaves out the exit handlers and the buffered
        // output that the child copied from its parent.
        _exit(127);
    }
    // While this end stayed open here, read() would never report the end of the child's output.
    close(ends[1]);
    pipe_ = ends[0];
    if (listening) {
        // A line to one that has ended is lost, not the end of this program.
        std::signal(SIGPIPE, SIG_IGN);
        // With a reader left open here, a write to a child that has ended would go into the pipe
        // instead of failing.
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
    // A pipe may take only part of the bytes, so the rest is written in further turns. Without an
    // input, input_ is -1 and nothing is written.
    for (size_t written = 0; input_ >= 0 && written < bytes.size();) {
        const ssize_t count = write(input_, bytes.data() + written, bytes.size() - written);
        if (count <= 0) return;
        written += static_cast<size_t>(count);
    }
}

int Process::finish(std::chrono::seconds patience) {
    if (id_ <= 0) return -1;
    // The child reads the end of its input once this is closed. The -1 keeps the destructor from
    // closing the descriptor again.
    if (input_ >= 0) close(std::exchange(input_, -1));
    return awaitEnd(Clock::now() + patience);
}

std::string Process::awaitLine(const std::string& start, std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    for (;;) {
        // searched_ is where the first line not yet looked at begins. After "ab\ncd" it is 3, and
        // "cd" waits for its line break. Lines passed over are not found by a later call.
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

std::optional<double> Process::getResidentCodeBeyond(const std::string& section) const {
    if (id_ <= 0) return std::nullopt;
    const std::string folder = "/proc/" + std::to_string(id_);
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink(folder + "/exe", error);
    const std::optional<FileRange> range = error ? std::nullopt : findSection(program, section);
    if (!range) return std::nullopt;
    const auto pageSize = uint64_t(sysconf(_SC_PAGESIZE));
    std::ifstream maps(folder + "/maps");
    std::ifstream pagemap(folder + "/pagemap", std::ios::binary);
    double beyond = 0;
    for (std::string line; std::getline(maps, line);) {
        // start-end perms offset device inode path
        std::istringstream fields(line);
        std::string addresses, permissions, device, path;
        uint64_t offset = 0, inode = 0;
        fields >> addresses >> permissions >> std::hex >> offset >> device >> std::dec >> inode >> path;
        // Permissions read like "r-xp", so the third letter marks code. Mappings without a file
        // have an empty path and drop out here.
        if (path != program.string() || permissions.size() < 3 || permissions[2] != 'x') continue;
        const uint64_t start = std::stoull(addresses, nullptr, 16);
        const uint64_t end = std::stoull(addresses.substr(addresses.find('-') + 1), nullptr, 16);
        // The section's addresses in this mapping, which shows the file from `offset` on.
        const uint64_t from = start + std::clamp(range->offset, offset, offset + (end - start)) - offset;
        // A mapping at 0x10000 to 0x15000 shows the file from 0x1000; a section at 0x2000 of size
        // 0x2000 then lies at 0x11000 to 0x13000. A section outside the mapping is clamped to an
        // empty range at one of its ends, so no page is within it.
        const uint64_t to = start + std::clamp(range->offset + range->size, offset, offset + (end - start)) - offset;
        std::vector<uint64_t> entries((end - start) / pageSize);
        // The pagemap holds eight bytes for each virtual page: with pages of 4096 bytes, address
        // 0x400000 is page 1024, whose entry is at byte 8192.
        if (entries.empty() || !readAt(pagemap, start / pageSize * sizeof(uint64_t), entries[0], entries.size()))
            continue;
        for (size_t page = 0; page < entries.size(); ++page) {
            const uint64_t address = start + page * pageSize;
            // A page that the section covers only in part counts as within it.
            const bool within = address + pageSize > from && address < to;
            if (!within && (entries[page] & kPagePresent)) beyond += double(pageSize) / kBytesPerMegabyte;
        }
    }
    return beyond;
}

int Process::stop() {
    if (id_ <= 0) return -1;
    kill(id_, SIGTERM);
    return awaitEnd(Clock::now() + kPatienceToEnd);
}

// Reading goes on while waiting, as a child that fills the pipe would block and never end.
int Process::awaitEnd(Clock::time_point deadline) {
    while (readMore(deadline)) continue;
    if (Clock::now() >= deadline) kill(id_, SIGKILL);
    int status = 0;
    // Once reaped, the number may go to another process, so it is cleared to keep later calls from
    // signalling that one.
    waitpid(std::exchange(id_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Process::readMore(Clock::time_point deadline) {
    // Rounded up, so that 0.4 ms left waits 1 ms. Rounded down, it would give up just before the
    // deadline, and awaitEnd() would then wait for the child without killing it.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd waiting{pipe_, POLLIN, 0};
    if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
    char bytes[4096];
    const ssize_t count = read(pipe_, bytes, sizeof(bytes));
    if (count > 0) output_.append(bytes, static_cast<size_t>(count));
    return count > 0;
}

}  // namespace bench
