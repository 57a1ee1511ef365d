#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// One table of the database as it was written: rows in the document's order, every value a text. The table keeps its
/// cells' texts one after another in a text of its own, each cell as its column's number and where its text lies, and
/// a row becomes a map only when it is asked for: maps, or the whole document kept for the cells to point into, would
/// take several times the memory.
class ConfigDataMap {
public:
    struct Cell {
        std::string_view column;
        std::string_view text;
    };

    ConfigDataMap();
    ConfigDataMap(const ConfigDataMap&) = delete;
    ConfigDataMap& operator=(const ConfigDataMap&) = delete;
    ~ConfigDataMap();

    /// Drops the row if an earlier one has the same "id".
    void add(std::span<const Cell> row);
    /// Lets go of the room kept for more rows, once the last has been added.
    void compact();

    size_t size() const { return rowEnds_.size(); }
    ValueMap rowAt(size_t index) const;
    /// The row whose "id" is this text.
    std::optional<ValueMap> find(std::string_view id) const;

private:
    /// Where a text lies in `text_`.
    struct Span {
        uint32_t start = 0;
        uint32_t length = 0;
    };
    struct StoredCell {
        Span text;
        uint32_t column = 0;
    };
    /// Rows by their "id", found by its text without a copy of it.
    struct IdHash {
        using is_transparent = void;
        const ConfigDataMap* table;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
        size_t operator()(uint32_t row) const { return (*this)(table->idOf(row)); }
    };
    struct IdEqual {
        using is_transparent = void;
        const ConfigDataMap* table;
        bool operator()(uint32_t a, uint32_t b) const { return table->idOf(a) == table->idOf(b); }
        bool operator()(std::string_view a, uint32_t b) const { return a == table->idOf(b); }
        bool operator()(uint32_t a, std::string_view b) const { return table->idOf(a) == b; }
    };

    std::string_view textOf(Span span) const { return std::string_view(text_).substr(span.start, span.length); }
    std::string_view idOf(uint32_t row) const { return textOf(ids_[row]); }
    Span store(std::string_view text);
    /// The column's number, for the cell at this place in its row.
    uint32_t columnOf(std::string_view name, size_t place);

    std::string text_;
    std::vector<std::string> columns_;
    std::vector<StoredCell> cells_;
    std::vector<uint32_t> rowEnds_;
    std::vector<Span> ids_;
    std::unordered_set<uint32_t, IdHash, IdEqual> rowsById_;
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
