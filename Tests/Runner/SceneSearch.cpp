#include "Tests/Runner/SceneSearch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <sstream>
#include <unordered_map>

#include <GLES2/gl2.h>

#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Shader/ShaderNode.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Surface.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/PanZoomView.h"
#include "Engine/Widgets/ScrollView.h"

using namespace engine;

namespace test {
namespace {

/// Points of ink that may be lost at an edge without anyone noticing.
constexpr float kClipSlack = 1.5f;
/// Of 255. A modal backdrop lets less than this through.
constexpr int kLeastContrast = 160;
/// Of 255: a pixel of a text under a veil that lets this much through still shows, as under a glow that pulses over
/// a button; a modal backdrop lets less through.
constexpr int kLeastShowing = 96;

/// The matches under `node`, from back to front.
void collectMatches(const Node& node, const std::string& name, std::vector<Node*>& matches) {
    for (Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == name || className(*child) == name) matches.push_back(child);
        collectMatches(*child, name, matches);
    }
}

/// A rectangle of the world that a node confines its children to, and the way that they move through it.
struct Window {
    Rect rect;
    bool scrollsAcross = false;
    bool scrollsDown = false;
};

Window scrollingWindow(const Rect& rect, ScrollDirection direction) {
    return {rect, direction != ScrollDirection::Vertical, direction != ScrollDirection::Horizontal};
}

std::optional<Window> windowOf(Node& node, const Transform& toWorld) {
    const Rect box = toWorld.apply(Rect({}, node.getContentSize()));
    // A view that does not clip draws its inner container whole, as a row of pages that peek in beside the one shown.
    if (auto* view = dynamic_cast<ScrollView*>(&node)) {
        if (!view->isClippingEnabled()) return std::nullopt;
        return scrollingWindow(box, view->getDirection());
    }
    if (auto* view = dynamic_cast<PanZoomView*>(&node))
        return scrollingWindow(view->getViewRect(), view->getDirection());
    if (auto* ticker = dynamic_cast<ClippingRectNode*>(&node)) {
        return scrollingWindow(toWorld.apply(ticker->getClippingRegion()), ScrollDirection::Both);
    }
    if (auto* panel = dynamic_cast<Layout*>(&node); panel && panel->isClippingEnabled()) return Window{box};
    return std::nullopt;
}

void confine(ShownText& text, const Window& window) {
    const Rect kept = text.ink.intersection(window.rect);
    text.clipped |= !window.scrollsAcross && text.ink.size.width - kept.size.width > kClipSlack;
    text.clipped |= !window.scrollsDown && text.ink.size.height - kept.size.height > kClipSlack;
    text.ink = kept;
}

/// `rootToWorld` places the node's tree: a widget's renderers are a tree of their own, which `holder` holds.
void collectTexts(Node& node, const Transform& rootToWorld, const std::string& owner, std::vector<ShownText>& texts,
                  Node* holder = nullptr) {
    if (!node.isVisible()) return;
    const std::string& name = node.getName().empty() ? owner : node.getName();
    const Transform toWorld = rootToWorld * node.getNodeToWorldTransform();
    const size_t first = texts.size();

    if (auto* label = dynamic_cast<Label*>(&node); label && label->getDisplayedOpacity() > 0) {
        texts.push_back({label, name, toWorld, toWorld.apply(label->getInkBounds()), false, holder ? holder : label});
    }
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && widget->getRenderers()) {
        collectTexts(*widget->getRenderers(), toWorld, name, texts, holder ? holder : widget);
    }
    // Of a page view only the page turned to is read: those beside it show a sliver at most, and a player reads none.
    const auto* pages = dynamic_cast<PageView*>(&node);
    const Widget* turnedTo = pages ? pages->getPage(pages->getCurrentPageIndex()) : nullptr;
    for (Node* child : node.getChildren()) {
        if (pages && dynamic_cast<Widget*>(child) && child != turnedTo) continue;
        collectTexts(*child, rootToWorld, name, texts, holder);
    }

