#pragma once

#include <string>

#include "Tests/Sandbox/SandboxTest.h"

namespace test {

/// A player whose phone is bound to the e-mail account "anna@x.test", password "sesame".
class AccountFixture : public SandboxTest {
protected:
    /// The parameters of a login or a binding with an e-mail account.
    static Json email(const std::string& address, const std::string& password = "sesame") {
        return {{"login_type", 2},
                {"binding_type", 2},
                {"binding_account", address},
                {"password", password},
                {"binding_password", password}};
    }

    void SetUp() override { ASSERT_EQ(anna.ask("ba", email("anna@x.test"))["status"], 0); }

    Client& anna = logIn("annas-phone");
};

}  // namespace test
