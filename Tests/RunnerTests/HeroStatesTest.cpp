#include <gmock/gmock.h>

#include "Tests/Game/TestGame.h"
#include "Tests/Runner/HeroStates.h"

namespace test {
namespace {

// The pages that bring the sandbox to a state find the sandbox of the game as it is now: none once it has stopped, and
// the new one that a restart of the game makes, not the one before it, which is gone.
TEST(HeroStatesTest, TheRunnersSandboxIsTheOneThatTheGameStartedLast) {
    TestGame game;
    setRunnerSandbox(&game);
    EXPECT_EQ(runnerSandbox(), &game.server());
    game.stopServer();
    EXPECT_EQ(runnerSandbox(), nullptr);
    game.restart();
    EXPECT_EQ(runnerSandbox(), &game.server());
    setRunnerSandbox(nullptr);
    EXPECT_EQ(runnerSandbox(), nullptr);
}

}  // namespace
}  // namespace test
