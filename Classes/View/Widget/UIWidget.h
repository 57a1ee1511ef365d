#pragma once

#include <string>
#include <vector>

#include "Classes/View/ScreenHelpers.h"
#include "Engine/Widgets/Widget.h"

/// The base of cells, tiles and window bodies: a widget with child widgets that it takes from the layout pools and
/// gives up with recycleWidget().
class UIWidget : public engine::Widget, public ScreenHelpers {
public:
    using engine::Widget::setVisible;
    using ScreenHelpers::setVisible;

    ~UIWidget() override;

    /// Gives up the child in the slot, which goes with its parent, and empties the slot.
    virtual void recycleWidget(engine::Widget** slot);

protected:
    /// Children of the pools. The layout loaders only ask that there is such a list; whatever a subclass puts here
    /// is given up when the widget goes.
    std::vector<engine::Widget*> poolWidgets_;
};

/// The same, but the children that it gives up go back into the pools named after them, to be taken again.
class UIPoolWidget : public engine::Widget, public ScreenHelpers {
public:
    using engine::Widget::setVisible;
    using ScreenHelpers::setVisible;

    ~UIPoolWidget() override;

    virtual void recycleWidget(engine::Widget** slot);

protected:
    std::vector<engine::Widget*> poolWidgets_;
};

/// Fills an empty slot with a widget of the named pool, hung by its lower-left corner at z-order 500, shown and left
/// to its screen's click tests.
void addWidgetFromPool(engine::Node* parent, engine::Widget** slot, const std::string& poolName, engine::Vec2 position);
