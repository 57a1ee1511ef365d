/*
 * Turns rows of the core table into objects. Plain columns are read through the declared fields,
 * while the effects and their bounds come from the EffectRanges base, and the static functions
 * pass on to the class's table.
 */
#pragma once

#include "Classes/Config/Equipment/EffectRanges.h"
#include "Classes/Config/Table.h"

/// A core, around which a piece of equipment is made.
class CoreConfig : public TableRow<CoreConfig>, public EffectRanges {
public:
    static constexpr TableSource kTable{.name = "core"};

    RECORD(CoreConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, DescriptionEqu, "description_equ");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Color, "color");
    FIELD(int32_t, Tab, "tab");
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, Silver, "silver");
    FIELD(int32_t, Time, "time");
    FIELD(int32_t, IdEqu, "id_equ");

    void fromValueMap(const ValueMap& row) {
        readFields(row);
        // The effect lists are not declared as fields, so without this second read of the same row
        // they would stay empty.
        readEffectRanges(row);
    }

    static void loadCoreConfig() { table().load(); }
    static void addCoreConfig(const ValueMap& row) { table().add(row); }
    static Ptr getCoreConfig(int32_t id) { return table().find(id); }
    static const Rows& getCoreConfigs() { return table().all(); }
};
