/*
 * Builds the frame, the mask and the wait mark for a caller's node and returns plain pointers,
 * null where one could not be made. The wait mark's functions share its tag: addSpinner() sets it
 * and turnSpinner() checks it before it turns anything. addSpinnerOn() only works out a place and
 * scale for addSpinner().
 */
#include "Classes/View/Widget/Overlays.h"

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Widget.h"

namespace game::ui {

engine::Widget* addPanelFrame(engine::Node* parent, engine::Widget*& slot, engine::Size size) {
    addWidget(parent, slot, kPanelFrameLayout);
    if (!slot) return nullptr;
    slot->setContentSize(size);
    slot->setLocalZOrder(kPanelFrameZOrder);
    slot->setEnabled(false);
    slot->setTouchEnabled(false);
    return slot;
}

engine::ColorLayer* addMask(engine::Node* parent, engine::Size size, int32_t zOrder) {
    auto* mask = engine::ColorLayer::create(engine::colors::kBlack.withAlpha(kMaskOpacity), size);
    if (!mask) return nullptr;
    mask->setAnchorPoint(engine::anchors::kBottomLeft);
    mask->setPosition({});
    mask->setLocalZOrder(zOrder);
    mask->setVisible(false);
    // Without a parent the mask is still returned, but it hangs on no node until the caller adds
    // it.
    if (parent) parent->addChild(mask);
    return mask;
}

engine::Sprite* addSpinner(engine::Node* parent, engine::Vec2 position, engine::Vec2 scale, int32_t zOrder) {
    if (!parent) return nullptr;
    auto* spinner = engine::Sprite::createWithSpriteFrameName(kSpinnerFrame);
    if (!spinner) return nullptr;
    spinner->setAnchorPoint(engine::anchors::kMiddle);
    spinner->setPosition(position);
    spinner->setScaleX(scale.x);
    spinner->setScaleY(scale.y);
    spinner->setLocalZOrder(zOrder);
    spinner->setTag(kSpinnerTag);
    spinner->setVisible(true);
    parent->addChild(spinner);
    return spinner;
}

engine::Sprite* addSpinnerOn(engine::Node* node, float scale, int32_t zOrder) {
    if (!node) return nullptr;
    const engine::Size size = node->getContentSize();
    // A node of 100 by 60 at scale 2, asked for 0.5, gets its mark at (50, 30) with scale 1.
    return addSpinner(node, {size.width / 2, size.height / 2}, {node->getScaleX() * scale, node->getScaleY() * scale},
                      zOrder);
}

void turnSpinner(engine::Sprite* spinner) {
    if (!spinner || spinner->getTag() != kSpinnerTag) return;
    // The angle is kept from growing without end: 350 becomes 380 and is set as 20, while exactly
    // 360 stays.
    float rotation = spinner->getRotation() + kSpinnerStep;
    while (rotation > 360) rotation -= 360;
    spinner->setRotation(rotation);
}

void removeSpinner(engine::Sprite*& spinner) {
    if (spinner) spinner->removeFromParent();
    // The emptied slot makes a second call harmless.
    spinner = nullptr;
}

}  // namespace game::ui
