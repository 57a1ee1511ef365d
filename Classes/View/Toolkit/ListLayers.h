#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"

namespace game::ui {

/// The z-order and chain priority of a panel's list layer, over the panel's frame.
inline constexpr int32_t kListPriority = 400;

/// Hangs a list layer in a panel: anchored at the lower left, at z-order and chain priority `priority`, shown, taking
/// touches, a child of the panel and a node of its own chain.
template <class List>
List* hangListLayer(TouchChainMiddleLayer* panel, List* list, int32_t priority) {
    list->setAnchorPoint({0, 0});
    list->setPosition({0, 0});
    list->setLocalZOrder(priority);
    list->setTouchChainPriority(priority);
    list->setVisible(true);
    list->setTouchChainEnabled(true);
    panel->addChild(list);
    panel->addTouchChainNode(list);
    return list;
}

/// Makes a panel's list layer once, at the size that it gives itself, and hangs it in the panel.
template <class List>
List* addListLayer(TouchChainMiddleLayer* panel, List*& slot, int32_t priority = kListPriority) {
    if (slot) return slot;
    slot = List::create();
    return slot ? hangListLayer(panel, slot, priority) : nullptr;
}

/// The same, made at that size.
template <class List>
List* addListLayer(TouchChainMiddleLayer* panel, List*& slot, engine::Size size, int32_t priority = kListPriority) {
    if (slot) return slot;
    slot = List::create();
    if (!slot) return nullptr;
    slot->setContentSize(size);
    return hangListLayer(panel, slot, priority);
}

/// Shows a layer of a touch chain (a tab's list, a panel), taking touches, with its onShow(); or hides it, deaf, with
/// its onHide().
template <class Layer>
void setChainLayerShown(Layer* layer, bool shown) {
    if (!layer) return;
    layer->setVisible(shown);
    layer->setTouchChainEnabled(shown);
    shown ? layer->onShow() : layer->onHide();
}

}  // namespace game::ui
