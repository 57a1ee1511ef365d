/*
 * Holds the latest product list received from the store, keyed by product id, and answers price
 * requests from it, falling back to a dollar text.
 */
#include "Classes/Controller/PayController.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/ValueReaders.h"

void PayController::init() { observe(this, note::kPaymentProductQuery, &PayController::onProductQuery); }

void PayController::onProductQuery(engine::Payload payload) {
    const auto* data = payload.as<ValueMap>();
    if (!data) return;
    const ValueVector list = try_get_value_vector(*data, "list");
    // An empty list keeps the prices already known, while any other list replaces them all.
    if (list.empty()) return;
    products_.clear();
    for (const Value& entry : list) {
        if (!entry.isMap()) continue;
        const ValueMap& product = entry.asValueMap();
        const std::string id = try_get_string_value(product, "id");
        // When an id occurs twice in the list, the first entry stays.
        products_.try_emplace(
            id, std::make_shared<PaymentProduct>(PaymentProduct{id, try_get_string_value(product, "price"),
                                                                try_get_string_value(product, "currency")}));
    }
}

std::string PayController::getLocalPrice(const std::string& productId, double usd) const {
    const auto found = products_.find(productId);
    return found != products_.end() ? found->second->price : "$" + money_to_text(usd);
}
