#pragma once

#include <cstddef>
#include <string>

#include "Sandbox/Json.h"

namespace sandbox {

/// What the JSON files of the data folder hold. A damaged file, or a command in two files, is a fault.
struct DataFiles {
    /// An empty folder means the source tree's.
    static DataFiles load(std::string folder);

    /// Command to canned reply, from the folder itself.
    Json replies = Json::object();
    /// The members of the configuration push, from its subfolder "Config". Lists of one name are joined.
    Json config = Json::object();
    /// A digest of the files' names and texts, the same for every load of the same files.
    size_t version = 0;
};

}  // namespace sandbox
