#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "Sandbox/Digest.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Secrets.h"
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
        Json payload{{"e", "1"}, {"p", product}, {"push", "0"}, {"t", 5}, {"u", "device"}, {"uid", anna.uid}};
        payload["s"] =
            sandbox::md5Hex(fmt::format("k={}&p={}&ps=0&t=5&u={}", secrets::kPaymentSecret, product, anna.uid));
        return anna.ask("ps", {{"message_id", 1},
                               {"verify_channel", "googleplay_iab"},
                               {"order_id", order},
                               {"gp_iab_signeddata", Json({{"orderId", order}, {"productId", product}}).dump()},
                               {"gp_iab_signature", "test-store"},
                               {"gp_iab_type", "inapp"},
                               {"developerPayload", payload.dump()}});
    }

    Client& anna = logIn("anna");
};

}  // namespace test
