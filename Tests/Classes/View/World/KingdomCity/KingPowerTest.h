#pragma once

#include <string>

#include "Classes/Controller/WindowController.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Node.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace test {

/// The king's power screens in a main scene of the offline client, fed with the replies that the server would send.
class KingPowerTest : public GameViewTest {
protected:
    KingPowerTest() {
        main = add(MainScene::create());
        seconds(1.1f);
        // The taps land where the bottom bar lies.
        if (auto* bottom = dynamic_cast<TouchChainNode*>(main->getMenuBottomLayer())) bottom->hideInChain();
        socket->takeSent();
    }
    ~KingPowerTest() override {
        WindowController::getInstance()->setPopupLayer(nullptr);
        main->removeFromParent();
        frames(1);
    }

    /// The kingdom's powers as the server answers "gkm", with the score, its maximum and its ratio.
    void receivePowers(int64_t score, int64_t maximum, int32_t ratio, const std::string& more = "") {
        receive("egkm", R"({"kingdom_score":)" + std::to_string(score) + R"(,"kingdom_score_max":)" +
                            std::to_string(maximum) + R"(,"kingdom_score_ratio":)" + std::to_string(ratio) + more +
                            "}");
        frames(1);
    }

    /// The commands sent since the last look.
    std::vector<std::string> sent() { return takeCommands(); }

    /// A visible text or button title under the node that reads exactly so.
    static bool shows(const engine::Node* node, const std::string& text) {
        if (!node || !node->isVisible()) return false;
        if (const auto* label = dynamic_cast<const engine::Text*>(node); label && label->getString() == text)
            return true;
        if (const auto* button = dynamic_cast<const engine::Button*>(node); button && button->getTitleText() == text)
            return true;
        for (const auto& child : node->getChildren()) {
            if (shows(child.get(), text)) return true;
        }
        return false;
    }
    bool sceneShows(const std::string& text) const { return shows(main, text); }
    size_t windows() const { return main->getPopupLayer() ? main->getPopupLayer()->getWindows().size() : 0; }
    void closeWindows() {
        if (main->getPopupLayer()) main->getPopupLayer()->closeAllWindows();
        frames(2);
    }

    /// Whether the node of that name under the root is shown, with the nodes above it.
    static bool visible(const engine::Node* root, const std::string& name) {
        if (!root || !root->isVisible()) return false;
        if (root->getName() == name) return true;
        for (const auto& child : root->getChildren()) {
            if (visible(child.get(), name)) return true;
        }
        return false;
    }

    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(1);
    }

    MainScene* main = nullptr;
};

}  // namespace test
