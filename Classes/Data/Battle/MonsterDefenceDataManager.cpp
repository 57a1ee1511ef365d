/*
 * Keeps the guarding beasts by field number. The list of fields to show comes from the
 * configuration instead, so it also holds fields without a record.
 */
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"

#include <numeric>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Numbers.h"

namespace {

constexpr int32_t kFieldCountColumn = 6;

}  // namespace

void MonsterDefenceDataManager::addMonsterDefenceDatas(const ValueVector& fields) {
    guard_([&] {
        fields_.clear();
        forEachValueMapVector(fields, [&](const ValueMap& field) { addMonsterDefenceData(field); });
    });
}

// A map without "field_id" fails the check and is dropped, since it has no key to be stored under.
void MonsterDefenceDataManager::addMonsterDefenceData(const ValueMap& field, bool) {
    if (VERIFY(containsKey(field, "field_id"))) updateRecord(fields_[try_get_int_value(field, "field_id")], field);
}

std::shared_ptr<MonsterDefenceData> MonsterDefenceDataManager::getMonsterDefenceData(int32_t fieldId) const {
    return game::map::getOrDefault(fields_, fieldId);
}

// A limit of 4 gives 1, 2, 3, 4. A missing row or a negative limit gives an empty list.
void MonsterDefenceDataManager::getShowMonsterDefenceData(std::vector<int32_t>& fields) const {
    const auto limits = ConfigManager::getInstance()->getDataConfig("max_num_6");
    fields.resize(limits ? std::max(0, truncateToInt(limits->getValue(kFieldCountColumn))) : 0);
    std::iota(fields.begin(), fields.end(), 1);
}
