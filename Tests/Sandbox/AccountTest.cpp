/*
 * Checks how devices, e-mail and Facebook bindings, PINs and device locks decide who may log in,
 * and how bound friends invite and reward each other. Every test starts with anna logged in on
 * "annas-phone" and bound to her e-mail account by the fixture. The steps within a test build on
 * one another: a command changes the account, then a later login or pushed message shows the
 * effect. Error texts that start with 16 carry the account's address after a backquote.
 */
#include "Tests/Sandbox/AccountFixture.h"

#include "Sandbox/Digest.h"
#include "Secrets.h"

namespace test {
namespace {

using namespace sandbox;

using AccountTest = AccountFixture;

TEST_F(AccountTest, OnlyTheRightCredentialsLogIn) {
    EXPECT_EQ(anna.last("prce")["user_platform"], Json::array({{{"type", 2}, {"platform_id", "anna@x.test"}}}));
    EXPECT_EQ(logIn("annas-phone", {{"t", "346"}}).loginError(), "2");
    EXPECT_EQ(logIn("tablet", email("anna@x.test", "guess")).loginError(), "6");
    EXPECT_EQ(logIn("tablet", email("bert@x.test")).loginError(), "7");
    EXPECT_EQ(logIn("tablet", email("Anna@x.test")).uid, anna.uid);

    // The e-mail login just above tied the tablet to anna, so it now needs no credentials. After
    // "dl" the same plain login yields another player.
    Client& tablet = logIn("tablet");
    EXPECT_EQ(tablet.uid, anna.uid);
    tablet.ask("dl");
    EXPECT_NE(logIn("tablet").uid, anna.uid);
    // This login is refused, yet it also unties the phone, which is why the next plain login is no
    // longer anna.
    EXPECT_EQ(logIn("annas-phone", {{"device_logout", true}}).loginError(), "14");
    EXPECT_NE(logIn("annas-phone").uid, anna.uid);
}

TEST_F(AccountTest, BindingsAreCheckedChangedAndUndone) {
    Client& bert = logIn("bert");
    const Json facebook = {{"login_type", 4}, {"binding_type", 4}, {"binding_account", "fb1"}};
    const std::tuple<Client&, const char*, Json, int> steps[] = {
        {bert, "checka", email("anna@x.test"), 0},
        {bert, "checka", email("free@x.test"), 1},
        {bert, "checka", email("anna@x.test", "guess"), 2},
        {bert, "cba", email("anna@x.test"), 1},
        {bert, "cba", email("nonsense"), 6},
        {bert, "ba", email("anna@x.test"), 5},
        {anna, "ba", email("free@x.test"), 55},
        {anna, "mpe", {{"platform_id", "new@x.test"}, {"password", "guess"}}, 1},
        {anna, "mpe", {{"platform_id", "new@x.test"}, {"password", "sesame"}}, 0},
        {bert, "rfg", {{"email", "anna@x.test"}, {"password", "other"}}, 0},
        {anna, "ba", facebook, 0},
        {bert, "ba", facebook, 55},
    };
    for (const auto& [client, command, params, status] : steps) {
        EXPECT_EQ(client.ask(command, params)["status"], status) << command << params;
    }
    // The Facebook account leads a new device to anna until "uba" removes it. The same login then
    // fails with 7, as an unknown e-mail address does.
    Client& tablet = logIn("tablet", facebook);
    EXPECT_EQ(tablet.uid, anna.uid);
    EXPECT_EQ(tablet.ask("uba", facebook)["binding_type"], 4);
    EXPECT_EQ(logIn("tablet", facebook).loginError(), "7");
}

TEST_F(AccountTest, APinIsAskedForUntilItExpiresAndNoSecretReachesTheDisk) {
    // A PIN of -1 means that none is set, and it is also the old PIN to send when setting the
    // first one.
    EXPECT_EQ(anna.last("ejzh")["user"]["pin"], -1);
    EXPECT_EQ(anna.ask("spc", {{"old_pin_code", -1}, {"pin_code", 4711}})["status"], 0);
    EXPECT_EQ(anna.ask("spc", {{"old_pin_code", 1}, {"pin_code", 2}})["status"], 1);
    anna.ask("spet", {{"expire_time_type", 1}});
    EXPECT_EQ(logIn("annas-phone").last("ejzh")["user"]["pin"], 4711);
    // Before the hour has passed, a login without the PIN still succeeds; once it has, the PIN is
    // asked for.
    advance(kHourMs);
    EXPECT_EQ(logIn("annas-phone").loginError(), "16`anna@x.test");

    restart();
    const std::string stored = readFile(options.stateFolder + "/sandbox.db");
    // Finding the address proves that the file was written and read, so the absences checked below
    // mean something.
    EXPECT_NE(stored.find("anna@x.test"), stored.npos);
    // The PIN is searched for with its JSON punctuation, since the bare digits could turn up
    // inside some longer number.
    for (const char* secret : {"sesame", ":4711,", "\"4711\"", "annas-phone"})
        EXPECT_EQ(stored.find(secret), stored.npos);
    // The server tells a right PIN from a wrong one after the restart, although neither search
    // above found it in the file.
    EXPECT_EQ(logIn("annas-phone", {{"pin", 4712}}).loginError(), "16`anna@x.test");
    EXPECT_EQ(logIn("annas-phone", {{"pin", 4711}}).last("ejzh")["user"]["pin"], 4711);
}

TEST_F(AccountTest, TheJoinCarriesTheStoredPinAndAForgottenOneIsReset) {
    ASSERT_EQ(anna.ask("spc", {{"old_pin_code", -1}, {"pin_code", 42}})["status"], 0);
    // A wrong present PIN changes nothing.
    EXPECT_EQ(anna.ask("spc", {{"old_pin_code", 41}, {"pin_code", 7}})["status"], 1);
    EXPECT_EQ(anna.ask("reload")["user"]["pin"], 42);
    // No time is advanced here: the restart alone makes the next plain login ask for the PIN.
    restart();
    EXPECT_EQ(logIn("annas-phone").loginError(), "16`anna@x.test");
    EXPECT_EQ(logIn("annas-phone", {{"pin", 42}}).ask("reload")["user"]["pin"], 42);
    EXPECT_EQ(logIn("annas-phone", {{"pin", 42}}).ask("spc", {{"old_pin_code", 42}, {"pin_code", 43}})["status"], 0);

    // Seals the request with the shared cipher key, as the page expects. Status 1 answers an
    // address without an account; status 2 answers text that cannot be unsealed or is not JSON.
    const auto forget = [&](const std::string& request) {
        return game().servePage("/GameWebServer/ForgetPinCode", Json{{"p", sealText(request, secrets::kCipherKey)}});
    };
    EXPECT_EQ((*forget(R"({"email":"bert@x.test","language":"en"})"))["status"], 1);
    EXPECT_EQ((*forget("no json"))["status"], 2);
    EXPECT_EQ((*game().servePage("/GameWebServer/ForgetPinCode", Json{{"p", "%%"}}))["status"], 2);
    // The three refused requests must leave the PIN in force. Only the one for anna's own address
    // clears it, back to -1.
    EXPECT_EQ(logIn("annas-phone").loginError(), "16`anna@x.test");
    EXPECT_EQ((*forget(R"({"email":"anna@x.test","language":"en"})"))["status"], 0);
    EXPECT_EQ(logIn("annas-phone").last("ejzh")["user"]["pin"], -1);
}

TEST_F(AccountTest, ALockKeepsOtherDevicesOut) {
    EXPECT_EQ(anna.ask("dlon", {{"email", "anna@x.test"}, {"password", "guess"}})["status"], 1);
    EXPECT_EQ(anna.ask("dlon", {{"email", "anna@x.test"}, {"password", ""}})["status"], 0);
    EXPECT_EQ(anna.ask("reload")["user"]["device_lock"], "annas-phone");
    // The credentials are right, so 15 comes from the lock alone; the same login works once
    // "dloff" has lifted it.
    EXPECT_EQ(logIn("tablet", email("anna@x.test")).loginError(), "15");
    EXPECT_EQ(anna.ask("dloff")["status"], 0);
    EXPECT_EQ(logIn("tablet", email("anna@x.test")).uid, anna.uid);
}

TEST_F(AccountTest, FriendsInviteEachOtherAndSendOneGiftADay) {
    Client& bert = logIn("bert");
    anna.ask("fbb", {{"facebook_binding", "fa"}});
    // A Facebook id belongs to one player, so bert cannot take "fa" and binds "fb" instead.
    EXPECT_EQ(bert.ask("fbb", {{"facebook_binding", "fa"}})["response_status"], 400);
    bert.ask("fbb", {{"facebook_binding", "fb"}});
    anna.ask("fif", {{"invite_request_id", "r1"}});
    // The same request id is sent twice on purpose: the invitation still counts once for anna.
    bert.ask("fifr", {{"invite_request_ids", Json::array({"r1", "r1"})}});
    EXPECT_EQ(anna.last("pfbb")["facebook_invite_count"], 1);
    EXPECT_EQ(bert.last("pfbb")["facebook_invite_uid"], anna.uid);

    // The list repeats bert's id and adds an unknown one; he must still receive a single gift.
    const Json ids = Json::array({"fb", "stranger", "fb"});
    EXPECT_EQ(anna.ask("fgfi", {{"facebook_friend_ids", ids}})["facebook_friends"][0]["uid"], bert.uid);
    // The clock has not moved, so the time given is exactly one day after the start, when the next
    // gift is due.
    EXPECT_EQ(anna.ask("fsg", {{"facebook_ids", ids}})["list"][0]["timestamp"], kStartMs + kDayMs);
    EXPECT_EQ(bert.last("efggmg")["gift_list"].size(), 1u);
    // Collecting empties the gift list and raises the reward count to 1.
    bert.ask("fgmgr");
    EXPECT_EQ(bert.last("efggmg")["reward_times"], 1);
    EXPECT_EQ(bert.last("efggmg")["gift_list"], Json::array());
}

}  // namespace
}  // namespace test
