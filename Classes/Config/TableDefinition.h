#pragma once

// Only for the one source file per table that says `template class Table<Row>;`.

#include <mutex>

#include "Classes/Config/ConfigController.h"
#include "Classes/Config/Table.h"
#include "Engine/Core/Singleton.h"

/// Whether the row has every column that its table requires. Logs one that it lacks.
bool hasRequiredColumns(const TableSource& source, const ValueMap& columns);

template <class Row>
struct Table<Row>::State {
    std::mutex mutex;
    Rows rows;
    /// Whether every row of the database's table has been read.
    bool whole = false;

    Ptr store(Ptr row, bool replace) {
        // Rows mostly come in ascending order, and then the hint saves the search.
        Ptr& stored = rows.try_emplace(rows.end(), row->tableKey())->second;
        if (!stored || replace) stored = std::move(row);
        return stored;
    }
};

template <class Row>
auto Table<Row>::state() -> State& {
    return engine::processState<State>();
}

template <class Row>
auto Table<Row>::make(const ValueMap& columns) -> Ptr {
    return hasRequiredColumns(Row::kTable, columns) ? makeRecord<Row>(columns) : nullptr;
}

template <class Row>
void Table<Row>::load() {
    if (Row::kTable.loading != Loading::Pushed) load(Row::kTable.name);
}

template <class Row>
void Table<Row>::load(const char* tableName) {
    const auto source = ConfigController::getInstance()->getConfigDataMap(tableName);
    if (!source) return;
    // The rows are made outside the lock, because making one may look into other tables.
    List rows;
    for (size_t index = 0; index < source->size(); ++index) {
        if (Ptr row = make(source->rowAt(index))) rows.push_back(std::move(row));
    }
    if constexpr (requires { Row::prepareRows(rows); }) Row::prepareRows(rows);
    State& table = state();
    std::lock_guard lock(table.mutex);
    for (Ptr& row : rows) table.store(std::move(row), Row::kTable.lastWins);
    table.whole = true;
}

template <class Row>
void Table<Row>::loadIfNeeded() {
    constexpr Loading kLoading = Row::kTable.loading;
    if (kLoading != Loading::Lazy && kLoading != Loading::ByRow) return;
    std::unique_lock lock(state().mutex);
    // The rows that lookups read one by one are not all of them.
    if (kLoading == Loading::Lazy ? !state().rows.empty() : state().whole) return;
    lock.unlock();
    load();
}

template <class Row>
void Table<Row>::reset() {
    std::lock_guard lock(state().mutex);
    state().rows.clear();
    state().whole = false;
}

template <class Row>
auto Table<Row>::add(const ValueMap& columns) -> Ptr {
    return put(make(columns));
}

template <class Row>
void Table<Row>::addOrRefill(const ValueMap& columns, bool replace) {
    const Ptr row = make(columns);
    const Ptr stored = put(row, false);
    if (stored != row && replace) stored->fromValueMap(columns);
}

template <class Row>
auto Table<Row>::put(Ptr row, bool replace) -> Ptr {
    if (!row) return nullptr;
    std::lock_guard lock(state().mutex);
    return state().store(std::move(row), replace);
}

template <class Row>
void Table<Row>::erase(const Key& key) {
    std::lock_guard lock(state().mutex);
    state().rows.erase(key);
}

template <class Row>
auto Table<Row>::peek(const Key& key) -> Ptr {
    State& table = state();
    std::lock_guard lock(table.mutex);
    const auto found = table.rows.find(key);
    return found == table.rows.end() ? nullptr : found->second;
}

template <class Row>
auto Table<Row>::find(const Key& key) -> Ptr {
    if (Ptr row = peek(key)) return row;
    if constexpr (Row::kTable.loading == Loading::ByRow) return readRow(key);
    loadIfNeeded();
    return peek(key);
}

template <class Row>
auto Table<Row>::findOrRead(const Key& key) -> Ptr {
    if (Ptr row = find(key)) return row;
    return Row::kTable.loading == Loading::ByRow ? nullptr : readRow(key);
}

template <class Row>
auto Table<Row>::readRow(const Key& key) -> Ptr {
    const auto source = ConfigController::getInstance()->getConfigDataMap(Row::kTable.name);
    const auto columns = source ? source->find(Value(key).asString()) : std::nullopt;
    return columns ? put(make(*columns), false) : nullptr;
}

template <class Row>
auto Table<Row>::findReleased([[maybe_unused]] const Key& key, [[maybe_unused]] Released ids) -> Ptr {
    if constexpr (requires(Row row) { int32_t{row.getId()}; }) {
        if (Ptr row = find(key); row && ReleasedIds::contains(ids, row->getId())) return row;
    }
    return nullptr;
}

template <class Row>
auto Table<Row>::all() -> const Rows& {
    loadIfNeeded();
    return state().rows;
}

template <class Row>
auto Table<Row>::list() -> List {
    loadIfNeeded();
    std::lock_guard lock(state().mutex);
    List rows;
    for (const auto& [key, row] : state().rows) rows.push_back(row);
    return rows;
}

template <class Row>
auto Table<Row>::released([[maybe_unused]] Released ids) -> List {
    List rows;
    if constexpr (std::is_same_v<Key, int32_t>) {
        for (const int32_t id : ReleasedIds::get(ids)) {
            if (Ptr row = find(id)) rows.push_back(std::move(row));
        }
    }
    return rows;
}
