/*
 * Supplies the typed half of a table: small functions that cast a void pointer back to the row
 * class, gathered in kType, and the Table members that forward to the shared State. Calls go in
 * with typed rows, are handled as shared_ptr<void>, and are cast back on the way out. A table's
 * source file includes this and instantiates Table<Row>, which emits these members once.
 */
#pragma once

// Only for the one source file per table that says `template class Table<Row>;`.

#include "Classes/Config/Table.h"
#include "Engine/Core/Singleton.h"

// Nested in Table<Row>, so each row class has a state type, and thus rows, of its own. The view
// refers to the map in the base, which is constructed before it.
template <class Row>
struct Table<Row>::State : tables::State<Key> {
    /// What all() returns.
    Table<Row>::Rows view{this->rows};
};

template <class Row>
auto Table<Row>::state() -> State& {
    return engine::processState<State>();
}

namespace tables {

template <class Row>
AnyRow makeRow(const ValueMap& columns) {
    return makeRecord<Row>(columns);
}

// Writes into the existing object, so everyone who holds the row sees the new values.
template <class Row>
void refillRow(void* row, const ValueMap& columns) {
    static_cast<Row*>(row)->fromValueMap(columns);
}

template <class Row>
typename Row::TableKey keyOf(const void* row) {
    // The pointer must be cast to Row itself, the type it was stored as. Row classes may have
    // several bases, and a cast straight to one of them could give a wrong address.
    return static_cast<const Row*>(row)->tableKey();
}

template <class Row>
int32_t idOf(const void* row) {
    return static_cast<const Row*>(row)->getId();
}

template <class Row>
void prepare(AnyList& rows) {
    typename Table<Row>::List typed;
    typed.reserve(rows.size());
    // Moving leaves null pointers in `rows`; the assign below replaces them all with what
    // prepareRows kept.
    for (AnyRow& row : rows) typed.push_back(std::static_pointer_cast<Row>(std::move(row)));
    Row::prepareRows(typed);
    rows.assign(typed.begin(), typed.end());
}

// The braces refuse narrowing: a getId() that returns int64_t or a string yields null here, and
// released lookups then find nothing.
template <class Row>
constexpr auto idGetter() -> int32_t (*)(const void*) {
    if constexpr (requires(Row row) { int32_t{row.getId()}; }) return idOf<Row>;
    return nullptr;
}

// The hook is detected by its signature, so a prepareRows that cannot be called with a List& is
// silently not used.
template <class Row>
constexpr auto preparer() -> void (*)(AnyList&) {
    if constexpr (requires(typename Table<Row>::List & rows) { Row::prepareRows(rows); }) return prepare<Row>;
    return nullptr;
}

template <class Row>
std::vector<std::shared_ptr<Row>> typed(AnyList rows) {
    std::vector<std::shared_ptr<Row>> list;
    list.reserve(rows.size());
    for (AnyRow& row : rows) list.push_back(std::static_pointer_cast<Row>(std::move(row)));
    return list;
}

}  // namespace tables

// Initialised at compile time, so a table can be used even while other globals are still being
// constructed.
template <class Row>
constinit const tables::RowType<typename Table<Row>::Key> Table<Row>::kType{
    .source = Row::kTable,
    .make = tables::makeRow<Row>,
    .refill = tables::refillRow<Row>,
    .key = tables::keyOf<Row>,
    .id = tables::idGetter<Row>(),
    .prepare = tables::preparer<Row>(),
};

template <class Row>
void Table<Row>::load() {
    // Only this overload refuses pushed tables; the one that takes a name always tries to read.
    if (Row::kTable.loading != Loading::Pushed) load(Row::kTable.name);
}

template <class Row>
void Table<Row>::load(const char* tableName) {
    state().load(kType, tableName);
}

template <class Row>
void Table<Row>::reset() {
    state().reset();
}

template <class Row>
auto Table<Row>::add(const ValueMap& columns) -> Ptr {
    return std::static_pointer_cast<Row>(state().add(kType, columns));
}

template <class Row>
void Table<Row>::addOrRefill(const ValueMap& columns, bool replace) {
    state().addOrRefill(kType, columns, replace);
}

template <class Row>
auto Table<Row>::put(Ptr row, bool replace) -> Ptr {
    return std::static_pointer_cast<Row>(state().put(kType, std::move(row), replace));
}

template <class Row>
void Table<Row>::erase(const Key& key) {
    state().erase(key);
}

template <class Row>
auto Table<Row>::peek(const Key& key) -> Ptr {
    return std::static_pointer_cast<Row>(state().peek(key));
}

template <class Row>
auto Table<Row>::find(const Key& key) -> Ptr {
    return std::static_pointer_cast<Row>(state().find(kType, key));
}

template <class Row>
auto Table<Row>::findOrRead(const Key& key) -> Ptr {
    return std::static_pointer_cast<Row>(state().findOrRead(kType, key));
}

template <class Row>
auto Table<Row>::findReleased(const Key& key, Released ids) -> Ptr {
    return std::static_pointer_cast<Row>(state().findReleased(kType, key, ids));
}

template <class Row>
auto Table<Row>::all() -> const Rows& {
    State& table = state();
    // Called only to load the rows if needed. The view reads the same map, so its result can be
    // ignored, and later changes show through the returned reference.
    table.all(kType);
    return table.view;
}

template <class Row>
auto Table<Row>::list() -> List {
    return tables::typed<Row>(state().list(kType));
}

template <class Row>
auto Table<Row>::released(Released ids) -> List {
    return tables::typed<Row>(state().released(kType, ids));
}
