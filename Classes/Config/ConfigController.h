#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// One table of the database as it was written: rows in the document's order, every value a text. The cells point into
/// the document, and a row becomes a map only when it is asked for: maps would take several times the memory.
class ConfigDataMap {
public:
    struct Cell {
        std::string_view column;
        std::string_view text;
    };

    explicit ConfigDataMap(std::shared_ptr<const std::string> document) : document_(std::move(document)) {}

    /// Drops the row if an earlier one has the same "id".
    void add(std::span<const Cell> row);

    size_t size() const { return rowEnds_.size(); }
    ValueMap rowAt(size_t index) const;
    /// The row whose "id" is this text.
    std::optional<ValueMap> find(std::string_view id) const;

private:
    std::shared_ptr<const std::string> document_;
    std::vector<Cell> cells_;
    std::vector<size_t> rowEnds_;
    std::unordered_map<std::string_view, size_t> indexById_;
};

/// Reads the downloaded configuration database and hands out its tables, to any thread.
class ConfigController : public engine::Object, public engine::Singleton<ConfigController> {
public:
    ConfigController();
    ~ConfigController() override;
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
