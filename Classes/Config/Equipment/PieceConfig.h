/*
 * Describes the pieces of equipment cores: each row joins plain columns with the effect ranges
 * inherited from EffectRanges, and rows are then found by id or walked as a whole.
 */
#pragma once

#include "Classes/Config/Equipment/EffectRanges.h"
#include "Classes/Config/Table.h"

/// A piece that adds its effects to a core.
class PieceConfig : public TableRow<PieceConfig>, public EffectRanges {
public:
    static constexpr TableSource kTable{.name = "piece"};

    RECORD(PieceConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Color, "color");
    FIELD(std::string, Tab, "tab");
    FIELD(int32_t, Silver, "silver");
    FIELD(int32_t, Time, "time");
    FIELD(int32_t, Type, "type");

    // Both reads are needed: readFields fills the columns declared here, and readEffectRanges the
    // inherited part. Leaving out the second would give pieces without effects.
    void fromValueMap(const ValueMap& row) {
        readFields(row);
        readEffectRanges(row);
    }

    static void loadPieceConfig() { table().load(); }
    static void addPieceConfig(const ValueMap& row) { table().add(row); }
    static Ptr getPieceConfig(int32_t id) { return table().find(id); }
    static const Rows& getPieceConfigs() { return table().all(); }
};