    if (const auto window = windowOf(node, toWorld)) {
        for (ShownText& text : std::span(texts).subspan(first)) confine(text, *window);
    }
}

/// Puts a patch of colour over the region of the text, in its place in the drawing order; null without a region.
Node* addPatch(const ShownText& text, const Rect& region, Color color) {
    const Rect local = text.toWorld.inverse().apply(region);
    auto* patch = ColorLayer::create(color, local.size);
    patch->setPosition(local.origin);
    patch->setGlobalZOrder(text.label->getGlobalZOrder());
    text.label->addChild(patch);
    return patch;
}

/// The green of each pixel of `box` (whole pixels of the surface, rows from the bottom) as drawn now.
std::vector<uint8_t> readGreens(const PixelRect& box) {
    // The audit reads a box or two for each text of a picture: one buffer serves them all, rather than fresh memory
    // of a screen's size each time.
    thread_local std::vector<uint8_t> rgba;
    rgba.resize(size_t(box.width) * size_t(box.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, Director::getInstance()->getSurface()->getFramebuffer());
    glReadPixels(box.x, box.y, box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> greens(rgba.size() / 4);
    for (size_t pixel = 0; pixel < greens.size(); ++pixel) greens[pixel] = rgba[pixel * 4 + 1];
    return greens;
}

/// The green of each pixel of `box`, drawn with a patch of colour where the text is in the drawing order. Only the box
/// is drawn and read back: a text is small beside the screen.
std::vector<uint8_t> greensWithPatch(const ShownText& text, const Rect& region, Color color, const PixelRect& box) {
    Node* patch = addPatch(text, region, color);
    Director::getInstance()->drawScene(box);
    patch->removeFromParent();
    return readGreens(box);
}

}  // namespace

bool isNamedAsButton(const std::string& name) {
    const auto startsWith = [&](std::string_view prefix) {
        return name.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), name.begin(),
                          [](char lower, unsigned char letter) { return std::tolower(letter) == lower; });
    };
    return startsWith("button") || startsWith("btn");
}

Node* findVisible(const std::string& path) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || describe(*scene) == path) return scene;
    std::vector<Node*> matches{scene};
    std::istringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        for (Node* parent : std::exchange(matches, {})) collectMatches(*parent, name, matches);
    }
    return matches.empty() ? nullptr : matches.back();
}

std::vector<ShownText> shownTexts(Node& root) {
    std::vector<ShownText> texts;
    collectTexts(root, Transform(), describe(root), texts);
    std::erase_if(texts, [](const ShownText& text) { return text.ink.isEmpty(); });
    return texts;
}

bool holdsText(Node& root, const std::function<bool(std::string_view)>& matches) {
    if (!root.isVisible()) return false;
    if (auto* label = dynamic_cast<Label*>(&root); label && matches(label->getString())) return true;
    if (auto* widget = dynamic_cast<Widget*>(&root); widget && widget->getRenderers()) {
        if (holdsText(*widget->getRenderers(), matches)) return true;
    }
    return std::ranges::any_of(root.getChildren(), [&](Node* child) { return holdsText(*child, matches); });
}

namespace {

/// The whole pixels of the surface that `region` touches, as rows from the bottom; only those wholly inside it with
/// `inside`, where there are any.
PixelRect pixelsOf(const Rect& region, bool inside) {
    Surface* surface = Director::getInstance()->getSurface();
    if (!surface) return {};
    const Size screen = surface->getSize();
    const Rect seen = region.intersection(Rect(0, 0, screen.width, screen.height));
    const auto outer = [&] {
        const auto left = int32_t(seen.minX()), bottom = int32_t(seen.minY());
        return PixelRect{left, bottom, int32_t(std::ceil(seen.maxX())) - left,
                         int32_t(std::ceil(seen.maxY())) - bottom};
    };
    if (!inside) return outer();
    const auto left = int32_t(std::ceil(seen.minX())), bottom = int32_t(std::ceil(seen.minY()));
    const PixelRect box{left, bottom, int32_t(seen.maxX()) - left, int32_t(seen.maxY()) - bottom};
    return box.width > 0 && box.height > 0 ? box : outer();
}

}  // namespace

