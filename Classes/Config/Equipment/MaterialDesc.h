#pragma once

#include "Classes/Config/Table.h"

/// A forge material in one quality. Recipes name its type.
class MaterialDesc : public TableRow<MaterialDesc> {
public:
    static constexpr TableSource kTable{.name = "material", .loading = Loading::Preloaded};

    RECORD(MaterialDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Color, "color");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Order, "order");

    static void loadMaterialDesc() { table().load(); }
    static void addMaterialDesc(const ValueMap& row) { table().add(row); }
    static Ptr getMaterialDesc(int32_t id) { return table().find(id); }
    static const Rows& getMaterialDescs() { return table().all(); }
};
