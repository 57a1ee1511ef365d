/*
 * Drives the player's requests through the UserManager singleton and checks the command and
 * parameters that reach the test socket. A test calls a method, then takeRequest drains the
 * socket, marks the command answered and hands the request over; takeParams adds the check of the
 * command's name. Payments enter from the other side, as store notifications or a VAZIZO callback,
 * and end either in a "ps" request or in the failure that expectPurchaseFailed looks for. Sent
 * requests and posted notifications pile up until taken, so a step must take its own before the
 * next step is checked.
 */
#include <fmt/format.h>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Files/KeyValueStore.h"
#include "Secrets.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Fetched anew at each call, so the lambdas in the tables below need no capture.
UserManager* requestingUser() { return UserManager::getInstance(); }

// Adds to the game fixture the two ways a step can end: with one request, or with a failed
// purchase and no request.
struct UserRequestsTest : test::GameTest {
    /// The one request that has been sent, which must go out at once.
    SFSExtensionRequest takeRequest() {
        // Taking empties the socket; otherwise the next call would find this request again and
        // fail the count of one.
        auto sent = socket->takeSent();
        // Answered before the next call, as the server would before the player's next tap.
        for (const auto& request : sent) test::answered(request.getCommand());
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(sent.size(), 1u);
        // front() on an empty vector is undefined, so an empty request stands in. Its blank
        // command then fails the caller's comparison too.
        if (sent.empty()) return {"", {}};
        EXPECT_FALSE(sent.front().getAsync()) << sent.front().getCommand();
        return sent.front();
    }

    // Returns the whole map, so that a caller can compare it at once and notice a surplus key as
    // well as a missing one.
    ValueMap takeParams(const std::string& command) {
        const auto request = takeRequest();
        EXPECT_EQ(request.getCommand(), command);
        return request.getParams();
    }

    /// The store's own notification, then ours.
    void expectPurchaseFailed(const std::string& details = "{}") {
        // A failed purchase must not reach the server: no command may have gone out.
        EXPECT_THAT(takeCommands(), IsEmpty());
        // ElementsAre fixes both number and order: exactly two notifications, the store's first.
        // Anything left over from an earlier step would fail here, so callers clear it beforehand.
        EXPECT_THAT(posted.take(),
                    ElementsAre(testing::AnyOf(testing::EndsWith("_payment_ok"), testing::EndsWith("_payment_error")),
                                "ui_exchange_error"));
        // The parameters can still be read after take(). They are compared as JSON text, and "{}"
        // stands for a failure without details.
        EXPECT_EQ(RapidJSONUtil::getJsonString(posted.paramsOf("ui_exchange_error")), details);
    }
};

// One row of the table: a call, the command it must send and the complete parameters that must go
// with it.
struct Frame {
    const char* command;
    std::function<void()> send;
    ValueMap params;
};

