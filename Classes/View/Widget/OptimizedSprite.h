#pragma once

#include "Engine/Scene/Sprite.h"

/// The content node of scrolling panels: a sprite without a picture that draws only its children.
class OptimizedSprite : public engine::Sprite {
public:
    static OptimizedSprite* create();

protected:
    void draw(engine::Renderer& renderer, const engine::Transform& transform) override;
};
