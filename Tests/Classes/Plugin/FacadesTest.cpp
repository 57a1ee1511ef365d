/*
 * Tests the game's facades for files, device, store, social login, support and deep links against
 * desktop services that record what they are asked. A typical test calls a facade, lets pump()
 * deliver the outcome, and compares the recorded calls with the events posted to the game.
 * restart() begins a new session, so whatever is still known afterwards must have been stored. The
 * payment tests follow a purchase through its stages: started, confirmed by the store, and
 * finished or refused by the server.
 */
#include "Classes/Constants/AppInfo.h"
#include "Classes/Plugin/Android/AndroidPlatform.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/SFSPlatformClient.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Desktop/DesktopDevice.h"
#include "Desktop/DesktopSDK.h"
#include "Desktop/DesktopServices.h"
#include "Engine/Core/Clock.h"
#include "Engine/Files/KeyValueStore.h"
#include "Secrets.h"
#include "Tests/Classes/Plugin/PlatformTest.h"

namespace {

using FilesTest = test::PlatformTest;

TEST_F(FilesTest, SavesReadsDigestsAndDeletes) {
    auto* files = ThreadSafeFileUtils::getInstance();
    // Saving doesn't create folders, so the directory has to be made first.
    EXPECT_FALSE(ZEMFileUtil::saveFile("json/a", "abc")) << "the folder is missing";
    ASSERT_TRUE(ZEMFileUtil::createDirectory("/json"));
    ASSERT_TRUE(ZEMFileUtil::saveFile("json/a", "abc"));
    const std::string path = ZEMFileUtil::fullPathForFilename("json/a");
    EXPECT_EQ(files->md5(path), "900150983cd24fb0d6963f7d28e17f72");
    // Saving replaces the old content. An empty file still has the digest of no bytes, whereas a
    // missing one gives an empty string, so the two can be told apart.
    ASSERT_TRUE(ZEMFileUtil::saveFile("json/a", ""));
    EXPECT_EQ(files->md5(path), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(ZEMFileUtil::deleteFile("json/a"));
    // Deleting a file that is already gone counts as success.
    EXPECT_TRUE(ZEMFileUtil::deleteFile("json/a"));
    EXPECT_EQ(files->md5(path), "");

    // A download's name isn't always its place: this one loses its folder and its trailing number
    // and lands in json/database.pd. Other names, such as image/a.png, are kept, and a name that
    // leads out of the folder gives an empty path.
    EXPECT_TRUE(ZEMFileUtil::saveFile("v2/database.pd.7", std::vector<char>{'a', '\0'}));
    EXPECT_EQ(ZEMFileUtil::getFile("json/database.pd"), std::string("a\0", 2));
    EXPECT_EQ(ZEMFileUtil::downloadPathOf("v2/database.pd.7"), ZEMFileUtil::fullPathForFilename("json/database.pd"));
    EXPECT_EQ(ZEMFileUtil::downloadPathOf("image/a.png"), ZEMFileUtil::fullPathForFilename("image/a.png"));
    EXPECT_EQ(ZEMFileUtil::downloadPathOf("../a.png"), "");
    EXPECT_FALSE(ZEMFileUtil::saveFile("json", "a folder cannot be replaced"));
}

TEST_F(FilesTest, NamesCannotLeaveTheWritableFolder) {
    const std::string outside = folder.write("outside", "kept");
    // Three ways out are tried: straight up, down and then up twice, and an absolute path. Each is
    // treated as a file that doesn't exist, although the target does.
    for (const std::string& name : {std::string("../outside"), std::string("image/../../outside"), outside}) {
        EXPECT_FALSE(ZEMFileUtil::isFileExist(name)) << name;
        EXPECT_EQ(ZEMFileUtil::getFile(name), "");
        EXPECT_FALSE(ZEMFileUtil::saveFile(name, "lost"));
        EXPECT_FALSE(ZEMFileUtil::deleteFile(name));
    }
    EXPECT_FALSE(ZEMFileUtil::createDirectory("/../new"));
    // The refused calls must also have left the file itself untouched.
    EXPECT_EQ(test::readFile(outside), "kept");
}

TEST_F(FilesTest, ReadsPropertyLists) {
    ZEMFileUtil::saveFile("a.plist",
                          "<plist><dict><key>a</key><array><string>x</string><true/></array></dict></plist>");
    // The value types survive: <true/> arrives as a boolean, not as text. A missing file gives an
    // empty map, not an error.
    EXPECT_EQ(ZEMFileUtil::getValueMapFromFile("a.plist"), (ValueMap{{"a", ValueVector{"x", true}}}));
    EXPECT_TRUE(ZEMFileUtil::getValueMapFromFile("missing.plist").empty());
}

using DeviceTest = test::PlatformTest;

TEST_F(DeviceTest, TheIdIsMadeOnceAndTheStoredOneWins) {
    // This getter only reads. The id comes into being with getOrNewDeviceUID(), which also stores
    // it for later sessions.
    EXPECT_EQ(DeviceUtil::getInstance()->getDeviceUID(), "");
    const std::string id = DeviceUtil::getInstance()->getOrNewDeviceUID();
    EXPECT_EQ(id.size(), 32u);
    restart();
    EXPECT_EQ(DeviceUtil::getInstance()->getDeviceUID(), id);

    DeviceUtil::getInstance()->setDeviceUID("other", false);
    restart();
    EXPECT_EQ(DeviceUtil::getInstance()->getOrNewDeviceUID(), "other");
    // The platform's device still reports the first id, so "other" must have come from the game's
    // own storage, which takes precedence.
    EXPECT_EQ(Platform::getInstance()->device->getDeviceUID(), id);
}

TEST_F(DeviceTest, ReadsTheReportedInformation) {
    struct Device : desktop::DesktopDevice {
        explicit Device(ValueMap reported) : DesktopDevice(""), reported(std::move(reported)) {}
        void getDeviceInfo(ValueMap* info) override { *info = reported; }
        ValueMap reported;
    };
    // A version text loses its dots, so "1.2.10" becomes 1210, while a number is taken as it is.
    // Memory counts as small below 1600, and a device that reports nothing isn't small.
    const std::tuple<ValueMap, int32_t, bool> cases[] = {
        {{{"app_build", "1.2.10"}, {"physical_mem", 1599}}, 1210, true},
        {{{"app_build", 52}, {"physical_mem", 1600}}, 52, false},
        {{}, 0, false},
    };
    for (const auto& [info, build, isSmall] : cases) {
        // A new session for each case keeps the previous device's answers from carrying over.
        restart();
        Platform::getInstance()->device = std::make_shared<Device>(info);
        EXPECT_EQ(DeviceUtil::getInstance()->getAppBuild(), build);
        EXPECT_EQ(DeviceUtil::getInstance()->isSmallMem(), isSmall);
        // The device overwrites the whole map it is given, so the facade has to merge the report
        // in such a way that the caller's own entries win.
        ValueMap own{{"app_build", "mine"}};
        DeviceUtil::getInstance()->getDeviceInfo(&own);
        EXPECT_EQ(own["app_build"], Value("mine"));
    }
}

class PaymentTest : public test::PlatformTest {
protected:
    // Fetched anew on each use, because a reference taken before restart() would belong to the old
    // session.
    static VAZIZO& sdk() { return *VAZIZO::getInstance(); }
    static Value payloadOf(const std::string& order) {
        return RapidJSONUtil::getValueFromJsonString(sdk().getPurchasePayload(order));
    }
    // Plays the store's confirmation. The receipt names just the product, so the payload has to be
    // found through it and tied to the order.
    static void answer(const std::string& order, const std::string& product) {
        sdk().onGooglePlayPaymentSuccess(order, R"({"productId":")" + product + "\"}", "", "inapp", "");
    }
};

TEST_F(PaymentTest, APurchaseIsSignedAnsweredAndFinished) {
    DeviceUtil::getInstance()->setDeviceUID("device", false);
    sdk().startPayment(1201, "gems", 0, 4.99);
    pump();
    EXPECT_TRUE(sdk().isOutsideScreenOpen());
    EXPECT_EQ(services->callsOf("startPayment"), (Calls{{"1201", "gems", "0", "device", "", 4.99, 0}}));
    EXPECT_EQ(services->callsOf("logKochavaEvent"), (Calls{{attribution::kPurchaseStart, ""}}));

    const std::string order = posts["google_play_payment_ok"].at(0)["orderid"].asString();
    // The order of the fields is part of the signature. Its u is the empty user id, which the
    // payload carries as uid, while the payload's own u holds the device id. The time can be
    // predicted because the tests control the clock.
    const MD5 signature(fmt::format("k={}&p=gems&ps=0&t={}&u=", secrets::kPaymentSecret, kStartMs));
    EXPECT_EQ(payloadOf(order).asValueMap(), (ValueMap{{"e", "1201"},
                                                       {"p", "gems"},
                                                       {"push", "0"},
                                                       {"t", kStartMs},
                                                       {"u", "device"},
                                                       {"uid", ""},
                                                       {"s", signature.md5()}}));

    sdk().finishPayment(order, 0);
    EXPECT_EQ(services->callsOf("finishPayment"), (Calls{{order, 0}}));
    // Finishing an order also discards its payload.
    EXPECT_EQ(sdk().getPurchasePayload(order), "");
}

TEST_F(PaymentTest, SubscriptionsAndCashBuysDiffer) {
    sdk().startDingyue("7", "month", 9.99);
    // Starting a subscription reports nothing to attribution, unlike the cash buy that follows.
    EXPECT_EQ(services->callsOf("logKochavaEvent").size(), 0u);
    sdk().startCashBuy("8", "chest", 0.99);
    pump();
    // The subscription is told to the attribution service once it is sent for verification.
    EXPECT_EQ(services->callsOf("logKochavaEvent"),
              (Calls{{attribution::kPurchaseStart, ""}, {attribution::kGooglePlaySubscription, ""}}));
    // A subscription is marked twice, by "dingyue" in the third place and by the final 1 where a
    // cash buy has 0.
    EXPECT_EQ(services->callsOf("startPayment"),
              (Calls{{"7", "month", "dingyue", "", "", 9.99, 1}, {"8", "chest", "0", "", "", 0.99, 0}}));
    EXPECT_EQ(posts["google_play_payment_ok"].at(0)["type"], Value("subs"));
    // Neither kind marks an outside screen as open, as startPayment() does.
    EXPECT_FALSE(sdk().isOutsideScreenOpen());
}

TEST_F(PaymentTest, ALateAnswerFindsItsOwnPayload) {
    // Accepts a purchase and never answers, so the test decides when and in which order the
    // confirmations come.
    struct SlowStore : desktop::DesktopSDK {
        using DesktopSDK::DesktopSDK;
        void startPayment(Text, Text, Text, Text, Text, double, int32_t) override {}
    };
    Platform::getInstance()->sdk = std::make_shared<SlowStore>(services, "");
    sdk().startCashBuy("first", "small", 1);
    sdk().startCashBuy("second", "large", 2);
    // The answers arrive in a new session, so the payloads must have been stored when the
    // purchases began.
    restart();
    answer("A", "small");
    answer("B", "large");
    sdk().startCashBuy("third", "small", 1);
    // Order A is confirmed again while a newer purchase of the same product waits. It must keep
    // the payload it was first given; matching by product alone would now yield "third".
    answer("A", "small");
    EXPECT_EQ(payloadOf("A")["e"], Value("first"));
    EXPECT_EQ(payloadOf("B")["e"], Value("second"));
}

TEST_F(PaymentTest, APurchaseWaitsForItsEndHoweverLongTheServerTakes) {
    // The result isn't used; the call is there so that the client exists before the purchases are
    // confirmed.
    SFSClient::getInstance();
    sdk().startPayment(1, "gems", 0, 1);
    sdk().startPayment(2, "chest", 0, 5);
    // Ten minutes in milliseconds: a purchase under way has no time limit that would free its
    // product.
    engine::Clock::advance(10 * 60 * 1000);
    // A second tap on the price, minutes later: the store is not asked again, opens no screen and starts nothing.
    sdk().setOutsideScreenOpen(false);
    sdk().startPayment(1, "gems", 0, 1);
    sdk().startCashBuy("3", "gems", 1);
    pump();
    // Two purchases were begun before the wait, and the two later attempts add neither a store
    // call nor an attribution event.
    EXPECT_EQ(services->callsOf("startPayment").size(), 2u);
    EXPECT_FALSE(sdk().isOutsideScreenOpen()) << "no store screen opened, so the next long absence asks for the PIN";
    EXPECT_EQ(services->callsOf("logKochavaEvent").size(), 2u);
    EXPECT_TRUE(sdk().isPurchaseUnderWay("gems"));
    const std::string gems = posts["google_play_payment_ok"].at(0)["orderid"].asString();
    const std::string chest = posts["google_play_payment_ok"].at(1)["orderid"].asString();
    EXPECT_EQ(posts["ui_purchase_completing"], (Posts{{{"product_id", "gems"}}, {{"product_id", "chest"}}}));

    // The server's credit of one order frees its own product and no other; its refusal frees the product too.
    sdk().finishPayment(gems, 0);
    pump();
    EXPECT_FALSE(sdk().isPurchaseUnderWay("gems"));
    EXPECT_TRUE(sdk().isPurchaseUnderWay("chest"));
    EXPECT_EQ(posts["ui_purchase_ended"], (Posts{{{"product_id", "gems"}}}));
    sdk().endPurchase("");
    EXPECT_FALSE(sdk().isPurchaseUnderWay("chest"));
    EXPECT_NE(sdk().getPurchasePayload(chest), "") << "a refused order stays with the store";

    // A store error ends what the store has not confirmed, never what waits for the server.
    struct SilentStore : desktop::DesktopSDK {
        using DesktopSDK::DesktopSDK;
        void startPayment(Text, Text, Text, Text, Text, double, int32_t) override {}
    };
    // The store is replaced on both sides of the restart, so the purchases below meet the silent
    // one even if a new session brings a new platform.
    Platform::getInstance()->sdk = std::make_shared<SilentStore>(services, "");
    restart();
    Platform::getInstance()->sdk = std::make_shared<SilentStore>(services, "");
    sdk().startPayment(1, "gems", 0, 1);
    sdk().startPayment(2, "chest", 0, 5);
    // This confirmation moves the chest from waiting for the store to waiting for the server,
    // while the gems stay unconfirmed. The error that follows may therefore free only the gems.
    answer("C", "chest");
    sdk().onGooglePlayPaymentError("cancelled", "1");
    EXPECT_FALSE(sdk().isPurchaseUnderWay("gems"));
    EXPECT_TRUE(sdk().isPurchaseUnderWay("chest"));
}

TEST_F(PaymentTest, TheStoreKeepsAConfirmedSaleUntilTheGameFinishesIt) {
    SFSClient::getInstance();
    sdk().startPayment(1, "gems", 0, 1);
    pump();
    const std::string order = posts["google_play_payment_ok"].at(0)["orderid"].asString();
    // Plays the start of a session and returns the orders handed back in it. The posts are cleared
    // first so that only this round counts, and the client and the facade are created before the
    // reports so that they can hear them.
    const auto handedBack = [&] {
        posts.clear();
        SFSClient::getInstance();
        sdk();
        // Login and reconnect are both reported in one round, yet the caller expects each open
        // order a single time.
        report("sfs_internal_login_success");
        report("app_did_auto_reconnect");
        pump();
        Posts orders;
        // Keeps the order ids alone, so the comparison doesn't depend on the other fields of a
        // sale.
        for (const ValueMap& sale : posts["google_play_payment_ok"])
            orders.push_back({{"orderid", sale.at("orderid")}});
        return orders;
    };
    // The game and the server are killed before the server hears of it: the next start hands it back, with its
    // payload, as often as it is not finished.
    restart();
    EXPECT_EQ(handedBack(), (Posts{{{"orderid", order}}}));
    EXPECT_TRUE(sdk().isPurchaseUnderWay("gems"));
    EXPECT_EQ(payloadOf(order)["e"], Value("1"));
    // Asked again within the same session, the store returns the order once more, since nothing
    // has finished it.
    EXPECT_EQ(handedBack(), (Posts{{{"orderid", order}}}));
    EXPECT_EQ(posts["ui_purchase_ended"], (Posts{{{"product_id", "gems"}}}))
        << "the new session's wait replaces the old";

    // Finishing must reach the store itself, or the next session would be handed the order again.
    sdk().finishPayment(order, 0);
    restart();
    EXPECT_EQ(handedBack(), Posts{});
    EXPECT_FALSE(sdk().isPurchaseUnderWay("gems"));
}

TEST_F(PaymentTest, OnlyErrorsWithDetailsReachAttribution) {
    // The game hears of all three errors, but plain text isn't reported to attribution. A code
    // inside the JSON is kept, and an empty object takes the code from the second argument, here
    // "5".
    for (const char* message : {"cancelled", R"({"code":"own"})", "{}"}) sdk().onGooglePlayPaymentError(message, "5");
    pump();
    EXPECT_EQ(posts["google_play_payment_error"].size(), 3u);
    EXPECT_EQ(services->callsOf("logAppsFlyerEvent"),
              (Calls{{"af_revenue_error", ValueMap{{"code", "own"}}}, {"af_revenue_error", ValueMap{{"code", "5"}}}}));
}

TEST_F(PaymentTest, WithoutAPlatformNothingIsSold) {
    // With no store behind it the facade must still answer each call, with defaults and without
    // marking a screen as open.
    Platform::getInstance()->sdk = nullptr;
    sdk().startPayment(1, "gems", 0, 1);
    EXPECT_FALSE(sdk().isOutsideScreenOpen());
    EXPECT_FALSE(sdk().isDeviceSupports());
    EXPECT_EQ(sdk().serviceNotAvailableString(), "W102000");
}

using ServicesTest = test::PlatformTest;

TEST_F(ServicesTest, OnlyAWholePhotoIsPassedOn) {
    VAZIZO::getInstance()->openPhoto();
    // This second report lacks the picture and must be held back, so only the first one, caused by
    // openPhoto(), is passed on.
    report("pick_photo", {{"id", "without a picture"}});
    EXPECT_EQ(services->callsOf("openPhoto"), (Calls{{"|144822|144823|144824"}}));
    EXPECT_EQ(posts["ImagePickerEvent"], Posts{posts["pick_photo"].at(0)});
}

TEST_F(ServicesTest, EverySocialOutcomeReachesTheLatestCallback) {
    using enum FacebookLoginResult;
    std::vector<FacebookLoginResult> results;
    FacebookSDK::getInstance()->login([](FacebookLoginResult, const ValueMap&) { ADD_FAILURE(); });
    // This callback replaces the one given to login() before any outcome is delivered. It
    // therefore also receives the login's success, which is why two successes come before the
    // cancellation and the failure.
    FacebookSDK::getInstance()->getFriendList(
        [&](FacebookLoginResult result, const ValueMap&) { results.push_back(result); });
    report("ui_facebook_login_cancel");
    report("ui_facebook_login_error");
    EXPECT_THAT(results, testing::ElementsAre(Success, Success, Cancelled, Failed));
    // The user id may reach the game but must not be written to the log.
    EXPECT_FALSE(log.contains(posts["ui_facebook_login_success"].at(0)["user_id"].asString()));
}

TEST_F(ServicesTest, SupportIsToldWhoAsks) {
    using Tags = HelpshiftSDK::Tags;
    // A sum of 0 adds no tier tag at all.
    EXPECT_EQ(HelpshiftSDK::getTags({}, 0, 12, 7), (Tags{"k12", "W7"}));
    // The limits belong to the lower tier: 5000 still gives r2, and 5000.5 is the first here to
    // give r3.
    const std::pair<double, const char*> tiers[] = {{200, "r0"}, {1000, "r1"}, {5000, "r2"}, {5000.5, "r3"}};
    for (auto [sum, tier] : tiers) EXPECT_EQ(HelpshiftSDK::getTags({"a"}, sum, 1, 2), (Tags{"a", tier, "k1", "W2"}));

    HelpshiftSDK::getInstance()->showConversation({"login"});
    // Without a player in the session the last two tags fall back to zeros, and no tier is added.
    EXPECT_EQ(services->callsOf("showConversation").at(0).at(0), Value(Tags{"login", "k0", "W0"}));
    EXPECT_TRUE(VAZIZO::getInstance()->isOutsideScreenOpen());
}

TEST_F(ServicesTest, ADeepLinksActionIsReportedOnce) {
    // An action that is present but empty stays empty; only a link without one gives "city".
    const std::pair<const char*, const char*> cases[] = {
        {"voz://?a=1&action=mail&b=2", "mail"}, {"voz://?action=", ""}, {"voz://", "city"}};
    for (auto [link, action] : cases) {
        static_cast<desktop::DesktopNotifications&>(*Platform::getInstance()->notifications).deepLink = link;
        EXPECT_EQ(NotificationSDK::getInstance()->getLatestAction(), action);
        // Reading the action uses it up, so a second read falls back to the default although the
        // link was never replaced.
        EXPECT_EQ(NotificationSDK::getInstance()->getLatestAction(), "city");
    }
}

TEST_F(ServicesTest, WithoutTheJavaPartAndroidLogsAndGivesDefaults) {
    EXPECT_EQ(android::makeSdk()->getLanguageCode(), "");
    EXPECT_EQ(android::makeSocket()->disconnect(), 0);
    EXPECT_EQ(android::makeDevice()->getLocalHour(), 0);
    // Three calls leave two lines: the local hour falls back to 0 without a word in the log.
    EXPECT_THAT(log.lines(), testing::ElementsAre("jni: no method: getLanguageCode", "jni: no method java_disconnect"));
}

}  // namespace