// Runs one call after another and compares whole parameter maps. Several rows pin down a
// conversion: block_word turns true into 1 while item_auto_use stays a boolean, a bounty of
// 5,000,000,000 keeps its 64 bits, and a last comment time of kStartMs goes out as 2147483647, the
// largest int32. doCatchTameBullOXMode picks its key by type: 2 with "15" gives the number guide
// 15, 0 with "3,4" gives the text pos, and 5 sends the type alone.
TEST_F(UserRequestsTest, EachRequestCarriesItsParametersAsTheServerReadsThem) {
    // Gems for the speed-up that is bought and the research done at once, the academy it needs, and a preset.
    test::receive("ejzh", R"({"user":{"id":"9"},"general":{},"village":{},
        "resource":[{"rss_id":600005,"rss_value":100000}],"queue":{"march_queue":[]},
        "buildings":[{"id":1,"pos":1,"itemid":100000,"level":5},{"id":2,"pos":3,"itemid":100100,"level":3}]})");
    // The preset has id 2, the one that the "psn" and "plsp" rows rename and add points to.
    LordDataManager::getInstance()->addPreSetDatas(
        RapidJSONUtil::getValueFromJsonString(R"([{"id":2,"hero_skill":{"skill_tree":{}}}])").asValueVector());
    // Drops what loading the user and the preset has posted, so that the rows start with nothing
    // pending.
    posted.take();
    // Shared by the row that uses a boost already held and the row that buys one: both nest the
    // same target and queue under item_params.
    const ValueMap boost{{"target_uid", "7"}, {"queue_id", 4}, {"queue_type", 2}};
    const std::vector<Frame> frames{
        {"ui", [] { requestingUser()->doDeleteItem(12); }, {{"delete_item_key", 12}}},
        {"ui",
         [] {
             // Just the keys travel, in ascending order: 7, 3, 5 goes out as 3, 5, 7, and the
             // values 1, 4 and 2 appear nowhere in the request. The next row shows that an empty
             // map still sends selected_ids, as an empty list.
             requestingUser()->doUseItem(1001, 2, {{7, 1}, {3, 4}, {5, 2}});
         },
         {{"item_id", 1001},
          {"item_nums", 2},
          {"bag_flag", true},
          {"item_params", ValueMap{{"selected_ids", std::vector<int32_t>{3, 5, 7}}}}}},
        {"ui",
         [] { requestingUser()->doUseItem(1001, 2, std::map<int32_t, int32_t>{}); },
         {{"item_id", 1001},
          {"item_nums", 2},
          {"bag_flag", true},
          {"item_params", ValueMap{{"selected_ids", ValueVector{}}}}}},
        {"ui",
         [] { requestingUser()->doUseItem(1001, 1, false); },
         {{"item_id", 1001}, {"item_nums", 1}, {"bag_flag", false}}},
        {"ui",
         [] { requestingUser()->doUseBoostItem(4, UserManager::kResearchQueue, 2001, 3, "7"); },
         {{"item_id", 2001}, {"item_nums", 3}, {"bag_flag", false}, {"item_params", boost}}},
        {"bi",
         [] { requestingUser()->doBuyAndUseBoostItem(4, UserManager::kResearchQueue, 1010101, 3, "7"); },
         {{"item_id", 1010101}, {"item_nums", 3}, {"use", true}, {"item_params", boost}}},
        {"bi",
         [] { requestingUser()->doBuyItemDirectly(2001, 0, false); },
         {{"item_id", 2001}, {"item_nums", 0}, {"use", false}}},
        {"qabd",
         [] { requestingUser()->doAccelerateQueue(UserManager::kTrapQueue, 8); },
         {{"queue_type", 9}, {"queue_id", 8}}},
        {"gsg",
         [] {
             // Given out of alphabetical order on purpose: the names must keep the caller's order.
             requestingUser()->doGetSpecialGiftbag({"b", "a"});
         },
         {{"name_array", std::vector<std::string>{"b", "a"}}}},
        {"ged",
         [] {
             // Here too the order is the caller's, 9 before 2, unlike the item ids above, which
             // are sorted.
             requestingUser()->doGetGemShopBag({9, 2});
         },
         {{"exchange_ids", std::vector<int32_t>{9, 2}}}},
        {"cpo", [] { requestingUser()->setPayload("{}"); }, {{"developerPayload", "{}"}}},
        {"a",
         [] { requestingUser()->doAuction(5, 1200, 1); },
         {{"id", 5}, {"add_price", Value::ofLong(1200)}, {"anonymous", 1}}},
        {"gauhl",
         [] { requestingUser()->doGetBlackMarketAuctionHistory(2, 3, 4); },
         {{"type", 2}, {"page", 3}, {"type1", 4}}},
        {"bfc", [] { requestingUser()->doBountyForCapture(5'000'000'000); }, {{"add_bounty", int64_t{5'000'000'000}}}},
        {"setting", [] { requestingUser()->doSetBlockWord(true); }, {{"block_word", 1}}},
        {"setting", [] { requestingUser()->doSetPersonalYearRank(false); }, {{"annual_user_rank", 0}}},
        {"setting", [] { requestingUser()->doMoreOptionsAutoUseItem(true); }, {{"item_auto_use", true}}},
        {"setting", [] { requestingUser()->doSetTranslateLanguage("de", 1); }, {{"translate", ValueMap{{"de", 1}}}}},
        {"setting",
         [] { LocalDataManager::getInstance()->setShowMyPositionOnMap(true); },
         {{"alliance_member_pos", 1}}},
        {"mch", [] { requestingUser()->doCancelReviewHeadImage(); }, {{"custom_head", ""}}},
        {"ssn",
         [] { requestingUser()->doSetServerName(3, "North", true); },
         {{"server_id", 3}, {"server_name", "North"}, {"check", true}}},
        {"scm",
         [] { requestingUser()->doSendMessage(2, nullptr, "r1", "", "{}"); },
         {{"chat_channel", 2},
          {"chat_message", ""},
          {"chat_room_id", "r1"},
          {"private_chat_uid", ""},
          {"chat_params", "{}"}}},
        {"gucl",
         [] { requestingUser()->doGetUserCommentList("u", 3, 0); },
         {{"target_uid", "u"}, {"target_server_id", 3}, {"last_comment_time", 0}}},
        {"gucl",
         [] { requestingUser()->doGetUserCommentList("u", 3, kStartMs); },
         {{"target_uid", "u"}, {"target_server_id", 3}, {"last_comment_time", 2147483647}}},
        {"suc", [] { requestingUser()->doSubscribeUserComment("u"); }, {{"subscribe_type", 0}, {"subscribe_uid", "u"}}},
        {"suc",
         [] { requestingUser()->doUnsubscribeUserComment("u"); },
         {{"subscribe_type", 1}, {"subscribe_uid", "u"}}},
        {"duc",
         [] { requestingUser()->doDeleteUserComment("owner", 12, 3); },
         {{"comment_id", 12}, {"comment_uid", "owner"}, {"comment_server_id", 3}}},
        {"gpgr", [] { requestingUser()->doGetPuzzleGameRank(7, ""); }, {{"puzzle_select_id", 7}}},
        {"gpgr",
         [] { requestingUser()->doGetPuzzleGameRank(7, "12"); },
         {{"puzzle_select_id", 7}, {"target_rank", "12"}}},
        {"sots", [] { requestingUser()->doCatchTameBullOXMode(2, "15"); }, {{"type", 2}, {"guide", 15}}},
        {"sots", [] { requestingUser()->doCatchTameBullOXMode(0, "3,4"); }, {{"type", 0}, {"pos", "3,4"}}},
        {"sots", [] { requestingUser()->doCatchTameBullOXMode(5, "x"); }, {{"type", 5}}},
        {"rhe", [] { requestingUser()->doReviveHeroByItem(); }, {}},
        {"rhe", [] { requestingUser()->doReviveHeroByLoyalty(); }, {{"purchase_by_contribution", true}}},
        {"psn", [] { requestingUser()->doModifyPreSetName("Raid", 2); }, {{"presets_id", 2}, {"name", "Raid"}}},
        {"plsp",
         [] { requestingUser()->doLearnPreSetSkillPoint(500001, 2, 5); },
         {{"presets_id", 2}, {"skill_id", 500001}, {"skill_add_points", 5}}},
        {"ri", [] { requestingUser()->doResearchImmediate(400100); }, {{"techid", 400100}, {"queueid", 0}}},
        {"rc", [] { requestingUser()->doResearchComplete(4001, 99); }, {{"techid", 4001}, {"queueid", 99}}},
    };
    // Each row is sent and taken before the next one, since takeRequest accepts a single request.
    // The trace names the command, which several rows share, so a failure in "setting" or "ui" has
    // to be told apart by its parameters.
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.command);
        frame.send();
        EXPECT_EQ(takeParams(frame.command), frame.params);
    }
}

