/*
 * Finds named widgets below a parent and decides whether a touch lands on them. The typed lookups
 * share one template that answers a null parent with null, and ui_is_clicked takes null, so the
 * result of a lookup can be passed straight into it. Two of the tests look past the box at the
 * alpha under the finger: one draws the sprite into a small target, the other loads the picture
 * file. Nothing is kept between calls, though the sprite test moves its sprite for a moment and
 * puts it back.
 */
#include "Classes/View/Toolkit/Widgets.h"

#include <cmath>
#include <optional>

#include "Classes/Constants/Guard.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/RenderTarget.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

using engine::Vec2;

namespace {

// The band of a tab row in which its buttons lie, in the row's own space.
constexpr engine::Rect kTabBand{0, 46, 640, 156};

template <class T>
T* childOf(engine::Widget* parent, std::string_view name) {
    return parent ? parent->findWidget<T>(name) : nullptr;
}

// The touch in the node's space, from its lower-left corner for the anchors that pictures are hung by.
Vec2 cornerPoint(const engine::Node* node, const engine::Touch* touch) {
    Vec2 point = node->convertTouchToNodeSpaceAR(touch);
    const Vec2 anchor = node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    // The converted point is measured from the anchor, so the anchor's offset is added back. In a
    // 100 by 40 node anchored at (0.5, 0.5), a touch at (-50, -20) becomes (0, 0). An anchor at
    // (0, 0) needs no shift, and other anchors get none, so their point stays relative to the
    // anchor.
    if (anchor == Vec2(0.5f, 0)) {
        point += Vec2(size.width * 0.5f, 0);
    } else if (anchor == Vec2(0.5f, 0.5f)) {
        point += Vec2(size.width * 0.5f, size.height * 0.5f);
    }
    return point;
}

}  // namespace

engine::Widget* ui_get_child_widget(engine::Widget* parent, std::string_view name) {
    return childOf<engine::Widget>(parent, name);
}
engine::Text* ui_get_child_text(engine::Widget* parent, std::string_view name) {
    return childOf<engine::Text>(parent, name);
}
engine::Button* ui_get_child_button(engine::Widget* parent, std::string_view name) {
    return childOf<engine::Button>(parent, name);
}
engine::ImageView* ui_get_child_imageview(engine::Widget* parent, std::string_view name) {
    return childOf<engine::ImageView>(parent, name);
}
engine::Layout* ui_get_child_layout(engine::Widget* parent, std::string_view name) {
    return childOf<engine::Layout>(parent, name);
}
engine::LoadingBar* ui_get_child_loadingbar(engine::Widget* parent, std::string_view name) {
    return childOf<engine::LoadingBar>(parent, name);
}
engine::ScrollView* ui_get_child_scrollview(engine::Widget* parent, std::string_view name) {
    return childOf<engine::ScrollView>(parent, name);
}
engine::Slider* ui_get_child_slider(engine::Widget* parent, std::string_view name) {
    return childOf<engine::Slider>(parent, name);
}
engine::TextField* ui_get_child_textfield(engine::Widget* parent, std::string_view name) {
    return childOf<engine::TextField>(parent, name);
}

// The second parameter only picks the overload and its value is never read, so a null pointer will
// do, provided that it is typed: a bare nullptr fits both overloads equally. A null widget gives
// false.
bool instanceof (const engine::Widget* widget, const engine::ImageView*) {
    return dynamic_cast<const engine::ImageView*>(widget) != nullptr;
}
bool instanceof (const engine::Widget* widget, const engine::Button*) {
    return dynamic_cast<const engine::Button*>(widget) != nullptr;
}

bool ui_is_visible(engine::Widget* parent, std::string_view name) {
    if (!parent || !parent->isVisible()) return false;
    const engine::Widget* child = parent->findWidget(name);
    return child && child->isVisible();
}

uint8_t ui_get_opacity(engine::Widget* parent, std::string_view name) {
    const engine::Widget* child = ui_get_child_widget(parent, name);
    // The 0 for a missing child looks the same to the caller as a fully transparent one.
    if (!VERIFY(child)) return 0;
    return child->getOpacity();
}

engine::Widget* widget_clone(engine::Widget* widget) {
    if (!widget) return nullptr;
    engine::Widget* copy = widget->clone();
    // The colour pass starts with the children, so the colour of the top widget is whatever
    // clone() gave it.
    widget_clone_color(widget, copy);
    return copy;
}

void widget_clone_color(engine::Widget* from, engine::Widget* to) {
    if (!from || !to) return;
    for (const auto& node : from->getChildren()) {
        auto* source = dynamic_cast<engine::Widget*>(node.get());
        if (!source) continue;
        // Matching is by name within one level. A child without a namesake, or one that is not a
        // widget, is skipped together with everything below it.
        auto* target = dynamic_cast<engine::Widget*>(to->getChildByName(source->getName()));
        if (!target) continue;
        target->setColor(source->getColor());
        widget_clone_color(source, target);
    }
}

