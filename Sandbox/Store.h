#pragma once

#include <map>
#include <set>
#include <string>

#include "Engine/Files/Sqlite.h"
#include "Sandbox/Json.h"

namespace sandbox {

/// Named Json documents in SQLite, whose changes are kept or undone together.
class Store {
public:
    /// A document whose name starts like this never reaches the disk.
    static constexpr const char* kMemoryPrefix = "memory/";

    /// With an empty folder nothing does.
    explicit Store(const std::string& folder);

    /// Null until something is put there. Valid until the next commit() or rollBack().
    Json& open(const std::string& name);
    void commit();
    void rollBack();

private:
    struct Document {
        Json value;
        std::string committedText;
    };

    engine::Sqlite database_;
    std::map<std::string, Document> documents_;
    std::set<std::string> opened_;
};

}  // namespace sandbox
