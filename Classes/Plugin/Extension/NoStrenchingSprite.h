#pragma once

#include "Engine/Scene/Sprite.h"

/// A sprite that falls back to a default picture, and whose texture coordinates can be put on exact texel edges.
class NoStrenchingSprite : public engine::Sprite {
public:
    static NoStrenchingSprite* createWithSpriteFrameName(const std::string& name);
    /// Null without a frame.
    static NoStrenchingSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    /// Holds until the frame or a flip changes.
    void setTextureCoords(engine::Rect rect);
};
