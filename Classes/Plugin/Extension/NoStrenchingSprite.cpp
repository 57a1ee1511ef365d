#include "Classes/Plugin/Extension/NoStrenchingSprite.h"

#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Director.h"

NoStrenchingSprite* NoStrenchingSprite::createWithSpriteFrameName(const std::string& name) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = frames->getSpriteFrameByName(name);
    return createWithSpriteFrame(frame ? frame : frames->getSpriteFrameByName("UI_27.png"));
}

NoStrenchingSprite* NoStrenchingSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = engine::make<NoStrenchingSprite>();
    return frame && sprite->init(frame) ? sprite : nullptr;
}

void NoStrenchingSprite::setTextureCoords(engine::Rect rect) {
    if (!getTexture()) return;
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Vec2 origin = rect.origin * scale;
    const engine::Size size = rect.size * scale;

    // `x` and `y` are 0 at the sprite's left and bottom edges, and 1 at the other two.
    const auto place = [&](engine::Vertex& corner, float x, float y) {
        if (isFlippedX()) x = 1 - x;
        if (isFlippedY()) y = 1 - y;
        const engine::Vec2 texel =
            origin + (isTextureRectRotated() ? engine::Vec2(y * size.height, x * size.width)
                                             : engine::Vec2(x * size.width, (1 - y) * size.height));
        corner.uv = {texel.x / getTexture()->getPixelsWide(), texel.y / getTexture()->getPixelsHigh()};
    };
    place(quad_.bottomLeft, 0, 0);
    place(quad_.bottomRight, 1, 0);
    place(quad_.topLeft, 0, 1);
    place(quad_.topRight, 1, 1);
    // Drawn whole: its coordinates no longer follow the frame's, nor does what of it is opaque.
    visibleQuad_ = quad_;
    opaqueRect_ = {};
}
