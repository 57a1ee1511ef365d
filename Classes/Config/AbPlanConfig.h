#pragma once

#include "Classes/Config/Table.h"

/// A feature's value for each of the two test groups; what the value means lies with the feature.
class AbPlanConfig : public TableRow<AbPlanConfig, std::string> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(AbPlanConfig);
    FIELD(std::string, Id, "id");
    FIELD(int32_t, APlan, "a_plan");
    FIELD(int32_t, BPlan, "b_plan");

    static void addAbPlanConfig(const ValueMap& row) { table().add(row); }
    static Ptr getAbPlanConfig(const std::string& feature) { return table().find(feature); }
    static const Rows& getAbPlanConfigs() { return table().all(); }
    static void resetAbPlanConfig() { table().reset(); }
};
