#include "Tests/Runner/FrontScreens.h"

#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Engine/Widgets/TextInput.h"

using engine::Node;

namespace test {
namespace {

bool shown(const Node* node) { return node && node->isVisible(); }

/// The menus, the popup layer and the tutorial are the scene's own: nothing that a player opened.
bool isSceneLayer(int32_t priority) {
    return priority == MainScene::kTopBarNumber || priority == MainScene::kMenuLayerNumber ||
           priority == MainScene::kMenuBottomLayerNumber || priority == MainScene::kPopupLayerNumber ||
           priority == MainScene::kGuideLayerNumber;
}

bool showsWorldWindow(Node& layer) {
    return shown(layer.getChildByTag(WorldWindowLayer::kWindowTag)) ||
           shown(layer.getChildByTag(WorldWindowLayer::kBookmarkWindowTag));
}

}  // namespace

std::vector<engine::Ref<Node>> openOverMap(MainScene& main) {
    std::vector<engine::Ref<Node>> open;
    if (PopupLayer* popups = main.getPopupLayer()) {
        if (shown(popups->getConfirmWindow())) open.emplace_back(popups->getConfirmWindow());
        if (shown(popups->getBackWindow())) open.emplace_back(popups->getBackWindow());
        const std::vector<AbstractWindowWidget*>& windows = popups->getWindows();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if (*window) open.emplace_back(*window);
        }
    }
    for (const engine::Ref<TouchChainNode>& node : main.getTouchChainNodes()) {
        const int32_t priority = node->getTouchChainPriority();
        if (priority <= MainScene::kMenuBottomLayerNumber) break;
        if (isSceneLayer(priority) || !node->isVisible()) continue;
        if (dynamic_cast<WorldWindowLayer*>(node.get()) && !showsWorldWindow(*node)) continue;
        if (priority == screenTag(ScreenId::CommonPopupLayer) && !node->isWindowShowing()) continue;
        open.emplace_back(node.get());
    }
    const std::vector<engine::Ref<TouchChainNode>> opened = main.getOpenedTouchChainNodes();
    for (auto node = opened.rbegin(); node != opened.rend(); ++node) {
        const int32_t priority = (*node)->getTouchChainPriority();
        if (priority < MainScene::kFirstUILayerNumber || priority > MainScene::kLastUILayerNumber) continue;
        // The chat and its contacts are never hidden by a screen over them: one of them that is hidden waits behind
        // the other, and goes with it.
        const bool chat =
            priority == screenTag(ScreenId::ChatLayer) || priority == screenTag(ScreenId::ChatContactLayer);
        if (chat && !(*node)->isVisible()) continue;
        open.emplace_back(node->get());
    }
    return open;
}

bool asksToLeave(MainScene& main) {
    const PopupLayer* popups = main.getPopupLayer();
    return popups && shown(popups->getBackWindow());
}

engine::TextInput* firstField(Node& root) {
    for (Node* child : root.getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* field = dynamic_cast<engine::TextInput*>(child); field && field->isEnabled()) return field;
        if (engine::TextInput* field = firstField(*child)) return field;
    }
    return nullptr;
}

}  // namespace test
