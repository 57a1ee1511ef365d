/*
 * Stacks copies of a template row downwards while the caller carries the running position and
 * height between calls.
 */
#include "Classes/View/Building/NewIronSmith/ForgeLists.h"

#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace forge {

engine::Widget* addRowCopy(engine::Node* container, engine::Widget* shape, float& cursor, float& contentHeight) {
    engine::Widget* row = shape ? widget_clone(shape) : nullptr;
    if (!row) return nullptr;
    container->addChild(row);
    row->setVisible(true);
    const float rowHeight = row->getContentSize().height;
    // With cursor 300 and a row 80 high, the copy sits at 220, and the next one starts there.
    row->setPosition({0, cursor - rowHeight});
    cursor -= rowHeight;
    contentHeight += rowHeight;
    return row;
}

}  // namespace forge
