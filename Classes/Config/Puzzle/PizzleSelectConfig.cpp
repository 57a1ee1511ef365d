#include "Classes/Config/Puzzle/PizzleSelectConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<PizzleSelectConfig>;

namespace {

constexpr engine::Size kDefaultStageSize{640, 640};

}  // namespace

void PizzleSelectConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    const auto sides = getIntVectorFromString(try_get_string_value(row, "size"), ";");
    StageSize = sides.size() == 2 ? engine::Size(sides[0], sides[1]) : kDefaultStageSize;
}

PizzleSelectConfig::Ptr PizzleSelectConfig::getPizzleSelectConfigByOrder(int32_t order) {
    return table().findIf([order](const PizzleSelectConfig& row) { return row.getOrder() == order; });
}
