/*
 * Brings up the main scene for the player "me" and gives the alliance tests their common helpers
 * for reading texts, placing buildings, joining an alliance and tapping nodes. The fixture's
 * constructor sets the user id before it creates the scene and ends by emptying the list of sent
 * requests, so a derived test does not find start-up traffic there.
 */
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace test {

// Searches depth first. A hidden node ends its whole branch, and a label must match the text in
// full.
bool showsText(engine::Node* node, const std::string& text) {
    if (!node || !node->isVisible()) return false;
    if (auto* label = dynamic_cast<engine::Text*>(node); label && label->getString() == text) return true;
    for (engine::Node* child : node->getChildren()) {
        if (showsText(child, text)) return true;
    }
    return false;
}

void standBuilding(int32_t id, int32_t type, int32_t level, int32_t pos) {
    BuildingDataManager::getInstance()->addBuilding(
        {{"id", id}, {"uid", "me"}, {"pos", pos}, {"itemid", type}, {"level", level}, {"status", 0}});
}

std::string textOf(engine::Widget* root, const char* name) {
    if (const auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(root, name)))
        return button->getTitleText();
    const engine::Text* text = ui_get_child_text(root, name);
    return text ? text->getString() : "<none>";
}

std::string allianceInfoJson(const std::string& id, const std::string& name, const std::string& shortName) {
    return R"({"id":")" + id + R"(","name":")" + name + R"(","short_name":")" + shortName + R"(","member":4})";
}

AllianceViewTest::AllianceViewTest() {
    GameUser::getInstance()->setId("me");
    main = add(MainScene::create());
    seconds(1.1F);
    if (auto* bottom = dynamic_cast<TouchChainNode*>(main->getMenuBottomLayer())) bottom->hideInChain();
    socket->takeSent();
}

AllianceViewTest::~AllianceViewTest() {
    // The controller lets go of the popup layer before the scene that owns it is removed.
    WindowController::getInstance()->setPopupLayer(nullptr);
    main->removeFromParent();
    frames(1);
}

void AllianceViewTest::joinAs(int32_t rank, const std::string& id, const std::string& alliance) {
    // An empty `alliance` means the default record. A given one needs the same id, since the
    // member part is built from `id`.
    test::receive("pai", R"({"alliance_info":)" + (alliance.empty() ? allianceInfoJson(id) : alliance) +
                             R"(,"alliance_member_info":{"id":"me","alliance_id":")" + id + R"(","privilege":)" +
                             std::to_string(rank) + "}}");
    main->getPopupLayer()->closeAllWindows();
    frames(1);
}

void AllianceViewTest::tapOn(const engine::Node* node) {
    // A fatal assert leaves this function only, so the calling test runs on after a missing node.
    ASSERT_NE(node, nullptr);
    tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    frames(1);
}

}  // namespace test
