#include "Tests/Runner/ButtonSweep.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/Main/VillageParticleLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Window/WorldWindow.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Director.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/PanZoomView.h"
#include "Tests/Runner/CityTouch.h"
#include "Tests/Runner/SceneSearch.h"
#include "Tests/Runner/WorldView.h"

using namespace engine;

namespace test {
namespace {

/// Keys and what each shows, as `SceneState` keeps them while it gathers.
using Lines = std::vector<std::string>;
/// A key ends where what it shows begins.
constexpr std::string_view kShows = " = ";

/// Over the maps, whose figures walk and whose tiles come and go, only the widgets and the texts; every node elsewhere.
void collectState(Node& node, const std::string& parentPath, bool onMap, Lines& lines) {
    if (!node.isVisible()) return;
    const std::string path = parentPath + '/' + describe(node);
    if (auto* label = dynamic_cast<Label*>(&node); label && label->getDisplayedOpacity() > 0) {
        lines.push_back(fmt::format("text {}{}{}", path, kShows, label->getString()));
    }
    auto* widget = dynamic_cast<Widget*>(&node);
    onMap |= dynamic_cast<VillageLayer*>(&node) || dynamic_cast<WorldMapBackgroundLayer*>(&node);
    if (widget || dynamic_cast<TouchChainNode*>(&node) || !onMap) lines.push_back("shown " + path);
    // A button's title and a text widget's letters are drawn by renderers outside the children.
    if (widget && widget->getRenderers()) collectState(*widget->getRenderers(), path, onMap, lines);
    for (Node* child : node.getChildren()) collectState(*child, path, onMap, lines);
}

std::string keyOf(const std::string& line) { return line.substr(0, line.find(kShows)); }

/// The part of a map that its view shows: where its content lies in the view, and how large.
std::string viewOf(const char* map, const PanZoomView& view) {
    const Vec2 offset = view.getContentOffset();
    return fmt::format("view {}{}{:.0f} {:.0f} at {:.2f}", map, kShows, std::round(offset.x), std::round(offset.y),
                       view.getZoomScale());
}

/// A widget that a tap may reach: enabled, not dimmed, with its middle on the screen where no view clips it away.
std::optional<Vec2> tappableMiddle(const Widget& widget) {
    if (!widget.isEnabled() || !widget.isBright() || widget.getContentSize().width <= 0 ||
        widget.getContentSize().height <= 0)
        return std::nullopt;
    const Vec2 middle = widget.getWorldBoundingBox().center();
    if (!Rect({}, Director::getInstance()->getVisibleSize()).contains(middle) || !isExposedAt(widget, middle))
        return std::nullopt;
    return middle;
}

/// A button is an engine button or a widget named as one; a cell or a tile of the game's own that holds no button is
/// one too, as the side buttons of the HUD are. Gives whether it found any under the node.
bool collectButtons(Node& node, const std::string& path, std::map<std::string, int32_t>& seen,
                    std::vector<SweptButton>& buttons) {
    bool found = false;
    for (Node* child : node.getChildren()) {
        if (!child->isVisible() || child->getDisplayedOpacity() == 0) continue;
        const std::string childPath = path.empty() ? describe(*child) : path + '/' + describe(*child);
        auto* widget = dynamic_cast<Widget*>(child);
        const bool named = widget && (dynamic_cast<Button*>(widget) || isNamedAsButton(widget->getName()));
        const size_t before = buttons.size();
        const bool inside = collectButtons(*child, childPath, seen, buttons);
        const bool cell = !inside && (dynamic_cast<UIWidget*>(child) || dynamic_cast<UIPoolWidget*>(child));
        if (named || cell) {
            const int32_t occurrence = seen[childPath]++;
            // The button goes before what it holds, as a tap on it comes first.
            if (const auto middle = tappableMiddle(*widget))
                buttons.insert(buttons.begin() + std::ptrdiff_t(before), {childPath, occurrence, *middle, widget});
        }
        found |= named || cell || inside;
    }
    return found;
}

}  // namespace

bool isDrawn(Widget& widget) {
    Director* director = Director::getInstance();
    const Image shown = director->captureScreen();
    widget.setVisible(false);
    const Image hidden = director->captureScreen();
    widget.setVisible(true);
    const Rect box =
        widget.getWorldBoundingBox().intersection(Rect(0, 0, float(shown.getWidth()), float(shown.getHeight())));
    for (auto y = int32_t(box.minY()); y < int32_t(box.maxY()); ++y) {
        const int32_t row = shown.getHeight() - 1 - y;
        for (auto x = int32_t(box.minX()); x < int32_t(box.maxX()); ++x) {
            if (shown.getPixel(x, row) != hidden.getPixel(x, row)) return true;
        }
    }
    return false;
}

SceneState SceneState::take() {
    SceneState state;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collectState(*scene, "", false, state.lines);
    if (VillageLayer* city = shownCity()) state.lines.push_back(viewOf("city", *city->getScrollView()));
    if (WorldMapBackgroundLayer* world = shownWorld()) state.lines.push_back(viewOf("world", *world->getScrollView()));
    std::ranges::sort(state.lines);
    return state;
}

std::set<std::string> SceneState::changedKeys(const SceneState& other) const {
    Lines changed;
    std::ranges::set_symmetric_difference(lines, other.lines, std::back_inserter(changed));
    std::set<std::string> keys;
    for (const std::string& line : changed) keys.insert(keyOf(line));
    return keys;
}

std::vector<std::string> openScreens() {
    std::vector<std::string> screens;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return screens;
    screens.push_back(describe(*scene));
    if (const MainScene* main = UIManager::findMainScene())
        screens.push_back(fmt::format("mode {}", int32_t(main->getSceneMode())));
    const auto collect = [&screens](const auto& self, Node& node) -> void {
        if (!node.isVisible()) return;
        if (auto* screen = dynamic_cast<TouchChainNode*>(&node)) {
            // The layers that hold the popups and the tiles' windows come and go with them, or stay: only their windows
            // count.
            const bool host = dynamic_cast<PopupLayer*>(screen) || dynamic_cast<CommonPopupLayer*>(screen) ||
                              dynamic_cast<WorldWindowLayer*>(screen);
            // The city's weather hides under a full-screen panel and comes back with the city: no screen of its own.
            if (dynamic_cast<VillageParticleLayer*>(screen)) return;
            if (screen->isWindowShowing()) {
                screens.push_back(describe(node) + " with a window");
            } else if (!host) {
                screens.push_back(describe(node));
            }
        }
        // The windows over the world map's tiles and in the popup layer.
        if (dynamic_cast<AbstractWindowWidget*>(&node) || dynamic_cast<WorldWindow*>(&node))
            screens.push_back("window " + describe(node));
        for (Node* child : node.getChildren()) self(self, *child);
    };
    collect(collect, *scene);
    // Children come in the order of their z-orders only once the scene has been drawn.
    std::ranges::sort(screens);
    return screens;
}

std::string SweptButton::describe() const {
    return occurrence == 0 ? path : fmt::format("{}#{}", path, occurrence + 1);
}

std::vector<SweptButton> reachableButtons(Node& root) {
    std::vector<SweptButton> buttons;
    std::map<std::string, int32_t> seen;
    collectButtons(root, "", seen, buttons);
    return buttons;
}

}  // namespace test
