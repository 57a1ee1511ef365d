#pragma once

#include "Classes/Config/Table.h"
#include "Engine/Core/Geometry.h"

/// A level of the puzzle game.
class PizzleSelectConfig : public TableRow<PizzleSelectConfig> {
public:
    static constexpr TableSource kTable{.name = "puzzle_select"};

    RECORD(PizzleSelectConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, ContentBg, "content_bg");
    FIELD(std::string, Content, "content");
    FIELD(std::string, Location, "location");
    FIELD(std::string, Unlock, "unlock");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, BasicBg, "basic_bg");
    FIELD(std::string, UpDecoBg, "up_deco");
    FIELD(std::string, DownDecoBg, "down_deco");
    FIELD(std::string, BaseCoord, "base_coord");
    FIELD(std::string, BasicDeco, "basic_deco");
    /// If positive, the level that the guide opens in place of this one.
    FIELD(int32_t, ReplaceLv, "v1");
    FIELD(std::string, BgSound, "bg_sound");
    FIELD(int32_t, WinSound, "win_sound");
    FIELD(int32_t, LoseSound, "lose_sound");
    FIELD(int32_t, TimeShow, "time_show");
    FIELD(int32_t, Open, "open");
    FIELD(int32_t, Version, "version");
    FIELD(std::string, OrderNumber, "order_number");

    /// In points.
    engine::Size StageSize;

    void fromValueMap(const ValueMap& row);

    static void loadPizzleSelectConfig() { table().load(); }
    static void addPizzleSelectConfig(const ValueMap& row) { table().add(row); }
    static Ptr getPizzleSelectConfig(int32_t id) { return table().find(id); }
    static const Rows& getPizzleSelectConfigs() { return table().all(); }
    static Ptr getPizzleSelectConfigByOrder(int32_t order);
};
