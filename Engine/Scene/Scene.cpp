#include "Engine/Scene/Scene.h"

#include <algorithm>

#include "Engine/Scene/Camera.h"
#include "Engine/Scene/Director.h"

namespace engine {
namespace {

/// A band of global z-orders and the passes that draw in it, by their place in the order of depth.
struct CameraBand {
    OrderBand orders;
    std::vector<bool> drawn;
};

/// Cuts the global z-orders into bands that are drawn one after another, each through its passes in the order of
/// depth. A band ends below an order where a pass draws that comes before one that already drew in the band: what
/// lies at a higher order then covers what lies lower, whatever the cameras that draw them, as a window covers the
/// page under it.
std::vector<CameraBand> cameraBandsOf(const std::vector<RenderPass>& passes, const std::vector<MasksAtOrder>& met) {
    std::vector<CameraBand> bands{{{}, std::vector<bool>(passes.size())}};
    std::optional<size_t> latest;
    float previous = 0;
    for (const auto& [order, masks] : met) {
        std::vector<size_t> drawing;
        for (size_t index = 0; index < passes.size(); ++index) {
            if (passes[index].cameraFlag & masks) drawing.push_back(index);
        }
        if (drawing.empty()) continue;
        if (latest && drawing.front() < *latest) {
            bands.back().orders.upTo = previous;
            bands.push_back({{.above = previous}, std::vector<bool>(passes.size())});
            latest.reset();
        }
        for (const size_t index : drawing) bands.back().drawn[index] = true;
        latest = std::max(latest.value_or(0), drawing.back());
        previous = order;
    }
    return bands;
}

}  // namespace

Scene::Scene() {
    setContentSize(Director::getInstance()->getVisibleSize());
    setAnchorPoint(anchors::kMiddle);
    setIgnoreAnchorPointForPosition(true);
}

void Scene::render(Renderer& renderer, const RenderPass& defaultPass) {
    std::vector<std::pair<int32_t, RenderPass>> byDepth{{0, defaultPass}};
    for (const Camera* camera : cameras_) {
        if (!camera->isVisibleInTree()) continue;
        byDepth.emplace_back(camera->getDepth(),
                             RenderPass{defaultPass.framebuffer, defaultPass.viewport, camera->getViewProjection(),
                                        camera->getCameraFlag(), defaultPass.only, defaultPass.orders});
    }
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RenderPass> passes;
    for (const auto& [depth, pass] : byDepth) passes.push_back(pass);

    // The first pass's walk of the tree shows which of the passes have anything to draw, and at which orders. Where
    // one band takes them all, as it does unless a window lies over what other cameras draw, that walk is drawn as it
    // is; otherwise each band is drawn anew.
    renderer.beginPass(passes.front());
    visit(renderer, {});
    std::vector<CameraBand> bands = cameraBandsOf(passes, renderer.getMasksByOrder());
    const bool inOneBand = bands.size() == 1;
    renderer.endPass(inOneBand);
    if (inOneBand) bands.front().drawn.front() = false;

    for (const CameraBand& band : bands) {
        for (size_t index = 0; index < passes.size(); ++index) {
            if (!band.drawn[index]) continue;
            RenderPass pass = passes[index];
            pass.orders = {std::max(pass.orders.above, band.orders.above),
                           std::min(pass.orders.upTo, band.orders.upTo)};
            renderer.beginPass(pass);
            visit(renderer, {});
            renderer.endPass();
        }
    }
}

}  // namespace engine
