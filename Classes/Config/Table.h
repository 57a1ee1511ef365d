#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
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

namespace tables {

/// A row of any class, as the tables keep it.
using AnyRow = std::shared_ptr<void>;
using AnyList = std::vector<AnyRow>;

/// What a table knows of its row class: the one part of its code that differs between row classes.
template <class Key>
struct RowType {
    const TableSource& source;
    /// A new row, read from the columns.
    AnyRow (*make)(const ValueMap& columns);
    /// Fills a stored row again.
    void (*refill)(void* row, const ValueMap& columns);
    Key (*key)(const void* row);
    /// The row's id for the released ids, or null where the class has none.
    int32_t (*id)(const void* row);
    /// The class's prepareRows, or null.
    void (*prepare)(AnyList& rows);
};

/// The rows of one table and what guards them, for either kind of key. The operations on them are compiled once for
/// each kind of key, in TableDefinition.cpp, whatever the row class.
template <class Key>
struct State {
    using Rows = std::map<Key, AnyRow>;

    State();
    ~State();

    std::mutex mutex;
    Rows rows;
    /// Whether every row of the database's table has been read.
    bool whole = false;

    void load(const RowType<Key>& type, const char* tableName);
    void loadIfNeeded(const RowType<Key>& type);
    void reset();
    AnyRow add(const RowType<Key>& type, const ValueMap& columns);
    void addOrRefill(const RowType<Key>& type, const ValueMap& columns, bool replace);
    AnyRow put(const RowType<Key>& type, AnyRow row, bool replace);
    void erase(const Key& key);
    AnyRow find(const RowType<Key>& type, const Key& key);
    AnyRow peek(const Key& key);
    AnyRow findOrRead(const RowType<Key>& type, const Key& key);
    AnyRow findReleased(const RowType<Key>& type, const Key& key, Released ids);
    const Rows& all(const RowType<Key>& type);
    AnyList list(const RowType<Key>& type);
    AnyList released(const RowType<Key>& type, Released ids);

private:
    AnyRow readRow(const RowType<Key>& type, const Key& key);
    AnyRow store(const RowType<Key>& type, AnyRow row, bool replace);
};

extern template struct State<int32_t>;
extern template struct State<std::string>;

/// The stored rows of one row class, read as a map from their keys to the rows: what Table::all() returns.
template <class Row, class Key>
class Rows {
    using Map = std::map<Key, AnyRow>;

public:
    using key_type = Key;
    using mapped_type = std::shared_ptr<Row>;
    using value_type = std::pair<const Key&, std::shared_ptr<Row>>;
    using size_type = size_t;

    /// The pair that `->` reaches through.
    struct Arrow {
        value_type pair;
        const value_type* operator->() const { return &pair; }
    };

    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Rows::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        using pointer = Arrow;

        const_iterator() = default;
        explicit const_iterator(typename Map::const_iterator at) : at_(at) {}

        value_type operator*() const { return {at_->first, std::static_pointer_cast<Row>(at_->second)}; }
        Arrow operator->() const { return {**this}; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(at_++); }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(at_--); }
        bool operator==(const const_iterator&) const = default;

    private:
        typename Map::const_iterator at_;
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using reverse_iterator = const_reverse_iterator;

    explicit Rows(const Map& rows) : rows_(rows) {}
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    const_iterator begin() const { return const_iterator(rows_.begin()); }
    const_iterator end() const { return const_iterator(rows_.end()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    bool empty() const { return rows_.empty(); }
    size_t size() const { return rows_.size(); }

    const_iterator find(const Key& key) const { return const_iterator(rows_.find(key)); }
    const_iterator lower_bound(const Key& key) const { return const_iterator(rows_.lower_bound(key)); }
    const_iterator upper_bound(const Key& key) const { return const_iterator(rows_.upper_bound(key)); }
    size_t count(const Key& key) const { return rows_.count(key); }
    bool contains(const Key& key) const { return rows_.contains(key); }
    /// Throws std::out_of_range if there is no such row.
    std::shared_ptr<Row> at(const Key& key) const { return std::static_pointer_cast<Row>(rows_.at(key)); }
    /// The rows as they are now, apart from the table.
    std::map<Key, std::shared_ptr<Row>> copy() const {
        std::map<Key, std::shared_ptr<Row>> rows;
        for (const auto& [key, row] : rows_) rows.emplace_hint(rows.end(), key, std::static_pointer_cast<Row>(row));
        return rows;
    }

private:
    const Map& rows_;
};

}  // namespace tables

/// The process-wide rows of one row class, in ascending order of their keys. A missing table, row or column is never an
/// error. Lookups by key are safe while another thread loads; what all() returns is for the main thread, after loading.
///
/// What differs between row classes is compiled once per table, so that a row's header costs its users little: see
/// TableDefinition.h. The rest is compiled once for each kind of key.
template <class Row>
class Table {
public:
    using Key = typename Row::TableKey;
    using Ptr = std::shared_ptr<Row>;
    using Rows = tables::Rows<Row, Key>;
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
    static const tables::RowType<Key> kType;
};

/// The base of the row classes. A row class may hide `tableKey()` to be stored under another column, and may declare
/// `static void prepareRows(List& rows)` to see, or drop, the rows of each load before they are stored.
template <class Row, class KeyType = int32_t>
class TableRow {
public:
    using TableKey = KeyType;
    using Ptr = std::shared_ptr<Row>;
    using Rows = tables::Rows<Row, KeyType>;
    /// Rows that a caller keeps apart from the table.
    using RowMap = std::map<KeyType, Ptr>;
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
