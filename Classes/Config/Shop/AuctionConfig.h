#pragma once

#include "Classes/Config/Table.h"

/// An auction of the black market: its goods, its currency and the steps of its bidding.
class AuctionConfig : public TableRow<AuctionConfig> {
public:
    static constexpr TableSource kTable{.name = "auction", .loading = Loading::Preloaded};

    /// What the bids are paid in.
    enum Currency : int32_t { kResource = 0, kItem = 1 };

    RECORD(AuctionConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, AuctionType, "type");
    FIELD(std::string, Target, "target");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, Icon, "icon");
    /// The resource or item that the bids are paid in.
    FIELD(int32_t, TypeId, "type_price");
    FIELD(int32_t, BasePrice, "base_price");
    FIELD(std::string, AddPrice, "add_price");
    PROPERTY(int32_t, TargetId);
    PROPERTY(int32_t, TargetNum);

    void fromValueMap(const ValueMap& row);
    /// The first bid, or else the step from the current price to the next.
    int64_t getAuctionPrice(int32_t currentPrice) const;

    static void loadConfigs() { table().load(); }
    static void reset() { table().reset(); }
    static void addAuctionConfig(const ValueMap& row, bool replace);
    static Ptr getAuctionConfig(int32_t id, bool onlyReleased);

    /// The name of a resource, or else of an item.
    static std::string getAuctionName(int32_t id);
    static std::string getAuctionName(int32_t type, int32_t id);
    static std::string getAuctionIcon(int32_t type, int32_t id);
    static bool isItemEnough(int32_t type, int32_t id, double amount);

private:
    /// By the price below which each holds.
    std::map<int32_t, int64_t> steps_;
};