// Asking the pixels gives the right answer for any cover: pictures with holes, stencils, other cameras.
bool showsThrough(const ShownText& text, const Rect& region) {
    const PixelRect box = pixelsOf(region, false);
    if (box.width <= 0 || box.height <= 0) return false;
    const std::vector<uint8_t> dark = greensWithPatch(text, region, colors::kBlack, box);
    const std::vector<uint8_t> light = greensWithPatch(text, region, colors::kWhite, box);
    for (size_t pixel = 0; pixel < dark.size(); ++pixel) {
        if (light[pixel] - dark[pixel] >= kLeastContrast) return true;
    }
    return false;
}

std::vector<int> lightThrough(Node& node, const Transform& toWorld, const Rect& region) {
    const PixelRect box = pixelsOf(region, false);
    if (box.width <= 0 || box.height <= 0 || !Director::getInstance()->getSurface()) return {};
    const auto drawnWith = [&](Color color) {
        const Rect local = toWorld.inverse().apply(region);
        auto* patch = ColorLayer::create(color, local.size);
        patch->setPosition(local.origin);
        patch->setGlobalZOrder(node.getGlobalZOrder());
        node.addChild(patch);
        Director::getInstance()->drawScene(box);
        patch->removeFromParent();
        return readGreens(box);
    };
    const std::vector<uint8_t> dark = drawnWith(colors::kBlack);
    const std::vector<uint8_t> light = drawnWith(colors::kWhite);
    std::vector<int> through(dark.size());
    for (size_t pixel = 0; pixel < dark.size(); ++pixel) through[pixel] = std::max(0, light[pixel] - dark[pixel]);
    return through;
}

namespace {

/// The screens: layers other than plain colour, and the windows that a screen opens over itself at the windows'
/// order, as a player tells one window from the next.
bool isScreen(const Node& node) {
    if (node.getLocalZOrder() == game::ui::kWindowZOrder) return true;
    return dynamic_cast<const Layer*>(&node) && !dynamic_cast<const ColorLayer*>(&node);
}

/// The visible screens under `node` in drawing order, each after those that hold it.
void collectScreens(Node& node, std::vector<Node*>& screens) {
    for (Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (isScreen(*child)) screens.push_back(child);
        collectScreens(*child, screens);
    }
}

bool holds(const Node& outer, const Node* inner) {
    for (; inner; inner = inner->getParent())
        if (inner == &outer) return true;
    return false;
}

/// Whether the guide darkens the screen but for its target: then its tip belongs to the step, as a window's text.
bool darkensTheScreen(const NewTutorialLayer& guide) {
    const std::initializer_list<const Node*> parts{guide.getMaskNode(), guide.getRectHole(), guide.getCircleHole()};
    return std::ranges::any_of(parts, [](const Node* part) { return part && part->isVisible(); });
}

/// What of a screen drawn after a text is put away to see the text as its own screen draws it. The guide's tip, shown
/// without a shade, is no window: the player reads the screen under it, may open any screen while it talks, or looks
/// for the button that its arrow points at, and it stands over that screen as a part of it, so the rest of the guide
/// goes and the tip stays.
void putAwayOver(Node* screen, std::vector<Node*>& away) {
    const auto* guide = dynamic_cast<const NewTutorialLayer*>(screen);
    const Node* tip = guide ? guide->getTipPanel() : nullptr;
    if (!tip || !tip->isVisible() || darkensTheScreen(*guide)) {
        away.push_back(screen);
        return;
    }
    for (Node* child : screen->getChildren())
        if (child != tip) away.push_back(child);
}

/// A whole pixel of a text's ink, and whether it shows.
struct InkPixel {
    int32_t x, y;
    bool shown;
};

/// What a drawing costs beyond its pixels, as so many pixels more: going through the scene and handing it to the
/// driver. Texts near one another are drawn in one box where that costs less than a box each.
constexpr int64_t kPixelsPerDrawing = 10'000;

int64_t areaOf(const PixelRect& box) { return int64_t(box.width) * int64_t(box.height); }

PixelRect unite(const PixelRect& one, const PixelRect& other) {
    const int32_t left = std::min(one.x, other.x), bottom = std::min(one.y, other.y);
    const int32_t right = std::max(one.x + one.width, other.x + other.width);
    const int32_t top = std::max(one.y + one.height, other.y + other.height);
    return {left, bottom, right - left, top - bottom};
}

/// Boxes that hold the given ones, none of them empty: two are joined where the joint box costs less to draw than the
/// two apart. `holder` tells which of them holds each given one.
std::vector<PixelRect> drawingBoxes(std::span<const PixelRect> boxes, std::vector<size_t>& holder) {
    std::vector<PixelRect> joint(boxes.begin(), boxes.end());
    std::vector<size_t> into(boxes.size());
    std::iota(into.begin(), into.end(), size_t(0));
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t one = 0; one < joint.size() && !joined; ++one) {
            for (size_t other = one + 1; other < joint.size() && !joined; ++other) {
                const PixelRect both = unite(joint[one], joint[other]);
                if (areaOf(both) > areaOf(joint[one]) + areaOf(joint[other]) + kPixelsPerDrawing) continue;
                joint[one] = both;
                joint.erase(joint.begin() + std::ptrdiff_t(other));
                for (size_t& at : into) {
                    if (at == other)
                        at = one;
                    else if (at > other)
                        --at;
                }
                joined = true;
            }
        }
    }
    holder = std::move(into);
    return joint;
}

