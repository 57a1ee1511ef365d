#pragma once

#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/OfflineGame.h"

namespace test {

/// A running scene on the whole client, offline, with its tables and texts, and an empty player.
class GameViewTest : public ViewTest {
protected:
    GameViewTest() : socket(startClient(folder.path())) {}

    /// The commands sent since the last look.
    std::vector<std::string> takeCommands() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
        return commands;
    }

    std::shared_ptr<RecordingSocket> socket;
};

}  // namespace test
