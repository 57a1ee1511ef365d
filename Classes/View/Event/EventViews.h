#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Scene/Node.h"

namespace game::event {

/// Makes the event screen's view in `slot` once: of the size, at the screen's lower left corner, shown, drawn and
/// offered touches at `priority` in the screen's touch chain. The view in the slot, or null when it cannot be made.
template <class View>
View* addEventView(TouchChainMiddleLayer* screen, View*& slot, engine::Size size, int32_t priority) {
    if (slot) return slot;
    slot = View::create();
    if (!slot) return nullptr;
    slot->setAnchorPoint(engine::anchors::kBottomLeft);
    slot->setPosition({0, 0});
    slot->setContentSize(size);
    slot->setLocalZOrder(priority);
    slot->setTouchChainPriority(priority);
    slot->setVisible(true);
    slot->setTouchChainEnabled(true);
    screen->addChild(slot);
    screen->addTouchChainNode(slot);
    return slot;
}

}  // namespace game::event
