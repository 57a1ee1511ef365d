/*
 * Holds the rows of the "calendar" table; `ConfigManager::init` lists no loader for it, so
 * `loadCheckinConfig` has to be called separately.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A daily check-in calendar.
class CheckinConfig : public TableRow<CheckinConfig> {
public:
    static constexpr TableSource kTable{.name = "calendar"};

    RECORD(CheckinConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Des, "des");
    FIELD(std::string, Banner, "banner");
    // Kept as the raw text; nothing here parses it.
    FIELD(std::string, Json, "json");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Item, "item");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Para, "para");

    static void loadCheckinConfig() { table().load(); }
    // Goes by the ids released under `Released::Checkin`, which `getCheckinConfigs` does not
    // consult.
    static Ptr getCheckinConfig(int32_t id) { return table().findReleased(id, Released::Checkin); }
    /// Released or not.
    static const Rows& getCheckinConfigs() { return table().all(); }
};
