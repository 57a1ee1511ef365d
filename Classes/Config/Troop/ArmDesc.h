#pragma once

#include "Classes/Config/Columns.h"
#include "Classes/Config/Table.h"

/// A type of troop or trap. Look it up with ConfigManager::getArmDesc.
class ArmDesc : public TableRow<ArmDesc> {
public:
    static constexpr TableSource kTable{.name = "arms_des", .loading = Loading::Preloaded};
    /// Types 1 to 4 are the classes of troops.
    static constexpr int32_t kTrapType = 5;

    using ItemCounts = std::map<int32_t, int32_t>;

    RECORD(ArmDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Level, "level");
    FIELD(std::string, MarchIcon, "march_icon");
    FIELD(int32_t, AttackUp, "attack_up");
    FIELD(int32_t, DefenseUp, "defense_up");
    FIELD(int32_t, HealthUp, "health_up");
    FIELD(int32_t, SpeedUp, "speed_up");
    FIELD(std::string, Strong, "strong");
    FIELD(std::string, Weak, "weak");
    FIELD(std::string, TypeName, "name_type");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Location, "location");
    FIELD(int32_t, TrainQueue, "train_queue");
    FIELD(int32_t, Type, "type");
    FIELD(double, Speed, "speed");
    FIELD(int32_t, Load, "load");
    FIELD(double, ResourceUpkeep, "upkeep");
    FIELD(int32_t, TypeUpkeep, "type_upkeep");
    FIELD(int64_t, Power, "power");
    FIELD(double, TimeHeal, "time_heal");
    FIELD(double, TimeTrain, "time_train");
    FIELD(std::string, NeedScience, "need_science");
    FIELD(std::string, NeedBuilding, "need_building");
    FIELD(std::string, TrainQueueBase, "train_queue_base");
    FIELD(std::string, TrainQueueAdd, "train_queue_add");
    // What one unit costs to heal and to train.
    PROPERTY(ResourceAmounts, HealthResource);
    PROPERTY(ResourceAmounts, ProductResource);
    PROPERTY(ItemCounts, ProductItem);

    void fromValueMap(const ValueMap& row);

    bool isTrap() const { return Type_ == kTrapType; }
    bool isSoldier() const { return !isTrap(); }

    // For one unit, after the player's effects.
    double getActualTimeTrain() const;
    double getActualTimeHeal() const;
    double getActualLoad(bool withGeneral) const;

    // The size of a training batch.
    int32_t getTrainingMax() const;
    int32_t getTrapTrainingMax() const;
    int32_t getExtraTrainingMax() const;

    /// The class's name in the player's language, whereas the const overload gives the column.
    std::string getTypeName();
    std::string getStrongDesc() const;
    std::string getWeakDesc() const;

    static void loadArmDesc() { table().load(); }
};
