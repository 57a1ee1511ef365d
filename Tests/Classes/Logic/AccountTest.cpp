/*
 * Sends server replies and login errors into the client's handlers and checks the notifications
 * that come out and the account details kept in LocalDataManager. Replies enter through receive
 * and login errors through notify, and posted records what follows. Its take call returns the
 * names gathered since the previous take, while paramsOf still finds the parameters afterwards.
 * The rows of a table share one game, so what one row stores is still there for the next.
 */
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Account/AccountValidators.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

struct AccountTest : test::GameTest {
    LocalDataManager* local = LocalDataManager::getInstance();
};

TEST_F(AccountTest, RepliesBecomeNotifications) {
    const struct {
        const char* command;
        const char* params;
        std::vector<std::string> expected;
    } cases[] = {
        {"eba", R"({"status":0,"binding_type":4,"binding_account":"77"})", {"ui_binding_account_ok"}},
        {"eba", R"({"status":0,"binding_type":2})", {}},
        {"eba", R"({"status":3})", {"ui_binding_account_error"}},
        {"espc", R"({"status":1})", {"ui_set_pin_code_error"}},
        {"echecka", "{}", {}},
        {"edlon", R"({"status":{}})", {}},
        {"edloff", R"({"status":0})", {"ui_device_lock_turn_off_ok"}},
        {"euba", R"({"binding_type":2})", {"ui_unbind_account_ok"}},
        {"prce",
         R"({"user_platform":[{"type":2,"platform_id":"a@b.c"},{"type":4}]})",
         {"ui_push_register_confirm_email"}},
        {"efgfi", R"({"facebook_friends":1})", {}},
    };
    for (const auto& [command, params, expected] : cases) {
        receive(command, params);
        EXPECT_EQ(posted.take(), expected) << command << params;
    }
    // The prce row lists type 4 without a platform_id, and the unbinding was for type 2, so the
    // "77" stored by the first row must survive both.
    EXPECT_EQ(local->getUserBindedFacebook(), "77");
    EXPECT_EQ(local->getUserBindedEmail(), "a@b.c");
}

TEST_F(AccountTest, AJoinReplyThatIsNotWholeAppliesNothing) {
    // Seeded so that applying the reply's empty user_platform list would show: the address must
    // still be there at the end.
    local->setUserBindedEmail("a@b.c");
    receive("ejzh", R"({"user":{"id":"9"},"general":{},"village":{},"resource":[],"queue":{},"user_platform":[]})");
    EXPECT_TRUE(log.contains("JoinZoneHandler dropped a reply that is not the whole state"));
    EXPECT_THAT(posted.take(), IsEmpty());
    EXPECT_FALSE(AccountManager::getInstance()->isAccountLoaded());
    EXPECT_EQ(local->getUserBindedEmail(), "a@b.c");
    EXPECT_EQ(local->getUserId(), "");
}

TEST_F(AccountTest, LoginErrorsLeadToTheirWindows) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"1", {}},
        {"1`http://store", {"ui_loading_version_error"}},
        {"7", {"ui_show_login_window", "ui_show_login_error"}},
        {"16", {"ui_show_pincode_input_window"}},
        {"17", {"loading_server_under_maintaince"}},
        {"18`99", {"loading_user_banned"}},
        {"19", {"ui_show_first_login_this_device"}},
        {"9`too`short", {}},
        {"``", {}},
    };
    local->setUserBindedEmail("a@b.c");
    AccountManager::getInstance()->doLoginByEmailPassword();
    for (const auto& [message, expected] : cases) {
        notify("sfs_login_error", {{"errorMessage", message}});
        auto names = posted.take();
        // posted records the error notification itself too, so its name is taken out before the
        // rest is compared.
        std::erase(names, "sfs_login_error");
        EXPECT_EQ(names, expected) << message;
    }
    EXPECT_EQ(posted.paramsOf("ui_show_login_error")["error"].asInt(), 102);
    // The message "19" carries no further field, and the email parameter is then a single space,
    // not an empty string.
    EXPECT_EQ(posted.paramsOf("ui_show_first_login_this_device")["email"].asString(), " ");
    EXPECT_EQ(local->getUserBindedEmail(), "");
}

// A move to another server stores only what the message holds: without a tenth field the web port stays, and without
// a ninth the new-user flag.
TEST_F(AccountTest, AMoveToAnotherServerKeepsWhatItsMessageLacks) {
    local->setUserBalanceHttpPort(8080);
    local->setNewUser(false);
    AccountManager::getInstance()->doLogin();
    // Split at the backticks this gives eight fields, so both stored values must stay; the second
    // message adds 1 and 8081 as the ninth and tenth.
    notify("sfs_login_error", {{"errorMessage", "9`other.host`7001`zone2`10.0.0.2`::2`7002`7003"}});
    EXPECT_EQ(local->getUserBalanceHttpPort(), 8080);
    EXPECT_FALSE(local->isNewUser());
    EXPECT_EQ(local->getUserBalanceZone(), "zone2");

    notify("sfs_login_error", {{"errorMessage", "9`other.host`7001`zone2`10.0.0.2`::2`7002`7003`1`8081"}});
    EXPECT_EQ(local->getUserBalanceHttpPort(), 8081);
    EXPECT_TRUE(local->isNewUser());
}

TEST_F(AccountTest, ValidatorsRefuseMalformedInput) {
    EXPECT_TRUE(passes(EmailValidator("lord.edric@castle.org")));
    EXPECT_TRUE(passes(PasswordValidator("12345678", "12345678")));
    EXPECT_THAT(posted.take(), IsEmpty());
    // The refusals post the same notification without a take between them, so paramsOf has to
    // return the latest one for each code to match.
    const auto refusal = [&](RequestValidator&& validator) {
        EXPECT_FALSE(passes(validator));
        return posted.paramsOf("ui_error_message")["text"].asString();
    };
    EXPECT_EQ(refusal(EmailValidator("a@b.co.uk")), "W102002");
    // The two passwords are both too short and unequal; the code for length, W102004, wins over
    // W102003 for a mismatch.
    EXPECT_EQ(refusal(PasswordValidator("short", "other")), "W102004");
    EXPECT_EQ(refusal(PasswordValidator("12345678", "87654321")), "W102003");
    // A million characters without an at sign must end in the ordinary refusal, not in a crash or
    // a hang.
    EXPECT_EQ(refusal(EmailValidator(std::string(1'000'000, 'a'))), "W102002");
}

}  // namespace
