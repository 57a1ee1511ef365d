#pragma once

#include "Engine/Render/Projection.h"
#include "Engine/Scene/Scene.h"

namespace engine {

/// A further view of its scene, along its own negative z axis, of the nodes whose camera mask has its flag.
class Camera : public Node {
public:
    explicit Camera(const Matrix& projection) : projection_(projection) {}
    /// The field of view is vertical, in degrees.
    static Camera* createPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    /// At the origin, it shows what the default camera shows of a screen of this size.
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);

    uint16_t getCameraFlag() const { return flag_; }
    void setCameraFlag(uint16_t flag) { flag_ = flag; }
    /// At one global z-order, cameras of greater depth draw later; a higher order draws later whatever the camera.
    /// The default camera has 0 and draws first among equals.
    int32_t getDepth() const { return depth_; }
    void setDepth(int32_t depth) { depth_ = depth; }
    /// Turns it, from where it stands now, towards a point of its parent's space.
    void lookAt(Vec3 target, Vec3 up = {0, 1, 0});

    /// From world to clip space.
    Matrix getViewProjection() const { return projection_ * getWorldToNodeTransform(); }
    /// Where on the screen a point of the world appears.
    Vec2 project(Vec3 worldPoint) const;

    void onEnter() override;
    void onExit() override;

private:
    Matrix projection_{};
    uint16_t flag_ = kDefaultCameraMask;
    int32_t depth_ = 0;
    Weak<Scene> scene_;
};

}  // namespace engine
