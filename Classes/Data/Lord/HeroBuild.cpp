/*
 * Keeps a hero's skills by id and its worn equipment as a list in position order. A reply rebuilds
 * the list, and refreshEquipmentInfos later overwrites worn pieces with what the owned equipment
 * says of them. Callers get copies of the equipment but share the skill objects. The equipment
 * list is touched only inside equipmentGuard_.
 */
#include "Classes/Data/Lord/HeroBuild.h"

#include <array>

#include <fmt/format.h>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Hero/SkillDesc.h"

namespace {

constexpr int32_t kPositions = 7;
// Indexed by position minus 1: position 3 takes type 2, while positions 2, 4 and 7 share type 4.
constexpr std::array<int32_t, kPositions> kTypeOfPosition = {1, 4, 2, 4, 0, 3, 4};

// The key gem4 is not asked for, so a slot without it still counts as worn.
bool isComplete(const ValueMap& slot) {
    return std::ranges::all_of(std::array{"id", "equipment_id", "equipment_quality", "gem1", "gem2", "gem3"},
                               [&](const char* key) { return containsKey(slot, key); });
}

EquipmentInfo readSlot(const ValueMap& slot) {
    if (!isComplete(slot)) return {};
    return {.id = try_get_int_value(slot, "id"),
            .equipmentId = try_get_int_value(slot, "equipment_id"),
            .quality = try_get_int_value(slot, "equipment_quality"),
            .gem1 = try_get_int_value(slot, "gem1"),
            .gem2 = try_get_int_value(slot, "gem2"),
            .gem3 = try_get_int_value(slot, "gem3"),
            .gem4 = try_get_int_value(slot, "gem4")};
}

}  // namespace

int32_t getEquipmentType(EquipmentPos pos) {
    if (!VERIFY(pos >= kEquipmentPos1 && pos <= kEquipmentPos7)) return -1;
    return kTypeOfPosition[pos - kEquipmentPos1];
}

void HeroBuild::addSkillDatas(const ValueMap& tree) {
    removeSkillDatas();
    updateSkillDatas(tree);
}

void HeroBuild::updateSkillDatas(const ValueMap& tree) {
    for (const auto& [key, level] : tree) {
        const int32_t id = Value(key).asInt();
        auto& skill = skillDatas_[id];
        // A new id has just been added with a null pointer, which is filled here. A skill already
        // held is changed in place, so whoever has its pointer sees the new level.
        if (!skill) skill = std::make_shared<SkillData>();
        skill->setId(id);
        skill->setLevel(level.asInt());
    }
}

std::shared_ptr<SkillData> HeroBuild::getSkillData(int32_t skillId) const {
    const auto found = skillDatas_.find(skillId);
    return found == skillDatas_.end() ? nullptr : found->second;
}

// The level is not looked at: a held skill of level 0 still counts.
bool HeroBuild::isSkillNull(int32_t skillType) const {
    return std::ranges::none_of(skillDatas_, [&](const auto& entry) {
        const auto desc = ConfigManager::getInstance()->getSkillDesc(entry.first);
        return desc && desc->getSkillType() == skillType;
    });
}

void HeroBuild::addEquipmentInfos(const ValueMap& equipment) {
    equipmentGuard_([&] {
        equipmentInfos_.clear();
        for (int32_t pos = 1; pos <= kPositions; ++pos) {
            // An incomplete position is still pushed, as zeros, so that position n stays at index
            // n - 1.
            equipmentInfos_.push_back(readSlot(try_get_value_map(equipment, fmt::format("pos{}", pos))));
        }
        if (containsKey(equipment, "pos7_unlock")) pos7Unlocked = try_get_bool_value(equipment, "pos7_unlock");
    });
}

void HeroBuild::refreshEquipmentInfos(const RecordMap<EquipmentData>& owned) {
    equipmentGuard_([&] {
        for (EquipmentInfo& info : equipmentInfos_) {
            const auto found = info.id == 0 ? owned.end() : owned.find(info.id);
            // An empty position, or a piece that is not in owned, keeps what it had.
            if (found == owned.end()) continue;
            const EquipmentData& piece = *found->second;
            info = {.id = info.id,
                    .equipmentId = piece.getEquipmentId(),
                    .quality = piece.getEquipmentQuality(),
                    .gem1 = piece.getGem1(),
                    .gem2 = piece.getGem2(),
                    .gem3 = piece.getGem3(),
                    .gem4 = piece.getGem4()};
        }
    });
}

std::vector<EquipmentInfo> HeroBuild::getEquipmentInfos() const {
    return equipmentGuard_([&] { return equipmentInfos_; });
}

EquipmentInfo HeroBuild::getEquipmentInfo(int32_t pos) const {
    // Until equipment first arrives the list is empty, and every position gives zeros.
    return equipmentGuard_(
        [&] { return pos >= 1 && pos <= std::ssize(equipmentInfos_) ? equipmentInfos_[pos - 1] : EquipmentInfo{}; });
}
