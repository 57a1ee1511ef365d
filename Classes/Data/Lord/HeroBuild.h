#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/RecordMaps.h"

/// A skill that a hero or a preset has learned.
class SkillData {
    PROPERTY(int32_t, Id);
    PROPERTY(int32_t, Level);
};

/// What is worn in one equipment position; all zeros when nothing is.
struct EquipmentInfo {
    int32_t id = 0;
    int32_t equipmentId = 0;
    int32_t quality = 0;
    int32_t gem1 = 0;
    int32_t gem2 = 0;
    int32_t gem3 = 0;
    int32_t gem4 = 0;

    bool operator==(const EquipmentInfo&) const = default;
};

/// The hero's equipment positions, 1 to 7.
enum EquipmentPos : int32_t {
    kEquipmentPos1 = 1,
    kEquipmentPos2,
    kEquipmentPos3,
    kEquipmentPos4,
    kEquipmentPos5,
    kEquipmentPos6,
    kEquipmentPos7,
};

/// The equipment type that fits a position; -1, and a failed check, for a position that does not exist.
int32_t getEquipmentType(EquipmentPos pos);

/// The skills and the equipment that a hero and a preset of it both have.
class HeroBuild {
public:
    using SkillMap = std::map<int32_t, std::shared_ptr<SkillData>>;

    /// Replaces all skills with those of a tree: skill id (as text) to level.
    void addSkillDatas(const ValueMap& tree);
    /// Sets the levels of the skills named, adding those not held.
    void updateSkillDatas(const ValueMap& tree);
    void removeSkillDatas() { skillDatas_.clear(); }
    const SkillMap& getSkillDatas() const { return skillDatas_; }
    std::shared_ptr<SkillData> getSkillData(int32_t skillId) const;
    /// True when no held skill is of this type; skills that have no description do not count.
    bool isSkillNull(int32_t skillType) const;

    /// Rebuilds all seven positions from "pos1" to "pos7"; a position is filled only when it is complete.
    void addEquipmentInfos(const ValueMap& equipment);
    std::vector<EquipmentInfo> getEquipmentInfos() const;
    /// A position names the owned piece that it holds, and keeps a copy of the piece's row, quality and gems: each
    /// piece that `owned` has gives its own again, so that an inlay, a removal or an upgrade shows where it is worn.
    void refreshEquipmentInfos(const RecordMap<EquipmentData>& owned);
    /// Position `pos` (1 to 7); all zeros for any other.
    EquipmentInfo getEquipmentInfo(int32_t pos) const;

    bool pos7Unlocked = false;

protected:
    explicit HeroBuild(const char* owner) : equipmentGuard_(owner) {}
    ~HeroBuild() = default;

private:
    SkillMap skillDatas_;
    std::vector<EquipmentInfo> equipmentInfos_;
    Guard equipmentGuard_;
};
