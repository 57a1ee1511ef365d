#include "Tests/Support/Nodes.h"

#include "Engine/Scene/Node.h"

namespace test {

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
