#include "Tests/Runner/Shades.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Shader/ShaderNode.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Surface.h"
#include "Engine/Scene/Camera.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Light.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Runner/FrontScreens.h"
#include "Tests/Runner/SceneSearch.h"

using namespace engine;

namespace test {
namespace {

/// A text that shows less than this share of its ink is dimmed or hidden.
constexpr float kShowingShare = 0.5f;

NewTutorialLayer* guideOf(MainScene& main) { return dynamic_cast<NewTutorialLayer*>(main.getGuideLayer()); }

bool shownInTree(const Node* node) { return node && node->isVisibleInTree(); }

}  // namespace

Node* openedInFront(MainScene& main, const std::vector<Ref<Node>>& before) {
    const std::vector<Ref<Node>> open = openOverMap(main);
    if (open.empty()) return nullptr;
    Node* front = open.front().get();
    if (std::ranges::any_of(before, [front](const Ref<Node>& node) { return node.get() == front; })) return nullptr;
    return frontWindow(*front);
}

bool isWindow(const Node& node) {
    return dynamic_cast<const AbstractWindowWidget*>(&node) || !dynamic_cast<const Layer*>(&node);
}

Node* frontWindow(Node& open) {
    if (!dynamic_cast<CommonPopupLayer*>(&open)) return &open;
    Node* front = nullptr;
    for (Node* child : open.getChildren()) {
        // The layer's mask, under its windows, is none of them.
        if (!child->isVisible() || !isWindow(*child)) continue;
        if (!front || child->getLocalZOrder() >= front->getLocalZOrder()) front = child;
    }
    return front;
}

namespace {

/// What a player reads or taps on a window: a text, or a button that shows (an engine button, or a widget named as
/// one).
struct Part {
    Node* node = nullptr;
    Transform toWorld;
    Rect region;
    std::string name;
};

void collectButtons(Node& node, std::vector<Part>& parts) {
    if (!node.isVisible()) return;
    if (auto* widget = dynamic_cast<Widget*>(&node);
        widget && (dynamic_cast<Button*>(widget) || isNamedAsButton(widget->getName()))) {
        const Rect box = widget->getWorldBoundingBox();
        if (box.size.width > 0 && box.size.height > 0)
            parts.push_back({widget, widget->getNodeToWorldTransform(), box, describe(*widget)});
    }
    for (Node* child : node.getChildren()) collectButtons(*child, parts);
}

std::vector<Part> partsOf(Node& window) {
    std::vector<Part> parts;
    for (const ShownText& text : shownTexts(window))
        parts.push_back({text.label, text.toWorld, text.ink, fmt::format("\"{}\"", text.label->getString())});
    collectButtons(window, parts);
    return parts;
}

/// What is drawn after the node and lies outside it: the later siblings of the node and of each node that holds it.
std::vector<Node*> drawnOver(Node& node) {
    std::vector<Node*> over;
    for (Node* inner = &node; Node* outer = inner->getParent(); inner = outer) {
        bool after = false;
        for (Node* sibling : outer->getChildren()) {
            if (sibling == inner) {
                after = true;
            } else if (after && sibling->isVisible()) {
                over.push_back(sibling);
            }
        }
    }
    return over;
}

/// A pixel lets this share of its part's light less through what lies over the window than through the window alone.
constexpr float kDimming = 0.9f;

}  // namespace

std::string drawnUnderShade(Node& node) {
    // A window that still grows into its place is not yet where it is drawn.
    if (!node.isVisibleInTree() || node.getScale() < 1) return {};
    const std::vector<Part> parts = partsOf(node);
    if (parts.empty()) return {};
    std::vector<std::vector<int>> shown;
    for (const Part& part : parts) shown.push_back(lightThrough(*part.node, part.toWorld, part.region));
    // The same parts with nothing drawn over the window from outside it: what the window itself lets show.
    std::vector<Node*> over = drawnOver(node);
    for (Node* cover : over) cover->setVisible(false);
    std::vector<std::vector<int>> alone;
    for (const Part& part : parts) alone.push_back(lightThrough(*part.node, part.toWorld, part.region));
    for (Node* cover : over) cover->setVisible(true);
    std::vector<std::string> dimmed;
    for (size_t at = 0; at < parts.size(); ++at) {
        size_t lit = 0;
        size_t shaded = 0;
        for (size_t pixel = 0; pixel < alone[at].size() && pixel < shown[at].size(); ++pixel) {
            if (alone[at][pixel] == 0) continue;
            ++lit;
            // Some light comes through, less than the window alone lets: a shade, not a picture laid over it.
            const int through = shown[at][pixel];
            if (through > 0 && float(through) < kDimming * float(alone[at][pixel])) ++shaded;
        }
        if (lit > 0 && 2 * shaded > lit) dimmed.push_back(parts[at].name);
    }
    if (dimmed.empty()) return {};
    return fmt::format("{} is drawn under a shade: {} of its {} texts and buttons are dimmed, {}", describe(node),
                       dimmed.size(), parts.size(), fmt::join(dimmed, ", "));
}

namespace {

/// What is drawn before the node and lies outside it: the earlier siblings of the node and of each node that holds it,
/// but the cameras and lights, which draw and light the node too.
std::vector<Node*> drawnUnder(Node& node) {
    std::vector<Node*> under;
    for (Node* inner = &node; Node* outer = inner->getParent(); inner = outer) {
        for (Node* sibling : outer->getChildren()) {
            if (sibling == inner) break;
            const bool seesOrLights = dynamic_cast<Camera*>(sibling) || dynamic_cast<Light*>(sibling);
            if (sibling->isVisible() && !seesOrLights) under.push_back(sibling);
        }
    }
    return under;
}

/// The screen as it is drawn now, its pixels as RGBA.
Image drawnScreen() {
    Director::getInstance()->drawScene();
    return Director::getInstance()->getSurface()->readPixels();
}

/// Colours that differ by no more than the rounding of blending.
bool sameColour(Color a, Color b) {
    constexpr int kRounding = 2;
    return std::abs(a.r - b.r) <= kRounding && std::abs(a.g - b.g) <= kRounding && std::abs(a.b - b.b) <= kRounding;
}

/// A share of the window's whole pixels that may differ, as at the edges of what it draws.
constexpr double kThroughShare = 0.002;

}  // namespace

std::string showsThroughWindow(Node& window) {
    if (!window.isVisibleInTree() || !Director::getInstance()->getSurface()) return {};
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene) return {};
    const Image shown = drawnScreen();
    const std::vector<Node*> under = drawnUnder(window);
    for (Node* node : under) node->setVisible(false);
    const Image alone = drawnScreen();
    // Where the window alone shows the same over black as over white, it paints the pixel whole.
    auto* white = ColorLayer::create(colors::kWhite, scene->getContentSize());
    white->setGlobalZOrder(-std::numeric_limits<float>::max());
    scene->addChild(white, std::numeric_limits<int32_t>::min());
    const Image overWhite = drawnScreen();
    white->removeFromParent();
    for (Node* node : under) node->setVisible(true);

