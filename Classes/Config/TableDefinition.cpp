/*
 * Holds the type-erased storage behind every table, working on shared_ptr<void> rows through the
 * function pointers in RowType. A lookup peeks at the stored rows first, and on a miss loads the
 * whole table or reads one row, depending on the loading mode. New rows are made without the lock
 * and pass through store() with it held. The mutex is not recursive, so a method that holds it
 * must not call one that locks.
 */
#include "Classes/Config/TableDefinition.h"

#include "Classes/Config/ConfigController.h"
#include "Classes/Constants/Strings.h"
#include "Engine/Core/Log.h"

namespace tables {
namespace {

/// Whether the row has every column that its table requires. Logs one that it lacks.
bool hasRequiredColumns(const TableSource& source, const ValueMap& columns) {
    // Only presence counts, so a blank value passes. The check stops at the first missing column,
    // and only that one is logged.
    for (const std::string& column : splitAtAny(source.required, " ")) {
        if (columns.contains(column)) continue;
        engine::log("Table %s: row \"%s\" has no \"%s\" and is left out", source.name,
                    try_get_string_value(columns, "id").c_str(), column.c_str());
        return false;
    }
    return true;
}

template <class Key>
AnyRow make(const RowType<Key>& type, const ValueMap& columns) {
    return hasRequiredColumns(type.source, columns) ? type.make(columns) : nullptr;
}

}  // namespace

template <class Key>
State<Key>::State() = default;

template <class Key>
State<Key>::~State() = default;

// The caller must hold the mutex.
template <class Key>
AnyRow State<Key>::store(const RowType<Key>& type, AnyRow row, bool replace) {
    // Rows mostly come in ascending order, and then the hint saves the search.
    AnyRow& stored = rows.try_emplace(rows.end(), type.key(row.get()))->second;
    // try_emplace leaves a null pointer under a new key, so a null here means that the key was not
    // known. Otherwise the old row stays unless it is to be replaced.
    if (!stored || replace) stored = std::move(row);
    return stored;
}

template <class Key>
void State<Key>::load(const RowType<Key>& type, const char* tableName) {
    const auto source = ConfigController::getInstance()->getConfigDataMap(tableName);
    // `whole` stays false, so a later lookup may try again.
    if (!source) return;
    // The rows are made outside the lock, because making one may look into other tables.
    AnyList made;
    for (size_t index = 0; index < source->size(); ++index) {
        if (AnyRow row = make(type, source->rowAt(index))) made.push_back(std::move(row));
    }
    // Sees the rows of this load only, not those already stored, and before duplicate keys are
    // resolved.
    if (type.prepare) type.prepare(made);
    std::lock_guard lock(mutex);
    for (AnyRow& row : made) store(type, std::move(row), type.source.lastWins);
    // Set under the same lock as the rows, so a thread that sees it true also finds them stored.
    whole = true;
}

template <class Key>
void State<Key>::loadIfNeeded(const RowType<Key>& type) {
    const Loading loading = type.source.loading;
    if (loading != Loading::Lazy && loading != Loading::ByRow) return;
    std::unique_lock lock(mutex);
    // The rows that lookups read one by one are not all of them.
    if (loading == Loading::Lazy ? !rows.empty() : whole) return;
    // load() locks the mutex itself. Two threads may both get this far; lastWins then decides
    // whose rows stay.
    lock.unlock();
    load(type, type.source.name);
}

template <class Key>
void State<Key>::reset() {
    std::lock_guard lock(mutex);
    rows.clear();
    whole = false;
}

template <class Key>
AnyRow State<Key>::add(const RowType<Key>& type, const ValueMap& columns) {
    return put(type, make(type, columns), true);
}

template <class Key>
void State<Key>::addOrRefill(const RowType<Key>& type, const ValueMap& columns, bool replace) {
    const AnyRow row = make(type, columns);
    const AnyRow stored = put(type, row, false);
    // A different pointer means that the key was known. If a required column is missing, both
    // pointers are null and nothing is refilled.
    if (stored != row && replace) type.refill(stored.get(), columns);
}

template <class Key>
AnyRow State<Key>::put(const RowType<Key>& type, AnyRow row, bool replace) {
    if (!row) return nullptr;
    std::lock_guard lock(mutex);
    return store(type, std::move(row), replace);
}

template <class Key>
void State<Key>::erase(const Key& key) {
    std::lock_guard lock(mutex);
    rows.erase(key);
}

template <class Key>
AnyRow State<Key>::peek(const Key& key) {
    std::lock_guard lock(mutex);
    const auto found = rows.find(key);
    return found == rows.end() ? nullptr : found->second;
}

template <class Key>
AnyRow State<Key>::find(const RowType<Key>& type, const Key& key) {
    if (AnyRow row = peek(key)) return row;
    // Misses are not remembered: an unknown key goes to the database each time, even after the
    // whole table was read.
    if (type.source.loading == Loading::ByRow) return readRow(type, key);
    loadIfNeeded(type);
    return peek(key);
}

template <class Key>
AnyRow State<Key>::findOrRead(const RowType<Key>& type, const Key& key) {
    if (AnyRow row = find(type, key)) return row;
    // For ByRow, find() has already tried the database.
    return type.source.loading == Loading::ByRow ? nullptr : readRow(type, key);
}

template <class Key>
AnyRow State<Key>::readRow(const RowType<Key>& type, const Key& key) {
    const auto source = ConfigController::getInstance()->getConfigDataMap(type.source.name);
    const auto columns = source ? source->find(Value(key).asString()) : std::nullopt;
    // Does not replace: if another thread stored the row meanwhile, its object is returned, so
    // both callers share one row.
    return columns ? put(type, make(type, *columns), false) : nullptr;
}

template <class Key>
AnyRow State<Key>::findReleased(const RowType<Key>& type, const Key& key, Released ids) {
    // Without an id getter nothing can count as released.
    if (!type.id) return nullptr;
    AnyRow row = find(type, key);
    return row && ReleasedIds::contains(ids, type.id(row.get())) ? row : nullptr;
}

template <class Key>
auto State<Key>::all(const RowType<Key>& type) -> const Rows& {
    loadIfNeeded(type);
    // The reference outlives the lock taken while loading, whereas list() copies the pointers
    // under it.
    return rows;
}

template <class Key>
AnyList State<Key>::list(const RowType<Key>& type) {
    loadIfNeeded(type);
    std::lock_guard lock(mutex);
    AnyList listed;
    listed.reserve(rows.size());
    for (const auto& [key, row] : rows) listed.push_back(row);
    return listed;
}

template <class Key>
AnyList State<Key>::released([[maybe_unused]] const RowType<Key>& type, [[maybe_unused]] Released ids) {
    AnyList listed;
    // Released ids are integers, so a table with string keys gives an empty list. Ids without a
    // row are skipped: for ids 7, 3, 9 and no row 3, the result is rows 7 and 9.
    if constexpr (std::is_same_v<Key, int32_t>) {
        for (const int32_t id : ReleasedIds::get(ids)) {
            if (AnyRow row = find(type, id)) listed.push_back(std::move(row));
        }
    }
    return listed;
}

// These match the extern declarations in Table.h; another kind of key needs a line in both places.
template struct State<int32_t>;
template struct State<std::string>;

}  // namespace tables
