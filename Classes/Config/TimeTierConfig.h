/*
 * Keeps timer tiers in the table shared by the class: rows come in one at a time through
 * addTimeTierConfig, and lookups find a tier by its type.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A tier of timers, stored under its type.
class TimeTierConfig : public TableRow<TimeTierConfig> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(TimeTierConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Name, "name");
    FIELD(std::string, ImageUpgrade, "image_upgrade");
    FIELD(std::string, Color, "color");

    // Rows are stored by type, not by id, so the lookups below take a type.
    int32_t tableKey() const { return Type_; }

    static void addTimeTierConfig(const ValueMap& row) { table().add(row); }
    static Ptr getTimeTierConfig(int32_t type) { return table().find(type); }
    static const Rows& getTimeTierConfigs() { return table().all(); }
    static bool isOpen(int32_t type) { return table().contains(type); }
};
