#pragma once

#include "Engine/Core/Geometry.h"

namespace engine {

/// An affine map of space, in double precision so that points millions of units from the origin compose exactly.
struct Transform {
    // x' = xx x + xy y + xz z + tx, and likewise for y' and z'.
    double xx = 1, xy = 0, xz = 0, tx = 0;
    double yx = 0, yy = 1, yz = 0, ty = 0;
    double zx = 0, zy = 0, zz = 1, tz = 0;

    static Transform translation(double x, double y, double z = 0);
    static Transform scaling(double x, double y, double z = 1);
    /// Clockwise, in degrees.
    static Transform rotation(double degrees);
    /// Anticlockwise about an axis through the origin, in degrees.
    static Transform rotation(Vec3 axis, double degrees);

    /// The map that applies `inner` first.
    Transform operator*(const Transform& inner) const;
    bool operator==(const Transform&) const = default;
    /// For a map that collapses space, one that sends every point out of reach.
    Transform inverse() const;

    Vec2 apply(Vec2 point) const { return {xx * point.x + xy * point.y + tx, yx * point.x + yy * point.y + ty}; }
    Vec3 apply3D(Vec3 point) const;
    /// The smallest upright rectangle around the image of `rect`.
    Rect apply(const Rect& rect) const;
    /// The larger of the factors by which it stretches the x and y axes.
    double getLargestScale() const { return std::max(std::hypot(xx, yx), std::hypot(xy, yy)); }
};

}  // namespace engine
