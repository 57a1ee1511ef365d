#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace forge {

/// A shown copy of a list's hidden row, added to its content under the row before: `cursor`, the top of the next row,
/// moves down by the copy's height, and the content's height grows by as much. Null when no copy can be made, which the
/// caller reports.
engine::Widget* addRowCopy(engine::Node* container, engine::Widget* shape, float& cursor, float& contentHeight);

/// A list of the forge's screens: made once, anchored at the owner's lower-left corner with the owner's width and the
/// given height, at the priority (also its z-order), and taking touches in the owner's chain. Null if it cannot be
/// made.
template <class List>
List* addList(TouchChainMiddleLayer* owner, float height, int32_t priority) {
    List* list = List::create();
    if (!list) return nullptr;
    list->setAnchorPoint({0, 0});
    list->setPosition({0, 0});
    list->setContentSize({owner->getContentSize().width, height});
    list->setTouchChainPriority(priority);
    list->setVisible(true);
    list->setTouchChainEnabled(true);
    owner->addChild(list, priority);
    owner->addTouchChainNode(list);
    return list;
}

}  // namespace forge
