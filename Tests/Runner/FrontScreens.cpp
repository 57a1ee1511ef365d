#include "Tests/Runner/FrontScreens.h"

#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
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

/// The bottom menu and the top bar, with their names.
std::vector<std::pair<TouchChainNode*, const char*>> menusOf(MainScene& main) {
    std::vector<std::pair<TouchChainNode*, const char*>> menus;
    if (auto* bottom = dynamic_cast<TouchChainNode*>(main.getMenuBottomLayer()))
        menus.emplace_back(bottom, "bottom menu");
    if (auto* top = dynamic_cast<TouchChainNode*>(main.getUIMenuTopLayer())) menus.emplace_back(top, "top bar");
    return menus;
}

/// The place that the menu's bars take on the screen, shown or not: what its own widgets cover.
engine::Rect placeOf(const TouchChainNode& menu) {
    engine::Rect place;
    for (const Node* child : menu.getChildren()) {
        if (!dynamic_cast<const engine::Widget*>(child)) continue;
        const engine::Rect box = child->getWorldBoundingBox();
        place = place.isEmpty() ? box : place.united(box);
    }
    return place;
}

/// The screen of the main scene that holds the node.
const Node* screenOf(const MainScene& main, const Node& node) {
    const Node* screen = &node;
    while (screen->getParent() && screen->getParent() != &main) screen = screen->getParent();
    return screen->getParent() == &main ? screen : nullptr;
}

/// Whether the menu is drawn over the screen where it lies: shown, not under the screen's mask, and in front of it.
bool coversScreen(TouchChainNode& menu, const Node& screen) {
    if (!menu.isVisible()) return false;
    if (const auto* bottom = dynamic_cast<const MenuBottomLayer*>(&menu); bottom && bottom->isShaded()) return false;
    return menu.getLocalZOrder() > screen.getLocalZOrder();
}

}  // namespace

std::optional<engine::Vec2> pointOverMenus(MainScene& main, engine::Widget& widget) {
    const Node* screen = screenOf(main, widget);
    if (!screen) return std::nullopt;
    const engine::Rect box = widget.getWorldBoundingBox();
    std::optional<engine::Vec2> point;
    float largest = 0;
    for (const auto& [menu, name] : menusOf(main)) {
        if (menu == screen || coversScreen(*menu, *screen)) continue;
        const engine::Rect place = placeOf(*menu);
        if (place.isEmpty() || !place.intersects(box)) continue;
        const engine::Rect part = place.intersection(box);
        const float area = part.size.width * part.size.height;
        if (area > largest && widget.isHit(part.center())) {
            largest = area;
            point = part.center();
        }
    }
    return point;
}

namespace {

/// A screen of the chain that draws nothing and takes nothing: it notes the ends of touches that come to it.
class ChainProbe : public TouchChainNodeLayer {
public:
    static ChainProbe* create(int32_t priority) {
        auto* probe = new ChainProbe();
        probe->autorelease();
        probe->setTouchChainPriority(priority);
        probe->setContentSize({});
        return probe;
    }
    bool touchesEnded(const engine::Touches&, engine::Event*) override {
        ++ends;
        return false;
    }
    bool onClick(engine::Touch*) override { return false; }

    int32_t ends = 0;
};

}  // namespace

bool menusTake(MainScene& main, const std::function<void()>& tap) {
    // Just over the bottom menu, and just under the top bar, where no screen has its number.
    const engine::Ref<ChainProbe> over = ChainProbe::create(MainScene::kMenuBottomLayerNumber + 1);
    const engine::Ref<ChainProbe> under = ChainProbe::create(MainScene::kTopBarNumber - 1);
    for (ChainProbe* probe : {over.get(), under.get()}) {
        main.addChild(probe, probe->getTouchChainPriority());
        main.addTouchChainNode(probe);
    }
    tap();
    for (ChainProbe* probe : {over.get(), under.get()}) {
        main.removeTouchChainNode(probe);
        probe->removeFromParent();
    }
    return over->ends > under->ends;
}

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
