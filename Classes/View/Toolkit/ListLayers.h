#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"

namespace game::ui {

/// Makes a panel's list layer once, at the size that it gives itself: anchored at the lower left, at z-order and
/// chain priority `priority`, shown, taking touches, a child of the panel and a node of its own chain.
template <class List>
List* addListLayer(TouchChainMiddleLayer* panel, List*& slot, int32_t priority = 400) {
    if (slot) return slot;
    slot = List::create();
    if (!slot) return nullptr;
    slot->setAnchorPoint({0, 0});
    slot->setPosition({0, 0});
    slot->setLocalZOrder(priority);
    slot->setTouchChainPriority(priority);
    slot->setVisible(true);
    slot->setTouchChainEnabled(true);
    panel->addChild(slot);
    panel->addTouchChainNode(slot);
    return slot;
}

/// The same, made at that size.
template <class List>
List* addListLayer(TouchChainMiddleLayer* panel, List*& slot, engine::Size size, int32_t priority = 400) {
    if (slot) return slot;
    if (!addListLayer(panel, slot, priority)) return nullptr;
    slot->setContentSize(size);
    return slot;
}

}  // namespace game::ui
