#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The puzzle scene, on its first stage, as the settings' puzzle entry opens it: the traveller hanging from his rope,
// the gate, the mirror and the light's beam.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kMiniGameScenePages = addPages({
    {"MiniGameScene", Game, inCity([](MainScene& scene) { scene.showMiniGameScene(1, -1); })},
});

}  // namespace
}  // namespace test::pages