    size_t whole = 0, through = 0;
    Rect where;
    for (int32_t y = 0; y < shown.getHeight(); ++y) {
        for (int32_t x = 0; x < shown.getWidth(); ++x) {
            if (!sameColour(alone.getPixel(x, y), overWhite.getPixel(x, y))) continue;
            ++whole;
            if (sameColour(shown.getPixel(x, y), alone.getPixel(x, y))) continue;
            ++through;
            const Rect pixel(float(x), float(y), 1, 1);
            where = through == 1 ? pixel : where.united(pixel);
        }
    }
    if (whole == 0 || double(through) <= kThroughShare * double(whole)) return {};
    return fmt::format(
        "{} lets what lies under it show on {} of the {} pixels that it paints whole, from ({}, {}) to "
        "({}, {}) of the screen's pixels, from the top",
        describe(window), through, whole, where.minX(), where.minY(), where.maxX(), where.maxY());
}

std::shared_ptr<const NewTutorialConfig> shadingGuideStep() {
    for (const auto& [id, step] : NewTutorialConfig::getNewTutorialConfigs()) {
        if (step && step->isGoTo() && step->isShade() && step->isDialogue() && !step->isLimit()) return step;
    }
    return nullptr;
}

bool guideShades(MainScene& main) {
    const NewTutorialLayer* guide = guideOf(main);
    if (!guide || !guide->getCurrentConfig() || !guide->isVisibleInTree()) return false;
    return shownInTree(guide->getMaskNode()) || shownInTree(guide->getRectHole()) ||
           shownInTree(guide->getCircleHole());
}

bool guidePointsInto(MainScene& main, const Node& node) {
    const NewTutorialLayer* guide = guideOf(main);
    if (!guide || !guide->getCurrentConfig() || !shownInTree(guide->getFrameSprite())) return false;
    return node.getWorldBoundingBox().contains(guide->getFrameSprite()->getWorldBoundingBox().center());
}

}  // namespace test
