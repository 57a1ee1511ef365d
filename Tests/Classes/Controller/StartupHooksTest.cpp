// What follows a login, the switch back to the city, a restart and the analytics of the store and alliances, with the
// real client against the real sandbox.

#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/CDNController.h"
#include "Classes/Controller/GameController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/MainController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The members are built before the constructor's body runs, so the game already exists when the
// controller is fetched. The controller in turn is there before a test logs in, and can react to
// the login.
struct StartupHooksTest : test::EngineTest {
    StartupHooksTest() { MainController::getInstance(); }

    // Gives the commands sent from index `start` on. Taking the size of the sent list before an
    // action therefore gives exactly what the action caused, and settling first lets the requests
    // that are still under way be counted.
    std::vector<std::string> commandsSince(size_t start) {
        game.settle();
        std::vector<std::string> names;
        for (size_t index = start; index < game.sent().size(); ++index)
            names.push_back(game.sent()[index].getCommand());
        return names;
    }

    /// The analytics events that reached the server, once there are `count` with the name.
    std::vector<std::string> eventsNamed(const std::string& name, size_t count) {
        std::vector<std::string> found;
        game.waitFor(
            [&] {
                // The whole list of events is searched again at each poll, so what the poll before
                // found must go, or the same event would be counted twice.
                found.clear();
                for (const std::string& event : game.server().getAnalytics()) {
                    // The quotes around the name keep longer names that merely contain it from
                    // matching.
                    if (event.find("\"" + name + "\"") != std::string::npos) found.push_back(event);
                }
                // The count is a minimum: more events than asked for may come back, so a test that
                // needs an exact number has to check it.
                return found.size() >= count;
            },
            name);
        return found;
    }

    // Declared before the recorder, so it is destroyed after it.
    test::TestGame game;
    test::PostRecorder posted;
};

TEST_F(StartupHooksTest, EveryLoginReportsTheAttributionAndThePushTokenIfAny) {
    // Set before the login, because the report is sent as part of it.
    LocalDataManager::getInstance()->setAdid("ad-1");
    game.login();
    const auto& sent = game.sent();
    const auto attribution = std::ranges::find(sent, std::string("sai"), &SFSExtensionRequest::getCommand);
    ASSERT_NE(attribution, sent.end());
    // The whole map is compared: the deep link is sent even when empty, while adjust_info is
    // absent until there is a campaign.
    EXPECT_EQ(attribution->getParams(), (ValueMap{{"adid", "ad-1"}, {"deeplink_url", ""}}));
    EXPECT_THAT(commandsSince(0), Not(Contains("snp")));

    // A reload after the platform told the token and the attribution.
    LocalDataManager::getInstance()->setFcmToken("token-1");
    LocalDataManager::getInstance()->setKochavaInfo("campaign");
    const size_t before = game.sent().size();
    // Posting the notification runs the login hooks again without a second login, so the two
    // reports are the only new commands.
    notify("loading_user_login_ok");
    EXPECT_THAT(commandsSince(before), ElementsAre("sai", "snp"));
    // The push token's command is the last one and the attribution stands at index `before`, as
    // the order checked above guarantees.
    EXPECT_EQ(game.sent().back().getParams(), (ValueMap{{"gcm_regid", "token-1"}}));
    EXPECT_EQ(game.sent()[before].getParams().at("adjust_info").asString(), "campaign");
}

TEST_F(StartupHooksTest, TheCityAnnouncesWhatTheSwitchBackWasFor) {
    game.login();
    posted.start();
    notify("ui_switch_to_village_start_event", ValueMap{{"from", "world"}});
    notify("ui_switch_to_village_end_event");
    // Without an after_event, the end of the switch only closes the search window.
    EXPECT_THAT(posted.take(), ElementsAre("ui_switch_to_village_start_event", "ui_switch_to_village_end_event",
                                           "ui_search_window_close"));

    notify("ui_switch_to_village_start_event", ValueMap{{"after_event", "ui_show_wonder"}, {"wonder", 3}});
    // A second start before the end is merged into the first: its after_event replaces the old one
    // and x is added, but wonder keeps the first value, 3, and not 4.
    notify("ui_switch_to_village_start_event", ValueMap{{"after_event", "ui_show_hoard"}, {"wonder", 4}, {"x", 1}});
    notify("ui_switch_to_village_end_event");
    EXPECT_THAT(posted.take(), Contains("ui_show_hoard"));
    EXPECT_EQ(posted.paramsOf("ui_show_hoard")["wonder"].asInt(), 3);
    EXPECT_EQ(posted.paramsOf("ui_show_hoard")["x"].asInt(), 1);
    // Announced once only.
    notify("ui_switch_to_village_end_event");
    EXPECT_THAT(posted.take(), Not(Contains("ui_show_hoard")));

    // A mini-game needs two numbers to open.
    auto* user = UserDataManager::getInstance();
    user->miniGamePending = true;
    user->pendingMiniGame = {5};
    notify("ui_switch_to_village_end_event");
    // With a single number nothing is opened and nothing consumed: the flag and the number both
    // stay.
    EXPECT_TRUE(user->miniGamePending);
    EXPECT_THAT(user->pendingMiniGame, ElementsAre(5));
}

