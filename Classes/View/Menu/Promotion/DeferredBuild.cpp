#include "Classes/View/Menu/Promotion/DeferredBuild.h"

#include "Engine/Scene/Sprite.h"

namespace {

constexpr char kSpinnerFrame[] = "33567.png";
constexpr float kTurn = 30;

}  // namespace

void DeferredBuild::refreshView(engine::Node* owner) {
    refreshPending = true;
    // A refresh while one is pending replaces the picture rather than leaving the first one turning for ever.
    if (loadingSprite) loadingSprite->removeFromParent();
    loadingSprite = engine::Sprite::createWithSpriteFrameName(kSpinnerFrame);
    if (!loadingSprite || !owner) return;
    const engine::Size size = owner->getContentSize();
    loadingSprite->setAnchorPoint(engine::anchors::kMiddle);
    loadingSprite->setPosition({size.width / 2, size.height / 2});
    loadingSprite->setScaleX(owner->getScaleX());
    loadingSprite->setScaleY(owner->getScaleY());
    loadingSprite->setVisible(true);
    loadingSprite->setTag(kSpinnerTag);
    owner->addChild(loadingSprite, kSpinnerZOrder);
}

bool DeferredBuild::update() {
    if (refreshPending && loadingSprite && loadingSprite->getTag() == kSpinnerTag) {
        float rotation = loadingSprite->getRotation() + kTurn;
        while (rotation > 360) rotation -= 360;
        loadingSprite->setRotation(rotation);
    }
    if (!refreshPending) {
        done();
        return false;
    }
    return --refreshDelayFrames <= 0;
}

void DeferredBuild::done() {
    refreshPending = false;
    if (loadingSprite) loadingSprite->removeFromParent();
    loadingSprite = nullptr;
}
