#pragma once

#include "Tests/Game/RequestCases.h"

namespace sandbox {
class Server;
}

// The states of the player's hero that a battle brings, made on the sandbox as its battles make them, for the
// journeys and the gallery's pages.
namespace test {

class TestGame;

/// The player's hero dies, as in a lost battle: the server keeps him dead and tells the game.
void heroFalls(sandbox::Server& server);
/// The player's hero has all the experience of a level whose next asks for a hero's charter, as at a cap of his
/// levels; the server tells the game.
void heroLevelCapped(sandbox::Server& server);
/// The first developed lord whom nobody plays rules the kingdom, as when his alliance held the kingdom city at the end
/// of a war; every game is told. False when there is no such lord.
bool crownANeighbour(sandbox::Server& server);

/// The sandbox of the game that the runner plays now, the one started last if the game restarted its server; null
/// while none runs.
sandbox::Server* runnerSandbox();
void setRunnerSandbox(TestGame* game);

}  // namespace test
