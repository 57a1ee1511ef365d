/*
 * Gives layers the size of the visible area, forwards touches and key releases to their virtual
 * methods, and paints a plain or blended rectangle. Input arrives only after a layer has called
 * listenToTouches() or listenToKeys(). Both kinds of painting apply the displayed colour at draw
 * time.
 */
#include "Engine/Scene/Layer.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"

namespace engine {
namespace {

Color mix(Color from, Color to, float share) {
    // `share` must lie within 0 and 1 for the result to fit a byte. Halfway from 0 to 255 is
    // 127.5, which rounds to 128.
    const auto channel = [share](float a, float b) { return uint8_t(std::lround(std::lerp(a, b, share))); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace

Layer::Layer() {
    // Read once: a later change of the design resolution does not resize the layer.
    setContentSize(Director::getInstance()->getVisibleSize());
    setAnchorPoint(anchors::kMiddle);
    setIgnoreAnchorPointForPosition(true);
}

MultiTouchListener* Layer::listenToTouches() {
    auto* listener = MultiTouchListener::create();
    // The bare `this` relies on addListener() below, which ties the listener to this node's life.
    // Each call registers another listener, so calling twice runs the handlers twice.
    listener->onBegan = std::bind_front(&Layer::onTouchesBegan, this);
    listener->onMoved = std::bind_front(&Layer::onTouchesMoved, this);
    listener->onEnded = std::bind_front(&Layer::onTouchesEnded, this);
    listener->onCancelled = std::bind_front(&Layer::onTouchesCancelled, this);
    EventDispatcher::getInstance()->addListener(listener, this);
    return listener;
}

KeyboardListener* Layer::listenToKeys() {
    auto* listener = KeyboardListener::create();
    listener->onKeyReleased = std::bind_front(&Layer::onKeyReleased, this);
    EventDispatcher::getInstance()->addListener(listener, this);
    return listener;
}

bool ColorLayer::init(Color color) {
    setColor(color);
    setOpacity(color.a);
    return true;
}

bool ColorLayer::init(Color color, Size size) {
    setContentSize(size);
    return init(color);
}

void ColorLayer::draw(Renderer& renderer, const Transform& transform) {
    renderer.drawRect(transform, {{}, getContentSize()}, getDisplayedColor());
}

bool GradientLayer::init(Color start, Color end, Vec2 direction) {
    start_ = start;
    end_ = end;
    direction_ = direction;
    return true;
}

void GradientLayer::draw(Renderer& renderer, const Transform& transform) {
    // Scaled so that the two corners farthest along the direction get the pure colours.
    const float reach = std::abs(direction_.x) + std::abs(direction_.y);
    const auto colorAt = [&](Vec2 corner) {
        // For (0, -1) the top corners get 0, the start colour, and the bottom ones 1. For (1, 1)
        // the reach is 2, and the top-left corner gets one half. A zero direction gives the start
        // colour everywhere.
        const float share = reach > 0 ? (1 + corner.dot(direction_) / reach) / 2 : 0;
        return modulate(mix(start_, end_, share), getDisplayedColor());
    };
    Quad quad = Quad::fromRect({{}, getContentSize()}, {}, {});
    quad.bottomLeft.color = colorAt({-1, -1});
    quad.bottomRight.color = colorAt({1, -1});
    quad.topLeft.color = colorAt({-1, 1});
    quad.topRight.color = colorAt({1, 1});
    renderer.drawQuad({}, transform, quad);
}

}  // namespace engine
