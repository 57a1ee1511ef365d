/*
 * Starts one Java machine in the test process, has it load the game's native library, and checks
 * what crosses between the C++ platform wrappers and Java in both directions. On the way out, a
 * test sets the recorder's answer, calls a wrapper, then takes the recorder's text of the calls
 * and compares it. On the way in, the recorder enters native code from several threads, and the
 * test delivers the queued posts and counts them. The recorder's answer and calls, the machine's
 * output and the game's singletons outlast a test, so each test first drops the calls left over,
 * and its end demands that the machine has printed nothing.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <thread>

#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/Android/JavaMethod.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/NotificationSDK.h"
#include "Classes/Plugin/Platform.h"
#include "Classes/Plugin/ProtectedStore.h"
#include "Classes/Plugin/SFSPlatformClient.h"
#include "Classes/Plugin/ZEMPlatformSDK.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"

namespace {

constexpr char kRecorder[] = "com/morvek/common/Recorder";
// The answer stays until the next one is set: a single "zone" serves the 800 calls of the thread
// test below.
constexpr android::JavaMethod<> answerWith{kRecorder, "setAnswer"};
// Taking also empties the record. Calls stand one after another without a separator, their
// arguments split by bars, as in "isConnected()connect(host|99)".
constexpr android::JavaMethod<std::string> takeCalls{kRecorder, "takeCalls"};

/// What the machine prints, which is where -Xcheck:jni warns.
struct MachineOutput {
    // Has the signature of vfprintf, which the machine's hook demands, and is static because the
    // hook is a bare function pointer with no object to go with it.
    static jint print(FILE*, const char* format, va_list arguments) {
        char line[1000];
        // A message over 999 characters is cut to fit and still ends in a null; the length
        // returned is that of the uncut message, as vfprintf's would be.
        const int length = std::vsnprintf(line, sizeof line, format, arguments);
        auto& output = engine::processState<MachineOutput>();
        std::lock_guard lock(output.mutex);
        output.text += line;
        std::fputs(line, stderr);
        return length;
    }
    static std::string take() {
        auto& output = engine::processState<MachineOutput>();
        std::lock_guard lock(output.mutex);
        // Reads and empties under one lock, so a line printed meanwhile by another thread lands
        // either in this result or in the next.
        return std::exchange(output.text, {});
    }

    // Guards the text, since the machine prints from whichever thread has something to say.
    std::mutex mutex;
    std::string text;
};

/// A path from the build's folder, the one above the program's.
std::string inBuild(const char* path) { return test::programFolder().parent_path() / path; }

/// A process gets one machine only, so these tests share it and the game's singletons.
class JavaBridgeTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The options take pointers to writable characters, hence arrays and data() in place of
        // literals. They have to live until the machine is created.
        char check[] = "-Xcheck:jni";
        std::string classPath = "-Djava.class.path=" + inBuild(VOZ_JAVA_CLASSES);
        char hook[] = "vfprintf";
        JavaVMOption options[] = {{hook, reinterpret_cast<void*>(&MachineOutput::print)}, {check}, {classPath.data()}};
        // JNI_FALSE makes an option that the machine doesn't know an error, so a mistyped check
        // can't be passed over unseen.
        JavaVMInitArgs arguments{JNI_VERSION_1_6, std::size(options), options, JNI_FALSE};
        JavaVM* machine = nullptr;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&machine, reinterpret_cast<void**>(&env), &arguments), JNI_OK);

        jclass recorder = env->FindClass(kRecorder);
        ASSERT_NE(recorder, nullptr);
        jmethodID load = env->GetStaticMethodID(recorder, "load", "(Ljava/lang/String;)V");
        // The call returns nothing, so a failure within it shows only as a pending exception,
        // which the next line asks for.
        env->CallStaticVoidMethod(recorder, load, env->NewStringUTF(inBuild(VOZ_LIBRARY).c_str()));
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // The fixture's members are built before this runs, so it drops their calls to Java along with
    // those of earlier tests.
    void SetUp() override { takeCalls(); }
    // Any line from the machine fails the test that caused it, which makes each JNI warning an
    // error. A test that provokes one must take it first.
    void TearDown() override {
        EXPECT_EQ(MachineOutput::take(), "");
        EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
    }

    // Declared before the platform, so it is already there while the platform's instance is
    // fetched.
    test::LogCapture log;
    Platform& platform = *Platform::getInstance();
};

// The comparison is exact: a call too many fails as one too few does, and an expected "" means
// that Java isn't reached at all. It expands to several statements, so it can't be the body of an
// if or a loop without braces.
#define EXPECT_REACHES(call, expected) \
    call;                              \
    EXPECT_EQ(takeCalls(), expected) << #call
// Java's answer is set as text, true as "true" and 99 as "99", so the wrapper has to turn it back
// into its own type to match.
#define EXPECT_ANSWERS(call, expected, answer) \
    answerWith(fmt::format("{}", answer));     \
    EXPECT_EQ(call, answer);                   \
    EXPECT_EQ(takeCalls(), expected) << #call

TEST_F(JavaBridgeTest, Socket) {
    SFSPlatformClient& net = *platform.socket;
    // connect() first asks whether there is a connection; "false" lets it go on to connect.
    answerWith("false");
    EXPECT_REACHES(net.connect("host", 99), "isConnected()connect(host|99)");
    EXPECT_ANSWERS(net.isConnected(), "isConnected()", true);
    // The "true" of the line before is still the answer, so connect() stops after asking.
    EXPECT_REACHES(net.connect("host", 99), "isConnected()");
    EXPECT_REACHES(net.disconnect(), "disconnect()");
    EXPECT_REACHES(net.login("me", "", "zone", {{"a", 1}}), R"(login(me||zone|{"a":1}))");
    EXPECT_REACHES(net.logout(), "logout()");
    EXPECT_REACHES(net.send({"rb", {}}), "send(rb|{})");
    EXPECT_REACHES(net.killConnection(), "killConnection()");
    EXPECT_REACHES(net.reset(), "reset()");
    EXPECT_ANSWERS(net.getIp(), "getIp()", "10.0.0.1");
    EXPECT_ANSWERS(net.getPort(), "getPort()", 99);
    EXPECT_ANSWERS(net.getZone(), "getZone()", "zone");
    EXPECT_ANSWERS(net.isNetworkReachable(), "isNetworkReachable()", true);
    EXPECT_ANSWERS(net.isNetworkReachableViaWiFi(), "isNetworkReachableViaWiFi()", true);
    EXPECT_ANSWERS(net.isNetworkReachableViaWWAN(), "isNetworkReachableViaWWAN()", false);
    EXPECT_ANSWERS(net.hasUser(), "hasUser()", true);
    EXPECT_ANSWERS(net.hasUser("me"), "hasUser(me)", true);
    EXPECT_ANSWERS(net.isHostReachable("host"), "isHostReachable(host)", true);
    EXPECT_ANSWERS(net.isSocketReachable("host", 99), "isSocketReachable(host|99)", true);
}

TEST_F(JavaBridgeTest, StoreAndAnalytics) {
    ZEMPlatformSDK& sdk = *platform.sdk;
    const ValueMap params{{"a", 1}};
    EXPECT_REACHES(sdk.finishPayment("o", -1), "finishPayment(o|-1)");
    EXPECT_REACHES(sdk.startPayment("e", "p", "0", "d", "u", 0.99, 1), "startPayment(e|p|0|d|u|0.99|1)");
    EXPECT_REACHES(sdk.startPayment("e", "p", "0", "d", "u", 10, 0), "startPayment(e|p|0|d|u|10|0)");
    EXPECT_ANSWERS(sdk.isDeviceSupports(), "isDeviceSupports()", true);
    EXPECT_ANSWERS(sdk.isServiceAvailable(), "isServiceAvailable()", true);
    EXPECT_ANSWERS(sdk.isConnected(), "isConnected()", true);
    EXPECT_ANSWERS(sdk.getCountryCode(), "getCountryCode()", "AT");
    EXPECT_ANSWERS(sdk.getLanguageCode(), "getLanguageCode()", "de");
    EXPECT_REACHES(sdk.openUrl("u"), "openUrl(u)");
    EXPECT_REACHES(sdk.openPhoto("r"), "openPhoto(r)");
    EXPECT_REACHES(sdk.logEvent("n"), "logEvent(n)");
    EXPECT_REACHES(sdk.logEvent("n", params), R"(logEvent(n|{"a":1}))");
    EXPECT_REACHES(sdk.logTimedEvent("n"), "logTimedEvent(n)");
    EXPECT_REACHES(sdk.logTimedEvent("n", params), R"(logTimedEvent(n|{"a":1}))");
    EXPECT_REACHES(sdk.endTimedEvent("n"), "endTimedEvent(n)");
    // The overload picks the Java method: a string goes to one name, a map, as JSON, to another.
    EXPECT_REACHES(sdk.logAppsFlyerEvent("n", "v"), "logAppsFlyerEventWithString(n|v)");
    EXPECT_REACHES(sdk.logAppsFlyerEvent("n", params), R"(logAppsFlyerEventWithJSON(n|{"a":1}))");
    EXPECT_REACHES(sdk.logKochavaEventPurchase("n", "USD", 4.5), "logKochavaEventPurchase(n|USD|4.5)");
    EXPECT_REACHES(sdk.logKochavaEvent("n", "v"), "logKochavaEvent(n|v)");
    EXPECT_REACHES(sdk.logFacebookPurchase(1234567, "USD", "p"), "logFacebookPurchase(1.23457e+06|USD|p)");
    EXPECT_ANSWERS(sdk.getAppsFlyerConversionJSON(), "getConversionJSON()", "{}");
    EXPECT_ANSWERS(sdk.getAppsFlyerAppOpenJSON(), "getAppOpenJSON()", "[]");
    EXPECT_REACHES(sdk.initWhenGameStarted(), "initWhenGameStarted()");
    EXPECT_REACHES(sdk.doUpdate(), "doUpdate()");
}

TEST_F(JavaBridgeTest, DeviceAndInput) {
    DevicePlatformUtil& device = *platform.device;
    EXPECT_ANSWERS(device.getDeviceUID(), "getDeviceUUID()", "id");
    EXPECT_ANSWERS(device.newDeviceUID(), "getDeviceUUID()", "id");
    EXPECT_REACHES(device.setDeviceUID("id", true), "setDeviceUUID(id)");
    // With false, the ID stays on the C++ side and Java hears nothing.
    EXPECT_REACHES(device.setDeviceUID("id", false), "");
    EXPECT_ANSWERS(device.getDeviceModel(), "getDeviceModel()", "phone");
    EXPECT_ANSWERS(device.getLocalHour(), "getLocalHour()", 23);
    EXPECT_REACHES(device.exitGame(), "exitGame()");
    // The recorder seals nothing, it returns the answer set; what is checked is the method, the
    // order of its arguments and the way back.
    EXPECT_ANSWERS(platform.secretCipher->seal("pin", "12"), "seal(pin|12)", "sealed");
    EXPECT_ANSWERS(platform.secretCipher->unseal("pin", "sealed"), "unseal(pin|sealed)", "12");

    EXPECT_REACHES(InputHelper::showEditText(), "showEditText()");
    EXPECT_REACHES(InputHelper::hideEditText(), "hideEditText()");
    EXPECT_REACHES(InputHelper::openEditText(), "openEditText()");
    // The emoji takes four bytes in UTF-8 but a surrogate pair of six in JNI's modified form, so
    // text handed over without conversion would not come through.
    EXPECT_REACHES(InputHelper::openEditText("é😀", 500), "openEditText(é😀|500)");
    EXPECT_REACHES(InputHelper::closeEditText(), "closeEditText()");
    EXPECT_REACHES(InputHelper::openKeyboard(), "openKeyboard()");
    EXPECT_REACHES(InputHelper::closeKeyboard(), "closeKeyboard()");
    EXPECT_REACHES(InputHelper::copyToClipboard("t"), "copyToClipboard(t)");
    EXPECT_REACHES(InputHelper::setMaxLength(9), "setMaxLength(9)");
}

TEST_F(JavaBridgeTest, PerformanceLevelFollowsSystemAndMemory) {
    // The cases stand on both sides of each limit: system 17 passes and 16 doesn't, memory 1048000
    // passes and 1047999 doesn't. Missing memory or an answer that is no object gives the low
    // level.
    const std::pair<const char*, int32_t> cases[] = {
        {R"({"os_build":17,"memory_size":1048000})", 3},
        {R"({"os_build":17,"memory_size":1047999})", 1},
        {R"({"os_build":16,"memory_size":9000000})", 1},
        {R"({"os_build":30})", 1},
        {"[]", 1},
    };
    for (const auto& [info, level] : cases) {
        answerWith(info);
        // The level is worked out anew from each answer; a remembered one would fail the second
        // case.
        EXPECT_EQ(platform.device->getPerformanceLevel(), level) << info;
    }
}

TEST_F(JavaBridgeTest, SocialSupportAndNotifications) {
    FacebookPlatformSDK& social = *platform.facebook;
    EXPECT_REACHES(social.logAchievedLevel(7), "logAchievedLevel(7)");
    EXPECT_REACHES(social.logCompletedTutorial("d"), "logCompletedTutorial(d)");
    EXPECT_REACHES(social.openURL("p", "u"), "openURL(p|u)");
    EXPECT_REACHES(social.login({}), "loginFacebook()");
    EXPECT_REACHES(social.logout(), "logoutFacebook()");
    EXPECT_REACHES(social.getMyFbProfile({}), "getMyFbProfile()");
    EXPECT_REACHES(social.getFriendList({}), "getFriendList()");
    EXPECT_REACHES(social.shareToFBWall({}, "a", "b", "c"), "shareToFBWall(a|b|c)");
    EXPECT_REACHES(social.inviteFriends("a", "b"), "inviteFacebookFriends(a|b)");

    // Sets the "d" that the support calls below carry as their second argument. It must not reach
    // Java, or the next comparison would find an extra call.
    DeviceUtil::getInstance()->setDeviceUID("d", false);
    EXPECT_REACHES(platform.helpshift->showConversation({"x", "y"}), R"(showConversation(|d|["x","y"]))");
    EXPECT_REACHES(platform.helpshift->showFAQs({}), "showFAQs(|d|[])");
    EXPECT_REACHES(platform.helpshift->showFAQSection("s"), "showFAQSection(|d|s)");
    EXPECT_REACHES(platform.helpshift->showSingleFAQ("f"), "showSingleFAQ(|d|f)");

    EXPECT_ANSWERS(platform.notifications->getAndResetDeepLink(), "getAndResetDeepLink()", "link");
    EXPECT_ANSWERS(platform.notifications->getToken(), "getToken()", "token");
    EXPECT_ANSWERS(platform.notifications->getFirebaseRewardId(), "getFirebaseRewardId()", "5");
}

TEST_F(JavaBridgeTest, OurThreadsCallManyTimesAndAMissingMethodIsOnlyLogged) {
    constexpr android::JavaMethod<std::string> missing{android::kVazizo, "getNothing"};
    answerWith("zone");
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        // A new native thread isn't attached to the machine, and an environment is valid only on
        // its own thread, so each needs one of its own. Local references last there until deleted
        // or detached, so 200 calls would pile up any left behind.
        threads.emplace_back([&] {
            // A failed method lookup leaves a Java exception pending; it has to be cleared before
            // the calls that follow on the same thread.
            EXPECT_EQ(missing(), "");
            for (int call = 0; call < 200; ++call) EXPECT_EQ(platform.socket->getZone(), "zone");
        });
    }
    // Destroying the threads joins them, so their calls are over before the log is read and the
    // locals they refer to go away.
    threads.clear();
    EXPECT_TRUE(log.contains("jni: no method: getNothing"));
}

TEST_F(JavaBridgeTest, APushTokenAndAttributionDataGoToTheServer) {
    VAZIZO::getInstance();
    answerWith("true");
    auto* queue = MTNotificationQueue::getInstance();
    // An empty token must not be sent; the last expectation of this test looks for it.
    queue->postNotification("fcm_token", {{"fcm_token", ""}});
    queue->postNotification("fcm_token", {{"fcm_token", "t"}});
    queue->postNotification("adjust_info", {{"adjust_info", "i"}});
    queue->postNotifications();
    queue->postUINotifications(0);
    // Taken once and kept, since a second take would find nothing. Parts are searched for because
    // other calls may stand among them.
    const std::string calls = takeCalls();
    EXPECT_THAT(calls, testing::HasSubstr(R"(send(snp|{"gcm_regid":"t"}))"));
    EXPECT_THAT(calls, testing::HasSubstr(R"(send(sai|{"adjust_info":"i"}))"));
    EXPECT_THAT(calls, testing::Not(testing::HasSubstr(R"("gcm_regid":"")")));
}

// Turns a server's reply to "etest" into the post "replied", so that the next test can count
// replies.
struct TestManager : FeatureManager<TestManager> {
    struct Handler : PostsReply<"replied"> {};
    void init() { replies_.add<Handler>("etest"); }
};

TEST_F(JavaBridgeTest, AllSixEntryPointsWorkFromAnyThread) {
    TestManager::getInstance();
    std::map<std::string, std::vector<ValueMap>> posts;
    // Copies each post's data, which has to be a map, under its name. The map of posts has no
    // lock, so delivery has to stay on this thread.
    engine::NotificationCenter::getInstance()->setListener(
        [&](const std::string& name, engine::Payload payload) { posts[name].push_back(*payload.as<ValueMap>()); });

    constexpr int32_t kThreads = 4;
    // Each count below is 5: one for each of the four threads and one more.
    android::JavaMethod<>{kRecorder, "enter"}(kThreads);
    MTNotificationQueue::getInstance()->postNotifications();
    engine::Scheduler::getInstance()->update(0);
    MTNotificationQueue::getInstance()->postUINotifications(0);
    // The listener refers to a local of this test, so it has to go before the test ends.
    engine::NotificationCenter::getInstance()->setListener(nullptr);

    const auto each = [](const ValueMap& params) { return std::vector<ValueMap>(kThreads + 1, params); };
    EXPECT_EQ(posts["replied"].size(), kThreads + 1u);
    EXPECT_EQ(posts["plain"], each({}));
    EXPECT_EQ(posts["with_data"], each({{"text", "é😀"}}));
    EXPECT_EQ(posts["google_play_init_ok"], each({}));
    std::set<std::string> orders;
    // A copy, as the order's ID differs from sale to sale and is taken out before the rest is
    // compared.
    for (ValueMap sale : posts["google_play_payment_ok"]) {
        orders.insert(try_get_string_value(sale, "orderid"));
        sale.erase("orderid");
        EXPECT_EQ(sale, (ValueMap{{"msg", "data"}, {"sign", "sign"}, {"type", "subs"}, {"token", ""}}));
    }
    EXPECT_EQ(orders.size(), kThreads + 1u) << "each thread's sale arrives once";
    EXPECT_EQ(posts["google_play_payment_error"], each({{"msg", "{}"}, {"code", "7"}}));
    // Asks with contains(), as the brackets used above would add the name.
    EXPECT_FALSE(posts.contains("dropped"));
    EXPECT_THAT(takeCalls(), testing::HasSubstr(R"(logAppsFlyerEventWithJSON(af_revenue_error|{"code":"7"}))"));
}

// Proves that the hook catches warnings; without that, the empty output demanded after each test
// would say nothing.
TEST_F(JavaBridgeTest, TheMachinesWarningsReachTheseTests) {
    JNIEnv* env = engine::java::getEnv();
    jclass recorder = env->FindClass(kRecorder);
    env->CallStaticObjectMethod(recorder, env->GetStaticMethodID(recorder, "takeCalls", "()Ljava/lang/String;"));
    // The call before may have thrown, and going on without checking is what -Xcheck:jni warns of.
    // The take below also clears the warning, so the test's end finds none.
    env->FindClass(kRecorder);  // without asking for an exception first
    EXPECT_THAT(MachineOutput::take(), testing::HasSubstr("WARNING"));
}

}  // namespace