/// For each of the texts, the share of the whole pixels of its ink that show, with a patch over each of them; with
/// `pixels`, each text's pixels too, in an order that depends only on `which`.
void countShares(std::span<const ShownText> texts, const std::vector<size_t>& which, std::vector<float>& shares,
                 std::vector<std::vector<InkPixel>>* pixels = nullptr) {
    // Only boxes round the texts' pixels are drawn and read: a pixel shows the same in any box that holds it.
    std::vector<size_t> drawnTexts;
    std::vector<PixelRect> textBoxes;
    for (const size_t i : which) {
        const PixelRect box = pixelsOf(texts[i].ink, false);
        if (box.width <= 0 || box.height <= 0) continue;
        drawnTexts.push_back(i);
        textBoxes.push_back(box);
    }
    std::vector<size_t> holder;
    const std::vector<PixelRect> boxes = drawingBoxes(textBoxes, holder);
    // All at once; where two overlap, the one's patch would pass for the other's, and those pixels are not counted.
    const auto greensWithPatches = [&](Color color, const PixelRect& drawn) {
        std::vector<Node*> patches;
        for (const size_t i : which) patches.push_back(addPatch(texts[i], texts[i].ink, color));
        Director::getInstance()->drawScene(drawn);
        for (Node* patch : patches) patch->removeFromParent();
        return readGreens(drawn);
    };
    std::vector<std::vector<uint8_t>> dark, light;
    for (const PixelRect& box : boxes) {
        dark.push_back(greensWithPatches(colors::kBlack, box));
        light.push_back(greensWithPatches(colors::kWhite, box));
    }
    for (const size_t i : which) {
        // Pixels at the edge of the ink are only partly the text's: they would count as covered.
        const PixelRect box = pixelsOf(texts[i].ink, true);
        const auto drawnAt = std::ranges::find(drawnTexts, i);
        const size_t at = drawnAt == drawnTexts.end() ? 0 : holder[size_t(drawnAt - drawnTexts.begin())];
        std::vector<Rect> others;
        for (const size_t other : which) {
            if (other != i && texts[other].ink.intersects(texts[i].ink)) others.push_back(texts[other].ink);
        }
        size_t shown = 0, all = 0;
        for (int32_t y = box.y; y < box.y + box.height; ++y) {
            for (int32_t x = box.x; x < box.x + box.width; ++x) {
                const Rect pixel(float(x), float(y), 1, 1);
                if (std::ranges::any_of(others, [&](const Rect& ink) { return ink.intersects(pixel); })) continue;
                const PixelRect& drawn = boxes[at];
                const size_t index = size_t(y - drawn.y) * size_t(drawn.width) + size_t(x - drawn.x);
                const bool shows = light[at][index] - dark[at][index] >= kLeastShowing;
                if (pixels) (*pixels)[i].push_back({x, y, shows});
                shown += shows;
                ++all;
            }
        }
        shares[i] = all == 0 ? 0 : float(shown) / float(all);
    }
}

}  // namespace

