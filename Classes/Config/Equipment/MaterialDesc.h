/*
 * Binds the shared forge columns to the table of materials; it declares no column of its own, so a
 * row consists of what ForgeItemColumns holds.
 */
#pragma once

#include "Classes/Config/Equipment/ForgeItemColumns.h"

/// A forge material in one quality. Recipes name its type.
class MaterialDesc : public ForgeItemColumns, public TableRow<MaterialDesc> {
public:
    static constexpr TableSource kTable{.name = "material", .loading = Loading::Preloaded};

    static void loadMaterialDesc() { table().load(); }
    static void addMaterialDesc(const ValueMap& row) { table().add(row); }
    static Ptr getMaterialDesc(int32_t id) { return table().find(id); }
    static const Rows& getMaterialDescs() { return table().all(); }
};
