#pragma once

#include "Classes/Config/Table.h"

class RateEquipmentConfig;

/// A piece of the lord's equipment: its recipe, and its effects at each quality.
class EquipmentConfig : public TableRow<EquipmentConfig> {
public:
    static constexpr TableSource kTable{.name = "equipment", .loading = Loading::Preloaded};

    /// The quality of a piece or a material.
    enum EquipmentColor : int32_t { kWhite, kGreen, kBlue, kPurple, kOrange, kGolden };
    static constexpr size_t kColorCount = 6;
    using ColorCounts = std::vector<std::pair<EquipmentColor, int32_t>>;
    using Rates = std::map<EquipmentColor, std::string>;

    RECORD(EquipmentConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, Gold, "gold");
    FIELD(int32_t, Time, "time");
    FIELD(int32_t, TimeMin, "time_min");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, TabType, "type_tab1");
    FIELD(std::string, TabName, "name_tab1");
    FIELD(std::string, TabIcon, "icon_tab1");
    FIELD(std::string, TypeName, "type_name");
    FIELD(std::string, TypeIcon, "type_icon");
    FIELD(std::string, BuildingUpto2, "building_upto2");
    FIELD(std::string, BuildingUpto3, "building_upto3");
    FIELD(std::string, BuildingUpto4, "building_upto4");
    FIELD(std::string, BuildingUpto5, "building_upto5");
    FIELD(std::string, BuildingUpto6, "building_upto6");
    FIELD(std::string, ItemUpto2, "item_upto2");
    FIELD(std::string, ItemUpto3, "item_upto3");
    FIELD(std::string, ItemUpto4, "item_upto4");
    FIELD(std::string, ItemUpto5, "item_upto5");
    FIELD(std::string, ItemUpto6, "item_upto6");
    /// 1 if the effects come from the player's own record of the piece.
    FIELD(int32_t, TypeCore, "type_core");
    FIELD(int32_t, Exchange, "exchange");
    FIELD(int32_t, TypeOrder, "type_order");
    PROPERTY(std::vector<int32_t>, Effect);
    /// The types of material, and how many of each it takes.
    PROPERTY(std::vector<int32_t>, Material);
    PROPERTY(std::vector<int32_t>, Num);
    PROPERTY(std::vector<int32_t>, Xp);
    PROPERTY(std::vector<int32_t>, Duration);
    /// The values of the effects at the qualities 0 to 5.
    PROPERTY(std::vector<double>, Value1);
    PROPERTY(std::vector<double>, Value2);
    PROPERTY(std::vector<double>, Value3);
    PROPERTY(std::vector<double>, Value4);
    PROPERTY(std::vector<double>, Value5);
    PROPERTY(std::vector<double>, Value6);
    /// Those six lists, one after the other.
    PROPERTY(std::vector<double>, ValueIds);

    void fromValueMap(const ValueMap& row);

    bool canForge() const;
    /// Whether the recipe can be met from these counts, by material id.
    bool isCoveredBy(const std::map<int32_t, int64_t>& materials) const;
    /// Seconds, after effects.
    double getActualTime(const std::vector<int32_t>& materialIds) const;
    double getActualGold() const;

    static void loadEquipmentConfig();
    static void addEquipmentConfig(const ValueMap& row) { table().add(row); }
    static Ptr getEquipmentConfig(int32_t id) { return table().find(id); }
    static const Rows& getEquipmentConfigs() { return table().all(); }
    static bool canForgeAny();

    /// The chance of each quality, from the number of materials of each of the six.
    static Rates getEquipmentRates(const std::map<int32_t, int32_t>& counts);
    static Rates packEquipmentRates(const ColorCounts& counts, const std::shared_ptr<RateEquipmentConfig>& row);
    /// The text key of a quality's name; empty for an unknown one.
    static std::string getQualityNameKey(int32_t quality);
};
