#pragma once

#include "Classes/Config/Table.h"

/// A status that a buff puts the city into. Statuses of one type replace each other.
class StatusConfig : public TableRow<StatusConfig> {
public:
    static constexpr TableSource kTable{.name = "status"};

    RECORD(StatusConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Time, "time");
    FIELD(int32_t, Overlay, "overlay");
    FIELD(std::string, Effect, "effect");
    FIELD(std::string, Name, "name");
    PROPERTY(std::vector<int32_t>, EffectIds);

    void fromValueMap(const ValueMap& row);
    bool isAccumulatedStatus() const { return Overlay_ == kAccumulates; }
    /// Whether setting this status would replace one that is running.
    bool canReplaceCityBuffStatus() const;

    static void loadStatusConfig() { table().load(); }
    static void addStatusConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getStatusConfigs() { return table().all(); }
    static Ptr getStatusConfig(int32_t id) { return table().find(id); }

private:
    static constexpr int32_t kAccumulates = 2;
};
