/*
 * Makes cameras from a projection, turns them towards a target and maps world points to the
 * screen. A camera stands in its scene's list between `onEnter` and `onExit`.
 */
#include "Engine/Scene/Camera.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "Engine/Scene/Director.h"

namespace engine {

Camera* Camera::createPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    return make<Camera>(perspectiveProjection(fieldOfView, aspect, nearPlane, farPlane));
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
    return make<Camera>(orthographicProjection({width, height}, nearPlane, farPlane));
}

void Camera::lookAt(Vec3 target, Vec3 up) {
    // The view runs along negative z, so the camera's z axis points away from the target.
    const Vec3 away = getPosition3D() - target;
    const glm::dvec3 back(away.x, away.y, away.z);
    const glm::dvec3 right = glm::cross(glm::dvec3(up.x, up.y, up.z), back);
    // With the target at the camera's own position, or `up` along the line of sight, no sideways
    // axis exists and the old orientation stays.
    if (glm::length(right) == 0) return;
    const glm::dvec3 x = glm::normalize(right), z = glm::normalize(back), y = glm::cross(z, x);
    setRotation3D({});
    // The columns are the camera's axes in its parent's space.
    setAdditionalTransform({x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0});
}

Vec2 Camera::project(Vec3 point) const {
    // Translating by the point puts its clip coordinates into the last column, 12 to 15. After
    // division by w, -1 to 1 spans the screen: 0.5 on a width of 800 gives 600.
    const Matrix m = getViewProjection() * Transform::translation(point.x, point.y, point.z);
    const Size screen = Director::getInstance()->getVisibleSize();
    return {(m[12] / m[15] + 1) / 2 * screen.width, (m[13] / m[15] + 1) / 2 * screen.height};
}

void Camera::onEnter() {
    // Remembered so that `onExit` erases the camera from the same list that it joined.
    scene_ = getScene();
    if (scene_) scene_->cameras_.push_back(this);
    Node::onEnter();
}

void Camera::onExit() {
    if (scene_) std::erase(scene_->cameras_, this);
    Node::onExit();
}

}  // namespace engine
