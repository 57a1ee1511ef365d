/*
 * Reads hero presets from replies and keeps them by id. Both ways of adding presets end in store,
 * which runs inside guard_ and refuses a preset without an id. A full list clears the old presets
 * first, while a single preset leaves the others in place.
 */
#include "Classes/Data/Lord/LordDataManager.h"

#include <stdexcept>

void PreSetData::fromValueMap(const ValueMap& map) {
    Id_ = try_get_int_value(map, "id");
    Status_ = try_get_int_value(map, "status");
    Name_ = try_get_string_value(map, "name");
    if (containsKey(map, "hero_equipment")) addEquipmentInfos(try_get_value_map(map, "hero_equipment"));
    // Without skills in the reply, the points and skills from before stay.
    if (!containsKey(map, "hero_skill")) return;
    const ValueMap& skills = try_get_value_map(map, "hero_skill");
    SkillPoint_ = try_get_int_value(skills, "skill_point");
    MonsterPoint_ = try_get_int_value(skills, "monster_point");
    if (containsKey(skills, "skill_tree")) addSkillDatas(try_get_value_map(skills, "skill_tree"));
}

void LordDataManager::addPreSetDatas(const ValueVector& presets) {
    guard_([&] {
        presets_.clear();
        for (const Value& preset : presets) store(preset.asValueMap());
    });
}

void LordDataManager::addPreSetData(const ValueMap& preset) {
    guard_([&] { store(preset); });
}

void LordDataManager::store(const ValueMap& preset) {
    // Checked before the lookup by id below, which adds an entry for an id not yet held.
    if (!containsKey(preset, "id")) throw std::invalid_argument("a preset without an id");
    updateRecord(presets_[try_get_int_value(preset, "id")], preset);
}

std::shared_ptr<PreSetData> LordDataManager::getPreSetData(int32_t id) const {
    return guard_([&] {
        const auto found = presets_.find(id);
        return found == presets_.end() ? nullptr : found->second;
    });
}

void LordDataManager::clearPreSetDatas() {
    guard_([&] { presets_.clear(); });
}

void LordDataManager::updatePreSetEquipMentData(int32_t presetId, const ValueMap& equipment) {
    // An unknown id changes nothing. guard_ covers only the lookup; the change runs under the
    // preset's own guard.
    if (const auto preset = getPreSetData(presetId)) preset->addEquipmentInfos(equipment);
}

LordDataManager::LordDataManager() = default;
LordDataManager::~LordDataManager() = default;
