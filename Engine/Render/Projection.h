#pragma once

#include <array>

#include "Engine/Render/Transform.h"

namespace engine {

/// A 4 x 4 matrix, column by column.
using Matrix = std::array<float, 16>;

/// Shows the box from the origin to (width, height), between two distances along the negative z axis.
Matrix orthographicProjection(Size size, float nearPlane = -10000, float farPlane = 10000);
/// The field of view is vertical, in degrees.
Matrix perspectiveProjection(float fieldOfView, float aspect, float nearPlane, float farPlane);
/// The matrix that applies `transform` first.
Matrix operator*(const Matrix& projection, const Transform& transform);

}  // namespace engine