engine::Text* text_clone(engine::Text* text) { return text ? dynamic_cast<engine::Text*>(text->clone()) : nullptr; }

engine::Rect ui_get_rect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const Vec2 anchor = node->getAnchorPoint();
    // A 100 by 40 node anchored at (0.5, 0.5) gives a box whose origin is (-50, -20). Test it only
    // against points measured from the anchor, as convertTouchToNodeSpaceAR returns them.
    return {Vec2(-anchor.x * size.width, -anchor.y * size.height), size};
}

bool ui_is_clicked(const engine::Widget* widget, const engine::Touch* touch) {
    return widget && touch && widget->isHit(touch->getLocation());
}

bool ui_button_is_clicked(const engine::Widget* widget, const engine::Touch* touch) {
    // The hit test comes first because it also rejects a null widget before isBright is called on
    // it.
    return ui_is_clicked(widget, touch) && widget->isBright();
}

bool ui_child_is_clicked(engine::Widget* parent, std::string_view name, const engine::Touch* touch) {
    return parent && parent->isVisible() && ui_is_clicked(parent->findWidget(name), touch);
}

bool ui_child_button_is_clicked(engine::Widget* parent, std::string_view name, const engine::Touch* touch) {
    return parent && parent->isVisible() && ui_button_is_clicked(parent->findWidget(name), touch);
}

bool ui_tab_is_clicked(const engine::Widget* row, const engine::Touch* touch) {
    return row->isVisible() && kTabBand.contains(row->convertTouchToNodeSpace(touch));
}

bool ui_sprite_is_clicked(engine::Sprite* sprite, const engine::Touch* touch) {
    const Vec2 point = cornerPoint(sprite, touch);
    const auto side = static_cast<int32_t>(engine::Director::getInstance()->getContentScaleFactor());
    const engine::Ref<engine::RenderTarget> target = engine::RenderTarget::create(side, side);
    target->clear(engine::colors::kClear);
    const Vec2 position = sprite->getPosition();
    const Vec2 anchor = sprite->getAnchorPoint();
    // The sprite is hung by its corner and shifted so that the touched point falls on the target's
    // origin: a touch at (30, 12) puts it at (-30, -12). Anchor and position are restored below;
    // otherwise the sprite would jump on the screen.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({-point.x, -point.y});
    target->draw(sprite);
    const engine::Image image = target->readPixels();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    // Byte 3 is the alpha of the first pixel. The size is tested first, so an empty picture is a
    // miss and not a read past its data.
    return image.getWidth() > 0 && image.getHeight() > 0 && image.getData()[3] != 0;
}

bool ui_image_is_clicked(const engine::Node* node, const std::string& imageFile, const engine::Touch* touch) {
    if (!node || !node->isVisible() || !touch) return false;
    // The cheap tests run before the file is loaded, since each touch inside the box loads it
    // again.
    if (!ui_get_rect(node).contains(node->convertTouchToNodeSpaceAR(touch))) return false;
    const Vec2 point = cornerPoint(node, touch);
    const std::optional<engine::Image> image = engine::Image::load(imageFile);
    if (!image) return false;
    if (point.x < 0 || point.x >= image->getWidth() || point.y < 0 || point.y >= image->getHeight()) return false;
    const auto column = static_cast<int32_t>(std::floor(point.x));
    // The point counts up from the bottom while rows count down from the top. In a picture 100
    // high, a y of 0.5 is row 99 and a y of 99.2 is row 0.
    const int32_t row = image->getHeight() - static_cast<int32_t>(std::floor(point.y)) - 1;
    // Four bytes a pixel with alpha last: at width 200, row 2 and column 3 give (2 * 200 + 3) * 4
    // + 3 = 1615.
    return image->getData()[(static_cast<size_t>(row) * image->getWidth() + column) * 4 + 3] != 0;
}

namespace game::ui {

engine::Widget* getWidget(engine::Widget* parent, std::string_view name) {
    return parent && !name.empty() ? parent->findWidget(name) : nullptr;
}

void show(engine::Widget* parent, std::string_view name) { setVisible(parent, name, true); }
void hide(engine::Widget* parent, std::string_view name) { setVisible(parent, name, false); }

void setVisible(engine::Widget* parent, std::string_view name, bool visible) {
    if (engine::Widget* child = getWidget(parent, name)) child->setVisible(visible);
}

void setBright(engine::Widget* parent, std::string_view name, bool bright) {
    if (engine::Widget* child = getWidget(parent, name)) child->setBright(bright);
}

void onSliderMoved(engine::Slider* slider, std::function<void(engine::Slider*)> moved) {
    if (!slider) return;
    // The callback owns the function, so whatever the function refers to must live as long as the
    // slider can send events. An empty function is accepted and simply not called.
    slider->setEventCallback([moved = std::move(moved)](engine::Slider* sender, engine::Slider::EventType type) {
        if (type == engine::Slider::EventType::PercentChanged && moved) moved(sender);
    });
}

}  // namespace game::ui
