#include "Tools/Packer/Md5Lists.h"

#include "Tools/Packer/Bytes.h"

namespace packer {

namespace {

constexpr std::string_view kServer = "server/";
constexpr std::string_view kResourceList = "md5.json";
constexpr std::string_view kSheetList = "plist_md5.json";
// The game takes a shorter reply for a failed one, so an empty list is padded.
constexpr size_t kShortestReply = 10;

/// The list that names a served file, and the name that it has there.
std::pair<std::string, std::string> listing(const std::filesystem::path& file) {
    const std::string top = *file.begin();
    if (top == "maps") return {file.parent_path() / "map_md5.json", file.filename()};
    if (top == "config") return {file.parent_path() / "md5.json", file.filename()};
    return {std::string(top == "plist" ? kSheetList : kResourceList), file};
}

}  // namespace

std::map<std::string, Output> md5Lists(const std::map<std::string, std::string>& digests) {
    std::map<std::string, std::vector<std::string>> members{{std::string(kResourceList), {}},
                                                            {std::string(kSheetList), {}}};
    for (const auto& [path, digest] : digests) {
        if (!path.starts_with(kServer)) continue;
        const auto [list, name] = listing(path.substr(kServer.size()));
        members[list].push_back(fmt::format("\n  \"{}\": \"{}\"", name, digest));
    }
    std::map<std::string, Output> lists;
    for (const auto& [list, entries] : members) {
        const std::string json =
            fmt::format("{:<{}}", fmt::format("{{{}\n}}\n", fmt::join(entries, ",")), kShortestReply);
        lists[std::string(kServer) + list] = {{}, md5(json), [json] { return json; }};
    }
    return lists;
}

}  // namespace packer
