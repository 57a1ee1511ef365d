#pragma once

#include <unordered_map>

#include "Classes/Config/Table.h"

class ArmDesc;
class BuildingConfig;
class ScienceConfig;

namespace com::protobuf::config {
class ItemProtoConfig;
}

/// What skipping some time costs in the store.
struct SpeedUpItem {
    int32_t seconds = 0;
    double price = 0;
};

/// What an amount of a resource costs in the store.
struct ResourceItem {
    double amount = 0;
    double price = 0;
};

/// The rules of an item, and the diamond prices that follow from those of the speed-ups and resource packs.
class ItemConfig : public TableRow<ItemConfig> {
public:
    static constexpr TableSource kTable{.name = "item", .loading = Loading::Preloaded};

    enum Kind : int32_t { kSpeedUp = 1, kEffect = 2, kChest = 4, kEquipment = 6, kOtherChest = 7 };
    /// The first parameter of a resource pack.
    enum Pack : int32_t { kWoodPack = 100, kIronPack = 101, kFoodPack = 102, kGoldPack = 103, kStonePack = 110 };
    /// By the amount that a pack gives.
    using ResourceItems = std::map<int32_t, ResourceItem>;

    RECORD(ItemConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Para1, "para1");
    FIELD(int32_t, Para2, "para2");
    FIELD(int32_t, Para3, "para3");
    FIELD(double, Price, "price");
    FIELD(int32_t, TypeGold, "type_gold");
    FIELD(std::string, PriceMore, "price_more");
    FIELD(double, PriceAlliance, "price_alliance");
    FIELD(int32_t, GoldStore, "gold_store");
    FIELD(int32_t, NumAlliance, "num_alliance", -1);
    FIELD(double, PriceGift, "price_gift");
    FIELD(int32_t, Only, "only");
    FIELD(int32_t, UsePop, "use_pop");
    FIELD(int32_t, LootBox, "loot_box");
    FIELD(std::string, ItemBox, "item_box");
    FIELD(std::string, OddsBox, "odds_box");
    FIELD(std::string, NumBox, "num_box");
    FIELD(std::string, TipsBox, "tips_box");

    /// Each is a count and its price.
    std::vector<std::pair<int32_t, int32_t>> priceBundles;
    /// What a box can give; the same index is the same prize.
    std::vector<int32_t> boxItemIds;
    std::vector<std::string> boxOdds;
    std::vector<int32_t> boxCounts;

    void fromValueMap(const ValueMap& row);
    void fromProtoData(const com::protobuf::config::ItemProtoConfig& message);

    bool isChest() const { return Type_ == kChest || Type_ == kOtherChest; }
    bool isSoldInStore() const { return Price_ > 0.1; }
    bool isSoldInAllianceStore() const { return PriceAlliance_ > 0.1; }
    bool showOddsDialog() const { return LootBox_ >= 1 && LootBox_ <= 4; }
    bool showOddsRatio() const { return LootBox_ == 1 || LootBox_ == 3; }
    std::string getOddsTipStr() const;

    static void loadItemConfig();
    static void addItemConfig(const com::protobuf::config::ItemProtoConfig& message);
    static Ptr getItemConfig(int32_t id) { return table().find(id); }
    static const Rows& getItemConfigs() { return table().all(); }

    // The price of a whole time or amount.
    static double diamondsForSpeedUp(double seconds);
    static double diamondsForResource(const ResourceItems& packs, double amount);
    static double diamondsForWood(double amount) { return diamondsForPacks(kWoodPack, amount); }
    static double diamondsForIron(double amount) { return diamondsForPacks(kIronPack, amount); }
    static double diamondsForFood(double amount) { return diamondsForPacks(kFoodPack, amount); }
    static double diamondsForGold(double amount) { return diamondsForPacks(kGoldPack, amount); }
    static double diamondsForStone(double amount) { return diamondsForPacks(kStonePack, amount); }
    /// Unlike the forms above, this one never combines packs of two sizes.
    static double diamondsForResource(int32_t resourceId, double amount);
    /// Sorts the store's packs into the resource groups, unless that has been done.
    static void initResourceItems();

    // The price of what the player lacks, and of the time.
    static double diamondsForResourceAndTime(const std::unordered_map<int32_t, double>& needs, int32_t seconds);
    static double diamondsForResourceAndTime(double wood, double iron, double food, double gold, double stone,
                                             double seconds);
    static double diamondsForResourceAndTime(BuildingConfig& level);
    static double diamondsForResourceAndTime(const std::shared_ptr<BuildingConfig>& level);
    static double diamondsForResourceAndTime(ScienceConfig& level);
    static double diamondsForGoldAndTime(double gold, double seconds);
    static double diamondsForTraining(const ArmDesc& arm, int32_t count);
    /// Nothing for an item of which the player has no record.
    static double diamondsForItemAutoCompletion(int32_t itemId, int32_t count);

    /// Whether the player holds the items that a building's level requires.
    static bool isPreItemsValid(int32_t buildingId, int32_t level);

private:
    void readLists();
    /// The first item of each duration or amount sets its price for good.
    void enterPriceTables() const;
    static double diamondsForPacks(Pack kind, double amount);
};
