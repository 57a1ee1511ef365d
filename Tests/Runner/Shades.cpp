#include "Tests/Runner/Shades.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Shader/ShaderNode.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/NineSlice.h"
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

std::string drawnUnderShade(Node& node, Shade shade) {
    // A window that still grows into its place is not yet where it is drawn.
    if (!node.isVisibleInTree() || node.getScale() < 1) return {};
    const std::vector<ShownText> texts = shownTexts(node);
    if (texts.empty()) return {};
    std::vector<float> shares;
    if (shade == Shade::veil) {
        shares = sharesShown(texts);
    } else {
        std::ranges::transform(texts, std::back_inserter(shares),
                               [](const ShownText& text) { return showsThrough(text, text.ink) ? 1.f : 0.f; });
    }
    const auto dimmed = std::ranges::find_if(shares, [](float share) { return share < kShowingShare; });
    const auto showing = std::ranges::count_if(shares, [](float share) { return share >= kShowingShare; });
    if (2 * size_t(showing) > texts.size()) return {};
    return fmt::format("{} is drawn under a shade: {} of its {} texts show, \"{}\" not", describe(node), showing,
                       texts.size(), texts[size_t(dimmed - shares.begin())].label->getString());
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
