#include "Classes/Data/Equipment/EquipmentData.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"

void EquipmentData::fromValueMap(const ValueMap& map) {
    readFields(map);
    if (isValueMap(map, "config")) EquipmentConfig::addEquipmentConfig(try_get_value_map(map, "config"));
}

void GameMaterialData::fromValueMap(const ValueMap& map) {
    readFields(map);
    if (isValueMap(map, "config")) MaterialDesc::addMaterialDesc(try_get_value_map(map, "config"));
}
