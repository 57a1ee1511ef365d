#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// A product as the platform's store lists it, with its price in the player's currency.
struct PaymentProduct {
    std::string id;
    std::string price;
    std::string currency;
};

/// Keeps the localized prices that the platform's store reports, and formats the price of a product.
class PayController : public engine::Object, public engine::Singleton<PayController> {
public:
    void init();

    void onProductQuery(engine::Payload payload);
    /// The store's price text, or the dollar amount when the store has not listed the product.
    std::string getLocalPrice(const std::string& productId, double usd) const;

    const std::unordered_map<std::string, std::shared_ptr<PaymentProduct>>& getProducts() const { return products_; }

private:
    std::unordered_map<std::string, std::shared_ptr<PaymentProduct>> products_;
};
