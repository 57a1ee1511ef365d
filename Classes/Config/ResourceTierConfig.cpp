/*
 * Turns a resource row into a record by splitting its "|" separated effect columns into lists of
 * ids and joining two of them.
 */
#include "Classes/Config/ResourceTierConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<ResourceTierConfig>;

void ResourceTierConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    EffectProductionGenera_ = getIntVectorFromString(EffectGeneralProduction_, "|");
    EffectProductionBase_ = getIntVectorFromString(try_get_string_value(row, "effect_production_base"), "|");
    EffectProductionAdd_ = getIntVectorFromString(try_get_string_value(row, "effect_production_add"), "|");
    // The base effects come first, then the added ones: "1|2" and "3" give 1, 2, 3, with repeats
    // kept.
    EffectProduction_ = EffectProductionBase_;
    for (const int32_t effect : EffectProductionAdd_) EffectProduction_.push_back(effect);
}
