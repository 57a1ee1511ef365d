// A request that spends does not leave again for the same target while the first waits for its answer.

#include <functional>

#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/SpendingNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/View/Quest/QuestWidgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/GameTest.h"

namespace {

using engine::Clock;
using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

using requests::kLongestWaitMs;

struct SpendingRequestsTest : test::GameTest {
    /// The commands sent since the last look, without those that the game sends by itself meanwhile.
    std::vector<std::string> sentOf(std::initializer_list<std::string_view> commands) {
        std::vector<std::string> kept;
        for (const std::string& command : takeCommands()) {
            if (std::find(commands.begin(), commands.end(), command) != commands.end()) kept.push_back(command);
        }
        return kept;
    }
    void exchange(int32_t id, int32_t count = 1) { UserManager::getInstance()->doBlackMarketExchange(id, count); }
    /// Lets every wait run out, so that the next case starts with nothing waiting.
    void forgetAll() {
        Clock::advance(kLongestWaitMs);
        requests::forgetPending();
        takeCommands();
    }
    static void connectionEvent(const char* name) {
        MTNotificationQueue::getInstance()->postNotification(name, {});
        test::pumpClient();
    }
};

/// A request of each command that spends, as the game sends it, and what the table must make of it.
struct SpendingRow {
    const char* command;
    const char* params;
    /// The same request for another target, which goes while the first waits; empty where every request of the
    /// command is the same purchase.
    const char* otherTarget;
    /// A command of the same purchase, whose request for the same target waits for this one's answer.
    const char* samePurchase;
    /// Where the answer names its target: an answer for this request's target, and a frame under the answer's name
    /// for a target for which nothing is out (a push).
    const char* namedAnswer = "";
    const char* pushForAnother = "";
};

const SpendingRow kSpendingRows[] = {
    {"bnc", R"({"pos":1})", R"({"pos":2})", "bnci", R"({"building":{"id":7,"pos":1}})",
     R"({"building":{"id":8,"pos":3}})"},
    {"bnci", R"({"pos":1})", R"({"pos":2})", "bnc", R"({"building":{"id":7,"pos":1}})",
     R"({"building":{"id":8,"pos":3}})"},
    {"bu", R"({"id":1})", R"({"id":2})", "bui", R"({"building":{"id":1}})", R"({"building":{"id":3}})"},
    {"bui", R"({"id":1})", R"({"id":2})", "bu", R"({"building":{"id":1}})", R"({"building":{"id":3}})"},
    {"br", R"({"id":1})", R"({"id":2})", "", R"({"building":{"id":1}})", R"({"building":{"id":3}})"},
    {"bbu", R"({"id":1})", R"({"id":2})", "", R"({"id":1})", R"({"id":3})"},
    {"bep", R"({"building_id":1})", R"({"building_id":2})", ""},
    {"bf", R"({"queueid":1})", R"({"queueid":2})", "", R"({"queue":{"id":1}})", R"({"queue":{"id":3}})"},
    {"ub", R"({"type":1,"building_id":1})", R"({"type":1,"building_id":2})", ""},
    {"srpr", R"({"rss_id":1,"building_id":1})", R"({"rss_id":1,"building_id":2})", "", R"({"building":{"id":1}})",
     R"({"building":{"id":3}})"},
    {"r", R"({"techid":1})", R"({"techid":2})", "ri", R"({"queue":{"techid":1}})", R"({"queue":{"techid":3}})"},
    {"ri", R"({"techid":1})", R"({"techid":2})", "r"},
    {"st", R"({"queueid":1,"soldier_id":1})", R"({"queueid":1,"soldier_id":2})", "sti",
     R"({"queue":{"id":1,"soldier_id":1}})", R"({"queue":{"id":3,"soldier_id":1}})"},
    {"stb", R"({"queueid":1,"soldier_id":1})", R"({"queueid":1,"soldier_id":2})", "st"},
    {"sti", R"({"queueid":1,"soldier_id":1})", R"({"queueid":1,"soldier_id":2})", "stb"},
    {"sd", R"({"soldier_id":1})", R"({"soldier_id":2})", ""},
    {"sr", R"({})", "", "sri"},
    {"sri", R"({})", "", "sr"},
    {"dhs", R"({"dismiss_soldier_id":1})", R"({"dismiss_soldier_id":2})", ""},
    {"tt", R"({"queueid":1,"trap_id":1})", R"({"queueid":1,"trap_id":2})", "tti", R"({"queue":{"id":1,"trap_id":1}})",
     R"({"queue":{"id":3,"trap_id":1}})"},
    {"tti", R"({"queueid":1,"trap_id":1})", R"({"queueid":1,"trap_id":2})", "tt"},
    {"td", R"({"trap_id":1})", R"({"trap_id":2})", ""},
    {"ui", R"({"item_id":200,"item_nums":1,"item_params":{"queue_id":1,"queue_type":3}})",
     R"({"item_id":200,"item_nums":1,"item_params":{"queue_id":2,"queue_type":3}})", ""},
    {"bi", R"({"item_id":200,"item_nums":1,"item_params":{"queue_id":1}})",
     R"({"item_id":200,"item_nums":1,"item_params":{"queue_id":2}})", ""},
    {"si", R"({"item_id":1,"target_uid":1})", R"({"item_id":1,"target_uid":2})", ""},
    {"sg", R"({"item_id":1,"target_uid":1})", R"({"item_id":1,"target_uid":2})", ""},
    {"qabd", R"({"queue_type":1,"queue_id":1})", R"({"queue_type":1,"queue_id":2})", ""},
    {"m", R"({"queueid":1})", R"({"queueid":2})", ""},
    {"s", R"({"queueid":1})", R"({"queueid":2})", ""},
    {"rh", R"({"queueid":1})", R"({"queueid":2})", ""},
    {"rt", R"({"queueid":1})", R"({"queueid":2})", "", R"({"id":1})", R"({"id":3})"},
    {"mm", R"({})", "", ""},
    {"pmu", R"({"presets_id":1,"name":"Riders"})", R"({"presets_id":2,"name":"Riders"})", ""},
    {"pmr", R"({"presets_id":1})", R"({"presets_id":2})", ""},
    {"lsp", R"({"skill_id":1})", R"({"skill_id":2})", ""},
    {"plsp", R"({"presets_id":1,"skill_id":1})", R"({"presets_id":1,"skill_id":2})", ""},
    {"pa", R"({"presets_id":1})", R"({"presets_id":2})", ""},
    {"pre", R"({"presets_id":1})", R"({"presets_id":2})", ""},
    {"rsp", R"({"reset_type":1})", R"({"reset_type":2})", ""},
    {"mun", R"({})", "", ""},
    {"mhn", R"({})", "", ""},
    {"muh", R"({"head":1})", R"({"head":2})", ""},
    {"sir", R"({"type":1,"head":10010004})", R"({"type":2,"head":-1})", ""},
    {"mhh", R"({})", "", ""},
    {"rhe", R"({})", "", ""},
    {"rher", R"({})", "", ""},
    {"uhl", R"({})", "", ""},
    {"uh", R"({"hero_id":1})", R"({"hero_id":2})", ""},
    {"ef", R"({"equipment_id":1})", R"({"equipment_id":2})", "efi"},
    {"efi", R"({"equipment_id":1})", R"({"equipment_id":2})", "ef"},
    {"ecf", R"({"core_id":1})", R"({"core_id":2})", "ecfi"},
    {"ecfi", R"({"core_id":1})", R"({"core_id":2})", "ecf"},
    {"umf", R"({"magic_formula_id":1})", R"({"magic_formula_id":2})", ""},
    {"emf", R"({"magic_formula_id":1,"equipment_id":1})", R"({"magic_formula_id":1,"equipment_id":2})", ""},
    {"eqmc", R"({"id":1})", R"({"id":2})", ""},
    {"egc", R"({"id":1})", R"({"id":2})", ""},
    {"ecc", R"({"id":1})", R"({"id":2})", ""},
    {"epc", R"({"id":1})", R"({"id":2})", ""},
    {"ed", R"({"equipment_id":1})", R"({"equipment_id":2})", ""},
    {"eup", R"({"equipment_key":1})", R"({"equipment_key":2})", ""},
    {"eig", R"({"equipment_id":1,"gem_position":1})", R"({"equipment_id":1,"gem_position":2})", ""},
    {"erg", R"({"equipment_id":1,"gem_position":1})", R"({"equipment_id":1,"gem_position":2})", ""},
    {"pep", R"({"presets_id":1,"position":1,"equipment_id":7})", R"({"presets_id":1,"position":2,"equipment_id":7})",
     ""},
    {"peu", R"({"presets_id":1,"position":1})", R"({"presets_id":2,"position":1})", ""},
    {"fsb", R"({"beast_id":1})", R"({"beast_id":2})", ""},
    {"usb", R"({"beast_id":1})", R"({"beast_id":2})", ""},
    {"usbq", R"({"beast_id":1})", R"({"beast_id":2})", ""},
    {"rsbq", R"({"beast_id":1})", R"({"beast_id":2})", ""},
    {"lsbtep", R"({"beast_id":1,"id":1})", R"({"beast_id":1,"id":2})", ""},
    {"rsbtep", R"({"beast_id":1,"evolve_quality":1})", R"({"beast_id":1,"evolve_quality":2})", ""},
    {"abepm", R"({"beast_id":1,"qua":1})", R"({"beast_id":1,"qua":2})", ""},
    {"dbuqr", R"({"id":1})", R"({"id":2})", ""},
    {"tc", R"({"temple_id":1})", R"({"temple_id":2})", ""},
    {"cir", R"({"icon_id":1})", R"({"icon_id":2})", ""},
    {"mchn", R"({"capture_id":1})", R"({"capture_id":2})", ""},
    {"bfc", R"({})", "", ""},
    {"cre", R"({"casino_id":1})", R"({"casino_id":2})", ""},
    {"ccc", R"({"casino_id":1})", R"({"casino_id":2})", ""},
    {"ccr", R"({"casino_id":1})", R"({"casino_id":2})", ""},
    {"aja", R"({"alliance_id":1})", R"({"alliance_id":2})", ""},
    {"ja", R"({"alliance_id":1})", R"({"alliance_id":2})", ""},
    {"ca", R"({})", "", ""},
    {"as", R"({"name":"Wolves"})", "", ""},
    {"alsi", R"({"item_id":1})", R"({"item_id":2})", ""},
    {"puai", R"({"item_id":1})", R"({"item_id":2})", ""},
    {"agr", R"({"giftid":5,"batch_num":0})", R"({"giftid":0,"batch_num":1})", ""},
    {"cah", R"({"queue_type":1,"queue_id":1})", R"({"queue_type":2,"queue_id":1})", ""},
    {"dah", R"({"help_id":1,"mode":1})", R"({"help_id":1,"mode":2})", ""},
    {"sam", R"({"monster_id":1})", R"({"monster_id":2})", ""},
    {"eatml", R"({"warid":1,"slot_type":1})", R"({"warid":1,"slot_type":2})", ""},
    {"be", R"({"exchange_id":1})", R"({"exchange_id":2})", ""},
    {"a", R"({"id":1})", R"({"id":2})", ""},
    {"d", R"({})", "", ""},
    {"dc", R"({})", "", ""},
    {"gcr", R"({"quest_detail_id":1})", R"({"quest_detail_id":2})", ""},
    {"sdq", R"({"id":1})", R"({"id":2})", ""},
    {"dqc", R"({"id":1})", R"({"id":2})", ""},
    {"rdq", R"({"type":1})", R"({"type":2})", ""},
    {"dqr", R"({"id":1})", R"({"id":2})", ""},
    {"dqrbvf", R"({"id":1})", R"({"id":2})", ""},
    {"cqdr", R"({"id":1})", R"({"id":2})", ""},
    {"bbpi", R"({"shop_id":1})", R"({"shop_id":2})", ""},
    {"bpqr", R"({"id":1})", R"({"id":2})", ""},
    {"bplr", R"({})", "", ""},
    {"luwcr", R"({})", "", ""},
    {"dlqr", R"({"id":1})", R"({"id":2})", ""},
    {"gopr", R"({})", "", ""},
    {"gspr", R"({"secret_prize_id":1})", R"({"secret_prize_id":2})", ""},
    {"zr", R"({"mode":1})", R"({"mode":2})", ""},
    {"rzhrm", R"({})", "", ""},
    {"tr", R"({"mode":1})", R"({"mode":2})", ""},
    {"gttr", R"({"reward_index":1})", R"({"reward_index":2})", ""},
    {"ctr", R"({})", "", ""},
    {"car", R"({"calendar_id":1,"para_id":1})", R"({"calendar_id":1,"para_id":2})", ""},
    {"cu", R"({"calendar_id":1})", R"({"calendar_id":2})", ""},
    {"scmes", R"({"event_id":1,"event_status":1})", R"({"event_id":1,"event_status":2})", ""},
    {"gfer", R"({})", "", ""},
    {"pgr", R"({"puzzle_select_id":1})", R"({"puzzle_select_id":2})", ""},
    {"ot", R"({"train_type":1})", R"({"train_type":2})", ""},
    {"or", R"({})", "", ""},
    {"geca", R"({"event_schedule_id":1})", R"({"event_schedule_id":2})", ""},
    {"ps", R"({"order_id":1})", R"({"order_id":2})", ""},
    {"per", R"({})", "", ""},
    {"fpr", R"({})", "", ""},
    {"vp", R"({})", "", ""},
    {"gecr", R"({"exchange_code":1})", R"({"exchange_code":2})", ""},
    {"gfr", R"({"mail_id":1})", R"({"mail_id":2})", ""},
    {"sic", R"({})", "", ""},
    {"sbc", R"({})", "", ""},
    {"gbr", R"({})", "", ""},
    {"fl", R"({})", "", ""},
    {"fbs", R"({"share_id":1})", R"({"share_id":2})", ""},
    {"fgmgr", R"({})", "", ""},
    {"lgar", R"({"letter_id":1})", R"({"letter_id":2})", ""},
    {"lgara", R"({"ids":[1,2]})", R"({"ids":[3]})", ""},
    {"akb", R"({"server_id":1,"kingdom_buff_id":1})", R"({"server_id":1,"kingdom_buff_id":2})", ""},
    {"okb", R"({"target_server_id":1})", R"({"target_server_id":2})", ""},
    {"skl", R"({"server_id":1})", R"({"server_id":2})", ""},
    {"skta", R"({"server_id":1})", R"({"server_id":2})", ""},
    {"ssn", R"({"server_id":1,"check":true,"server_name":"North"})",
     R"({"server_id":1,"check":true,"server_name":"Norths"})", ""},

};

TEST_F(SpendingRequestsTest, EveryRowOfTheTableGoesOnceUntilItsOwnAnswerRefusalOrTime) {
    requests::forgetPending();
    for (const SpendingRow& row : kSpendingRows) {
        SCOPED_TRACE(row.command);
        const std::string reply = std::string("e") + row.command;
        const ValueMap params = json(row.params);
        const ValueMap answer = json(*row.namedAnswer ? row.namedAnswer : "{}");
        const auto goes = [&](std::string_view command, const ValueMap& sent) {
            return sends([&] { sendRequest(command, sent); });
        };
        EXPECT_TRUE(goes(row.command, params));
        EXPECT_FALSE(goes(row.command, params)) << "twice";
        if (*row.samePurchase)
            EXPECT_FALSE(goes(row.samePurchase, params)) << "the same purchase by " << row.samePurchase;
        frameHandled(reply, json(R"({"response_status":400,"response_c":1})"));
        EXPECT_TRUE(goes(row.command, params)) << "after its refusal";
        frameHandled(reply, answer);
        EXPECT_TRUE(goes(row.command, params)) << "after its answer";
        Clock::advance(kLongestWaitMs);
        EXPECT_TRUE(goes(row.command, params)) << "after its 30 seconds";
        // The answer of the request that was given up comes late: it frees only that one.
        frameHandled(reply, answer);
        EXPECT_FALSE(goes(row.command, params)) << "a late answer freed the retry";
        if (*row.otherTarget) EXPECT_TRUE(goes(row.command, json(row.otherTarget))) << "another target";
        if (*row.pushForAnother) {
            frameHandled(reply, json(row.pushForAnother));
            EXPECT_FALSE(goes(row.command, params)) << "a push for another target freed it";
        }
        Clock::advance(kLongestWaitMs);
    }
    EXPECT_EQ(std::size(kSpendingRows), std::size(requests::kSpending)) << "a row that spends is not tested here";
}

// The game's own senders, each twice as two taps of one button send it: where the screen changed nothing that names
// the target (a moment, a message id, a raise or a count may differ), the second waits for the first; where they name
// two targets, as two stacks of one item, both go.
TEST_F(SpendingRequestsTest, TheGamesSendersNameTheirTargetsAsTheirRowsDo) {
    const ValueMap order{{"msg", "m"}, {"sign", "s"}, {"type", "inapp"}, {"orderid", "o1"}};
    const auto verify = [&] { UserManager::getInstance()->doGooglePlayPurchaseSuccess(&order); };
    struct Case {
        const char* name;
        std::function<void()> first;
        std::function<void()> second;
        bool secondGoes;
    };
    const Case cases[] = {
        {"two stacks deleted", [] { UserManager::getInstance()->doDeleteItem(12); },
         [] { UserManager::getInstance()->doDeleteItem(13); }, true},
        {"a stack deleted twice", [] { UserManager::getInstance()->doDeleteItem(12); },
         [] { UserManager::getInstance()->doDeleteItem(12); }, false},
        {"an order verified again a second later", verify,
         [&] {
             Clock::advance(1'000);
             verify();
         },
         false},
        {"an alliance item bought again by another count",
         [] { AllianceManager::getInstance()->doPurchaseItem(5, 1, false); },
         [] { AllianceManager::getInstance()->doPurchaseItem(5, 2, false); }, false},
        {"a bid on one auction with another raise", [] { UserManager::getInstance()->doAuction(7, 100, 0); },
         [] { UserManager::getInstance()->doAuction(7, 200, 0); }, false},
    };
    for (const Case& sent : cases) {
        SCOPED_TRACE(sent.name);
        forgetAll();
        EXPECT_TRUE(sends(sent.first));
        EXPECT_EQ(sends(sent.second), sent.secondGoes);
    }
    forgetAll();
}

TEST_F(SpendingRequestsTest, AnExchangeWaitsForItsAnswerItsRefusalItsTimeOrANewSession) {
    struct Case {
        const char* name;
        std::function<void()> free;
        /// Whether the other exchange that waits is freed too: an answer frees only the oldest request.
        bool freesAll;
    };
    const Case cases[] = {
        {"its answer", [] { receive("ebe", R"({"exchange_id":5,"count":1})"); }, false},
        {"its refusal", [] { receive("ebe", R"({"response_status":400})"); }, false},
        {"30 seconds", [] { Clock::advance(1'000); }, true},
        {"a lost connection", [] { connectionEvent("sfs_internal_connect_lost"); }, true},
        {"a new login", [] { connectionEvent("sfs_internal_login_success"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exchange(5);
        EXPECT_THAT(sentOf({"be"}), ElementsAre("be"));
        // The second tap, and one that asks for more of the same goods, while the first waits.
        exchange(5);
        exchange(5, 3);
        EXPECT_THAT(sentOf({"be"}), IsEmpty());
        // Other goods, and requests that spend nothing, go at once.
        exchange(6);
        sendRequest("gql");
        sendRequest("gql");
        EXPECT_THAT(sentOf({"be", "gql"}), ElementsAre("be", "gql", "gql"));

        Clock::advance(kLongestWaitMs - 1'000);
        exchange(5);
        EXPECT_THAT(sentOf({"be"}), IsEmpty()) << "it let go before its time";

        c.free();
        exchange(5);
        exchange(6);
        EXPECT_EQ(sentOf({"be"}).size(), c.freesAll ? 2u : 1u);
        forgetAll();
    }
}

TEST_F(SpendingRequestsTest, TheTargetIsWhatTheParametersName) {
    const ValueMap firstQueue{{"queue_id", 1}, {"queue_type", 3}, {"target_uid", ""}};
    const ValueMap secondQueue{{"queue_id", 2}, {"queue_type", 3}, {"target_uid", ""}};
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, ValueMap>> requests;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"one speed-up on two queues",
         {{"ui", {{"item_id", 200}, {"item_nums", 1}, {"item_params", firstQueue}}},
          {"ui", {{"item_id", 200}, {"item_nums", 1}, {"item_params", secondQueue}}},
          {"ui", {{"item_id", 200}, {"item_nums", 2}, {"item_params", firstQueue}}}},
         {"ui", "ui"}},
        {"mail's attachments by their ids",
         {{"lgara", {{"ids", ValueVector{1, 2}}}},
          {"lgara", {{"ids", ValueVector{3}}}},
          {"lgara", {{"ids", ValueVector{1, 2}}}}},
         {"lgara", "lgara"}},
        {"the alliance's settings, which spend only to rename it",
         {{"as", {{"slogan", "Hold"}}},
          {"as", {{"announcement", "Gather"}}},
          {"as", {{"name", ""}, {"short_name", ""}}},
          {"as", {{"name", "Wolves"}}},
          {"as", {{"short_name", "WLF"}}}},
         {"as", "as", "as", "as"}},
        {"the kingdom's name, checked as it is typed and then taken",
         {{"ssn", {{"server_id", 1}, {"server_name", "North"}, {"check", true}}},
          {"ssn", {{"server_id", 1}, {"server_name", "Norths"}, {"check", true}}},
          {"ssn", {{"server_id", 1}, {"server_name", "Norths"}, {"check", false}}},
          {"ssn", {{"server_id", 1}, {"server_name", "Norths"}, {"check", false}}}},
         {"ssn", "ssn", "ssn"}},
        {"the rewards of the beasts' quests, by quest",
         {{"dbuqr", {{"id", 1}}}, {"dbuqr", {{"id", 2}}}, {"dbuqr", {{"id", 1}}}},
         {"dbuqr", "dbuqr"}},
        {"a paid refresh of the timed quests, by their kind",
         {{"rdq", {{"type", 0}}}, {"rdq", {{"type", 1}}}, {"rdq", {{"type", 0}}}},
         {"rdq", "rdq"}},
        {"a rename of the lord, whatever the name",
         {{"mun", {{"nickname", "Ada"}, {"use_item", true}}}, {"mun", {{"nickname", "Bea"}, {"use_item", false}}}},
         {"mun"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [command, params] : c.requests) sendRequest(command, params);
        EXPECT_EQ(sentOf({"ui", "lgara", "as", "ssn", "dbuqr", "rdq", "mun"}), c.sent);
        forgetAll();
    }
}

TEST_F(SpendingRequestsTest, AnAnswerOfTheCommandThatSpentNothingFreesNoRename) {
    sendRequest("as", {{"slogan", "Hold"}});
    sendRequest("as", {{"name", "Wolves"}});
    EXPECT_THAT(sentOf({"as"}), ElementsAre("as", "as"));
    // The answers come in the order of the requests: the first is the slogan's.
    receive("eas", R"({"flag":true})");
    sendRequest("as", {{"name", "Bears"}});
    EXPECT_THAT(sentOf({"as"}), IsEmpty());
    receive("eas", R"({"flag":true})");
    sendRequest("as", {{"name", "Bears"}});
    EXPECT_THAT(sentOf({"as"}), ElementsAre("as"));
}

// A timed quest's end is told again a few seconds later when no list came meanwhile; a stay away of those seconds, with
// the first answer still on its way, does not tell it twice. Once answered, it may be told again.
TEST_F(SpendingRequestsTest, ATimedQuestsEndWaitsForItsAnswerAcrossAStayAway) {
    game::quest::completeTimedQuest(31);
    Clock::advance(6'000);
    game::quest::completeTimedQuest(31);
    EXPECT_THAT(sentOf({"dqc"}), ElementsAre("dqc"));
    receive("edqc", R"({"response_status":400})");
    Clock::advance(6'000);
    game::quest::completeTimedQuest(31);
    EXPECT_THAT(sentOf({"dqc"}), ElementsAre("dqc"));
}

TEST_F(SpendingRequestsTest, OnlyWhatLeftIsCountedAsSentAndWhatWasHeldBackAsAskedFor) {
    const uint64_t first = sentRequestCount();
    const uint64_t firstAsked = askedRequestCount();
    exchange(5);
    exchange(5);
    sendAsyncRequest("gql");
    EXPECT_EQ(sentRequestCount(), first + 2);
    EXPECT_EQ(askedRequestCount(), firstAsked + 3);
    EXPECT_THAT(commandsAskedSince(firstAsked), ElementsAre("be", "be", "gql"));
    EXPECT_THAT(commandsAskedSince(firstAsked + 2), ElementsAre("gql"));
    EXPECT_THAT(commandsAskedSince(firstAsked + 3), IsEmpty());

    // Only the latest few hundred are remembered.
    for (int request = 0; request < 300; ++request) sendRequest(request % 2 ? "gql" : "gil");
    const auto remembered = commandsAskedSince(firstAsked);
    EXPECT_EQ(remembered.size(), 256u);
    EXPECT_EQ(remembered.back(), "gql");
    EXPECT_EQ(sentRequestCount(), first + 302);
}

// Where an answer names no target, the server's order decides: it answers a connection's requests as they came, so
// the oldest of the command that is still out is the one answered, even where its wait is over.
TEST_F(SpendingRequestsTest, AnAnswerThatNamesNoTargetAnswersTheOldestRequestOfItsCommand) {
    requests::forgetPending();
    exchange(5);
    Clock::advance(10'000);
    exchange(6);
    EXPECT_THAT(sentOf({"be"}), ElementsAre("be", "be"));
    receive("ebe", R"({"response_status":400})");
    Clock::advance(5'000);
    exchange(5);
    exchange(6);
    EXPECT_THAT(sentOf({"be"}), ElementsAre("be")) << "the refusal was not the oldest's";
    // The second's wait is over, and its retry goes; its late answer frees neither the retry nor the third.
    Clock::advance(kLongestWaitMs - 5'000);
    exchange(6);
    EXPECT_THAT(sentOf({"be"}), ElementsAre("be"));
    receive("ebe", R"({"exchange_id":6,"count":1})");
    exchange(5);
    exchange(6);
    EXPECT_THAT(sentOf({"be"}), IsEmpty()) << "a late answer freed a later request";
    receive("ebe", R"({"exchange_id":5,"count":1})");
    exchange(5);
    exchange(6);
    EXPECT_THAT(sentOf({"be"}), ElementsAre("be"));
}

// An invitation spends nothing and goes again at once, but its answers and refusals name no player: they are matched
// to the invitations in order, late or not, and their handlers learn which one each answers. A command that neither
// spends nor is followed tells its handlers nothing.
TEST_F(SpendingRequestsTest, AFollowedCommandsAnswersTellTheRequestsThatTheyAnswerInOrder) {
    requests::forgetPending();
    std::vector<std::string> told;
    const auto tell = [&](engine::Payload) {
        const auto sent = requests::answeredRequest();
        told.push_back(sent ? try_get_string_value(sent->params, "target_uid") : "none");
    };
    engine::Object handler;
    for (const char* name :
         {note::kUiInviteAllianceMemberOk, note::kLogicErrorMessage, note::kUiSearchUserByNicknameOk})
        engine::NotificationCenter::getInstance()->addObserver(&handler, name, tell);
    const auto invite = [](const char* uid) { AllianceManager::getInstance()->doInviteAllianceMember(uid); };
    invite("u1");
    Clock::advance(kLongestWaitMs);
    invite("u2");
    invite("u2");
    invite("u3");
    EXPECT_THAT(sentOf({"iam"}), ElementsAre("iam", "iam", "iam", "iam"));
    receive("eiam", R"({"success":true})");
    receive("eiam", R"({"response_status":400})");
    receive("eiam", R"({"success":false})");
    MailManager::getInstance()->doSearchUserForInvitation("Ann");
    receive("esubn", R"({"list":[]})");
    receive("eiam", R"({"success":true})");
    receive("eiam", R"({"success":true})");
    EXPECT_THAT(told, ElementsAre("u1", "u2", "u2", "none", "u3", "none"));
    engine::NotificationCenter::getInstance()->removeAllObservers(&handler);
}

TEST_F(SpendingRequestsTest, ARefusalAnswersTheCommandThatItNames) {
    const std::tuple<ValueMap, const char*, bool> cases[] = {
        {{{"cmd", "ebe"}}, "be", true},
        {{{"cmd", "be"}}, "be", false},
        {{{"cmd", "eebe"}}, "be", false},
        {{{"cmd", "ebei"}}, "be", false},
        {{{"cmd", "ebe"}}, "bi", false},
        {{{"cmd", "e"}}, "", false},
        {{}, "be", false},
    };
    for (const auto& [refusal, command, refuses] : cases) {
        EXPECT_EQ(requests::refuses(refusal, command), refuses) << command;
    }
}

struct SpendingWaitTest : test::ViewTest {
    /// A tap: the button's mark, then the tap's request.
    engine::Button* tap(const char* reply, const std::function<void()>& request) {
        auto* button = add(engine::Button::create());
        RequestingSprite::addRequestingSprite(button, {.reply = reply});
        request();
        return button;
    }
    /// A frame of the server as it arrives: its handler posts `reply`, and then it counts as handled.
    static void frame(std::string_view command, const ValueMap& params, const char* reply) {
        const auto answer = requests::answerOf(command, params);
        requests::answering(answer, command);
        notify(reply, params);
        frameHandled(answer);
    }
};

// The busy mark and the guard of its request end their 30 seconds together: the button given back sends its next tap.
// A request held back below another screen belongs to that screen's wait, which the first request's refusal ends.
TEST_F(SpendingWaitTest, AWaitEndsWithItsGuardAndAHeldRequestIsTheWaitingScreensToo) {
    requests::forgetPending();
    // A wait that starts late in a second of the clock, which whole seconds would end up to a second early.
    Clock::advance(999 - Clock::nowMs() % 1000);
    const auto exchange = [] { UserManager::getInstance()->doBlackMarketExchange(5, 1); };
    auto* first = tap("ui_exchanged", exchange);
    frames(1);
    Clock::advance(kLongestWaitMs - 4 * kFrameMs);
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(first)) << "it ended before its guard";
    frames(4);
    ASSERT_FALSE(RequestingSprite::hasRequestingSprite(first));
    uint64_t sent = sentRequestCount();
    auto* again = tap("ui_exchanged", exchange);
    frames(1);
    EXPECT_EQ(sentRequestCount(), sent + 1) << "the button given back dropped its tap";

    // Another screen asks for the same while it waits: held back, its wait is the first's.
    sent = sentRequestCount();
    auto* other = tap("ui_exchanged", exchange);
    frames(1);
    EXPECT_EQ(sentRequestCount(), sent);
    // The server answers in order: a refusal now is the first request's, answered late, and ends neither wait.
    notify("logic_error_message", {{"cmd", "ebe"}});
    frameHandled(requests::answerOf("ebe", {}));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(again)) << "the late refusal of the first ended the retry's wait";
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(other));
    notify("logic_error_message", {{"cmd", "ebe"}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(again));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(other)) << "the held request's wait went on";
    EXPECT_TRUE(other->isBright());
}

// Two rows wait for two requests of one command: a refusal, which answers the older, ends its wait alone.
TEST_F(SpendingWaitTest, ARefusalEndsTheWaitOfTheRequestThatItAnswersAlone) {
    requests::forgetPending();
    auto* first = tap("ui_exchanged", [] { UserManager::getInstance()->doBlackMarketExchange(5, 1); });
    frames(1);
    auto* second = tap("ui_exchanged", [] { UserManager::getInstance()->doBlackMarketExchange(6, 1); });
    frames(1);
    notify("logic_error_message", {{"cmd", "ebe"}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(first));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(second)) << "the other row's refusal ended its wait";
    frameHandled(requests::answerOf("ebe", {}));
    notify("logic_error_message", {{"cmd", "ebe"}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(second));
}

// An answer that names no target is the oldest request's of its command: a late one, to a tap whose wait is over,
// ends neither the wait of the retry nor that of another row, and the retry's own answer ends the retry's alone.
TEST_F(SpendingWaitTest, AnAnswerThatNamesNoTargetEndsTheWaitOfTheRequestThatItAnswersAlone) {
    requests::forgetPending();
    const auto answer = [] {
        // As a frame arrives: its handler posts the reply, then it counts as handled.
        requests::answering(requests::answerOf("ebe", {}));
        notify("ui_exchanged");
        frameHandled(requests::answerOf("ebe", {}));
    };
    auto* lapsed = tap("ui_exchanged", [] { UserManager::getInstance()->doBlackMarketExchange(5, 1); });
    frames(1);
    Clock::advance(kLongestWaitMs);
    frames(1);
    ASSERT_FALSE(RequestingSprite::hasRequestingSprite(lapsed));
    auto* retry = tap("ui_exchanged", [] { UserManager::getInstance()->doBlackMarketExchange(5, 1); });
    frames(1);
    auto* other = tap("ui_exchanged", [] { UserManager::getInstance()->doBlackMarketExchange(6, 1); });
    frames(1);

    answer();
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(retry)) << "the lapsed tap's late answer ended the retry's wait";
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(other));
    answer();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(retry));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(other)) << "the retry's answer ended the other row's wait";
    answer();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(other));
    // A reply posted outside a frame's handling is taken as before.
    auto* again = tap("ui_exchanged", [] { UserManager::getInstance()->doBlackMarketExchange(5, 1); });
    frames(1);
    notify("ui_exchanged");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(again));
}

// Two commands whose answers post the same reply: a claim's answer, which tells the calendars to redraw, is not the
// answer of the list that a screen opened meanwhile waits for; the list's own answer ends that wait.
TEST_F(SpendingWaitTest, AReplyPostedByAnotherCommandsAnswerLeavesTheWaitOfTheListOut) {
    requests::forgetPending();
    auto* claim = tap("ui_calendar_status_updated", [] { UserManager::getInstance()->doGetCalendarReward(7, 3); });
    frames(1);
    auto* list = tap("ui_calendar_status_updated", [] { UserManager::getInstance()->doGetCheckinData(); });
    frames(1);

    requests::answering(requests::answerOf("ecar", {{"calendar_id", 7}}));
    notify("ui_calendar_status_updated");
    frameHandled(requests::answerOf("ecar", {{"calendar_id", 7}}));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(claim));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(list)) << "the claim's answer ended the list's wait";
    requests::answering(requests::answerOf("egc", {}));
    notify("ui_calendar_status_updated");
    frameHandled(requests::answerOf("egc", {}));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(list));
}

// A retry on the same button keeps the lapsed tap's relay: the lapsed tap's late answer is still announced, once, as
// its own, and the retry's answer ends the retry's wait alone.
TEST_F(SpendingWaitTest, ALapsedTapsLateAnswerIsStillAnnouncedWhileTheRetryOnTheSameButtonWaits) {
    requests::forgetPending();
    int32_t announced = 0;
    engine::Object screen;
    engine::NotificationCenter::getInstance()->addObserver(&screen, "exchange_told",
                                                           [&](engine::Payload) { ++announced; });
    const auto answer = [] {
        requests::answering(requests::answerOf("ebe", {}));
        notify("ui_exchanged");
        frameHandled(requests::answerOf("ebe", {}));
    };
    auto* button = add(engine::Button::create());
    const auto tapButton = [button] {
        RequestingSprite::addRequestingSprite(button, {.reply = "ui_exchanged", .okRelay = "exchange_told"});
        UserManager::getInstance()->doBlackMarketExchange(5, 1);
    };
    tapButton();
    frames(1);
    Clock::advance(kLongestWaitMs);
    frames(1);
    ASSERT_FALSE(RequestingSprite::hasRequestingSprite(button));
    tapButton();
    frames(1);
    ASSERT_TRUE(RequestingSprite::hasRequestingSprite(button));

    answer();
    EXPECT_EQ(announced, 1) << "the lapsed tap's late answer was lost";
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button)) << "the lapsed tap's answer ended the retry's wait";
    answer();
    EXPECT_EQ(announced, 2);
    EXPECT_FALSE(RequestingSprite::awaitsReply(button));
    answer();
    EXPECT_EQ(announced, 2) << "an answer was announced twice";
}

