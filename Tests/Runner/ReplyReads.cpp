/*
 * Collects, by command, the paths that sandbox frames held, and writes them beside the paths that
 * the game missed and the commands that it handles. The constructor turns on recording and the
 * frame watcher, each frame then passes through takeSent, and write puts out what has gathered so
 * far. One mutex guards the members.
 */
#include "Tests/Runner/ReplyReads.h"

#include <fstream>

#include "Classes/Plugin/ValueReads.h"
#include "Sandbox/Game.h"
#include "Sandbox/Json.h"
#include "Sandbox/Server.h"

namespace test {
namespace {

/// Every path of the value, as the game's record names the members that it misses.
void walk(const sandbox::Json& value, const std::string& path, std::set<std::string>& paths) {
    // For `cmd`, {"a":[{"b":1},{"b":2}]} gives cmd, cmd.a, cmd.a[] and cmd.a[].b; the set keeps
    // repeated items once.
    paths.insert(path);
    if (value.isArray()) {
        for (const sandbox::Json& item : value) walk(item, path + "[]", paths);
    } else if (value.isObject()) {
        for (const auto& [key, member] : value.members()) {
            walk(member, path + "." + std::string(value_reads::foldKey(key)), paths);
        }
    }
}

}  // namespace

ReplyReads::ReplyReads() {
    value_reads::setRecording(true);
    sandbox::watchSentFrames([this](const std::string& frame) { takeSent(frame); });
}

ReplyReads::~ReplyReads() {
    // The watcher holds `this`, so it is taken away before the members go.
    sandbox::watchSentFrames({});
    value_reads::setRecording(false);
}

void ReplyReads::noteHandled(const std::vector<std::string>& commands) {
    std::lock_guard lock(mutex_);
    handled_.insert(commands.begin(), commands.end());
}

void ReplyReads::takeSent(const std::string& frame) {
    // A cheap test before parsing, which relies on "cmd" being the frame's first key.
    if (!frame.starts_with(R"({"cmd":)")) return;
    const std::optional<sandbox::Json> parsed = sandbox::Json::parse(frame);
    if (!parsed || !(*parsed)["params"].isObject()) return;
    const std::string command = (*parsed)["cmd"].asString();
    // Asked while the frame is being sent, as the answer depends on the sandbox's state at that
    // moment.
    const std::string kind = sandbox::answersLogin() ? std::string(value_reads::kLogin) + command : command;
    // The game's record reads the frame as of the same kind, as it takes it in.
    value_reads::expect(command, kind);
    std::lock_guard lock(mutex_);
    walk((*parsed)["params"], kind, sent_[kind]);
}

void ReplyReads::write(const std::filesystem::path& file) const {
    const auto toJson = [](const std::map<std::string, std::set<std::string>>& byCommand) {
        sandbox::Json commands = sandbox::Json::object();
        for (const auto& [command, paths] : byCommand) {
            // A reference to the array just stored, so the pushes land in `commands`.
            sandbox::Json& listed = commands[command] = sandbox::Json::array();
            for (const std::string& path : paths) listed.push(path);
        }
        return commands;
    };
    std::lock_guard lock(mutex_);
    sandbox::Json handled = sandbox::Json::array();
    for (const std::string& command : handled_) handled.push(command);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << sandbox::Json{{"read", toJson(value_reads::missedPaths())},
                                         {"sent", toJson(sent_)},
                                         {"handled", handled}}
                               .dump()
                        << '\n';
}

}  // namespace test
