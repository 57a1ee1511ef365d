/*
 * Gathers which parameters requests held and handlers looked for, and how the values in sent
 * frames vary, then writes it all as one JSON line. Two watchers feed it: takeRequest gets each
 * request's reads, and takeSent gets each frame after `replies` has had it. Both fill maps keyed
 * by command under one mutex, which write also takes.
 */
#include "Tests/Runner/RequestReads.h"

#include <fstream>
#include <functional>

#include "Classes/Plugin/ValueReads.h"
#include "Sandbox/Json.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/ReplyReads.h"

namespace test {
namespace {

/// The longest text of a value that the record keeps; values are told apart by their digests.
constexpr size_t kKeptValueText = 40;

/// A member whose text is an object of its own, as a mail's "params", is read as that object.
std::optional<sandbox::Json> textObject(const sandbox::Json& value) {
    const std::string* text = value.findText();
    // The size test keeps front() and back() off an empty string, and the braces spare most plain
    // texts a parse. Text that fails to parse is recorded as an ordinary value.
    if (!text || text->size() < 2 || text->front() != '{' || text->back() != '}') return std::nullopt;
    std::optional<sandbox::Json> parsed = sandbox::Json::parse(*text);
    return parsed && parsed->isObject() ? parsed : std::nullopt;
}

void noteValue(std::map<std::string, RequestReads::Seen>& paths, const std::string& path, std::string value,
               bool moving) {
    RequestReads::Seen& seen = paths[path];
    // Hashes the whole text though only 40 characters are kept, so two long texts with the same
    // beginning still count as different.
    const size_t digest = std::hash<std::string>()(value);
    if (seen.frames++ == 0) {
        seen.first = value.substr(0, kKeptValueText);
        seen.digest = digest;
    }
    // Compares with the first value only, and never goes back: 5, 7, 5 leaves first "5", varied
    // true and frames 3. The count goes up per value, so a list [1, 2] adds two to its item path
    // from a single frame.
    if (moving || digest != seen.digest) seen.varied = true;
}

/// Each path of the value with what it holds: a scalar's text, or whether a list or an object is empty. One that holds
/// something counts as moving: what it holds is weighed below it.
void walkValues(const sandbox::Json& value, const std::string& path, std::map<std::string, RequestReads::Seen>& paths) {
    if (value.isArray()) {
        noteValue(paths, path, "[]", !value.empty());
        for (const sandbox::Json& item : value) walkValues(item, path + "[]", paths);
    } else if (value.isObject()) {
        noteValue(paths, path, "{}", !value.empty());
        for (const auto& [key, member] : value.members()) {
            walkValues(member, path + "." + std::string(value_reads::foldKey(key)), paths);
        }
    } else if (const std::optional<sandbox::Json> object = textObject(value)) {
        // Keeps the same path, so the text {"a":1} at `x` is recorded just as a nested object
        // would be: "{}" at `x` and 1 at `x.a`.
        walkValues(*object, path, paths);
    } else {
        // The dumped form keeps the quotes of a string, so the text "5" and the number 5 are
        // different values.
        noteValue(paths, path, value.dump(), false);
    }
}

sandbox::Json listedPaths(const std::map<std::string, std::set<std::string>>& byCommand) {
    sandbox::Json commands = sandbox::Json::object();
    for (const auto& [command, paths] : byCommand) {
        sandbox::Json& list = commands[command] = sandbox::Json::array();
        for (const std::string& path : paths) list.push(path);
    }
    return commands;
}

}  // namespace

RequestReads::RequestReads(ReplyReads& replies) {
    sandbox::watchParamReads([this](sandbox::ParamReads request) { takeRequest(std::move(request)); });
    // Holds `replies` by reference, so that object must outlive this one.
    sandbox::watchSentFrames([this, &replies](const std::string& frame) {
        replies.takeSent(frame);
        takeSent(frame);
    });
}

RequestReads::~RequestReads() {
    // Both watchers hold `this` and must go before the members do. From here on, `replies` gets no
    // frames through this object either.
    sandbox::watchSentFrames({});
    sandbox::watchParamReads({});
}

void RequestReads::takeRequest(sandbox::ParamReads request) {
    std::lock_guard lock(mutex_);
    requested_[request.command].insert(request.sent.begin(), request.sent.end());
    std::map<std::string, bool>& looked = looked_[request.command];
    for (const auto& [path, held] : request.read) {
        // A new path starts as false and stays true once any request held it: false, true, false
        // ends as true.
        looked[path] |= held;
        // Judged request by request, so a path can be listed here although another request of the
        // same command held it.
        if (request.refused && !held) refusedWithout_[request.command].insert(path);
    }
}

void RequestReads::takeSent(const std::string& frame) {
    if (!frame.starts_with(R"({"cmd":)")) return;
    const std::optional<sandbox::Json> parsed = sandbox::Json::parse(frame);
    if (!parsed || !(*parsed)["params"].isObject()) return;
    const std::string command = (*parsed)["cmd"].asString();
    std::lock_guard lock(mutex_);
    // Filed under the bare command, without the login prefix that ReplyReads adds, so login
    // answers and later frames share their paths.
    walkValues((*parsed)["params"], command, values_[command]);
}

void RequestReads::write(const std::filesystem::path& file) const {
    std::lock_guard lock(mutex_);
    sandbox::Json looked = sandbox::Json::object();
    for (const auto& [command, paths] : looked_) {
        sandbox::Json& entry = looked[command] = sandbox::Json::object();
        for (const auto& [path, held] : paths) entry[path] = held;
    }
    sandbox::Json values = sandbox::Json::object();
    for (const auto& [command, paths] : values_) {
        sandbox::Json& entry = values[command] = sandbox::Json::object();
        // Each path becomes a list in fixed order, such as ["5", true, 3]: first value, whether it
        // varied, and the count.
        for (const auto& [path, seen] : paths)
            entry[path] = sandbox::Json::array({seen.first, seen.varied, seen.frames});
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << sandbox::Json{{"requested", listedPaths(requested_)},
                                         {"looked", looked},
                                         {"refused_without", listedPaths(refusedWithout_)},
                                         {"values", values},
                                         {"found", listedPaths(value_reads::foundPaths())},
                                         {"unknown", listedPaths(value_reads::unknownValues())}}
                               .dump()
                        << '\n';
}

}  // namespace test
