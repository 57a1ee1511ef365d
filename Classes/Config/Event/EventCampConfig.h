/*
 * Gives typed access to the camps, which are loaded as a table or added row by row, then found by
 * id or walked as a whole.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A camp of the events in which groups of kingdoms compete.
class EventCampConfig : public TableRow<EventCampConfig> {
public:
    // The table's name differs from the class's, so a search for the data has to use "group_vs".
    static constexpr TableSource kTable{.name = "group_vs"};

    RECORD(EventCampConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, Icon, "icon");

    static void loadEventCampConfig() { table().load(); }
    static void addEventCampConfig(const ValueMap& row) { table().add(row); }
    static Ptr getEventCampConfig(int32_t id) { return table().find(id); }
    static const Rows& getEventCampConfigs() { return table().all(); }
};
