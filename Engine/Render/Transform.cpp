/*
 * Builds affine maps of space, chains and inverts them, and carries points and rectangles through
 * them. Operations return new values and leave their operands alone; in a product the right-hand
 * factor acts first, and the inverse is itself put together from such products.
 */
#include "Engine/Render/Transform.h"

#include <numbers>

namespace engine {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
/// Far outside every screen, yet finite, so that arithmetic on it stays defined.
constexpr double kOutOfReach = 1e9;

}  // namespace

Transform Transform::translation(double x, double y, double z) { return {.tx = x, .ty = y, .tz = z}; }

Transform Transform::scaling(double x, double y, double z) { return {.xx = x, .yy = y, .zz = z}; }

// With y pointing up, 90 degrees takes (1, 0) to (0, -1); the overload below turns the other way
// and, about (0, 0, 1), gives (0, 1).
Transform Transform::rotation(double degrees) {
    const double sine = std::sin(degrees * kRadiansPerDegree), cosine = std::cos(degrees * kRadiansPerDegree);
    return {.xx = cosine, .xy = sine, .yx = -sine, .yy = cosine};
}

Transform Transform::rotation(Vec3 axis, double degrees) {
    const double length = std::hypot(axis.x, axis.y, axis.z);
    // An axis without length has no direction and would divide by zero, so it gives the identity.
    if (length == 0) return {};
    const double x = axis.x / length, y = axis.y / length, z = axis.z / length;
    const double s = std::sin(degrees * kRadiansPerDegree), c = std::cos(degrees * kRadiansPerDegree), t = 1 - c;
    return {t * x * x + c,     t * x * y - s * z, t * x * z + s * y, 0,
            t * x * y + s * z, t * y * y + c,     t * y * z - s * x, 0,
            t * x * z - s * y, t * y * z + s * x, t * z * z + c,     0};
}

// The inner translation passes through the outer linear part: `translation(10, 0) * scaling(2, 2)`
// takes x = 3 to 16, the reverse order to 26.
Transform Transform::operator*(const Transform& i) const {
    return {xx * i.xx + xy * i.yx + xz * i.zx, xx * i.xy + xy * i.yy + xz * i.zy,
            xx * i.xz + xy * i.yz + xz * i.zz, xx * i.tx + xy * i.ty + xz * i.tz + tx,
            yx * i.xx + yy * i.yx + yz * i.zx, yx * i.xy + yy * i.yy + yz * i.zy,
            yx * i.xz + yy * i.yz + yz * i.zz, yx * i.tx + yy * i.ty + yz * i.tz + ty,
            zx * i.xx + zy * i.yx + zz * i.zx, zx * i.xy + zy * i.yy + zz * i.zy,
            zx * i.xz + zy * i.yz + zz * i.zz, zx * i.tx + zy * i.ty + zz * i.tz + tz};
}

Transform Transform::inverse() const {
    const double determinant = xx * (yy * zz - yz * zy) - xy * (yx * zz - yz * zx) + xz * (yx * zy - yy * zx);
    // Scaling by zero leaves just the translation, so whatever the point, the result is (-1e9,
    // -1e9, 0).
    if (determinant == 0) return translation(-kOutOfReach, -kOutOfReach) * scaling(0, 0, 0);
    const double f = 1 / determinant;
    const Transform linear{f * (yy * zz - yz * zy), f * (xz * zy - xy * zz), f * (xy * yz - xz * yy), 0,
                           f * (yz * zx - yx * zz), f * (xx * zz - xz * zx), f * (xz * yx - xx * yz), 0,
                           f * (yx * zy - yy * zx), f * (xy * zx - xx * zy), f * (xx * yy - xy * yx), 0};
    // The translation comes off before the linear part is undone: for x' = 2x + 10, 16 becomes 6
    // and then 3.
    return linear * translation(-tx, -ty, -tz);
}

Vec3 Transform::apply3D(Vec3 p) const {
    return {xx * p.x + xy * p.y + xz * p.z + tx, yx * p.x + yy * p.y + yz * p.z + ty,
            zx * p.x + zy * p.y + zz * p.z + tz};
}

Rect Transform::apply(const Rect& rect) const {
    const double x = rect.origin.x, y = rect.origin.y, width = rect.size.width, height = rect.size.height;
    // A negative product shifts the origin back by that much: x from 1 to 4 under xx = -2 starts
    // at -2 - 6 = -8 and is 6 wide.
    return {xx * x + xy * y + tx + std::min(xx * width, 0.0) + std::min(xy * height, 0.0),
            yx * x + yy * y + ty + std::min(yx * width, 0.0) + std::min(yy * height, 0.0),
            std::abs(xx * width) + std::abs(xy * height), std::abs(yx * width) + std::abs(yy * height)};
}

}  // namespace engine
