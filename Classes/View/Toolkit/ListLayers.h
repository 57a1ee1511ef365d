#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"

namespace game::ui {

/// The z-order and chain priority of a panel's list layer, over the panel's frame.
inline constexpr int32_t kListPriority = 400;

/// Hangs a node in a panel's touch chain where it stands: at z-order and chain priority `priority`, shown, taking
/// touches, a child of the panel and a node of its chain.
template <class Panel, class Node>
Node* hangInChain(Panel* panel, Node* node, int32_t priority) {
    node->setLocalZOrder(priority);
    node->setTouchChainPriority(priority);
    node->setVisible(true);
    node->setTouchChainEnabled(true);
    panel->addChild(node);
    panel->addTouchChainNode(node);
    return node;
}

/// Hangs a list layer in a panel as `hangInChain` does, anchored at the panel's lower left.
template <class Panel, class List>
List* hangListLayer(Panel* panel, List* list, int32_t priority) {
    list->setAnchorPoint({0, 0});
    list->setPosition({0, 0});
    return hangInChain(panel, list, priority);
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
