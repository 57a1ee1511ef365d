#include "Engine/Scene/Scene.h"

#include "Engine/Scene/Camera.h"
#include "Engine/Scene/Director.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::getInstance()->getVisibleSize());
    setAnchorPoint(anchors::kMiddle);
    setIgnoreAnchorPointForPosition(true);
}

void Scene::render(Renderer& renderer, const RenderPass& defaultPass) {
    std::vector<std::pair<int32_t, RenderPass>> passes{{0, defaultPass}};
    for (const Camera* camera : cameras_) {
        if (!camera->isVisibleInTree()) continue;
        passes.emplace_back(camera->getDepth(),
                            RenderPass{defaultPass.framebuffer, defaultPass.viewport, camera->getViewProjection(),
                                       camera->getCameraFlag(), defaultPass.only});
    }
    std::stable_sort(passes.begin(), passes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The first walk of the tree shows which of the other cameras have anything to draw.
    uint16_t masksInUse = UINT16_MAX;
    for (const auto& [depth, pass] : passes) {
        if (!(pass.cameraFlag & masksInUse)) continue;
        renderer.beginPass(pass);
        visit(renderer, {});
        masksInUse = renderer.endPass();
    }
}

}  // namespace engine
