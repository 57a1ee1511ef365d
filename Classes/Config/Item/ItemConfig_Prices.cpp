// What time and resources cost in diamonds: the price of the store's items that would make up for them.

#include <cmath>
#include <set>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Engine/Core/Singleton.h"

namespace {

constexpr int32_t kAnyQueue = 1;

// Filled in two ways: enterPriceTables() adds single rows to the first two maps, and
// initResourceItems() builds the last one on first use. The five packs exist from the start, so
// that their keys tell which resources enterPriceTables() accepts.
struct PriceTables {
    std::map<int32_t, SpeedUpItem> speedUpItems;
    /// The wood, iron, food, gold and stone items, by ItemConfig::Pack.
    std::map<int32_t, ItemConfig::ResourceItems> packs{{ItemConfig::kWoodPack, {}},
                                                       {ItemConfig::kIronPack, {}},
                                                       {ItemConfig::kFoodPack, {}},
                                                       {ItemConfig::kGoldPack, {}},
                                                       {ItemConfig::kStonePack, {}}};
    /// The ids of the store's packs by resource group, smallest first.
    std::unordered_map<int32_t, std::vector<int32_t>> resourceItems;
};

PriceTables& priceTables() { return engine::processState<PriceTables>(); }

/// As many of the largest item as fit, and for the rest the smallest item that is larger than it.
template <class Item>
double priceOf(const std::map<int32_t, Item>& itemsBySize, double wanted) {
    if (itemsBySize.empty() || !(wanted > 0)) return 0;
    const auto& [largestSize, largest] = *itemsBySize.rbegin();
    const double total = std::floor(wanted / largestSize) * largest.price;
    const double rest = std::fmod(wanted, largestSize);
    // The rest is below the largest size, so upper_bound() finds an item for it. With sizes 60,
    // 300 and 3600, a wanted 3700 takes one 3600 and, for the rest of 100, one 300.
    return rest > 0 ? total + itemsBySize.upper_bound(static_cast<int32_t>(rest))->second.price : total;
}

}  // namespace

// Sizes of zero or less stay out, since priceOf() divides by the largest. Of two items of equal
// size the first one entered keeps its place, whatever the second costs.
void ItemConfig::enterPriceTables() const {
    if (!(Price_ > 0)) return;
    PriceTables& tables = priceTables();
    if (Type_ == kSpeedUp && Para1_ == kAnyQueue && Para3_ > 0) {
        tables.speedUpItems.try_emplace(Para3_, SpeedUpItem{Para3_, Price_});
    } else if (Type_ == kEffect && Para2_ > 0 && tables.packs.contains(Para1_)) {
        tables.packs.at(Para1_).try_emplace(Para2_, ResourceItem{static_cast<double>(Para2_), Price_});
    }
}

double ItemConfig::diamondsForSpeedUp(double seconds) { return priceOf(priceTables().speedUpItems, seconds); }

// Drops the fraction first, so a shortage of 0.9 costs nothing.
double ItemConfig::diamondsForResource(const ResourceItems& packs, double amount) {
    return priceOf(packs, std::trunc(amount));
}

double ItemConfig::diamondsForPacks(Pack kind, double amount) {
    return diamondsForResource(priceTables().packs.at(kind), amount);
}

double ItemConfig::diamondsForResource(int32_t resourceId, double amount) {
    const auto resource = ResourceTierConfig::getResourceTierConfig(resourceId);
    if (amount <= 0 || !resource) return 0;
    initResourceItems();
    const auto& groups = priceTables().resourceItems;
    const auto group = groups.find(resource->getGroup());
    if (group == groups.end()) return 0;

    // From the largest size upwards the largest pack alone is counted, rounded up; below it, one
    // pack must cover the amount. With packs of 100, 500 and 1000, an amount of 2300 costs three
    // of 1000, and 300 costs one of 500.
    const Ptr largest = getItemConfig(group->second.back());
    if (!largest || largest->getPara2() <= 0) return 0;
    if (largest->getPara2() <= amount) return largest->getPrice() * std::ceil(amount / largest->getPara2());
    for (const int32_t id : group->second) {
        if (const Ptr pack = getItemConfig(id); pack && pack->getPara2() >= amount) return pack->getPrice();
    }
    return 0;
}

// Does nothing once a group is filled. Walking the items in order of `para2` leaves each group
// smallest first, on which diamondsForResource() relies when it takes the last as the largest and
// the first that fits.
void ItemConfig::initResourceItems() {
    auto& resourceItems = priceTables().resourceItems;
    if (!resourceItems.empty()) return;

    std::set<int32_t> groups;
    for (const auto& resource : ResourceTierConfig::table().list()) groups.insert(resource->getGroup());
    for (const Ptr& item : sortedBy(table().filter(&ItemConfig::isSoldInStore), &ItemConfig::getPara2)) {
        const auto desc = ItemDesc::getItemDesc(item->getId());
        if (!desc) continue;
        for (const int32_t viewType : desc->getViewTypes()) {
            if (groups.contains(viewType)) resourceItems[viewType].push_back(item->getId());
        }
    }
}
