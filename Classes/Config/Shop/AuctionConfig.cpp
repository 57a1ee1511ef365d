/*
 * Prices the bids of auctions and answers whether the player can pay them. The add_price column
 * becomes an ordered map from price limit to step, which getAuctionPrice searches. The static
 * helpers take a currency type and turn to resources or items accordingly.
 */
#include "Classes/Config/Shop/AuctionConfig.h"

#include "Classes/Config/Columns.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ItemController.h"

template class Table<AuctionConfig>;

namespace {

// The add_price key for the step that applies once no limit lies above the price.
constexpr int32_t kBeyondAllLimits = -1;

}  // namespace

void AuctionConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    std::tie(TargetId_, TargetNum_) = readIdAndCount(Target_);
    steps_.clear();
    for (const auto& [limit, step] : splitPairColumn(AddPrice_)) steps_[limit] = string_to_long(step);
}

// Uses the first limit strictly above the price. With steps 1000:50, 5000:100 and -1:500, a price
// of 999 gives 50, 1000 gives 100, and 5000 has no limit above it and gives 500.
int64_t AuctionConfig::getAuctionPrice(int32_t currentPrice) const {
    int64_t amount = 0;
    if (currentPrice == 0) {
        amount = BasePrice_;
    } else if (const auto step = steps_.upper_bound(currentPrice); step != steps_.end()) {
        amount = step->second;
    }
    // The -1 step also stands in when the base price or the step found is 0.
    return amount == 0 && steps_.contains(kBeyondAllLimits) ? steps_.at(kBeyondAllLimits) : amount;
}

void AuctionConfig::addAuctionConfig(const ValueMap& row, bool replace) {
    table().put(makeRecord<AuctionConfig>(row), replace);
}

AuctionConfig::Ptr AuctionConfig::getAuctionConfig(int32_t id, bool onlyReleased) {
    return onlyReleased ? table().findReleased(id, Released::Auction) : table().find(id);
}

std::string AuctionConfig::getAuctionName(int32_t id) {
    // The resource table is asked first, so an id that is also an item's gets the resource name.
    return getAuctionName(ResourceTierConfig::getResourceTierConfig(id) ? kResource : kItem, id);
}

std::string AuctionConfig::getAuctionName(int32_t type, int32_t id) {
    if (type == kItem) return ItemController::getItemName(id, false);
    const auto resource = type == kResource ? ResourceTierConfig::getResourceTierConfig(id) : nullptr;
    return resource ? tr(resource->getName()) : "";
}

std::string AuctionConfig::getAuctionIcon(int32_t type, int32_t id) {
    if (type == kItem) return ItemController::getItemIcon(id);
    const auto resource = type == kResource ? ResourceTierConfig::getResourceTierConfig(id) : nullptr;
    return resource ? resource->getIcon() : "";
}

bool AuctionConfig::isItemEnough(int32_t type, int32_t id, double amount) {
    if (type == kResource) return player::HeldResource::call(id) >= amount;
    // A type that is neither resource nor item, or a count that isn't known, is never enough.
    const auto held = type == kItem ? player::HeldItems::call(id) : std::nullopt;
    return held && static_cast<double>(*held) >= amount;
}
