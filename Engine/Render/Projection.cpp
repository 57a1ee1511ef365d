/*
 * Builds projections with glm and hands them on as plain arrays that keep glm's column-by-column
 * order.
 */
#include "Engine/Render/Projection.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

Matrix toMatrix(const glm::mat4& source) {
    Matrix matrix;
    std::copy_n(glm::value_ptr(source), matrix.size(), matrix.begin());
    return matrix;
}

}  // namespace

Matrix orthographicProjection(Size size, float nearPlane, float farPlane) {
    // Neither side may be 0, nor the planes equal: glm divides by each extent.
    return toMatrix(glm::ortho(0.0f, size.width, 0.0f, size.height, nearPlane, farPlane));
}

Matrix perspectiveProjection(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    return toMatrix(glm::perspective(toRadians(fieldOfView), aspect, nearPlane, farPlane));
}

Matrix operator*(const Matrix& projection, const Transform& t) {
    // Each group of four is a column, so the translation comes last.
    const glm::dmat4 model(t.xx, t.yx, t.zx, 0, t.xy, t.yy, t.zy, 0, t.xz, t.yz, t.zz, 0, t.tx, t.ty, t.tz, 1);
    // Multiplied in doubles and rounded to float once, so large offsets that cancel lose less.
    return toMatrix(glm::mat4(glm::dmat4(glm::make_mat4(projection.data())) * model));
}

}  // namespace engine