// A purchase that must be turned down on the client, with the text of the tip that it must show.
struct Refusal {
    const char* text;
    std::function<void()> send;
};

// Each row fails at a different check: a count of zero, an item without configuration, an item
// without a price, and last a purchase that ends in W203005. The parameter test makes that last
// call with a count of 3 and gets its request through, but it loads a user and a city first, which
// this test does not.
TEST_F(UserRequestsTest, AnItemThatCannotBeBoughtIsRefusedWithTheStoresTip) {
    constexpr int32_t kSpeedUp = 1010101;
    // Has a configuration but no valid price, so it gets past the check that stops item 1.
    constexpr int32_t kUnsold = 1000012;
    const std::vector<Refusal> refusals{
        {"item num empty", [] { requestingUser()->doBuyItem(kSpeedUp, 0, true); }},
        {"item config invalid",
         [] {
             requestingUser()->doBuyItem(1, 1, ValueMap{{"x", 1}}, false);
         }},
        {"item config price invalid", [] { requestingUser()->doBuyItem(kUnsold, 1, false); }},
        {"W203005", [] { requestingUser()->doBuyAndUseBoostItem(4, UserManager::kResearchQueue, kSpeedUp, 1, "7"); }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.text);
        refusal.send();
        // Taken in each round, so that a tip from one row cannot pass for the next row's.
        EXPECT_EQ(takeRefusal(), refusal.text);
        EXPECT_EQ(posted.paramsOf("ui_error_message")["icon"].asString(), "icon_tip0");
    }
    // The direct purchase skips the count check: the same item and the same zero that doBuyItem
    // refuses in the first row go out as a "bi" request.
    requestingUser()->doBuyItemDirectly(kSpeedUp, 0, true);
    EXPECT_EQ(takeRequest().getCommand(), "bi");
}

