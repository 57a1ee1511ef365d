#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the other features that sell through the store (Offers.cpp) need of the store's verification and of its way
// of listing a gift bag (Store.cpp).

namespace sandbox::store {

/// A product that another feature sells for money. The store has checked the order when `credit` runs.
struct ProductRules {
    /// The product as the store's list of offers has it ({"dollar", "diamond"}), or null when this feature does not
    /// sell it; refuses by `require` when it sells it but not now.
    Json (*offer)(Context& c, const std::string& productId) = nullptr;
    /// Gives the player what the product holds, beyond its gems.
    void (*credit)(Context& c, const std::string& productId) = nullptr;
    /// What `credit` gives of what the lord holds, as the spending replays list a gift (`Feature::gifts`), worked out
    /// before it runs; none where it gives nothing that is counted.
    Json (*gifts)(Context& c, const std::string& productId) = nullptr;
};
/// Registers a seller, as a constant at namespace scope.
class ProductRegistration {
public:
    explicit ProductRegistration(ProductRules rules);
};

/// The price of each purchase that the player has made, in dollars, the first first.
Json purchasePrices(Context& c);

/// The type of alliance gift that each ally gets when a player pays this much, the finer the dearer.
int32_t allyGiftType(double dollars);

/// The gold that a dollar buys in the store's plainest offer of gold, by which a bag's worth is weighed.
double goldPerDollar();

/// A gift bag as every list of bags sends it: each member of a bag, with the offer's own value or, where the offer
/// has no such thing, none (0, no text, no list); its goods again as "item" and the gift that each ally gets when it
/// is bought as "alliance_gift". A bag that runs until "endtime" for "ends_in" began that long before it ends.
Json listedBag(Json bag);

}  // namespace sandbox::store
