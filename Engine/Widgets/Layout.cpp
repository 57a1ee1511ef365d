/*
 * Lines visible child widgets up in a row or column and paints a gradient and a picture behind
 * them. Changes only raise a flag through requestDoLayout(); doRequestedLayout() then does the
 * work once, from the scheduler or from drawTree(), whichever comes first. An Absolute panel
 * leaves its children where they are.
 */
#include "Engine/Widgets/Layout.h"

#include <algorithm>
#include <utility>

#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

// The subtraction is done in int, so a channel may fall: 200 to 100 at share 0.25 gives 175.
// `share` must lie in 0..1 for the result to fit a byte.
Color blend(Color from, Color to, float share) {
    const auto mix = [share](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * share)); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace

void Layout::setBackgroundGradient(Color start, Color end, Vec2 direction) {
    background_.start = start;
    background_.end = end;
    // Scaling to |x| + |y| = 1 keeps the dot product with any corner (±1, ±1) within -1..1, as
    // draw() needs: (3, 1) becomes (0.75, 0.25). A zero direction falls back to downwards.
    const float reach = std::abs(direction.x) + std::abs(direction.y);
    background_.direction = reach > 0 ? direction / reach : Vec2(0, -1);
}

void Layout::setLayoutType(Type type) {
    type_ = type;
    onChildChanged();
}

void Layout::onChildChanged() {
    if (type_ != Type::Absolute) requestDoLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    onChildChanged();
}

void Layout::requestDoLayout() {
    if (std::exchange(layoutRequested_, true)) return;
    // Drawing sees to it too; this serves a panel that is not drawn.
    Scheduler::getInstance()->runOnMainThread(this, [this] { doRequestedLayout(); });
}

void Layout::doRequestedLayout() {
    if (!layoutRequested_) return;
    doLayout();
    // Cleared only after doLayout(), so a request raised while children are being placed does not
    // schedule another round.
    layoutRequested_ = false;
}

void Layout::setJustify(Gravity justify) {
    if (std::exchange(justify_, justify) != justify) requestDoLayout();
}

void Layout::doLayout() {
    if (type_ == Type::Absolute) return;
    const bool vertical = type_ == Type::Vertical;
    float offset = 0;
    if (justify_ != Gravity::Start) {
        float used = 0;
        for (Node* node : getChildren()) {
            const auto* child = dynamic_cast<Widget*>(node);
            if (child && child->isVisible()) used += vertical ? getSlotSize(*child).height : getSlotSize(*child).width;
        }
        const float room = vertical ? getContentSize().height : getContentSize().width;
        // With room 100 and slots of 30 and 20, Center starts at 25 and End at 50. Children that
        // overfill the panel start at 0 and run over the far end.
        offset = std::max(0.0f, room - used) * (justify_ == Gravity::Center ? 0.5f : 1);
    }
    for (Node* node : getChildren()) {
        auto* child = dynamic_cast<Widget*>(node);
        if (!child || !child->isVisible()) continue;
        const Gravity gravity = child->getLayoutParameter().value_or(LayoutParameter()).gravity;
        placeInLine(*child, vertical, getContentSize(), offset, gravity);
        offset += vertical ? getSlotSize(*child).height : getSlotSize(*child).width;
    }
}

Size Layout::getSlotSize(const Widget& child) {
    const Insets margin = child.getLayoutParameter().value_or(LayoutParameter()).margin;
    const Size size = child.getBoundingBox().size;
    return {size.width + margin.left + margin.right, size.height + margin.top + margin.bottom};
}

void Layout::placeInLine(Widget& child, bool vertical, Size room, float offset, Gravity gravity) {
    const Insets margin = child.getLayoutParameter().value_or(LayoutParameter()).margin;
    const float share = gravity == Gravity::Start ? 0 : gravity == Gravity::Center ? 0.5f : 1;
    // Only the component across the line is used. It is negative for a child larger than the
    // panel, which Center then lets overhang equally on both sides.
    const Vec2 spare = (room.toVec2() - getSlotSize(child).toVec2()) * share;
    const Vec2 topLeft((vertical ? spare.x : offset) + margin.left,
                       room.height - (vertical ? offset : spare.y) - margin.top);
    const Rect box = child.getBoundingBox();
    // Moves the child by the distance between its box's top-left corner and the target, so its
    // anchor point need not be known. Y grows upwards: in a column 200 high, offset 50 and top
    // margin 10 put the top edge at 140.
    child.setPosition(child.getPosition() + topLeft - Vec2(box.minX(), box.maxY()));
}

void Layout::copyPropertiesFrom(const Widget& source) {
    Widget::copyPropertiesFrom(source);
    const auto& other = static_cast<const Layout&>(source);
    background_ = other.background_;
    clipping_ = other.clipping_;
    justify_ = other.justify_;
    // Comes last and through the virtual setter, so an override sees the other properties already
    // copied.
    setLayoutType(other.type_);
}

void Layout::draw(Renderer& renderer, const Transform& transform) {
    const Rect box({}, getContentSize());
    if (!box.isEmpty() && (background_.start.a > 0 || background_.end.a > 0)) {
        const auto colorAt = [this](Vec2 corner) {
            // Maps -1..1 to 0..1: for direction (0, -1) the top corners get 0, the start colour,
            // and the bottom ones 1, the end colour.
            const float share = (corner.dot(background_.direction) + 1) / 2;
            return modulate(blend(background_.start, background_.end, share), getDisplayedColor());
        };
        Quad quad = Quad::fromRect(box, {}, colorAt({-1, -1}));
        quad.bottomRight.color = colorAt({1, -1});
        quad.topLeft.color = colorAt({-1, 1});
        quad.topRight.color = colorAt({1, 1});
        renderer.drawQuad({}, transform, quad);
    }
    background_.picture.draw(renderer, transform, *this, box);
}

void Layout::drawTree(Renderer& renderer, const Transform& transform) {
    // Pending layout runs before anything is drawn, so this frame already shows the children in
    // their new places.
    doRequestedLayout();
    if (!clipping_) return Widget::drawTree(renderer, transform);
    renderer.pushClipRect(transform, {{}, getContentSize()});
    Widget::drawTree(renderer, transform);
    renderer.popClipRect();
}

}  // namespace engine
