#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace test {

/// What the game reads of the server's frames against what the journey's sandboxes sent: each path of a member that a
/// handler or a screen looked for in a reply or a push and did not find (`value_reads`), each path that the sandboxes'
/// own frames held, and the commands that the game handles, by command. A path that some run reads and no run's
/// sandbox ever sends is a field that play never fills; the check that weighs every run's together tells them. The
/// frames that answer a login are a kind of their own ("login:pmui"), as the game records them.
class ReplyReads {
public:
    /// Records the game's reads, and the frames of the sandboxes that start from now on, until it goes.
    ReplyReads();
    ~ReplyReads();
    ReplyReads(const ReplyReads&) = delete;
    ReplyReads& operator=(const ReplyReads&) = delete;

    /// The commands that the game has handlers for.
    void noteHandled(const std::vector<std::string>& commands);
    /// The paths of a frame as a sandbox sent it; a session event holds none.
    void takeSent(const std::string& frame);
    void write(const std::filesystem::path& file) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::set<std::string>> sent_;
    std::set<std::string> handled_;
};

}  // namespace test
