#pragma once

#include "Classes/Config/Table.h"

/// A buff of the city or the kingdom, with the items that grant it and the statuses that it sets.
class CityBuffDesc : public TableRow<CityBuffDesc> {
public:
    static constexpr TableSource kTable{.name = "citybuff_des"};
    /// The buff types that the code asks for by name.
    static constexpr int32_t kMagicShield = 1300;
    static constexpr int32_t kCrossKingdom = 12200;
    static constexpr int32_t kKingdomReturn = 12201;

    RECORD(CityBuffDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, IconMain, "icon_main");
    FIELD(std::string, Content, "content");
    FIELD(std::string, Status, "status");
    FIELD(std::string, Tips, "tips");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, AllianceShop, "allianceshop");
    FIELD(int32_t, Show, "show");
    FIELD(int32_t, Title, "title");
    FIELD(int32_t, March, "march");
    FIELD(int32_t, End, "end");
    FIELD(std::string, KingdomBuff, "kingdom_buff");
    PROPERTY(std::vector<int32_t>, ItemIds);
    PROPERTY(std::vector<int32_t>, StatusIds);

    void fromValueMap(const ValueMap& row);
    /// Leaves the kingdom's buffs out: they have a table of their own.
    static void prepareRows(List& rows);

    static void loadCityBuffDesc();
    /// Always among the city's buffs.
    static void addCityBuffDesc(const ValueMap& row) { table().add(row); }
    static Ptr getCityBuffDesc(int32_t id) { return table().find(id); }
    static const Rows& getCityBuffDescs() { return table().all(); }
    static std::map<int32_t, Ptr> getKingdomBuffDescs();
};
