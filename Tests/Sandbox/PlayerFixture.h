#pragma once

#include <cstdint>

#include "Sandbox/Features/City.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {

/// A player logged in, anna, with what she holds at hand.
class PlayerFixture : public SandboxTest {
protected:
    int64_t held(int32_t resource) { return resourceOf(anna, resource); }
    int64_t items(int32_t itemId) { return itemsOf(anna, itemId); }
    /// Her diamonds become `amount`.
    void setDiamonds(int64_t amount) { setResource(anna, sandbox::city::kDiamonds, amount); }

    Client& anna = logIn("anna");
};

}  // namespace test
