#pragma once

#include <array>

#include "Engine/Scene/Sprite.h"

/// The dark overlay of one tile of another kingdom. It draws the diamond of its picture as two triangles in one colour,
/// the colour at the middle of the picture: the corners lie exactly on the tile's, so neighbouring overlays meet edge
/// to edge at any zoom, where a scaled picture would let its see-through rim show as a light seam. It keeps the
/// picture's texture, so that it draws in the same call as the ground of its sheet.
class WorldMapShadeSprite : public engine::Sprite {
public:
    /// create(picture name).
    CREATE_WITH_INIT(WorldMapShadeSprite)
    using Sprite::init;

    /// The diamond's corners in the sprite's own space: left, bottom, right, top.
    std::array<engine::Vec2, 4> getCorners() const;

protected:
    void draw(engine::Renderer& renderer, const engine::Transform& transform) override;
};
