/*
 * Keeps a list of the child widgets beside the scroll view's own children and lines them up along
 * the scroll direction. Attaching and removing children keep that list in step, while changes of
 * margin, gravity or size ask for a new layout, which doLayout() carries out.
 */
#include "Engine/Widgets/ListView.h"

#include "Engine/Core/Log.h"

namespace engine {

Widget* ListView::pushBackDefaultItem() {
    if (!model_) {
        fault("The list \"%s\" has no item model", getName().c_str());
        return nullptr;
    }
    Widget* item = model_->clone();
    addChild(item);
    return item;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    requestDoLayout();
}

void ListView::doLayout() {
    // An item may have left by way of the inner container.
    std::erase_if(items_, [this](const Widget* item) { return item->getParent() != getInnerContainer(); });
    const bool vertical = getDirection() != Direction::Horizontal;
    const auto lengthOf = [&](const Widget& item) {
        // A hidden item takes up neither length nor margin, so the items after it close the gap.
        return item.isVisible() ? (vertical ? getSlotSize(item).height : getSlotSize(item).width) + margin_ : 0;
    };
    // Starts one margin short because the last item has none after it: items of 50 and 30 with a
    // margin of 10 give -10 + 60 + 40 = 90.
    float total = -margin_;
    for (const Widget* item : items_) total += lengthOf(*item);
    setInnerContainerSize(vertical ? Size(0, total) : Size(total, 0));

    float offset = 0;
    for (Widget* item : items_) {
        placeInLine(*item, vertical, getInnerContainerSize(), offset, gravity_);
        offset += lengthOf(*item);
    }
}

void ListView::attachChild(Node* child) {
    ScrollView::attachChild(child);
    if (auto* item = dynamic_cast<Widget*>(child)) items_.emplace_back(item);
}

void ListView::removeChild(Node* child, bool cleanup) {
    std::erase_if(items_, [child](const Widget* item) { return item == child; });
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildren(cleanup);
    requestDoLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    requestDoLayout();
}

void ListView::copyPropertiesFrom(const Widget& source) {
    ScrollView::copyPropertiesFrom(source);
    const auto& other = static_cast<const ListView&>(source);
    // The copy shares the model widget itself; it is not cloned.
    model_ = other.model_;
    margin_ = other.margin_;
    gravity_ = other.gravity_;
}

}  // namespace engine
