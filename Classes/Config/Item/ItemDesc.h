#pragma once

#include "Classes/Config/Table.h"

namespace com::protobuf::config {
class ItemProtoConfig;
}

/// What the player sees of an item: its texts, its icon and its place in the bag.
class ItemDesc : public TableRow<ItemDesc> {
public:
    static constexpr TableSource kTable{.name = "item", .loading = Loading::Preloaded};

    RECORD(ItemDesc);
    FIELD(int32_t, Id, "id");
    /// A text key. On a row that is not const, getName() gives the finished name instead.
    FIELD(std::string, Name, "name");
    /// The key of a name with placeholders, which takes the place of the plain one.
    FIELD(std::string, Name2, "name2");
    FIELD(std::string, Info, "info");
    FIELD(std::string, Description, "description");
    FIELD(std::string, IconNum, "icon_num");
    FIELD(std::string, IconBg, "icon_bg");
    FIELD(std::string, Tips, "tips");
    FIELD(int32_t, Tab, "tab");
    FIELD(int32_t, Use, "use");
    FIELD(int32_t, UseAll, "useall");
    FIELD(int32_t, OrderBag, "order_bag");
    FIELD(int32_t, SaleLevel, "lv_sale", 9999999);
    FIELD(int32_t, ViewType, "view_type");
    FIELD(int32_t, Hide, "hide");
    /// The groups in which the screens list the item. An item in none has the one view type 0.
    PROPERTY(std::vector<int32_t>, ViewTypes);

    void fromValueMap(const ValueMap& row);
    void fromProtoData(const com::protobuf::config::ItemProtoConfig& message);

    /// The name as the player reads it.
    std::string getName();
    int32_t getFirstTab() const { return Tab_; }
    bool containsViewType(int32_t type) const { return std::ranges::find(ViewTypes_, type) != ViewTypes_.end(); }

    static void loadItemDesc() { table().load(); }
    static Ptr getItemDesc(int32_t id) { return table().find(id); }
    static const Rows& getItemDescs() { return table().all(); }
    static void addItemDesc(const com::protobuf::config::ItemProtoConfig& message);
};