TEST_F(StartupHooksTest, ARestartLeavesAGuestWhoIsNewAndOffline) {
    game.login();
    auto* local = LocalDataManager::getInstance();
    // Both bindings and the three values checked below are set to the opposite of what a restart
    // leaves, so that no check passes by default.
    local->setUserBindedEmail("ann@example.com");
    local->setUserBindedFacebook("fb-1");
    local->setNewUser(false);
    WorldDataManager::getInstance()->hasKingdomBattleEvent = true;

    GameController::getInstance()->doRestartGame();
    // The server has to notice the disconnect before its connections are counted.
    game.settle();
    EXPECT_TRUE(AccountController::getInstance()->isGuestAccount());
    EXPECT_TRUE(local->isNewUser());
    EXPECT_FALSE(WorldDataManager::getInstance()->hasKingdomBattleEvent);
    EXPECT_EQ(game.server().getConnectionCount(), 0);
}

// A call with a number alone stores the source, and the next list of offers is reported against it
// and uses it up. So [1,2] comes too early and is dropped, 7 waits for [101,205], [3] finds no
// source left, and 9 goes with the empty list.
TEST_F(StartupHooksTest, TheStoreReportsItsOffersOnceAgainstWhereItWasOpened) {
    game.login();
    auto* logs = LogController::getInstance();
    logs->start();
    logs->logRecharge(std::vector<int32_t>{1, 2});
    logs->logRecharge(7);
    logs->logRecharge(std::vector<int32_t>{101, 205});
    logs->logRecharge(std::vector<int32_t>{3});
    logs->logRecharge(9);
    logs->logRecharge(std::vector<int32_t>{});
    // With a source and one offer in the same call, the report is complete at once and needs no
    // list.
    logs->logRecharge(7, 15);
    logs->logJoinAlliance(2, "alliance-9");

    const auto recharges = eventsNamed("open_recharge", 3);
    // The wait ends at three events or more, so this check is what catches an extra one, such as a
    // report of [1,2] or [3].
    ASSERT_EQ(recharges.size(), 3);
    // The values go in the order of their keys: gift_id, source.
    EXPECT_THAT(recharges[0], HasSubstr(R"("values":["[101,205]","7",)"));
    EXPECT_THAT(recharges[1], HasSubstr(R"("values":["[]","9",)"));
    EXPECT_THAT(recharges[2], HasSubstr(R"("values":["[15]","7",)"));
    // alliance_id, source, stronghold_lv.
    const auto joins = eventsNamed("join_alliance", 1);
    // Only the source and the alliance are passed in; the third value is added by the controller.
    EXPECT_THAT(joins[0], HasSubstr(R"("values":["alliance-9","2","1",)"));
}

TEST_F(StartupHooksTest, ThePolicyWindowAsksForItsAddress) {
    game.login();
    const size_t before = game.sent().size();
    CDNController::getCDNFromServer("privacy_policy");
    EXPECT_THAT(commandsSince(before), ElementsAre("gcdn"));
    // The ids go as a list even when there is only one.
    EXPECT_EQ(game.sent().back().getParams(), (ValueMap{{"ids", ValueVector{"privacy_policy"}}}));
}

// Every request that these controllers send directly, for the test that sends them all.
const test::RequestCases kStartupRequests({
    // The server's acknowledgements of these two need no handling.
    {"sai", [] { MainController::getInstance()->onUserLogin(nullptr); }, {}, "-"},
    {"snp",
     [] {
         // Without a token the login hook sends no snp, so the case has to set one itself. The
         // same call sends sai as well.
         LocalDataManager::getInstance()->setFcmToken("token-1");
         MainController::getInstance()->onUserLogin(nullptr);
     },
     {},
     "-"},
    {"gcdn", [] { CDNController::getCDNFromServer("terms_of_use"); }},
});

}  // namespace
