#pragma once

#include <cstdint>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {

/// A player logged in, anna, with what she holds at hand.
class PlayerFixture : public SandboxTest {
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
    /// Her diamonds become `amount`.
    void setDiamonds(int64_t amount) {
        giveResource(anna, sandbox::city::kDiamonds, amount - held(sandbox::city::kDiamonds));
    }

    Client& anna = logIn("anna");
};

}  // namespace test
