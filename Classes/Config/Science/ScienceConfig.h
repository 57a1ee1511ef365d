/*
 * Declares a table with one row per science level, in which conditions, effects and costs arrive
 * as text columns. fromValueMap must run before the condition lists, getValues or the cost getter
 * mean anything, since they read members that it fills and not the columns.
 */
#pragma once

#include "Classes/Config/Columns.h"
#include "Classes/Config/Table.h"
#include "Classes/Config/TreeLineInfo.h"

/// One level of a science. Its id is the science's plus the level, less one.
class ScienceConfig : public TableRow<ScienceConfig> {
public:
    static constexpr TableSource kTable{.name = "science", .loading = Loading::Preloaded};

    RECORD(ScienceConfig);
    FIELD(int32_t, Id, "id");
    // Levels count from 1: with science id 500, level 1 is row 500 and level 4 is row 503.
    FIELD(int32_t, Level, "lv_science");
    FIELD(int32_t, TypeScience, "type_science");
    FIELD(std::string, ConditionScience, "condition_science");
    FIELD(std::string, ConditionBuilding, "condition_building");
    FIELD(std::string, ConditionItem, "condition_item");
    // The base time; getActualTime applies the player's effects to it.
    FIELD(int32_t, Time, "time");
    FIELD(int32_t, TimeType, "type_time");
    FIELD(int32_t, HelpTime, "help_time");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Value1, "value1");
    FIELD(std::string, Value2, "value2");
    // Pairs of effect id and value, split only when getAllEffects is called.
    FIELD(std::string, Effects, "effects");
    FIELD(int64_t, Power, "power");
    FIELD(int32_t, EXP, "exp");
    PROPERTY(std::vector<TreeLineCondition>, PreTechs);
    PROPERTY(std::vector<TreeLineCondition>, PreBuildings);
    PROPERTY(std::vector<TreeLineCondition>, PreItems);

    void fromValueMap(const ValueMap& row);

    /// The level's "lv_science", "value1", "value2", "exp" or "power"; empty for any other key.
    std::string getValues(const std::string& key) const;
    void getAllEffects(std::map<int32_t, std::string>& out) const;
    bool isPreBuildingsValid() const;
    bool isPreTechsValid() const;

    // These follow the player's effects.
    double getActualTime() const;
    void getProductResource(ResourceAmounts& out) const;

    static void loadScienceConfig() { table().load(); }
    static void addScienceConfig(const ValueVector& rows);

private:
    // The base cost from "rss", before getProductResource applies effects.
    ResourceAmounts cost_;
    std::map<std::string, std::string> values_;
};