// Unlike the refusals above, these calls end silently, with neither a request nor a notification.
TEST_F(UserRequestsTest, WhatCannotBeSentSendsNothing) {
    // Type 2 needs a number for its guide. "15" is sent in the parameter test, while "x" and the
    // empty text stop the call. Type 5 does not look at the text and would go out with "x".
    requestingUser()->doCatchTameBullOXMode(2, "x");
    requestingUser()->doCatchTameBullOXMode(2, "");
    requestingUser()->doGetAllianceInvitationList();
    requestingUser()->doGetAllianceInvitedList();
    EXPECT_THAT(takeCommands(), IsEmpty());
    EXPECT_THAT(posted.take(), IsEmpty());
}

// The list is as long as the highest position set plus one. With 0 set to 1 and 5 set to 0 it has
// six entries, and the four between them, never set, are filled with 2.
TEST_F(UserRequestsTest, TheNotificationSwitchesGoByPositionUpToTheHighestAndUnsetOnesAsTwo) {
    auto* data = UserDataManager::getInstance();
    data->setNotificationSetting(0, 1);
    data->setNotificationSetting(5, 0);
    requestingUser()->doSetPush();
    // The sixth kind's level is sent, though only two are held.
    EXPECT_EQ(takeParams("setting"), (ValueMap{{"push", std::vector<int32_t>{1, 2, 2, 2, 2, 0}}}));
}

// The same deposit is made twice, before and after the coffer_type function opens; the level 7
// that is passed both times must be sent the second time alone.
TEST_F(UserRequestsTest, ABankWithLevelsIsToldWhichOne) {
    requestingUser()->doGoldStoreDeposit(2, 150.5, 7);
    EXPECT_EQ(takeParams("d"), (ValueMap{{"receipt", 2}, {"diamond", 150.5}}));
    // Opens the function for the rest of this test, so the deposit without a level has to come
    // first.
    FunctionDesc::addFunctionDesc({{"id", "coffer_type"}, {"open", 1}});
    // Stops here if the function did not open, since the second deposit would then repeat the
    // first case.
    ASSERT_TRUE(FunctionDesc::isOpen("coffer_type"));
    requestingUser()->doGoldStoreDeposit(2, 150.5, 7);
    EXPECT_EQ(takeParams("d"), (ValueMap{{"receipt", 2}, {"diamond", 150.5}, {"select_building_lv", 7}}));
}

// The test feeds in no research data from the server between the request and the last check, so
// the idle state has to come from the client itself.
TEST_F(UserRequestsTest, FinishingResearchIdlesItsQueueAtOnce) {
    auto* city = BuildingDataManager::getInstance();
    city->addResearchQueue({{"id", 3}, {"techid", 4001}, {"status", 1}});
    // Status 1 makes the queue busy. Without this check a queue that was idle from the start would
    // pass the test.
    ASSERT_TRUE(city->getResearchQueue(3)->isBusy());
    requestingUser()->doResearchComplete(4001, 3);
    EXPECT_EQ(takeRequest().getCommand(), "rc");
    EXPECT_TRUE(city->getResearchQueue(3)->isIdle());
}

