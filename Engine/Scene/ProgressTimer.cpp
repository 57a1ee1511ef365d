/*
 * Turns a percentage into an outline in shares of the sprite's picture, from 0 to 1 along each
 * side, and then maps that outline through the sprite's quad to positions and texture coordinates.
 * Sector and bar both come out as a fan about their first point, so one loop cuts either into
 * triangles.
 */
#include "Engine/Scene/ProgressTimer.h"

#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

constexpr float kFullTurn = toRadians(360);
/// Clockwise from the top.
constexpr std::array kCorners{anchors::kTopRight, anchors::kBottomRight, anchors::kBottomLeft, anchors::kTopLeft};

/// Where a ray from inside the unit square leaves it. The angle runs clockwise from the top.
Vec2 pointOnEdge(Vec2 from, float angle) {
    const Vec2 way(std::sin(angle), std::cos(angle));
    // The distance along one axis to side 1 or side 0, whichever the step heads for. A zero step
    // reaches neither, and infinity leaves the choice to the other axis.
    const auto room = [](float start, float step) { return step == 0 ? INFINITY : ((step > 0) - start) / step; };
    return from + way * std::min(room(from.x, way.x), room(from.y, way.y));
}

}  // namespace

bool ProgressTimer::init(Sprite* sprite) {
    setAnchorPoint(anchors::kMiddle);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

std::vector<Vec2> ProgressTimer::outlineSector() const {
    // Mirroring twice changes nothing, so the fan is built clockwise about a mirrored centre and
    // mirrored back at the end, which returns the centre to midpoint_.
    const auto mirrored = [this](Vec2 point) { return reverse_ ? Vec2(1 - point.x, point.y) : point; };
    const Vec2 center = mirrored(midpoint_);
    const float sweep = kFullTurn * percentage_ / 100;
    std::vector<Vec2> fan{center, {center.x, 1}};
    for (const Vec2 corner : kCorners) {
        const float angle = std::atan2(corner.x - center.x, corner.y - center.y);
        // atan2 gives the left-hand corners negative angles, hence the added turn. From the
        // middle, the corners lie at 45, 135, 225 and 315 degrees; at 50 percent the sweep is 180,
        // so the first two join the fan.
        if ((angle < 0 ? angle + kFullTurn : angle) < sweep) fan.push_back(corner);
    }
    fan.push_back(pointOnEdge(center, sweep));
    std::transform(fan.begin(), fan.end(), fan.begin(), mirrored);
    return fan;
}

std::vector<Vec2> ProgressTimer::outlineBar() const {
    // At 25 percent, with rate 1 and midpoint 0.5 on an axis, 0.75 is missing: low is 0.375 and
    // high 0.625. At rate 0 nothing is missing and the bar spans 0 to 1.
    const Vec2 missing = barChangeRate_ * (1 - percentage_ / 100);
    const Vec2 low(missing.x * midpoint_.x, missing.y * midpoint_.y);
    const Vec2 high = low + Vec2(1, 1) - missing;
    return {low, {high.x, low.y}, high, {low.x, high.y}};
}

void ProgressTimer::draw(Renderer& renderer, const Transform& transform) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ == 0) return;
    const Quad& quad = sprite_->getQuad();
    const Color color = modulate(sprite_->getDisplayedColor(), getDisplayedColor());
    const auto vertexAt = [&](Vec2 share) {
        const auto blend = [&](Vec2 Vertex::*part) {
            const Vec2 origin = quad.bottomLeft.*part;
            return origin + (quad.bottomRight.*part - origin) * share.x + (quad.topLeft.*part - origin) * share.y;
        };
        return Vertex{blend(&Vertex::position), blend(&Vertex::uv), color};
    };
    const std::vector<Vec2> fan = type_ == Type::Radial ? outlineSector() : outlineBar();
    std::vector<Vertex> triangles;
    for (size_t i = 2; i < fan.size(); ++i) {
        for (const Vec2 share : {fan[0], fan[i - 1], fan[i]}) triangles.push_back(vertexAt(share));
    }
    renderer.drawTriangles(sprite_->getMaterial(), transform, triangles);
}

}  // namespace engine
