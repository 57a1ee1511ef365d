#include "Classes/Config/PopWindowConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Containers.h"

template class Table<PopWindowConfig>;

namespace {

using RowsByKey = std::map<std::string, PopWindowConfig::Ptr>;

}  // namespace

void PopWindowConfig::prepareRows(List& rows) {
    for (const Ptr& row : rows) engine::processState<RowsByKey>().try_emplace(row->getKey(), row);
}

PopWindowConfig::Ptr PopWindowConfig::getPopWindowConfigByKey(const std::string& key) {
    const RowsByKey& rows = engine::processState<RowsByKey>();
    if (rows.empty()) loadPopWindowConfig();
    return game::map::getOrDefault(rows, key);
}
