#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {

/// A player who buys through the desktop's test store, with what she holds at hand.
class StoreFixture : public SandboxTest {
protected:
    int64_t held(int32_t resource) {
        int64_t amount = 0;
        game().withPlayer(anna.uid, [&](sandbox::Context& c) { amount = sandbox::city::amount(c, resource); });
        return amount;
    }
    int64_t items(int32_t itemId) {
        int64_t count = 0;
        game().withPlayer(anna.uid, [&](sandbox::Context& c) { count = sandbox::items::count(c, itemId); });
        return count;
    }
    /// The store's verification of an order of the product, signed as the test store signs it.
    Json purchase(const std::string& order, const std::string& product) {
        return anna.ask("ps", testStorePurchase(anna.uid, order, product));
    }

    Client& anna = logIn("anna");
};

}  // namespace test
