#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Desktop/Host.h"
#include "Engine/Core/Singleton.h"
#include "Sandbox/Context.h"
#include "Sandbox/Server.h"
#include "Tests/Game/OfflineGame.h"
#include "Tests/Support/Folders.h"

namespace {

class GivenServerTest : public ::testing::Test {
protected:
    ~GivenServerTest() override { engine::destroySingletons(); }

    /// A local server on the save of a profile, as `./play` starts one.
    std::unique_ptr<sandbox::Server> serve(const std::string& profile, uint16_t port = 0) const {
        return std::make_unique<sandbox::Server>(sandbox::Options{
            .port = port,
            .stateFolder = folder.path() / profile / "sandbox",
            .contentFolder = desktop::contentFolder(),
        });
    }

    /// Starts the game on the profile, given the server, and logs in; returns the player's id as the server knows
    /// him, and ends the game.
    std::string play(const std::string& profile, sandbox::Server& server) const {
        const auto socket = test::startClient(folder.path() / profile, fmt::format("127.0.0.1:{}", server.getPort()));
        AccountManager::getInstance()->setAccountLoaded(false);
        AccountManager::getInstance()->doLogin();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!AccountManager::getInstance()->isAccountLoaded() && std::chrono::steady_clock::now() < deadline) {
            test::pumpClient();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(AccountManager::getInstance()->isAccountLoaded()) << profile << " did not join";
        std::string player = "nobody: " + profile + " played elsewhere";
        if (logins(server) > 0) server.withPlayer([&](sandbox::Context& c) { player = c.uid; });
        engine::destroySingletons();
        return player;
    }

    static int64_t logins(const sandbox::Server& server) {
        return std::ranges::count(server.getRequests(), std::string("login"), &sandbox::Request::command);
    }

    test::TemporaryFolder folder;
};

// Each start of a local server takes a free port, so the port that a profile last played on may be held by another
// profile's server by now: the server given to the game is the one that it plays on.
TEST_F(GivenServerTest, TwoProfilesEachPlayTheirOwnSave) {
    auto annasServer = serve("anna");
    const uint16_t annasOldPort = annasServer->getPort();
    const std::string anna = play("anna", *annasServer);
    annasServer = nullptr;

    const auto bertsServer = serve("bert", annasOldPort);
    const std::string bert = play("bert", *bertsServer);
    annasServer = serve("anna");
    ASSERT_NE(annasServer->getPort(), annasOldPort);

    EXPECT_EQ(play("anna", *annasServer), anna);
    EXPECT_EQ(logins(*annasServer), 1);
    EXPECT_EQ(logins(*bertsServer), 1);
    EXPECT_EQ(play("bert", *bertsServer), bert);
    EXPECT_EQ(logins(*bertsServer), 2);
    EXPECT_EQ(logins(*annasServer), 1);

    // On the server that it last played on, the game goes to the one that it remembers, as a phone does.
    test::startClient(folder.path() / "bert", fmt::format("127.0.0.1:{}", bertsServer->getPort()));
    EXPECT_EQ(LocalDataManager::getInstance()->getSFSLastLoginPort(), bertsServer->getPort());
}

}  // namespace
