#include "Sandbox/DataFiles.h"

#include <filesystem>
#include <functional>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace sandbox {
namespace {

/// The sandbox's own files, in the source tree: its programs stand in build/<preset>/bin. Found from the program, and
/// not written into it, the path leaves the compiled code the same in every work tree.
std::string sourceDataFolder() {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return program.parent_path().parent_path().parent_path().parent_path() / "Sandbox" / "Data";
}

void mix(size_t& digest, const std::string& text) { digest = digest * 31 + std::hash<std::string>()(text); }

/// Calls `visit(path, key, value)` for each member of each file, in the order of the files' names.
template <class Visit>
void forEachMember(const std::string& folder, size_t& digest, Visit visit) {
    std::set<std::string> paths;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".json") paths.insert(entry.path());
    }
    for (const std::string& path : paths) {
        const std::string text = engine::readWholeFile(path).value_or("");
        mix(digest, path);
        mix(digest, text);
        Json file = Json::parse(text).value_or(Json());
        if (!file.isObject()) engine::fault("sandbox: %s is not a JSON object", path.c_str());
        for (auto& [key, value] : file.members()) visit(path, key, std::move(value));
    }
}

}  // namespace

DataFiles DataFiles::load(std::string folder) {
    if (folder.empty()) folder = sourceDataFolder();
    DataFiles data;
    forEachMember(folder, data.version, [&](const std::string& path, const std::string& command, Json reply) {
        if (data.replies.has(command)) engine::fault("sandbox: %s repeats \"%s\"", path.c_str(), command.c_str());
        data.replies[command] = std::move(reply);
    });
    forEachMember(folder + "/Config", data.version, [&](const std::string&, const std::string& key, Json value) {
        Json& member = data.config[key];
        if (member.isArray() && value.isArray()) {
            for (Json& row : value) member.push(std::move(row));
        } else {
            member = std::move(value);
        }
    });
    // Copies of what was built by editing are whole copies; these fresh ones are shared by every reply made from them,
    // each of which copies only what it changes.
    data.replies = Json(data.replies);
    data.config = Json(data.config);
    return data;
}

}  // namespace sandbox
