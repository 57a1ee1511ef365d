#pragma once

#include <cstdint>
#include <string>

#include "Tests/Sandbox/PlayerFixture.h"

namespace test {

/// A player who buys through the desktop's test store, with what she holds at hand.
class StoreFixture : public PlayerFixture {
protected:
    /// The store's verification of an order of the product, signed as the test store signs it.
    Json purchase(const std::string& order, const std::string& product, int64_t begunAt = 5) {
        return anna.ask("ps", testStorePurchase(anna.uid, order, product, begunAt));
    }
};

}  // namespace test
