/*
 * Keeps kingdom buff rows in the table shared by the class, found by id or taken as a list;
 * Effects stays plain text, so whoever reads it has to split it.
 */
#pragma once

#include "Classes/Config/Table.h"

/// The effects that a wonder grants a kingdom.
class KingdomBuff : public TableRow<KingdomBuff> {
public:
    static constexpr TableSource kTable{.name = "kingdombuff", .required = "id"};

    RECORD(KingdomBuff);
    FIELD(int32_t, Id, "id");
    /// "effect;value", joined by "|".
    FIELD(std::string, Effects, "effects");

    static void loadKingdomBuff() { table().load(); }
    static void addKingdomBuff(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getKingdomBuff(int32_t id) { return table().find(id); }
    static List getKingdomBuff() { return table().list(); }
};