namespace {

/// How far a list's content can still move towards each side of its view, in points: what it holds beyond the view's
/// edge on that side. The offsets run from the view size less the content (the far end shown) to zero (the near end).
struct Slack {
    float left = 0, right = 0, below = 0, above = 0;
    /// The list's view, on the screen.
    Rect view;
};

Slack slackOf(Vec2 offset, Vec2 least, ScrollDirection direction) {
    Slack slack;
    if (direction != ScrollDirection::Vertical) {
        slack.left = std::max(0.f, -offset.x);
        slack.right = std::max(0.f, offset.x - least.x);
    }
    if (direction != ScrollDirection::Horizontal) {
        slack.below = std::max(0.f, -offset.y);
        slack.above = std::max(0.f, offset.y - least.y);
    }
    return slack;
}

/// The innermost list between the text and its screen that holds more than it shows, with how far it can scroll.
std::optional<std::pair<Node*, Slack>> scrollingListOf(const ShownText& text, const Node* screen) {
    for (Node* node = text.node ? text.node->getParent() : nullptr; node && node != screen; node = node->getParent()) {
        std::optional<Slack> slack;
        if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
            const Vec2 shown = scroll->getContentSize().toVec2();
            slack = slackOf(scroll->getInnerContainerPosition(), shown - scroll->getInnerContainerSize().toVec2(),
                            scroll->getDirection());
            slack->view = scroll->getNodeToWorldTransform().apply(Rect({}, scroll->getContentSize()));
        } else if (auto* pan = dynamic_cast<PanZoomView*>(node)) {
            slack = slackOf(pan->getContentOffset(), pan->minContainerOffset(), pan->getDirection());
            slack->view = pan->getViewRect();
        }
        if (slack && std::max({slack->above, slack->below, slack->left, slack->right}) > kClipSlack)
            return std::pair(node, *slack);
    }
    return std::nullopt;
}

/// What is drawn after the node, and after each node that holds it, and shows.
std::vector<Node*> drawnAfter(Node* node) {
    std::vector<Node*> after;
    for (; node && node->getParent(); node = node->getParent()) {
        bool later = false;
        for (Node* sibling : node->getParent()->getChildren()) {
            later |= sibling == node;
            if (later && sibling != node && sibling->isVisible()) after.push_back(sibling);
        }
    }
    return after;
}

/// Whether what hides some of the text is a line through its middle, as through an old price: it leaves the top and
/// the foot of every letter, and the text reads through it.
bool isStruckThrough(const ShownText& text, std::span<const InkPixel> pixels) {
    const float low = text.ink.minY() + text.ink.size.height / 4, high = text.ink.maxY() - text.ink.size.height / 4;
    bool hidden = false;
    for (const InkPixel& pixel : pixels) {
        if (pixel.shown) continue;
        hidden = true;
        if (float(pixel.y) < low || float(pixel.y) + 1 > high) return false;
    }
    return hidden;
}

