/*
 * Adds, turns and removes a busy picture on a node; its tag marks it as the sprite that may be
 * turned.
 */
#include "Classes/View/Building/Layers/WaitingSprite.h"

#include "Engine/Scene/Sprite.h"

namespace {

constexpr char kFrame[] = "33567.png";
constexpr float kTurn = 30;

}  // namespace

engine::Sprite* addWaitingSprite(engine::Node* owner) {
    if (!owner) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kFrame);
    if (!sprite) return nullptr;
    const engine::Size size = owner->getContentSize();
    sprite->setAnchorPoint(engine::anchors::kMiddle);
    sprite->setPosition({size.width / 2, size.height / 2});
    sprite->setScaleX(owner->getScaleX());
    sprite->setScaleY(owner->getScaleY());
    sprite->setVisible(true);
    sprite->setTag(kWaitingSpriteTag);
    owner->addChild(sprite, kWaitingSpriteZOrder);
    return sprite;
}

void turnWaitingSprite(engine::Sprite* sprite) {
    if (!sprite || sprite->getTag() != kWaitingSpriteTag) return;
    // From 350 the sum is 380, which comes back to 20; exactly 360 is left as it is.
    float rotation = sprite->getRotation() + kTurn;
    while (rotation > 360) rotation -= 360;
    sprite->setRotation(rotation);
}

void removeWaitingSprite(engine::Sprite*& sprite) {
    if (sprite) sprite->removeFromParent();
    // The caller's pointer is cleared through the reference, so a second call does nothing.
    sprite = nullptr;
}
