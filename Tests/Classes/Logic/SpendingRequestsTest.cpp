// A request that spends does not leave again for the same target while the first waits for its answer.

#include <functional>

#include "Classes/Constants/Notify.h"
#include "Classes/Logic/FeatureManager.h"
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

constexpr int32_t kLongestWaitMs = 30'000;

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
        takeCommands();
    }
    static void connectionEvent(const char* name) {
        MTNotificationQueue::getInstance()->postNotification(name, {});
        test::pumpClient();
    }
};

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

TEST_F(SpendingRequestsTest, OnlyWhatLeftIsCountedAsSent) {
    const uint64_t first = sentRequestCount();
    exchange(5);
    exchange(5);
    sendAsyncRequest("gql");
    EXPECT_EQ(sentRequestCount(), first + 2);
    EXPECT_THAT(commandsSentSince(first), ElementsAre("be", "gql"));
    EXPECT_THAT(commandsSentSince(first + 1), ElementsAre("gql"));
    EXPECT_THAT(commandsSentSince(first + 2), IsEmpty());

    // Only the latest few hundred are remembered.
    for (int request = 0; request < 300; ++request) sendRequest(request % 2 ? "gql" : "gil");
    const auto remembered = commandsSentSince(first);
    EXPECT_EQ(remembered.size(), 256u);
    EXPECT_EQ(remembered.back(), "gql");
    EXPECT_EQ(sentRequestCount(), first + 302);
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
};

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

}  // namespace
