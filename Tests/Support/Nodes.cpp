#include "Tests/Support/Nodes.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Widget.h"

namespace test {
namespace {

std::string colour(engine::Color c) { return fmt::format("{},{},{},{}", c.r, c.g, c.b, c.a); }

/// `origin` is where the row lies in the world; a widget's renderers lie where it does, whatever their own transform
/// says, so their place is not told (nullopt).
void collectLook(engine::Node& node, const std::optional<engine::Vec2> origin, const std::string& parentPath,
                 std::vector<std::string>& lines) {
    if (!node.isVisible() || node.getDisplayedOpacity() == 0) return;
    const std::string path = parentPath + '/' + describe(node);
    const engine::Rect box = origin ? node.getWorldBoundingBox() : node.getBoundingBox();
    const std::string place =
        origin ? fmt::format(" at {},{}", std::lround(box.minX() - origin->x), std::lround(box.minY() - origin->y))
               : "";
    // A node without size or children draws nothing, as a download's helper does that has put its picture in place.
    if (box.size.width == 0 && box.size.height == 0 && node.getChildren().empty() &&
        !dynamic_cast<engine::Label*>(&node))
        return;
    std::string line = fmt::format("{} {}{} {}x{} in {}", path, className(node), place, std::lround(box.size.width),
                                   std::lround(box.size.height), colour(node.getDisplayedColor()));
    if (auto* label = dynamic_cast<engine::Label*>(&node)) {
        line += fmt::format(" says \"{}\" in {} at {}", label->getString(), colour(label->getTextColor()),
                            label->getFontSize());
    }
    engine::SpriteFrame* frame = nullptr;
    if (auto* view = dynamic_cast<engine::ImageView*>(&node)) frame = view->getSpriteFrame();
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) frame = sprite->getSpriteFrame();
    // A picture downloaded to the profile and the same picture packed with the game look alike: told by file name.
    if (frame) line += " shows " + std::filesystem::path(frame->getName()).filename().string();
    auto* widget = dynamic_cast<engine::Widget*>(&node);
    if (widget) {
        line += widget->isBright() ? " lit" : " dimmed";
        line += widget->isEnabled() && widget->isTouchEnabled() ? " taking taps" : "";
    }
    lines.push_back(std::move(line));
    // A button's title and a text widget's letters are drawn by renderers outside the children.
    if (widget && widget->getRenderers()) collectLook(*widget->getRenderers(), std::nullopt, path, lines);
    for (engine::Node* child : node.getChildren()) collectLook(*child, origin, path, lines);
}

}  // namespace

/// The demangled name of the node's class, demangled once per class: a search by name asks it of every node of the
/// scene in every frame that it waits.
const std::string& className(const engine::Node& node) {
    // Keyed by the type's record itself, which is cheap to hash: a class whose record two libraries both hold has two
    // entries of one name.
    thread_local std::unordered_map<const std::type_info*, std::string> names;
    const std::type_info& type = typeid(node);
    auto found = names.find(&type);
    if (found == names.end()) {
        const std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
        found = names.emplace(&type, name ? name.get() : type.name()).first;
    }
    return found->second;
}

std::string describe(const engine::Node& node) { return node.getName().empty() ? className(node) : node.getName(); }

std::vector<std::string> rowLook(engine::Node& row) {
    std::vector<std::string> lines;
    collectLook(row, row.convertToWorldSpace({}), "", lines);
    std::ranges::sort(lines);
    return lines;
}

engine::Vec2 worldMiddleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

engine::Node* shownNamed(engine::Node* root, const std::string& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = shownNamed(child, name)) return found;
    }
    return nullptr;
}

}  // namespace test
