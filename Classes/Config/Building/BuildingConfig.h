#pragma once

#include "Classes/Config/Columns.h"
#include "Classes/Config/Table.h"

/// The terms of a deposit in the gold store.
struct DepositConfig {
    double minAmount = 0;
    double maxAmount = 0;
    double hours = 0;
    /// A fraction: 0.1 is ten percent.
    double rate = 0;
};

/// What one level of a building type needs and gives. Its id is the type plus the level, less one.
class BuildingConfig : public TableRow<BuildingConfig> {
public:
    static constexpr TableSource kTable{.name = "building", .loading = Loading::ByRow};

    struct PreBuilding {
        int32_t type = 0;
        int32_t level = 0;

        /// Whether the player has a building of the type at this level or higher.
        bool isMet() const;
    };
    struct PreItem {
        int32_t itemId = 0;
        int32_t num = 0;
    };

    RECORD(BuildingConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Status, "status");
    FIELD(std::string, Build, "build");
    FIELD(std::string, Item, "item");
    FIELD(int32_t, Level, "level");
    FIELD(int64_t, Time, "time");
    FIELD(int32_t, TimeTrain, "time_train");
    FIELD(int32_t, EXP, "exp");
    FIELD(int64_t, Power, "power");
    FIELD(int32_t, Num, "num");
    FIELD(int64_t, DestroyTime, "destroy_time");
    FIELD(int32_t, Reward, "reward");
    PROPERTY(double, HelpTime);
    FIELD(std::string, Unlock, "unlock");
    FIELD(std::string, Shape, "shape");
    FIELD(std::string, Animation, "animation");
    FIELD(std::string, Effects, "effects");
    FIELD(float, Dollar, "dollar");
    FIELD(std::string, AniUpgrade, "ani_upgrade");

    std::vector<std::string> shapeList;
    std::vector<std::string> effectList;
    std::vector<PreBuilding> preBuildings;
    std::vector<PreItem> preItems;
    /// The cost before effects.
    ResourceAmounts rssMap;
    std::map<std::string, std::string> valueTexts;
    std::vector<int32_t> unlockVector;
    std::vector<DepositConfig> depositConfigs;

    void fromValueMap(const ValueMap& row);

    const std::vector<int32_t>& getUnlockVector() const { return unlockVector; }
    /// The level's "level", "value1" to "value4", "exp" or "power"; empty for any other key.
    std::string getValues(const std::string& key) const;
    bool isResource() const;
    bool isDefense() const { return false; }
    /// Whether the level waits for a larger purchase than the player has made.
    bool isLockForUpgrade() const;

    // These follow the player's effects.
    double getActualTime() const;
    double getActualDestroyTime() const;
    void getRssMap(ResourceAmounts& out) const;
    const std::vector<DepositConfig>& getDepositConfigs();

    static void loadBuildingConfig() { table().load(); }
    static void addBuildingConfig(const ValueMap& row) { table().add(row); }
    static void resetBuildingConfig() { table().reset(); }
    static const Rows& getBuildingConfigs() { return table().all(); }
    static Ptr getBuildingConfig(int32_t id) { return table().find(id); }
    static Ptr getBuildingConfig(int32_t type, int32_t level);
    /// Whether the player meets the level's requirements. True for a level that does not exist.
    static bool isPreBuildingsValid(int32_t type, int32_t level);
};
