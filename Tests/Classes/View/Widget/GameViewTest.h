#pragma once

#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/OfflineGame.h"

namespace test {

/// Takes what an alert window logs while its layout is not packed; once it is, there is nothing to take.
inline void takeAlertFaults(LogCapture& log) {
    for (const std::string& fault : log.takeFaults()) {
        EXPECT_THAT(fault,
                    testing::AnyOf(testing::HasSubstr("Popup_window_new_53_1"), testing::HasSubstr("addWidget")));
    }
}

/// A running scene on the whole client, offline, with its tables and texts, and an empty player.
class GameViewTest : public ViewTest {
protected:
    GameViewTest() : socket(startClient(folder.path())) {}
    /// The same with the app's settings file holding these values.
    explicit GameViewTest(const AppSettings& settings) : socket(startClient(folder.path(), "", true, settings)) {}

    /// The commands sent since the last look.
    std::vector<std::string> takeCommands() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
        return commands;
    }

    /// The requests of a command sent since the last look; the others sent meanwhile are dropped.
    std::vector<SFSExtensionRequest> sent(const std::string& command) {
        std::vector<SFSExtensionRequest> requests;
        for (auto& request : socket->takeSent())
            if (request.getCommand() == command) requests.push_back(request);
        return requests;
    }

    std::shared_ptr<RecordingSocket> socket;
};

}  // namespace test
