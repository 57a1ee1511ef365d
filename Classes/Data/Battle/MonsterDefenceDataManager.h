#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

/// The beast that guards one field of the wall.
class MonsterDefenceData {
    RECORD(MonsterDefenceData);
    FIELD(int32_t, FieldId, "field_id");
    FIELD(int32_t, MonsterId, "monster_id");
};

/// The wall's guarded fields.
class MonsterDefenceDataManager : public engine::Singleton<MonsterDefenceDataManager> {
public:
    void addMonsterDefenceDatas(const ValueVector& fields);
    void addMonsterDefenceData(const ValueMap& field, bool /*flag*/ = false);
    void clearMonsterDefenceDatas() { fields_.clear(); }

    const RecordMap<MonsterDefenceData>& getMonsterDefenceDatas() const { return fields_; }
    std::shared_ptr<MonsterDefenceData> getMonsterDefenceData(int32_t fieldId) const;
    /// The numbers of all fields that the wall has, guarded or not.
    void getShowMonsterDefenceData(std::vector<int32_t>& fields) const;

private:
    Guard guard_{"MonsterDefenceDataManager"};
    RecordMap<MonsterDefenceData> fields_;
};
