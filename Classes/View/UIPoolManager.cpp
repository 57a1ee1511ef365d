#include "Classes/View/UIPoolManager.h"

#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Widget.h"

UIPoolManager::~UIPoolManager() {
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
    if (!pool.empty()) {
        engine::Widget* widget = pool.front();
        pool.pop_front();
        return widget;
    }
    engine::Widget* widget = getWidget(name);
    if (!widget) return nullptr;
    widget->setName(name);
    widget->retain();
    return widget;
}

void UIPoolManager::recyclePoolWidget(engine::Widget* widget) {
    if (!widget || widget->getName().empty()) return;
    initWidgetPool(widget->getName());
    pools_.at(widget->getName())->push_back(widget);
}

void UIPoolManager::clearPoolWidget(const std::string& name) {
    const auto found = pools_.find(name);
    if (name.empty() || found == pools_.end()) return;
    Pool& pool = *found->second;
    while (!pool.empty()) {
        engine::Widget* widget = pool.front();
        pool.pop_front();
        widget->release();
    }
}
