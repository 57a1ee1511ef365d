/*
 * Gives pooled child widgets up and takes them from the pool. Both base classes share the same two
 * helpers and differ in the UIPoolManager call they pass, for single slots as well as for the list
 * emptied on destruction.
 */
#include "Classes/View/Widget/UIWidget.h"

#include "Classes/Constants/Guard.h"
#include "Classes/View/UIPoolManager.h"

namespace {

constexpr int32_t kChildZOrder = 500;

// Gives each child up as `giveUp` says, then takes it off its parent.
template <class GiveUp>
void giveUpAll(const std::vector<engine::Widget*>& widgets, GiveUp giveUp) {
    for (engine::Widget* widget : widgets) {
        if (!widget) continue;
        // Handed over before the removal, since the parent may hold the last reference.
        giveUp(widget);
        widget->removeFromParent();
    }
}

template <class GiveUp>
void giveUpSlot(engine::Widget** slot, GiveUp giveUp) {
    if (!slot || !*slot) return;
    // The slot is emptied first, so code reached through the calls below already finds it null.
    engine::Widget* widget = std::exchange(*slot, nullptr);
    giveUp(widget);
    widget->removeFromParent();
}

void keepNothing(engine::Widget* widget) { UIPoolManager::getInstance()->recycleWidget(widget); }
void backToPool(engine::Widget* widget) { UIPoolManager::getInstance()->recyclePoolWidget(widget); }

}  // namespace

UIWidget::~UIWidget() { giveUpAll(poolWidgets_, keepNothing); }

void UIWidget::recycleWidget(engine::Widget** slot) { giveUpSlot(slot, keepNothing); }

UIPoolWidget::~UIPoolWidget() { giveUpAll(poolWidgets_, backToPool); }

void UIPoolWidget::recycleWidget(engine::Widget** slot) { giveUpSlot(slot, backToPool); }

void addWidgetFromPool(engine::Node* parent, engine::Widget** slot, const std::string& poolName,
                       engine::Vec2 position) {
    // An occupied slot is left alone, so repeated calls add no second child. The new widget is not
    // entered in poolWidgets_; the slot's owner must give it up.
    if (!parent || !slot || *slot) return;
    *slot = UIPoolManager::getInstance()->getPoolWidget(poolName);
    if (!VERIFY(*slot)) return;
    engine::Widget* widget = *slot;
    widget->setAnchorPoint({0, 0});
    widget->setPosition(position);
    widget->setLocalZOrder(kChildZOrder);
    widget->setVisible(true);
    widget->setEnabled(false);
    widget->setTouchEnabled(false);
    parent->addChild(widget);
}
