/*
 * Hands drawing straight to the base node, passing over the sprite's own draw, so no picture is
 * needed.
 */
#include "Classes/View/Widget/OptimizedSprite.h"

OptimizedSprite* OptimizedSprite::create() {
    auto* sprite = new OptimizedSprite();
    sprite->autorelease();
    return sprite->init() ? sprite : nullptr;
}

void OptimizedSprite::draw(engine::Renderer& renderer, const engine::Transform& transform) {
    engine::Node::draw(renderer, transform);
}
