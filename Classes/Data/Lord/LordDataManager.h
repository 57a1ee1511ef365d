#pragma once

#include "Classes/Data/Lord/HeroBuild.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

/// A saved set of the hero's equipment and skills, to which the player can switch.
class PreSetData : public HeroBuild {
public:
    using EquipmentInfo = ::EquipmentInfo;

    PROPERTY(int32_t, Id);
    /// The preset list shows 0, 1 and 2 differently.
    PROPERTY(int32_t, Status);
    PROPERTY(std::string, Name);
    PROPERTY(int32_t, SkillPoint);
    PROPERTY(int32_t, MonsterPoint);

    PreSetData() : HeroBuild("PreSetData") {}

    /// The id, status and name always; the equipment, and the points and skills, when the reply has them.
    void fromValueMap(const ValueMap& map);

    static int32_t getEquipmentType(int32_t position) { return ::getEquipmentType(EquipmentPos(position)); }
};

/// The player's hero presets, and how many the player may have.
class LordDataManager : public engine::Singleton<LordDataManager> {
public:
    LordDataManager();
    ~LordDataManager();
    void init() { clearPreSetDatas(); }
    /// For another login: its presets and slots are its own.
    void resetAllData() {
        clearPreSetDatas();
        totalSlots_ = 0;
    }

    /// Replaces all presets. A preset without an "id" ends the list.
    void addPreSetDatas(const ValueVector& presets);
    void addPreSetData(const ValueMap& preset);
    const RecordMap<PreSetData>& getPreSetDatas() const { return presets_; }
    std::shared_ptr<PreSetData> getPreSetData(int32_t id) const;
    void clearPreSetDatas();
    void updatePreSetEquipMentData(int32_t presetId, const ValueMap& equipment);

    void setTotalSlots(int32_t slots) { totalSlots_ = slots; }
    int32_t getTotalSlots() const { return totalSlots_; }

private:
    /// Throws for a preset without an id.
    void store(const ValueMap& preset);

    Guard guard_{"LordDataManager"};
    RecordMap<PreSetData> presets_;
    int32_t totalSlots_ = 0;
};