// The signature is the MD5 of the secret, puzzle, time taken and timestamp, joined as a query
// string with its keys in alphabetical order: k, ps, pt, t. Changing the key order or a number's
// format changes the hash.
TEST_F(UserRequestsTest, APuzzleResultIsSignedWithTheGamesSecretOverAllButTheMap) {
    // Too large for 32 bits: it must stay an int64 both in the parameters and in the signed text.
    const int64_t time = 1'700'000'000'123;
    requestingUser()->doFinishPuzzleGame(12, 95, time, 3);
    const ValueMap params = takeParams("pgr");
    const MD5 expected(fmt::format("k={}&ps=12&pt=95&t={}", secrets::kPuzzleSecret, time));
    EXPECT_EQ(
        params,
        (ValueMap{
            {"puzzle_select_id", 12}, {"pass_time", 95}, {"timestamp", time}, {"s", expected.md5()}, {"map_id", 3}}));
    // A blank or tab in the secret would go into the hash unnoticed, since the expected value
    // above is built from the same constant.
    EXPECT_EQ(std::string(secrets::kPuzzleSecret).find_first_of(" \t"), std::string::npos);

    // Another map leaves the signature as it was, while one more unit of pass time, 96 for 95,
    // must change it.
    requestingUser()->doFinishPuzzleGame(12, 95, time, 4);
    EXPECT_EQ(takeParams("pgr").at("s"), params.at("s"));
    requestingUser()->doFinishPuzzleGame(12, 96, time, 3);
    EXPECT_NE(takeParams("pgr").at("s"), params.at("s"));
}

// A payment with its fields filled in; the next but one test copies it and removes one field at a
// time.
const ValueMap kGooglePayment{
    {"orderid", "GPA.1"}, {"msg", R"({"productId":"gems"})"}, {"sign", "c2ln"}, {"type", "inapp"}, {"token", "t"}};

// Two payloads are stored, and the one kept under the product's own key must win over the latest.
// The product id is found in the signed data: "gems" leads to purchase_payload_product_gems.
TEST_F(UserRequestsTest, AGooglePlayPurchaseIsVerifiedWithThePayloadOfItsOwnOrder) {
    LocalDataManager::getInstance()->setUserAndroidPayLoad("latest");
    // The purchase of "gems" started before another one did.
    engine::KeyValueStore::getInstance()->setString("purchase_payload_product_gems", "for gems");
    // The type "subs" must come back unchanged as gp_iab_type; the token "t" has no place in the
    // request.
    VAZIZO::getInstance()->onGooglePlayPaymentSuccess("GPA.1", R"({"productId":"gems"})", "c2ln", "subs", "t");
    test::pumpClient();
    ValueMap params = takeParams("ps");
    // The id is not known in advance, so it is checked for being positive and then removed, to let
    // the rest be compared as a whole.
    EXPECT_GT(params.at("message_id").asLongLong(), 0);
    params.erase("message_id");
    EXPECT_EQ(params, (ValueMap{{"verify_channel", "googleplay_iab"},
                                {"order_id", "GPA.1"},
                                {"gp_iab_signeddata", R"({"productId":"gems"})"},
                                {"gp_iab_signature", "c2ln"},
                                {"gp_iab_type", "subs"},
                                {"developerPayload", "for gems"}}));
}

// A payment that lacks a needed field sends no "ps" request, yet it must still post
// ui_exchange_error, or whoever waits for the store would go on waiting.
TEST_F(UserRequestsTest, APaymentThatCannotBeVerifiedEndsTheStoresWait) {
    for (const char* key : {"msg", "sign", "type", "orderid"}) {
        SCOPED_TRACE(key);
        // A fresh copy each round, so that just one field is missing at a time.
        ValueMap payment = kGooglePayment;
        payment.erase(key);
        notify("google_play_payment_ok", payment);
        expectPurchaseFailed();
    }
    // The App Store payment comes without a receipt, and this test has stored no payment info for
    // it either.
    notify("apple_payment_ok", ValueMap{{"order_id", "1"}, {"order_time", int64_t{5}}, {"p_id", "a.gems"}});
    expectPurchaseFailed();
}

