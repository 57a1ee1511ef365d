#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the other features that sell through the store (Offers.cpp) need of the store's verification (Store.cpp).

namespace sandbox::store {

/// A product that another feature sells for money. The store has checked the order when `credit` runs.
struct ProductRules {
    /// The product as the store's list of offers has it ({"dollar", "diamond"}), or null when this feature does not
    /// sell it; refuses by `require` when it sells it but not now.
    Json (*offer)(Context& c, const std::string& productId) = nullptr;
    /// Gives the player what the product holds, beyond its gems.
    void (*credit)(Context& c, const std::string& productId) = nullptr;
};
/// Registers a seller, as a constant at namespace scope.
class ProductRegistration {
public:
    explicit ProductRegistration(ProductRules rules);
};

}  // namespace sandbox::store
