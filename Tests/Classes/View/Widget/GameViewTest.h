#pragma once

#include <algorithm>

#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/OfflineGame.h"

namespace test {

/// Whether a visible text under the node shows exactly this.
bool showsText(engine::Node* node, const std::string& text);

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

    /// Expects the front window of the main scene to be an alert showing `text`, and closes it as a player does,
    /// by tapping its button.
    void closeAlert(const std::string& text) {
        MainScene* main = UIManager::getInstance()->getMainScene();
        ASSERT_NE(main, nullptr);
        PopupLayer* popups = main->getPopupLayer();
        ASSERT_NE(popups, nullptr);
        ASSERT_FALSE(popups->getWindows().empty()) << "no window shows " << text;
        auto* alert = dynamic_cast<CommonAlertWindowWidget*>(popups->getWindows().back());
        ASSERT_NE(alert, nullptr) << "the front window is no alert; expected " << text;
        EXPECT_TRUE(showsText(alert, text)) << text;
        engine::Button* button = alert->getButton();
        ASSERT_NE(button, nullptr);
        tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
        frames(2);
        const auto& windows = popups->getWindows();
        EXPECT_EQ(std::find(windows.begin(), windows.end(), alert), windows.end()) << "the alert stays: " << text;
    }

    std::shared_ptr<RecordingSocket> socket;
};

}  // namespace test
