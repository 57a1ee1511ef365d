/*
 * Holds the current auctions by auction id and answers whether one of a given type is open now.
 * The type is not part of an auction's record, so a search by type looks up the configuration row
 * of each auction until one matches.
 */
#include "Classes/Data/Building/AuctionData.h"

#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"

bool AuctionListData::isOpen() const {
    // Read once, so both ends are compared with the same moment; both ends count as open.
    const int64_t now = server_timestamp();
    return startTime_ <= now && now <= EndTime_;
}

void AuctionData::fromValueMap(const ValueMap& map) {
    auctions_.clear();
    forEachValueMapVector(map, "list", [&](const ValueMap& auction) { addListData(auction); });
}

void AuctionData::addListData(const ValueMap& auction) {
    const auto record = makeRecord<AuctionListData>(auction);
    // A second auction with the same id replaces the first.
    auctions_[record->getAuctionId()] = record;
}

std::shared_ptr<AuctionListData> AuctionData::getListData(int32_t auctionId) const {
    return game::map::getOrDefault(auctions_, auctionId);
}

std::shared_ptr<AuctionListData> AuctionData::getListDataByAuctionType(int32_t type) const {
    return firstRecord(auctions_, [&](const AuctionListData& auction) {
        // An auction without a row is passed over.
        const auto row = AuctionConfig::getAuctionConfig(auction.getAuctionId(), true);
        return row && row->getAuctionType() == type;
    });
}

bool AuctionData::isAuctionOpen(int32_t type) const {
    const auto auction = getListDataByAuctionType(type);
    return auction && auction->isOpen();
}

int32_t BlackMarketStatusData::getTag() const {
    // One decimal place for each sign: 1, 0 and 1 give 101. The sum is made in 64 bits and
    // narrowed only at the end.
    return num_to_int(Ex_ * int64_t{100} + AuRss_ * int64_t{10} + AuItem_);
}

void BlackMarketStatusData::getSprites(std::vector<std::string>& pictures) const {
    pictures.clear();
    if (Ex_ > 0) pictures.emplace_back("sign_time");
    if (AuRss_ > 0) pictures.emplace_back("sign_Gold");
    if (AuItem_ > 0) pictures.emplace_back("sign_market");
}
