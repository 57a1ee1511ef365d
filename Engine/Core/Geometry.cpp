/*
 * Combines rectangles and finds where lines meet. Both public line functions share one helper,
 * which also tells how far along each segment the point lies; a share from 0 to 1 is on the
 * segment.
 */
#include "Engine/Core/Geometry.h"

namespace engine {
namespace {

struct Crossing {
    Vec2 point;
    double alongFirst = 0;
    double alongSecond = 0;
};

// In double: the world map's coordinates reach millions, and their products overflow a float's precision.
std::optional<Crossing> cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double firstX = double(b.x) - a.x, firstY = double(b.y) - a.y;
    const double secondX = double(d.x) - c.x, secondY = double(d.y) - c.y;
    const double determinant = firstX * secondY - firstY * secondX;
    // Zero for parallels, for two pieces of one line and for a segment without length: there is no
    // single point to divide out.
    if (determinant == 0) return std::nullopt;
    const double gapX = double(c.x) - a.x, gapY = double(c.y) - a.y;
    // For (0, 0)-(4, 0) and (1, -1)-(1, 3) the determinant is 16 and both shares are 4 / 16 =
    // 0.25, which gives (1, 0).
    const double alongFirst = (gapX * secondY - gapY * secondX) / determinant;
    const double alongSecond = (gapX * firstY - gapY * firstX) / determinant;
    return Crossing{{a.x + firstX * alongFirst, a.y + firstY * alongFirst}, alongFirst, alongSecond};
}

}  // namespace

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(minX(), other.minX()), bottom = std::max(minY(), other.minY());
    // Rectangles that lie apart would get a negative size: x from 0 to 2 and from 5 to 8 gives 2 -
    // 5 = -3, cut to 0.
    return {left, bottom, std::max(0.0f, std::min(maxX(), other.maxX()) - left),
            std::max(0.0f, std::min(maxY(), other.maxY()) - bottom)};
}

// An empty rectangle is not left out: its origin still stretches the result.
Rect Rect::united(const Rect& other) const {
    const float left = std::min(minX(), other.minX()), bottom = std::min(minY(), other.minY());
    return {left, bottom, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - bottom};
}

Vec2 lineIntersection(Vec2 a, Vec2 b, Vec2 c, Vec2 d) { return cross(a, b, c, d).value_or(Crossing()).point; }

std::optional<Vec2> segmentIntersection(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const auto crossing = cross(a, b, c, d);
    const auto within = [](double share) { return share >= 0 && share <= 1; };
    if (!crossing || !within(crossing->alongFirst) || !within(crossing->alongSecond)) return std::nullopt;
    return crossing->point;
}

}  // namespace engine
