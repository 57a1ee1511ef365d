/*
 * Turns the physics world's debug callbacks into drawing commands on one draw node, scaling metres
 * to points on the way. A frame calls begin(), lets the world draw, then calls render(); without
 * begin() the shapes of earlier frames would stay. Outlines go through DrawSegment(), which does
 * its own scaling, so the shape methods hand it unscaled world coordinates.
 */
#include "Classes/View/MiniGame/PuzzleDebugDraw.h"

#include <vector>

#include "Engine/Scene/DrawNode.h"

namespace {

// Channels are expected in 0 to 1 and are cut, not rounded: an opaque colour at alpha 0.5 gives
// 127.
engine::Color toColor(const b2Color& color, float alpha = 1) {
    const auto channel = [](float value) { return static_cast<uint8_t>(value * 255); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha)};
}

/// How much of its outline's colour a filled shape keeps.
constexpr float kFillAlpha = 0.5f;
constexpr int32_t kCircleSegments = 16;

}  // namespace

PuzzleDebugDraw::PuzzleDebugDraw(float pointsPerMetre) : ptm_(pointsPerMetre), node_(engine::DrawNode::create()) {}

PuzzleDebugDraw::~PuzzleDebugDraw() = default;

void PuzzleDebugDraw::begin() { node_->clear(); }

void PuzzleDebugDraw::render(engine::Renderer& renderer, const engine::Transform& transform) {
    node_->visit(renderer, transform);
}

void PuzzleDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    // The modulo closes the outline: with four vertices the last segment runs from 3 to 0.
    for (int32 i = 0; i < vertexCount; ++i) DrawSegment(vertices[i], vertices[(i + 1) % vertexCount], color);
}

void PuzzleDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    std::vector<engine::Vec2> corners;
    corners.reserve(size_t(vertexCount));
    for (int32 i = 0; i < vertexCount; ++i) corners.emplace_back(vertices[i].x * ptm_, vertices[i].y * ptm_);
    node_->drawSolidPolygon(corners, toColor(color, kFillAlpha));
    DrawPolygon(vertices, vertexCount, color);
}

void PuzzleDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    b2Vec2 previous = center + b2Vec2(radius, 0);
    // Sixteen chords of 22.5 degrees each; the last angle is a full turn, which brings the outline
    // back to its start.
    for (int32 i = 1; i <= kCircleSegments; ++i) {
        const float angle = 2 * b2_pi * float(i) / kCircleSegments;
        const b2Vec2 next = center + radius * b2Vec2(std::cos(angle), std::sin(angle));
        DrawSegment(previous, next, color);
        previous = next;
    }
}

void PuzzleDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    node_->drawSolidCircle({center.x * ptm_, center.y * ptm_}, radius * ptm_, toColor(color, kFillAlpha));
    DrawCircle(center, radius, color);
    // The line along the axis makes the body's rotation visible; a unit axis ends it on the
    // outline.
    DrawSegment(center, center + radius * axis, color);
}

void PuzzleDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    node_->drawLine({p1.x * ptm_, p1.y * ptm_}, {p2.x * ptm_, p2.y * ptm_}, toColor(color));
}

void PuzzleDebugDraw::DrawTransform(const b2Transform& xf) {
    constexpr float kAxis = 0.4f;
    DrawSegment(xf.p, xf.p + kAxis * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(xf.p, xf.p + kAxis * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

// The size is a diameter already in points, so unlike the centre it is not scaled.
void PuzzleDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    node_->drawSolidCircle({p.x * ptm_, p.y * ptm_}, size / 2, toColor(color));
}
