/*
 * Draws a flat diamond over the sprite's content box. getCorners supplies its four points, and
 * draw joins them into two triangles in the displayed colour, or draws nothing without a frame or
 * at zero opacity.
 */
#include "Classes/View/World/Background/WorldMapShadeSprite.h"

#include "Engine/Render/Renderer.h"

// The points are the middles of the box's four edges: a size of 100 by 50 gives (0, 25), (50, 0),
// (100, 25) and (50, 50).
std::array<engine::Vec2, 4> WorldMapShadeSprite::getCorners() const {
    const engine::Size size = getContentSize();
    return {engine::Vec2(0, size.height / 2), engine::Vec2(size.width / 2, 0),
            engine::Vec2(size.width, size.height / 2), engine::Vec2(size.width / 2, size.height)};
}

void WorldMapShadeSprite::draw(engine::Renderer& renderer, const engine::Transform& transform) {
    engine::SpriteFrame* frame = getSpriteFrame();
    if (!frame || getDisplayedOpacity() == 0) return;
    // Every corner samples the middle of the picture, where it is one colour, so filtering brings in no edge.
    const engine::Vec2 middle = frame->getTextureCoordinate({0.5f, 0.5f});
    const engine::Color color = getDisplayedColor();
    // Names are bound by position, so this order must match the array that getCorners returns.
    const auto [left, bottom, right, top] = getCorners();
    // Both triangles share the edge from left to right, so the halves neither overlap, which would
    // darken a translucent colour twice, nor leave a gap.
    const std::array<engine::Vertex, 6> triangles{{{left, middle, color},
                                                   {bottom, middle, color},
                                                   {right, middle, color},
                                                   {left, middle, color},
                                                   {right, middle, color},
                                                   {top, middle, color}}};
    renderer.drawTriangles(getMaterial(), transform, triangles);
}
