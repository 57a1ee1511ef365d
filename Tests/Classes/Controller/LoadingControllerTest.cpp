// The start-up, with the real client on an empty profile against the real sandbox, and the status address.

#include <fmt/format.h>

#include <thread>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ControllerLoader.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Plugin/AsyncTaskManager.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Engine/Core/Clock.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/SceneTest.h"

namespace {

using testing::Contains;
using testing::Not;

constexpr std::string_view kOutcomes[] = {"loading_login_finished_event",  "loading_network_error",
                                          "loading_network_not_reachable", "loading_server_under_maintaince",
                                          "loading_login_version_error",   "login_user_banned",
                                          "loading_server_trouble"};

struct LoadingControllerTest : test::SceneTest {
    LoadingControllerTest() {
        recorder.start();
        // The loading scene makes it; it loads the configuration when the start-up asks.
        AsyncTaskManager::getInstance();
    }

    /// A frame, and what the client's queues hold; the web server answers on its own time.
    void frame() {
        frames();
        test::pumpClient();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    /// Frames pass until the start-up reports an outcome; they are kept.
    std::vector<std::string> runToOutcome() {
        ControllerLoader::getInstance()->start();
        LoadingController::getInstance()->initLoading();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            frame();
            for (const std::string& name : recorder.take()) posts.push_back(name);
            if (std::ranges::any_of(posts,
                                    [](const std::string& name) { return std::ranges::count(kOutcomes, name) > 0; })) {
                for (int32_t count = 0; count < 80; ++count) frame();  // what may follow
                for (const std::string& name : recorder.take()) posts.push_back(name);
                return outcomes();
            }
        }
        throw std::runtime_error("the start-up reported nothing");
    }

    std::vector<std::string> outcomes() const {
        std::vector<std::string> found;
        std::ranges::copy_if(posts, std::back_inserter(found),
                             [](const std::string& name) { return std::ranges::count(kOutcomes, name) > 0; });
        return found;
    }

    static std::string md5Of(const std::string& name) {
        return ZEMFileUtil::isFileExist(name) ? MD5(ZEMFileUtil::getFile(name)).md5() : "";
    }

