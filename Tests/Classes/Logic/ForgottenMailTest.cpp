// The reset mail of a forgotten password: the request that the game builds, and the account web server's answer.

#include <optional>

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Account/ForgottenMail.h"
#include "Classes/Plugin/Cipher.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Net/HttpClient.h"
#include "Sandbox/Server.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

using game::account::kForgetEmailPasswordPath;

struct ForgottenMailTest : test::EngineTest {
    /// The web server's "status" for a request about the address, or -1 without an answer that holds one.
    int64_t askForMail(const std::string& email) {
        std::optional<engine::HttpResponse> answer;
        // The callback writes to a local variable by reference, so this method must not return
        // before the answer has come; waitFor() below sees to that.
        game::account::sendForgottenMail(kForgetEmailPasswordPath, email,
                                         [&](const engine::HttpResponse& response) { answer = response; });
        game.waitFor([&] { return answer.has_value(); }, "the web server's answer");
        const Value body = RapidJSONUtil::getValueFromJsonString(answer->body);
        // A failed request or a body that is not a map gives -1, which differs from both answers
        // of the server, 0 and 1.
        return answer->status == 200 && body.isMap() ? Value(body)["status"].asLongLong() : -1;
    }

    test::TestGame game;
};

TEST_F(ForgottenMailTest, ThePayloadIsWrittenAsJsonWhateverTheAddressHolds) {
    EXPECT_EQ(game::account::forgottenMailPayload("anna@x.test", "de"), R"({"email":"anna@x.test", "language":"de"})");
    // The address tries to close its string and add a language of its own. Its quotes are escaped,
    // so it stays one value and the language is still "en".
    EXPECT_EQ(game::account::forgottenMailPayload(R"(a", "language":"xx)", "en"),
              R"({"email":"a\", \"language\":\"xx", "language":"en"})");
}

TEST_F(ForgottenMailTest, TheRequestGoesToTheBalanceServersWebPortAndIsReadThere) {
    game.login();
    auto* local = LocalDataManager::getInstance();
    // Points the client at the sandbox, whose port also answers the web request.
    local->setUserBalanceIp("127.0.0.1", "127.0.0.1", "");
    local->setUserBalanceHttpPort(game.server().getPort());
    const std::string url = game::account::forgottenMailUrl(kForgetEmailPasswordPath, "anna@x.test");
    const std::string prefix = "http://127.0.0.1:" + std::to_string(game.server().getPort()) + kForgetEmailPasswordPath;
    // The 3 is the length of "?p=". What follows it is the payload, encrypted and then
    // URL-encoded, so the next check undoes the two in reverse order.
    ASSERT_EQ(url.substr(0, prefix.size() + 3), prefix + "?p=");
    EXPECT_EQ(aes_decrypt(engine::urlDecode(url.substr(prefix.size() + 3))),
              game::account::forgottenMailPayload("anna@x.test", VAZIZO::getInstance()->getLanguageCode()));

    // Status 1 means that no account has the address; once doBind() has tied it to this player,
    // the same question gives 0.
    EXPECT_EQ(askForMail("anna@x.test"), 1);
    AccountManager::getInstance()->doBind(AccountManager::LoginType::kEmail, "anna@x.test", MD5("sesame12").md5());
    game.settle();
    EXPECT_EQ(askForMail("anna@x.test"), 0);
    // Letter case in the address makes no difference.
    EXPECT_EQ(askForMail("Anna@X.test"), 0);
    EXPECT_EQ(askForMail("bert@x.test"), 1);
}

}  // namespace
