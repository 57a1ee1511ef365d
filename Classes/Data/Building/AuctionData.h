#pragma once

#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"

/// One auction of the black market.
class AuctionListData {
    RECORD(AuctionListData);
    FIELD(int32_t, Id, "id");
    /// The row of what is sold.
    FIELD(int32_t, AuctionId, "auction_id");
    FIELD(int64_t, startTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(std::string, winner, "winner");
    FIELD(int64_t, Chip, "chip");
    FIELD(int32_t, Anonymous, "anonymous");
    FIELD(int32_t, Times, "times");
    FIELD(int64_t, AddPrice, "add_price");

    bool isOpen() const;
};

/// The current auctions, by what they sell.
class AuctionData {
public:
    void fromValueMap(const ValueMap& map);
    void addListData(const ValueMap& auction);

    const RecordMap<AuctionListData>& getAllList() const { return auctions_; }
    std::shared_ptr<AuctionListData> getListData(int32_t auctionId) const;
    /// These two are about the first auction of the type.
    std::shared_ptr<AuctionListData> getListDataByAuctionType(int32_t type) const;
    bool isAuctionOpen(int32_t type) const;

private:
    RecordMap<AuctionListData> auctions_;
};

/// One entry of the black market's exchange shop.
class ExchangeItemData {
    RECORD(ExchangeItemData);
    FIELD(int32_t, ExchangeId, "exchange_id");
    FIELD(int32_t, Count, "count");
};

/// Which signs hang over the black market.
class BlackMarketStatusData {
    RECORD(BlackMarketStatusData);
    FIELD(int32_t, Ex, "ex");
    FIELD(int32_t, AuRss, "au_rss");
    FIELD(int32_t, AuItem, "au_item");

    /// Changes whenever the signs do.
    int32_t getTag() const;
    void getSprites(std::vector<std::string>& pictures) const;
};