/// Whether the list can bring the text out from under what lies over it from outside the list: the pixels that only
/// that hides lie on a side of the text where the list holds more.
bool scrollsOutFromUnder(const ShownText& text, const Slack& slack, std::span<const InkPixel> plain,
                         std::span<const InkPixel> inner) {
    Vec2 sum;
    size_t count = 0;
    for (size_t at = 0; at < plain.size() && at < inner.size(); ++at) {
        if (plain[at].shown || !inner[at].shown) continue;
        sum = sum + Vec2(float(plain[at].x) + 0.5f, float(plain[at].y) + 0.5f);
        ++count;
    }
    if (count == 0) return true;
    Vec2 side = Vec2(sum.x / float(count), sum.y / float(count)) - text.ink.center();
    // Hidden all round its middle, the text lies under the edge of the view that it is nearest to.
    if (std::abs(side.x) < text.ink.size.width / 4 && std::abs(side.y) < text.ink.size.height / 4) {
        const Vec2 fromMiddle = text.ink.center() - slack.view.center();
        side = {fromMiddle.x / std::max(slack.view.size.width, 1.f),
                fromMiddle.y / std::max(slack.view.size.height, 1.f)};
    }
    // A list that scrolls one way only has its edges across that way.
    const bool acrossOnly = slack.above + slack.below == 0, downOnly = slack.left + slack.right == 0;
    const bool vertical = downOnly || (!acrossOnly && std::abs(side.y) >= std::abs(side.x));
    const float room = vertical ? (side.y < 0 ? slack.below : slack.above) : (side.x < 0 ? slack.left : slack.right);
    return room > kClipSlack;
}

}  // namespace

std::vector<float> sharesShown(std::span<const ShownText> texts) {
    std::vector<float> shares(texts.size(), 0.f);
    if (!Director::getInstance()->getSurface() || texts.empty()) return shares;
    std::vector<size_t> all(texts.size());
    std::iota(all.begin(), all.end(), size_t(0));
    countShares(texts, all, shares);
    return shares;
}

std::vector<float> sharesShownInOwnScreen(std::span<const ShownText> texts) {
    std::vector<float> shares(texts.size(), 0.f);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!Director::getInstance()->getSurface() || !scene || texts.empty()) return shares;
    std::vector<Node*> screens{scene};
    collectScreens(*scene, screens);
    // Each text belongs to the innermost screen that holds it: the last in drawing order.
    std::vector<std::vector<size_t>> members(screens.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        size_t owner = 0;
        for (size_t at = 0; at < screens.size(); ++at)
            if (holds(*screens[at], texts[i].node)) owner = at;
        members[owner].push_back(i);
    }
    for (size_t at = 0; at < screens.size(); ++at) {
        if (members[at].empty()) continue;
        // The screens drawn after it are put away for the drawing, those that it holds with the rest: a layer drawn
        // after a text is a window over it.
        const auto counted = [&](const std::vector<Node*>& alsoAway, std::vector<float>& into,
                                 std::vector<std::vector<InkPixel>>* pixels) {
            std::vector<Node*> hidden;
            for (size_t later = at + 1; later < screens.size(); ++later) putAwayOver(screens[later], hidden);
            std::ranges::copy(alsoAway, std::back_inserter(hidden));
            std::erase_if(hidden, [](Node* node) { return !node->isVisible(); });
            for (Node* node : hidden) node->setVisible(false);
            countShares(texts, members[at], into, pixels);
            for (Node* node : hidden) node->setVisible(true);
        };
        std::vector<std::vector<InkPixel>> plain(texts.size());
        counted({}, shares, &plain);
        for (const size_t i : members[at]) {
            if (isStruckThrough(texts[i], plain[i])) shares[i] = 1;
        }
        // What lies over a list from outside it is the list's edge, from under which the player scrolls a text that
        // the list can still move away from it: such a text is counted with that put away too, a list at a time.
        std::map<Node*, std::pair<Slack, std::vector<size_t>>> byList;
        for (const size_t i : members[at]) {
            if (shares[i] >= 1) continue;
            if (const auto list = scrollingListOf(texts[i], screens[at])) {
                auto& entry = byList[list->first];
                entry.first = list->second;
                entry.second.push_back(i);
            }
        }
        for (const auto& [list, entry] : byList) {
            std::vector<float> inner(texts.size(), 0.f);
            std::vector<std::vector<InkPixel>> innerPixels(texts.size());
            counted(drawnAfter(list), inner, &innerPixels);
            for (const size_t i : entry.second) {
                if (scrollsOutFromUnder(texts[i], entry.first, plain[i], innerPixels[i])) shares[i] = inner[i];
            }
        }
    }
    return shares;
}

}  // namespace test
