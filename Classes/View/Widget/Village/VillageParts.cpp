/*
 * Helpers for building, hit-testing and labelling the city's sprites and for reading a plot's sign
 * position; they share no state, and positionSign builds on signNumbers.
 */
#include "Classes/View/Widget/Village/VillageParts.h"

#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Constants/Strings.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ImageView.h"

engine::Widget* imageBubble(const std::string& picture) {
    auto* holder = engine::Widget::create();
    holder->setAnchorPoint(engine::anchors::kMiddleBottom);
    auto* image = engine::ImageView::create();
    image->setName("image");
    game::ui::doSetImage(image, picture);
    image->setAnchorPoint(engine::anchors::kMiddleBottom);
    holder->addChild(image);
    return holder;
}

bool isHit(engine::Sprite* sprite, engine::Touch* touch) {
    // A null sprite or touch, or a hidden sprite, is simply a miss, so callers need not check
    // first.
    if (!sprite || !touch || !sprite->isVisible()) return false;
    const engine::Vec2 local = sprite->convertToNodeSpace(touch->getLocation());
    // The rectangle is tested in the sprite's own space, from its corner at zero, before the
    // picture itself is asked.
    if (!engine::Rect({}, sprite->getContentSize()).contains(local)) return false;
    return ui_sprite_is_clicked(sprite, touch);
}

std::string mapPointText(engine::Vec2 point) {
    // The casts cut toward zero: 12.9,-0.5 gives "12,0".
    return std::to_string(static_cast<int32_t>(point.x)) + "," + std::to_string(static_cast<int32_t>(point.y));
}

std::vector<float> signNumbers(const BuildingPosition& plot) {
    if (plot.getPositionSign().empty()) return {};
    return getFloatVectorFromString(plot.getPositionSign(), ";");
}

std::optional<engine::Vec2> positionSign(const BuildingPosition& plot) {
    const std::vector<float> numbers = signNumbers(plot);
    // One number or three count as no position at all.
    if (numbers.size() != 2) return std::nullopt;
    return engine::Vec2{numbers[0], numbers[1]};
}
