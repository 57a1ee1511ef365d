/*
 * Describes the kinds of alliance gift as rows of a config table, filled by loading or row by row,
 * and looked up by id or by type.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A kind of alliance gift.
class AllianceGiftDesc : public TableRow<AllianceGiftDesc> {
public:
    static constexpr TableSource kTable{.name = "alliancegift"};

    RECORD(AllianceGiftDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    // A second way to look up a row, apart from the id; getAllianceGiftDescByType() returns a
    // single row for it.
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Exp, "exp");

    static void loadAllianceGiftDesc() { table().load(); }
    static void addAllianceGiftDesc(const ValueMap& row) { table().add(row); }
    static Ptr getAllianceGiftDesc(int32_t id) { return table().find(id); }
    static const Rows& getAllianceGiftDescs() { return table().all(); }
    static Ptr getAllianceGiftDescByType(int32_t type);
};
