#include "Tests/Runner/HeroStates.h"

#include <string>
#include <vector>

#include "Sandbox/Context.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Server.h"
#include "Tests/Game/RequestCases.h"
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
    // At the hands of the first lord whom nobody plays, as in a battle lost against his city.
    std::string killer;
    const std::vector<std::string> lords = unplayedLords(server);
    if (!lords.empty()) {
        server.withPlayer([&](sandbox::Context& c) {
            sandbox::Context lord = c.as(lords.front());
            killer = sandbox::marches::nameOf(lord);
        });
    }
    server.operate("hero falls", {{"killer", killer}});
}

void heroLevelCapped(sandbox::Server& server) {
    server.operate("hero level capped", {{"item", kHeroCharter}, {"count", kCharters}});
}

bool crownANeighbour(sandbox::Server& server) {
    const std::vector<std::string> lords = unplayedLords(server, true);
    if (lords.empty()) return false;
    server.operateAs(lords.front(), "crown lord");
    return true;
}

// Asked of the game each time: a restart of the game or of its server makes a new one.
sandbox::Server* runnerSandbox() {
    TestGame* game = runnerGame();
    return game && game->hasServer() ? &game->server() : nullptr;
}

void setRunnerSandbox(TestGame* game) { runnerGame() = game; }

}  // namespace test
