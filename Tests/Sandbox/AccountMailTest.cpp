// The account web server's reset mail, and the confirmation of a typed address on a device new to the account.

#include "Tests/Sandbox/AccountFixture.h"

namespace test {
namespace {

using namespace sandbox;

class AccountMailTest : public AccountFixture {
protected:
    Json askForMail(const std::string& p) {
        return game().servePage("/GameWebServer/ForgetEmailPassword", Json{{"p", p}}).value_or(Json());
    }
};

// The game's own request is read in the game's tests, which share its cipher.
TEST_F(AccountMailTest, AResetMailRequestThatCannotBeReadIsRefused) {
    for (const char* p : {"not base64 at all", "", "QUJD"}) EXPECT_EQ(askForMail(p)["status"], 2) << p;
}

TEST_F(AccountMailTest, ATypedAddressOnANewDeviceIsConfirmedOnceAndAWrongPasswordStaysRefused) {
    Json typed = email("anna@x.test");
    typed["manual_input_email"] = true;
    EXPECT_EQ(logIn("annas-phone", typed).uid, anna.uid);
    Json wrong = typed;
    wrong["password"] = "guess";
    EXPECT_EQ(logIn("tablet", wrong).loginError(), "6");
    EXPECT_EQ(logIn("tablet", typed).loginError(), "19`anna@x.test");
    EXPECT_EQ(logIn("tablet", email("anna@x.test")).uid, anna.uid);
    EXPECT_EQ(logIn("tablet", typed).uid, anna.uid);

    restart();
    EXPECT_EQ(logIn("tablet", typed).uid, anna.uid);
    EXPECT_EQ(logIn("laptop", typed).loginError(), "19`anna@x.test");
}

}  // namespace
}  // namespace test
