#pragma once

#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/GameTest.h"

class MainScene;
class PopupLayer;
class AbstractWindowWidget;

namespace test {

/// The offline client with a main scene, so that the controllers' alerts and confirmations land on its popup layer.
class ControllerTest : public ViewTest {
protected:
    ControllerTest();
    ~ControllerTest() override;

    /// The text of each window on the popup layer, bottom to top.
    std::vector<std::string> shownTexts() const;
    /// The same, and closes them.
    std::vector<std::string> takeShownTexts();
    /// Taps the confirming button of the top window.
    void confirmTop();

    void addBuildings(const ValueVector& buildings);
    /// The commands sent since the last look.
    std::vector<std::string> takeCommands();

    std::shared_ptr<RecordingSocket> socket;
    PostRecorder posted;
    MainScene* main = nullptr;
    PopupLayer* layer = nullptr;
};

}  // namespace test
