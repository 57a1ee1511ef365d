/*
 * Small value types for points, sizes and rectangles, with the arithmetic on them. They hold
 * floats and own nothing, so operators return new values and can run at compile time where no
 * library maths is needed. Rect builds on Vec2 and Size and derives its far edges from them at
 * each call. Its tests compare those edges inclusively, while the heavier combinations and the
 * line functions are defined out of line.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

/// A point or offset in design points. The y axis points up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    // Takes doubles so that float and double results both fit in braces without a narrowing error;
    // precision drops to float here.
    constexpr Vec2(double x, double y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    // Exact, with no tolerance: the same point reached by two different calculations may compare
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }

    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Positive when `other` lies anticlockwise from this one: (1, 0) with (0, 1) gives 1, and the
    // reverse gives -1.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    // hypot avoids the overflow that squaring large coordinates could cause.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 other) const { return (*this - other).length(); }
    /// Radians, anticlockwise from the x axis.
    float angle() const { return std::atan2(y, x); }
    // A zero vector has no direction and comes back unchanged, which avoids a division by zero.
    Vec2 normalized() const { return *this == Vec2() ? *this : *this / length(); }
    // The share is not clamped: from (0, 0) to (10, 0), 0.25 gives x = 2.5 and 1.5 runs past the
    // end to 15.
    constexpr Vec2 lerp(Vec2 to, float share) const { return *this + (to - *this) * share; }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(double x, double y, double z)
        : x(static_cast<float>(x)), y(static_cast<float>(y)), z(static_cast<float>(z)) {}

    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(double width, double height)
        : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Vec2 toVec2() const { return {width, height}; }
    // One side of zero or less is enough: 5 by 0 is empty.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

/// A rectangle whose edges belong to it: two that only touch intersect.
struct Rect {
    // The lower left corner as long as the size is not negative, since y points up.
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(double x, double y, double width, double height) : origin(x, y), size(width, height) {}

    constexpr bool operator==(const Rect&) const = default;
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    // Computed from the size, so moving the origin moves this edge too. A negative width puts it
    // left of minX(), and contains() then finds no point.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    // Origin (10, 20) with size 4 by 6 gives (12, 23).
    constexpr Vec2 center() const { return origin + size.toVec2() / 2; }
    constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // A point on an edge shared by two neighbours is in both, so a search through adjoining
    // rectangles can match twice.
    constexpr bool contains(Vec2 point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    // They meet unless one ends before the other begins, on either axis: x from 0 to 2 and from 2
    // to 4 passes, as 2 <= 2. The intersection() of such a pair has no width and is empty.
    constexpr bool intersects(const Rect& other) const {
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
    }
    Rect intersection(const Rect& other) const;
    Rect united(const Rect& other) const;
};

/// Distances from the four edges of a rectangle.
struct Insets {
    // The order matters in braces: {1, 2, 3, 4} sets left, top, right, bottom.
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr bool operator==(const Insets&) const = default;
};

/// Where the endless lines through a-b and c-d meet; (0, 0) for parallels.
Vec2 lineIntersection(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
/// Where the segments a-b and c-d meet, ends included; nothing for parallels.
std::optional<Vec2> segmentIntersection(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

// 180 degrees give about 3.14159; toDegrees() is the inverse, up to float rounding.
constexpr float toRadians(float degrees) { return degrees * 0.017453292519943295f; }
constexpr float toDegrees(float radians) { return radians * 57.29577951308232f; }

}  // namespace engine
