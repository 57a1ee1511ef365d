#include "Classes/Data/Equipment/EquipmentData.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Plugin/ValueReads.h"

void EquipmentData::fromValueMap(const ValueMap& map) {
    readFields(map);
    if (!isValueMap(map, "config")) return;
    // The row leaves out the cells that its table leaves empty, as the tables' own rows do.
    const value_reads::OptionalReads cellsOrNone;
    EquipmentConfig::addEquipmentConfig(try_get_value_map(map, "config"));
}

void GameMaterialData::fromValueMap(const ValueMap& map) {
    readFields(map);
    if (isValueMap(map, "config")) MaterialDesc::addMaterialDesc(try_get_value_map(map, "config"));
}