    test::TestGame game{false, false};
    test::PostRecorder recorder;
    std::vector<std::string> posts;
};

TEST_F(LoadingControllerTest, AnEmptyProfileFetchesTheContentAndLogsIn) {
    EXPECT_THAT(runToOutcome(), testing::ElementsAre("loading_login_finished_event"));
    auto* loading = LoadingController::getInstance();
    EXPECT_EQ(loading->getResourceState(), 14);
    EXPECT_EQ(loading->getLoginState(), 16);
    EXPECT_FLOAT_EQ(loading->getLoadingPercent(), 100);
    EXPECT_TRUE(ZEMFileUtil::isFileExist("json/database.pd"));
    EXPECT_TRUE(ZEMFileUtil::isFileExist("maps/normal/tmx_ids_01.fbb"));
    EXPECT_FALSE(loading->getMD5List().empty());
    EXPECT_EQ(loading->getNodeLogUri(),
              game.server().getSocketUrl().substr(0, game.server().getSocketUrl().find("/game")) + "/log");
}

TEST_F(LoadingControllerTest, FilesThatDoNotMatchTheirListAreFetchedAgainAndNeverKeptWrong) {
    game.server().answerNextWebRequest("/content/maps/normal/tmx_ids_03.fbb", 200, "not the bytes of the table");
    game.server().answerNextWebRequest("/content/lang/pack-en.properties", 200, "not the bytes of the text pack");
    EXPECT_THAT(runToOutcome(), testing::ElementsAre("loading_login_finished_event"));
    const ValueMap list = LoadingController::getInstance()->getMD5List();
    EXPECT_EQ(md5Of("lang/pack-en.properties"), list.at("lang/pack-en.properties").asString());
    EXPECT_NE(md5Of("maps/normal/tmx_ids_03.fbb"), MD5("not the bytes of the table").md5());
    EXPECT_EQ(LoadingController::getInstance()->getResourceState(), 14);
}

TEST_F(LoadingControllerTest, StatusRepliesThatCannotStartTheRunEndItWithTheNetworkError) {
    // Without maps, malformed, or naming a map outside the profile.
    for (int32_t attempt = 0; attempt < LoadingController::kRequestAttempts; ++attempt) {
        game.server().answerNextWebRequest("/status", 200,
                                           attempt % 2 ? R"({"server":{"maintaince":0}})" : R"({"server":"closed"})");
    }
    EXPECT_THAT(runToOutcome(), testing::ElementsAre("loading_network_error"));
    EXPECT_EQ(LoadingController::getInstance()->getLoginState(), 15);
}

TEST_F(LoadingControllerTest, AMapNameThatLeadsOutOfTheProfileIsRefused) {
    game.server().answerNextWebRequest("/status", 200, R"({"server":{"maintaince":0,"maps":"../../outside"}})");
    EXPECT_THAT(runToOutcome(), testing::ElementsAre("loading_network_error"));
    const std::filesystem::path writable = ThreadSafeFileUtils::getInstance()->getWritablePath();
    EXPECT_FALSE(std::filesystem::exists(writable / "../../outside"));
    EXPECT_FALSE(std::filesystem::exists(writable / "../outside"));
}

TEST_F(LoadingControllerTest, ADatabaseThatCannotBeReadEndsTheRunWithTheNetworkError) {
    // The content server lists the bytes it sends, so they pass the check, but they hold no database.
    const std::string broken = "not a zip archive of the configuration";
    game.server().answerNextWebRequest("/content/config/current/md5.json", 200,
                                       fmt::format(R"({{"database.pd":"{}"}})", MD5(broken).md5()));
    game.server().answerNextWebRequest("/content/config/current/database.pd", 200, broken);
    EXPECT_THAT(runToOutcome(), testing::ElementsAre("loading_network_error"));
    EXPECT_THAT(posts, Not(Contains("loading_login_finished_event")));
    EXPECT_THAT(log.takeFaults(),
                testing::ElementsAre(testing::HasSubstr("Damaged archive"), testing::HasSubstr("holds no table")));
}

TEST_F(LoadingControllerTest, MaintenanceIsReportedOnce) {
    game.server().setMaintenance(engine::Clock::nowMs() / 1000 + 3600);
    EXPECT_THAT(runToOutcome(), testing::ElementsAre("loading_server_under_maintaince"));
    for (int32_t count = 0; count < 120; ++count) frame();
    EXPECT_THAT(recorder.take(), Not(Contains("loading_server_under_maintaince")));
    EXPECT_EQ(LoadingController::getInstance()->getResourceState(), 15);
    EXPECT_GT(LoadingController::getInstance()->getMaintainEndTime(), 0);
}

TEST_F(LoadingControllerTest, TheNinthConnectionErrorEndsTheRunOnceTheResourcesAreLoaded) {
    // The sandbox takes every login in and answers none, so that only the errors below decide how each one ends: a
    // login that the sandbox answered between an error and the next try would finish the run.
    for (int32_t login = 0; login < 10; ++login) game.server().holdNext("login");
    ControllerLoader::getInstance()->start();
    auto* loading = LoadingController::getInstance();
    loading->initLoading();
    // The errors arrive while the login is on its way and before the configuration has loaded.
    for (int32_t count = 0; count < 4000 && loading->getLoginState() < 6; ++count) frame();
    ASSERT_GE(loading->getLoginState(), 6);
    EXPECT_LT(loading->getLoadingPercent(), 100) << "a total of 0 fills the bar";
    // Each failed login is tried again after a pause that doubles, up to 16 s; one that comes during the pause counts
    // for nothing.
    std::vector<int64_t> pauses;
    for (int32_t error = 0; error < 9; ++error) {
        const int64_t failed = engine::Clock::nowMs();
        for (int32_t count = 0; count < 4000 && loading->getLoginState() != 6; ++count) frame();
        ASSERT_EQ(loading->getLoginState(), 6);
        if (error > 0) pauses.push_back((engine::Clock::nowMs() - failed) / 1000);
        notify("sfs_connection_error");
        notify("sfs_connection_lost");
    }
    EXPECT_EQ(pauses, (std::vector<int64_t>{1, 2, 4, 8, 16, 16, 16, 16}));
    EXPECT_EQ(loading->getLoginState(), 15);
    EXPECT_EQ(loading->getLoginAttempts(), 9);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::ranges::count(posts, "loading_network_error") && std::chrono::steady_clock::now() < deadline) {
        frame();
        for (const std::string& name : recorder.take()) posts.push_back(name);
    }
    EXPECT_THAT(posts, Contains("loading_network_error"));
    EXPECT_THAT(posts, Not(Contains("loading_login_finished_event")));
}

