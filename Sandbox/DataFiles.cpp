#include "Sandbox/DataFiles.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

/// The texts of a folder's JSON files, by path, in the order of their names.
std::vector<std::pair<std::string, std::string>> readFiles(const std::string& folder) {
    std::set<std::string> paths;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".json") paths.insert(entry.path());
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& path : paths) files.emplace_back(path, engine::readWholeFile(path).value_or(""));
    return files;
}

/// Calls `visit(path, key, value)` for each member of each file, in order; false if a file is no JSON object.
template <class Visit>
bool forEachMember(const std::vector<std::pair<std::string, std::string>>& files, Visit visit) {
    bool whole = true;
    for (const auto& [path, text] : files) {
        Json file = Json::parse(text).value_or(Json());
        if (!file.isObject()) {
            engine::fault("sandbox: %s is not a JSON object", path.c_str());
            whole = false;
        }
        for (auto& [key, value] : file.members()) visit(path, key, std::move(value));
    }
    return whole;
}

/// So many loads, as sandboxes of this process made them, are kept for the next ones of the same files.
constexpr size_t kKeptLoads = 2;

}  // namespace

// Tests and the gallery start many sandboxes in one process on the same files: each gets a copy of what the first
// read, which shares its content. Files that were faulty are read again, and reported again, each time.
DataFiles DataFiles::load(std::string folder) {
    if (folder.empty()) folder = sourceDataFolder();
    const auto replyFiles = readFiles(folder);
    const auto configFiles = readFiles(folder + "/Config");
    DataFiles data;
    for (const auto* files : {&replyFiles, &configFiles}) {
        for (const auto& [path, text] : *files) {
            mix(data.version, path);
            mix(data.version, text);
        }
    }
    static std::mutex mutex;
    static std::deque<std::pair<std::string, DataFiles>> loaded;
    {
        std::lock_guard lock(mutex);
        for (const auto& [from, load] : loaded) {
            if (from == folder && load.version == data.version) return load;
        }
    }
    bool whole = true;
    whole = forEachMember(replyFiles,
                          [&](const std::string& path, const std::string& command, Json reply) {
                              if (data.replies.has(command)) {
                                  engine::fault("sandbox: %s repeats \"%s\"", path.c_str(), command.c_str());
                                  whole = false;
                              }
                              data.replies[command] = std::move(reply);
                          }) &&
            whole;
    whole = forEachMember(configFiles,
                          [&](const std::string&, const std::string& key, Json value) {
                              Json& member = data.config[key];
                              if (member.isArray() && value.isArray()) {
                                  for (Json& row : value) member.push(std::move(row));
                              } else {
                                  member = std::move(value);
                              }
                          }) &&
            whole;
    // Copies of what was built by editing are whole copies; these fresh ones are shared by every reply made from them,
    // each of which copies only what it changes.
    data.replies = Json(data.replies);
    data.config = Json(data.config);
    if (whole) {
        std::lock_guard lock(mutex);
        loaded.emplace_back(folder, data);
        if (loaded.size() > kKeptLoads) loaded.pop_front();
    }
    return data;
}

}  // namespace sandbox
