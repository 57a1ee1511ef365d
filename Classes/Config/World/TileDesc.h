#pragma once

#include "Classes/Config/Table.h"

/// A kind of thing that stands on a world tile, such as a resource field.
class TileDesc : public TableRow<TileDesc> {
public:
    static constexpr TableSource kTable{.name = "tile"};

    RECORD(TileDesc);
    FIELD(int32_t, Id, "id");
    /// 0 and 2 are resource fields, 1 and 3 those that monsters leave.
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, IconMaterial, "icon_material");
    FIELD(std::string, IconReward, "icon_reward");
    FIELD(int32_t, Choosable, "choosable");
    FIELD(std::string, Desc, "des");
    FIELD(std::string, Name2, "name2");
    FIELD(int32_t, Level, "level");
    FIELD(std::string, RSS, "rss");
    /// An id of CoordConfig.
    FIELD(int32_t, Size, "size");
    FIELD(std::string, PopTitle, "pop_title");
    FIELD(std::string, PopDes, "pop_des");
    PROPERTY(std::vector<int32_t>, MaterialIds);

    static void loadTileDesc() { table().load(); }
    static void addTileDesc(const ValueMap& row) { table().add(row); }
    static Ptr getTileDesc(int32_t id) { return table().find(id); }

    void fromValueMap(const ValueMap& row);
    /// The name with the level filled in.
    std::string getNameStr() const;
};