TEST_F(LoadingControllerTest, AConnectionThatDropsWhileTheLoginWaitsIsLoggedInAgain) {
    // The first login's answer does not come until the connection drops; the frames cannot outrun a quick server.
    game.server().holdNext("login");
    ControllerLoader::getInstance()->start();
    auto* loading = LoadingController::getInstance();
    loading->initLoading();
    // The socket is open and the login has reached the server; its answer has not come.
    const auto loginReceived = [&] {
        return std::ranges::any_of(game.server().getRequests(),
                                   [](const sandbox::Request& request) { return request.command == "login"; });
    };
    const auto waiting = [&] {
        return loading->getLoginState() >= 6 && loading->getLoginState() <= 9 &&
               SFSClient::getInstance()->isConnected() && !SFSClient::getInstance()->hasUser() && loginReceived();
    };
    for (int32_t count = 0; count < 4000 && !waiting(); ++count) frame();
    ASSERT_TRUE(waiting());
    game.server().dropConnections();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (outcomes().empty() && std::chrono::steady_clock::now() < deadline) {
        frame();
        for (const std::string& name : recorder.take()) posts.push_back(name);
    }
    EXPECT_THAT(outcomes(), testing::ElementsAre("loading_login_finished_event"));
    EXPECT_EQ(loading->getLoginAttempts(), 1);
    EXPECT_TRUE(SFSClient::getInstance()->hasUser());
}

/// Plays a start-up whose join is answered and whose configuration push, which the main scene needs, goes wrong as
/// the sandbox was told, and as `trouble`, where given, arranges once the client is logged in; frames pass until the
/// start-up reports an outcome.
struct LoadingWithoutConfigTest : LoadingControllerTest {
    std::vector<std::string> runWithTrouble(const std::function<void()>& trouble) {
        ControllerLoader::getInstance()->start();
        auto* loading = LoadingController::getInstance();
        loading->initLoading();
        if (trouble) {
            for (int32_t count = 0; count < 4000 && loading->getLoginState() != 14; ++count) frame();
            EXPECT_EQ(loading->getLoginState(), 14);
            trouble();
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (outcomes().empty() && std::chrono::steady_clock::now() < deadline) {
            frame();
            for (const std::string& name : recorder.take()) posts.push_back(name);
        }
        return outcomes();
    }

    static std::string refusedPush() { return R"({"cmd":"pc","params":{"cmd":"pc","response_status":500}})"; }
};

TEST_F(LoadingWithoutConfigTest, AConnectionThatDropsBeforeTheConfigurationComesIsLoggedInAgain) {
    game.server().replaceNextSent("pc", "");
    EXPECT_THAT(runWithTrouble([&] { game.server().dropConnections(); }),
                testing::ElementsAre("loading_login_finished_event"));
    EXPECT_EQ(std::ranges::count_if(game.server().getRequests(),
                                    [](const sandbox::Request& request) { return request.command == "login"; }),
              2);
    EXPECT_TRUE(SFSClient::getInstance()->hasUser());
}

TEST_F(LoadingWithoutConfigTest, AConnectionThatCannotBeMadeAgainBeforeTheConfigurationComesEndsWithTheNetworkError) {
    game.server().replaceNextSent("pc", "");
    EXPECT_THAT(runWithTrouble([&] {
                    game.server().setClosingAtLogin(true);
                    game.server().dropConnections();
                }),
                testing::ElementsAre("loading_network_error"));
    EXPECT_EQ(LoadingController::getInstance()->getLoginState(), 15);
}

TEST_F(LoadingWithoutConfigTest, ARefusedConfigurationIsAskedForAgainByLoggingInAgain) {
    game.server().replaceNextSent("pc", refusedPush());
    EXPECT_THAT(runWithTrouble(nullptr), testing::ElementsAre("loading_login_finished_event"));
    EXPECT_EQ(LoadingController::getInstance()->getLoginAttempts(), 1);
}

// A join that the server could not store is refused in words, without the configuration after it: the player reads
// why, and the loading logs in again rather than wait for what will not come.
TEST_F(LoadingWithoutConfigTest, ARefusedJoinIsToldAndLoggedInAgain) {
    game.server().replaceNextSent("ejzh",
                                  R"({"cmd":"ejzh","params":{"cmd":"ejzh","response_status":500,"response_c":22}})");
    game.server().replaceNextSent("pc", "");
    EXPECT_THAT(runWithTrouble(nullptr), testing::ElementsAre("loading_login_finished_event"));
    EXPECT_EQ(LoadingController::getInstance()->getLoginAttempts(), 1);
    EXPECT_THAT(posts, Contains("logic_error_message"));
}

// Refused so at the next login too, the server's disk is full for longer than a moment: the run ends in words that say
// so, which no login of the game's mends, rather than in the network error after every try.
TEST_F(LoadingWithoutConfigTest, AJoinThatTheServerCannotStoreTwiceEndsTheRunInWordsOfTheServersTrouble) {
    for (int32_t login = 0; login < 2; ++login) {
        game.server().replaceNextSent(
            "ejzh", R"({"cmd":"ejzh","params":{"cmd":"ejzh","response_status":500,"response_c":22}})");
        game.server().replaceNextSent("pc", "");
    }
    EXPECT_THAT(runWithTrouble(nullptr), testing::ElementsAre("loading_server_trouble"));
    EXPECT_EQ(LoadingController::getInstance()->getLoginAttempts(), 1);
}

// A login that the server takes none of for now is answered: its window says what to do, the run waits for nothing
// more beneath it, and no login goes again, however long the window stays.
TEST_F(LoadingControllerTest, ALoginThatTheServerTakesNoneOfForNowEndsTheWaitAndGoesNoMore) {
    game.server().refuseNextLogin("20");
    ControllerLoader::getInstance()->start();
    auto* loading = LoadingController::getInstance();
    loading->initLoading();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::ranges::count(posts, note::kUiShowLoginError) && std::chrono::steady_clock::now() < deadline) {
        frame();
        for (const std::string& name : recorder.take()) posts.push_back(name);
    }
    ASSERT_THAT(posts, Contains(note::kUiShowLoginError));
    // Past the patience after which the loading scene tells of a wait, and past the time-outs of a login.
    for (int32_t second = 0; second < 40; ++second) {
        seconds(1, 0.5F);
        test::pumpClient();
        EXPECT_FALSE(loading->isWaitingForServer()) << second;
    }
    EXPECT_EQ(std::ranges::count_if(game.server().getRequests(),
                                    [](const sandbox::Request& request) { return request.command == "login"; }),
              1);
    EXPECT_THAT(outcomes(), testing::IsEmpty());
}

