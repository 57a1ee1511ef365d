#include "Classes/View/Building/AvatarHall/AvatarHallPopup.h"

#include "Classes/Constants/ui/WidgetUtil.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Widget.h"

namespace avatar_hall {

namespace {

constexpr uint8_t kMaskAlpha = 200;
constexpr int32_t kMaskZOrder = 9998;
constexpr int32_t kWindowZOrder = 9999;
constexpr float kSpinnerStep = 30;

}  // namespace

engine::ColorLayer* addMask(engine::Node* layer) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* mask = engine::ColorLayer::create(engine::Color{0, 0, 0, kMaskAlpha}, visible);
    mask->setLocalZOrder(kMaskZOrder);
    mask->setVisible(false);
    layer->addChild(mask);
    return mask;
}

void showWindow(engine::Node* layer, engine::Widget*& window, const std::string& layout, engine::Node* mask) {
    if (!window) addWidget(layer, window, layout);
    if (!window) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    window->setAnchorPoint(engine::anchors::kMiddle);
    window->setPosition({visible.width * 0.5f, visible.height * 0.55f});
    window->setLocalZOrder(kWindowZOrder);
    window->setVisible(true);
    if (mask) mask->setVisible(true);
}

engine::Sprite* addSpinner(engine::Node* parent, engine::Vec2 position, engine::Vec2 scale) {
    if (!parent) return nullptr;
    auto* spinner = engine::Sprite::createWithSpriteFrameName("33567.png");
    if (!spinner) return nullptr;
    spinner->setAnchorPoint(engine::anchors::kMiddle);
    spinner->setPosition(position);
    spinner->setScaleX(scale.x);
    spinner->setScaleY(scale.y);
    spinner->setLocalZOrder(kSpinnerZOrder);
    spinner->setTag(kSpinnerTag);
    spinner->setVisible(true);
    parent->addChild(spinner);
    return spinner;
}

void turnSpinner(engine::Sprite* spinner) {
    if (!spinner || spinner->getTag() != kSpinnerTag) return;
    float rotation = spinner->getRotation() + kSpinnerStep;
    while (rotation > 360) rotation -= 360;
    spinner->setRotation(rotation);
}

}  // namespace avatar_hall
