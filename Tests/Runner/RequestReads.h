#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "Sandbox/ParamReads.h"

namespace test {

class ReplyReads;

/// The server's side of what the game and the server read of each other: each parameter of each request that the
/// game sent, and each that the sandbox's handler of the command looked for, with whether some request held it; and of
/// every path of the sandboxes' frames, whether its value ever changed, with the paths that the game found there and
/// the values that its readers told from none of their kinds (`value_reads`). The check that weighs every run's
/// together tells a parameter that is sent and never read, or read and never sent, and a field that play never moves.
class RequestReads {
public:
    /// Records from now on, until it goes; the sandboxes' frames go on to `replies` too.
    explicit RequestReads(ReplyReads& replies);
    ~RequestReads();
    RequestReads(const RequestReads&) = delete;
    RequestReads& operator=(const RequestReads&) = delete;

    void takeRequest(sandbox::ParamReads request);
    /// The values of a frame as a sandbox sent it.
    void takeSent(const std::string& frame);
    void write(const std::filesystem::path& file) const;

    /// What a path held over the frames: the first value, as a short text, and whether another came.
    struct Seen {
        std::string first;
        size_t digest = 0;
        bool varied = false;
        int64_t frames = 0;
    };

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::set<std::string>> requested_;
    /// By command, each path looked for, and whether some request held it.
    std::map<std::string, std::map<std::string, bool>> looked_;
    /// By command, each path that a request that the server refused lacked, though its handler looked for it.
    std::map<std::string, std::set<std::string>> refusedWithout_;
    std::map<std::string, std::map<std::string, Seen>> values_;
};

}  // namespace test
