#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/ReleasedIds.h"
#include "Classes/Constants/Record.h"

/// When a table reads its rows from the database.
enum class Loading {
    Lazy,       ///< in any lookup that finds the table empty
    ByRow,      ///< a lookup by key reads only that row; the whole table only for all() and what lists every row
    Preloaded,  ///< only in load(), which a loader of ConfigManager calls
    Pushed,     ///< never: the server sends them
};

/// Where a table's rows come from. Each row class declares one as `kTable`.
struct TableSource {
    const char* name = "";
    Loading loading = Loading::Lazy;
    /// Whether a loaded row replaces the one that has its key already.
    bool lastWins = false;
    /// Columns without which a row is logged and left out, as "id tab type".
    const char* required = "";
};

inline constexpr TableSource kPushedTable{.loading = Loading::Pushed};

/// The process-wide rows of one row class, in ascending order of their keys. A missing table, row or column is never an
/// error. Lookups by key are safe while another thread loads; what all() returns is for the main thread, after loading.
///
/// The operations are compiled once per table, so that a row's header costs its users little: see TableDefinition.h.
template <class Row>
class Table {
public:
    using Key = typename Row::TableKey;
    using Ptr = std::shared_ptr<Row>;
    using Rows = std::map<Key, Ptr>;
    using List = std::vector<Ptr>;

    /// Adds the rows of the database's table to those that are there.
    static void load();
    /// The same, for another table with these columns.
    static void load(const char* tableName);
    static void reset();

    /// Makes a row and stores it in place of any with its key.
    static Ptr add(const ValueMap& columns);
    /// Stores a row with a new key. For a known key, `replace` fills the stored row again, which its holders see.
    static void addOrRefill(const ValueMap& columns, bool replace);
    /// Stores a row that was made elsewhere, and returns the one that has its key afterwards.
    static Ptr put(Ptr row, bool replace = true);
    static void erase(const Key& key);

    /// Null if there is no such row.
    static Ptr find(const Key& key);
    static bool contains(const Key& key) { return find(key) != nullptr; }
    /// Like find(), but never loads the table.
    static Ptr peek(const Key& key);
    /// Like find(), but on a miss it reads that one row from the database.
    static Ptr findOrRead(const Key& key);
    /// Like find(), but null too if the row's id is not released.
    static Ptr findReleased(const Key& key, Released ids);

    static const Rows& all();
    static List list();
    /// The released rows, in the order of the released ids.
    static List released(Released ids);

    /// `test` takes a `const Row&`, or is a member function.
    template <class Test>
    static List filter(Test test) {
        List rows = list();
        std::erase_if(rows, [&](const Ptr& row) { return !std::invoke(test, *row); });
        return rows;
    }
    /// The first row that passes `test`, or null.
    template <class Test>
    static Ptr findIf(Test test) {
        for (const auto& [key, row] : all()) {
            if (std::invoke(test, *row)) return row;
        }
        return nullptr;
    }

private:
    struct State;
    static State& state();
    static Ptr make(const ValueMap& columns);
    static void loadIfNeeded();
    /// Reads the row of this key from the database, and stores it.
    static Ptr readRow(const Key& key);
};

/// The base of the row classes. A row class may hide `tableKey()` to be stored under another column, and may declare
/// `static void prepareRows(List& rows)` to see, or drop, the rows of each load before they are stored.
template <class Row, class KeyType = int32_t>
class TableRow {
public:
    using TableKey = KeyType;
    using Ptr = std::shared_ptr<Row>;
    using Rows = std::map<KeyType, Ptr>;
    using List = std::vector<Ptr>;

    static Table<Row> table() { return {}; }
    KeyType tableKey() const { return static_cast<const Row*>(this)->getId(); }
};

/// `rows` in ascending order of `key`, which is a getter or takes a `const Row&`. Equal rows keep their order.
template <class Row, class Projection>
std::vector<std::shared_ptr<Row>> sortedBy(std::vector<std::shared_ptr<Row>> rows, Projection key) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return std::invoke(key, *a) < std::invoke(key, *b); });
    return rows;
}

/// One list for each value of `key`, in ascending order of it. Within a list the rows keep their order.
template <class Row, class Projection>
std::vector<std::vector<std::shared_ptr<Row>>> groupedBy(const std::vector<std::shared_ptr<Row>>& rows,
                                                         Projection key) {
    std::vector<std::vector<std::shared_ptr<Row>>> groups;
    for (const auto& row : sortedBy(rows, key)) {
        if (groups.empty() || std::invoke(key, *groups.back().front()) != std::invoke(key, *row)) groups.emplace_back();
        groups.back().push_back(row);
    }
    return groups;
}
