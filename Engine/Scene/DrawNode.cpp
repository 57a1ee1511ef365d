/*
 * Breaks lines, rectangles and circles down to convex polygons and those into triangles, which
 * pile up until clear() and are tinted on a copy at each draw, so the stored colours stay as
 * given.
 */
#include "Engine/Scene/DrawNode.h"

#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

constexpr size_t kCircleCorners = 64;

}  // namespace

bool DrawNode::init(float lineWidth) {
    lineWidth_ = lineWidth;
    return true;
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color color) {
    const Vec2 along = (to - from).normalized() * (lineWidth_ / 2);
    // Only the sides move out, by half the width: at width 2, a line from (0, 0) to (10, 0) covers
    // y from -1 to 1 and x from 0 to 10.
    const Vec2 across(-along.y, along.x);
    drawSolidPolygon(std::array{from - across, to - across, to + across, from + across}, color);
}

void DrawNode::drawSolidRect(const Rect& rect, Color color) {
    const Vec2 low = rect.origin, high(rect.maxX(), rect.maxY());
    drawSolidPolygon(std::array{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}, color);
}

void DrawNode::drawSolidPolygon(std::span<const Vec2> corners, Color color) {
    // A fan around the first corner: four corners give the triangles 0-1-2 and 0-2-3, and fewer
    // than three give none.
    for (size_t i = 2; i < corners.size(); ++i) {
        for (const Vec2 corner : {corners[0], corners[i - 1], corners[i]}) vertices_.push_back({corner, {}, color});
    }
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, Color color) {
    std::array<Vec2, kCircleCorners> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const float angle = toRadians(360.0f * i / corners.size());
        corners[i] = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
    }
    drawSolidPolygon(corners, color);
}

void DrawNode::draw(Renderer& renderer, const Transform& transform) {
    std::vector<Vertex> tinted = vertices_;
    for (Vertex& vertex : tinted) vertex.color = modulate(vertex.color, getDisplayedColor());
    renderer.drawTriangles({.program = getProgramState()}, transform, tinted);
}

}  // namespace engine