// Details are passed on when the Google Play message is a JSON object. Text that is not JSON, an
// array or no message at all becomes "{}".
TEST_F(UserRequestsTest, AStoreErrorPassesOnItsDetailsOrAtLeastThatItFailed) {
    notify("google_play_payment_error", ValueMap{{"msg", R"({"code":7})"}});
    expectPurchaseFailed(R"({"code":7})");
    for (const char* message : {"not json", "[1]"}) {
        notify("google_play_payment_error", ValueMap{{"msg", message}});
        expectPurchaseFailed();
    }
    notify("google_play_payment_error", ValueMap{});
    expectPurchaseFailed();
    // The same message that Google Play's error passes on is left out for the App Store: its
    // details are "{}".
    notify("apple_payment_error", ValueMap{{"msg", R"({"code":7})"}});
    expectPurchaseFailed();
}

// The length of a receipt and the sizes of the pieces it must arrive in, in order.
struct AppleReceipt {
    size_t length;
    std::vector<size_t> pieces;
};

TEST_F(UserRequestsTest, AnAppStoreReceiptIsSentInPiecesThatARequestCanCarry) {
    // Set once for the five payments below, so a payment that goes through must leave it in place.
    // Its "gems" has to fit the longer product id com.studio.gems.
    LocalDataManager::getInstance()->setIosPaymentInfo(R"({"p":"gems","e":"3"})");
    // A piece holds at most 30000 characters. 30001 gives 30000 and 1, and 65000 gives 30000,
    // 30000 and 5000. At exactly 30000 there is one piece, while 60000 is followed by a third,
    // empty one.
    const std::vector<AppleReceipt> receipts{
        {10, {10}}, {30000, {30000}}, {30001, {30000, 1}}, {60000, {30000, 30000, 0}}, {65000, {30000, 30000, 5000}}};
    for (const AppleReceipt& receipt : receipts) {
        SCOPED_TRACE(receipt.length);
        notify("apple_payment_ok", ValueMap{{"order_id", "1000"},
                                            {"order_time", int64_t{1'700'000'000'000}},
                                            {"p_id", "com.studio.gems"},
                                            {"receipt", std::string(receipt.length, 'r')},
                                            {"isDingyue", false}});
        const ValueMap params = takeParams("ps");
        EXPECT_EQ(params.at("verify_channel").asString(), "appstore_iab");
        EXPECT_EQ(params.at("order_time"), Value(int64_t{1'700'000'000'000}));
        EXPECT_EQ(params.at("ios_iap_signeddata").asString(), R"({"p":"gems","e":"3"})");
        EXPECT_EQ(params.at("isDingyue"), Value(false));
        // The first piece has the plain key and the later ones end in _1, _2 and so on. Counting
        // stops at the first key that is absent; an empty piece still counts, which is how the 0
        // for 60000 is seen.
        std::vector<size_t> pieces{params.at("ios_iap_signature").asString().size()};
        for (size_t piece = 1; params.contains("ios_iap_signature_" + std::to_string(piece)); ++piece)
            pieces.push_back(params.at("ios_iap_signature_" + std::to_string(piece)).asString().size());
        EXPECT_EQ(pieces, receipt.pieces);
    }
}

// The product that was paid for is held against the "p" of the stored payment info. With "gems"
// stored, "gems" is accepted and com.studio.gold is not.
TEST_F(UserRequestsTest, AnAppStorePaymentMustBeTheOneThatWasStarted) {
    const auto pay = [](const char* productId) {
        notify("apple_payment_ok", ValueMap{{"order_id", "1000"},
                                            {"order_time", int64_t{1}},
                                            {"p_id", productId},
                                            {"receipt", "r"},
                                            {"isDingyue", true}});
    };
    pay("com.studio.gems");
    expectPurchaseFailed();  // nothing was started

    LocalDataManager::getInstance()->setIosPaymentInfo(R"({"p":"gems"})");
    pay("gems");
    EXPECT_EQ(takeParams("ps").at("isDingyue"), Value(true));
    // Clears what the accepted payment has posted, because expectPurchaseFailed allows two
    // notifications and no more.
    posted.take();
    pay("com.studio.gold");
    expectPurchaseFailed();
    // Info that names no product matches nothing, not even the product id that the receipt test
    // gets through.
    LocalDataManager::getInstance()->setIosPaymentInfo(R"({"e":"3"})");
    pay("com.studio.gems");
    expectPurchaseFailed();
}

}  // namespace
