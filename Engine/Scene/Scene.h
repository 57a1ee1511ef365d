#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

class Camera;
class Light;
struct RenderPass;

/// The root of what the director shows, as large as the screen.
class Scene : public Node {
public:
    Scene();
    CREATE_WITH_INIT(Scene)

    /// The cameras and lights that are in the scene while it runs. The default camera is not a node.
    const std::vector<Camera*>& getCameras() const { return cameras_; }
    const std::vector<Light*>& getLights() const { return lights_; }

    /// Draws the default camera's pass, and one for every other camera, from the lowest depth up, at each global
    /// z-order: what lies at a higher order covers what lies lower, whichever cameras draw them.
    void render(Renderer& renderer, const RenderPass& defaultPass);

private:
    friend class Camera;
    friend class Light;

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
};

}  // namespace engine
