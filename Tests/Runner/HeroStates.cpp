#include "Tests/Runner/HeroStates.h"

#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Server.h"
#include "Tests/Game/TestGame.h"

namespace test {
namespace {

/// The item that lifts a capped level of the hero, and how many.
constexpr int32_t kHeroCharter = 1020807;
constexpr int64_t kCharters = 1;

TestGame*& runnerGame() {
    static TestGame* game = nullptr;
    return game;
}

}  // namespace

void heroFalls(sandbox::Server& server) {
    server.withPlayer([](sandbox::Context& c) {
        // At the hands of the first lord whom nobody plays, as in a battle lost against his city.
        for (const std::string& uid : c.getPlayerIds()) {
            if (uid == c.uid || sandbox::letters::isPlayed(c, uid)) continue;
            sandbox::Context killer = c.as(uid);
            sandbox::prison::heroDies(c, sandbox::marches::nameOf(killer));
            return;
        }
        sandbox::prison::heroDies(c, "");
    });
}

bool heroTaken(sandbox::Server& server) {
    bool taken = false;
    server.withPlayer([&](sandbox::Context& c) {
        for (const std::string& uid : c.getPlayerIds()) {
            if (uid == c.uid || sandbox::letters::isPlayed(c, uid)) continue;
            sandbox::Context keeper = c.as(uid);
            if (sandbox::prison::capture(keeper, c)) {
                taken = true;
                return;
            }
        }
    });
    return taken;
}

void heroLevelCapped(sandbox::Server& server) {
    server.withPlayer([](sandbox::Context& c) { sandbox::heroes::capLevel(c, kHeroCharter, kCharters); });
}

// Asked of the game each time: a restart of the game or of its server makes a new one.
sandbox::Server* runnerSandbox() {
    TestGame* game = runnerGame();
    return game && game->hasServer() ? &game->server() : nullptr;
}

void setRunnerSandbox(TestGame* game) { runnerGame() = game; }

}  // namespace test
