/*
 * Filters each load of languages in source order, before the table stores them.
 */
#include "Classes/Config/SwitchLangConfig.h"

#include <set>

#include "Classes/Config/TableDefinition.h"

template class Table<SwitchLangConfig>;

void SwitchLangConfig::prepareRows(List& rows) {
    // With the empty version already taken, rows without one are erased like duplicates.
    std::set<std::string> versions{""};
    std::erase_if(rows, [&](const Ptr& row) { return !versions.insert(row->getVersion()).second; });
}
