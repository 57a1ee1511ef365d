#include "Classes/View/UIPoolManager.h"

#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The child of `parent` that stands where `model` stands among the children of the widget as read: of its name, and
/// as many of that name before it.
engine::Node* counterpart(const engine::Node& parent, const engine::Node& modelParent, const engine::Node& model) {
    size_t before = 0;
    for (const engine::Node* other : modelParent.getChildren()) {
        if (other == &model) break;
        if (other->getName() == model.getName()) ++before;
    }
    for (engine::Node* child : parent.getChildren()) {
        if (child->getName() == model.getName() && before-- == 0) return child;
    }
    return nullptr;
}

/// Each child of the node takes every property that its counterpart has as read, a widget through its own class's
/// copy; a child that the code added keeps its own. `lit`: whether buttons are lit again too, as they are in a widget
/// that the pool hands out again.
void restoreLook(engine::Node& node, const engine::Node& model, bool lit) {
    for (const engine::Node* modelChild : model.getChildren()) {
        engine::Node* child = counterpart(node, model, *modelChild);
        if (!child) continue;
        auto* widget = dynamic_cast<engine::Widget*>(child);
        const auto* modelWidget = dynamic_cast<const engine::Widget*>(modelChild);
        if (!widget || !modelWidget || !widget->takePropertiesOf(*modelWidget, lit)) {
            child->setVisible(modelChild->isVisible());
            child->setPosition(modelChild->getPosition());
            child->setColor(modelChild->getColor());
            child->setOpacity(modelChild->getOpacity());
        }
        restoreLook(*child, *modelChild, lit);
    }
}

}  // namespace

UIPoolManager::~UIPoolManager() { clearPoolWidgets(); }

void UIPoolManager::clearPoolWidgets() {
    for (const auto& [name, pool] : pools_) clearPoolWidget(name);
}

engine::Widget* UIPoolManager::getWidget(const std::string& name) {
    return engine::LayoutReader::getInstance()->read("ui/" + name + ".csb");
}

void UIPoolManager::recycleWidget(engine::Widget*) {}

void UIPoolManager::initWidgetPool(const std::string& name) {
    if (!pools_.contains(name)) pools_.emplace(name, std::make_shared<Pool>());
}

engine::Widget* UIPoolManager::getPoolWidget(const std::string& name) {
    initWidgetPool(name);
    Pool& pool = *pools_.at(name);
    if (!pool.widgets.empty()) {
        engine::Widget* widget = pool.widgets.front();
        pool.widgets.pop_front();
        restore(widget, true);
        return widget;
    }
    engine::Widget* widget = getWidget(name);
    if (!widget) return nullptr;
    pool.read = true;
    widget->setName(name);
    widget->retain();
    return widget;
}

void UIPoolManager::restorePoolWidget(engine::Widget* widget) { restore(widget, false); }

void UIPoolManager::restore(engine::Widget* widget, bool lit) {
    if (!widget) return;
    const auto found = pools_.find(widget->getName());
    if (found == pools_.end()) return;
    Pool& pool = *found->second;
    if (!pool.read) return;
    if (!pool.asRead) pool.asRead = getWidget(widget->getName());
    if (pool.asRead) restoreLook(*widget, *pool.asRead, lit);
}

void UIPoolManager::recyclePoolWidget(engine::Widget* widget) {
    if (!widget || widget->getName().empty()) return;
    initWidgetPool(widget->getName());
    pools_.at(widget->getName())->widgets.push_back(widget);
}

void UIPoolManager::clearPoolWidget(const std::string& name) {
    const auto found = pools_.find(name);
    if (name.empty() || found == pools_.end()) return;
    Pool& pool = *found->second;
    while (!pool.widgets.empty()) {
        engine::Widget* widget = pool.widgets.front();
        pool.widgets.pop_front();
        widget->release();
    }
}