TEST_F(SpendingWaitTest, EachWaitEndsOnTheRefusalOfItsOwnTapsRequest) {
    // Two taps, each in a frame of its own, as a finger makes them.
    auto* exchange = tap("ui_exchanged", [] { UserManager::getInstance()->doBlackMarketExchange(5, 1); });
    frames(1);
    auto* quests = tap("ui_quests", [] { sendRequest("gql"); });
    frames(1);

    notify("logic_error_message", {{"cmd", "egql"}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(quests));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(exchange)) << "another request's refusal ended it";
    notify("user_data_error", {{"cmd", "ebe"}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(exchange));
    EXPECT_TRUE(exchange->isBright());
}

// "Forge" on a screen since left, then "Forge now" for the same core: the second is held back behind the first, and its
// wait is that of the first, whose answer, refusal or 30 seconds let it go. Another core's forge leaves it waiting.
TEST_F(SpendingWaitTest, AWaitHeldBehindTheOtherCommandOfItsPurchaseEndsWhenItsGuardLetsGo) {
    struct Case {
        const char* name;
        std::function<void()> free;
    };
    const Case cases[] = {
        {"the forge's answer", [] { frame("eecf", {}, "ui_forge_queue"); }},
        {"the forge's answer, which posts another reply", [] { frame("eecf", {}, "ui_other"); }},
        {"the forge's refusal",
         [] {
             notify("logic_error_message", {{"cmd", "eecf"}});
         }},
        {"the forge's 30 seconds", [] { Clock::advance(kLongestWaitMs - 10'000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests::forgetPending();
        sendRequest("ecf", {{"core_id", 4}});
        sendRequest("ecf", {{"core_id", 5}});
        Clock::advance(10'000);
        const uint64_t sent = sentRequestCount();
        auto* now = add(engine::Button::create());
        RequestingSprite::addRequestingSprite(
            now, {.reply = "ui_forge_queue", .okRelay = "forged_now", .timeoutRelay = "forge_now_given_back"});
        sendRequest("ecfi", {{"core_id", 5}});
        frames(1);
        ASSERT_EQ(sentRequestCount(), sent) << "the forge now went beside the forge";
        // The older forge, of another core, is answered: its answer names no core, and is the oldest's.
        frame("eecf", {}, "ui_forge_queue");
        frames(1);
        EXPECT_TRUE(RequestingSprite::hasRequestingSprite(now)) << "another core's forge ended the wait";
        std::vector<std::string> told;
        engine::Object screen;
        for (const char* name : {"forged_now", "forge_now_given_back"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                &screen, name, [&told, name](engine::Payload) { told.push_back(name); });
        }
        c.free();
        frames(2);
        EXPECT_FALSE(RequestingSprite::awaitsReply(now)) << "the wait outlasted its guard";
        EXPECT_TRUE(now->isBright());
        // The forge now never went: the forge's answer is not its reply.
        EXPECT_THAT(told, ElementsAre("forge_now_given_back"));
        frame("eecf", {}, "ui_forge_queue");
        EXPECT_THAT(told, ElementsAre("forge_now_given_back"));
        engine::NotificationCenter::getInstance()->removeAllObservers(&screen);
        Clock::advance(kLongestWaitMs);
    }
}

// A frame under the answer's name for a target for which nothing is out is a push: it frees no request, and ends no
// wait of a request of its command for another target.
TEST_F(SpendingWaitTest, APushUnderTheAnswersNameForAnotherTargetEndsNoWait) {
    struct Case {
        const char* command;
        ValueMap request;
        ValueMap push;
        ValueMap answer;
    };
    const Case cases[] = {
        {"bu", {{"id", 1}}, {{"building", ValueMap{{"id", 3}}}}, {{"building", ValueMap{{"id", 1}}}}},
        {"r", {{"techid", 1}}, {{"queue", ValueMap{{"techid", 3}}}}, {{"queue", ValueMap{{"techid", 1}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        requests::forgetPending();
        auto* button = tap("ui_job", [&] { sendRequest(c.command, c.request); });
        frames(1);
        const std::string reply = std::string("e") + c.command;
        frame(reply, c.push, "ui_job");
        EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button)) << "another target's push ended the wait";
        frame(reply, c.answer, "ui_job");
        EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    }
}

// The server pushes what a request changed before it answers it (a queue that a help shortened, the bag that a purchase
// filled): the wait of the request takes the push as its reply, but gives the button back only with the answer, or
// the refusal, so that a tap meanwhile finds it waiting. A push outside its request's time ends it as before.
TEST_F(SpendingWaitTest, APushThatItsOwnRequestBringsEndsTheWaitOnlyWithTheAnswer) {
    requests::forgetPending();
    int32_t told = 0;
    engine::Object screen;
    engine::NotificationCenter::getInstance()->addObserver(&screen, "queue_told", [&](engine::Payload payload) {
        const ValueMap* queue = payload.as<ValueMap>();
        EXPECT_TRUE(queue && queue->contains("queue")) << "the push's payload was lost";
        ++told;
    });
    const auto askHelp = [](engine::Node* button) {
        RequestingSprite::addRequestingSprite(button, {.reply = "ui_queues", .okRelay = "queue_told"});
        sendRequest("cah", {{"queue_type", 2}, {"queue_id", 7}});
    };
    auto* button = add(engine::Button::create());
    askHelp(button);
    frames(1);
    frame("pmui", {{"queue", ValueMap{}}}, "ui_queues");
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button)) << "the push gave the button back before the answer";
    EXPECT_FALSE(button->isBright());
    frame("ecah", {{"flag", true}}, "ui_help_called");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_EQ(told, 1);

    // Refused after its push: the refusal ends it.
    askHelp(button);
    frames(1);
    frame("pmui", {{"queue", ValueMap{}}}, "ui_queues");
    frames(1);
    notify("logic_error_message", {{"cmd", "ecah"}});
    frameHandled(requests::answerOf("ecah", {}));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));

    // A request that no row follows waits for its answer too: the push before it gives nothing back.
    auto* list = tap("ui_queues", [] { sendRequest("gql"); });
    frames(1);
    frame("pmui", {{"queue", ValueMap{}}}, "ui_queues");
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(list)) << "a push ended the wait of a request without a row";
    frame("egql", {}, "ui_queue_list");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(list));

    // A wait whose request was answered already takes a push as its reply.
    list = tap("ui_queues", [] { sendRequest("gql"); });
    frames(1);
    frame("egql", {}, "ui_queue_list");
    frame("pmui", {{"queue", ValueMap{}}}, "ui_queues");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(list));
    engine::NotificationCenter::getInstance()->removeAllObservers(&screen);
}

}  // namespace
