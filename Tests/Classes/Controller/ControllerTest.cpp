/*
 * Builds a client with a main scene and lets tests read what controllers put on its popup layer
 * and sent through its socket. The constructor clears what start-up sent before recording begins,
 * so a test sees its own effects. The helpers then read the windows' texts, tap a confirming
 * button or take the sent commands. The destructor removes the scene before it destroys the
 * singletons.
 */
#include "Tests/Classes/Controller/ControllerTest.h"

#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace test {

ControllerTest::ControllerTest() : socket(startClient(folder.path())) {
    // The controllers' windows need the scene, not its menu, whose queue panel would complete the tests' jobs.
    SceneLayerFactory<SceneMainMenu>::set(nullptr);
    main = add(MainScene::create());
    // The popup layer comes in the scene's second stage.
    seconds(1.1F);
    layer = main->getPopupLayer();
    socket->takeSent();
    posted.start();
}

ControllerTest::~ControllerTest() {
    if (main) main->removeFromParent();
    main = nullptr;
    engine::destroySingletons();
}

std::vector<std::string> ControllerTest::shownTexts() const {
    std::vector<std::string> texts;
    if (!layer) return texts;
    for (AbstractWindowWidget* window : layer->getWindows()) {
        auto* adaptive = dynamic_cast<BaseAdaptiveWindowWidget*>(window);
        // A window of another type, or one without this label, gives an empty string, so the list
        // keeps one entry per window.
        const engine::Text* text = adaptive ? ui_get_child_text(adaptive->getBody(), "Label_text") : nullptr;
        texts.push_back(text ? text->getString() : "");
    }
    return texts;
}

std::vector<std::string> ControllerTest::takeShownTexts() {
    // The texts are read first, since closing takes the windows away.
    std::vector<std::string> texts = shownTexts();
    if (layer) layer->closeAllWindows();
    return texts;
}

void ControllerTest::confirmTop() {
    ASSERT_TRUE(layer && !layer->getWindows().empty());
    auto* confirm = dynamic_cast<CommonConfirmWindowWidget*>(layer->getWindows().back());
    ASSERT_TRUE(confirm);
    const engine::Button* button = confirm->getConfirmButton();
    const engine::Rect box = ui_get_rect(button);
    // The tap goes to the middle of the button's box. A box of 100 by 40 with its origin at (-50,
    // -20) adds (50, 20) + (-50, -20) = (0, 0) to the anchor point.
    tap(button->convertToWorldSpace(button->getAnchorPointInPoints() +
                                    engine::Vec2(box.size.width / 2, box.size.height / 2) + box.origin));
}

void ControllerTest::addBuildings(const ValueVector& buildings) {
    BuildingDataManager::getInstance()->addBuildings(buildings);
}

std::vector<std::string> ControllerTest::takeCommands() {
    std::vector<std::string> commands;
    for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
    return commands;
}

}  // namespace test
