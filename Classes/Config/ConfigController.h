#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// One table of the database as it was written: rows in the document's order, every value a text.
class ConfigDataMap {
public:
    /// Drops the row if an earlier one has the same "id".
    void add(ValueMap row);
    /// The row whose "id" is this text, or null.
    const ValueMap* find(std::string_view id) const;

    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    size_t size() const { return rows_.size(); }

private:
    std::vector<ValueMap> rows_;
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> indexById_;
};

/// Reads the downloaded configuration database and hands out its tables, to any thread.
class ConfigController : public engine::Object, public engine::Singleton<ConfigController> {
public:
    /// Replaces the database by the one in the writable folder, if there is one. A damaged one throws and changes
    /// nothing.
    void loadConfig();
    /// The same for a document that is already unpacked.
    void loadDocument(std::string xml);

    /// Null if there is no such table. The table stays as it is when another database is loaded.
    std::shared_ptr<const ConfigDataMap> getConfigDataMap(std::string_view tableName) const;

    using Database = std::unordered_map<std::string, std::shared_ptr<const ConfigDataMap>, TextHash, std::equal_to<>>;

private:
    mutable std::mutex mutex_;
    Database database_;
};