TEST_F(LoadingWithoutConfigTest, AConfigurationThatIsRefusedAtEveryLoginEndsTheRunWithTheNetworkError) {
    for (int32_t login = 0; login < 10; ++login) game.server().replaceNextSent("pc", refusedPush());
    EXPECT_THAT(runWithTrouble(nullptr), testing::ElementsAre("loading_network_error"));
    EXPECT_EQ(LoadingController::getInstance()->getLoginAttempts(), 9);
    EXPECT_THAT(posts, Not(Contains("loading_login_finished_event")));
}

TEST(LoadingStatusAddress, FillsEachPlaceholderInOrderWithTheValueEncoded) {
    const struct {
        const char* pattern;
        ValueVector values;
        const char* url;
    } kCases[] = {
        {"http://h/status?d=%s&n=%d&e=%s&p=%s",
         {Value("dev 1"), Value(1), Value("a&b@x.y"), Value("%n%s")},
         "http://h/status?d=dev%201&n=1&e=a%26b%40x.y&p=%25n%25s"},
        {"http://h/status?d=%s", {Value("x"), Value("unused")}, "http://h/status?d=x"},
        {"http://h/s?a=%s&b=%s&c=100%%", {Value("1")}, "http://h/s?a=1&b=%s&c=100%"},
        {"http://h/s?x=%n", {Value("1")}, "http://h/s?x=%n"},
    };
    for (const auto& item : kCases) {
        EXPECT_EQ(LoadingController::fillStatusTemplate(item.pattern, item.values), item.url) << item.pattern;
    }
}

TEST(LoadingServerStatus, ReadsMissingKeysAsEmpty) {
    const ServerStatus status = ServerStatus::fromValueMap({{"maintaince", Value(1)}, {"port", Value(9933)}});
    EXPECT_TRUE(status.maintaince);
    EXPECT_EQ(status.port, 9933);
    EXPECT_EQ(status.ip, "");
    EXPECT_EQ(status.maps, "");
    EXPECT_EQ(status.httpPort, 0);
}

}  // namespace
