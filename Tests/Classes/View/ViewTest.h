#pragma once

#include <tuple>

#include "Classes/View/SceneLayers.h"
#include "Tests/Support/SceneTest.h"

namespace test {

/// Who makes each of the main scene's layers when a test starts, put back when it ends, so that a test that stands
/// in for a layer, or leaves a role empty, leaves the game's own layers to the tests after it.
template <class... Roles>
class KeptSceneLayers {
public:
    KeptSceneLayers() : made(SceneLayerFactory<Roles>::current()...) {}
    ~KeptSceneLayers() {
        std::apply([](auto&... make) { (SceneLayerFactory<Roles>::set(std::move(make)), ...); }, made);
    }
    KeptSceneLayers(const KeptSceneLayers&) = delete;
    KeptSceneLayers& operator=(const KeptSceneLayers&) = delete;

private:
    std::tuple<typename SceneLayerFactory<Roles>::Make...> made;
};

/// A running scene with the game's packed content: its layouts, sheets, settings and texts.
class ViewTest : public SceneTest {
protected:
    ViewTest();

private:
    KeptSceneLayers<SceneMainMenu, SceneBottomMenu, SceneTopBar, SceneCityMap, SceneCityParticles, SceneWorldWindows,
                    SceneWorldMap, SceneKingdomMap, SceneServerMap, SceneTutorial>
        keptLayers;
};

}  // namespace test
